/*
 * Checks the UPS parameter tables and the rules applied before a configuration is saved, mostly
 * through data-driven rows. The catalogue is checked for its size, order, kinds, hidden and wide
 * entries and for single rows looked up by key; the extended table is checked for its labels with
 * and without the generator variant, and for which keys make it available. ParameterValue's
 * readings of semicolon-separated values are compared directly. configurationSaveChecks, fed
 * either one change or a whole outgoing map, is compared through the compact strings that shown()
 * builds, with mapOf() turning a row's text into that map.
 */
#include "common/helpers.h"
#include "panel/ups/core/configurationsavecheck.h"
#include "panel/ups/core/extendedparameterrow.h"
#include "panel/ups/core/parametervalue.h"
#include "panel/ups/core/upsparameterdescriptor.h"
#include "tests/support/contexttagger.h"
#include "tests/support/lxtestcore.h"

#include <QCoreApplication>
#include <QTranslator>

using Check = ConfigurationSaveCheck;

namespace {
// Linear scan that returns the first index whose key matches exactly, or -1; callers add 1 to get
// the 1-based position used in the data rows, so a missing key turns into position 0.
int indexOfKey(const QList<UpsParameterDescriptor>& catalogue, const QString& key)
{
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].key == key)
            return i;
    }
    return -1;
}

// The boxes as "box:first words" for compact rows, with the keys a box lists
// as "[key,key]".
QStringList shown(const QList<Check>& checks)
{
    // names[c.box] assumes the box values run 0 to 4 in exactly this order; a reordered enum would
    // silently relabel every expected row.
    static const char* const names[] = {"note", "question", "warningQuestion", "notice", "refusal"};
    QStringList out;
    for (const Check& c : checks) {
        // section(' ', 0, 1) keeps the first two space-separated words, so "Zapisanie konfiguracji
        // ..." becomes "question:Zapisanie konfiguracji"; this is what the short forms in the data
        // rows match against.
        QString box = QString::fromLatin1(names[c.box]) + QLatin1Char(':') +
                      QString::fromUtf8(c.text).section(QLatin1Char(' '), 0, 1);
        // Parameters keep the order the check returns them in, so "[batt_test,reset_states]" also
        // pins that order.
        if (!c.parameters.isEmpty())
            box += QLatin1Char('[') + c.parameters.join(QLatin1Char(',')) + QLatin1Char(']');
        out << box;
    }
    return out;
}

// "key=value|key=value"
QMap<QString, QString> mapOf(const QString& text)
{
    QMap<QString, QString> map;
    // SkipEmptyParts drops the empty piece of a leading or trailing '|'. The key is the text
    // before the first '=' and the value is everything after it, so "a=b=c" gives "b=c". A pair
    // without '=' gets an empty value, and a repeated key keeps its last value.
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        map.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return map;
}
} // namespace

// Each slot with a _data companion runs once per row added there; init and cleanup are not needed
// because no test keeps state.
class TestUpsParameters : public QObject
{
    Q_OBJECT

private slots:
    void catalogueShape();
    void catalogueRows_data();
    void catalogueRows();
    void labelsTranslatedInTheirContexts();
    void values_data();
    void values();
    void saveChecks_data();
    void saveChecks();
    void commandFlagsAskOnce_data();
    void commandFlagsAskOnce();
    void commandFlagsAreCatalogueCheckBoxes();
    void extendedTable_data();
    void extendedTable();
    void extendedAvailability_data();
    void extendedAvailability();
};

