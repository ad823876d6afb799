/*
 * Checks the extended-information dialog against device states, with the dialog wired to a socket
 * controller through a relay the way the main window wires it. Most tests build a View. Its
 * controller, relay and dialog are declared in that order, so the dialog is built last and
 * destroyed first. feed records a DeviceState question on the controller and then hands it a reply
 * built from a key/value map, and cells reads the grid back as label=value text. Two tests run a
 * ServiceRig over TCP instead; one restarts it so that id 1 names another model, and requires
 * every cell to keep its earlier text.
 */
#include "common/helpers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/screenfit.h"
#include "panel/ups/core/extendedparameterrow.h"
#include "panel/ups/extendinformationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/pairedreply.h"
#include "tests/support/servicerig.h"
#include "tools/sim/replybuilder.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using Map = QMap<QString, QString>;
using Controller = Luminorix::UpsSocketController;

// Registering the alias lets QVariant carry the map, so a QSignalSpy argument can be read back
// with value<Map>().
Q_DECLARE_METATYPE(Map)

namespace {
// Hidden on purpose; a widget added to a shown window is shown by a later event loop pass.
bool hiddenOnPurpose(const QWidget* w)
{
    // Both conditions are needed: a child just added to a visible window is still hidden until the
    // event loop shows it, but without WA_WState_ExplicitShowHide set it does not count as hidden
    // on purpose.
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// "key=value|key=value"
Map mapOf(const QString& text)
{
    Map map;
    // Empty pieces are dropped. The key is the text before the first '=' and the value is all text
    // after it, so "ip_address=" yields an empty value and "a=b=c" yields key a with value "b=c".
    // A repeated key keeps its last value, since QMap::insert replaces.
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        map.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return map;
}

struct View
{
    Controller controller;
    DialogRelay relay;
    ExtendInformationWindow dialog;

    // The flag goes straight to the dialog's constructor; generator-set rows pass true and expect
    // other labels for the input keys.
    explicit View(bool generator = false) : dialog(generator)
    {
        // Opened on the device chosen, as the window opens it.
        controller.selection()->select(1, true);
        // Device 1 is already selected when the dialog is wired to the controller.
        connectToService(&dialog, &controller, relay);
        // The test stands in for the window, which forwards each state through its relay.
        QObject::connect(&controller, &Controller::upsDeviceState, &relay, &DialogRelay::deviceState);
        // Shown here so that cells() can tell cells hidden on purpose from cells not yet shown.
        dialog.show();
    }
    // The service's answer to a question about the device asked now.
    void feed(const Map& map)
    {
        // The DeviceState question is recorded first, so the reply that follows is handled as the
        // answer to a question asked now.
        LxTest::askedAboutDevice(controller, Luminorix::Protocol::DeviceState);
        // QMap iterates in key order, so entries reach the reply builder sorted alphabetically
        // whatever order the test string used.
        LxSim::SimDevice::Entries entries;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries.append({it.key(), it.value()});
        controller.handleReply(QString::fromUtf8(LxSim::ReplyBuilder::deviceState(entries)));
    }
    // Looked up by object name on each call; every helper below dereferences it without a null
    // check.
    QGridLayout* grid() const { return dialog.findChild<QGridLayout*>(QStringLiteral("valuesGrid")); }
    // "label=value" of each visible cell in grid order, row by row.
    QStringList cells() const
    {
        QStringList out;
        // Three cells per row. Each cell is a layout whose item 0 is the label and item 1 the line
        // edit, which the static_casts rely on.
        for (int r = 0; r < grid()->rowCount(); ++r) {
            for (int col = 0; col < 3; ++col) {
                QLayoutItem* item = grid()->itemAtPosition(r, col);
                // The last row can be short: on a grid filled once by four keys, positions (1,1)
                // and (1,2) hold nothing.
                if (!item)
                    continue;
                auto* label = static_cast<QLabel*>(item->layout()->itemAt(0)->widget());
                auto* value = static_cast<QLineEdit*>(item->layout()->itemAt(1)->widget());
                // A visible value gives label=value. A cell hidden on purpose contributes nothing
                // only when its label is hidden too and both texts are empty. Anything else
                // reports "<stale>", so a cell left over from a longer earlier state makes the
                // comparison fail instead of slipping through.
                if (!hiddenOnPurpose(value))
                    out << label->text() + QLatin1Char('=') + value->text();
                else if (!label->text().isEmpty() || !value->text().isEmpty() || !hiddenOnPurpose(label))
                    out << QStringLiteral("<stale>");
            }
        }
        return out;
    }
};
} // namespace

class TestExtendInformationWindow : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void cells_data();
    void cells();
    void rowsInSightOnALaptopScreen_data();
    void rowsInSightOnALaptopScreen();
    void laterStates_data();
    void laterStates();
    void availability_data();
    void availability();
    void statesFromTheService_data();
    void statesFromTheService();
    void noStateOfAnotherModelUnderItsId();
};

