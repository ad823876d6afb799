/*
 * Drives the network configuration dialog against a local service rig and checks what it shows and
 * what it sends. Net fills the rig with serialized computers, groups and events, then connects and
 * logs in the controller. It builds the dialog on that controller and asks for the configuration,
 * and startLoaded waits until the dialog's session reports the lists as read. Tests press buttons
 * and answer the nested dialogs and boxes through handlers armed before the click that opens them,
 * since those run modally inside the click. Results are read from the trees, from the boxes taken,
 * and from the requests and payloads the rig recorded; a ModalWatchdog set to 30000 ms is made in
 * init and deleted in cleanup for each test.
 */
#include "common/helpers.h"
#include "common/showntext.h"
#include "link/framing.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/base/logindoor.h"
#include "panel/events/computerconfigurationwindow.h"
#include "panel/events/networkconfigurationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/replybuilder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <optional>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {
// The installation every test starts from: a local computer, two on the
// network (one written with a port), one without an address, and a member id
// that names no computer.
QVector<Computer> someComputers()
{
    // Id 0 has the loopback address, which the dialog shows as "localhost". Id 2 carries a port
    // and id 3 an empty address; the sorting and address checks rely on these cases.
    return {computer(0, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1"), QStringLiteral("a")),
            computer(1, QStringLiteral("Biuro & Co"), QStringLiteral("192.168.1.20"), QStringLiteral("b")),
            computer(2, QStringLiteral("Magazyn"), QStringLiteral("192.168.1.10:3052"), QStringLiteral("c")),
            computer(3, QStringLiteral("Pusty"), QString(), QStringLiteral("d"))};
}

QVector<Group> someGroups()
{
    // Group 0 lists 9, an id that no computer has, so its count of 4 exceeds its three rows. Group
    // 1 is "Default" and holds the local computer.
    return {group(0, QStringLiteral("Serwerownia"), {1, 2, 9, 3}), group(1, QStringLiteral("Default"), {0})};
}

QVector<Event> someEvents()
{
    // One event in group 0, numbered 1, with entry and exit expressions. The message action below
    // gives the tests a text to change.
    Event normal = stored(QStringLiteral("stateNormal"), 0, 1, QStringLiteral("stateNormal,ON,==,"),
                          QStringLiteral("stateNormal,OFF,==,"));
    normal.messageAction.reset(new MessageAction);
    normal.messageAction->message_text = QStringLiteral("Zasilanie wróciło");
    return {normal};
}

Luminorix::Utils::Ups someUps(bool sockets = false)
{
    // One model throughout; only the output-socket flag varies.
    return UpsRecord(QStringLiteral("1"), QStringLiteral("KitePro_USB")).sockets(sockets, false);
}

// The dialog on a controller connected to the stand-in, wired as the window
// opens it; the test stands in for the window's relay.
struct Net
{
    // The rig holds the service side: its world holds the stored lists and the reply order, and
    // its server records every request the tests inspect.
    ServiceRig rig;
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    std::unique_ptr<NetworkConfigurationWindow> dialog;
    // Copies that a test may change before start(), since start() serves these lists.
    QVector<Event> events = someEvents();
    QVector<Group> groups = someGroups();
    // Set: the link runs by itself at this timing instead of the quiet one.
    std::optional<ServiceRig::Timing> liveTiming;

    // The order of steps matters. The rig's payloads are set before it listens, and the dialog is
    // built only once the connection is up. The controller is logged in and wired to the dialog
    // before the configuration is asked for.
    bool start(const QStringList& order = {QStringLiteral("groups"), QStringLiteral("events"),
                                           QStringLiteral("all_computers")},
               const Luminorix::Utils::Ups& ups = someUps())
    {
        // Serialized from the test's own lists, so changes made to events or groups before start
        // are what the rig serves.
        rig.world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(someComputers())));
        rig.world.setGroupsPayload(ups.id, QString::fromUtf8(Luminorix::serializeGroups(groups, ups.id)));
        rig.world.setEventsPayload(ups.id, QString::fromUtf8(Luminorix::serializeEvents(events, ups.id)));
        // The reply names the rig answers the configuration read with, in that order; an empty
        // list answers nothing.
        rig.world.setNetworkReplyOrder(order);
        // The service lists the dialog's device, as the one the window opened it on.
        rig.world.setDevices(
            {LxSim::SimDevice::named(ups.id, ups.model_name, QStringLiteral("usb"), QStringLiteral("UPS"))});
        // If either the listen or the connection step fails, start returns false before any dialog
        // exists.
        if (!rig.listen() || !(liveTiming ? connectLive() : rig.connect(controller)))
            return false;
        dialog.reset(new NetworkConfigurationWindow(ups, relay));
        rig.logIn(controller);
        connectToService(dialog.get(), &controller, relay);
        // Asks with the device's id, which the rig records as the request's "id" value.
        dialog->requestNetworkConfiguration(ups.id);
        dialog->show();
        return true;
    }
    bool connectLive()
    {
        // The spy is made before reconnecting starts, so the first upsConfiguration is not missed.
        rig.attach(controller, *liveTiming);
        QSignalSpy configuration(&controller, &Luminorix::UpsSocketController::upsConfiguration);
        controller.startReconnecting();
        // Counts as connected once the controller has reported the device's configuration, within
        // 20 s.
        return QTest::qWaitFor([&] { return !configuration.isEmpty(); }, 20000);
    }
    // Loaded means the DialogSession child reports the lists as read; start() alone only asks.
    bool startLoaded()
    {
        return start() && QTest::qWaitFor([this] { return loaded(); }, 20000);
    }
    // The lists are read and shown.
    bool loaded() const { return dialog->findChild<DialogSession*>()->isRead(); }
    // findChild by object name, giving nullptr when the dialog has no such child.
    template <class W> W* w(const char* name) const { return dialog->findChild<W*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const { return w<QPushButton>(name); }
    QPushButton* saveButton() const
    {
        return w<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Save);
    }
    QPushButton* cancelButton() const
    {
        return w<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel);
    }
    QTreeWidget* network() const { return w<QTreeWidget>("networkElementsTree"); }
    QTreeWidget* available() const { return w<QTreeWidget>("availableComputers"); }
    AnswerWait* loadWait() const { return w<AnswerWait>("noResponseTimer"); }

    // Each group's text, then each member as two blanks, its name, " | " and its address; the
    // expectations are written in this form.
    QStringList networkTexts() const
    {
        QStringList texts;
        for (int i = 0; i < network()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* g = network()->topLevelItem(i);
            texts << g->text(0);
            for (int j = 0; j < g->childCount(); ++j)
                texts << QStringLiteral("  ") + g->child(j)->text(0) + QStringLiteral(" | ") +
                             g->child(j)->text(1);
        }
        return texts;
    }
    // Only the first top-level row, the header, and its children are listed; an empty tree gives
    // an empty list. The header plus the four computers makes the size of 5 that several tests
    // check.
    QStringList availableTexts() const
    {
        QStringList texts;
        if (QTreeWidgetItem* header = available()->topLevelItem(0)) {
            texts << header->text(0);
            for (int j = 0; j < header->childCount(); ++j)
                texts << QStringLiteral("  ") + header->child(j)->text(0) + QStringLiteral(" | ") +
                             header->child(j)->text(1);
        }
        return texts;
    }
    QTreeWidgetItem* find(QTreeWidget* tree, const QString& name) const
    {
        // An exact, recursive match: the first item with that name in column 0, children included,
        // or nullptr when there is none.
        const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void select(QTreeWidget* tree, const QString& name) const
    {
        QTreeWidgetItem* item = find(tree, name);
        // A failed check here ends only select, not the calling test, but the failure is still
        // recorded.
        QVERIFY2(item, qPrintable(name));
        tree->setCurrentItem(item);
    }
    // Names of the requests after the configuration was asked for.
    QStringList sentAfterLoading() const
    {
        QStringList names = rig.server.requestNames();
        // Keeps what follows the last read of the configuration. With no read, lastIndexOf gives
        // -1, +1 makes 0, and the whole list stays.
        names = names.mid(names.lastIndexOf(QStringLiteral("get_network_configuration")) + 1);
        // Status polls can come at any time, so they are dropped to leave only what the dialog
        // sent.
        names.removeAll(QStringLiteral("get_ups_device_state"));
        names.removeAll(QStringLiteral("get_ups_current_status_list"));
        names.removeAll(QStringLiteral("get_ups_configuration"));
        return names;
    }
};