// The four kind counts (71+68+1+27) add up to the 167 entries, so every descriptor must have one
// of the kinds 0 to 3.
void TestUpsParameters::catalogueShape()
{
    const QList<UpsParameterDescriptor> catalogue = upsParameterCatalogue();
    QCOMPARE(catalogue.size(), 167);
    QCOMPARE(catalogue.first().key, QStringLiteral("output_voltage"));
    QCOMPARE(catalogue.last().key, QStringLiteral("ncl_turn_on_sec_delay"));

    QMap<int, int> kinds;
    QStringList hidden;
    QList<int> wide;
    QSet<QString> keys;
    for (int i = 0; i < catalogue.size(); ++i) {
        const UpsParameterDescriptor& d = catalogue[i];
        ++kinds[d.kind];
        if (!d.visible)
            hidden << d.key;
        // Wide positions are stored 1-based so they read the same as the position column of
        // catalogueRows.
        if (d.wide)
            wide << i + 1;
        keys.insert(d.key);
    }
    QCOMPARE(keys.size(), 167); // a key twice would give two rows one value
    QCOMPARE(kinds, (QMap<int, int>{{0, 71}, {1, 68}, {2, 1}, {3, 27}}));
    // Compared as an ordered list, so the hidden entries must also keep this order in the
    // catalogue.
    QCOMPARE(hidden, (QStringList{"dummy0", "dummy1", "dummy2", "dummy3", "dummy4"}));
    // Positions 83 to 98 form one run, and 105 and 138 to 140 stand alone; inserting an entry
    // earlier in the catalogue shifts them all.
    QCOMPARE(wide, (QList<int>{83, 84, 85, 86, 87, 88, 89,  90,  91,  92,
                               93, 94, 95, 96, 97, 98, 105, 138, 139, 140}));
}

void TestUpsParameters::catalogueRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("label");

    // Going by the row names, kind 0 is a line edit, 1 a check box, 2 a radio row and 3 a combo
    // box; position is 1-based.
    QTest::newRow("line edit") << "standby_delay" << 8 << 0 << "s"
                               << "Opóźnienie trybu oczekiwania";
    // Keys are compared exactly, so these rows pin the spelling as written; a corrected spelling
    // here would no longer match what is sent and received.
    QTest::newRow("service's spelling 1") << "parallerl_unit_addr" << 20 << 0 << ""
                                          << "Adres jednostki równoległej";
    QTest::newRow("service's spelling 2") << "battery_runtime_callibration" << 132 << 1 << ""
                                          << "Kalibracja predykcji czasu";
    QTest::newRow("check box") << "epo" << 33 << 1 << ""
                               << "Wyzwolenie EPO";
    // Two keys can share one label because lookup goes by key; only keys have to be unique.
    QTest::newRow("same label, check box 1") << "on_off" << 25 << 1 << ""
                                             << "Wymuszenie oczekiwania";
    QTest::newRow("same label, check box 2") << "waiting_force" << 29 << 1 << ""
                                             << "Wymuszenie oczekiwania";
    // The unit is taken from the shared helper rather than written out, so both sides use the same
    // string.
    QTest::newRow("degrees") << "over_temperature_point" << 49 << 0 << degreeCelsiusUnit()
                             << "Próg nadmiernego wzrostu temperatury";
    QTest::newRow("combo box") << "output_frequency_option" << 61 << 3 << "Hz"
                               << "Częstotliwość wyjściowa";
    QTest::newRow("radio row") << "controller_mode_option" << 106 << 2 << ""
                               << "Tryb pracy kontrolera";
    // A hidden entry still carries a unit and a label.
    QTest::newRow("hidden") << "dummy2" << 109 << 0 << "brak"
                            << "Dummy 2";
    QTest::newRow("line break") << "low_battery_threshold" << 161 << 0 << "%"
                                << "Próg pojemności, przy którym\nzgłaszany jest niski poziom baterii";
    // The blank before the newline is part of the label and must be kept.
    QTest::newRow("line break after a blank") << "auth_time_low_battery" << 18 << 0 << "s"
                                              << "Czas autonomii, przy którym \nzgłaszany jest niski poziom "
                                                 "baterii";
}