void TestExtendInformationWindow::form()
{
    // The fresh dialog has no cells at all before any state arrives.
    View v;
    QCOMPARE(v.dialog.windowTitle(), QStringLiteral("Informacje rozszerzone"));
    QVERIFY(v.dialog.isModal());
    QCOMPARE(v.dialog.minimumHeight(), 300);
    QCOMPARE(v.grid()->count(), 0);
    QCOMPARE(v.dialog.findChild<QDialogButtonBox*>()->standardButtons(), QDialogButtonBox::Ok);
    // A map without any of the table's keys leaves a fresh view empty.
    v.dialog.setParameters(mapOf(QStringLiteral("device_status=on_battery|Output_voltage=230")));
    // "Output_voltage" with a capital O is not the table's output_voltage: keys match
    // case-sensitively, so the grid still holds no items.
    QCOMPARE(v.grid()->count(), 0);
}

void TestExtendInformationWindow::cells_data()
{
    QTest::addColumn<bool>("generator");
    QTest::addColumn<QString>("map");
    // Each expected cell is the label, '=', then the value and its unit after one blank. A key
    // without a unit keeps the blank, so num_starts=12 ends in "12 ". In the first row the map
    // sorts as battery, fuel, output, serial, yet the cells come as output, battery, fuel, serial,
    // which is the table's order.
    QTest::addColumn<QStringList>("cells");

    // Table order, three to a line, whatever the map's order.
    QTest::newRow("four cells")
        << false << "ups_serial_number=UPS-1|fuel_level=80|battery_voltage=27.3|output_voltage=230"
        << QStringList{"Napięcie wyjściowe=230 V", "Napięcie baterii=27,3 V", "Poziom paliwa=80 %",
                       "Numer fabryczny UPS=UPS-1 "};
    QTest::newRow("no unit keeps its blank")
        << false << "num_starts=12" << QStringList{"Liczba uruchomień=12 "};
    QTest::newRow("degrees") << false << "temperature=31"
                             << QStringList{"Temperatura=31 " + degreeCelsiusUnit()};
    QTest::newRow("UPS input") << false << "input_voltage=230;229;231|input_frequency=50.0"
                               << QStringList{"Napięcie wejściowe=230;229;231 V",
                                              "Częstotliwość wejściowa=50,0 Hz"};
    // With generator true, the input voltage and frequency keys take the generator set's mains
    // labels, while output_voltage keeps its label.
    QTest::newRow("generator set's mains")
        << true << "input_voltage=230|input_frequency=50.0|output_voltage=400"
        << QStringList{"Napięcie fazowe w sieci elektrycznej=230 V",
                       "Częstotliwość w sieci elektrycznej=50,0 Hz", "Napięcie wyjściowe=400 V"};
    // One way for the phases of a value, with the decimal comma of the Polish texts.
    QTest::newRow("phases of the load")
        << false << "output_load=45/50/47|bypass_voltage=230.5 / 229 / 231"
        << QStringList{"Obciążenie=45 / 50 / 47 %", "Napięcie bypass=230,5 / 229 / 231 V"};
    // A version number keeps its decimal point, where other numbers turn it into a comma, as 27.3
    // becomes 27,3.
    QTest::newRow("a version keeps its point")
        << false << "snmp_agent_firmware_version=2.10" << QStringList{"Wersja firmware karty NMC=2.10 "};
    // An empty value still gets a cell: the label, '=' and the trailing blank.
    QTest::newRow("value shown unchanged") << false << "mac_address=00:1A:2B:3C:4D:5E|ip_address="
                                           << QStringList{"Adres MAC=00:1A:2B:3C:4D:5E ", "Adres IP= "};
}

