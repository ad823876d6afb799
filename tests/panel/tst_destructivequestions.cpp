// Every question whose Yes sends, removes or resets something, answered with
// the keyboard the way a hurried user does: Enter (and Escape) never say Yes.
// And every administrator request, question or dialog, made after the session
// it was opened in has ended: nothing of it reaches the service.
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/applicationconfigurationwindow.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/base/passwordchangewindow.h"
#include "panel/connectwithservicewindow.h"
#include "panel/events/networkconfigurationwindow.h"
#include "panel/logs/loggingconfigurationwindow.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "panel/upstreeelement.h"
#include "panel/upstreewidget.h"
#include "panel/virtualization/virtcentwindowtabhosts.h"
#include "panelrig.h"
#include "tests/panel/virtualization/vcrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/handlertable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <memory>

using Luminorix::Utils::Ups;

namespace {
// Each value names one confirmation whose Yes sends, removes or resets something.
// keyboardNeverSaysYes switches on it twice: first to pick how the Scene is opened, then to pick
// the action that raises the question. keyboardNeverSaysYes_data pairs each value with the exact
// text its box must show.
enum class Question
{
    EmergencyPowerOff,
    BatteryWearReset,
    StoredEmergencyPowerOff,
    StoredCommand,
    DeviceEventsReset,
    RemoveComputer,
    UnsavedNetClientPassword,
    RemoveDevice,
    RemoveVirtualizationHost
};
// What an administrator sends, by the dialog or question that sends it.
enum class Request
{
    // nothingOutsideTheSession splits these values in two. For the six that raise a question, the
    // session ends while the box is open and then Yes is clicked. For the rest, the session ends
    // before the dialog's OK or button is pressed.
    PasswordChange,
    RemoveDevice,
    NetworkSave,
    NetworkSavedOnClosing,
    RemoveComputer,
    ApplicationSettings,
    SmtpTest,
    AddDevice,
    DeviceEventsReset,
    AddVirtualDevice,
    LoggingSettings,
    DeviceConfiguration,
    RemoveVirtualizationHost
};
// How the session ends while the dialog or question is open.
enum class End
{
    Restart, // with another administrator password
    HostChange
};
} // namespace
// Registering the three enums lets QTest::addColumn and QFETCH carry them as data columns; the
// data functions depend on it.
Q_DECLARE_METATYPE(Question)
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(End)

namespace {
// Presses `key` on the next box as a user would: the box active, the key to the
// button that has the focus. A key that leaves the box open fails the test.
QSharedPointer<LxTest::SeenBox> pressOnNextBox(Qt::Key key)
{
    // The callback runs when the next box appears. The returned SeenBox is what the test later
    // reads as seen->seen and seen->text.
    return LxTest::answerNextDialog([key](QWidget* box) {
        // The box is activated and the test waits until it is active, so the key reaches it the
        // way a real key press would, not as an event posted to a background window.
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the focused widget only if that widget is inside the box, so Enter acts
        // on whatever button has the focus; otherwise it goes to the box itself.
        QTest::keyClick(focus && focus->window() == box ? focus : box, key);
        // All message boxes are closed before failing, so a modal box left open does not block the
        // remaining rows.
        if (box->isVisible()) {
            LxTest::closeAllMessageBoxes();
            QFAIL("the key left the box open");
        }
    });
}

// One dialog at its question, on a controller connected to the stand-in, wired
// as its opener wires it; the test stands in for the opener's relay.
struct Scene
{
    // The service the controller is logged into by the constructor. openWindow and openHosts bring
    // their own services and leave this one unused.
    ServiceRig rig;
    // The link the configuration, network, device, password, settings and logging dialogs are
    // wired to.
    Luminorix::UpsSocketController controller;
    // Passed to the dialogs and to connectToService in place of the opener's relay; the
    // configuration window's map also arrives through its deviceConfiguration slot.
    DialogRelay relay;
    // Handed by pointer to AddUpsWindow and ApplicationConfigurationWindow. It is declared before
    // the dialog pointers, so it is destroyed after them.
    QList<Luminorix::Utils::SerialPort> ports{{QStringLiteral("COM1"), true}};
    // Each opener fills only the pointer for its own dialog; the others stay null, and the test
    // code reads them only for the request it opened.
    std::unique_ptr<UPSConfigurationWindow> configuration;
    std::unique_ptr<AddUpsWindow> deviceDialog;
    std::unique_ptr<NetworkConfigurationWindow> network;
    std::unique_ptr<PanelRig> panel;
    std::unique_ptr<VcRig> vc;
    std::unique_ptr<VirtCentWindowTabHosts> hosts;
    std::unique_ptr<PasswordChangeWindow> password;
    std::unique_ptr<ApplicationConfigurationWindow> settings;
    std::unique_ptr<AddVirtualUpsWindow> virtualDialog;
    std::unique_ptr<LoggingConfigurationWindow> logging;
    // The service on 127.0.0.2 that a change of host goes to, with its own password.
    std::unique_ptr<ServiceRig> other;
    // The stand-in and the link the question's Yes would send through.
    ServiceRig* service = &rig;
    // sentSince and endSession go through service and link, never through rig and controller,
    // because openWindow and openHosts repoint both to their own rig. A host change also repoints
    // service.
    Luminorix::UpsSocketController* link = &controller;

