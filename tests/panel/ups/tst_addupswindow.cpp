/*
 * Drives AddUpsWindow through Qt Test the way a user would. A Fixture wires the dialog to a
 * UpsSocketController that a ServiceRig logs in and connects to its simulated service. Tests pick
 * entries in the dialog's combo boxes and fill the SNMP options dialog through answerNextDialog,
 * then read back which requests the simulated server received and with what payloads. Expected
 * payloads are built with wire() in field order, so each case spells out exactly what must leave
 * the dialog. The cases cover when OK turns on and off, the reset-events question, the
 * one-device-per-class refusal, and what logging out, logging in again and cancelling do to a
 * pending send.
 */
#include "common/upsmodelcatalogue.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/snmpoptionswindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Luminorix::Utils::SerialPort;
using Luminorix::Utils::Ups;
using LxTest::answerNextDialog;
using LxTest::answerNextMessageBox;

namespace {
// Exact text of the box shown when the chosen model's class already has a configured device;
// oneDevicePerClass compares it verbatim.
const QString classRefusal =
    QStringLiteral("Oprogramowanie wspiera monitorowanie tylko jednego urządzenia tej klasy");
// Exact text of the Yes/No question shown before an edit that resets the device's events;
// editSends and the logout test compare it verbatim.
const QString resetQuestion = QStringLiteral(
    "Konfiguracja dla tego zasilacza zostanie przywrócona do domyślnych zdarzeń. Czy kontynuować?");

// The serial UPS of the stand-in's world, on its own (busy) port.
Ups serialUps()
{
    // Id 6 on COM3, a port the Fixture's list marks busy; editOpensWithOkOff and
    // serialEditAcceptsItsBusyPort expect COM3 to stay selected for this record all the same.
    return UpsRecord(QStringLiteral("6"), QStringLiteral("KitePro_Rack_RS232"))
        .on(QStringLiteral("rs232"), QStringLiteral("COM3"))
        .called(QStringLiteral("Reception"));
}

// Id 7 on COM1. editSends expects a change of this record to SNMP to ask about the reset, but a
// change to USB not to.
Ups harrierOnSerial()
{
    return UpsRecord(QStringLiteral("7"), QStringLiteral("HarrierRT_RS232"))
        .on(QStringLiteral("rs232"), QStringLiteral("COM1"))
        .called(QStringLiteral("Rack"));
}

// The same model over SNMP, id 8, with every SNMP field filled, so tests can check that the
// options dialog shows the record's values and that each field's change toggles OK.
Ups harrierOnSnmp()
{
    Ups u = UpsRecord(QStringLiteral("8"), QStringLiteral("HarrierRT_SNMP"))
                .on(QStringLiteral("snmp"))
                .at(QStringLiteral("192.168.10.21"))
                .called(QStringLiteral("Hall"));
    // These are the fields okFollowsEdits changes one at a time; each must match again exactly for
    // OK to turn off.
    u.read = QStringLiteral("public");
    u.write = QStringLiteral("private");
    u.snmp_ver = QStringLiteral("v2c");
    // HR-17 survives a switch to USB in editSends, which expects it in serial_no while the
    // address, communities and version are dropped.
    u.serial_no = QStringLiteral("HR-17");
    return u;
}

// What set_new_ups and change_ups carry after `pass`, as it must stand on the wire:
// model, id, interface, port, address, read, write, version, serial, then the three
// log settings (always empty from this dialog), the reset flag and the name.
QString wire(const QStringList& v)
{
    // Catches a row with a missing or extra field in debug builds; otherwise every later field
    // would shift by one.
    Q_ASSERT(v.size() == 11);
    // The first template's nine placeholders take v[0] to v[8]; the second template starts again
    // at %1 for the reset flag (v[9]) and the name (v[10]).
    return QStringLiteral("<model_name>%1</model_name><id>%2</id><communication>%3</communication>"
                          "<com_port>%4</com_port><ip>%5</ip><read>%6</read><write>%7</write>"
                          "<snmp_ver>%8</snmp_ver><serial_no>%9</serial_no>")
               .arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]) +
           QStringLiteral("<log_file_size></log_file_size><log_time_interval></log_time_interval>"
                          "<log_params></log_params><reset_events_request>%1</reset_events_request>"
                          "<user_defined_name>%2</user_defined_name>")
               .arg(v[9], v[10]);
}

// The dialog wired as the window wires it, on a controller connected to the stand-in.
struct Fixture
{
    // Simulated service: its world holds the devices, and its server records each request with its
    // name and payload.
    ServiceRig rig;
    // The real controller the dialog sends through. Its password and host decide whether the
    // dialog's send goes out.
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    // COM2 is held by another program, COM3 by the serial UPS; a nameless entry is skipped.
    QList<SerialPort> ports{{QStringLiteral("COM1"), true},
                            {QStringLiteral("COM2"), false},
                            {QString(), true},
                            {QStringLiteral("COM3"), false},
                            {QStringLiteral("COM4"), true}};
    // Given the address of ports, not a copy: busyPortsInItalics replaces the list later and
    // expects the next RS232 choice to show it. Because ports is declared first, it is destroyed
    // after the dialog.
    AddUpsWindow dialog{&ports};