void TestExtendInformationWindow::cells()
{
    QFETCH(bool, generator);
    QFETCH(QString, map);
    View v(generator);
    v.dialog.setParameters(mapOf(map));
    // QTEST compares against the "cells" column of the current data row.
    QTEST(v.cells(), "cells");
    // Position (0,0) exists whenever any cell exists, since cells fill row 0 from column 0.
    QLineEdit* first = static_cast<QLineEdit*>(v.grid()->itemAtPosition(0, 0)->layout()->itemAt(1)->widget());
    QVERIFY(first->isReadOnly());
    // The line edits have a fixed size of 220 by 25, whatever their text.
    QCOMPARE(first->size(), QSize(220, 25));
}

void TestExtendInformationWindow::rowsInSightOnALaptopScreen_data()
{
    QTest::addColumn<int>("values");
    // Three values to a row: 15 values make five rows, 24 make eight and 3 make one.
    QTest::newRow("five rows") << 15;
    QTest::newRow("eight rows") << 24;
    QTest::newRow("one row") << 3;
}

// Every row in sight where a 768 px screen has the room, none cut through its letters.
void TestExtendInformationWindow::rowsInSightOnALaptopScreen()
{
    QFETCH(int, values);
    const QRect screen(0, 0, 1366, 768);
    // The fit is told that every widget's screen is the 1366 by 768 rectangle. It is installed
    // app-wide before the View is built, so it sees the dialog from its first events.
    ScreenFit fit([screen](const QWidget*) { return screen; }, nullptr);
    qApp->installEventFilter(&fit);
    View v;
    Map map;
    // The first `values` rows of the UPS table, each given the value 1.
    for (const ExtendedParameterRow& row : extendedParameterTable(false).mid(0, values))
        map.insert(row.key, QStringLiteral("1"));
    v.feed(map);
    // The window must be exposed first, so the layout passes below run on a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&v.dialog));
    // The new cells are laid out by the posted layout requests: the view's range is
    // known after them.
    for (int round = 0; round < 3; ++round) {
        // Three passes, because laying out nested layouts can post further layout requests that a
        // single pass would leave pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // Removed before the checks, so the filter does not outlive this test.
    qApp->removeEventFilter(&fit);
    QCOMPARE(v.cells().size(), values);
    auto* area = v.dialog.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QVERIFY(area);
    // A maximum of 0 means the scroll area has nothing to scroll, so every row fits the viewport.
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    // The frame geometry, title bar included, must lie inside the 768 px screen.
    QVERIFY(screen.contains(v.dialog.frameGeometry()));
}

void TestExtendInformationWindow::laterStates_data()
{
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<QStringList>("cells");

    // Four keys fill row 0 and the first cell of row 1.
    const QString four = QStringLiteral("output_voltage=230|battery_voltage=27.3|fuel_level=80|run_time=412");
    QTest::newRow("refreshed") << QStringList{four, "output_voltage=231|battery_voltage=27.4|fuel_level=79|"
                                                    "run_time=413"}
                               << QStringList{"Napięcie wyjściowe=231 V", "Napięcie baterii=27,4 V",
                                              "Poziom paliwa=79 %", "Całkowity czas pracy=413 h"};
    // Cells the shorter state does not reach are emptied and hidden, not left as if live.
    QTest::newRow("shorter") << QStringList{four, "fuel_level=75"} << QStringList{"Poziom paliwa=75 %"};
    // Cells emptied by the shorter state are filled and shown again when the full state returns.
    QTest::newRow("shorter, then longer again")
        << QStringList{four, "battery_voltage=27.0", four}
        << QStringList{"Napięcie wyjściowe=230 V", "Napięcie baterii=27,3 V", "Poziom paliwa=80 %",
                       "Całkowity czas pracy=412 h"};
    // Growing from one cell to four keeps the first cell and adds three after it.
    QTest::newRow("longer") << QStringList{"fuel_level=80", "fuel_level=80|run_time=1|num_starts=2|e_stops=0"}
                            << QStringList{"Poziom paliwa=80 %", "Całkowity czas pracy=1 h",
                                           "Liczba uruchomień=2 ", "Wyłączenia awaryjne=0 "};
    // Unlike form(), this view already has cells from the first state, and a state without table
    // keys must clear every one of them.
    QTest::newRow("none of the keys") << QStringList{four, "device_status=on_battery"} << QStringList();
}

void TestExtendInformationWindow::laterStates()
{
    QFETCH(QStringList, maps);
    View v;
    // Each map is fed as a separate reply, in order; only the final cells are compared.
    for (const QString& map : maps)
        v.feed(mapOf(map));
    QTEST(v.cells(), "cells");
}

void TestExtendInformationWindow::availability_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<bool>("available");

    // hasExtendedParameters looks only at keys. An empty map, the main window's keys, or keys of
    // the table's last nine rows alone give false; a table key with an empty value gives true.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("main window's values")
        << "device_status=on_power_line|battery_capacity=100|autonomy_time=18" << false;
    QTest::newRow("only the last nine rows' keys") << "snmp_sys_name=ups|ups_serial_number=1" << false;
    QTest::newRow("an empty value counts") << "counter_shortcut=" << true;
}

