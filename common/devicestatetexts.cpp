/*
 * Turns one device-state map of string keys and values into the texts, bar values and flags the
 * main window shows, without touching any widget. The map is checked with isUsable, read with
 * fromState, and the resulting messageCodes are turned into pane lines with messageTexts. When a
 * key is missing, fromState falls back to the generator-set key that shares the field, which
 * matches the captions DeviceLabelTexts gives such models.
 */
#include "devicestatetexts.h"

#include "shownnumber.h"
#include "upsmodelcatalogue.h"
#include "upstexts.h"

#include <QCoreApplication>

namespace {
// Codes are matched as exact strings, so "05" is neither an alarm nor a notice. Both static lists
// are built once, on first use.
const QStringList& alarmCodes()
{
    static const QStringList codes = {"0", "5", "10", "12", "61", "64", "83", "190"};
    return codes;
}

const QStringList& noticeCodes()
{
    static const QStringList codes = {"7",  "8",  "9",  "27", "28", "29",  "40", "44",
                                      "48", "59", "72", "98", "99", "201", "209"};
    return codes;
}

DeviceStateTexts::Bar barValue(int value)
{
    return {DeviceStateTexts::Bar::Value, value};
}

DeviceStateTexts::Bar barNotAvailable()
{
    return {DeviceStateTexts::Bar::NotAvailable, 0};
}

DeviceStateTexts::Field fieldValue(const QString& text)
{
    return {true, text};
}
} // namespace

// A missing flag does not count as zero, so only an explicit "0" rejects the map. For example,
// {isUpsFound: 1, x: 5} is still rejected because its size is 2.
bool DeviceStateTexts::isUsable(const QMap<QString, QString>& state)
{
    const auto isZero = [&state](const char* key) {
        const auto it = state.constFind(QLatin1String(key));
        return it != state.constEnd() && *it == QLatin1String("0");
    };
    return !isZero("isUpsFound") && !isZero("isProperDevice") && state.size() >= 3;
}

QMap<QString, QString> DeviceStateTexts::normalized(QMap<QString, QString> state)
{
    // Looked at before it is written: a write copies the whole map, which the link
    // shares with every state it hands on unchanged.
    const auto found = state.constFind(QStringLiteral("output_load"));
    if (found != state.constEnd() && found->contains(QLatin1Char(' ')))
        state.find(QStringLiteral("output_load"))->remove(QLatin1Char(' '));
    return state;
}

DeviceStateTexts DeviceStateTexts::fromState(const QMap<QString, QString>& state, const QString& modelName)
{
    DeviceStateTexts t;
    const bool kilo = usesKiloUnits(modelName);
    const auto has = [&state](const char* key) { return state.contains(QLatin1String(key)); };
    const auto value = [&state](const char* key) { return state.value(QLatin1String(key)); };
    const auto integer = [&state](const char* key) { return state.value(QLatin1String(key)).toInt(); };

    // Blanks are dropped before splitting, so "12 / 30 / 45" gives three bars of 12, 30 and 45.
    // Any other count of non-empty parts makes the whole text be read as one number for the first
    // bar.
    if (has("output_load")) {
        QString load = value("output_load");
        load.remove(QLatin1Char(' '));
        const QStringList phases = load.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (phases.size() == 3) {
            for (int i = 0; i < 3; ++i)
                t.load[i] = barValue(phases.at(i).toInt());
        } else {
            // The other two bars keep what they showed.
            t.load[0] = barValue(load.toInt());
        }
    } else {
        for (Bar& bar : t.load)
            bar = barNotAvailable();
    }

    if (has("battery_capacity"))
        t.battery = barValue(integer("battery_capacity"));
    else if (has("fuel_level"))
        t.battery = barValue(integer("fuel_level"));
    else
        t.battery = barNotAvailable();

    t.workMode = has("device_status") ? upsStateText(value("device_status")) : tr("N/D");

    // Kilo models show the whole-number part in kilo units, and integer division drops the rest:
    // "15500" shows as "15 kW", and a non-number reads as 0. Fields left unset here stay
    // unavailable.
    if (has("nominal_active_power")) {
        t.activePower =
            fieldValue(kilo ? QString::number(integer("nominal_active_power") / 1000) + QStringLiteral(" kW")
                            : ShownNumber::withUnit(value("nominal_active_power"), QStringLiteral("W")));
    } else if (has("serial_number")) {
        t.activePower = fieldValue(value("serial_number"));
    }

    if (has("nominal_spurious_power")) {
        t.spuriousPower = fieldValue(
            kilo ? QString::number(integer("nominal_spurious_power") / 1000) + QStringLiteral(" kVA")
                 : ShownNumber::withUnit(value("nominal_spurious_power"), QStringLiteral("VA")));
    }

    if (has("autonomy_time"))
        t.autonomy = fieldValue(ShownNumber::withUnit(value("autonomy_time"), QStringLiteral("min")));
    else if (has("tot_fuel_consum"))
        t.autonomy = fieldValue(ShownNumber::withUnit(value("tot_fuel_consum"), QStringLiteral("l")));

    if (has("firmware_version"))
        t.firmware = fieldValue(value("firmware_version"));

    const QString degrees = QStringLiteral("°C");
    // There are three sources, tried in order: one temperature; the radiator and battery pair,
    // shown as "40 / 35" with a single unit; or run_time in hours, which is what a generator set
    // shows in this field. A radiator or battery value on its own is not used.
    if (has("temperature"))
        t.temperature = fieldValue(ShownNumber::withUnit(value("temperature"), degrees));
    else if (has("radiator_temperature") && has("battery_temperature"))
        t.temperature = fieldValue(ShownNumber::withUnit(
            value("radiator_temperature") + QStringLiteral(" / ") + value("battery_temperature"), degrees));
    else if (has("run_time"))
        t.temperature = fieldValue(ShownNumber::withUnit(value("run_time"), QStringLiteral("h")));

    t.hasNameAndLocation = has("snmp_sys_name") || has("snmp_sys_location");
    if (t.hasNameAndLocation) {
        // Both parts are trimmed, so a name made only of blanks counts as empty. If the location
        // is also missing, the line is hidden, but its text is still built from the two
        // placeholders.
        QString name = value("snmp_sys_name").trimmed();
        QString location = value("snmp_sys_location").trimmed();
        t.nameAndLocationVisible = !name.isEmpty() || !location.isEmpty();
        // These two are fixed in the "QTranslator" context, not the window's.
        if (name.isEmpty())
            name = QCoreApplication::translate("QTranslator", "<nieokreślona nazwa>");
        if (location.isEmpty())
            location = QCoreApplication::translate("QTranslator", "<nieokreślona lokalizacja>");
        t.nameAndLocation = name + QStringLiteral(" - ") + location;
    }

    // Codes come one per line, and empty lines are skipped, so "5\n\n7" gives ["5", "7"].
    t.hasMessages = has("messages");
    if (t.hasMessages)
        t.messageCodes = value("messages").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return t;
}

// Each code is sorted by exact match into alarms first, then notices, and otherwise plain, keeping
// the input order within each list. A repeated code gives a repeated line.
DeviceStateTexts::Messages DeviceStateTexts::messageTexts(const QStringList& codes)
{
    Messages messages;
    for (const QString& code : codes) {
        const QString text = upsEventText(code);
        if (alarmCodes().contains(code))
            messages.alarms.append(text);
        else if (noticeCodes().contains(code))
            messages.notices.append(text);
        else
            messages.plain.append(text);
    }
    return messages;
}

QString DeviceStateTexts::noMessagesText()
{
    return tr("Brak");
}