    // Opened by a logged-in administrator.
    Fixture()
    {
        rig.logIn(controller);
        // The dialog's requests go to this controller, and relay carries session changes to the
        // dialog.
        connectToService(&dialog, &controller, relay);
    }
    bool start()
    {
        // The demo devices are loaded before connecting, so the world already holds them when the
        // dialog's requests arrive.
        rig.world.loadDemo();
        if (!rig.listen() || !rig.connect(controller))
            return false;
        // Drops what connecting sent, so sentNames reports only what the dialog sent afterwards;
        // newDevice expects exactly set_new_ups then get_available_ports.
        rig.server.clearRequests();
        // Shown because the visibility checks on the port row and the SNMP button need a visible
        // dialog; a hidden parent makes every child report invisible.
        dialog.show();
        return true;
    }
    // As the window logs out: the session ends, then the relay tells the dialog.
    void logOut() { controller.setPassword(QString()); }
    QComboBox* box(const char* name) const { return dialog.findChild<QComboBox*>(QLatin1String(name)); }
    QLineEdit* nameEdit() const { return dialog.findChild<QLineEdit*>(QStringLiteral("upsNameEdit")); }
    QPushButton* ok() const
    {
        // The OK button of the dialog's button box; its enabled state is what most tests assert.
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }
    QPushButton* snmpButton() const
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("snmpOptionsButton"));
    }
    // Selects by visible text. setCurrentIndex emits currentIndexChanged, which the dialog
    // follows. Choosing the entry that is already current emits nothing.
    void choose(const char* boxName, const QString& text)
    {
        QComboBox* b = box(boxName);
        const int index = b->findText(text);
        // A failed QVERIFY2 returns only from this helper: the test records the failure, but the
        // caller's body carries on.
        QVERIFY2(index >= 0, qPrintable(text));
        b->setCurrentIndex(index);
    }
    // As the user types: replaces the name and emits textEdited.
    void typeName(const QString& text)
    {
        // Select-all then Backspace clears through key events, so textEdited fires for the
        // clearing as well as for each typed character.
        nameEdit()->selectAll();
        QTest::keyClick(nameEdit(), Qt::Key_Backspace);
        QTest::keyClicks(nameEdit(), text);
    }
    // Fills the SNMP options dialog the button opens and presses OK there.
    void setSnmp(const QStringList& values)
    {
        // The answer is registered before the click because the options dialog runs modally and
        // the click returns only after it closes.
        answerNextDialog([values](QWidget* w) {
            auto* options = qobject_cast<SnmpOptionsWindow*>(w);
            QVERIFY(options);
            // value() yields an empty string for a missing index, so a shorter list leaves the
            // later fields blank.
            options->findChild<QLineEdit*>(QStringLiteral("agentIpEdit"))->setText(values.value(0));
            options->findChild<QLineEdit*>(QStringLiteral("readCommunityEdit"))->setText(values.value(1));
            options->findChild<QLineEdit*>(QStringLiteral("writeCommunityEdit"))->setText(values.value(2));
            // A held version cannot be chosen.
            auto* version = options->findChild<QComboBox*>(QStringLiteral("snmpVerComboBox"));
            // So the row's version is ignored for such models: the generator-set case sends v1
            // though its row asks for v2c.
            if (version->isEnabled())
                version->setCurrentText(values.value(3));
            options->findChild<QLineEdit*>(QStringLiteral("serialNoEdit"))->setText(values.value(4));
            // The options dialog's only unnamed lookup: the first QDialogButtonBox found, whose OK
            // closes it and hands the values back.
            options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        snmpButton()->click();
    }
    // Names of the requests the stand-in got since start(), once all the dialog sent has arrived.
    QStringList sentNames()
    {
        // Waits until the controller has delivered everything the dialog queued. A timeout shows
        // up as the single name "no fence", which no expected list contains.
        if (!rig.waitForAllSent(controller))
            return {QStringLiteral("no fence")};
        return rig.server.requestNames();
    }
    QString payloadOf(const QString& name) const
    {
        // Payload of the first request with that name, or an empty string when none arrived.
        const QList<LxSim::SimRequest> named = rig.requests(name);
        return named.isEmpty() ? QString() : named.first().payload();
    }
};
} // namespace

// One private slot per behaviour; each _data slot feeds rows to the slot of the same name through
// QFETCH.
class TestAddUpsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void modelList();
    void newDevice_data();
    void newDevice();
    void busyPortsInItalics();
    void snmpOptionsFollowTheModel_data();
    void snmpOptionsFollowTheModel();
    void snmpOptionsCancelled();
    void editOpensWithOkOff_data();
    void editOpensWithOkOff();
    void okFollowsEdits();
    void serialEditAcceptsItsBusyPort();
    void editSends_data();
    void editSends();
    void noToTheResetKeepsTheEntries();
    void logoutDuringTheResetQuestionSendsNothing();
    void oneDevicePerClass_data();
    void oneDevicePerClass();
    void okAfterLogoutRefusesAndSaysWhy();
    void logInAgainTakesTheSessionUp_data();
    void logInAgainTakesTheSessionUp();
    void cancelSendsNothing();