void TestExtendInformationWindow::availability()
{
    QFETCH(QString, map);
    // A static check, so no dialog is built.
    QTEST(ExtendInformationWindow::hasExtendedParameters(mapOf(map)), "available");
}

void TestExtendInformationWindow::statesFromTheService_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("generator");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("UPS") << "Harrier33_SNMP" << false
                         << QStringList{"Napięcie wejściowe=230 / 230 / 230 V",
                                        "Napięcie wyjściowe=230 / 230 / 230 V", "Licznik przeciążeń=3 ",
                                        "Numer fabryczny UPS=UPS-1-2026 "};
    QTest::newRow("generator set") << "Ibis_SNMP" << true
                                   << QStringList{"Napięcie fazowe w sieci elektrycznej=230 / 230 / 230 V",
                                                  "Poziom paliwa=78 %", "D+=27,4 V",
                                                  "Czas do przeglądu=188 h",
                                                  "Numer seryjny sterownika=GS000001 "};
}

// Device states from the stand-in over TCP, forwarded as the window forwards them.
void TestExtendInformationWindow::statesFromTheService()
{
    QFETCH(QString, model);
    QFETCH(bool, generator);
    QFETCH(QStringList, expected);

    ServiceRig rig;
    // One device with id 1 of the row's model, on the snmp interface.
    rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), model, QStringLiteral("snmp"),
                                                  QStringLiteral("Device"))});
    QVERIFY(rig.listen());
    View v(generator);
    // The spy is attached before connecting, so the first state cannot be missed.
    QSignalSpy states(&v.controller, &Controller::upsDeviceState);
    // Connected after the device was chosen, the service is told of it again.
    rig.attach(v.controller, ServiceRig::quietTiming());
    // Up to 20 s for the controller to report polling before any request is sent.
    v.controller.startReconnecting();
    QTRY_VERIFY_WITH_TIMEOUT(v.controller.isPolling(), 20000);
    // Device 1 is chosen on the interface, then its data is asked for twice; the test only waits
    // for a first state signal.
    v.controller.sendChangeUpsOnInterface(1);
    v.controller.getUpsDeviceData();
    v.controller.getUpsDeviceData();
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
    // The last state must carry at least one table key, or the cell checks below would be run
    // against an empty dialog.
    QVERIFY(ExtendInformationWindow::hasExtendedParameters(states.last().first().value<Map>()));
    // The expected cells are a subset of what the device reports; on failure the message joins all
    // cells with '|'.
    const QStringList cells = v.cells();
    for (const QString& cell : expected)
        QVERIFY2(cells.contains(cell),
                 qPrintable(cell + QStringLiteral(" not in ") + cells.join(QLatin1Char('|'))));
    // Any cell left filled but hidden would show up as "<stale>".
    QVERIFY(!cells.contains(QStringLiteral("<stale>")));
}

