/*
 * Tests how a device model name and a key=value state map become display texts. It covers the
 * per-model rules, the check that a state is usable, the formatted fields of DeviceStateTexts, the
 * sorting of message codes and the label set of DeviceLabelTexts. Helpers in the anonymous
 * namespace parse a compact "key=value|key=value" string into the map and render each field or bar
 * as a short string. A single data table can therefore state every expected result as text. The
 * expected labels and placeholders are in Polish, the source language.
 */
#include "common/devicelabeltexts.h"
#include "common/devicestatetexts.h"
#include "common/upsmodelcatalogue.h"
#include "common/upstexts.h"
#include "tests/support/lxtestcore.h"

using State = QMap<QString, QString>;

namespace {
// "key=value|key=value"; a value may hold blanks, "/" and "\n".
State stateOf(const QString& text)
{
    State state;
    // SkipEmptyParts drops the empty pieces that "" or "||" would give. The key is the text before
    // the first '=' and the value is all that follows, so "isUpsFound=" stores an empty value and
    // "a=b=c" keeps "b=c". A repeated key keeps its last value.
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        state.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return state;
}

// A field as the window would show it: its text, "N/D+help" for not available
// (the help button shows), "-" for a bar left as it is.
QString shown(const DeviceStateTexts::Field& field)
{
    // The field's own text is ignored whenever it is not available.
    return field.available ? field.text : QStringLiteral("N/D+help");
}

QString shown(const DeviceStateTexts::Bar& bar)
{
    // Value shows the number and NotAvailable shows the same marker as a field. Unchanged leaves
    // the switch and falls through to the final "-".
    switch (bar.state) {
    case DeviceStateTexts::Bar::Value:
        return QString::number(bar.value);
    case DeviceStateTexts::Bar::NotAvailable:
        return QStringLiteral("N/D+help");
    case DeviceStateTexts::Bar::Unchanged:
        break;
    }
    return QStringLiteral("-");
}

// Maps a field name from the data table to its rendered text. An unknown name returns a text that
// no expectation uses, so a misspelt field name fails the comparison instead of matching.
QString field(const DeviceStateTexts& t, const QString& name)
{
    // The three load bars are joined with commas, so a row can check both the bars that were set
    // and those left unchanged.
    if (name == QLatin1String("load"))
        return shown(t.load[0]) + QLatin1Char(',') + shown(t.load[1]) + QLatin1Char(',') + shown(t.load[2]);
    if (name == QLatin1String("battery"))
        return shown(t.battery);
    // The work mode is returned raw and never through shown(), so its not-available form carries
    // no help marker.
    if (name == QLatin1String("workMode"))
        return t.workMode;
    if (name == QLatin1String("activePower"))
        return shown(t.activePower);
    if (name == QLatin1String("spuriousPower"))
        return shown(t.spuriousPower);
    if (name == QLatin1String("autonomy"))
        return shown(t.autonomy);
    if (name == QLatin1String("firmware"))
        return shown(t.firmware);
    if (name == QLatin1String("temperature"))
        return shown(t.temperature);
    // Gives three outcomes: the group left alone, the group hidden with its text, or the group
    // shown with its text.
    if (name == QLatin1String("nameAndLocation")) {
        if (!t.hasNameAndLocation)
            return QStringLiteral("hidden, untouched");
        return (t.nameAndLocationVisible ? QStringLiteral("shown: ") : QStringLiteral("hidden: ")) +
               t.nameAndLocation;
    }
    if (name == QLatin1String("messages"))
        return t.hasMessages ? t.messageCodes.join(QLatin1Char(',')) : QStringLiteral("none");
    return QStringLiteral("no such field");
}
} // namespace

// The slots are declared here and defined below; QTest runs them in declaration order.
class TestDeviceStateTexts : public QObject
{
    Q_OBJECT

private slots:
    void modelRules_data();
    void modelRules();
    void usable_data();
    void usable();
    void fields_data();
    void fields();
    void normalizedKeepsTheMapButTheLoadBlanks();
    void messages_data();
    void messages();
    void labels_data();
    void labels();
};

