// The device description files as compiled in, and their reader, with Qt Core alone.
#include "common/upsmodelcatalogue.h"
#include "panel/events/core/devicedescription.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/upsrecord.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

class TestDeviceDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void countsPerKind_data();
    void countsPerKind();
    void onlyTheShippedFiles();
    void keyVocabulary();
    void everyItemHasBothTexts();
    void tellingItems();
    void ospreyRtInFull();
    void fileForModel_data();
    void fileForModel();
    void everyAdvancedCatalogueModelReachesAFile();
    void read_data();
    void read();
    void readStopsAtAnXmlError();
};

namespace {

// The four key prefixes in the order the files group items; a prefix's index is the kind used by
// kindOf, the count array, the expected vocabulary and the text prefix lists.
const QStringList kinds = {"state", "message", "alarm", "param"};

// One item element: its tag name, which is the key, and its attributes as written.
struct RawItem
{
    QString key;
    QXmlStreamAttributes attributes;
};

// The file as it is compiled in, read without the reader under test.
QVector<RawItem> rawItems(const QString& fileName, QString* root = nullptr, QStringList* groups = nullptr)
{
    // Opens the file straight from the Qt resources; a file that cannot be opened gives an empty
    // result, the same as an XML error, so a caller cannot tell the two apart.
    QFile file(QStringLiteral(":/data/data/") + fileName + QStringLiteral(".xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVector<RawItem> items;
    QXmlStreamReader xml(&file);
    // Depth counts open elements: 1 is the root, 2 a group, 3 an item, and anything nested deeper
    // is passed over. The decrement comes first so an end tag closes its level before the next
    // start tag is counted.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // The root name and the group names are gathered only when the caller passes somewhere to
        // put them.
        if (depth == 1 && root)
            *root = xml.name().toString();
        else if (depth == 2 && groups)
            groups->append(xml.name().toString());
        else if (depth == 3)
            items.append({xml.name().toString(), xml.attributes()});
    }
    if (xml.hasError())
        qWarning() << fileName << xml.errorString();
    // Any XML error discards every item read so far, unlike DeviceDescription::read, which keeps
    // what came before the error; the error text is logged with the file name.
    return xml.hasError() ? QVector<RawItem>() : items;
}

// This test's own broken file lies beside them.
const QString brokenFile = QStringLiteral("Broken_Test");

// Lists the resource folder sorted by name, chops the four characters of ".xml" and drops the
// test's own broken file, leaving the names fileCounts must match.
QStringList shippedFiles()
{
    QStringList names = QDir(QStringLiteral(":/data/data")).entryList(QDir::Files, QDir::Name);
    for (QString& name : names)
        name.chop(4);
    names.removeOne(brokenFile);
    return names;
}

// The first prefix that matches gives the kind, 0 to 3; a key with none of the four prefixes gets
// -1.
int kindOf(const QString& key)
{
    for (int k = 0; k < kinds.size(); ++k) {
        if (key.startsWith(kinds.at(k)))
            return k;
    }
    return -1;
}

// Only the model and the two flags vary between the devices handed to the reader; the id and the
// second unit() argument stay empty.
Luminorix::Utils::Ups device(const QString& model, bool parallel = false, bool compensation = false)
{
    return UpsRecord(QString(), model).unit(parallel, QString()).compensation(compensation);
}

// The Harrier33 keys marked parallel_ready; there are eight, the gap between 99 and 107 offered
// keys in read_data.
const QStringList parallelItems = {"message2ParallelWorkModeMaster",
                                   "message2ParallelWorkModeSlave",
                                   "message2LcdError",
                                   "message2ParallelUnitStopped",
                                   "message2ParallelWorkNoRedundancy",
                                   "message2ParallelUnitNotEnabled",
                                   "message2ParallelWorkModeNotEnoughUnits",
                                   "alarmParallelWorkModeError"};

// The expected number of items of each kind in one file, named without ".xml".
struct FileCounts
{
    const char* fileName;
    int states, messages, alarms, parameters;
};

// Items per kind in each shipped file.
const FileCounts fileCounts[] = {
    {"Harrier33", 12, 23, 9, 64},
    {"HarrierRT", 11, 13, 8, 0},
    {"HarrierRT_6_10", 11, 14, 5, 0},
    {"HarrierRT_SNMP", 11, 14, 4, 0},
    {"HarrierRTPlus6_10_RS232", 10, 9, 3, 17},
    {"HarrierRTPlus6_10_SNMP", 10, 9, 3, 13},
    {"HarrierRTPlus6_10_USB", 10, 9, 3, 12},
    {"Harrier_DARK_RS232", 6, 6, 6, 19},
    {"Harrier_DARK_SNMP", 6, 6, 6, 19},
    {"Harrier_Dual31_SNMP", 11, 14, 4, 0},
    {"Harrier_MULTI_10k_20k_RS232", 10, 10, 7, 37},
    {"Harrier_MULTI_10k_20k_SNMP", 10, 9, 7, 35},
    {"Harrier_RT_PRO_1k_3k_RS232", 10, 9, 6, 12},
    {"Harrier_RT_PRO_1k_3k_SNMP", 10, 9, 6, 16},
    {"Harrier_RT_PRO_1k_3k_USB", 10, 25, 7, 15},
    {"Harrier_RT_Plus", 8, 12, 4, 10},
    {"Harrier_RT_Plus_SNMP", 8, 8, 2, 10},
    {"OspreyRT", 8, 13, 9, 14},
    {"OspreyRT_SNMP", 5, 0, 13, 13},
    {"OspreyRT_XL", 8, 13, 9, 14},
    {"Osprey_HID", 6, 7, 2, 0},
    {"Falcon", 12, 7, 6, 0},
    {"KitePro_Avr", 6, 6, 5, 12},
    {"Wren_Avr", 7, 9, 3, 8},
    {"Ibis_SNMP", 3, 3, 81, 0},
    {"Virtual_Device", 12, 3, 9, 0},
};

} // namespace

// Rows are named after the files, and countsPerKind reads the name back from the row tag, so each
// tag must be the exact file name.
void TestDeviceDescriptions::countsPerKind_data()
{
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<int>("parameters");
    for (const FileCounts& file : fileCounts)
        QTest::newRow(file.fileName) << file.states << file.messages << file.alarms << file.parameters;
}

// Each file: its counts, its groups in order, and no key twice.
void TestDeviceDescriptions::countsPerKind()
{
    const QString fileName = QString::fromLatin1(QTest::currentDataTag());
    QString root;
    QStringList groups;
    const QVector<RawItem> items = rawItems(fileName, &root, &groups);
    QVERIFY(!items.isEmpty());
    // The root element is the file name in lower case, and the four groups must appear in exactly
    // this order.
    QCOMPARE(root, fileName.toLower());
    QCOMPARE(groups, QStringList({"ups_states", "ups_messages", "ups_alarms", "ups_parameters"}));

    int counts[4] = {0, 0, 0, 0};
    QSet<QString> keys;
    // Kinds may only rise along the file, so a state placed after a message, for example, fails
    // and reports its key.
    int lastKind = 0;
    for (const RawItem& item : items) {
        const int kind = kindOf(item.key);
        QVERIFY2(kind >= lastKind, qPrintable(item.key));
        lastKind = kind;
        ++counts[kind];
        // A key may appear once per file; the same key in several files is allowed.
        QVERIFY2(!keys.contains(item.key), qPrintable(item.key));
        keys.insert(item.key);
    }
    // QTEST compares each count with the column of the same name in the current row.
    QTEST(counts[0], "states");
    QTEST(counts[1], "messages");
    QTEST(counts[2], "alarms");
    QTEST(counts[3], "parameters");
}

void TestDeviceDescriptions::onlyTheShippedFiles()
{
    QStringList expected;
    for (const FileCounts& file : fileCounts)
        expected.append(QLatin1String(file.fileName));
    expected.sort();
    // The shipped files and the table must match exactly: a file without a row, or a row without a
    // file, fails.
    QCOMPARE(shippedFiles(), expected);
}

void TestDeviceDescriptions::keyVocabulary()
{
    // The sorted union of keys of each kind across all shipped files; a key added to or dropped
    // from the files changes these lists.
    const QStringList expected[4] = {
        {
            "stateAvrActive",      "stateBatteryBackup",   "stateBatteryTest",
            "stateBypass",         "stateConverter",       "stateEco",
            "stateEcoBypass",      "stateEmergency",       "stateFault",
            "stateGensetOff",      "stateGensetOn",        "stateHybrid",
            "stateInitialization", "stateNoCommunication", "stateNormal",
            "stateSelfTest",       "stateShutdownUps",     "stateStop",
            "stateUnknown",        "stateWaiting",         "stateWatch",
        },
        {
            "message2LcdError",
            "message2ParallelUnitNotEnabled",
            "message2ParallelUnitStopped",
            "message2ParallelWorkModeMaster",
            "message2ParallelWorkModeNotEnoughUnits",
            "message2ParallelWorkModeSlave",
            "message2ParallelWorkNoRedundancy",
            "message2PowerCompensation",
            "message2PvBackupMode",
            "messageAwaitingPower",
            "messageBatteryCircuitOpen",
            "messageBatteryDepleted",
            "messageBatteryDischarging",
            "messageBatteryFailure",
            "messageBatteryLowLevel",
            "messageBatteryNeedsReplacement",
            "messageBatteryOverheated",
            "messageBatteryStatusNormal",
            "messageBatteryStatusUnknown",
            "messageBoostingAvrBlocked",
            "messageBoostingAvrEngaged",
            "messageBuckingAvrBlocked",
            "messageBuckingAvrEngaged",
            "messageBypass",
            "messageBypassFIncorrect",
            "messageBypassOutOfRange",
            "messageBypassOverload",
            "messageBypassVIncorrect",
            "messageBypassVoltageOutOfRange",
            "messageChargerFail",
            "messageChargerVoltageTooHigh",
            "messageChargerVoltageTooLow",
            "messageCharging",
            "messageEpoBlocked",
            "messageEpromFail",
            "messageFanLock",
            "messageFunTurnedOn",
            "messageIncorrectOrderBypass",
            "messageInputLNFault",
            "messageInverterOverheated",
            "messageInverterTemperatureLimit",
            "messageMainsOutOfRange",
            "messageMainsVIncorrect",
            "messageMaintenanceBypassCover",
            "messageMaisnFIncorrect",
            "messageNeedReplacement",
            "messageNoCommunicationInverter",
            "messageNoCommunicationRectifier",
            "messageNoInternalComm",
            "messageNonCriticalOutOff",
            "messageOilLowLevel",
            "messageOutputOverload",
            "messageOutputsDisabled",
            "messageOutputsNotProtected",
            "messageOutputsProtected",
            "messagePrestart",
            "messageRectifierTemperatureLimit",
            "messageRestoreIsPending",
            "messageService",
            "messageShdwnIsPending",
            "messageShutdownActive",
            "messageTemperatureIncrease",
            "messageTestCanceled",
            "messageTestFailed",
            "messageTestInProgress",
            "messageTestNotPossible",
            "messageTestOk",
            "messageTestStatusUnknown",
            "messageTestWarning",
            "messageUps110Overload",
            "messageUpsFailed",
            "messageUpsNormalMode",
            "messageUpsOutputOff",
            "messageUpsOverheating",
            "messageUpsOverload",
            "messageUtilityFail",
            "messageVoltageOutOfRange",
            "messageWaitingForMinimalCharge",
        },
        {
            "alarm2BOCGenFreqA",
            "alarm2BOCGenFreqAN",
            "alarm2BOCGenFreqN",
            "alarm2BOCGenVUnbalA",
            "alarm2BOCGenVUnbalAN",
            "alarm2BOCGenVUnbalN",
            "alarm2EmergencyStopA",
            "alarm2EmergencyStopAN",
            "alarm2EmergencyStopN",
            "alarm2MainsFreqA",
            "alarm2MainsFreqAN",
            "alarm2MainsFreqN",
            "alarm2MainsLA",
            "alarm2MainsLAN",
            "alarm2MainsLN",
            "alarm2MainsVUnbalA",
            "alarm2MainsVUnbalAN",
            "alarm2MainsVUnbalN",
            "alarm2SdBatteryFlatA",
            "alarm2SdBatteryFlatAN",
            "alarm2SdBatteryFlatN",
            "alarm2WrnMaintenanceA",
            "alarm2WrnMaintenanceAN",
            "alarm2WrnMaintenanceN",
            "alarmAccumulatorError",
            "alarmActiveEpo",
            "alarmAwaitingPower",
            "alarmBOCAmpsIDMTA",
            "alarmBOCAmpsIDMTAN",
            "alarmBOCAmpsIDMTN",
            "alarmBOCAmpsUnbalA",
            "alarmBOCAmpsUnbalAN",
            "alarmBOCAmpsUnbalN",
            "alarmBOCGenLA",
            "alarmBOCGenLAN",
            "alarmBOCGenLN",
            "alarmBOCOverloadA",
            "alarmBOCOverloadAN",
            "alarmBOCOverloadN",
            "alarmBOCShortCrctA",
            "alarmBOCShortCrctAN",
            "alarmBOCShortCrctN",
            "alarmBatteryBad",
            "alarmBatteryTemperatureLimit",
            "alarmBusFault",
            "alarmBypassOverload",
            "alarmChargeAltFailA",
            "alarmChargeAltFailAN",
            "alarmChargeAltFailN",
            "alarmChargerFail",
            "alarmCheckDPFStatusA",
            "alarmCheckDPFStatusAN",
            "alarmCheckDPFStatusN",
            "alarmCriticalBatteryVoltage",
            "alarmDepletedBattery",
            "alarmFanLock",
            "alarmGCBFailA",
            "alarmGCBFailAN",
            "alarmGCBFailN",
            "alarmGenCCWRotA",
            "alarmGenCCWRotAN",
            "alarmGenCCWRotN",
            "alarmGeneralFault",
            "alarmIncorrectOrderBypass",
            "alarmIncorrectOrderMain",
            "alarmInputBad",
            "alarmInputLNFault",
            "alarmInternalError",
            "alarmInverterFault",
            "alarmInverterInternalError",
            "alarmInverterSoftFail",
            "alarmInverterTemperatureLimit",
            "alarmLoadOverSettingLimit",
            "alarmLowBattery",
            "alarmMCBFailA",
            "alarmMCBFailAN",
            "alarmMCBFailN",
            "alarmMainsCCWRotA",
            "alarmMainsCCWRotAN",
            "alarmMainsCCWRotN",
            "alarmNoInternalCommunication",
            "alarmOnBattery",
            "alarmOutputOffAsRequest",
            "alarmOutputOverload",
            "alarmOverCharge",
            "alarmParallelWorkModeError",
            "alarmRectifierInternalError",
            "alarmRectifierTemperatureLimit",
            "alarmReversePowerSupply",
            "alarmSdFuelLevelA",
            "alarmSdFuelLevelAN",
            "alarmSdFuelLevelN",
            "alarmSdGenLA",
            "alarmSdGenLAN",
            "alarmSdGenLN",
            "alarmSdOverspeedA",
            "alarmSdOverspeedAN",
            "alarmSdOverspeedN",
            "alarmSdUnderspeedA",
            "alarmSdUnderspeedAN",
            "alarmSdUnderspeedN",
            "alarmShutdownImminent",
            "alarmShutdownPending",
            "alarmTempBad",
            "alarmTemperatureIncrease",
            "alarmTemperatureOverSettingLimit",
            "alarmUpsOutputOff",
            "alarmUpsOverheated",
            "alarmUpsShortcut",
            "alarmWrnBattVoltA",
            "alarmWrnBattVoltAN",
            "alarmWrnBattVoltN",
            "alarmWrnECUAlarmA",
            "alarmWrnECUAlarmAN",
            "alarmWrnECUAlarmN",
            "alarmWrnECUCommA",
            "alarmWrnECUCommAN",
            "alarmWrnECUCommN",
            "alarmWrnFuelLevelA",
            "alarmWrnFuelLevelAN",
            "alarmWrnFuelLevelN",
        },
        {
            "paramAccumulatorState",
            "paramAutonomyTime",
            "paramBatteryCapacity",
            "paramBatteryCurrent",
            "paramBatteryLowerCurrent",
            "paramBatteryLowerVoltage",
            "paramBatteryTemp",
            "paramBatteryUpperCurrent",
            "paramBatteryUpperVoltage",
            "paramBatteryVoltage",
            "paramBypassActivePowerL1",
            "paramBypassActivePowerL2",
            "paramBypassActivePowerL3",
            "paramBypassCurrent",
            "paramBypassCurrentL1",
            "paramBypassCurrentL2",
            "paramBypassCurrentL3",
            "paramBypassFreq",
            "paramBypassPfL1",
            "paramBypassPfL2",
            "paramBypassPfL3",
            "paramBypassSpuriousPowerL1",
            "paramBypassSpuriousPowerL2",
            "paramBypassSpuriousPowerL3",
            "paramBypassVoltage",
            "paramBypassVoltageL1",
            "paramBypassVoltageL2",
            "paramBypassVoltageL3",
            "paramEnvironmentTemperature",
            "paramInputActivePowerL1",
            "paramInputActivePowerL2",
            "paramInputActivePowerL3",
            "paramInputCurrentL1",
            "paramInputCurrentL2",
            "paramInputCurrentL3",
            "paramInputFreq",
            "paramInputMaximumVoltage",
            "paramInputMinimumVoltage",
            "paramInputPfL1",
            "paramInputPfL2",
            "paramInputPfL3",
            "paramInputSpuriousPowerL1",
            "paramInputSpuriousPowerL2",
            "paramInputSpuriousPowerL3",
            "paramInputVoltage",
            "paramInputVoltageL1",
            "paramInputVoltageL2",
            "paramInputVoltageL3",
            "paramNegativeBusVoltage",
            "paramOutputActivePower",
            "paramOutputActivePowerL1",
            "paramOutputActivePowerL2",
            "paramOutputActivePowerL3",
            "paramOutputCurrent",
            "paramOutputCurrentL1",
            "paramOutputCurrentL2",
            "paramOutputCurrentL3",
            "paramOutputCurrentPrecentage",
            "paramOutputFreq",
            "paramOutputLoad",
            "paramOutputLoadL1",
            "paramOutputLoadL2",
            "paramOutputLoadL3",
            "paramOutputPf",
            "paramOutputPfL1",
            "paramOutputPfL2",
            "paramOutputPfL3",
            "paramOutputSpuriousPower",
            "paramOutputSpuriousPowerL1",
            "paramOutputSpuriousPowerL2",
            "paramOutputSpuriousPowerL3",
            "paramOutputVoltage",
            "paramOutputVoltageL1",
            "paramOutputVoltageL2",
            "paramOutputVoltageL3",
            "paramPositiveBusVoltage",
            "paramRadiatorTemp",
            "paramRelativeHumidity",
            "paramSecondsOnBattery",
            "paramTemperature",
            "paramTemperature1",
            "paramTemperature2",
            "paramTemperature3",
            "paramTemperature4",
        },
    };
    // A key shared by several files lands only once in the set of its kind.
    QSet<QString> found[4];
    for (const QString& fileName : shippedFiles()) {
        for (const RawItem& item : rawItems(fileName))
            found[kindOf(item.key)].insert(item.key);
    }
    int total = 0;
    for (int k = 0; k < 4; ++k) {
        // A set's values come in no fixed order, so they are sorted before the comparison.
        QStringList keys = found[k].values();
        keys.sort();
        QCOMPARE(keys, expected[k]);
        total += keys.size();
    }
    // The four kinds together hold 304 distinct keys.
    QCOMPARE(total, 304);
}

// Both languages everywhere but the one text the generator set lacks; the
// texts follow their kind's pattern and a key reads the same in every file.
void TestDeviceDescriptions::everyItemHasBothTexts()
{
    // Indexed by kind: every Polish and English text begins with its kind's label, and alarms
    // carry the same label in both languages.
    const QStringList polishPrefixes = {"Tryb pracy ", "Komunikat - ", "Alarm - ", "Parametr - "};
    const QStringList englishPrefixes = {"Work mode - ", "Message - ", "Alarm - ", "Parameter - "};
    // Holds the Polish and English pair of each key as last stored, so the same key in a later
    // file can be checked against it.
    QHash<QString, QPair<QString, QString>> textsOfKey;
    QStringList withoutEnglish;
    for (const QString& fileName : shippedFiles()) {
        for (const RawItem& item : rawItems(fileName)) {
            const int kind = kindOf(item.key);
            // An absent attribute reads as an empty string, so en is empty where the English text
            // is left out.
            const QString pl = item.attributes.value("pl").toString();
            const QString en = item.attributes.value("en").toString();
            const QString where = fileName + QLatin1Char(' ') + item.key;
            // Only these four attribute names may appear on an item; any other fails and reports
            // the file and the key.
            for (const QXmlStreamAttribute& attribute : item.attributes) {
                QVERIFY2(QStringList({"pl", "en", "parallel_ready", "compensation_ready"})
                             .contains(attribute.name().toString()),
                         qPrintable(where));
            }
            QVERIFY2(pl.startsWith(polishPrefixes.at(kind)), qPrintable(where));
            // A missing English text is collected instead of failing at once; after the loop the
            // list must hold exactly one entry.
            if (!item.attributes.hasAttribute("en"))
                withoutEnglish.append(where);
            else
                QVERIFY2(en.startsWith(englishPrefixes.at(kind)), qPrintable(where));
            if (kind == 3) {
                // Parameter texts end in a bracketed unit, and everything from the last " [" must
                // match across the languages, e.g. " [%]" in both texts of paramOutputLoad.
                QVERIFY2(pl.endsWith(']') && en.endsWith(']'), qPrintable(where));
                QCOMPARE(pl.mid(pl.lastIndexOf(" [")), en.mid(en.lastIndexOf(" [")));
            }
            // A key met again in a later file must carry exactly the pair seen before; the insert
            // then stores that same pair.
            const auto seen = textsOfKey.constFind(item.key);
            if (seen != textsOfKey.constEnd())
                QCOMPARE(qMakePair(pl, en), *seen);
            textsOfKey.insert(item.key, qMakePair(pl, en));
        }
    }
    QCOMPARE(withoutEnglish, QStringList({"Ibis_SNMP messageTemperatureIncrease"}));
    QCOMPARE(textsOfKey.value("paramOutputLoad"),
             qMakePair(QStringLiteral("Parametr - obciążenie [%]"), QStringLiteral("Parameter - load [%]")));
    // The generator set's key still carries its Polish text.
    QVERIFY(!textsOfKey.value("messageTemperatureIncrease").first.isEmpty());
}

// Only Harrier33 may carry parallel_ready or compensation_ready; its parallel keys must be exactly
// parallelItems in any order, and its one compensation key message2PowerCompensation.
void TestDeviceDescriptions::tellingItems()
{
    for (const QString& fileName : shippedFiles()) {
        QStringList parallel;
        QStringList compensation;
        for (const RawItem& item : rawItems(fileName)) {
            if (item.attributes.hasAttribute("parallel_ready"))
                parallel.append(item.key);
            if (item.attributes.hasAttribute("compensation_ready"))
                compensation.append(item.key);
        }
        if (fileName == QLatin1String("Harrier33")) {
            parallel.sort();
            QStringList expected = parallelItems;
            expected.sort();
            QCOMPARE(parallel, expected);
            QCOMPARE(compensation, QStringList({"message2PowerCompensation"}));
        } else {
            QVERIFY2(parallel.isEmpty() && compensation.isEmpty(), qPrintable(fileName));
        }
    }
}

void TestDeviceDescriptions::ospreyRtInFull()
{
    // 8 states, 13 messages, 9 alarms and 14 parameters, 44 in all: every item of both files,
    // since neither marks any item parallel_ready or compensation_ready.
    const QStringList expected = {"stateNoCommunication",
                                  "stateNormal",
                                  "stateBatteryBackup",
                                  "stateEmergency",
                                  "stateWatch",
                                  "stateUnknown",
                                  "stateStop",
                                  "stateWaiting",
                                  "messageOutputOverload",
                                  "messageBatteryLowLevel",
                                  "messageBoostingAvrEngaged",
                                  "messageBuckingAvrEngaged",
                                  "messageBoostingAvrBlocked",
                                  "messageBuckingAvrBlocked",
                                  "messageCharging",
                                  "messageFunTurnedOn",
                                  "messageEpoBlocked",
                                  "messageNeedReplacement",
                                  "messageBatteryOverheated",
                                  "messageInverterOverheated",
                                  "messageWaitingForMinimalCharge",
                                  "alarmOutputOverload",
                                  "alarmUpsShortcut",
                                  "alarmInverterTemperatureLimit",
                                  "alarmBatteryTemperatureLimit",
                                  "alarmActiveEpo",
                                  "alarmInternalError",
                                  "alarmReversePowerSupply",
                                  "alarmNoInternalCommunication",
                                  "alarmCriticalBatteryVoltage",
                                  "paramBatteryCapacity",
                                  "paramOutputLoad",
                                  "paramAutonomyTime",
                                  "paramInputVoltage",
                                  "paramBatteryVoltage",
                                  "paramInputFreq",
                                  "paramOutputVoltage",
                                  "paramOutputCurrent",
                                  "paramOutputFreq",
                                  "paramOutputSpuriousPower",
                                  "paramOutputActivePower",
                                  "paramOutputPf",
                                  "paramBatteryTemp",
                                  "paramRadiatorTemp"};
    for (const char* fileName : {"OspreyRT", "OspreyRT_XL"}) {
        // Adding "_USB" forms a model name that fileNameForModel maps to each file, as the rows
        // for OspreyRT_USB and OspreyRT_XL_USB show.
        const DeviceDescription description =
            DeviceDescription::read(device(QLatin1String(fileName) + "_USB"), "polish");
        QCOMPARE(description.status, DeviceDescription::Read);
        // offeredKeys is compared as an ordered list, so the order the reader gives matters as
        // well as the content.
        QCOMPARE(description.offeredKeys, expected);
    }
}

void TestDeviceDescriptions::fileForModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("row 1") << "Harrier33Green_USB"
                           << "Harrier33";
    // The model is matched without regard to case in most rows, so harrier33_RS232 still reaches
    // Harrier33.
    QTest::newRow("row 1, any case") << "harrier33_RS232"
                                     << "Harrier33";
    QTest::newRow("row 2, any case") << "FALCON_SNMP"
                                     << "Falcon";
    // A different model family can share a file: OspreyCondor models read Falcon's.
    QTest::newRow("row 3") << "OspreyCondor_SNMP"
                           << "Falcon";
    QTest::newRow("row 3, any case") << "OspreycONDOR_USB"
                                     << "Falcon";
    QTest::newRow("row 4") << "HarrierRT_SNMP"
                           << "HarrierRT_SNMP";
    // The 6_10 SNMP model reads the plain RT SNMP file, while its RS232 form has a file of its
    // own.
    QTest::newRow("row 5") << "HarrierRT_6_10_SNMP"
                           << "HarrierRT_SNMP";
    QTest::newRow("row 6") << "HarrierRT_6_10_RS232"
                           << "HarrierRT_6_10";
    QTest::newRow("row 7") << "HarrierRT_USB"
                           << "HarrierRT";
    // The XL SNMP model shares OspreyRT_SNMP, while the XL USB model has its own file.
    QTest::newRow("row 8") << "OspreyRT_XL_SNMP"
                           << "OspreyRT_SNMP";
    QTest::newRow("row 10") << "OspreyRT_XL_USB"
                            << "OspreyRT_XL";
    QTest::newRow("row 11") << "OspreyRT_USB"
                            << "OspreyRT";
    QTest::newRow("row 12") << "KitePro_Avr_Rack_USB"
                            << "KitePro_Avr";
    QTest::newRow("row 15") << "HARRIER_RT_PLUS_SNMP"
                            << "Harrier_RT_Plus_SNMP";
    QTest::newRow("row 16") << "HARRIER_RT_PLUS_USB"
                            << "Harrier_RT_Plus";
    QTest::newRow("row 15 respects case") << "Harrier_RT_Plus_SNMP"
                                          << "Harrier_RT_Plus_SNMP";
    // Row 4 needs the exact case, so a lower-case name misses it and comes back unchanged, like
    // any model no row claims.
    QTest::newRow("row 4 respects case") << "harrierrt_snmp"
                                         << "harrierrt_snmp";
    QTest::newRow("row 17") << "Osprey_HID_Rack_USB"
                            << "Osprey_HID";
    QTest::newRow("row 27") << "Harrier_RT_PRO_1k_3k_RS232"
                            << "Harrier_RT_PRO_1k_3k_RS232";
    // A model no earlier row claims is taken as its own file name.
    QTest::newRow("generator set, row 28") << "Ibis_SNMP"
                                           << "Ibis_SNMP";
    QTest::newRow("virtual UPS, row 28") << "Virtual_Device"
                                         << "Virtual_Device";
}