    // The questions are the administrator's: each dialog opens within a session.
    Scene() { rig.logIn(controller); }

    // The connect is attempted only after listen succeeds, and either failure makes the opener
    // return false.
    bool listen() { return rig.listen() && rig.connect(controller); }

    // The configuration dialog of device "1" fed from the stand-in, `key` set to `value`.
    bool openConfiguration(const QString& model, const QMap<QString, QString>& map, const QString& key,
                           const QString& value)
    {
        // The world holds exactly one device, "1", and its configuration becomes `map`. This is
        // the map the dialog reads back, so the stored value is what the question depends on.
        rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), model, QStringLiteral("usb"),
                                                      QStringLiteral("UPS"))});
        rig.world.device(QStringLiteral("1"))->configuration = map;
        // The window is wired and shown before listening, so the configuration reply has a
        // connected window to reach.
        configuration.reset(new UPSConfigurationWindow(UpsRecord(QStringLiteral("1"), model)));
        connectToService(configuration.get(), &controller, relay);
        // The controller's upsConfiguration signal goes to the relay, which feeds the map to the
        // window as the opener would.
        QObject::connect(&controller, &Luminorix::UpsSocketController::upsConfiguration, &relay,
                         &DialogRelay::deviceConfiguration);
        configuration->show();
        if (!listen())
            return false;
        // As the window opens the dialog: the device chosen, then its map asked for.
        controller.sendChangeUpsOnInterface(1);
        controller.getUpsConfiguration();
        QWidget* editor = nullptr;
        // Waits up to 20 seconds for a child whose objectName is `key`. The editor is assigned
        // inside the lambda, so it is set as soon as the widget built from the map appears.
        if (!QTest::qWaitFor([&] { return (editor = configuration->findChild<QWidget*>(key)); }, 20000))
            return false;
        // A checkbox is checked only for the value "1" and a line edit takes the text; any other
        // kind of editor fails the opener.
        if (auto* box = qobject_cast<QCheckBox*>(editor))
            box->setChecked(value == QLatin1String("1"));
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(value);
        else
            return false;
        return true;
    }
    // As the window does: what Save accepted goes out.
    void saveConfiguration()
    {
        // The question is raised inside this click, which returns only after the box is answered.
        configuration->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        // Only an accepted dialog sends, so a No or Escape on the question leaves nothing for
        // sentSince to find.
        if (configuration->result() == QDialog::Accepted)
            controller.setUpsConfiguration(configuration->currentConfiguration());
    }

    // Seeds two computers, one group holding computer 1, no events, and a net-client password for
    // 192.168.1.20. With `passwordChanged` it also changes that computer's password through the
    // dialog, so closing without saving raises the unsaved-password question.
    bool openNetwork(bool passwordChanged)
    {
        const QString id = QStringLiteral("1");
        const QVector<Computer> computers{
            computer(0, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1")),
            computer(1, QStringLiteral("Biuro"), QStringLiteral("192.168.1.20"))};
        // The payloads are built with the same serializers the program uses, so the window parses
        // them exactly as it would parse real ones.
        rig.world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(computers)));
        rig.world.setGroupsPayload(id, QString::fromUtf8(Luminorix::serializeGroups(
                                           {group(0, QStringLiteral("Serwerownia"), {1})}, id)));
        rig.world.setEventsPayload(id, QString::fromUtf8(Luminorix::serializeEvents({}, id)));
        // Stored so the old password typed into the change dialog below matches.
        rig.world.setNetclientPassword(QStringLiteral("192.168.1.20"), QStringLiteral("stare"));
        if (!listen())
            return false;
        // Created after listening, because requestNetworkConfiguration sends immediately.
        network.reset(new NetworkConfigurationWindow(UpsRecord(id, QStringLiteral("KitePro_USB")), relay));
        connectToService(network.get(), &controller, relay);
        network->requestNetworkConfiguration(id);
        network->show();
        const auto* session = network->findChild<DialogSession*>();
        // The DialogSession reports isRead only after the lists arrive; acting earlier would click
        // on empty trees.
        if (!QTest::qWaitFor([session] { return session->isRead(); }, 20000))
            return false;
        if (!passwordChanged)
            return true;
        auto* tree = network->findChild<QTreeWidget*>(QStringLiteral("networkElementsTree"));
        tree->expandAll();
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QStringLiteral("Biuro"), Qt::MatchExactly | Qt::MatchRecursive);
        // Without the "Biuro" item the password button would have no computer selected.
        if (found.isEmpty())
            return false;
        tree->setCurrentItem(found.first());
        // Registered before the click, because the password dialog opens modally inside it.
        const auto changed = LxTest::answerNextDialog([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("passEdit"))->setText(QStringLiteral("stare"));
            dialog->findChild<QLineEdit*>(QStringLiteral("newPassEdit"))->setText(QStringLiteral("nowe"));
            dialog->findChild<QLineEdit*>(QStringLiteral("newPassRepeatedEdit"))
                ->setText(QStringLiteral("nowe"));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        network->findChild<QPushButton*>(QStringLiteral("changePassButton"))->click();
        // If the password dialog never appeared, nothing was changed and the unsaved question
        // could not follow.
        if (!changed->seen)
            return false;
        // "Hasło zostało zmienione": a note, not the question.
        return QTest::qWaitFor([] { return LxTest::closeAllMessageBoxes() > 0; }, 20000);
    }

    // PanelRig runs its own service and controller, so service and link are repointed. Device "14"
    // is shown as "Zeta", the opener waits for it in the tree, logs in, and selects it for
    // deleteActionHandler(0).
    bool openWindow()
    {
        panel.reset(new PanelRig);
        service = panel.get();
        if (!panel->start({PanelRig::device(QStringLiteral("14"), QStringLiteral("KitePro_USB"),
                                            QStringLiteral("Zeta"))}) ||
            !QTest::qWaitFor([this] { return panel->elementByText(QStringLiteral("Zeta")); }, 20000))
            return false;
        // Taken after start, since the panel's controller is the one that would send the removal.
        link = panel->controller();
        panel->logIn();
        panel->tree()->setCurrentItem(panel->elementByText(QStringLiteral("Zeta")));
        return true;
    }
    // VcRig carries its own rig and controller, so service and link are repointed before start.
    bool openHosts()
    {
        vc.reset(new VcRig);
        service = &vc->rig;
        link = &vc->controller;
        if (!vc->start())
            return false;
        hosts.reset(new VirtCentWindowTabHosts(&vc->controller));
        connectToService(hosts.get(), &vc->controller);
        hosts->requestVirtualizationCenterHostList();
        hosts->show();
        // Waits until the hosts tab reaches its HostShown mode, so the remove button has a shown
        // host to act on.
        return QTest::qWaitFor([this] { return hosts->mode() == VirtCentWindowTabHosts::HostShown; }, 20000);
    }

    // A serial Harrier being edited into an Osprey: OK asks to reset its events.
    bool openSerialDeviceAsOsprey()
    {
        // The demo world, loaded before listening, is what the dialog reads.
        rig.world.loadDemo();
        if (!listen())
            return false;
        // The device sits on COM1 over rs232, the one port offered in `ports`.
        const Ups harrier = UpsRecord(QStringLiteral("7"), QStringLiteral("HarrierRT_RS232"))
                                .on(QStringLiteral("rs232"), QStringLiteral("COM1"));
        deviceDialog.reset(new AddUpsWindow(&ports));
        connectToService(deviceDialog.get(), &controller, relay);
        // The device is set for editing and listed among the configured devices before the model
        // is changed.
        deviceDialog->editDevice(harrier);
        deviceDialog->setConfiguredUps({harrier});
        deviceDialog->show();
        auto* models = deviceDialog->findChild<QComboBox*>(QStringLiteral("upsModelBox"));
        models->setCurrentIndex(models->findText(QStringLiteral("OSPREY")));
        return true;
    }
    // Asks to remove "Biuro" from the network dialog's available computers.
    void removeComputer()
    {
        // value(0) yields null when "Biuro" is missing, and setCurrentItem(nullptr) then leaves
        // nothing selected for the remove button.
        auto* available = network->findChild<QTreeWidget*>(QStringLiteral("availableComputers"));
        available->expandAll();
        available->setCurrentItem(
            available->findItems(QStringLiteral("Biuro"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
        network->findChild<QPushButton*>(QStringLiteral("removeComputerButton"))->click();
    }
    bool openPassword()
    {
        if (!listen())
            return false;
        password.reset(new PasswordChangeWindow(QStringLiteral("127.0.0.1"), &controller));
        connectToService(password.get(), &controller, relay);
        password->show();
        return true;
    }
    bool openSettings()
    {
        if (!listen())
            return false;
        // The settings window reads its configuration and counts as open only once its
        // DialogSession is read.
        settings.reset(new ApplicationConfigurationWindow(&ports, {}, {}, relay));
        connectToService(settings.get(), &controller, relay);
        settings->requestApplicationConfiguration();
        settings->show();
        const auto* session = settings->findChild<DialogSession*>();
        return QTest::qWaitFor([session] { return session->isRead(); }, 20000);
    }
    bool openNewDevice()
    {
        if (!listen())
            return false;
        // With no configured devices, choosing PLOVER gives OK a new device to add.
        deviceDialog.reset(new AddUpsWindow(&ports));
        connectToService(deviceDialog.get(), &controller, relay);
        deviceDialog->setConfiguredUps({});
        deviceDialog->show();
        auto* models = deviceDialog->findChild<QComboBox*>(QStringLiteral("upsModelBox"));
        models->setCurrentIndex(models->findText(QStringLiteral("PLOVER")));
        return true;
    }
    bool openVirtualDevice()
    {
        if (!listen())
            return false;
        // One parallel unit of device "7" is offered and its item is checked, so OK has a virtual
        // device to build.
        virtualDialog.reset(new AddVirtualUpsWindow);
        connectToService(virtualDialog.get(), &controller, relay);
        const Ups unit = UpsRecord(QStringLiteral("7"), QStringLiteral("HarrierRT_6_10_USB"))
                             .on(QStringLiteral("usb"))
                             .unit(true, QStringLiteral("1"));
        virtualDialog->setConfiguredUps({});
        virtualDialog->displayAvailableParallelDevices({unit});
        virtualDialog->show();
        auto* tree = virtualDialog->findChild<QTreeWidget*>();
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        return true;
    }
    // The logging values come from the Ups record; nothing is requested from the service, so OK
    // stays off until a value changes.
    bool openLogging()
    {
        if (!listen())
            return false;
        logging.reset(new LoggingConfigurationWindow);
        connectToService(logging.get(), &controller, relay);
        const Ups ups = UpsRecord(QStringLiteral("1"), QStringLiteral("KitePro_USB"))
                            .on(QStringLiteral("usb"))
                            .logging(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("10"));
        logging->setUpsConfiguration(ups);
        logging->show();
        return true;
    }

    // Ends the session as `end` says, and waits until the link is up again: on
    // the same service restarted, or on another one on 127.0.0.2.
    bool endSession(End end)
    {
        // The link is captured at entry, because a host change repoints service but keeps the same
        // controller. The spy is created before the link drops, so the reconnection is counted.
        Luminorix::UpsSocketController* c = link;
        QSignalSpy connected(c, &Luminorix::UpsSocketController::upsConnected);
        if (end == End::Restart) {
            // A 50 ms reconnect interval keeps the restart case short.
            ServiceRig::Timing timing = c->timing();
            timing.reconnectMs = 50;
            c->setTiming(timing);
            // After stopping, the test waits until polling stops, so the reconnection after
            // restart is a new connection rather than the old one still polling.
            service->server.stop();
            if (!QTest::qWaitFor([c] { return !c->isPolling(); }, 20000))
                return false;
            // Back with another password: the session held meanwhile ends when the link asks.
            service->world.setAdminPassword(QStringLiteral("inne hasło"));
            if (!service->server.restart())
                return false;
            // Succeeds only when the link has reconnected and the session is no longer active; a
            // reconnect that kept the session fails.
            return QTest::qWaitFor([&] { return connected.count() > 0 && !c->session()->isActive(); }, 20000);
        } else {
            // The second service gets the simulation handlers and a different password, and
            // listens on the first one's port so only the address differs.
            other.reset(new ServiceRig);
            other->world.setAdminPassword(QStringLiteral("inne hasło"));
            LxSim::installHandlers(other->world, other->server.responder());
            if (!other->server.listen(QHostAddress(QStringLiteral("127.0.0.2")), service->server.port()))
                return false;
            // Accepting the window with the new address moves the controller to the other host.
            // The session must already be inactive right after accept, or the change is treated as
            // failed.
            ConnectWithServiceWindow host;
            connectToService(&host, c, relay);
            host.findChild<QLineEdit*>(QStringLiteral("ipEdit"))->setText(QStringLiteral("127.0.0.2"));
            host.accept();
            if (c->session()->isActive())
                return false;
            // From here on, sentSince reads the other service's requests.
            service = other.get();
        }
        return QTest::qWaitFor([&] { return connected.count() > 0; }, 20000);
    }

    // Names of the requests the stand-in got after `since`, once all sent has arrived.
    QStringList sentSince(int since)
    {
        // Waits until everything the link sent has arrived. If that fails, the single name "no
        // fence" is returned instead of the real list.
        if (!service->waitForAllSent(*link))
            return {QStringLiteral("no fence")};
        // Names before index `since` were sent while the scene was being opened.
        return service->server.requestNames().mid(since);
    }
};
} // namespace

class TestDestructiveQuestions : public QObject
{
    Q_OBJECT

private slots:
    // Each test function, and each data row, gets a fresh ModalWatchdog.
    void init() { watchdog.reset(new LxTest::ModalWatchdog); }
    void cleanup()
    {
        // Boxes are closed before the watchdog goes, so a failed row leaves no modal box behind
        // for the next one.
        LxTest::closeAllMessageBoxes();
        watchdog.reset();
    }
    void keyboardNeverSaysYes_data();
    void keyboardNeverSaysYes();
    void nothingOutsideTheSession_data();
    void nothingOutsideTheSession();
    void loggedOutQuestionStillCloses_data();
    void loggedOutQuestionStillCloses();

private:
    std::unique_ptr<LxTest::ModalWatchdog> watchdog;
};

void TestDestructiveQuestions::keyboardNeverSaysYes_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    // Each entry becomes two rows, Enter and Escape, so the 9 questions give 18 rows.
    const struct
    {
        const char* name;
        Question question;
        const char* text;
    } questions[] = {
        {"EPO", Question::EmergencyPowerOff, "Nastąpi awaryjne wyłączenie zasilania (EPO). Czy kontynuować?"},
        {"battery wear reset", Question::BatteryWearReset,
         "Nastąpi reset licznika zużycia baterii.\nFunkcję resetu należy wykonać jednorazowo, "
         "niezwłocznie po każdej wymianie baterii w UPS. Czy kontynuować?"},
        {"EPO stored on, another change", Question::StoredEmergencyPowerOff,
         "Nastąpi awaryjne wyłączenie zasilania (EPO). Czy kontynuować?"},
        {"command stored on, another change", Question::StoredCommand,
         "Zapisanie konfiguracji wyśle do urządzenia polecenia:\n- Zdalne wyłączenie UPS\nCzy kontynuować?"},
        {"device events reset", Question::DeviceEventsReset,
         "Konfiguracja dla tego zasilacza zostanie przywrócona do domyślnych zdarzeń. Czy kontynuować?"},
        {"remove computer", Question::RemoveComputer,
         "Czy na pewno usunąć komputer? \nSpowoduje to usunięcie komputera ze wszystkich grup."},
        {"unsaved net-client password", Question::UnsavedNetClientPassword,
         "Konieczne jest zachowanie konfiguracji. Czy zachować? "},
        {"remove device", Question::RemoveDevice, "Potwierdź usunięcie urządzenia"},
        {"remove virtualization host", Question::RemoveVirtualizationHost,
         "Czy na pewno chcesz usunąć wybrany host:\n„Host A”?"},
    };
    for (const auto& q : questions) {
        // The key is stored as an int and cast back to Qt::Key in the test.
        QTest::addRow("%s, Enter", q.name) << q.question << int(Qt::Key_Return) << QString::fromUtf8(q.text);
        QTest::addRow("%s, Escape", q.name) << q.question << int(Qt::Key_Escape) << QString::fromUtf8(q.text);
    }
}