private:
    // A raw pointer: init and cleanup pair new and delete around each test function.
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestAddUpsWindow::init()
{
    watchdog = new LxTest::ModalWatchdog;
}

void TestAddUpsWindow::cleanup()
{
    // Closes any message box that a failed or early-returning test left open, before the watchdog
    // is deleted.
    LxTest::closeAllMessageBoxes();
    delete watchdog;
    watchdog = nullptr;
}

void TestAddUpsWindow::form()
{
    // Drawn for a desktop's 9 pt; the offscreen platform's 12 pt makes the form grow.
    const QFont before = QApplication::font();
    QFont desktop(QStringLiteral("Sans Serif"));
    desktop.setPointSizeF(9.0);
    // The application font is changed only around construction, since the form's size is fixed
    // when it is built; restoring it afterwards leaves 470 by 303 in place.
    QApplication::setFont(desktop);
    QList<SerialPort> ports;
    AddUpsWindow dialog(&ports);
    QApplication::setFont(before);
    QCOMPARE(dialog.size(), QSize(470, 303));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // The 80-character limit is what cuts the long name in the "name cut to 80" row.
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("upsNameEdit"))->maxLength(), 80);
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("logoLabel"))->pixmap(Qt::ReturnByValue).isNull());
    // The first model is valid, yet nothing was chosen: OK waits for a change.
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

void TestAddUpsWindow::modelList()
{
    QList<SerialPort> ports;
    AddUpsWindow dialog(&ports);
    QComboBox* models = dialog.findChild<QComboBox*>(QStringLiteral("upsModelBox"));
    QStringList texts;
    for (int i = 0; i < models->count(); ++i) {
        texts << models->itemText(i);
        // Each entry's data equals its text, so a lookup by display name and a lookup by data
        // agree.
        QCOMPARE(models->itemData(i).toString(), models->itemText(i));
    }
    QCOMPARE(texts.first(), QStringLiteral("WREN PRO"));
    // One entry per name, though Osprey comes over two interfaces.
    QCOMPARE(texts.count(QStringLiteral("OSPREY")), 1);
    // A set of the names is as large as the list only when no name repeats.
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
    QVERIFY(!texts.contains(QStringLiteral("WIRTUALNY UPS")));
    QVERIFY(texts.contains(QStringLiteral("AGREGAT IBIS")));
    // Osprey's interfaces in catalogue order, the port row shown for the first.
    const int osprey = texts.indexOf(QStringLiteral("OSPREY"));
    QVERIFY(osprey > texts.indexOf(QStringLiteral("KITE PRO RACK")));
    // Choosing Osprey refills the interface box from the catalogue, RS232 first and USB second.
    models->setCurrentIndex(osprey);
    QComboBox* interfaces = dialog.findChild<QComboBox*>(QStringLiteral("communicationInterfaceBox"));
    QCOMPARE(interfaces->count(), 2);
    QCOMPARE(interfaces->itemText(0), QStringLiteral("RS232"));
    QCOMPARE(interfaces->itemText(1), QStringLiteral("USB"));
}

void TestAddUpsWindow::newDevice_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("snmp"); // address, read, write, version, serial; empty: not opened
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sent"); // the set_new_ups payload; empty when OK stays off

    // Every new device goes out with an empty id and reset flag 0; only the name and the interface
    // fields differ between rows.
    QTest::newRow("USB") << "KITE PRO"
                         << "USB" << QString() << QStringList() << "Lab"
                         << wire({"KitePro_USB", "", "usb", "", "", "", "", "", "", "0", "Lab"});
    QTest::newRow("RS232 on a free port")
        << "KITE PRO RACK"
        << "RS232"
        << "COM4" << QStringList() << "Rack 2"
        << wire({"KitePro_Rack_RS232", "", "rs232", "COM4", "", "", "", "", "", "0", "Rack 2"});
    // COM2 is busy with another program in the Fixture's list, so a new device cannot take it and
    // OK stays off.
    QTest::newRow("RS232 on a busy port") << "KITE PRO RACK"
                                          << "RS232"
                                          << "COM2" << QStringList() << "Rack 2" << QString();
    // No options dialog was opened, so there is no agent address, and that keeps OK off.
    QTest::newRow("SNMP without an address") << "HARRIER RT"
                                             << "SNMP" << QString() << QStringList() << "Hall" << QString();
    // Free texts are XML-escaped on the wire: "pub & co" becomes "pub &amp; co", "<priv>" becomes
    // "&lt;priv&gt;", and the name's & becomes &amp;.
    QTest::newRow("SNMP, free texts escaped")
        << "HARRIER RT"
        << "SNMP" << QString() << QStringList{"10.0.0.7", "pub & co", "<priv>", "v2c", ""} << "R&D room"
        << wire({"HarrierRT_SNMP", "", "snmp", "", "10.0.0.7", "pub &amp; co", "&lt;priv&gt;", "v2c", "", "0",
                 "R&amp;D room"});
    // The generator set holds its SNMP version, so the row's v2c is ignored and v1 is sent, while
    // serial number GS-7 is kept.
    QTest::newRow("generator set: version held, serial kept")
        << "AGREGAT IBIS"
        << "SNMP" << QString() << QStringList{"10.0.0.8", "public", "private", "v2c", "GS-7"} << "Yard"
        << wire({"Ibis_SNMP", "", "snmp", "", "10.0.0.8", "public", "private", "v1", "GS-7", "0", "Yard"});
    // 79 n's plus "xyz" makes 82 characters; the edit's 80-character limit keeps the 79 n's and
    // the x.
    const QString longName = QString(79, QLatin1Char('n')) + QStringLiteral("xyz");
    QTest::newRow("name cut to 80") << "PLOVER"
                                    << "USB" << QString() << QStringList() << longName
                                    << wire({"Plover_USB", "", "usb", "", "", "", "", "", "", "0",
                                             longName.left(80)});
}