// QTEST reads the named column directly, so kind, unit and label need no QFETCH.
void TestUpsParameters::catalogueRows()
{
    QFETCH(QString, key);
    QFETCH(int, position);
    const QList<UpsParameterDescriptor> catalogue = upsParameterCatalogue();
    const int i = indexOfKey(catalogue, key);
    // When the key is missing, i is -1; this comparison then fails and returns before catalogue[i]
    // is read.
    QCOMPARE(i + 1, position);
    QTEST(catalogue[i].kind, "kind");
    QTEST(catalogue[i].unit, "unit");
    QTEST(catalogue[i].label, "label");
}

void TestUpsParameters::labelsTranslatedInTheirContexts()
{
    // Both taggers are installed only while the two lists are built, so the "EN:" prefixes in the
    // results show that their labels went through translation at that point.
    ContextTagger configuration("UPSConfigurationWindow");
    ContextTagger extended("QTranslator");
    QCoreApplication::installTranslator(&configuration);
    QCoreApplication::installTranslator(&extended);
    const QList<UpsParameterDescriptor> catalogue = upsParameterCatalogue();
    const QList<ExtendedParameterRow> table = extendedParameterTable(true);
    // Removed straight after building, so the comparisons and any later tests run with no
    // translator installed.
    QCoreApplication::removeTranslator(&configuration);
    QCoreApplication::removeTranslator(&extended);

    QCOMPARE(catalogue[indexOfKey(catalogue, QStringLiteral("bypass"))].label, QStringLiteral("EN:Bypass"));
    // The table is built with the generator flag set, so row 1 carries the mains label that
    // extendedTable expects for generator rows.
    QCOMPARE(table[0].label, QStringLiteral("EN:Napięcie fazowe w sieci elektrycznej"));
    QCOMPARE(table[4].label, QStringLiteral("EN:Napięcie wyjściowe"));
    // Units are not translated.
    QCOMPARE(table[4].unit, QStringLiteral("V"));
}

// A value is "current;choice;choice…": the first item is the current one and the rest are the
// offered choices.
void TestUpsParameters::values_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("withX");

    // withCurrent replaces only the first item, here 230 with X, and keeps the choices as they
    // were.
    QTest::newRow("choices") << "230;220;230;240" << false << "230" << QStringList{"220", "230", "240"}
                             << "X;220;230;240";
    // isOn holds here for 5, 2 and -1, and fails for the empty string, "on" and every list value,
    // so only a whole value that reads as a nonzero integer counts as on.
    QTest::newRow("no choices") << "5" << true << "5" << QStringList() << "X";
    QTest::newRow("empty") << "" << false << "" << QStringList() << "X";
    // Empty items survive splitting, including the trailing one: ";a;;b;" gives the empty current
    // item and four choices.
    QTest::newRow("empty items kept")
        << ";a;;b;" << false << "" << QStringList{"a", "", "b", ""} << "X;a;;b;";
    QTest::newRow("two is on") << "2" << true << "2" << QStringList() << "X";
    QTest::newRow("negative is on") << "-1" << true << "-1" << QStringList() << "X";
    QTest::newRow("unreadable is off") << "on" << false << "on" << QStringList() << "X";
    // A current item that is not among the choices is still returned unchanged.
    QTest::newRow("no match kept as sent")
        << "AUTO2;OFF;AUTO" << false << "AUTO2" << QStringList{"OFF", "AUTO"} << "X;OFF;AUTO";
}

void TestUpsParameters::values()
{
    QFETCH(QString, value);
    QTEST(ParameterValue::isOn(value), "on");
    QTEST(ParameterValue::currentItem(value), "current");
    QTEST(ParameterValue::choices(value), "choices");
    QTEST(ParameterValue::withCurrent(value, QStringLiteral("X")), "withX");
    QFETCH(QStringList, choices);
    // A limit of 2 cuts the choices to at most two; mid(0, 2) also covers rows with fewer.
    QCOMPARE(ParameterValue::choices(value, 2), choices.mid(0, 2));
    // A limit of 0 gives no choices, not all of them.
    QCOMPARE(ParameterValue::choices(value, 0), QStringList());
}