void TestDestructiveQuestions::keyboardNeverSaysYes()
{
    QFETCH(Question, question);
    QFETCH(int, key);
    QFETCH(QString, text);

    // The Scene lives on the stack and is destroyed with everything it opened when the row ends.
    Scene s;
    using Map = QMap<QString, QString>;
    switch (question) {
    case Question::EmergencyPowerOff:
        QVERIFY(s.openConfiguration(QStringLiteral("Harrier33_SNMP"), Map{{"epo", "0"}},
                                    QStringLiteral("epo"), QStringLiteral("1")));
        break;
    case Question::BatteryWearReset:
        QVERIFY(s.openConfiguration(QStringLiteral("OspreyRT_SNMP"), Map{{"reset_battery_error", "0"}},
                                    QStringLiteral("reset_battery_error"), QStringLiteral("1")));
        break;
    case Question::StoredEmergencyPowerOff:
        QVERIFY(s.openConfiguration(QStringLiteral("Harrier33_SNMP"),
                                    Map{{"epo", "1"}, {"shutdown_delay", "5"}},
                                    QStringLiteral("shutdown_delay"), QStringLiteral("7")));
        break;
    case Question::StoredCommand:
        QVERIFY(s.openConfiguration(QStringLiteral("KitePro_USB"),
                                    Map{{"remote_turn_off_ups", "1"}, {"shutdown_delay", "5"}},
                                    QStringLiteral("shutdown_delay"), QStringLiteral("7")));
        break;
    case Question::DeviceEventsReset:
        QVERIFY(s.openSerialDeviceAsOsprey());
        break;
    case Question::RemoveComputer:
    // Both cases open the network dialog; only the unsaved-password question needs the password
    // changed first.
    case Question::UnsavedNetClientPassword:
        QVERIFY(s.openNetwork(question == Question::UnsavedNetClientPassword));
        break;
    case Question::RemoveDevice:
        QVERIFY(s.openWindow());
        break;
    case Question::RemoveVirtualizationHost:
        QVERIFY(s.openHosts());
        break;
    }

    // Read after the opening switch, because openWindow and openHosts repoint s.service.
    const int since = s.service->server.requests().size();
    // Set up before the action, since each action raises its box modally and returns only after it
    // is answered.
    const auto seen = pressOnNextBox(Qt::Key(key));
    QDialog* dialog = nullptr;
    // dialog stays null for the device removal and the host removal, whose questions are not
    // raised from a QDialog the test holds.
    switch (question) {
    case Question::EmergencyPowerOff:
    case Question::BatteryWearReset:
    case Question::StoredEmergencyPowerOff:
    case Question::StoredCommand:
        dialog = s.configuration.get();
        s.saveConfiguration();
        break;
    case Question::DeviceEventsReset:
        dialog = s.deviceDialog.get();
        s.deviceDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        break;
    case Question::RemoveComputer:
        dialog = s.network.get();
        s.removeComputer();
        break;
    case Question::UnsavedNetClientPassword:
        dialog = s.network.get();
        // With a changed password unsaved, Cancel asks whether to save; No or Escape must not
        // save.
        s.network->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        break;
    case Question::RemoveDevice:
        // Acts on the element selected by openWindow.
        s.panel->win().deleteActionHandler(0);
        break;
    case Question::RemoveVirtualizationHost:
        s.hosts->findChild<QPushButton*>(QStringLiteral("btn_remove_host"))->click();
        break;
    }
    QVERIFY(seen->seen);
    // The exact text identifies which question was answered, e.g. the battery row expects the full
    // two-line wording.
    QCOMPARE(seen->text, text);
    // No box may stay open after the key, including a second question raised by the answer.
    QCOMPARE(LxTest::visibleMessageBoxes().size(), 0);
    // The dialog is closed or left open, but never accepted.
    if (dialog)
        QVERIFY(dialog->result() != QDialog::Accepted);
    const QStringList sent = s.sentSince(since);
    // The window goes on polling the service meanwhile: only the removal counts.
    if (s.panel)
        QVERIFY2(!sent.contains(QStringLiteral("remove_ups")), qPrintable(sent.join(QLatin1Char(' '))));
    else
        QCOMPARE(sent, QStringList());
}