void TestAddUpsWindow::newDevice()
{
    QFETCH(QString, model);
    QFETCH(QString, interface);
    QFETCH(QString, port);
    QFETCH(QStringList, snmp);
    QFETCH(QString, name);
    QFETCH(QString, sent);

    Fixture f;
    QVERIFY(f.start());
    // Gives the dialog one configured device to check the new one against.
    f.dialog.setConfiguredUps({serialUps()});
    f.choose("upsModelBox", model);
    f.choose("communicationInterfaceBox", interface);
    // The port row shows only for RS232, and the SNMP button only for SNMP.
    QCOMPARE(f.box("communicationPortBox")->isVisible(), interface == QLatin1String("RS232"));
    QCOMPARE(f.snmpButton()->isVisible(), interface == QLatin1String("SNMP"));
    if (!port.isEmpty())
        f.choose("communicationPortBox", port);
    if (!snmp.isEmpty())
        f.setSnmp(snmp);
    f.typeName(name);
    QCOMPARE(f.ok()->isEnabled(), !sent.isEmpty());
    if (sent.isEmpty()) {
        // Return must not accept the dialog while OK is off: it stays visible and nothing is sent.
        QTest::keyClick(&f.dialog, Qt::Key_Return);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.sentNames(), QStringList());
        return;
    }

    f.ok()->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    // Accepting also asks for the available ports, so two requests arrive, in this order.
    QCOMPARE(f.sentNames(), (QStringList{"set_new_ups", "get_available_ports"}));
    QCOMPARE(f.payloadOf(QStringLiteral("set_new_ups")), sent);
    // The stand-in reads the free texts back as they were typed.
    const LxSim::SimDevice added = f.rig.world.devices().last();
    QCOMPARE(added.user_defined_name, name.left(80));
    if (!snmp.isEmpty())
        QCOMPARE(added.read, snmp.at(1));
}

void TestAddUpsWindow::busyPortsInItalics()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose("upsModelBox", QStringLiteral("KITE PRO RACK"));
    QComboBox* ports = f.box("communicationPortBox");
    // Five entries less the nameless one leave four; the busy ports are still listed.
    QCOMPARE(ports->count(), 4);
    const QStringList names{"COM1", "COM2", "COM3", "COM4"};
    const QList<bool> free{true, false, false, true};
    for (int i = 0; i < ports->count(); ++i) {
        QCOMPARE(ports->itemText(i), names.at(i));
        // Item data says whether the port is free: COM2 and COM3 are not.
        QCOMPARE(ports->itemData(i).toBool(), free.at(i));
        const QFont font = ports->itemData(i, Qt::FontRole).value<QFont>();
        QCOMPARE(font.italic(), !free.at(i));
        if (!free.at(i)) {
            // The list's own family and size, only slanted: the popup draws the item in it.
            QCOMPARE(font.family(), ports->font().family());
            QCOMPARE(font.pointSizeF(), ports->font().pointSizeF());
            // Busy ports are drawn in grey as well as in italics.
            QCOMPARE(ports->itemData(i, Qt::ForegroundRole).value<QColor>(), QColor(QStringLiteral("grey")));
        }
    }
    // The window's list is read again each time RS232 is chosen.
    f.ports = {{QStringLiteral("ttyS0"), true}};
    // Osprey opens on RS232, its first interface, and that triggers the reread.
    f.choose("upsModelBox", QStringLiteral("OSPREY"));
    QCOMPARE(ports->count(), 1);
    QCOMPARE(ports->itemText(0), QStringLiteral("ttyS0"));
}

void TestAddUpsWindow::snmpOptionsFollowTheModel_data()
{
    QTest::addColumn<QString>("model");
    // versionChoice: whether the version box can be changed; serialRow: whether the serial number
    // row is shown.
    QTest::addColumn<bool>("versionChoice");
    QTest::addColumn<bool>("serialRow");

    QTest::newRow("Harrier RT") << "HARRIER RT" << true << false;
    QTest::newRow("Harrier RT Plus") << "HARRIER RT PLUS" << false << false;
    QTest::newRow("Harrier RT Plus 6k/10k") << "HARRIER RT PLUS 6K/10K" << true << false;
    QTest::newRow("Harrier 31 Dual") << "HARRIER 31 DUAL" << true << false;
    QTest::newRow("Harrier Dark") << "HARRIER DARK" << true << false;
    QTest::newRow("Osprey XL") << "OSPREY XL" << false << false;
    // Of these rows, only the generator set shows the serial row.
    QTest::newRow("generator set") << "AGREGAT IBIS" << false << true;
}