// Fills the computer dialog that opens next and presses its OK; `then` runs
// while it is still open.
void answerComputerDialog(const QString& name, const QString& address, const QString& password,
                          const QString& groupName, std::function<void(ComputerConfigurationWindow*)> then)
{
    LxTest::answerNextDialog([=](QWidget* widget) {
        auto* dialog = qobject_cast<ComputerConfigurationWindow*>(widget);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("computerNameEdit"))->setText(name);
        // A null address or group name leaves that field as the dialog filled it, while an empty
        // but non-null string still clears it.
        if (!address.isNull())
            dialog->findChild<QLineEdit*>(QStringLiteral("computerAddressEdit"))->setText(address);
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(password);
        if (!groupName.isNull()) {
            auto* box = dialog->findChild<QComboBox*>(QStringLiteral("groupBox"));
            box->setCurrentIndex(box->findText(groupName));
        }
        // OK comes first, so `then` sees the dialog after its OK handling, while it is still up.
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        then(dialog);
    });
}
} // namespace

class TestNetworkConfigurationWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form_data();
    void form();
    void loading_data();
    void loading();
    void okSendsEverythingInOrder();
    void buttonsFollowSelection_data();
    void buttonsFollowSelection();
    void addComputer_data();
    void addComputer();
    void dismissedComputerDialogIgnoresLateAnswer();
    void knownAddressRefused_data();
    void knownAddressRefused();
    void removeComputer_data();
    void removeComputer();
    void groupsMembersAndFreedIds();
    void groupNameShownAsStored();
    void moveComputerIntoGroup();
    void cancelAfterPasswordChange_data();
    void cancelAfterPasswordChange();
    void sessionEndedSaveSendsAfterLogIn();
    void sessionEndedCancelAsksForButtonEdits();
    void listReplyDuringAnEditKeepsTheEdit();
    void emptyAdvancedEventRefused();
    void longMessageShownCutAndKept_data();
    void longMessageShownCutAndKept();
    void configurationTooLargeToReadBackRefused();
    void slowReadIsTheLinks_data();
    void slowReadIsTheLinks();

private:
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestNetworkConfigurationWindow::init()
{
    // A fresh watchdog per test, removed again in cleanup.
    watchdog = new LxTest::ModalWatchdog(30000);
}

void TestNetworkConfigurationWindow::cleanup()
{
    LxTest::closeAllMessageBoxes();
    delete watchdog;
}

void TestNetworkConfigurationWindow::form_data()
{
    QTest::addColumn<bool>("sockets");
    QTest::addColumn<QString>("model");
    // The events tree gains one column when the device has output sockets, giving 5 or 6.
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("advanced");
    QTest::newRow("no output sockets") << false << "KitePro_USB" << 5 << false;
    QTest::newRow("output socket") << true << "KitePro_USB" << 6 << false;
    QTest::newRow("advanced model") << false << "Falcon_3000" << 5 << true;
}

void TestNetworkConfigurationWindow::form()
{
    QFETCH(bool, sockets);
    QFETCH(QString, model);
    QFETCH(int, columns);
    QFETCH(bool, advanced);
    DialogRelay relay;
    // No controller is wired to this dialog, so it never loads and shows only its empty form.
    NetworkConfigurationWindow dialog(UpsRecord(QStringLiteral("1"), model).sockets(sockets, false), relay);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfiguracja zdarzeń"));
    QCOMPARE(dialog.findChild<QTreeWidget*>("eventsTree")->columnCount(), columns);
    for (const char* name : {"outputSocketActionLabel", "outputSocketBox", "outputSocketConfigurationButton"})
        QCOMPARE(dialog.findChild<QWidget*>(name)->isVisible(), sockets);
    QCOMPARE(dialog.findChild<QWidget*>("advancedConfigurationButton")->isVisible(), advanced);
    // Nothing can be saved or changed before the configuration is in.
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->isEnabled());
    // Everything that changes the configuration stays off until it is read.
    for (const char* name : {"addComputerButton", "addGroupButton", "discoverButton", "addEventButton"})
        QVERIFY(!dialog.findChild<QPushButton*>(name)->isEnabled());
}

void TestNetworkConfigurationWindow::loading_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("loads");
    // Groups and events may come in either order, as long as computers come last.
    QTest::newRow("groups, events, computers") << QStringList{"groups", "events", "all_computers"} << true;
    QTest::newRow("events, groups, computers") << QStringList{"events", "groups", "all_computers"} << true;
    // With computers answered before groups and events, the read does not complete.
    QTest::newRow("computers first") << QStringList{"all_computers", "groups", "events"} << false;
    QTest::newRow("no answer") << QStringList{} << false;
}