void TestUpsParameters::saveChecks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("boxes");

    // Each expected box is written as box type plus the first two words of its text, which is the
    // shape shown() produces.
    const QString ip = QStringLiteral("refusal:Wprowadzono nieprawidłowy");
    const QString network = QStringLiteral("notice:Zmiany parametrów");
    const QString tooLong = QStringLiteral("refusal:Hasło i");
    const QString badChars = QStringLiteral("refusal:Hasło lub");
    const QString range = QStringLiteral("refusal:Dopuszczalny zakres");
    const QString osprey = QStringLiteral("OspreyRT_SNMP");

    // An empty key with an empty value brings no box at all.
    QTest::newRow("nothing changed") << osprey << ""
                                     << "" << QStringList();
    // A battery test is a command: the note informs, the question lets it not go.
    const QString shortTest = QStringLiteral("question:Zapisanie konfiguracji[battery_short_test]");
    // For this model the note comes whatever the value, and the question follows only when the
    // value is on; the "off" row below keeps the note alone.
    QTest::newRow("A: short test") << "Plover_USB"
                                   << "battery_short_test"
                                   << "1" << QStringList{"note:W przypadku", shortTest};
    // The model name is matched without regard to case.
    QTest::newRow("A in capitals") << "KITELCD_USB"
                                   << "battery_short_test"
                                   << "1" << QStringList{"note:W przypadku", shortTest};
    QTest::newRow("A: short test off") << "Plover_USB"
                                       << "battery_short_test"
                                       << "0" << QStringList{"note:W przypadku"};
    QTest::newRow("A: other key") << "Plover_USB"
                                  << "battery_test_until_low"
                                  << "1"
                                  << QStringList{"question:Zapisanie konfiguracji[battery_test_until_low]"};
    // The same key on another model brings only the question that lists it.
    QTest::newRow("not A: short test") << "KitePro_USB"
                                       << "battery_short_test"
                                       << "1" << QStringList{shortTest};
    // EPO on this model gets its own question instead of the listing one.
    QTest::newRow("B: EPO") << "Harrier33_SNMP"
                            << "epo"
                            << "1" << QStringList{"question:Nastąpi awaryjne"};
    QTest::newRow("B by its mixed-case name") << "harrier_dual31_usb"
                                              << "epo"
                                              << "1" << QStringList{"question:Nastąpi awaryjne"};
    QTest::newRow("not B: EPO") << "KitePro_USB"
                                << "epo"
                                << "1" << QStringList{"question:Zapisanie konfiguracji[epo]"};
    // With EPO off on this model there is nothing to ask.
    QTest::newRow("not B: EPO off") << "KitePro_USB"
                                    << "epo"
                                    << "0" << QStringList();
    QTest::newRow("C: wear reset") << "KiteLCD_USB"
                                   << "reset_battery_error"
                                   << "1" << QStringList{"warningQuestion:Nastąpi reset"};
    // reset_battery_error is not an address or password key, so only its warning question appears.
    QTest::newRow("C and D: wear reset") << osprey << "reset_battery_error"
                                         << "1" << QStringList{"warningQuestion:Nastąpi reset"};
    // A well-formed address brings the notice about network changes and no refusal.
    QTest::newRow("D: address") << osprey << "snmp_agent_ip"
                                << "10.0.0.7" << QStringList{network};
    // Only the form is checked: four dotted parts pass even with out-of-range numbers.
    QTest::newRow("D: address without range check") << osprey << "default_gateway"
                                                    << "999.999.999.999" << QStringList{network};
    QTest::newRow("D: short address") << osprey << "network_mask"
                                      << "1.2.3" << QStringList{ip};
    // Trailing text after the fourth part makes the address invalid.
    QTest::newRow("D: address with a tail") << osprey << "snmp_agent_ip"
                                            << "1.2.3.4x" << QStringList{ip};
    // A valid notification address brings no notice, unlike the agent address above.
    QTest::newRow("D: notification address") << osprey << "snmp_notification_ip"
                                             << "1.2.3.4" << QStringList();
    QTest::newRow("D: bad notification address") << osprey << "snmp_notification_ip"
                                                 << "" << QStringList{ip};
    QTest::newRow("D: DHCP") << osprey << "dhcp_enable"
                             << "1" << QStringList{network};
    // Address checks apply only to the models the other rows treat this way.
    QTest::newRow("not D: short address") << "KitePro_USB"
                                          << "snmp_agent_ip"
                                          << "1.2.3" << QStringList();
    QTest::newRow("D in capitals") << "OSPREYRT_USB"
                                   << "snmp_agent_ip"
                                   << "1.2.3" << QStringList{ip};
    // Passwords and communities may be 30 characters long; 31 is refused.
    QTest::newRow("D: 30 characters")
        << osprey << "http_service_pass" << QString(30, QLatin1Char('a')) << QStringList();
    QTest::newRow("D: 31 characters")
        << osprey << "read_community" << QString(31, QLatin1Char('a')) << QStringList{tooLong};
    // 31 copies of a non-ASCII letter give the too-long refusal alone, so length is counted in
    // characters and the bad-character box is not added as well.
    QTest::newRow("D: 31 Polish characters")
        << osprey << "write_community" << QString(31, QChar(0x0142)) << QStringList{tooLong};
    QTest::newRow("D: Polish letter") << osprey << "http_service_user"
                                      << "użytkownik" << QStringList{badChars};
    // ASCII punctuation is accepted.
    QTest::newRow("D: community of ASCII") << osprey << "snmp_notification_pass"
                                           << "p@ss;word~" << QStringList();
    QTest::newRow("not D: long user")
        << "KitePro_USB"
        << "http_service_user" << QString(40, QLatin1Char('a')) << QStringList();
    // standby_delay accepts 0 to 65534 and the empty string; 65535, a negative number, a fraction
    // or an overflowing number is refused.
    QTest::newRow("D: standby 65534") << osprey << "standby_delay"
                                      << "65534" << QStringList();
    QTest::newRow("D: standby 65535") << osprey << "standby_delay"
                                      << "65535" << QStringList{range};
    QTest::newRow("D: standby empty") << osprey << "standby_delay"
                                      << "" << QStringList();
    QTest::newRow("D: standby negative") << osprey << "standby_delay"
                                         << "-1" << QStringList{range};
    QTest::newRow("D: standby fraction") << osprey << "standby_delay"
                                         << "1.5" << QStringList{range};
    // Too many digits for an int must not read as 0 and pass.
    QTest::newRow("D: standby overflowing") << osprey << "standby_delay"
                                            << "99999999999" << QStringList{range};
    // The minutes variant of the key is not range checked.
    QTest::newRow("D: standby minutes unchecked") << osprey << "standby_delay_minutes"
                                                  << "-1" << QStringList();
    QTest::newRow("not D: standby") << "KitePro_USB"
                                    << "standby_delay"
                                    << "70000" << QStringList();
    // Keys are compared exactly, so a capitalised key escapes the range check.
    QTest::newRow("key is case-sensitive") << osprey << "Standby_delay"
                                           << "70000" << QStringList();
}