void TestAddUpsWindow::snmpOptionsFollowTheModel()
{
    QFETCH(QString, model);
    QFETCH(bool, versionChoice);
    QFETCH(bool, serialRow);

    QList<SerialPort> ports;
    AddUpsWindow dialog(&ports);
    // The loaded record has v2c, so a model that holds its version shows v1 in its place.
    dialog.editDevice(harrierOnSnmp());
    dialog.show();
    auto* models = dialog.findChild<QComboBox*>(QStringLiteral("upsModelBox"));
    models->setCurrentIndex(models->findText(model));
    dialog.findChild<QComboBox*>(QStringLiteral("communicationInterfaceBox"))
        ->setCurrentText(QStringLiteral("SNMP"));

    // The defaults are the opposite of each expectation, so if the options dialog never opens, the
    // comparisons fail.
    bool enabled = !versionChoice;
    QString version;
    bool serialShown = !serialRow;
    answerNextDialog([&](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("snmpVerComboBox"));
        enabled = combo->isEnabled();
        version = combo->currentText();
        serialShown = w->findChild<QLineEdit*>(QStringLiteral("serialNoEdit"))->isVisible();
        // The serial row's label and edit show and hide together.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("serialNoLabel"))->isVisible(), serialShown);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("snmpOptionsButton"))->click();
    QCOMPARE(enabled, versionChoice);
    QCOMPARE(serialShown, serialRow);
    // The record's v2c where the model lets it be chosen, v1 where it is held.
    QCOMPARE(version, versionChoice ? QStringLiteral("v2c") : QStringLiteral("v1"));
}

void TestAddUpsWindow::snmpOptionsCancelled()
{
    QList<SerialPort> ports;
    AddUpsWindow dialog(&ports);
    dialog.editDevice(harrierOnSnmp());
    dialog.show();
    QStringList shown;
    answerNextDialog([&](QWidget* w) {
        for (const char* name : {"agentIpEdit", "readCommunityEdit", "writeCommunityEdit", "serialNoEdit"})
            shown << w->findChild<QLineEdit*>(QLatin1String(name))->text();
        shown << w->findChild<QComboBox*>(QStringLiteral("snmpVerComboBox"))->currentText();
        // Changed before Cancel, so the edit would enable OK if it leaked into the record.
        w->findChild<QLineEdit*>(QStringLiteral("agentIpEdit"))->setText(QStringLiteral("10.9.9.9"));
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("snmpOptionsButton"))->click();
    // The record's SNMP fields reach the options dialog unchanged; the version is last because it
    // was collected last.
    QCOMPARE(shown, (QStringList{"192.168.10.21", "public", "private", "HR-17", "v2c"}));
    // Cancelled: the record keeps its address, so nothing changed.
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

void TestAddUpsWindow::editOpensWithOkOff_data()
{
    QTest::addColumn<Ups>("device");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("port");

    QTest::newRow("serial") << serialUps() << "KITE PRO RACK"
                            << "RS232"
                            << "COM3";
    QTest::newRow("SNMP") << harrierOnSnmp() << "HARRIER RT"
                          << "SNMP" << QString();
    QTest::newRow("USB") << Ups(UpsRecord("9", "Plover_USB").on("usb").called("Desk")) << "PLOVER"
                         << "USB" << QString();
    // The dialog must match the interface regardless of case and still select RS232.
    Ups upperCase = harrierOnSerial();
    upperCase.communication = QStringLiteral("RS232");
    QTest::newRow("interface in upper case") << upperCase << "HARRIER RT"
                                             << "RS232"
                                             << "COM1";
}

void TestAddUpsWindow::editOpensWithOkOff()
{
    QFETCH(Ups, device);
    QFETCH(QString, model);
    QFETCH(QString, interface);
    QFETCH(QString, port);

    Fixture f;
    f.dialog.editDevice(device);
    f.dialog.setConfiguredUps({device});
    QCOMPARE(f.box("upsModelBox")->currentText(), model);
    QCOMPARE(f.box("communicationInterfaceBox")->currentText(), interface);
    // The port box's current text is empty for rows not on RS232.
    QCOMPARE(f.box("communicationPortBox")->currentText(), port);
    QCOMPARE(f.nameEdit()->text(), device.user_defined_name);
    // A freshly loaded record is unchanged, so OK starts off.
    QVERIFY(!f.ok()->isEnabled());
    // Re-choosing what is already there changes nothing either.
    f.choose("communicationInterfaceBox", interface);
    QVERIFY(!f.ok()->isEnabled());
}

void TestAddUpsWindow::okFollowsEdits()
{
    Fixture f;
    f.dialog.editDevice(harrierOnSnmp());
    f.dialog.show();
    QVERIFY(!f.ok()->isEnabled());

    // Each step performs one action and states whether OK must then be on; the what text names the
    // step in a failure.
    struct Step
    {
        std::function<void()> act;
        bool ok;
        const char* what;
    };
    // OK follows the difference from the record, not whether an edit happened: putting a field
    // back turns OK off, and name, community and serial compare with case.
    const QList<Step> steps = {
        {[&] { f.typeName(QStringLiteral("Hall 2")); }, true, "name changed"},
        {[&] { f.typeName(QStringLiteral("Hall")); }, false, "name back"},
        {[&] { f.typeName(QStringLiteral("hall")); }, true, "name case counts"},
        {[&] { f.typeName(QStringLiteral("Hall")); }, false, "name back again"},
        {[&] {
             f.setSnmp({"192.168.10.22", "public", "private", "v2c", "HR-17"});
         },
         true, "address changed"},
        {[&] {
             f.setSnmp({"192.168.10.21", "public", "private", "v2c", "HR-17"});
         },
         false, "address back"},
        {[&] {
             f.setSnmp({"192.168.10.21", "Public", "private", "v2c", "HR-17"});
         },
         true, "community case"},
        {[&] {
             f.setSnmp({"192.168.10.21", "public", "private", "v1", "HR-17"});
         },
         true, "version"},
        {[&] {
             f.setSnmp({"192.168.10.21", "public", "private", "v2c", "hr-17"});
         },
         true, "serial case"},
        {[&] {
             f.setSnmp({"192.168.10.21", "public", "private", "v2c", "HR-17"});
         },
         false, "all back"},
        {[&] { f.choose("communicationInterfaceBox", QStringLiteral("USB")); }, true, "interface"},
        {[&] { f.choose("communicationInterfaceBox", QStringLiteral("SNMP")); }, false, "interface back"},
        {[&] { f.choose("upsModelBox", QStringLiteral("HARRIER RT PLUS")); }, true, "model"},
    };
    for (const Step& step : steps) {
        step.act();
        QVERIFY2(f.ok()->isEnabled() == step.ok, step.what);
    }
}

void TestAddUpsWindow::serialEditAcceptsItsBusyPort()
{
    Fixture f;
    f.dialog.editDevice(serialUps());
    f.dialog.show();
    // COM3 is busy, but it is the record's own port, so it is selected when editing.
    QCOMPARE(f.box("communicationPortBox")->currentText(), QStringLiteral("COM3"));
    QVERIFY(!f.ok()->isEnabled());
    f.choose("communicationPortBox", QStringLiteral("COM1"));
    QVERIFY(f.ok()->isEnabled());
    // Busy with another program, but an edit may name any port.
    f.choose("communicationPortBox", QStringLiteral("COM2"));
    QVERIFY(f.ok()->isEnabled());
    f.choose("communicationPortBox", QStringLiteral("COM3"));
    QVERIFY(!f.ok()->isEnabled());
    // Another model with RS232 keeps the port chosen.
    f.choose("upsModelBox", QStringLiteral("OSPREY"));
    QCOMPARE(f.box("communicationInterfaceBox")->currentText(), QStringLiteral("RS232"));
    QCOMPARE(f.box("communicationPortBox")->currentText(), QStringLiteral("COM3"));
    // OK is on because the model changed, though the interface and port did not.
    QVERIFY(f.ok()->isEnabled());
}

namespace {
// The single edit editSends applies to the loaded record before pressing OK.
enum class Change
{
    PortToCom1,
    ToUsb,
    ToSnmp,
    ToOsprey
};
} // namespace
// Registered so QTest can carry Change values in a data column.
Q_DECLARE_METATYPE(Change)

void TestAddUpsWindow::editSends_data()
{
    QTest::addColumn<Ups>("device");
    QTest::addColumn<Change>("change");
    // asks: whether the reset-events question must appear before the send.
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("sent");

    // An edit carries the record's id; a port change alone sends reset flag 0.
    QTest::newRow("port of a serial UPS")
        << serialUps() << Change::PortToCom1 << false
        << wire({"KitePro_Rack_RS232", "6", "rs232", "COM1", "", "", "", "", "", "0", "Reception"});
    // Flag 1 follows the accepted question; the texts R&D and w<1> come out escaped.
    QTest::newRow("Harrier RT from RS232 to SNMP asks")
        << harrierOnSerial() << Change::ToSnmp << true
        << wire({"HarrierRT_SNMP", "7", "snmp", "", "10.1.1.9", "R&amp;D", "w&lt;1&gt;", "v2c", "", "1",
                 "Rack"});
    QTest::newRow("Harrier RT from RS232 to USB does not")
        << harrierOnSerial() << Change::ToUsb << false
        << wire({"HarrierRT_USB", "7", "usb", "", "", "", "", "", "", "0", "Rack"});
    // Leaving SNMP drops the address, communities and version but keeps serial number HR-17.
    QTest::newRow("Harrier RT from SNMP to USB asks, address dropped")
        << harrierOnSnmp() << Change::ToUsb << true
        << wire({"HarrierRT_USB", "8", "usb", "", "", "", "", "", "HR-17", "1", "Hall"});
    // Osprey keeps RS232 and COM3 from the record; only the model changes, yet that is enough to
    // ask.
    QTest::newRow("another model asks")
        << serialUps() << Change::ToOsprey << true
        << wire({"Osprey_RS232", "6", "rs232", "COM3", "", "", "", "", "", "1", "Reception"});
}

void TestAddUpsWindow::editSends()
{
    QFETCH(Ups, device);
    QFETCH(Change, change);
    QFETCH(bool, asks);
    QFETCH(QString, sent);

    Fixture f;
    QVERIFY(f.start());
    f.dialog.editDevice(device);
    // Both the serial UPS and the edited record count as configured, so the class check sees the
    // edited device among them.
    f.dialog.setConfiguredUps({serialUps(), device});
    switch (change) {
    case Change::PortToCom1:
        f.choose("communicationPortBox", QStringLiteral("COM1"));
        break;
    case Change::ToUsb:
        f.choose("communicationInterfaceBox", QStringLiteral("USB"));
        break;
    case Change::ToSnmp:
        f.choose("communicationInterfaceBox", QStringLiteral("SNMP"));
        f.setSnmp({"10.1.1.9", "R&D", "w<1>", "v2c", ""});
        break;
    case Change::ToOsprey:
        f.choose("upsModelBox", QStringLiteral("OSPREY"));
        break;
    }
    QVERIFY(f.ok()->isEnabled());
    // Stays null when no question is expected, and is then never dereferenced.
    QSharedPointer<LxTest::SeenBox> question;
    if (asks)
        question = answerNextMessageBox(QMessageBox::Yes);
    f.ok()->click();
    if (asks) {
        QVERIFY(question->seen);
        QCOMPARE(question->windowTitle, QStringLiteral("Uwaga"));
        QCOMPARE(question->text, resetQuestion);
    }
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.sentNames(), (QStringList{"change_ups", "get_available_ports"}));
    QCOMPARE(f.payloadOf(QStringLiteral("change_ups")), sent);
}

// "No" sends nothing and leaves the dialog as the user left it; the next OK asks
// again and sends the same change, not one rebuilt from a half-applied record.
void TestAddUpsWindow::noToTheResetKeepsTheEntries()
{
    Fixture f;
    QVERIFY(f.start());
    f.dialog.editDevice(harrierOnSerial());
    f.dialog.setConfiguredUps({harrierOnSerial()});
    f.choose("communicationInterfaceBox", QStringLiteral("SNMP"));
    f.setSnmp({"10.1.1.9", "public", "private", "v1", ""});
    f.typeName(QStringLiteral("Rack B"));

    // Answering No closes the question but not the dialog: it stays open with result Rejected, its
    // entries untouched and OK still on.
    auto question = answerNextMessageBox(QMessageBox::No);
    f.ok()->click();
    QVERIFY(question->seen);
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.sentNames(), QStringList());
    QCOMPARE(f.box("communicationInterfaceBox")->currentText(), QStringLiteral("SNMP"));
    QCOMPARE(f.nameEdit()->text(), QStringLiteral("Rack B"));
    QVERIFY(f.ok()->isEnabled());
    // Starts the second attempt from an empty request log.
    f.rig.server.clearRequests();

    question = answerNextMessageBox(QMessageBox::Yes);
    f.ok()->click();
    QVERIFY(question->seen);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.sentNames(), (QStringList{"change_ups", "get_available_ports"}));
    QCOMPARE(f.payloadOf(QStringLiteral("change_ups")), wire({"HarrierRT_SNMP", "7", "snmp", "", "10.1.1.9",
                                                              "public", "private", "v1", "", "1", "Rack B"}));
}