void TestDestructiveQuestions::nothingOutsideTheSession_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<End>("end");
    QTest::addColumn<QStringList>("names");
    // An edit whose text must survive, and the text typed into it.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");

    // `names` lists requests that must not reach the service. Empty `edit` and `typed` mean the
    // row has no typed text to check.
    const struct
    {
        const char* name;
        Request request;
        QStringList names;
        const char* edit;
        const char* typed;
    } requests[] = {
        {"password change",
         Request::PasswordChange,
         {"get_password", "change_password"},
         "newPassEdit",
         "nowe"},
        {"remove device", Request::RemoveDevice, {"remove_ups"}, "", ""},
        {"network save", Request::NetworkSave, {"all_computers", "events", "groups"}, "", ""},
        {"network saved on closing",
         Request::NetworkSavedOnClosing,
         {"all_computers", "events", "groups"},
         "",
         ""},
        {"remove computer", Request::RemoveComputer, {"remove_computer"}, "", ""},
        {"application settings",
         Request::ApplicationSettings,
         {"application_configuration"},
         "logDirPathEdit",
         "D:/logi"},
        {"SMTP test", Request::SmtpTest, {"smtp2_send_test_mail"}, "serverEdit", "smtp.example.com"},
        {"add device", Request::AddDevice, {"set_new_ups"}, "upsNameEdit", "Biuro"},
        {"device events reset", Request::DeviceEventsReset, {"change_ups"}, "", ""},
        {"add virtual device", Request::AddVirtualDevice, {"set_new_ups"}, "", ""},
        {"logging settings", Request::LoggingSettings, {"change_log_config"}, "", ""},
        {"device configuration", Request::DeviceConfiguration, {"set_ups_configuration"}, "epo", ""},
        {"remove virtualization host",
         Request::RemoveVirtualizationHost,
         {"set_virtualization_center_remove_host"},
         "",
         ""},
    };
    for (const auto& r : requests) {
        // Each request runs under both ways of ending, so the 13 requests give 26 rows.
        for (End end : {End::Restart, End::HostChange}) {
            QTest::addRow("%s, %s", r.name, end == End::Restart ? "restart" : "host change")
                << r.request << end << r.names << QString::fromLatin1(r.edit) << QString::fromUtf8(r.typed);
        }
    }
}

