/*
 * Decides which messages to show before one changed UPS parameter is saved: notes, questions,
 * warnings and refusals, in the order they are appended. The model's catalogue entries decide
 * which questions apply and whether network-card settings are checked at all. Every command flag
 * that goes out on, apart from those that already have a question of their own, is gathered into
 * one question listing its key. Every refusal is the last entry of the list it returns, after any
 * checks already gathered.
 */
#include "configurationsavecheck.h"

#include "common/upsmodelcatalogue.h"
#include "parametervalue.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <initializer_list>

// Texts are compared by content through qstrcmp, so two checks with equal text at different
// addresses are equal.
bool ConfigurationSaveCheck::operator==(const ConfigurationSaveCheck& other) const
{
    return box == other.box && qstrcmp(text, other.text) == 0 && parameters == other.parameters;
}

// Keys of the parameters that send a command when they go out on; the commands question lists the
// ones that do, in this order.
const QStringList& commandFlagKeys()
{
    static const QStringList keys{QStringLiteral("batt_test"),
                                  QStringLiteral("epo"),
                                  QStringLiteral("reset_rectifier_states"),
                                  QStringLiteral("reset_inverter_states"),
                                  QStringLiteral("reset_states"),
                                  QStringLiteral("reset_battery_error"),
                                  QStringLiteral("remote_turn_on_ups"),
                                  QStringLiteral("remote_turn_off_ups"),
                                  QStringLiteral("reset_control_parameters"),
                                  QStringLiteral("battery_short_test"),
                                  QStringLiteral("battery_test_until_low"),
                                  QStringLiteral("battery_test_for_specified_time"),
                                  QStringLiteral("cancel_battery_test"),
                                  QStringLiteral("clear_battery_info"),
                                  QStringLiteral("reset_ethernet"),
                                  QStringLiteral("remote_turn_on_genset"),
                                  QStringLiteral("remote_turn_off_genset"),
                                  QStringLiteral("reset_statistics"),
                                  QStringLiteral("short_self_test"),
                                  QStringLiteral("lcd_test"),
                                  QStringLiteral("battery_runtime_callibration"),
                                  QStringLiteral("abort_battery_test"),
                                  QStringLiteral("cancel_shutdown_command"),
                                  QStringLiteral("restore_default_settings_ups"),
                                  QStringLiteral("return_from_manual_bypass")};
    return keys;
}

namespace {
bool oneOf(const QString& key, std::initializer_list<const char*> keys)
{
    for (const char* k : keys) {
        if (key == QLatin1String(k))
            return true;
    }
    return false;
}

bool wholeMatch(const QString& pattern, const QString& value)
{
    // The anchored pattern makes the whole value match, not a part of it: "12a" fails \d*.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch();
}

bool isStandbyDelay(const QString& value)
{
    if (!wholeMatch(QStringLiteral("\\d*"), value))
        return false;
    if (value.isEmpty())
        return true; // reads as 0
    // Too many digits for a number is out of range, not 0.
    bool ok = false;
    // toLongLong fails on overflow, so twenty digits give ok false; "65535" parses but is refused,
    // and "007" reads as 7 and passes.
    const qlonglong seconds = value.toLongLong(&ok, 10);
    return ok && seconds <= 65534;
}

bool hasCodeAbove127(const QString& value)
{
    // Any UTF-16 code unit above 127, so any non-ASCII character, marks the value.
    for (const QChar c : value) {
        if (c.unicode() > 127)
            return true;
    }
    return false;
}
} // namespace