// The session ends while the question is open: Yes then sends nothing, with
// the password gone, and the dialog stays as the user left it.
void TestAddUpsWindow::logoutDuringTheResetQuestionSendsNothing()
{
    Fixture f;
    QVERIFY(f.start());
    f.dialog.editDevice(harrierOnSerial());
    f.dialog.setConfiguredUps({harrierOnSerial()});
    f.choose("upsModelBox", QStringLiteral("OSPREY"));
    QVERIFY(f.ok()->isEnabled());
    // answerNextDialog is used rather than answerNextMessageBox, so the log-out happens while the
    // question is still open, before Yes is clicked.
    const auto question = answerNextDialog([&f](QWidget* w) {
        f.logOut();
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
    });
    f.ok()->click();
    QVERIFY(question->seen);
    QCOMPARE(question->text, resetQuestion);
    QVERIFY(f.dialog.isVisible());
    // The result is still Rejected because the dialog never accepted.
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.box("upsModelBox")->currentText(), QStringLiteral("OSPREY"));
    QCOMPARE(f.sentNames(), QStringList());
}

void TestAddUpsWindow::oneDevicePerClass_data()
{
    QTest::addColumn<QStringList>("configured");
    QTest::addColumn<QString>("edited"); // empty: a new device
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("refused");

    // KiteLCD_USB and the Wren II Pro share class 1, so adding the second device is refused.
    QTest::newRow("second of class 1") << QStringList{"KiteLCD_USB"} << QString() << "WREN II PRO" << true;
    QTest::newRow("class 1 free") << QStringList{"KitePro_USB"} << QString() << "WREN II PRO" << false;
    QTest::newRow("classes 2 and 3 are apart")
        << QStringList{"HarrierRT_6_10_USB"} << QString() << "HARRIER RT" << false;
    QTest::newRow("second of class 4") << QStringList{"Wren_Avr_USB"} << QString() << "WREN AVR" << true;
    // Editing the only member of a class into another model of that class is allowed.
    QTest::newRow("change within its class") << QStringList{"KiteLCD_USB"} << "KiteLCD_USB"
                                             << "PLOVER" << false;
    // Editing KitePro_USB into Plover would join KiteLCD_USB's class, so it is refused.
    QTest::newRow("change into an occupied class")
        << QStringList{"KiteLCD_USB", "KitePro_USB"} << "KitePro_USB"
        << "PLOVER" << true;
}