void TestNetworkConfigurationWindow::loading()
{
    QFETCH(QStringList, order);
    QFETCH(bool, loads);
    Net n;
    // Counts the events replies the controller receives.
    QSignalSpy replies(&n.controller, &Luminorix::UpsSocketController::eventsReceived);
    QVERIFY(n.start(order));
    // The read is asked for with the device id "1".
    QTRY_VERIFY(n.rig.server.requestNames().contains(QStringLiteral("get_network_configuration")));
    QCOMPARE(n.rig.requests(QStringLiteral("get_network_configuration")).first().value(QStringLiteral("id")),
             QStringLiteral("1"));
    // Any non-empty reply order sends an events reply, even the order that does not load.
    if (!order.isEmpty())
        QTRY_COMPARE(replies.count(), 1);

    if (!loads) {
        // Still waiting, with nothing to save and no group rows, while the read is incomplete.
        QVERIFY(n.loadWait()->isWaiting());
        QVERIFY(!n.saveButton()->isEnabled());
        QCOMPARE(n.network()->topLevelItemCount(), 0);
        // Forces the dialog's wait to run out at once instead of after its own time.
        n.loadWait()->expireNow();
        // Unanswered, the read is still the link's to wait for: no error yet.
        QCOMPARE(takeMessageBoxes(), order.isEmpty()
                                         ? QList<ShownBox>()
                                         : (QList<ShownBox>{{QStringLiteral("Błąd odczytu"),
                                                             QStringLiteral("Nie odczytano pliku "
                                                                            "konfiguracyjnego")}}));
        // With no answer at all, the dialog keeps waiting past its own time for the link; with
        // answers out of order it stops and reports.
        QCOMPARE(n.loadWait()->isOutlasting(), order.isEmpty());
        QVERIFY(n.dialog->isVisible());
        QVERIFY(!n.saveButton()->isEnabled());
        if (order.isEmpty()) {
            // The answers come late after all: the dialog completes as usual.
            const QString id = QStringLiteral("1");
            // Pushed in an order that loads: groups, then events, with computers last.
            n.rig.server.push("<groups>" + Luminorix::serializeGroups(someGroups(), id) + "</groups>");
            n.rig.server.push("<events>" + Luminorix::serializeEvents(someEvents(), id) + "</events>");
            n.rig.server.push("<all_computers>" + Luminorix::serializeComputers(someComputers()) +
                              "</all_computers>");
        } else {
            // Its questions are answered, if out of order: asked again, it completes.
            n.rig.world.setNetworkReplyOrder(
                {QStringLiteral("groups"), QStringLiteral("events"), QStringLiteral("all_computers")});
            // The dialog asks again itself, and this time the rig answers in the order that
            // completes.
            n.dialog->requestNetworkConfiguration(QStringLiteral("1"));
        }
    }
    // Both branches end loaded, as do the rows that loaded at once.
    QTRY_VERIFY(n.loaded());
    // Read, and nothing changed: nothing to save.
    QVERIFY(!n.saveButton()->isEnabled());
    QVERIFY(!n.loadWait()->isWaiting());
    QVERIFY(takeMessageBoxes().isEmpty());
    for (const char* name : {"addComputerButton", "addGroupButton", "discoverButton"})
        QVERIFY2(n.button(name)->isEnabled(), name);

    // Members under their group by address text (not by id order); the id
    // without a computer is counted but shows nothing.
    QCOMPARE(n.networkTexts(),
             (QStringList{"Serwerownia (4)", "  Pusty | ", "  Magazyn | 192.168.1.10:3052",
                          "  Biuro & Co | 192.168.1.20", "Default (1)", "  Serwer | localhost"}));
    // Group rows start collapsed. In the order checked above, the empty address comes first and
    // "…1.10:3052" comes before "…1.20", as '1' sorts before '2' at that place.
    QVERIFY(!n.network()->topLevelItem(0)->isExpanded());
    // The available list keeps id order, with one header row over all computers.
    QCOMPARE(n.availableTexts(),
             (QStringList{"Komputery dostępne w systemie Luminorix", "  Serwer | localhost",
                          "  Biuro & Co | 192.168.1.20", "  Magazyn | 192.168.1.10:3052", "  Pusty | "}));
    // The first group is selected and its events are listed.
    QCOMPARE(n.network()->currentItem(), n.network()->topLevelItem(0));
    auto* events = n.w<QTreeWidget>("eventsTree");
    QCOMPARE(events->topLevelItemCount(), 1);
    QCOMPARE(events->topLevelItem(0)->text(0), QStringLiteral("Praca w trybie sieciowym"));
    QCOMPARE(events->topLevelItem(0)->text(1), QStringLiteral("*"));
    QCOMPARE(events->topLevelItem(0)->text(2), QString());
    // The minimum size equals the maximum, so the dialog's size is fixed.
    QCOMPARE(n.dialog->minimumSize(), n.dialog->maximumSize());
}

void TestNetworkConfigurationWindow::okSendsEverythingInOrder()
{
    Net n;
    QVERIFY(n.startLoaded());
    QSignalSpy accepted(n.dialog.get(), &QDialog::accepted);
    // Saved as read: Save is off with nothing changed, the dialog's own accept still
    // writes the lists as they came.
    QVERIFY(!n.saveButton()->isEnabled());
    // accept() is called directly, since Save itself is disabled.
    n.dialog->accept();
    QCOMPARE(accepted.count(), 1);
    // Computers, then events, then groups, each sent once after the read.
    QTRY_COMPARE(n.sentAfterLoading(), (QStringList{"all_computers", "events", "groups"}));

    // '&' is escaped as &amp;, the port stays in the address, and the empty address goes out as an
    // empty element.
    QCOMPARE(
        n.rig.requests(QStringLiteral("all_computers")).first().payload(),
        QStringLiteral("<computer><computer_name>Serwer</computer_name><computer_address>127.0.0.1"
                       "</computer_address><computer_password>a</computer_password><computer_configId>0"
                       "</computer_configId></computer>"
                       "<computer><computer_name>Biuro &amp; Co</computer_name><computer_address>192.168.1.20"
                       "</computer_address><computer_password>b</computer_password><computer_configId>1"
                       "</computer_configId></computer>"
                       "<computer><computer_name>Magazyn</computer_name><computer_address>192.168.1.10:3052"
                       "</computer_address><computer_password>c</computer_password><computer_configId>2"
                       "</computer_configId></computer>"
                       "<computer><computer_name>Pusty</computer_name><computer_address></computer_address>"
                       "<computer_password>d</computer_password><computer_configId>3</computer_configId>"
                       "</computer>"));
    // The events payload starts with the device id, then each event with its expressions, number,
    // parent group and actions.
    QCOMPARE(
        n.rig.requests(QStringLiteral("events")).first().payload(),
        QStringLiteral("<ups_id>1</ups_id><event><event_state>stateNormal</event_state><expressionIn>"
                       "stateNormal,ON,==,</expressionIn><expressionOut>stateNormal,OFF,==,</expressionOut>"
                       "<event_number>1</event_number><event_parentId>0</event_parentId><actions>"
                       "<message_action><message_text>Zasilanie wróciło</message_text></message_action>"
                       "</actions></event>"));
    // The member id without a computer stays in the group.
    QCOMPARE(
        n.rig.requests(QStringLiteral("groups")).first().payload(),
        QStringLiteral("<ups_id>1</ups_id><group><group_name>Serwerownia</group_name>\n<group_configId>0"
                       "</group_configId>\n<computers><computer><computer_configId>1</computer_configId>"
                       "</computer><computer><computer_configId>2</computer_configId></computer><computer>"
                       "<computer_configId>9</computer_configId></computer><computer><computer_configId>3"
                       "</computer_configId></computer></computers></group><group><group_name>Default"
                       "</group_name>\n<group_configId>1</group_configId>\n<computers><computer>"
                       "<computer_configId>0</computer_configId></computer></computers></group>"));
}

void TestNetworkConfigurationWindow::buttonsFollowSelection_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("item");
    // changePass, edit, removeGroup, arrowDown, arrowUp, removeComputer
    QTest::addColumn<QString>("enabled");

    // After loading the first group is selected: 011000.
    QTest::newRow("group") << "network"
                           << "Serwerownia (4)"
                           << "011000";
    // The Default group turns all six buttons off.
    QTest::newRow("Default group") << "network"
                                   << "Default (1)"
                                   << "000000";
    // A member row allows a password change and moving it up, out of its group, and nothing else.
    QTest::newRow("computer in a group") << "network"
                                         << "Biuro & Co"
                                         << "100010";
    // A computer with no address is still a member row, not a group, so it gets the same buttons.
    QTest::newRow("computer without address is no group") << "network"
                                                          << "Pusty"
                                                          << "100010";
    // Every row of the available list keeps edit and remove group on, as in the loaded state. A
    // remote computer adds move down and remove.
    QTest::newRow("remote computer") << "available"
                                     << "Biuro & Co"
                                     << "011101";
    // The local computer can be moved into a group but not removed.
    QTest::newRow("local computer stays in the system") << "available"
                                                        << "Serwer"
                                                        << "011100";
    QTest::newRow("header") << "available"
                            << "Komputery dostępne w systemie Luminorix"
                            << "011000";
}