// Uses the form without an outgoing map; only the one changed key and its value are checked.
void TestUpsParameters::saveChecks()
{
    QFETCH(QString, model);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTEST(shown(configurationSaveChecks(model, key, value)), "boxes");
}

// With the whole outgoing map, every command flag that reads as on is listed once in a single
// question, whichever key changed.
void TestUpsParameters::commandFlagsAskOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("outgoing"); // the whole map that goes out, the change in it
    QTest::addColumn<QString>("key");      // the changed one
    QTest::addColumn<QStringList>("boxes");

    const QString epo = QStringLiteral("question:Nastąpi awaryjne");
    const QString wear = QStringLiteral("warningQuestion:Nastąpi reset");
    QTest::newRow("stored genset off, delay changed")
        << "Ibis_SNMP"
        << "remote_turn_off_genset=1|shutdown_delay=7"
        << "shutdown_delay" << QStringList{"question:Zapisanie konfiguracji[remote_turn_off_genset]"};
    // The expected order is neither the map's alphabetical order nor the order written here, which
    // shows that the list follows catalogue order.
    QTest::newRow("stored flags, nothing changed, in catalogue order")
        << "KitePro_USB"
        << "restore_default_settings_ups=1|reset_statistics=1|remote_turn_off_ups=1|batt_test=1|reset_states="
           "1"
        << ""
        << QStringList{"question:Zapisanie konfiguracji[batt_test,reset_states,remote_turn_off_ups,"
                       "reset_statistics,restore_default_settings_ups]"};
    // "3", "01" and "-1" each read as on.
    QTest::newRow("any reading of on") << "KitePro_USB"
                                       << "remote_turn_off_ups=3|reset_ethernet=01|lcd_test=-1"
                                       << ""
                                       << QStringList{"question:Zapisanie konfiguracji[remote_turn_off_ups,"
                                                      "reset_ethernet,lcd_test]"};
    // "0" is off and "yes" is unreadable, and neither sound_alarm nor on_off is a command flag,
    // although on_off is a check box.
    QTest::newRow("off, unreadable or a setting: nothing")
        << "KitePro_USB"
        << "remote_turn_off_ups=0|batt_test=yes|sound_alarm=1|on_off=1"
        << "" << QStringList();
    // EPO and the wear reset keep their own question and are not listed again.
    QTest::newRow("own questions beside the list")
        << "OspreyRT_SNMP"
        << "epo=1|reset_battery_error=1|remote_turn_off_ups=1"
        << "" << QStringList{wear, "question:Zapisanie konfiguracji[epo,remote_turn_off_ups]"};
    // An unchanged EPO that is on still raises its own question on this model.
    QTest::newRow("EPO's own question only") << "Harrier33_SNMP"
                                             << "epo=1|shutdown_delay=7"
                                             << "shutdown_delay" << QStringList{epo};
    // Changing EPO to 0 still asks here, whereas the single-change check on a model without the
    // EPO question asks nothing.
    QTest::newRow("changed off: the own question, no list") << "Harrier33_SNMP"
                                                            << "epo=0"
                                                            << "epo" << QStringList{epo};
    // A flag switched on in this change is asked about once, inside the list, not again on its
    // own.
    QTest::newRow("a flag set now") << "KitePro_USB"
                                    << "remote_turn_off_ups=1"
                                    << "remote_turn_off_ups"
                                    << QStringList{"question:Zapisanie konfiguracji[remote_turn_off_ups]"};
    // After the list come the address checks of the network card, whose refusal is last.
    QTest::newRow("list before a refusal") << "OspreyRT_SNMP"
                                           << "reset_statistics=1|snmp_agent_ip=1.2.3"
                                           << "snmp_agent_ip"
                                           << QStringList{"question:Zapisanie konfiguracji[reset_statistics]",
                                                          "refusal:Wprowadzono nieprawidłowy"};
}