void TestAddUpsWindow::oneDevicePerClass()
{
    QFETCH(QStringList, configured);
    QFETCH(QString, edited);
    QFETCH(QString, model);
    QFETCH(bool, refused);

    Fixture f;
    QVERIFY(f.start());
    QList<Ups> records;
    for (int i = 0; i < configured.size(); ++i)
        records << UpsRecord(QString::number(20 + i), configured.at(i)).on(QStringLiteral("usb"));
    if (!edited.isEmpty())
        f.dialog.editDevice(records.at(configured.indexOf(edited)));
    f.dialog.setConfiguredUps(records);
    f.choose("upsModelBox", model);
    f.typeName(QStringLiteral("Biuro"));

    // A refusal comes first; an allowed change of model asks about the events.
    QSharedPointer<LxTest::SeenBox> box;
    // A refusal is answered with Ok. An allowed edit changes the model and so gets the reset
    // question, answered Yes. An allowed new device opens no box at all.
    if (refused || !edited.isEmpty())
        box = answerNextMessageBox(refused ? QMessageBox::Ok : QMessageBox::Yes);
    f.ok()->click();
    if (refused) {
        QVERIFY(box->seen);
        QCOMPARE(box->windowTitle, QStringLiteral("Uwaga"));
        QCOMPARE(box->text, classRefusal);
        // The refusal leaves the dialog open with the chosen model still selected.
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.box("upsModelBox")->currentText(), model);
        QCOMPARE(f.sentNames(), QStringList());
        return;
    }
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    const QString request = edited.isEmpty() ? QStringLiteral("set_new_ups") : QStringLiteral("change_ups");
    QCOMPARE(f.sentNames(), (QStringList{request, "get_available_ports"}));
}