void TestNetworkConfigurationWindow::buttonsFollowSelection()
{
    QFETCH(QString, tree);
    QFETCH(QString, item);
    QFETCH(QString, enabled);
    Net n;
    QVERIFY(n.startLoaded());
    if (tree == QLatin1String("available"))
        n.select(n.available(), QStringLiteral("Serwer")); // something else first
    n.select(tree == QLatin1String("network") ? n.network() : n.available(), item);
    QString seen;
    // One '1' or '0' per button, in the order given in the data's comment.
    for (const char* name : {"changePassButton", "editButton", "removeGroupButton", "arrowDownButton",
                             "arrowUpButton", "removeComputerButton"})
        seen += n.button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(seen, enabled);
    if (tree != QLatin1String("network"))
        return;
    // Any selection in the network tree leaves the event buttons on.
    for (const char* name : {"addEventButton", "editEventButton", "removeEventButton"})
        QVERIFY(n.button(name)->isEnabled());
    // Remove group acts on groups only, whatever a computer item holds.
    n.button("removeGroupButton")->setEnabled(true);
    n.button("removeGroupButton")->click();
    // A group row, whose text ends with ')', is removed and leaves one group; a computer row
    // leaves both groups.
    QCOMPARE(n.network()->topLevelItemCount(), item.endsWith(QLatin1Char(')')) ? 1 : 2);
}

void TestNetworkConfigurationWindow::addComputer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("digest accepted") << "accepted";
    QTest::newRow("wrong password") << "wrong";
    QTest::newRow("no answer") << "silent";
}

void TestNetworkConfigurationWindow::addComputer()
{
    QFETCH(QString, answer);
    Net n;
    // Silent means the netclient never answers the digest request. Otherwise it holds "tajne", the
    // typed password, only in the accepted row, and "inne" makes the typed password wrong.
    if (answer == QLatin1String("silent"))
        n.rig.world.setNetclientSilent(true);
    else
        n.rig.world.setNetclientPassword(QStringLiteral("10.0.0.5"), answer == QLatin1String("accepted")
                                                                         ? QStringLiteral("tajne")
                                                                         : QStringLiteral("inne"));
    QVERIFY(n.startLoaded());

    // Filled inside the handler, which runs while the modal computer dialog is open during the
    // click below.
    QList<ShownBox> boxes;
    bool stayedOpen = false;
    answerComputerDialog(
        QStringLiteral("Nowy"), QStringLiteral("10.0.0.5"), QStringLiteral("tajne"),
        QStringLiteral("Default"), [&](ComputerConfigurationWindow* dialog) {
            // Exactly one digest request is sent, for the typed address.
            QTRY_COMPARE(n.rig.requests(QStringLiteral("get_netclient_pass")).size(), 1);
            QCOMPARE(n.rig.requests(QStringLiteral("get_netclient_pass"))
                         .first()
                         .value(QStringLiteral("netclient_address")),
                     QStringLiteral("10.0.0.5"));
            if (answer == QLatin1String("accepted")) {
                // A matching digest closes the computer dialog by itself.
                QTRY_VERIFY(!dialog->isVisible());
                return;
            }
            // Ends the wait at once, so the no-answer box shows.
            if (answer == QLatin1String("silent"))
                dialog->findChild<AnswerWait*>(QStringLiteral("noResponseTimer"))->expireNow();
            QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
            boxes = takeMessageBoxes();
            // Recorded before Cancel: a refusal leaves the computer dialog open.
            stayedOpen = dialog->isVisible();
            dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
    n.button("addComputerButton")->click();
    // Closed either way, the computer dialog is no longer a child of the main one.
    QVERIFY(n.dialog->findChildren<ComputerConfigurationWindow*>().isEmpty());

    if (answer == QLatin1String("accepted")) {
        // The next free id is 4; the computer joins the group chosen.
        QVERIFY(n.availableTexts().contains(QStringLiteral("  Nowy | 10.0.0.5")));
        QVERIFY(n.networkTexts().contains(QStringLiteral("Default (2)")));
        n.saveButton()->click();
        // Save sends the computer list once, with the new computer last.
        QTRY_COMPARE(n.rig.requests(QStringLiteral("all_computers")).size(), 1);
        QVERIFY(n.rig.requests(QStringLiteral("all_computers"))
                    .first()
                    .payload()
                    .endsWith(QStringLiteral(
                        "<computer><computer_name>Nowy</computer_name><computer_address>10.0.0.5"
                        "</computer_address><computer_password>tajne</computer_password>"
                        "<computer_configId>4</computer_configId></computer>")));
        return;
    }
    QVERIFY(stayedOpen);
    QCOMPARE(boxes,
             (QList<ShownBox>{answer == QLatin1String("wrong")
                                  ? ShownBox{QStringLiteral("Nieprawidłowe hasło"),
                                             QStringLiteral("Podane hasło administratora jest nieprawidłowe")}
                                  : ShownBox{QStringLiteral("Brak odpowiedzi"),
                                             QStringLiteral("Netclient jest nieosiągalny")}}));
    // The header plus the four computers, so nothing was added.
    QCOMPARE(n.availableTexts().size(), 5);
}

void TestNetworkConfigurationWindow::dismissedComputerDialogIgnoresLateAnswer()
{
    Net n;
    // The digest request goes unanswered, so the dialog is still waiting when Escape is pressed.
    n.rig.world.setNetclientSilent(true);
    QVERIFY(n.startLoaded());
    answerComputerDialog(QStringLiteral("Nowy"), QStringLiteral("10.0.0.5"), QStringLiteral("tajne"),
                         QString(), [&](ComputerConfigurationWindow* dialog) {
                             QTRY_COMPARE(n.rig.requests(QStringLiteral("get_netclient_pass")).size(), 1);
                             QVERIFY(dialog->findChild<AnswerWait*>()->isWaiting());
                             // Escape: counts as Cancel.
                             QTest::keyClick(dialog, Qt::Key_Escape);
                             QVERIFY(!dialog->findChild<AnswerWait*>()->isWaiting());
                         });
    n.button("addComputerButton")->click();
    // The matching digest comes after all: nobody waits for it any more.
    QSignalSpy digests(&n.controller, &Luminorix::UpsSocketController::netclientPass);
    // The late digest matches the typed password, so it would be accepted if anything still
    // compared it.
    n.rig.server.push(LxSim::ReplyBuilder::netclientPassword(hashPassword(QStringLiteral("tajne"))));
    // The controller does receive it.
    QTRY_COMPARE(digests.count(), 1);
    // Yet no computer is added and no box is raised.
    QCOMPARE(n.availableTexts().size(), 5);
    QVERIFY(takeMessageBoxes().isEmpty());
}

void TestNetworkConfigurationWindow::knownAddressRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString badAddress = QStringLiteral("Błędny adres komputera");
    const QString known = QStringLiteral("Istnieje już komputer o podanym adresie");
    QTest::newRow("configured address") << "Nowy"
                                        << "192.168.1.20" << badAddress << known;
    // Typed without a port, the address still matches the configured one that has a port, so ports
    // are left out of the comparison.
    QTest::newRow("configured with a port") << "Nowy"
                                            << "192.168.1.10" << badAddress << known;
    // It works the other way too: a typed port does not make a configured address new.
    QTest::newRow("typed with a port") << "Nowy"
                                       << "192.168.1.20:3052" << badAddress << known;
    QTest::newRow("no name") << ""
                             << "192.168.1.21"
                             << "Błędna nazwa komputera"
                             << "Nazwa komputera nie może być pusta.\n\nWprowadź nazwę komputera i spróbuj "
                                "ponownie.";
    // A name made only of blanks counts as empty.
    QTest::newRow("a name of blanks") << "  "
                                      << "192.168.1.21"
                                      << "Błędna nazwa komputera"
                                      << "Nazwa komputera nie może być pusta.\n\nWprowadź nazwę komputera i "
                                         "spróbuj ponownie.";
    QTest::newRow("no address")
        << "Nowy"
        << "" << badAddress
        << "Adres komputera nie może być pusty.\n\nWprowadź adres komputera i spróbuj "
           "ponownie.";
    // No refusal: title and text are empty, and the digest request goes out.
    QTest::newRow("new address") << "Nowy"
                                 << "192.168.1.21" << QString() << QString();
}

// The computer dialog refuses, before asking anything, what could not be a computer
// of the network or one that is there already.
void TestNetworkConfigurationWindow::knownAddressRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const bool refused = !title.isEmpty();
    Net n;
    n.rig.world.setNetclientSilent(true);
    QVERIFY(n.startLoaded());
    QSharedPointer<LxTest::SeenBox> refusal;
    LxTest::answerNextDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<ComputerConfigurationWindow*>(widget);
        dialog->findChild<QLineEdit*>(QStringLiteral("computerNameEdit"))->setText(name);
        dialog->findChild<QLineEdit*>(QStringLiteral("computerAddressEdit"))->setText(address);
        // Armed before OK, which raises the box during its click.
        if (refused)
            refusal = LxTest::answerNextMessageBox();
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        // The dialog waits for the digest only when nothing was refused.
        QCOMPARE(dialog->findChild<AnswerWait*>()->isWaiting(), !refused);
        // Cancel closes the dialog in both cases, so the click that opened it returns.
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    n.button("addComputerButton")->click();
    if (refused) {
        QCOMPARE(refusal->windowTitle, title);
        QCOMPARE(refusal->text, text);
        // Over the dialog it is about, not wherever the main window lies.
        QCOMPARE(refusal->over, QStringLiteral("ComputerConfigurationWindow"));
        // A refusal sends nothing to the netclient.
        QVERIFY(n.rig.requests(QStringLiteral("get_netclient_pass")).isEmpty());
    } else {
        QTRY_COMPARE(n.rig.requests(QStringLiteral("get_netclient_pass")).size(), 1);
    }
}