// Open on the Server room across a restart after which its id names the
// Office's UPS: the Office's states are another device's, and never fill it.
void TestExtendInformationWindow::noStateOfAnotherModelUnderItsId()
{
    ServiceRig rig;
    rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), QStringLiteral("Harrier33_SNMP"),
                                                  QStringLiteral("snmp"), QStringLiteral("Server room"))});
    QVERIFY(rig.listen());
    // Built by hand rather than through View: the controller connects to the rig first, and device
    // 1 is chosen on the interface before the dialog is wired and shown.
    Controller controller;
    QVERIFY(rig.connect(controller));
    controller.sendChangeUpsOnInterface(1);
    DialogRelay relay;
    ExtendInformationWindow dialog(false);
    connectToService(&dialog, &controller, relay);
    QObject::connect(&controller, &Controller::upsDeviceState, &relay, &DialogRelay::deviceState);
    dialog.show();
    // The spy is created after the dialog is shown, so the states it counts are ones the shown
    // dialog receives.
    QSignalSpy states(&controller, &Controller::upsDeviceState);
    controller.getUpsDeviceData();
    controller.getUpsDeviceData();
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
    // Reads every line edit child regardless of visibility or grid position, so a hidden leftover
    // value would also show up in the comparison.
    const auto cells = [&dialog] {
        QStringList out;
        for (QLineEdit* value : dialog.findChildren<QLineEdit*>())
            out << value->text();
        return out;
    };
    const QStringList serverRoom = cells();
    // This device's voltages arrive as three phases, joined with spaced slashes.
    QVERIFY(serverRoom.contains(QStringLiteral("230 / 230 / 230 V")));

    QSignalSpy connects(&controller, &Controller::upsConnected);
    QSignalSpy lists(&controller, &Controller::upsModelMessageReceived);
    // The server stops, and the test waits until the controller notices, so the restart is met by
    // a fresh connection.
    rig.server.stop();
    QTRY_VERIFY(!controller.isPolling());
    // The same id 1 now names a USB device of another model under another name.
    rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), QStringLiteral("KitePro_USB"),
                                                  QStringLiteral("usb"), QStringLiteral("Office"))});
    QVERIFY(rig.server.restart());
    // The comma operator calls tryToConnect on each retry until upsConnected has fired.
    QTRY_VERIFY_WITH_TIMEOUT((controller.tryToConnect(), !connects.isEmpty()), 20000);
    // The model list must arrive too, so the controller knows what id 1 now names before any state
    // comes.
    QTRY_VERIFY_WITH_TIMEOUT(!lists.isEmpty(), 20000);
    // Cleared so that the wait below counts only states from after the restart.
    states.clear();
    controller.getUpsDeviceData();
    controller.getUpsDeviceData();
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
    // The new state belongs to another model under the same id, so every line edit must keep the
    // text it had before.
    QCOMPARE(cells(), serverRoom);
}

LX_TEST_MAIN(TestExtendInformationWindow)
#include "tst_extendinformationwindow.moc"