QList<ConfigurationSaveCheck> configurationSaveChecks(const QString& modelName, const QString& key,
                                                      const QString& value,
                                                      const QMap<QString, QString>& outgoing)
{
    using Check = ConfigurationSaveCheck;
    QList<Check> checks;
    // What goes out for a flag: the changed value for the changed key.
    const auto goesOutOn = [&](const QString& flag) {
        return ParameterValue::isOn(key == flag ? value : outgoing.value(flag));
    };
    // True when the changed key is this flag, whatever its new value, or when the flag goes out on
    // through either the new value or the outgoing map.
    const auto concerns = [&](const char* flag) {
        return key == QLatin1String(flag) || goesOutOn(QLatin1String(flag));
    };
    const bool asksEpo = asksBeforeEmergencyPowerOff(modelName);
    const bool asksWearReset = asksBeforeBatteryWearReset(modelName);
    // Appended in this order: the short-test note, the EPO question, the wear-reset question, then
    // at most one commands question.
    if (warnsBeforeShortBatteryTest(modelName) && concerns("battery_short_test"))
        checks.append({Check::Note,
                       QT_TRANSLATE_NOOP("UPSConfigurationWindow",
                                         "W przypadku niepowodzenia testu baterii UPS będzie wydawał sygnał "
                                         "dźwiękowy co 2 sekundy. Jeżeli stan baterii będzie krytyczny UPS "
                                         "zasygnalizuje to świeceniem czerwonej diody.")});
    if (asksEpo && concerns("epo"))
        checks.append({Check::Question, QT_TRANSLATE_NOOP("UPSConfigurationWindow",
                                                          "Nastąpi awaryjne wyłączenie zasilania (EPO). "
                                                          "Czy kontynuować?")});
    if (asksWearReset && concerns("reset_battery_error"))
        checks.append({Check::WarningQuestion,
                       QT_TRANSLATE_NOOP("UPSConfigurationWindow",
                                         "Nastąpi reset licznika zużycia baterii.\nFunkcję resetu należy "
                                         "wykonać jednorazowo, niezwłocznie po każdej wymianie baterii w "
                                         "UPS. Czy kontynuować?")});
    // Each flag is asked about once: those with a question of their own above are
    // not listed again.
    QStringList commands;
    // Example: with epo and lcd_test on and a model that asks before EPO, only lcd_test is listed
    // here, since epo has its question above.
    for (const QString& flag : commandFlagKeys()) {
        if ((asksEpo && flag == QLatin1String("epo")) ||
            (asksWearReset && flag == QLatin1String("reset_battery_error")))
            continue;
        if (goesOutOn(flag))
            commands.append(flag);
    }
    if (!commands.isEmpty())
        checks.append({Check::Question,
                       QT_TRANSLATE_NOOP("UPSConfigurationWindow",
                                         "Zapisanie konfiguracji wyśle do urządzenia polecenia:\n%1\nCzy "
                                         "kontynuować?"),
                       commands});
    // Models without network-card checks end here, so the address, password and standby_delay
    // rules apply only to the others.
    if (!checksNetworkCardSettings(modelName))
        return checks;

    // Only the shape is tested, four dot-separated groups of one to three digits; the refusal
    // returns at once, keeping the checks already gathered.
    if (oneOf(key, {"snmp_agent_ip", "network_mask", "default_gateway", "snmp_notification_ip"}) &&
        !wholeMatch(QStringLiteral("[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}"), value)) {
        checks.append({Check::Refusal,
                       QT_TRANSLATE_NOOP("UPSConfigurationWindow", "Wprowadzono nieprawidłowy adres IP")});
        return checks;
    }
    // snmp_notification_ip is checked as an address above but gets no restart notice; dhcp_enable
    // gets the notice with no address check.
    if (oneOf(key, {"snmp_agent_ip", "network_mask", "default_gateway", "dhcp_enable"}))
        checks.append(
            {Check::Notice, QT_TRANSLATE_NOOP("UPSConfigurationWindow",
                                              "Zmiany parametrów „Adres IP”, „Maska podsieci”, „Brama "
                                              "domyślna” oraz „DHCP włączony” zostaną zastosowane po "
                                              "wyłączeniu i ponownym uruchomieniu karty sieciowej (opcja "
                                              "„Resetuj ethernet”)")});
    if (oneOf(key, {"http_service_pass", "http_service_user", "read_community", "write_community",
                    "snmp_notification_pass"})) {
        // size() counts UTF-16 code units, so 31 characters are refused before the character check
        // runs.
        if (value.size() > 30) {
            checks.append(
                {Check::Refusal,
                 QT_TRANSLATE_NOOP("UPSConfigurationWindow",
                                   "Hasło i nazwa użytkownika nie mogą być dłuższe niż 30 znaków")});
            return checks;
        }
        if (hasCodeAbove127(value)) {
            checks.append({Check::Refusal,
                           QT_TRANSLATE_NOOP("UPSConfigurationWindow", "Hasło lub nazwa użytkownika zawiera "
                                                                       "niedozwolone znaki")});
            return checks;
        }
    }
    // The last check, so this refusal needs no early return to stay last.
    if (key == QLatin1String("standby_delay") && !isStandbyDelay(value))
        checks.append({Check::Refusal,
                       QT_TRANSLATE_NOOP("UPSConfigurationWindow", "Dopuszczalny zakres to 0 - 65534")});
    return checks;
}