void TestDeviceDescriptions::fileForModel()
{
    QFETCH(QString, model);
    QFETCH(QString, fileName);
    QCOMPARE(DeviceDescription::fileNameForModel(model), fileName);
    // resourcePath wraps the chosen name in the same ":/data/data/<name>.xml" form that rawItems
    // opens.
    QCOMPARE(DeviceDescription::resourcePath(model), ":/data/data/" + fileName + ".xml");
}

// A model whose events are written against its description must find one.
void TestDeviceDescriptions::everyAdvancedCatalogueModelReachesAFile()
{
    // Counts the catalogue models isAdvancedEventModel admits; each must read with status Read and
    // offer at least one key.
    int advanced = 0;
    for (const UpsModelEntry& entry : upsModelCatalogue()) {
        if (!DeviceDescription::isAdvancedEventModel(entry.identifier()))
            continue;
        ++advanced;
        const DeviceDescription description = DeviceDescription::read(device(entry.identifier()), "english");
        QVERIFY2(description.status == DeviceDescription::Read, qPrintable(entry.identifier()));
        QVERIFY2(!description.offeredKeys.isEmpty(), qPrintable(entry.identifier()));
    }
    // Everything but the small single-phase ranges.
    QCOMPARE(advanced, 43);
}

void TestDeviceDescriptions::read_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<bool>("compensation");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("offered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    const int read = DeviceDescription::Read;
    // Harrier33 lists 12 + 23 + 9 + 64 = 108 items; without either flag the 8 parallel_ready keys
    // and the 1 compensation_ready key are held back, leaving 99, while parallel alone gives 107,
    // compensation alone 100 and both 108.
    QTest::newRow("no parallel, no compensation")
        << "Harrier33_USB" << false << false << "polish" << read << 99 << "paramOutputLoad"
        << "Parametr - obciążenie [%]";
    QTest::newRow("parallel unit") << "Harrier33_USB" << true << false << "english" << read << 107
                                   << "paramOutputLoad"
                                   << "Parameter - load [%]";
    QTest::newRow("compensation") << "Harrier33_USB" << false << true << "english" << read << 100
                                  << "message2PowerCompensation"
                                  << "Message - Dynamic reactive power compensation";
    QTest::newRow("both") << "Harrier33_USB" << true << true << "polish" << read << 108
                          << "message2ParallelWorkModeMaster"
                          << "Komunikat - Praca równoległa - MASTER";
    // alarmParallelWorkModeError is not offered without parallel, yet its text is still kept in
    // texts.
    QTest::newRow("a left-out item keeps its text")
        << "Harrier33_USB" << false << false << "polish" << read << 99 << "alarmParallelWorkModeError"
        << "Alarm - Błąd pracy równoległej";
    // The language is matched case-sensitively: "Polish" is not "polish", so the English text is
    // given.
    QTest::newRow("only polish is Polish")
        << "OspreyRT_USB" << false << false << "Polish" << read << 44 << "stateNormal"
        << "Work mode - Mains";
    // Ibis_SNMP lists 3 + 3 + 81 + 0 = 87 items, all of them offered.
    QTest::newRow("generator set in Polish")
        << "Ibis_SNMP" << false << false << "polish" << read << 87 << "messageTemperatureIncrease"
        << "Komunikat - Nadmierny wzrost temperatury";
    // The English text is absent from the file, so the key is left out of texts altogether.
    QTest::newRow("generator set in English, the missing text")
        << "Ibis_SNMP" << false << false << "english" << read << 87 << "messageTemperatureIncrease"
        << "";
    // No file exists for this model: status MissingFile and nothing offered.
    QTest::newRow("no such file") << "Orbiter_USB" << false << false << "polish"
                                  << int(DeviceDescription::MissingFile) << 0 << "stateNormal"
                                  << "";
    // An empty model also ends as MissingFile with no keys.
    QTest::newRow("a folder is no file")
        << "" << false << false << "polish" << int(DeviceDescription::MissingFile) << 0 << "stateNormal"
        << "";
}