// Each row gives a model string, the answer expected from every model rule, and the picture name.
void TestDeviceStateTexts::modelRules_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("virtualDevice");
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<bool>("kilo");
    QTest::addColumn<bool>("generator");
    QTest::addColumn<bool>("harrier33");
    QTest::addColumn<bool>("configurable");
    QTest::addColumn<bool>("temperatureModelReason");
    QTest::addColumn<bool>("nameplateModelReason");
    QTest::addColumn<QString>("picture");

    //                                                       virt   3ph    kilo   gen    h33    conf  temp
    //                                                       plate
    QTest::newRow("three-phase") << "Harrier33_SNMP" << false << true << true << false << true << true << true
                                 << true << "harrier33";
    QTest::newRow("three-phase prefix in any case") << "HARRIER33Green_usb" << false << true << true << false
                                                    << true << true << true << true << "harrier33green_usb";
    QTest::newRow("virtual device") << "Virtual_Device" << true << true << true << false << false << true
                                    << true << true << "virtual_device";
    // Only the exact identifier counts as the virtual device. A longer name that starts the same
    // way is not the virtual device, yet it still passes the three-phase and kilo rules, which
    // ignore case.
    QTest::newRow("virtual prefix is not the virtual device")
        << "VIRTUAL_DEVICE_2" << false << true << true << false << false << true << true << true
        << "virtual_device_2";
    // Kilo units hold for every three-phase row, and also for this name, which is not three-phase.
    QTest::newRow("kilo without three phases")
        << "Falcon_RS232" << false << false << true << false << false << true << true << true << "falcon";
    QTest::newRow("kilo prefix in any case")
        << "fALCON_USB" << false << false << true << false << false << true << true << true << "falcon";
    QTest::newRow("generator set") << "Ibis_SNMP" << false << false << false << true << false << true << true
                                   << true << "ibis";
    // The generator rule is case-sensitive, but it finds the name anywhere in the model, as the
    // next row shows.
    QTest::newRow("generator rule is case-sensitive")
        << "ibis_SNMP" << false << false << false << false << false << true << true << true << "ibis";
    QTest::newRow("generator rule finds the name inside")
        << "NewIbisUnit" << false << false << false << true << false << true << true << true << "newibisunit";
    // The temperature rule holds whatever interface follows the name and in any case, even with
    // extra letters around the name in the next row.
    QTest::newRow("temperature over the interface")
        << "OspreyRT_USB" << false << false << false << false << false << true << false << true << "ospreyrt";
    QTest::newRow("temperature rule in any case")
        << "xOSPREYrtx" << false << false << false << false << false << true << false << true << "xospreyrtx";
    // The nameplate rule ignores the interface and case as well.
    QTest::newRow("nameplate over the interface") << "Harrier_Dual31_SNMP" << false << false << false << false
                                                  << false << true << true << false << "harrier_dual31";
    QTest::newRow("nameplate rule in any case") << "harrier_dual31_snmp" << false << false << false << false
                                                << false << true << true << false << "harrier_dual31_snmp";
    // Configuration is refused only when the whole model equals this label, in any case. Text
    // after it, as in the row below, makes the model configurable again.
    QTest::newRow("not configurable") << "Harrier (RS232)" << false << false << false << false << false
                                      << false << true << true << "harrier (rs232)";
    QTest::newRow("not configurable in any case") << "hARRIER (rs232)" << false << false << false << false
                                                  << false << false << true << true << "harrier (rs232)";
    QTest::newRow("configurable with more after the name")
        << "Harrier (RS232) 2" << false << false << false << false << false << true << true << true
        << "harrier (rs232) 2";
    QTest::newRow("plain UPS") << "KitePro_Rack_RS232" << false << false << false << false << false << true
                               << true << true << "kitepro_rack";
    // The picture name is the model with every "_USB", "_SNMP" and "_RS232" removed, then
    // lower-cased. Here "A_USB_SNMPB_RS232" loses all three and gives "AB", then "ab". The removal
    // is case-sensitive, so an earlier row keeps its lower-case "_usb".
    QTest::newRow("interfaces are removed wherever they stand")
        << "A_USB_SNMPB_RS232" << false << false << false << false << false << true << true << true << "ab";
    // An empty model matches no rule and gets an empty picture name. Both model-reason flags stay
    // true, as in every row except those their rules match.
    QTest::newRow("no model") << "" << false << false << false << false << false << true << true << true
                              << "";
}