// The dialog or question opened by the administrator, the session ended under
// it, then Yes or OK: nothing reaches the service, the user is told, and the
// dialog stays open with what was typed.
void TestDestructiveQuestions::nothingOutsideTheSession()
{
    QFETCH(Request, request);
    QFETCH(End, end);
    QFETCH(QStringList, names);
    QFETCH(QString, edit);
    QFETCH(QString, typed);

    Scene s;
    QWidget* dialog = nullptr;
    // dialog stays null for the device removal and the host removal; the checks on typed text and
    // visibility then do not apply.
    switch (request) {
    case Request::PasswordChange:
        QVERIFY(s.openPassword());
        dialog = s.password.get();
        break;
    case Request::RemoveDevice:
        QVERIFY(s.openWindow());
        break;
    case Request::NetworkSave:
    case Request::RemoveComputer:
    case Request::NetworkSavedOnClosing:
        QVERIFY(s.openNetwork(request == Request::NetworkSavedOnClosing));
        dialog = s.network.get();
        break;
    case Request::ApplicationSettings:
    case Request::SmtpTest:
        QVERIFY(s.openSettings());
        dialog = s.settings.get();
        break;
    case Request::AddDevice:
        QVERIFY(s.openNewDevice());
        dialog = s.deviceDialog.get();
        break;
    case Request::DeviceEventsReset:
        QVERIFY(s.openSerialDeviceAsOsprey());
        dialog = s.deviceDialog.get();
        break;
    case Request::AddVirtualDevice:
        QVERIFY(s.openVirtualDevice());
        dialog = s.virtualDialog.get();
        break;
    case Request::LoggingSettings:
        QVERIFY(s.openLogging());
        dialog = s.logging.get();
        // Something to send: OK is off with nothing changed.
        dialog->findChild<QSpinBox*>(QStringLiteral("intervalSpinBox"))->stepUp();
        break;
    case Request::DeviceConfiguration:
        QVERIFY(s.openConfiguration(QStringLiteral("Harrier33_SNMP"), {{"epo", "0"}}, QStringLiteral("epo"),
                                    QStringLiteral("1")));
        dialog = s.configuration.get();
        break;
    case Request::RemoveVirtualizationHost:
        QVERIFY(s.openHosts());
        break;
    }
    // Typed after opening, so the dialog must keep it across the end of the session.
    if (!typed.isEmpty())
        dialog->findChild<QLineEdit*>(edit)->setText(typed);
    // The old password and the repeated new password are filled in so the change would otherwise
    // be valid; newPassEdit already got `typed`.
    if (request == Request::PasswordChange) {
        s.password->findChild<QLineEdit*>(QStringLiteral("passEdit"))
            ->setText(QStringLiteral("Quillmarberon"));
        s.password->findChild<QLineEdit*>(QStringLiteral("newPassRepeatedEdit"))->setText(typed);
    }

    // A question ends the session while it is open; a dialog before its OK.
    bool ended = false;
    // Runs inside the question box: it ends the session while the box is open, then clicks Yes.
    // `ended` is captured by reference, because the box is answered only inside the action below.
    const auto endThenYes = [&s, &ended, end](QWidget* box) {
        ended = s.endSession(end);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    };
    // These six raise a question before sending; the rest send straight from their dialog.
    const bool question = request == Request::RemoveDevice || request == Request::NetworkSavedOnClosing ||
                          request == Request::RemoveComputer || request == Request::DeviceEventsReset ||
                          request == Request::DeviceConfiguration ||
                          request == Request::RemoveVirtualizationHost;
    QSharedPointer<LxTest::SeenBox> seen;
    if (question) {
        seen = LxTest::answerNextDialog(endThenYes);
    } else {
        ended = s.endSession(end);
        if (!ended && end == End::HostChange && !s.other->server.isListening())
            QSKIP("127.0.0.2 is not usable here");
    }
    // For dialogs this is already the service after the change. For questions, the end happens
    // later inside the box, so this is still the first service.
    const ServiceRig* asked = s.service;
    int since = asked->server.requests().size();

    // Clicks OK on the dialog's button box, the same path a user takes.
    const auto ok = [](QWidget* d) {
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    switch (request) {
    case Request::PasswordChange:
    case Request::ApplicationSettings:
    case Request::AddDevice:
    case Request::DeviceEventsReset:
    case Request::AddVirtualDevice:
    case Request::LoggingSettings:
        ok(dialog);
        break;
    case Request::RemoveDevice:
        s.panel->win().deleteActionHandler(0);
        break;
    case Request::NetworkSave:
        // The lists as read: Save is off with nothing changed, the dialog's own save path is not.
        s.network->accept();
        break;
    case Request::NetworkSavedOnClosing:
        s.network->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        break;
    case Request::RemoveComputer:
        s.removeComputer();
        break;
    case Request::SmtpTest:
        // The remaining SMTP fields are filled so the test button would otherwise send.
        s.settings->findChild<QLineEdit*>(QStringLiteral("portEdit"))->setText(QStringLiteral("25"));
        s.settings->findChild<QLineEdit*>(QStringLiteral("senderAddressEdit"))
            ->setText(QStringLiteral("ups@example.com"));
        s.settings->findChild<QLineEdit*>(QStringLiteral("timeoutEdit"))->setText(QStringLiteral("30"));
        s.settings->findChild<QPushButton*>(QStringLiteral("testSmtpButton"))->click();
        break;
    case Request::DeviceConfiguration:
        s.saveConfiguration();
        break;
    case Request::RemoveVirtualizationHost:
        s.hosts->findChild<QPushButton*>(QStringLiteral("btn_remove_host"))->click();
        break;
    }
    if (question)
        QVERIFY(seen->seen);
    // Repeats the skip for questions, whose host change happened inside the box.
    if (!ended && end == End::HostChange && s.other && !s.other->server.isListening())
        QSKIP("127.0.0.2 is not usable here");
    QVERIFY(ended);

    // Every request the new service got came after the change, so all of them are counted.
    if (s.service != asked)
        since = 0; // the host changed while the question was open
    const QStringList sent = s.sentSince(since);
    for (const QString& name : names)
        QVERIFY2(!sent.contains(name), qPrintable(sent.join(QLatin1Char(' '))));
    // Each box says its own truth: a removal confirmed in the session is not
    // made in another; changes typed for one service never go to another.
    QString told = QStringLiteral("Sesja administratora zakończyła się, zmiany nie zostały wysłane. "
                                  "Zaloguj się ponownie, aby je wysłać.");
    if (request == Request::RemoveDevice)
        told = QStringLiteral("Sesja administratora zakończyła się, urządzenie nie zostało usunięte.");
    else if (end == End::HostChange)
        told =
            QStringLiteral("Panel łączy się teraz z inną usługą (%1) niż ta, w której otwarto to okno (%2). "
                           "Zmiany nie zostały wysłane i nie mogą zostać wysłane z tego okna.")
                .arg(s.link->host(), QStringLiteral("127.0.0.1"));
    const QList<LxTest::ShownBox> boxes = LxTest::takeMessageBoxes();
    // Title and text are matched as a pair; on failure the first box's text is printed.
    QVERIFY2(boxes.contains({QStringLiteral("Sesja zakończona"), told}),
             qPrintable(boxes.isEmpty() ? QStringLiteral("no box") : boxes.constFirst().text));
    if (dialog) {
        // The dialog must stay visible, and the text typed into it must be unchanged.
        QVERIFY(dialog->isVisible());
        if (!typed.isEmpty())
            QCOMPARE(dialog->findChild<QLineEdit*>(edit)->text(), typed);
    }
}

void TestDestructiveQuestions::loggedOutQuestionStillCloses_data()
{
    QTest::addColumn<bool>("escape");
    // Each row closes the question a different way: Escape, or a click on No.
    QTest::newRow("Escape") << true;
    QTest::newRow("No") << false;
}

// A log-out greys the dialog's own buttons, not those of the question it has
// open: No and Escape still close it, and nothing is removed.
void TestDestructiveQuestions::loggedOutQuestionStillCloses()
{
    QFETCH(bool, escape);
    Scene s;
    QVERIFY(s.openNetwork(false));
    // openNetwork does not repoint s.service, so the rig's own request count is the baseline.
    const int since = s.rig.server.requests().size();
    bool noEnabled = false;
    const auto seen = LxTest::answerNextDialog([&](QWidget* widget) {
        // As the window logs out.
        s.controller.setPassword(QString());
        auto* box = qobject_cast<QMessageBox*>(widget);
        // Read after the log-out, so it records whether No is still usable once logged out.
        noEnabled = box->button(QMessageBox::No)->isEnabled();
        if (escape) {
            box->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box));
            // The key goes to the box itself once it is active, not to a focused button.
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(QMessageBox::No)->click();
        }
        if (box->isVisible()) {
            LxTest::closeAllMessageBoxes();
            QFAIL("the question stayed open");
        }
    });
    // The question opens inside this call, and the callback answers it.
    s.removeComputer();
    QVERIFY(seen->seen);
    QVERIFY(noEnabled);
    // Closing the question must not bring up any other box, such as a session-ended note.
    QVERIFY(LxTest::takeMessageBoxes().isEmpty());
    auto* available = s.network->findChild<QTreeWidget*>(QStringLiteral("availableComputers"));
    // "Biuro" is still listed exactly once, so the No or Escape removed nothing locally either.
    QCOMPARE(available->findItems(QStringLiteral("Biuro"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    // The service got no removal request as well.
    QVERIFY(!s.sentSince(since).contains(QStringLiteral("remove_computer")));
}

LX_TEST_MAIN(TestDestructiveQuestions)
#include "tst_destructivequestions.moc"