void TestNetworkConfigurationWindow::removeComputer_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestNetworkConfigurationWindow::removeComputer()
{
    QFETCH(bool, yes);
    Net n;
    QVERIFY(n.startLoaded());
    n.select(n.available(), QStringLiteral("Biuro & Co"));
    // Yes or No answers the confirmation that the remove click raises.
    const auto seen = LxTest::answerNextMessageBox(yes ? QMessageBox::Yes : QMessageBox::No);
    n.button("removeComputerButton")->click();
    QCOMPARE(seen->windowTitle, QStringLiteral("Uwaga!"));
    QCOMPARE(seen->text,
             QStringLiteral(
                 "Czy na pewno usunąć komputer? \nSpowoduje to usunięcie komputera ze wszystkich grup."));
    if (!yes) {
        // After No, the list keeps the header and four computers, and no request goes out.
        QCOMPARE(n.availableTexts().size(), 5);
        QVERIFY(n.rig.requests(QStringLiteral("remove_computer")).isEmpty());
        return;
    }
    // At once, before any OK.
    QTRY_COMPARE(n.rig.requests(QStringLiteral("remove_computer")).size(), 1);
    // The request names the removed computer's id, 1, and it is sent before any save.
    QCOMPARE(n.rig.requests(QStringLiteral("remove_computer")).first().value(QStringLiteral("id")),
             QStringLiteral("1"));
    // The rig's own computer list no longer has it.
    QVERIFY(!n.rig.world.computersPayload().contains(QStringLiteral("Biuro")));
    QVERIFY(!n.availableTexts().contains(QStringLiteral("  Biuro & Co | 192.168.1.20")));
    // It is also removed from group 0, whose four members become three.
    QCOMPARE(n.networkTexts().first(), QStringLiteral("Serwerownia (3)"));
    // With the row gone, the buttons for an available computer are off.
    QVERIFY(!n.button("arrowDownButton")->isEnabled());
    QVERIFY(!n.button("removeComputerButton")->isEnabled());
}

// A name is the user's text, markers and all: none of it is filled in.
void TestNetworkConfigurationWindow::groupNameShownAsStored()
{
    Net n;
    // Changed before start, so the rig serves this name; "%1" and "%2" are what QString::arg would
    // replace.
    n.groups[0].group_name = QStringLiteral("Lab %1 %2");
    QVERIFY(n.startLoaded());
    QCOMPARE(n.networkTexts().first(), QStringLiteral("Lab %1 %2 (4)"));
    // As read: through the dialog's accept, Save being off.
    QVERIFY(!n.saveButton()->isEnabled());
    n.dialog->accept();
    QTRY_COMPARE(n.rig.requests(QStringLiteral("groups")).size(), 1);
    // Sent back with the markers as they were.
    QVERIFY(n.rig.requests(QStringLiteral("groups")).first().payload().contains(QStringLiteral("Lab %1 %2")));
}