void TestDeviceStateTexts::modelRules()
{
    QFETCH(QString, model);
    QFETCH(bool, virtualDevice);
    QCOMPARE(isVirtualDeviceModel(model), virtualDevice);
    QFETCH(bool, threePhase);
    QCOMPARE(isThreePhaseModel(model), threePhase);
    QFETCH(bool, kilo);
    QCOMPARE(usesKiloUnits(model), kilo);
    QFETCH(bool, generator);
    QCOMPARE(isGeneratorSetModel(model), generator);
    QFETCH(bool, harrier33);
    QCOMPARE(isHarrier33Model(model), harrier33);
    QFETCH(bool, configurable);
    QCOMPARE(allowsUpsConfiguration(model), configurable);
    QFETCH(bool, temperatureModelReason);
    QCOMPARE(missingTemperatureIsModelLimit(model), temperatureModelReason);
    QFETCH(bool, nameplateModelReason);
    QCOMPARE(missingNameplateIsModelLimit(model), nameplateModelReason);
    QFETCH(QString, picture);
    QCOMPARE(devicePictureName(model), picture);
}

// A state needs at least three entries, so the two attributes alone are not enough. Either
// attribute equal to exactly "0" makes the state unusable. An empty value or "00" does not,
// because the text is compared and not the number.
void TestDeviceStateTexts::usable_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("usable");

    QTest::newRow("only the two attributes") << "isUpsFound=|isProperDevice=" << false;
    QTest::newRow("attributes and one value") << "isUpsFound=|isProperDevice=|device_status=x" << true;
    QTest::newRow("device not found")
        << "isUpsFound=0|isProperDevice=|device_status=x|temperature=20" << false;
    QTest::newRow("improper device") << "isUpsFound=1|isProperDevice=0|device_status=x" << false;
    QTest::newRow("00 is not 0") << "isUpsFound=00|isProperDevice=|device_status=x" << true;
    QTest::newRow("fewer than three entries") << "isUpsFound=1|device_status=x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDeviceStateTexts::usable()
{
    QFETCH(QString, state);
    QFETCH(bool, usable);
    QCOMPARE(DeviceStateTexts::isUsable(stateOf(state)), usable);
}

