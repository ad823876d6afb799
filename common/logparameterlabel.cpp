/*
 * Turns a parameter key from a UPS parameters log into the heading the log viewer shows. The first
 * row of a fixed table whose key equals the given key, or, for substring rows, is contained in it,
 * supplies a label translated at call time followed by its untranslated unit. The table holds only
 * source texts, marked with QT_TRANSLATE_NOOP so that they are collected for the catalogue under
 * the viewer's context without being translated at load. A key that no row matches comes back
 * unchanged.
 */
#include "logparameterlabel.h"

#include <QCoreApplication>

namespace {

// How a row's key is tested against a log key. Equal needs the whole key; Contains accepts the
// row's key anywhere inside it, so one Contains row heads every key that embeds its text.
enum class Match
{
    Equal,
    Contains
};

// One heading rule. All four fields point at string literals with static storage, so the table
// needs no construction at run time.
struct LabelRow
{
    // Compared as Latin-1 text, character by character and case-sensitively, with the key from the
    // log.
    const char* key;
    // Decides whether `key` must equal the log key or only occur within it; see matches.
    Match match;
    const char* label; // translated; the unit is not
    const char* unit;  // UTF-8, appended as it is; empty for none
};

// Searched in order and the first match decides: some rows are substring tests,
// so a key holding two of their keys takes the earlier row. The texts are
// translation keys and stay as the service's logs have always been headed,
// misspellings included.
const LabelRow labelRows[] = {
    {"date", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Data"), ""},
    {"time", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas"), ""},
    {"autonomy_time", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas autonomii"), " [min]"},
    {"battery_capacity", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Stan naładowania baterii"),
     " [%]"},
    {"device_status", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Tryb pracy"), ""},
    {"temperature", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. wewnętrzna zasilacza"), " [°C]"},
    {"input_voltage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Napięcie wejściowe"), " [V]"},
    {"input_frequency", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Częstotliwość wejściowa"), " [Hz]"},
    {"input_active_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc czynna wejściowa"), " [W]"},
    {"output_voltage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Napięcie wyjściowe"), " [V]"},
    {"output_frequency", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Częstotliwość wyjściowa"),
     " [Hz]"},
    {"input_spurious_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc pozorna wejściowa"),
     " [VA]"},
    {"input_current", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Prąd wejściowy"), " [A]"},
    {"input_pf", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "PF wejściowy"), ""},
    {"output_active_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc czynna wyjściowa"), " [W]"},
    {"output_current", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Prąd wyjściowy"), " [A]"},
    {"output_pf", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "PF wyjściowy"), ""},
    {"output_spurious_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc pozorna wyjściowa"),
     " [VA]"},
    {"battery_current", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Prąd baterii"), " [A]"},
    {"battery_voltage", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Napięcie baterii"), " [V]"},
    {"output_load", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Obciążenie"), " [%]"},
    {"output_load_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc obciążenia"), " [W]"},
    {"temperature_1", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. 1"), " [°C]"},
    {"temperature_2", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. 2"), " [°C]"},
    {"temperature_3", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. 3"), " [°C]"},
    {"temperature_4", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. 4"), " [°C]"},
    {"accumulator_capacity", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Pojemność baterii"), " [Ah]"},
    {"bypass_voltage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Napięcie bypass"), " [V]"},
    {"bypass_current", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Prąd bypass"), " [A]"},
    {"bypass_active_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc czynna bypass"), " [W]"},
    {"bypass_spurious_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc pozorna bypass"),
     " [VA]"},
    // Headed like the output factor, as the extended measurements head this key too.
    {"input_power_factor", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Współczynnik mocy wyjściowej"),
     " [W/VA]"},
    {"bypass_power_factor", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Współczynnik mocy bypass"),
     " [W/VA]"},
    {"bypass_pf", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "PF toru obejściowego"), ""},
    {"rectifier_power_factor", Match::Equal,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Współczynnik mocy prostownika"), " [W/VA]"},
    {"bypass_frequency", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Częstotliwość bypass"), " [Hz]"},
    {"rectifier_voltage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Napięcie prostownika"), " [V]"},
    {"rectifier_current", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Prąd prostownika"), " [A]"},
    {"rectifier_frequency", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Częstotliwość prostownika"),
     " [Hz]"},
    {"rectifier_active_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc czynna prostownika"),
     " [W]"},
    {"rectifier_spurious_power", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc pozorna prostownika"),
     " [VA]"},
    {"rectifier_pf", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "PF prostownika"), ""},
    {"accumulator_state", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Stan baterii"), " [%]"},
    {"environment_temperature", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. otoczenia"), " [°C]"},
    {"relative_humidity", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Wilgotność względna"), " [%]"},
    {"input_maximum_voltage", Match::Equal,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Maksymalne napięcie wejściowe"), " [V]"},
    {"input_minimum_voltage", Match::Equal,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Minimalne napięcie wejściowe"), " [V]"},
    {"negative_bus_voltage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Ujemne napięcie magistrali"),
     " [V]"},
    {"output_current_precentage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Prąd wyjściowy"), " [%]"},
    {"positive_bus_voltage", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Dodatnie napięcie magistrali"),
     " [V]"},
    {"radiator_temperature", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. radiatora"), " [°C]"},
    {"battery_temperature", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Temp. baterii"), " [°C]"},
    {"seconds_on_battery", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas pracy rezerwowej"), " [s]"},
    {"fuel_level", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Poziom paliwa"), " [%]"},
    {"run_time", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Całkowity czas pracy"), " [h]"},
    {"tot_fuel_consum", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Całkowite zużycie paliwa"), " [l]"},
    {"input_line_to_line_voltage", Match::Equal,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Nap. międzyfazowe w sieci elektrycznej"), " [V]"},
    {"output_line_to_line_voltage", Match::Equal,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Wyjściowe napięcie międzyfazowe"), " [V]"},
    {"d_plus", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "D+"), " [V]"},
    {"e_stops", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Wyłączenia awaryjne"), ""},
    {"maintenance", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas do przeglądu"), " [h]"},
    {"num_starts", Match::Equal, QT_TRANSLATE_NOOP("UpsLogsWindow", "Liczba uruchomień"), ""},
    {"output_reactive_power", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Moc bierna wyjściowa"),
     " [VAr]"},
    {"counter_mains_out_of_range", Match::Contains,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Licznik zaników napięcia sieciowego"), ""},
    {"counter_avr_up", Match::Contains,
     QT_TRANSLATE_NOOP("UpsLogsWindow", "Licznik wyzwoleń AVR podwyższającego"), ""},
    {"counter_overload", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Licznik przeciążeń"), ""},
    {"counter_shortcut", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Licznik zwarć"), ""},
    {"counter_discharge", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Licznik rozładowań"), ""},
    {"time_on_overload", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas pracy w przeciążeniu"),
     " [min]"},
    {"time_on_normal", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas pracy sieciowej"), " [h]"},
    {"time_on_battery", Match::Contains, QT_TRANSLATE_NOOP("UpsLogsWindow", "Czas pracy autonomicznej"),
     " [min]"},
};

// QLatin1String only wraps the row's literal, and QString compares against it without building a
// QString. Example: "battery_voltage_L2" equals no Equal row, but it contains "battery_voltage",
// so that Contains row heads it.
bool matches(const LabelRow& row, const QString& key)
{
    const QLatin1String rowKey(row.key);
    return row.match == Match::Equal ? key == rowKey : key.contains(rowKey);
}
} // namespace

// Walks labelRows from the top and returns on the first match, so a later row can never override
// an earlier one. Two keys may share one label text, as the two output-current keys do: the
// catalogue then holds a single entry for both, and only the unit tells the headings apart.
QString logParameterLabel(const QString& key)
{
    for (const LabelRow& row : labelRows) {
        // translate looks the stored source text up in the same "UpsLogsWindow" context that
        // QT_TRANSLATE_NOOP gave it, so it falls back to that source text when there is no
        // translation. The unit is decoded from UTF-8 because some units hold a degree sign.
        // Example: "temperature" yields the translated label followed by " [°C]".
        if (matches(row, key))
            return QCoreApplication::translate("UpsLogsWindow", row.label) + QString::fromUtf8(row.unit);
    }
    // An unknown key is shown as the raw key, so a parameter that is not in the table still gets a
    // column heading.
    return key;
}