void TestNetworkConfigurationWindow::groupsMembersAndFreedIds()
{
    Net n;
    QVERIFY(n.startLoaded());
    // Removing the first group frees id 0 and keeps its event.
    n.select(n.network(), QStringLiteral("Serwerownia (4)"));
    n.button("removeGroupButton")->click();
    // The group's members and count go with it, and Default remains.
    QCOMPARE(n.networkTexts(), (QStringList{"Default (1)", "  Serwer | localhost"}));
    // Its event is no longer shown, though it is kept for id 0.
    QCOMPARE(n.w<QTreeWidget>("eventsTree")->topLevelItemCount(), 0);

    // A new group with one member takes the freed id, and with it that event.
    LxTest::answerNextDialog([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("groupNameEdit"))->setText(QStringLiteral("Nowa"));
        auto* availableTree = dialog->findChild<QTreeWidget*>(QStringLiteral("availableComputersTree"));
        availableTree->setCurrentItem(
            availableTree->findItems(QStringLiteral("Magazyn"), Qt::MatchExactly).first());
        // Magazyn joins the new group before OK.
        dialog->findChild<QPushButton*>(QStringLiteral("addToGroupButton"))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    n.button("addGroupButton")->click();
    // The new group goes last, with its one member.
    QCOMPARE(n.networkTexts(), (QStringList{"Default (1)", "  Serwer | localhost", "Nowa (1)",
                                            "  Magazyn | 192.168.1.10:3052"}));
    n.select(n.network(), QStringLiteral("Nowa (1)"));
    // Id 0 is taken again, so the kept event shows under the new group.
    QCOMPARE(n.w<QTreeWidget>("eventsTree")->topLevelItemCount(), 1);

    // Editing: members moved count even when the dialog is cancelled; the name only on OK.
    LxTest::answerNextDialog([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("groupNameEdit"))->setText(QStringLiteral("Inna"));
        auto* members = dialog->findChild<QTreeWidget*>(QStringLiteral("computersInGroupTree"));
        members->setCurrentItem(members->topLevelItem(0));
        dialog->findChild<QPushButton*>(QStringLiteral("removeFromGroupButton"))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    n.button("editButton")->click();
    // Cancel kept the name "Nowa", but the removed member stays removed, giving (0).
    QCOMPARE(n.networkTexts(), (QStringList{"Default (1)", "  Serwer | localhost", "Nowa (0)"}));
}

void TestNetworkConfigurationWindow::moveComputerIntoGroup()
{
    Net n;
    QVERIFY(n.startLoaded());
    // Nothing chosen: a warning, nothing else.
    n.available()->setCurrentItem(n.available()->topLevelItem(0));
    // Forced on, so the click reaches the check that warns.
    n.button("arrowDownButton")->setEnabled(true);
    auto warning = LxTest::answerNextMessageBox();
    n.button("arrowDownButton")->click();
    QCOMPARE(warning->text, QStringLiteral("Wybierz komputer z listy dostępnych komputerów"));

    // The same move twice: the second time finds Magazyn already in Default.
    for (int pass = 0; pass < 2; ++pass) {
        n.select(n.available(), QStringLiteral("Magazyn"));
        QString label;
        LxTest::answerNextDialog([&](QWidget* chooser) {
            // The chooser's label names the computer being moved.
            label = chooser->findChild<QLabel*>()->text();
            auto* box = chooser->findChild<QComboBox*>();
            box->setCurrentIndex(box->findText(QStringLiteral("Default")));
            chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        n.button("arrowDownButton")->click();
        QCOMPARE(label, QStringLiteral("Wybierz grupę do której chcesz dodać komputer Magazyn"));
    }
    // The second time the group already holds it.
    QCOMPARE(takeMessageBoxes(),
             (QList<ShownBox>{
                 {QStringLiteral("Uwaga!"), QStringLiteral("Wybrana grupa zawiera już ten komputer")}}));
    // Added once, so Default has two members, not three.
    QVERIFY(n.networkTexts().contains(QStringLiteral("Default (2)")));

    // Up takes it out of that group again.
    n.network()->expandAll();
    QTreeWidgetItem* defaultGroup = n.find(n.network(), QStringLiteral("Default (2)"));
    for (int i = 0; i < defaultGroup->childCount(); ++i) {
        // Picks Magazyn's row under Default, not the one under group 0.
        if (defaultGroup->child(i)->text(0) == QLatin1String("Magazyn"))
            n.network()->setCurrentItem(defaultGroup->child(i));
    }
    // Up removes it from Default only; group 0 still has its four.
    n.button("arrowUpButton")->click();
    QVERIFY(n.networkTexts().contains(QStringLiteral("Default (1)")));
    QVERIFY(n.networkTexts().contains(QStringLiteral("Serwerownia (4)")));
}

void TestNetworkConfigurationWindow::cancelAfterPasswordChange_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes saves") << "yes";
    QTest::newRow("no discards") << "no";
    QTest::newRow("box closed keeps the dialog") << "closed";
}

void TestNetworkConfigurationWindow::cancelAfterPasswordChange()
{
    QFETCH(QString, answer);
    Net n;
    // The netclient at Biuro's address has the password "stare", which the dialog below types as
    // the old one.
    n.rig.world.setNetclientPassword(QStringLiteral("192.168.1.20"), QStringLiteral("stare"));
    QVERIFY(n.startLoaded());
    n.network()->expandAll();
    n.select(n.network(), QStringLiteral("Biuro & Co"));
    LxTest::answerNextDialog([&](QWidget* dialog) {
        // The title names the computer's address.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zmień hasło dla 192.168.1.20"));
        dialog->findChild<QLineEdit*>(QStringLiteral("passEdit"))->setText(QStringLiteral("stare"));
        dialog->findChild<QLineEdit*>(QStringLiteral("newPassEdit"))->setText(QStringLiteral("nowe"));
        dialog->findChild<QLineEdit*>(QStringLiteral("newPassRepeatedEdit"))->setText(QStringLiteral("nowe"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Waits for the password dialog to close before the handler returns.
        QTRY_VERIFY(!dialog->isVisible());
    });
    n.button("changePassButton")->click();
    // Sent at once, with the new password, before any save.
    QCOMPARE(n.rig.requests(QStringLiteral("change_netclient_password")).size(), 1);
    QCOMPARE(
        n.rig.requests(QStringLiteral("change_netclient_password")).first().value(QStringLiteral("password")),
        QStringLiteral("nowe"));
    // A box confirms the change.
    QCOMPARE(takeMessageBoxes(),
             (QList<ShownBox>{{QStringLiteral("Zmiana hasła"), QStringLiteral("Hasło zostało zmienione")}}));

    // Armed for the box that the Cancel click raises; "closed" shuts it without pressing a button.
    const auto seen = LxTest::answerNextDialog([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (answer == QLatin1String("yes"))
            box->button(QMessageBox::Yes)->click();
        else if (answer == QLatin1String("no"))
            box->button(QMessageBox::No)->click();
        else
            box->close();
    });
    n.cancelButton()->click();
    QCOMPARE(seen->windowTitle, QStringLiteral("Hasło dla elementu sieciowego zostało zmienione."));
    QCOMPARE(seen->text, QStringLiteral("Konieczne jest zachowanie konfiguracji. Czy zachować? "));
    // Only closing the box keeps the dialog open; Yes and No both end it.
    QCOMPARE(n.dialog->isVisible(), answer == QLatin1String("closed"));
    if (answer == QLatin1String("yes")) {
        // Yes saves: the dialog is accepted and the computer list carries the new password.
        QCOMPARE(n.dialog->result(), int(QDialog::Accepted));
        QTRY_COMPARE(n.rig.requests(QStringLiteral("all_computers")).size(), 1);
        QVERIFY(n.rig.requests(QStringLiteral("all_computers"))
                    .first()
                    .payload()
                    .contains(QStringLiteral("<computer_address>192.168.1.20</computer_address>"
                                             "<computer_password>nowe</computer_password>")));
    } else {
        // No, or a closed box, sends no computer list.
        QVERIFY(n.rig.requests(QStringLiteral("all_computers")).isEmpty());
    }
}

// The session ends under the dialog: Save stays, offers the log-in, and after
// it sends the configuration as the user left it.
void TestNetworkConfigurationWindow::sessionEndedSaveSendsAfterLogIn()
{
    Net n;
    QVERIFY(n.startLoaded());
    QObject door;
    // door is the context object, so the connection ends with this test rather than lasting as
    // long as the instance. When the box's log-in button asks, the rig logs the controller in.
    QObject::connect(LogInDoor::instance(), &LogInDoor::logInRequested, &door,
                     [&n] { n.rig.logIn(n.controller); });
    n.select(n.network(), QStringLiteral("Magazyn"));
    // An edit made by button: Magazyn leaves group 0.
    n.button("arrowUpButton")->click();
    // Read now, before the session ends.
    const QString firstGroup = n.network()->topLevelItem(0)->text(0);
    // An empty password ends the session.
    n.controller.setPassword(QString());

    // Save stays on with the session ended.
    QVERIFY(n.saveButton()->isEnabled());
    n.saveButton()->click();
    QVERIFY(n.dialog->isVisible());
    const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    // The box offers a log-in button.
    auto* logIn = boxes.at(0)->findChild<QPushButton*>(QStringLiteral("logInButton"));
    QVERIFY(logIn);
    // Nothing is sent before logging in again.
    QVERIFY(n.rig.requests(QStringLiteral("groups")).isEmpty());
    logIn->click();
    // Once logged in, the save finishes and the dialog closes as accepted.
    QTRY_VERIFY(!n.dialog->isVisible());
    QCOMPARE(n.dialog->result(), int(QDialog::Accepted));
    QTRY_COMPARE(n.rig.requests(QStringLiteral("groups")).size(), 1);
    QCOMPARE(n.rig.requests(QStringLiteral("events")).size(), 1);
    QCOMPARE(n.rig.requests(QStringLiteral("all_computers")).size(), 1);
    // Magazyn left its group before the session ended.
    QCOMPARE(firstGroup, QStringLiteral("Serwerownia (3)"));
    const QString groups = n.rig.requests(QStringLiteral("groups")).first().payload();
    // Member 1 stays and 2, Magazyn, is gone, so the edit made before the session ended is what
    // gets sent.
    QVERIFY(groups.contains(QStringLiteral("<computer_configId>1</computer_configId>")));
    QVERIFY(!groups.contains(QStringLiteral("<computer_configId>2</computer_configId>")));
}

// An edit made only through buttons (no key or click in an editor) is work
// too: once the session has ended, Anuluj asks before throwing it away.
void TestNetworkConfigurationWindow::sessionEndedCancelAsksForButtonEdits()
{
    Net n;
    QVERIFY(n.startLoaded());
    n.select(n.network(), QStringLiteral("Magazyn"));
    // Moves Magazyn out of its group using buttons only.
    n.button("arrowUpButton")->click();
    n.controller.setPassword(QString());

    // Answering No keeps the work.
    const auto seen = LxTest::answerNextMessageBox(QMessageBox::No);
    // reject() goes the same way as a cancel.
    n.dialog->reject();
    QVERIFY(seen->seen);
    QCOMPARE(seen->text, QStringLiteral("Sesja administratora zakończyła się, a zmiany wprowadzone w tym "
                                        "oknie nie zostały wysłane. Czy na pewno chcesz je porzucić?"));
    // Answered No, so the dialog stays open.
    QVERIFY(n.dialog->isVisible());
}

// Someone else asks for the configuration while an event is edited: the
// replies must not undo unsaved changes nor reopen the doors of the editor.
void TestNetworkConfigurationWindow::listReplyDuringAnEditKeepsTheEdit()
{
    Net n;
    QVERIFY(n.startLoaded());
    n.select(n.network(), QStringLiteral("Magazyn"));
    // An unsaved edit made before the event editor opens.
    n.button("arrowUpButton")->click();
    n.select(n.network(), QStringLiteral("Serwerownia (3)"));
    // Opens the event editor on group 0.
    n.button("addEventButton")->click();
    const QStringList edited = n.networkTexts();

    QSignalSpy computersReplies(&n.controller, &Luminorix::UpsSocketController::allComputersReceived);
    // Asked straight through the controller, not through the dialog.
    n.controller.getNetworkConfiguration(QStringLiteral("1"));
    // Computers come last in the reply order, so all three replies are in.
    QTRY_COMPARE(computersReplies.count(), 1);

    // The tree keeps the unsaved edit and the selection.
    QCOMPARE(n.networkTexts(), edited);
    QCOMPARE(n.network()->currentItem()->text(0), QStringLiteral("Serwerownia (3)"));
    // The editor stays open, so its save stays on and the buttons that would start another edit
    // stay off.
    QVERIFY(n.button("saveEventButton")->isEnabled());
    for (const char* name : {"addEventButton", "editEventButton", "removeEventButton"})
        QVERIFY2(!n.button(name)->isEnabled(), name);
    // Save is off while an event is being edited.
    QVERIFY(!n.saveButton()->isEnabled());

    n.button("cancelEventButton")->click();
    // Once the event editor is cancelled, Save sends the edit.
    n.saveButton()->click();
    QTRY_COMPARE(n.rig.requests(QStringLiteral("groups")).size(), 1);
    // Member 2 left group 0, while 9 and 3 stay in their order.
    QCOMPARE(n.rig.requests(QStringLiteral("groups")).first().payload(),
             QString::fromUtf8(Luminorix::serializeGroups({group(0, QStringLiteral("Serwerownia"), {1, 9, 3}),
                                                           group(1, QStringLiteral("Default"), {0})},
                                                          QStringLiteral("1"))));
    // The events go out exactly as read, since the cancelled add left none.
    QCOMPARE(n.rig.requests(QStringLiteral("events")).first().payload(),
             QString::fromUtf8(Luminorix::serializeEvents(n.events, QStringLiteral("1"))));
}

// An advanced model's event is only what its definition makes it: without
// one the service would keep a nameless event that never starts.
void TestNetworkConfigurationWindow::emptyAdvancedEventRefused()
{
    Net n;
    // No events at all for this device.
    n.events.clear();
    QVERIFY(n.start({QStringLiteral("groups"), QStringLiteral("events"), QStringLiteral("all_computers")},
                    UpsRecord(QStringLiteral("1"), QStringLiteral("OspreyRT_USB"))));
    QTRY_VERIFY(n.loaded());
    n.select(n.network(), QStringLiteral("Serwerownia (4)"));
    n.button("addEventButton")->click();
    // Saved with no definition chosen.
    n.button("saveEventButton")->click();
    QCOMPARE(
        takeMessageBoxes(),
        (QList<ShownBox>{{QStringLiteral("Uwaga!"),
                          QStringLiteral("Zdarzenie nie ma definicji.\nWybierz przycisk „Zaawansowane”.")}}));
    // Refused: the editor is still open and no row was added.
    QVERIFY(n.button("saveEventButton")->isEnabled());
    QCOMPARE(n.w<QTreeWidget>("eventsTree")->topLevelItemCount(), 0);

    // The refused event left nothing behind: nothing to save; as read, the list goes out empty.
    n.button("cancelEventButton")->click();
    QVERIFY(!n.saveButton()->isEnabled());
    n.dialog->accept();
    QTRY_COMPARE(n.rig.requests(QStringLiteral("events")).size(), 1);
    // Only the device id, with no event.
    QCOMPARE(n.rig.requests(QStringLiteral("events")).first().payload(),
             QStringLiteral("<ups_id>1</ups_id>"));
}

void TestNetworkConfigurationWindow::longMessageShownCutAndKept_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("firstBlockLength");
    // 1 << 20 'x' characters followed by '&', a no-break space, a newline and "koniec". That gives
    // two lines, the first cut to the editor's line length.
    QTest::newRow("one line of a mebibyte")
        << QString(1 << 20, QLatin1Char('x')) + QStringLiteral("&\u00a0\nkoniec") << 2
        << ShownText::editor.lineLength;
    // 1 << 18 lines, 262144, so the editor shows ShownText::editor.lines blocks. Each block is "Y"
    // and a no-break space, length 2.
    QTest::newRow("a mebibyte of short lines")
        << QStringLiteral("Y\u00a0\n").repeated(1 << 18) << ShownText::editor.lines << 2;
}

// The editor shows a message of a mebibyte cut, at once, and an untouched text
// goes back as it came, the characters the editor would change included.
void TestNetworkConfigurationWindow::longMessageShownCutAndKept()
{
    QFETCH(QString, message);
    QFETCH(int, blocks);
    QFETCH(int, firstBlockLength);
    Net n;
    // Changed before start, so the rig serves it.
    n.events.first().messageAction->message_text = message;
    QVERIFY(n.startLoaded());
    n.select(n.network(), QStringLiteral("Serwerownia (4)"));
    auto* rows = n.w<QTreeWidget>("eventsTree");
    rows->setCurrentItem(rows->topLevelItem(0));
    n.button("editEventButton")->click();

    const QTextDocument* shown = n.w<QPlainTextEdit>("messageEdit")->document();
    QCOMPARE(shown->blockCount(), blocks);
    // QTextBlock::length counts the block separator, hence the minus one.
    QCOMPARE(shown->firstBlock().length() - 1, firstBlockLength);
    // The last shown line ends the message, unless the shown lines ran out first.
    QVERIFY(message.endsWith(shown->lastBlock().text()) || blocks == ShownText::editor.lines);
    // Read-only, so the cut text cannot be saved in place of the whole.
    QVERIFY(n.w<QPlainTextEdit>("messageEdit")->isReadOnly());

    // Saved untouched, the event is no change: Save stays off; as read, the text goes back whole.
    n.button("saveEventButton")->click();
    QVERIFY(takeMessageBoxes().isEmpty());
    QVERIFY(!n.saveButton()->isEnabled());
    n.dialog->accept();
    QTRY_COMPARE(n.rig.requests(QStringLiteral("events")).size(), 1);
    // The whole text, with the '&' and the no-break spaces, goes back unchanged.
    QCOMPARE(n.rig.requests(QStringLiteral("events")).first().payload(),
             QString::fromUtf8(Luminorix::serializeEvents(n.events, QStringLiteral("1"))));
}

// The service sends back what it stores, and the link reads no reply beyond
// its frame bound: such a configuration would lock the dialog out for good.
void TestNetworkConfigurationWindow::configurationTooLargeToReadBackRefused()
{
    Net n;
    QVERIFY(n.startLoaded());
    QStringList sent;
    // Records which of the three stored lists leave the controller.
    n.controller.setSendObserver([&sent](const QByteArray& text) {
        for (const char* stored : {"<all_computers>", "<events>", "<groups>"}) {
            if (text.startsWith(stored))
                sent << QLatin1String(stored);
        }
    });
    n.select(n.network(), QStringLiteral("Serwerownia (4)"));
    auto* rows = n.w<QTreeWidget>("eventsTree");
    auto* message = n.w<QPlainTextEdit>("messageEdit");
    const auto saveMessage = [&](const QString& text) {
        rows->setCurrentItem(rows->topLevelItem(0));
        n.button("editEventButton")->click();
        message->setPlainText(text);
        n.button("saveEventButton")->click();
    };
    // In lines, which the editor lays out quickly.
    const QString line = QString(1023, QLatin1Char('y')) + QLatin1Char('\n');
    // floor(kMaxFrameLength / 1024) + 1 lines make more than kMaxFrameLength characters.
    saveMessage(line.repeated(int(Luminorix::kMaxFrameLength / line.size()) + 1));
    // The save is refused before anything is sent.
    n.saveButton()->click();
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{QStringLiteral("Uwaga!"),
                                                   QStringLiteral("Konfiguracja jest zbyt duża, aby ją "
                                                                  "zapisać.\nUsuń część zdarzeń lub skróć "
                                                                  "ich teksty.")}}));
    // The dialog stays open and nothing was sent.
    QVERIFY(n.dialog->isVisible());
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char(' '))));

    saveMessage(QStringLiteral("krótko"));
    n.saveButton()->click();
    // With a short text, all three lists are sent and the dialog closes.
    QCOMPARE(sent.size(), 3);
    QVERIFY(!n.dialog->isVisible());
}