// Two models cover the unit rules: one shows power in W and VA, the other in kW and kVA. nd is the
// rendering of any field that is not available.
void TestDeviceStateTexts::fields_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    const QString ups = QStringLiteral("KitePro_USB");
    const QString kilo = QStringLiteral("Harrier33_SNMP");
    const QString nd = QStringLiteral("N/D+help");

    // The load value is split on '/', trimmed, and cleared of empty parts. Three parts fill three
    // bars, while one part fills only the first and leaves the rest unchanged.
    QTest::newRow("three loads") << kilo << "output_load=45 / 50 / 47"
                                 << "load"
                                 << "45,50,47";
    QTest::newRow("one load leaves the other bars") << ups << "output_load=45"
                                                    << "load"
                                                    << "45,-,-";
    // Two parts are not used as separate loads. The first bar becomes 0 and the others stay
    // unchanged.
    QTest::newRow("two loads are no number") << ups << "output_load=45/50"
                                             << "load"
                                             << "0,-,-";
    QTest::newRow("empty parts are dropped") << kilo << "output_load=/45//50/47/"
                                             << "load"
                                             << "45,50,47";
    QTest::newRow("no load") << ups << ""
                             << "load" << nd + "," + nd + "," + nd;
    // A load over 100 is not clamped; 130 is shown as it is.
    QTest::newRow("overload stays a number") << ups << "output_load=130"
                                             << "load"
                                             << "130,-,-";

    // The UPS model shows the battery capacity even when a fuel level is also present. The
    // generator set shows the fuel level in the same bar.
    QTest::newRow("battery") << ups << "battery_capacity=76|fuel_level=10"
                             << "battery"
                             << "76";
    QTest::newRow("fuel level") << "Ibis_SNMP"
                                << "fuel_level=40"
                                << "battery"
                                << "40";
    QTest::newRow("no battery") << ups << ""
                                << "battery" << nd;

    QTest::newRow("work mode") << ups << "device_status=on_battery"
                               << "workMode" << upsStateText("on_battery");
    // workMode stays empty in its texts, so the plain "N/D" seen here comes from the state texts
    // and not from shown().
    QTest::newRow("no work mode shows N/D without help") << ups << ""
                                                         << "workMode"
                                                         << "N/D";

    // kW divides by 1000 and truncates, so 1500 gives 1 and 999 gives 0. A value that is not a
    // number counts as 0. In W the raw text is kept with " W" appended, so "1,5k" is shown as it
    // came.
    QTest::newRow("power in kW") << kilo << "nominal_active_power=1500"
                                 << "activePower"
                                 << "1 kW";
    QTest::newRow("power in W") << ups << "nominal_active_power=1500"
                                << "activePower"
                                << "1500 W";
    QTest::newRow("kW truncates") << kilo << "nominal_active_power=999"
                                  << "activePower"
                                  << "0 kW";
    QTest::newRow("kW of no number") << kilo << "nominal_active_power=1,5k"
                                     << "activePower"
                                     << "0 kW";
    QTest::newRow("W keeps the text") << ups << "nominal_active_power=1,5k"
                                      << "activePower"
                                      << "1,5k W";
    QTest::newRow("kilo rule in any case") << "FALCON_x"
                                           << "nominal_active_power=20000"
                                           << "activePower"
                                           << "20 kW";
    // For the generator set this slot shows the controller serial number instead of power. A UPS
    // with both keys still shows its power.
    QTest::newRow("serial number of a generator set") << "Ibis_SNMP"
                                                      << "serial_number=SN-7"
                                                      << "activePower"
                                                      << "SN-7";
    QTest::newRow("power before serial number") << ups << "nominal_active_power=700|serial_number=SN-7"
                                                << "activePower"
                                                << "700 W";
    QTest::newRow("no power") << ups << ""
                              << "activePower" << nd;

    // Apparent power follows the same rule as active power, so 2500 gives 2 kVA but 2500 VA.
    QTest::newRow("apparent power in kVA") << kilo << "nominal_spurious_power=2500"
                                           << "spuriousPower"
                                           << "2 kVA";
    QTest::newRow("apparent power in VA") << ups << "nominal_spurious_power=2500"
                                          << "spuriousPower"
                                          << "2500 VA";
    QTest::newRow("no apparent power") << ups << ""
                                       << "spuriousPower" << nd;

    // A UPS shows autonomy in minutes, while the generator set shows total fuel used in litres in
    // the same field.
    QTest::newRow("autonomy") << ups << "autonomy_time=18"
                              << "autonomy"
                              << "18 min";
    QTest::newRow("fuel used") << "Ibis_SNMP"
                               << "tot_fuel_consum=120"
                               << "autonomy"
                               << "120 l";
    QTest::newRow("no autonomy") << ups << ""
                                 << "autonomy" << nd;

    // Firmware text is shown exactly as given, blanks and slash included.
    QTest::newRow("firmware") << ups << "firmware_version=3.1 / b"
                              << "firmware"
                              << "3.1 / b";
    QTest::newRow("no firmware") << ups << ""
                                 << "firmware" << nd;

    // A single temperature is preferred over the run time. A radiator and a battery value together
    // are shown as "radiator / battery °C".
    QTest::newRow("temperature") << ups << "temperature=25|run_time=9"
                                 << "temperature"
                                 << "25 °C";
    QTest::newRow("radiator and battery") << ups << "radiator_temperature=80|battery_temperature=30"
                                          << "temperature"
                                          << "80 / 30 °C";
    // Polish, the source language, writes a decimal comma; the service's text keeps its point.
    QTest::newRow("a decimal temperature") << ups << "temperature=27.5"
                                           << "temperature"
                                           << "27,5 °C";
    // Each value in the pair gets the decimal comma on its own.
    QTest::newRow("decimal radiator and battery")
        << ups << "radiator_temperature=80.5|battery_temperature=30.0"
        << "temperature"
        << "80,5 / 30,0 °C";
    QTest::newRow("decimal autonomy") << ups << "autonomy_time=18.5"
                                      << "autonomy"
                                      << "18,5 min";
    // A radiator value without a battery value is not shown. The field falls back to the run time
    // in hours when it is present, and is otherwise not available.
    QTest::newRow("radiator alone falls to the run time") << ups << "radiator_temperature=80|run_time=5"
                                                          << "temperature"
                                                          << "5 h";
    QTest::newRow("radiator alone") << ups << "radiator_temperature=80"
                                    << "temperature" << nd;

    // With neither key present the group stays hidden and untouched. A key that is blank after
    // trimming shows both placeholders and hides the group. Any part that is not blank shows the
    // group, with a placeholder for the missing part.
    QTest::newRow("no name and no location") << ups << ""
                                             << "nameAndLocation"
                                             << "hidden, untouched";
    QTest::newRow("blank name") << ups << "snmp_sys_name=  "
                                << "nameAndLocation"
                                << "hidden: <nieokreślona nazwa> - <nieokreślona lokalizacja>";
    QTest::newRow("location alone") << ups << "snmp_sys_location=Hall"
                                    << "nameAndLocation"
                                    << "shown: <nieokreślona nazwa> - Hall";
    QTest::newRow("both, trimmed") << ups << "snmp_sys_name= ups1 |snmp_sys_location= Hall "
                                   << "nameAndLocation"
                                   << "shown: ups1 - Hall";

    // Codes are split on newlines and empty lines are dropped. A "messages" key that is present
    // but empty counts as having messages with no codes, unlike a missing key.
    QTest::newRow("messages") << ups << "messages=5\n7\n\n100\n"
                              << "messages"
                              << "5,7,100";
    QTest::newRow("empty messages") << ups << "messages="
                                    << "messages"
                                    << "";
    QTest::newRow("no messages") << ups << ""
                                 << "messages"
                                 << "none";
}