// OK stays after the session ended: pressed, it sends nothing and says why.
void TestAddUpsWindow::okAfterLogoutRefusesAndSaysWhy()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose("upsModelBox", QStringLiteral("PLOVER"));
    f.typeName(QStringLiteral("Desk"));
    QVERIFY(f.ok()->isEnabled());
    f.logOut();
    QVERIFY(f.ok()->isEnabled());
    f.ok()->click();
    QVERIFY(f.dialog.isVisible());
    // Exactly one box is expected, compared by title and text.
    QCOMPARE(LxTest::takeMessageBoxes(),
             (QList<LxTest::ShownBox>{{"Sesja zakończona",
                                       "Sesja administratora zakończyła się, zmiany nie zostały wysłane. "
                                       "Zaloguj się ponownie, aby je wysłać."}}));
    QCOMPARE(f.sentNames(), QStringList());
}

void TestAddUpsWindow::logInAgainTakesTheSessionUp_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("same host") << "127.0.0.1";
    QTest::newRow("host changed") << "127.0.0.2";
}

// What was typed before the session ended is sent after a log-in on the same
// service host, never to another one.
void TestAddUpsWindow::logInAgainTakesTheSessionUp()
{
    QFETCH(QString, host);
    const bool sameHost = host == QLatin1String("127.0.0.1");
    Fixture f;
    QVERIFY(f.start());
    f.choose("upsModelBox", QStringLiteral("PLOVER"));
    f.typeName(QStringLiteral("Desk"));
    f.logOut();
    // Setting a new host before logging in again makes the new session belong to another service.
    f.controller.setHost(host);
    f.rig.logIn(f.controller);
    QVERIFY(f.ok()->isEnabled());
    // accept() is called directly, as OK would; on a changed host it must not close the dialog.
    f.dialog.accept();
    QCOMPARE(f.dialog.isVisible(), !sameHost);
    // The host is set back so that the later wait in sentNames runs against the rig.
    f.controller.setHost(QStringLiteral("127.0.0.1"));
    if (!sameHost) {
        // Clears any boxes the refused accept left open before returning.
        LxTest::closeAllMessageBoxes();
        return;
    }
    // Checked by containment, not by the full list, and the typed name must appear in the payload.
    QVERIFY(f.sentNames().contains(QStringLiteral("set_new_ups")));
    QVERIFY2(f.payloadOf(QStringLiteral("set_new_ups")).contains(QStringLiteral("Desk")),
             qPrintable(f.payloadOf(QStringLiteral("set_new_ups"))));
}

void TestAddUpsWindow::cancelSendsNothing()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose("upsModelBox", QStringLiteral("PLOVER"));
    f.typeName(QStringLiteral("Desk"));
    // Cancel rejects and hides the dialog without sending a request.
    f.dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.sentNames(), QStringList());
}

// The moc include that follows is needed because TestAddUpsWindow is declared with Q_OBJECT inside
// this .cpp.
LX_TEST_MAIN(TestAddUpsWindow)
#include "tst_addupswindow.moc"