void TestNetworkConfigurationWindow::slowReadIsTheLinks_data()
{
    QTest::addColumn<int>("readMs"); // as the service takes it, at the program's timing
    // How many times the configuration is asked for.
    QTest::addColumn<int>("asks");
    // Within the link's allowance for the read: no error, then the lists.
    QTest::newRow("60 s read") << 60000 << 1;
    // Past it: the link drops the connection, and the dialog asks again on the next one.
    QTest::newRow("130 s read") << 130000 << 2;
}

// The dialog's wait for its lists is the link's: a slow read shows no "not
// read" while the link still awaits it, and one lost with its connection is
// asked for again once the connection and the session are back. At a tenth
// of the program's timing.
void TestNetworkConfigurationWindow::slowReadIsTheLinks()
{
    QFETCH(int, readMs);
    QFETCH(int, asks);
    // Every time is divided by 10, so 60000 ms becomes 6000 ms and 130000 ms becomes 13000 ms.
    constexpr int scale = 10;
    Net n;
    // The link runs on its own scaled timing instead of the quiet one.
    n.liveTiming = ServiceRig::scaledTiming(scale);
    n.rig.server.setSlowJob(QStringLiteral("get_network_configuration"), readMs / scale);
    // Each lost connection shows up here. The handler below clears the slow job on the first loss,
    // and it lives as long as the rig's server.
    QSignalSpy lost(&n.controller, &Luminorix::UpsSocketController::socketError);
    // Once is enough to show the loss; the read asked again is answered at once.
    connect(&n.controller, &Luminorix::UpsSocketController::socketError, &n.rig.server,
            [&n] { n.rig.server.setSlowJob(QString(), 0); });
    // Only a dropped connection makes the link warn, and that warning is expected here rather than
    // counted as a failure.
    if (asks > 1)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("answered nothing for \\d+ ms")));
    QVERIFY(n.start());
    // Stands for the dialog's own 10 s passing while the service works on the read.
    QTRY_VERIFY(n.rig.server.requestNames().contains(QStringLiteral("get_network_configuration")));
    n.loadWait()->expireNow();
    // No box appears while the link still waits.
    QVERIFY(takeMessageBoxes().isEmpty());
    // The dialog keeps waiting past its own time.
    QVERIFY(n.loadWait()->isOutlasting());

    // Waits up to 30000 ms plus the scaled read, which is 43000 ms for the 130 s row.
    QTRY_VERIFY_WITH_TIMEOUT(n.loaded(), 30000 + readMs / scale);
    // One lost connection in the slow row, none in the other.
    QCOMPARE(lost.count(), asks - 1);
    // Asked again once per lost connection.
    QCOMPARE(n.rig.requests(QStringLiteral("get_network_configuration")).size(), asks);
    QVERIFY(!n.loadWait()->isWaiting());
    QCOMPARE(n.networkTexts().value(0), QStringLiteral("Serwerownia (4)"));
    QVERIFY(takeMessageBoxes().isEmpty());
}

LX_TEST_MAIN(TestNetworkConfigurationWindow)
#include "tst_networkconfigurationwindow.moc"