void TestDeviceStateTexts::fields()
{
    QFETCH(QString, model);
    QFETCH(QString, state);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // The :: is needed because QFETCH declared a local QString named field, which hides the helper
    // function.
    QCOMPARE(::field(DeviceStateTexts::fromState(stateOf(state), model), field), expected);
}

void TestDeviceStateTexts::normalizedKeepsTheMapButTheLoadBlanks()
{
    // stateOf does not trim, so the blanks around the load numbers reach normalized() unchanged.
    const State state = stateOf(QStringLiteral("output_load= 45 / 50 / 47 |firmware_version=3.1 b"));
    State expected = state;
    // Only the load value changes: its inner blanks go, while the blank in the firmware value
    // stays.
    expected.insert(QStringLiteral("output_load"), QStringLiteral("45/50/47"));
    QCOMPARE(DeviceStateTexts::normalized(state), expected);
    // Without a load nothing is added.
    QCOMPARE(DeviceStateTexts::normalized(stateOf(QStringLiteral("a=1"))), stateOf(QStringLiteral("a=1")));
    // A load without blanks leaves the map it came in, not a copy of it.
    const State plain = stateOf(QStringLiteral("output_load=45|a=1"));
    QVERIFY(DeviceStateTexts::normalized(plain).isSharedWith(plain));
}

// messageTexts sorts codes into plain, alarm and notice lists by exact text and keeps the input
// order within each list. "05" and "7 " do not match 5 and 7, so they fall into the plain list. An
// empty input gives three empty lists.
void TestDeviceStateTexts::messages_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("plain");
    QTest::addColumn<QStringList>("alarms");
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("one of each") << QStringList{"5", "7", "100"} << QStringList{"100"} << QStringList{"5"}
                                 << QStringList{"7"};
    QTest::newRow("order kept within a kind")
        << QStringList{"190", "209", "3", "0", "7", "4"} << QStringList{"3", "4"} << QStringList{"190", "0"}
        << QStringList{"209", "7"};
    QTest::newRow("codes compare as whole texts")
        << QStringList{"05", "7 ", "61"} << QStringList{"05", "7 "} << QStringList{"61"} << QStringList{};
    QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
}