// With an empty key, map.value("") gives an empty value, so only the stored flags in the map are
// checked.
void TestUpsParameters::commandFlagsAskOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, outgoing);
    QFETCH(QString, key);
    const QMap<QString, QString> map = mapOf(outgoing);
    QTEST(shown(configurationSaveChecks(model, key, map.value(key), map)), "boxes");
}

// A misspelt key would never ask; a key of another kind is no command.
void TestUpsParameters::commandFlagsAreCatalogueCheckBoxes()
{
    // The result equals commandFlagKeys() only if every flag key is a catalogue check box, appears
    // once, and is listed in catalogue order.
    QStringList checkBoxesInOrder;
    for (const UpsParameterDescriptor& d : upsParameterCatalogue()) {
        if (d.kind == UpsParameterDescriptor::CheckBoxKind && commandFlagKeys().contains(d.key))
            checkBoxesInOrder << d.key;
    }
    QCOMPARE(checkBoxesInOrder, commandFlagKeys());
}

// Rows are 1-based; the generator flag changes the labels of rows 1 and 3 and leaves every other
// row, keys and units alike.
void TestUpsParameters::extendedTable_data()
{
    QTest::addColumn<bool>("generator");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");

    QTest::newRow("UPS input voltage") << false << 1 << "input_voltage"
                                       << "Napięcie wejściowe"
                                       << "V";
    QTest::newRow("mains voltage") << true << 1 << "input_voltage"
                                   << "Napięcie fazowe w sieci elektrycznej"
                                   << "V";
    QTest::newRow("UPS input frequency") << false << 3 << "input_frequency"
                                         << "Częstotliwość wejściowa"
                                         << "Hz";
    QTest::newRow("mains frequency") << true << 3 << "input_frequency"
                                     << "Częstotliwość w sieci elektrycznej"
                                     << "Hz";
    QTest::newRow("generator: other rows alike") << true << 5 << "output_voltage"
                                                 << "Napięcie wyjściowe"
                                                 << "V";
    QTest::newRow("degrees") << false << 26 << "battery_temperature"
                             << "Temperatura baterii" << degreeCelsiusUnit();
    // This label is also used by another row; the key is compared exactly as spelled.
    QTest::newRow("shared label") << false << 65 << "output_current_precentage"
                                  << "Prąd wyjściowy"
                                  << "%";
    QTest::newRow("no unit") << false << 72 << "num_starts"
                             << "Liczba uruchomień"
                             << "";
    // Row 83 is the last one counted for availability; rows 84 to 92 are shown but never make the
    // table available.
    QTest::newRow("last availability row") << false << 83 << "time_on_battery"
                                           << "Czas pracy autonomicznej"
                                           << "min";
    QTest::newRow("line break") << false << 91 << "rated_va_per_ups_module"
                                << "Znamionowa moc pozorna pojedynczego\nmodułu UPS"
                                << "VA";
    QTest::newRow("last") << false << 92 << "ups_input_output_phase"
                          << "Konfiguracja faz wejściowych/wyjściowych UPS"
                          << "";
}