void TestDeviceDescriptions::read()
{
    QFETCH(QString, model);
    QFETCH(bool, parallel);
    QFETCH(bool, compensation);
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, text);

    const DeviceDescription description =
        DeviceDescription::read(device(model, parallel, compensation), language);
    QTEST(int(description.status), "status");
    QTEST(description.offeredKeys.size(), "offered");
    // path is the model's resource path even when nothing could be read.
    QCOMPARE(description.path, DeviceDescription::resourcePath(model));
    // An empty expected text means the key must be absent from texts, not present with an empty
    // value.
    QCOMPARE(description.texts.contains(key), !text.isEmpty());
    QCOMPARE(description.texts.value(key), text);
}

// What came before the error stays.
void TestDeviceDescriptions::readStopsAtAnXmlError()
{
    // Broken_Test lies among the resources but is kept out of shippedFiles; reading it stops at
    // its XML error, and the keys and texts read before that point stay.
    const DeviceDescription description = DeviceDescription::read(device("Broken_Test"), "english");
    QCOMPARE(description.status, DeviceDescription::XmlError);
    QCOMPARE(description.offeredKeys, QStringList({"stateNormal", "stateBatteryBackup", "messageCharging"}));
    QCOMPARE(description.texts.value("messageCharging"), QStringLiteral("Message - Charging"));
    QVERIFY(!description.texts.contains("paramOutputLoad"));
}

LX_TEST_GUILESS_MAIN(TestDeviceDescriptions)
#include "tst_devicedescriptions.moc"
