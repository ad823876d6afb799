/*
 * Builds the extended information view's measurement rows from one fixed table, where each entry
 * holds a key, a Polish source label, an optional label for generator sets and a unit.
 * extendedParameterTable turns every entry into an ExtendedParameterRow at call time. It
 * translates the label and marks the keys listed by isText as non-numeric. extendedParameterKeys
 * takes the keys of the first availabilityRows entries, and hasExtendedParameterKeys tests a
 * parameter map against them. The table's order therefore decides both the display order and which
 * keys count toward opening the view.
 */
#include "extendedparameterrow.h"

#include "common/helpers.h"

#include <QCoreApplication>
#include <iterator>
#include <utility>

// Takes the three strings by value and moves them into the fields, so callers passing temporaries,
// as extendedParameterTable does, pay no second copy.
ExtendedParameterRow::ExtendedParameterRow(QString key, QString label, QString unit, bool number)
    : key(std::move(key)), label(std::move(label)), unit(std::move(unit)), number(number)
{
}

namespace {
// One table entry kept as C strings and literals, so the whole table is a constant array;
// conversion to QString waits until extendedParameterTable runs.
struct Row
{
    // ASCII device-state key, converted with fromLatin1 and matched exactly, spelling included,
    // against the keys of a parameter map.
    const char* key;
    // Marked with QT_TRANSLATE_NOOP so lupdate collects it, but translated only when
    // extendedParameterTable calls translate in the same context. Lookup needs the exact source
    // text, so changing any character leaves the existing translation unused and the Polish text
    // shown.
    const char* label;
    // Set on input_voltage and input_frequency; every other entry falls back to label even in a
    // generator table.
    const char* generatorLabel; // null: the same for a generator set
    // Read as UTF-8 because "°C" is not ASCII; an empty unit means the value is shown bare. Units
    // are never passed to translate.
    const char* unit;
};

// The labels' context is "QTranslator", not a class of this folder: the
// translation catalogue holds them there.
// clang-format off
const Row rows[] = {
    {"input_voltage", QT_TRANSLATE_NOOP("QTranslator", "Napięcie wejściowe"), QT_TRANSLATE_NOOP("QTranslator", "Napięcie fazowe w sieci elektrycznej"), "V"},
    {"input_line_to_line_voltage", QT_TRANSLATE_NOOP("QTranslator", "Napięcie międzyfazowe w sieci elektrycznej"), nullptr, "V"},
    {"input_frequency", QT_TRANSLATE_NOOP("QTranslator", "Częstotliwość wejściowa"), QT_TRANSLATE_NOOP("QTranslator", "Częstotliwość w sieci elektrycznej"), "Hz"},
    {"input_active_power", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna wejściowa"), nullptr, "W"},
    {"output_voltage", QT_TRANSLATE_NOOP("QTranslator", "Napięcie wyjściowe"), nullptr, "V"},
    {"output_line_to_line_voltage", QT_TRANSLATE_NOOP("QTranslator", "Wyjściowe napięcie międzyfazowe"), nullptr, "V"},
    {"output_frequency", QT_TRANSLATE_NOOP("QTranslator", "Częstotliwość wyjściowa"), nullptr, "Hz"},
    {"input_spurious_power", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna wejściowa"), nullptr, "VA"},
    {"input_current", QT_TRANSLATE_NOOP("QTranslator", "Prąd wejściowy"), nullptr, "A"},
    {"input_pf", QT_TRANSLATE_NOOP("QTranslator", "PF wejściowy"), nullptr, ""},
    {"output_active_power", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna wyjściowa"), nullptr, "W"},
    {"output_current", QT_TRANSLATE_NOOP("QTranslator", "Prąd wyjściowy"), nullptr, "A"},
    {"output_pf", QT_TRANSLATE_NOOP("QTranslator", "PF wyjściowy"), nullptr, ""},
    {"output_reactive_power", QT_TRANSLATE_NOOP("QTranslator", "Moc bierna wyjściowa"), nullptr, "VAr"},
    {"output_spurious_power", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna wyjściowa"), nullptr, "VA"},
    {"battery_current", QT_TRANSLATE_NOOP("QTranslator", "Prąd baterii"), nullptr, "A"},
    {"battery_voltage", QT_TRANSLATE_NOOP("QTranslator", "Napięcie baterii"), nullptr, "V"},
    {"temperature", QT_TRANSLATE_NOOP("QTranslator", "Temperatura"), nullptr, "°C"},
    {"output_load", QT_TRANSLATE_NOOP("QTranslator", "Obciążenie"), nullptr, "%"},
    {"output_load_power", QT_TRANSLATE_NOOP("QTranslator", "Moc obciążenia"), nullptr, "W"},
    {"temperature1", QT_TRANSLATE_NOOP("QTranslator", "Temperatura bloku DC/AC"), nullptr, "°C"},
    {"temperature2", QT_TRANSLATE_NOOP("QTranslator", "Temperatura bloku DC/AC"), nullptr, "°C"},
    {"temperature3", QT_TRANSLATE_NOOP("QTranslator", "Temperatura"), nullptr, "°C"},
    {"temperature4", QT_TRANSLATE_NOOP("QTranslator", "Temperatura"), nullptr, "°C"},
    {"radiator_temperature", QT_TRANSLATE_NOOP("QTranslator", "Temperatura radiatora"), nullptr, "°C"},
    {"battery_temperature", QT_TRANSLATE_NOOP("QTranslator", "Temperatura baterii"), nullptr, "°C"},
    {"seconds_on_battery", QT_TRANSLATE_NOOP("QTranslator", "Czas pracy rezerwowej"), nullptr, "s"},
    {"mac_address", QT_TRANSLATE_NOOP("QTranslator", "Adres MAC"), nullptr, ""},
    {"ip_address", QT_TRANSLATE_NOOP("QTranslator", "Adres IP"), nullptr, ""},
    {"network_mask", QT_TRANSLATE_NOOP("QTranslator", "Maska sieci"), nullptr, ""},
    {"default_gateway", QT_TRANSLATE_NOOP("QTranslator", "Brama domyślna"), nullptr, ""},
    {"accumulator_capacity", QT_TRANSLATE_NOOP("QTranslator", "Pojemność baterii"), nullptr, "Ah"},
    {"bypass_voltage", QT_TRANSLATE_NOOP("QTranslator", "Napięcie bypass"), nullptr, "V"},
    {"bypass_voltage_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Napięcie bypass L1/L2/L3"), nullptr, "V"},
    {"bypass_current", QT_TRANSLATE_NOOP("QTranslator", "Prąd bypass"), nullptr, "A"},
    {"bypass_current_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Prąd bypass L1/L2/L3"), nullptr, "A"},
    {"input_active_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna wej L1/L2/L3"), nullptr, "W"},
    {"output_active_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna wyj L1/L2/L3"), nullptr, "W"},
    {"bypass_active_power", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna bypass"), nullptr, "W"},
    {"bypass_active_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna byp L1/L2/L3"), nullptr, "W"},
    {"output_reactive_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc bierna wyj L1/L2/L3"), nullptr, "VAr"},
    {"input_spurious_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna wej L1/L2/L3"), nullptr, "VA"},
    {"output_pf_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "PF wyjściowy L1/L2/L3"), nullptr, ""},
    {"output_spurious_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna wyj L1/L2/L3"), nullptr, "VA"},
    {"bypass_spurious_power", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna bypass"), nullptr, "VA"},
    {"bypass_spurious_power_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna byp L1/L2/L3"), nullptr, "VA"},
    {"input_power_factor", QT_TRANSLATE_NOOP("QTranslator", "Współczynnik mocy wyjściowej"), nullptr, "W/VA"},
    {"bypass_power_factor", QT_TRANSLATE_NOOP("QTranslator", "Współczynnik mocy bypass"), nullptr, "W/VA"},
    {"bypass_pf", QT_TRANSLATE_NOOP("QTranslator", "PF toru obejściowego"), nullptr, ""},
    {"rectifier_power_factor", QT_TRANSLATE_NOOP("QTranslator", "Współczynnik mocy prostownika"), nullptr, "W/VA"},
    {"bypass_frequency", QT_TRANSLATE_NOOP("QTranslator", "Częstotliwość bypass"), nullptr, "Hz"},
    {"rectifier_voltage", QT_TRANSLATE_NOOP("QTranslator", "Napięcie prostownika"), nullptr, "V"},
    {"rectifier_current", QT_TRANSLATE_NOOP("QTranslator", "Prąd prostownika"), nullptr, "A"},
    {"rectifier_frequency", QT_TRANSLATE_NOOP("QTranslator", "Częstotliwość prostownika"), nullptr, "Hz"},
    {"rectifier_active_power", QT_TRANSLATE_NOOP("QTranslator", "Moc czynna prostownika"), nullptr, "W"},
    {"rectifier_spurious_power", QT_TRANSLATE_NOOP("QTranslator", "Moc pozorna prostownika"), nullptr, "VA"},
    {"rectifier_pf", QT_TRANSLATE_NOOP("QTranslator", "PF prostownika"), nullptr, ""},
    {"accumulator_state", QT_TRANSLATE_NOOP("QTranslator", "Stan baterii"), nullptr, "%"},
    {"environment_temperature", QT_TRANSLATE_NOOP("QTranslator", "Temperatura otoczenia"), nullptr, "°C"},
    {"relative_humidity", QT_TRANSLATE_NOOP("QTranslator", "Wilgotność względna"), nullptr, "%"},
    {"input_maximum_voltage", QT_TRANSLATE_NOOP("QTranslator", "Maksymalne napięcie wejściowe"), nullptr, "V"},
    {"input_minimum_voltage", QT_TRANSLATE_NOOP("QTranslator", "Minimalne napięcie wejściowe"), nullptr, "V"},
    {"positive_bus_voltage", QT_TRANSLATE_NOOP("QTranslator", "Dodatnie napięcie magistrali"), nullptr, "V"},
    {"negative_bus_voltage", QT_TRANSLATE_NOOP("QTranslator", "Ujemne napięcie magistrali"), nullptr, "V"},
    {"output_current_precentage", QT_TRANSLATE_NOOP("QTranslator", "Prąd wyjściowy"), nullptr, "%"},
    {"compensation_base_factor_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Bazowy współczynnik kompensacji"), nullptr, ""},
    {"compensation_factor_L1_L2_L3", QT_TRANSLATE_NOOP("QTranslator", "Współczynnik kompensacji"), nullptr, ""},
    {"d_plus", QT_TRANSLATE_NOOP("QTranslator", "D+"), nullptr, "V"},
    {"fuel_level", QT_TRANSLATE_NOOP("QTranslator", "Poziom paliwa"), nullptr, "%"},
    {"run_time", QT_TRANSLATE_NOOP("QTranslator", "Całkowity czas pracy"), nullptr, "h"},
    {"tot_fuel_consum", QT_TRANSLATE_NOOP("QTranslator", "Całkowite zużycie paliwa"), nullptr, "l"},
    {"num_starts", QT_TRANSLATE_NOOP("QTranslator", "Liczba uruchomień"), nullptr, ""},
    {"e_stops", QT_TRANSLATE_NOOP("QTranslator", "Wyłączenia awaryjne"), nullptr, ""},
    {"maintenance", QT_TRANSLATE_NOOP("QTranslator", "Czas do przeglądu"), nullptr, "h"},
    {"serial_number", QT_TRANSLATE_NOOP("QTranslator", "Numer seryjny sterownika"), nullptr, ""},
    {"counter_mains_out_of_range", QT_TRANSLATE_NOOP("QTranslator", "Licznik zaników napięcia sieciowego"), nullptr, ""},
    {"counter_avr_up", QT_TRANSLATE_NOOP("QTranslator", "Licznik wyzwoleń AVR podwyższającego"), nullptr, ""},
    {"counter_overload", QT_TRANSLATE_NOOP("QTranslator", "Licznik przeciążeń"), nullptr, ""},
    {"counter_shortcut", QT_TRANSLATE_NOOP("QTranslator", "Licznik zwarć"), nullptr, ""},
    {"counter_discharge", QT_TRANSLATE_NOOP("QTranslator", "Licznik rozładowań"), nullptr, ""},
    {"time_on_overload", QT_TRANSLATE_NOOP("QTranslator", "Czas pracy w przeciążeniu"), nullptr, "min"},
    {"time_on_normal", QT_TRANSLATE_NOOP("QTranslator", "Czas pracy sieciowej"), nullptr, "h"},
    {"time_on_battery", QT_TRANSLATE_NOOP("QTranslator", "Czas pracy autonomicznej"), nullptr, "min"},
    {"battery_remaining_time_limit", QT_TRANSLATE_NOOP("QTranslator", "Próg sygnalizacji niskiego poziomu baterii"), nullptr, "s"},
    {"ups_serial_number", QT_TRANSLATE_NOOP("QTranslator", "Numer fabryczny UPS"), nullptr, ""},
    {"snmp_sys_name", QT_TRANSLATE_NOOP("QTranslator", "Nazwa urządzenia"), nullptr, ""},
    {"snmp_sys_location", QT_TRANSLATE_NOOP("QTranslator", "Lokalizacja urządzenia"), nullptr, ""},
    {"snmp_sys_contact", QT_TRANSLATE_NOOP("QTranslator", "Osoba kontaktowa"), nullptr, ""},
    {"snmp_agent_firmware_version", QT_TRANSLATE_NOOP("QTranslator", "Wersja firmware karty NMC"), nullptr, ""},
    {"maximum_number_of_ups_module", QT_TRANSLATE_NOOP("QTranslator", "Maksymalna ilość modułów UPS"), nullptr, ""},
    {"rated_va_per_ups_module", QT_TRANSLATE_NOOP("QTranslator", "Znamionowa moc pozorna pojedynczego\nmodułu UPS"), nullptr, "VA"},
    {"ups_input_output_phase", QT_TRANSLATE_NOOP("QTranslator", "Konfiguracja faz wejściowych/wyjściowych UPS"), nullptr, ""},
};
// clang-format on