void TestDeviceStateTexts::messages()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, plain);
    QFETCH(QStringList, alarms);
    QFETCH(QStringList, notices);
    // The expected lists are built by passing the codes through upsEventText. The test therefore
    // checks which list each code lands in and its order, not the wording.
    const auto texts = [](const QStringList& list) {
        QStringList out;
        for (const QString& code : list)
            out.append(upsEventText(code));
        return out;
    };
    const DeviceStateTexts::Messages m = DeviceStateTexts::messageTexts(codes);
    QCOMPARE(m.plain, texts(plain));
    QCOMPARE(m.alarms, texts(alarms));
    QCOMPARE(m.notices, texts(notices));
}

// forModel picks one of two nine-label sets: the generator set gets its own, and every other row
// here gets the UPS set. Three-phase models, the virtual device included, get " L1" on the load
// label. The two help-reason flags follow the same rules as in modelRules.
void TestDeviceStateTexts::labels_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("loadLabel");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("temperatureModelReason");
    QTest::addColumn<bool>("nameplateModelReason");

    const QStringList upsLabels = {"Model UPS",
                                   "Firmware",
                                   "Znamionowa moc czynna",
                                   "Tryb pracy UPS",
                                   "Stan naładowania baterii",
                                   "Czas autonomii",
                                   "Temperatura wewnętrzna UPS",
                                   "Konfiguracja UPS",
                                   "UPS"};
    const QStringList generatorLabels = {
        "Typ urządzenia",       "Model sterownika",      "Numer seryjny sterownika",
        "Tryb pracy agregatu",  "Poziom paliwa",         "Całkowite zużycie paliwa",
        "Całkowity czas pracy", "Konfiguracja agregatu", "Agregat"};
    QTest::newRow("UPS") << "KitePro_USB" << false << "Obciążenie" << upsLabels << true << true;
    QTest::newRow("three-phase UPS") << "Harrier33_SNMP" << true << "Obciążenie L1" << upsLabels << true
                                     << true;
    QTest::newRow("virtual device") << "Virtual_Device" << true << "Obciążenie L1" << upsLabels << true
                                    << true;
    QTest::newRow("generator set") << "Ibis_SNMP" << false << "Obciążenie" << generatorLabels << true << true;
    QTest::newRow("temperature over the interface")
        << "OspreyRT_SNMP" << false << "Obciążenie" << upsLabels << false << true;
    QTest::newRow("nameplate over the interface")
        << "Harrier_Dual31_SNMP" << false << "Obciążenie" << upsLabels << true << false;
}

void TestDeviceStateTexts::labels()
{
    QFETCH(QString, model);
    const DeviceLabelTexts t = DeviceLabelTexts::forModel(model);
    QFETCH(bool, threePhase);
    QCOMPARE(t.threePhase, threePhase);
    QFETCH(QString, loadLabel);
    QCOMPARE(t.loadLabel, loadLabel);
    QFETCH(QStringList, labels);
    // The generator flag is derived from the expected set: only the generator set starts with this
    // label.
    QCOMPARE(t.generatorSet, labels.first() == QStringLiteral("Typ urządzenia"));
    // The nine label fields are gathered in the same order as the lists above, so one comparison
    // checks them all.
    QCOMPARE((QStringList{t.modelNameLabel, t.firmwareLabel, t.nominalActivePowerLabel, t.workModeLabel,
                          t.batteryStateLabel, t.autonomyTimeLabel, t.temperatureLabel,
                          t.upsConfigurationButton, t.upsBox}),
             labels);
    QFETCH(bool, temperatureModelReason);
    QCOMPARE(t.temperatureHelpModelReason, temperatureModelReason);
    QFETCH(bool, nameplateModelReason);
    QCOMPARE(t.nameplateHelpModelReason, nameplateModelReason);
}

// The moc include supplies the meta-object code for the Q_OBJECT class declared in this .cpp file.
LX_TEST_GUILESS_MAIN(TestDeviceStateTexts)
#include "tst_devicestatetexts.moc"