void TestUpsParameters::extendedTable()
{
    QFETCH(bool, generator);
    QFETCH(int, row);
    const QList<ExtendedParameterRow> table = extendedParameterTable(generator);
    // The row count is the same with and without the generator variant.
    QCOMPARE(table.size(), 92);
    QTEST(table[row - 1].key, "key");
    QTEST(table[row - 1].label, "label");
    QTEST(table[row - 1].unit, "unit");
}

// The table counts as available when at least one of its first 83 keys is present in the state
// map.
void TestUpsParameters::extendedAvailability_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("available");

    QTest::newRow("empty") << QStringList() << false;
    QTest::newRow("main window's keys only")
        << QStringList{"device_status", "battery_capacity", "autonomy_time"} << false;
    // Keys only from the rows after the 83rd leave the table unavailable.
    QTest::newRow("last nine rows only")
        << QStringList{"snmp_sys_name", "ups_serial_number", "battery_remaining_time_limit",
                       "rated_va_per_ups_module", "ups_input_output_phase"}
        << false;
    QTest::newRow("first row") << QStringList{"input_voltage"} << true;
    QTest::newRow("83rd row") << QStringList{"time_on_battery"} << true;
    // Keys are compared exactly, so a capitalised key does not count.
    QTest::newRow("case-sensitive") << QStringList{"Input_voltage"} << false;
}

void TestUpsParameters::extendedAvailability()
{
    QFETCH(QStringList, keys);
    QMap<QString, QString> state;
    for (const QString& key : keys)
        state.insert(key, QString()); // only presence counts
    QTEST(hasExtendedParameterKeys(state), "available");
    // The availability keys are the first 83 of the table's 92 rows.
    QCOMPARE(extendedParameterKeys().size(), 83);
}

LX_TEST_GUILESS_MAIN(TestUpsParameters)
#include "tst_upsparameters.moc"