// Texts the device reports, not measurements: "2.10" of a firmware stays as it came.
bool isText(const char* key)
{
    // Keys whose rows get number set to false in the table. An entry must match a row key exactly;
    // a misspelt one leaves that row treated as a measurement.
    static const char* const texts[] = {"mac_address",           "ip_address",
                                        "network_mask",          "default_gateway",
                                        "serial_number",         "ups_serial_number",
                                        "snmp_sys_name",         "snmp_sys_location",
                                        "snmp_sys_contact",      "snmp_agent_firmware_version",
                                        "ups_input_output_phase"};
    // Linear scan over eleven short literals; qstrcmp compares by content, so the match does not
    // depend on the row's key and this literal being the same object.
    for (const char* text : texts) {
        // A result of 0 means equal strings.
        if (qstrcmp(text, key) == 0)
            return true;
    }
    // Any key not listed here, including every real measurement, is numeric.
    return false;
}

// Rows after these are shown but do not make the view worth opening.
const int availabilityRows = 83;
} // namespace

// Builds a fresh list on each call, so labels follow the translator installed at that moment;
// after a language change the caller needs a new call. With isGenerator true, input_voltage gets
// the translated "Napięcie fazowe w sieci elektrycznej". input_line_to_line_voltage, which has no
// generator label, keeps its usual one.
QList<ExtendedParameterRow> extendedParameterTable(bool isGenerator)
{
    // Filled in table order, which is the display order.
    QList<ExtendedParameterRow> table;
    // std::size yields the array's element count at compile time, so one allocation covers every
    // row.
    table.reserve(int(std::size(rows)));
    // Every entry is emitted, including the nine after availabilityRows that do not count toward
    // opening the view.
    for (const Row& row : rows) {
        // Both tests are needed: a generator table falls back to the ordinary label when an entry
        // has none, so a null pointer never reaches translate.
        const char* label = isGenerator && row.generatorLabel ? row.generatorLabel : row.label;
        // Decoded from UTF-8 so the degree sign arrives as one character.
        const QString unit = QString::fromUtf8(row.unit);
        // Labels are not unique, since temperature1 and temperature2 share one and temperature3
        // and temperature4 repeat temperature's. Rows must therefore be told apart by key. A unit
        // equal to degreeCelsiusUnit() is replaced by that helper's own value, and other units
        // pass through as decoded.
        table.append(ExtendedParameterRow(
            QString::fromLatin1(row.key), QCoreApplication::translate("QTranslator", label),
            unit == degreeCelsiusUnit() ? degreeCelsiusUnit() : unit, !isText(row.key)));
    }
    // Always as many rows as the table has entries.
    return table;
}

// Built on the first call from the first availabilityRows entries, input_voltage through
// time_on_battery. Text rows in that range, such as mac_address and serial_number, count as well.
const QStringList& extendedParameterKeys()
{
    // Function-local static initialised by a lambda, so the list is built once even if several
    // threads make the first call together. The returned reference stays valid for the rest of the
    // program.
    static const QStringList keys = [] {
        QStringList list;
        // rows is indexed directly, so availabilityRows must not exceed the table's length; adding
        // or removing an entry before index 83 shifts which keys are counted.
        for (int i = 0; i < availabilityRows; ++i)
            list.append(QString::fromLatin1(rows[i].key));
        return list;
    }();
    return keys;
}

// Returns true as soon as one of the keys is present; values are never read, so an empty or "0"
// value still counts. An empty map gives false.
bool hasExtendedParameterKeys(const QMap<QString, QString>& parameters)
{
    // At most availabilityRows QMap lookups, and key order only decides how soon a hit returns.
    for (const QString& key : extendedParameterKeys()) {
        if (parameters.contains(key))
            return true;
    }
    // Reached when the map holds none of the counted keys, for example when it carries only
    // battery_remaining_time_limit or later rows, or keys outside the table.
    return false;
}
