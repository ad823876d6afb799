/*
 * Checks the model catalogue returned by upsModelCatalogue() and the lookups built on it against
 * fixed expectations about its size, order and text. Some slots walk every entry to test a rule
 * that must hold across all rows, such as the identifier tail matching the interface or every
 * lookup key being unique. Most use the QTest data-driven pattern, where a _data slot fills a
 * table and the slot of the same name fetches one row per run. The tests show that lookups by name
 * need the exact upper-case name, while some SNMP rules ignore letter case. The last slot installs
 * a translator to show that translated entries follow the language active at the time of each
 * call.
 */
#include "common/upsmodelcatalogue.h"
#include "tests/support/contexttagger.h"
#include "tests/support/lxtestcore.h"

#include <QCoreApplication>
#include <QSet>

// QTest runs the private slots in the order they are declared, and runs each data-driven slot once
// per row of its _data table.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Pins the total of 70 entries and the positions of the two special entries at the end: the
    // entry without an interface at index 68 and the last entry at 69.
    void shape()
    {
        const QList<UpsModelEntry> rows = upsModelCatalogue();
        QCOMPARE(rows.size(), 70);
        QCOMPARE(rows.first().identifier(), QStringLiteral("WrenPro_RS232"));
        QCOMPARE(rows.at(68).identifier(), QStringLiteral("Virtual_Device"));
        QCOMPARE(rows.at(69).identifier(), QStringLiteral("Ibis_SNMP"));

        QMap<QString, int> perInterface;
        for (const UpsModelEntry& row : rows)
            ++perInterface[row.interfaceName()];
        // The counts 20 + 28 + 21 + 1 add up to 70, and the size check of 4 keys below rules out a
        // fifth interface spelling such as a lower-case one.
        QCOMPARE(perInterface.value(QStringLiteral("SNMP")), 20);
        QCOMPARE(perInterface.value(QStringLiteral("USB")), 28);
        QCOMPARE(perInterface.value(QStringLiteral("RS232")), 21);
        // A null and an empty interface name both land on this key, because QString compares them
        // as equal.
        QCOMPARE(perInterface.value(QString()), 1);
        QCOMPARE(perInterface.size(), 4);
    }

    // Every real row is reached over the interface its identifier ends with,
    // and its label is its model name with that interface in brackets.
    void rowsAgreeWithTheirIdentifiers()
    {
        for (const UpsModelEntry& row : upsModelCatalogue()) {
            // The virtual entry is skipped because its identifier tail is not an interface and its
            // label carries no bracket.
            if (row.identifier() == QLatin1String("Virtual_Device"))
                continue;
            // section() with index -1 takes the text after the last underscore, so an identifier
            // like "A_B_USB" gives "USB" even when the model part holds underscores itself.
            const QString tail = row.identifier().section(QLatin1Char('_'), -1);
            QCOMPARE(row.interfaceName(), tail);
            const QString suffix = QStringLiteral(" (") + tail + QLatin1Char(')');
            QVERIFY2(row.label().endsWith(suffix), qPrintable(row.label()));
            // chopped() drops the " (USB)" suffix. Upper-casing what remains must give
            // upperCaseName, so a row's label and its upper-case name may differ only in letter
            // case.
            QCOMPARE(row.label().chopped(suffix.size()).toUpper(), row.upperCaseName());
        }
    }

    // Checks both keys the lookups match on. Identifiers must be unique, and so must the pair of
    // upper-case name and interface, joined with '|', so that one name on one interface picks at
    // most one row.
    void lookupsAreUnambiguous()
    {
        QSet<QString> identifiers;
        QSet<QString> nameAndInterface;
        for (const UpsModelEntry& row : upsModelCatalogue()) {
            QVERIFY2(!identifiers.contains(row.identifier()), qPrintable(row.identifier()));
            identifiers.insert(row.identifier());
            const QString key = row.upperCaseName() + QLatin1Char('|') + row.interfaceName();
            QVERIFY2(!nameAndInterface.contains(key), qPrintable(key));
            nameAndInterface.insert(key);
        }
    }

    // Samples rows by index to pin both the order and the exact texts. The "slash in name" row
    // shows that upper-casing also turns "6k/10k" into "6K/10K". The virtual row is the one row
    // that has a null interface.
    void sampleRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("upperCaseName");
        QTest::addColumn<QString>("interfaceName");
        QTest::newRow("first") << 0 << "WrenPro_RS232"
                               << "Wren Pro (RS232)"
                               << "WREN PRO"
                               << "RS232";
        QTest::newRow("mixed case name") << 7 << "KitePro_Avr_USB"
                                         << "Kite Pro Avr CDS (USB)"
                                         << "KITE PRO AVR CDS"
                                         << "USB";
        QTest::newRow("slash in name") << 38 << "HarrierRTPlus6_10_USB"
                                       << "HARRIER RT PLUS 6k/10k (USB)"
                                       << "HARRIER RT PLUS 6K/10K"
                                       << "USB";
        QTest::newRow("edge case row") << 58 << "HarrierRT_USB"
                                       << "Harrier RT (USB)"
                                       << "HARRIER RT"
                                       << "USB";
        QTest::newRow("last model") << 67 << "Harrier_RS232"
                                    << "Harrier (RS232)"
                                    << "HARRIER"
                                    << "RS232";
        QTest::newRow("virtual") << 68 << "Virtual_Device"
                                 << "Wirtualny UPS"
                                 << "WIRTUALNY UPS" << QString();
        QTest::newRow("generator") << 69 << "Ibis_SNMP"
                                   << "Agregat Ibis (SNMP)"
                                   << "AGREGAT IBIS"
                                   << "SNMP";
    }

    void sampleRows()
    {
        QFETCH(int, index);
        QFETCH(QString, identifier);
        QFETCH(QString, label);
        QFETCH(QString, upperCaseName);
        QFETCH(QString, interfaceName);
        // QList::at asserts on an out-of-range index, so the indexes in the table rely on the
        // 70-row size that shape() pins.
        const UpsModelEntry row = upsModelCatalogue().at(index);
        QCOMPARE(row.identifier(), identifier);
        QCOMPARE(row.label(), label);
        QCOMPARE(row.upperCaseName(), upperCaseName);
        QCOMPARE(row.interfaceName(), interfaceName);
    }

    // label() appends " (interface)" to the name except for the identifier "Virtual_Device". The
    // lower-case spelling below still gets " ()", even though its interface is empty.
    void labelOnlyDropsInterfaceForTheVirtualIdentifier()
    {
        QCOMPARE(UpsModelEntry(QStringLiteral("Virtual_Device"), QStringLiteral("Wirtualny UPS"), QString())
                     .label(),
                 QStringLiteral("Wirtualny UPS"));
        // The comparison is exact.
        QCOMPARE(UpsModelEntry(QStringLiteral("virtual_device"), QStringLiteral("X"), QString()).label(),
                 QStringLiteral("X ()"));
    }

    // modelIdentifier returns the identifier of the row whose upper-case name and interface both
    // match, or the text "unknown". Neither argument is case-folded, so the mixed-case name and
    // the lower-case "usb" both fail. A known name paired with an interface it lacks also fails,
    // and a name shared by rows on different interfaces is told apart by the interface.
    void modelIdentifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("interfaceName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("harrier rt usb") << "HARRIER RT"
                                        << "USB"
                                        << "HarrierRT_USB";
        QTest::newRow("interface the model lacks") << "HARRIER RT"
                                                   << "RS233"
                                                   << "unknown";
        QTest::newRow("harrier dark has no usb") << "HARRIER DARK"
                                                 << "USB"
                                                 << "unknown";
        QTest::newRow("name in catalogue case") << "Harrier RT"
                                                << "USB"
                                                << "unknown";
        QTest::newRow("interface in lower case") << "HARRIER RT"
                                                 << "usb"
                                                 << "unknown";
        // The virtual row is found with a null interface, because its catalogue interface is
        // empty.
        QTest::newRow("virtual") << "WIRTUALNY UPS" << QString() << "Virtual_Device";
        QTest::newRow("generator") << "AGREGAT IBIS"
                                   << "SNMP"
                                   << "Ibis_SNMP";
        QTest::newRow("name shared by two rows") << "OSPREY"
                                                 << "USB"
                                                 << "Osprey_USB";
        // An empty name with an empty interface gives "unknown", so an empty interface alone does
        // not select the virtual row.
        QTest::newRow("empty") << QString() << QString() << "unknown";
    }

    void modelIdentifier()
    {
        QFETCH(QString, name);
        QFETCH(QString, interfaceName);
        QFETCH(QString, expected);
        // The :: prefix reaches the free function, since this slot has the same name and would
        // otherwise hide it.
        QCOMPARE(::modelIdentifier(name, interfaceName), expected);
    }

    // modelForIdentifier maps an identifier to its row's upper-case name, or to "unknown". The
    // identifier must match in exact case, as the "other case" row shows.
    void modelForIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("expected");
        QTest::newRow("green snmp") << "Harrier33Green_SNMP"
                                    << "HARRIER 33 GREEN";
        QTest::newRow("virtual") << "Virtual_Device"
                                 << "WIRTUALNY UPS";
        QTest::newRow("empty") << QString() << "unknown";
        QTest::newRow("other case") << "harrier33green_snmp"
                                    << "unknown";
        QTest::newRow("no such model") << "Harrier34_USB"
                                       << "unknown";
    }

    void modelForIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, expected);
        QCOMPARE(::modelForIdentifier(identifier), expected);
    }

    // interfacesForModel accepts only the exact upper-case name; the lower-case and catalogue-case
    // spellings give an empty list. The virtual entry gives a one-item list that holds a null
    // string, which is not the same as an empty list.
    void interfacesForModel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("osprey pro") << "OSPREY PRO" << QStringList{"RS232", "USB", "SNMP"};
        QTest::newRow("osprey pro in catalogue case") << "Osprey Pro" << QStringList();
        QTest::newRow("osprey pro in lower case") << "osprey pro" << QStringList();
        QTest::newRow("one interface") << "HARRIER 31 DUAL" << QStringList{"SNMP"};
        QTest::newRow("virtual") << "WIRTUALNY UPS" << QStringList{QString()};
        QTest::newRow("unknown") << "NOSUCH" << QStringList();
    }

    void interfacesForModel()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        QCOMPARE(::interfacesForModel(name), expected);
    }

    // The SNMP options' two rules, each with its own letter-case rule.
    void snmpRules_data()
    {
        // The version rule accepts one family only in exact upper case, but accepts the two other
        // names below in any case. A name that extends an accepted name is not always accepted, so
        // the rule does not match by prefix alone. The serial-number rule accepts only the exact
        // upper-case generator name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("versionSelectable");
        QTest::addColumn<bool>("serialNumber");
        QTest::newRow("harrier rt") << "HARRIER RT" << true << false;
        QTest::newRow("harrier rt pro") << "HARRIER RT PRO 1K-3K" << true << false;
        QTest::newRow("harrier rt family needs exact case") << "Harrier RT" << false << false;
        QTest::newRow("harrier rt plus") << "HARRIER RT PLUS" << false << false;
        QTest::newRow("harrier rt plus 6k/10k") << "HARRIER RT PLUS 6K/10K" << true << false;
        QTest::newRow("6k/10k in any case") << "harrier rt plus 6k/10k" << true << false;
        QTest::newRow("harrier 31 dual") << "HARRIER 31 DUAL" << true << false;
        QTest::newRow("harrier dark in any case") << "harrier dark" << true << false;
        QTest::newRow("harrier 33") << "HARRIER 33" << false << false;
        QTest::newRow("osprey rt") << "OSPREY RT" << false << false;
        QTest::newRow("generator set") << "AGREGAT IBIS" << false << true;
        QTest::newRow("generator rule in exact case") << "Agregat Ibis" << false << false;
    }

    void snmpRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, versionSelectable);
        QFETCH(bool, serialNumber);
        QCOMPARE(snmpVersionSelectable(name), versionSelectable);
        QCOMPARE(hasControllerSerialNumber(name), serialNumber);
    }

    // changeResetsEvents compares a switch from model A on interface A to model B on interface B.
    // Any change of model name resets events, and names are compared exactly. With the same name,
    // the rows here reset only for the RT entries, and only when the switch crosses SNMP in either
    // direction. The second interface matches SNMP in any case.
    void changeResetsEvents_data()
    {
        QTest::addColumn<QString>("modelA");
        QTest::addColumn<QString>("interfaceA");
        QTest::addColumn<QString>("modelB");
        QTest::addColumn<QString>("interfaceB");
        QTest::addColumn<bool>("resets");
        QTest::newRow("another model") << "OSPREY"
                                       << "USB"
                                       << "OSPREY PRO"
                                       << "USB" << true;
        QTest::newRow("model names exact") << "OSPREY"
                                           << "USB"
                                           << "Osprey"
                                           << "usb" << true;
        QTest::newRow("same model, other interface") << "OSPREY"
                                                     << "USB"
                                                     << "OSPREY"
                                                     << "rs232" << false;
        QTest::newRow("harrier rt onto snmp") << "HARRIER RT"
                                              << "SNMP"
                                              << "HARRIER RT"
                                              << "rs232" << true;
        QTest::newRow("harrier rt off snmp") << "HARRIER RT 6000/10000"
                                             << "USB"
                                             << "HARRIER RT 6000/10000"
                                             << "snmp" << true;
        QTest::newRow("harrier rt between others") << "HARRIER RT"
                                                   << "USB"
                                                   << "HARRIER RT"
                                                   << "rs232" << false;
        QTest::newRow("harrier rt snmp stays") << "HARRIER RT"
                                               << "SNMP"
                                               << "HARRIER RT"
                                               << "snmp" << false;
        QTest::newRow("osprey rt onto snmp") << "OSPREY RT XL"
                                             << "SNMP"
                                             << "OSPREY RT XL"
                                             << "usb" << true;
        QTest::newRow("other families keep events") << "OSPREY XL"
                                                    << "SNMP"
                                                    << "OSPREY XL"
                                                    << "usb" << false;
        // All-empty input keeps events, because the names are equal and no SNMP crossing takes
        // place.
        QTest::newRow("nothing given") << ""
                                       << ""
                                       << ""
                                       << "" << false;
    }

    void changeResetsEvents()
    {
        QFETCH(QString, modelA);
        QFETCH(QString, interfaceA);
        QFETCH(QString, modelB);
        QFETCH(QString, interfaceB);
        QFETCH(bool, resets);
        QCOMPARE(::changeResetsEvents(modelA, interfaceA, modelB, interfaceB), resets);
    }

    // Unlike the other lookups, modelLabel falls back to returning the identifier itself when no
    // row matches exactly, as the lower-case spelling shows.
    void modelLabel()
    {
        QCOMPARE(::modelLabel(QStringLiteral("OspreyXL_SNMP")), QStringLiteral("Osprey XL (SNMP)"));
        QCOMPARE(::modelLabel(QStringLiteral("Virtual_Device")), QStringLiteral("Wirtualny UPS"));
        QCOMPARE(::modelLabel(QStringLiteral("ospreyxl_snmp")), QStringLiteral("ospreyxl_snmp"));
    }

    // The two translated names follow the translator installed at the time of the call.
    void translatedRowsFollowTheLanguage()
    {
        // The expected texts show that this translator prefixes "EN:" to the texts it translates.
        // Row 0 keeps its text, so only the two entries that go through translation change.
        ContextTagger english("QObject");
        QCoreApplication::installTranslator(&english);
        // The catalogue is fetched after the translator is installed, so its translated entries
        // carry the prefix.
        const QList<UpsModelEntry> rows = upsModelCatalogue();
        QCOMPARE(rows.at(68).label(), QStringLiteral("EN:Wirtualny UPS"));
        QCOMPARE(rows.at(69).label(), QStringLiteral("EN:Agregat Ibis (SNMP)"));
        QCOMPARE(rows.at(0).label(), QStringLiteral("Wren Pro (RS232)"));
        // Name lookups compare against the translated upper-case name, so the source-language name
        // stops matching while the translator is installed.
        QCOMPARE(::modelIdentifier(QStringLiteral("EN:AGREGAT IBIS"), QStringLiteral("SNMP")),
                 QStringLiteral("Ibis_SNMP"));
        QCOMPARE(::modelIdentifier(QStringLiteral("AGREGAT IBIS"), QStringLiteral("SNMP")),
                 QStringLiteral("unknown"));
        QCOMPARE(::modelForIdentifier(QStringLiteral("Virtual_Device")), QStringLiteral("EN:WIRTUALNY UPS"));
        // The translator is removed before the local object goes out of scope, so the application
        // keeps no pointer to a destroyed object. The next call returns the untranslated name
        // again.
        QCoreApplication::removeTranslator(&english);

        QCOMPARE(::modelForIdentifier(QStringLiteral("Virtual_Device")), QStringLiteral("WIRTUALNY UPS"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
LX_TEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
