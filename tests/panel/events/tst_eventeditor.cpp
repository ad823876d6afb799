/*
 * Drives the event editor of the network configuration window through its buttons, work-mode box,
 * checkboxes and modal action dialogs, then checks both the widgets' state and the XML body of the
 * events request the window sends. Most cases build a Dialog helper on an unconnected controller,
 * hand it groups, events and computers directly, call accept() and read back the last captured
 * events message with eventsSent(). Two cases run the whole exchange against ServiceRig over a
 * real socket and compare the request payload byte for byte. Data-driven slots pair an _data
 * function with the test of the same name, and any refusal box raised during a step is collected
 * with takeMessageBoxes() as a title and text pair.
 */
#include "common/event.h"
#include "common/helpers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/events/networkconfigurationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {
// Title carried by every refusal box in these cases; compared together with the text as one
// ShownBox.
const QString attention = QStringLiteral("Uwaga!");
// Suffix appended to each "parameters not set" message; its leading newline puts it on a second
// line of the box text.
const QString configure = QStringLiteral("\nWybierz przycisk „Konfiguruj”.");

// Every UPS built here has id "1", which is why each expected events body begins with
// "<ups_id>1</ups_id>". The sockets flag sets both socket flags together, and shutdownSupported
// feeds the command dialog's UPS-off box in commandUpsOffFollowsGroupAndDevice.
Luminorix::Utils::Ups device(const QString& model, bool sockets = true, bool shutdownSupported = true)
{
    return UpsRecord(QStringLiteral("1"), model)
        .sockets(sockets, sockets)
        .shutdownSupported(shutdownSupported);
}

// The dialog on a controller that is not connected: what it would send is
// seen on the way out, and the configuration is handed to it as the
// controller's signals would.
struct Dialog
{
    // Never connected to a service; its outgoing messages are captured through the send observer
    // installed in the constructor.
    Luminorix::UpsSocketController controller;
    // The window is constructed with this relay, so it must be declared before dialog: members are
    // built in declaration order and destroyed in reverse, which keeps the relay alive for the
    // window's whole life.
    DialogRelay relay;
    NetworkConfigurationWindow dialog;
    // Every message handed to the send observer, oldest first; eventsSent() scans it from the end.
    QList<QByteArray> sent;

    // Only dialog is named in the initializer list; controller and relay are default-constructed
    // before it because of their declaration order.
    explicit Dialog(const Luminorix::Utils::Ups& ups) : dialog(ups, relay)
    {
        // Opened by a logged-in administrator.
        controller.setPassword(hashPassword(QStringLiteral("Quillmarberon")));
        // Ties the window and the controller together through the same relay; eventsSent() only
        // finds an events message after accept() because of this wiring.
        connectToService(&dialog, &controller, relay);
        // The lambda captures this, so a Dialog must stay where it was built while the controller
        // can still send; each outgoing message adds one entry to sent.
        controller.setSendObserver([this](const QByteArray& text) { sent << text; });
    }
    // Group 0 holds the service's own machine, group 1 another computer.
    void load(const QVector<Event>& events)
    {
        // Every case loads in the same order: groups, then events, then computers. Group 0 lists
        // computer 1 and group 1 lists computer 2, matching the ids given to setAllComputers
        // below.
        dialog.setGroupsFromConfig(
            {group(0, QStringLiteral("Serwerownia"), {1}), group(1, QStringLiteral("Biuro"), {2})});
        // Events are taken from this first call; eventsReplyWhileEditingChangesNothing shows that
        // a later call leaves the rows as they are.
        dialog.setEventsFromConfig(events);
        dialog.setAllComputers({computer(1, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1")),
                                computer(2, QStringLiteral("Biuro-1"), QStringLiteral("192.168.1.7"))});
    }
    // Returns null when no child of type T carries that object name; the helpers below use the
    // result without a check.
    template <class T> T* child(const char* name) const { return dialog.findChild<T*>(QLatin1String(name)); }
    // A disabled button ignores click(), so clicking a button the editor has switched off does
    // nothing and the case goes on.
    void click(const char* name) const { child<QAbstractButton>(name)->click(); }
    // setChecked emits toggled only when the state really changes, so checking an already checked
    // box triggers nothing in the dialog.
    void check(const char* name, bool on = true) const { child<QCheckBox>(name)->setChecked(on); }
    QTreeWidget* network() const { return child<QTreeWidget>("networkElementsTree"); }
    QTreeWidget* eventRows() const { return child<QTreeWidget>("eventsTree"); }
    QComboBox* workMode() const { return child<QComboBox>("workModeBox"); }
    // Makes current the last top-level row whose group-id column reads id; if none matches, the
    // current item is left unchanged. A non-numeric cell reads as 0 through toInt().
    void selectGroup(int id) const
    {
        for (int i = 0; i < network()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = network()->topLevelItem(i);
            if (item->text(NetworkConfigurationWindow::GroupIdColumn).toInt() == id)
                network()->setCurrentItem(item);
        }
    }
    // findData returns -1 for a key the box does not offer, and setCurrentIndex(-1) leaves the box
    // with no current item.
    void chooseKey(const QString& key) const { workMode()->setCurrentIndex(workMode()->findData(key)); }
    // The cases treat the editor as open exactly while its Save button is enabled.
    bool editorOpen() const { return child<QWidget>("saveEventButton")->isEnabled(); }
    // Joins each row's columns with '|', so a six-column row gives five bars and a UPS without
    // sockets (five columns) gives four. In the expected values a '*' marks a filled action
    // column, e.g. a message action puts '*' after the first bar.
    QStringList rowTexts() const
    {
        QStringList rows;
        for (int i = 0; i < eventRows()->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < eventRows()->columnCount(); ++c)
                columns << eventRows()->topLevelItem(i)->text(c);
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The body of the last events request (what follows its pass).
    QString eventsSent() const
    {
        // Scanning from the newest message means the last events request wins when several were
        // sent.
        for (int i = sent.size() - 1; i >= 0; --i) {
            const QString text = QString::fromUtf8(sent.at(i));
            // The body begins after "</pass>", which is 7 characters long, and loses the closing
            // "</events>". For "<events>…</pass><ups_id>1</ups_id><event>…</event></events>" this
            // leaves "<ups_id>1</ups_id><event>…</event>". Without "</pass>" indexOf gives -1 and
            // the slice starts at offset 6.
            if (text.startsWith(QLatin1String("<events>")))
                return text.mid(text.indexOf(QLatin1String("</pass>")) + 7)
                    .chopped(int(qstrlen("</events>")));
        }
        // Empty when no captured message starts with "<events>", so a comparison against an
        // expected body then fails instead of crashing.
        return QString();
    }
};

// One event as the events request writes it, without actions.
QString eventXml(const QString& key, const QString& in, const QString& out, int number, int parent)
{
    // The expressions are inserted as given, not escaped; callers escape '&' themselves. The
    // multi-argument arg() fills %1 to %3 in one pass, then each later arg() fills the lowest
    // remaining marker, %4 and then %5.
    return QStringLiteral(
               "<event><event_state>%1</event_state><expressionIn>%2</expressionIn><expressionOut>%3"
               "</expressionOut><event_number>%4</event_number><event_parentId>%5</event_parentId>"
               "<actions></actions></event>")
        .arg(key, in, out)
        .arg(number)
        .arg(parent);
}
} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows for the slot
// of the same name, which runs once per row.
class TestEventEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, once per data row of a data-driven one.
    void cleanup();
    void workModeOffers_data();
    void workModeOffers();
    void advancedModelsOfferTheirEventNames();
    void defaultTablesInTheEventsRequest_data();
    void defaultTablesInTheEventsRequest();
    void saveChecks_data();
    void saveChecks();
    void addNumbersAndCancelRemoves();
    void keyboardGoesOnWhereTheEditorWorks_data();
    void keyboardGoesOnWhereTheEditorWorks();
    void editShowsTheEventAndSaveKeepsIt();
    void refusalsWithoutSelection();
    void removeTakesTheSelectedRow();
    void uncheckedActionGoesAtSave();
    void okWhileEditingCancelsTheEdit_data();
    void okWhileEditingCancelsTheEdit();
    void eventsReplyWhileEditingChangesNothing();
    void eventsReplyWhileAnActionDialogRuns();
    void commandUpsOffFollowsGroupAndDevice_data();
    void commandUpsOffFollowsGroupAndDevice();
    void advancedNameProposals_data();
    void advancedNameProposals();
    void advancedDefinitionSavedOrRestored_data();
    void advancedDefinitionSavedOrRestored();
    void wholeEventOverTheLink();
};

void TestEventEditor::cleanup()
{
    // Closes any message box still open, so a refusal left behind by one case cannot be read by
    // the next.
    LxTest::closeAllMessageBoxes();
}

// Each row gives a model string and the keys the work-mode box must offer, in order; the key is
// stored as item data.
void TestEventEditor::workModeOffers_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("keys");

    const QString normal = QStringLiteral("stateNormal");
    const QString backup = QStringLiteral("stateBatteryBackup");
    const QString low = QStringLiteral("stateBatteryLowLevel");
    const QString overload = QStringLiteral("stateOverload");
    const QString shortcut = QStringLiteral("stateShortcut");
    const QString avr = QStringLiteral("stateAvrActive");
    const QString noCommunication = QStringLiteral("stateNoCommunication");
    const QString fault = QStringLiteral("stateFault");
    QTest::newRow("Osprey_, table B")
        << "Osprey_1500" << QStringList{normal, backup, low, overload, shortcut, avr, noCommunication};
    QTest::newRow("osprey in lower case")
        << "ospreyPro_1000" << QStringList{normal, backup, low, overload, shortcut, avr, noCommunication};
    // This row and the next differ only in the case of the model string, yet the exact spelling
    // gets three keys and the lower-case one gets four: the offer depends on the string's case.
    QTest::newRow("KitePro_Rack_RS232") << "KitePro_Rack_RS232" << QStringList{normal, backup, low};
    QTest::newRow("the same in lower case")
        << "kitepro_rack_rs232" << QStringList{normal, backup, low, noCommunication};
    QTest::newRow("WrenPro_RS232") << "WrenPro_RS232" << QStringList{normal, backup, low};
    // The fault state is offered here, and no-communication comes before the AVR state, so the
    // order is per model and not one fixed list.
    QTest::newRow("Plover") << "Plover_3000" << QStringList{normal, backup, low, noCommunication, avr, fault};
    QTest::newRow("KiteLCD") << "kitelcd_usb" << QStringList{normal, backup, low, noCommunication, fault};
    QTest::newRow("WrenIIPro") << "WrenIIPro_800" << QStringList{normal, backup, low, noCommunication, fault};
    // A model that matches none of the special names gets the four basic keys.
    QTest::newRow("other model") << "Kite_600" << QStringList{normal, backup, low, noCommunication};
}

// Checks data and display text item by item, so both the keys and their order must match, and then
// requires the advanced button to be hidden for every one of these models.
void TestEventEditor::workModeOffers()
{
    QFETCH(QString, model);
    QFETCH(QStringList, keys);

    // Display text expected for each key; a key missing from this map would expect an empty text,
    // since value() returns a default QString.
    const QMap<QString, QString> names = {{"stateNoCommunication", "Brak komunikacji"},
                                          {"stateNormal", "Praca w trybie sieciowym"},
                                          {"stateBatteryBackup", "Praca w trybie podtrzymania z baterii"},
                                          {"stateBatteryLowLevel", "Niski poziom energii baterii"},
                                          {"stateShortcut", "Zwarcie"},
                                          {"stateOverload", "Przeciążenie"},
                                          {"stateAvrActive", "Aktywny AVR"},
                                          {"stateFault", "Tryb błędu"}};
    Dialog d(device(model));
    QStringList offered;
    QStringList texts;
    QStringList expectedTexts;
    for (int i = 0; i < d.workMode()->count(); ++i) {
        offered << d.workMode()->itemData(i).toString();
        texts << d.workMode()->itemText(i);
    }
    // expectedTexts follows the order of keys, so the texts are checked in offer order as well.
    for (const QString& key : qAsConst(keys))
        expectedTexts << names.value(key);
    QCOMPARE(offered, keys);
    QCOMPARE(texts, expectedTexts);
    // isVisibleTo works although the dialog is never shown: it tells whether the button would be
    // visible once the dialog is.
    QVERIFY(!d.child<QWidget>("advancedConfigurationButton")->isVisibleTo(&d.dialog));
}

// For an advanced model the box lists stored event names instead of fixed keys: data equals text,
// and a name stored twice is listed twice, once per stored event.
void TestEventEditor::advancedModelsOfferTheirEventNames()
{
    Dialog d(device(QStringLiteral("Harrier33_SNMP")));
    QVERIFY(d.child<QWidget>("advancedConfigurationButton")->isVisibleTo(&d.dialog));
    // The second argument of stored() is the group and the third the event number; two events sit
    // in group 0 and one in group 1.
    d.load({stored(QStringLiteral("Zdarzenie 1"), 0, 1), stored(QStringLiteral("Przegrzanie"), 1, 2),
            stored(QStringLiteral("Przegrzanie"), 0, 3)});
    QStringList texts;
    for (int i = 0; i < d.workMode()->count(); ++i) {
        texts << d.workMode()->itemText(i);
        // Because data equals text here, chooseKey on an advanced model looks up an event name.
        QCOMPARE(d.workMode()->itemData(i).toString(), d.workMode()->itemText(i));
    }
    QCOMPARE(texts, (QStringList{"Zdarzenie 1", "Przegrzanie", "Przegrzanie"}));
    // Rows name the events themselves, not a table's texts.
    QCOMPARE(d.rowTexts(), (QStringList{"Zdarzenie 1|||||", "Przegrzanie|||||"}));
}

// Each row lists, for every offered key in offer order, three strings: the key, its entry
// condition and its exit condition.
void TestEventEditor::defaultTablesInTheEventsRequest_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("events"); // key, expressionIn, expressionOut, ... in offer order

    // The conditions are postfix: operand, value, operator, each followed by a comma, so
    // "stateBatteryBackup,ON,==," reads stateBatteryBackup == ON. In table A every state enters on
    // its own ON; most leave when stateNormal is ON again, while normal and no-communication leave
    // on their own OFF.
    const QStringList tableA = {
        "stateNormal",          "stateNormal,ON,==,",          "stateNormal,OFF,==,",
        "stateBatteryBackup",   "stateBatteryBackup,ON,==,",   "stateNormal,ON,==,",
        "stateBatteryLowLevel", "stateBatteryLowLevel,ON,==,", "stateNormal,ON,==,",
        "stateOverload",        "stateOverload,ON,==,",        "stateNormal,ON,==,",
        "stateShortcut",        "stateShortcut,ON,==,",        "stateNormal,ON,==,",
        "stateAvrActive",       "stateAvrActive,ON,==,",       "stateNormal,ON,==,",
        "stateNoCommunication", "stateNoCommunication,ON,==,", "stateNoCommunication,OFF,==,"};
    // Table B joins AVR to normal operation: "stateNormal,ON,==,stateAvrActive,ON,==,||," enters
    // when either is ON, and normal leaves only when both are OFF ("&&"). Overload, shortcut and
    // AVR each leave on their own OFF.
    const QStringList tableB = {
        "stateNormal", "stateNormal,ON,==,stateAvrActive,ON,==,||,",
        "stateNormal,OFF,==,stateAvrActive,OFF,==,&&,",
        // Stored without its last comma.
        "stateBatteryBackup", "stateBatteryBackup,ON,==,", "stateNormal,ON,==,stateAvrActive,ON,==,||",
        "stateBatteryLowLevel", "stateBatteryLowLevel,ON,==,", "stateNormal,ON,==,stateAvrActive,ON,==,||,",
        "stateOverload", "stateOverload,ON,==,", "stateOverload,OFF,==,", "stateShortcut",
        "stateShortcut,ON,==,", "stateShortcut,OFF,==,", "stateAvrActive", "stateAvrActive,ON,==,",
        "stateAvrActive,OFF,==,", "stateNoCommunication", "stateNoCommunication,ON,==,",
        "stateNoCommunication,OFF,==,"};
    // Which table a model gets turns on the exact model string, as the row names state: the same
    // prefix leads to table A or table B depending on the underscore, the suffix and the case.
    QTest::newRow("table A, Osprey without the underscore") << "OspreyPro_1000" << tableA;
    QTest::newRow("table A, Osprey_ with hid") << "Osprey_1000hid" << tableA;
    QTest::newRow("table A, osprey_ in lower case") << "osprey_1000" << tableA;
    QTest::newRow("table B, Osprey_") << "Osprey_1500" << tableB;
    QTest::newRow("table B, OspreyJ_") << "OspreyJ_3000" << tableB;
    // This row's list has six keys, ends with the fault state and places AVR after
    // no-communication, matching the offer order checked in workModeOffers.
    QTest::newRow("table A, Plover with its fault")
        << "Plover_3000"
        << QStringList{"stateNormal",          "stateNormal,ON,==,",          "stateNormal,OFF,==,",
                       "stateBatteryBackup",   "stateBatteryBackup,ON,==,",   "stateNormal,ON,==,",
                       "stateBatteryLowLevel", "stateBatteryLowLevel,ON,==,", "stateNormal,ON,==,",
                       "stateNoCommunication", "stateNoCommunication,ON,==,", "stateNoCommunication,OFF,==,",
                       "stateAvrActive",       "stateAvrActive,ON,==,",       "stateNormal,ON,==,",
                       "stateFault",           "stateFault,ON,==,",           "stateNormal,ON,==,"};
}

// Every offered event, added and saved through the editor, reaches the
// service with the conditions of the model's table, byte for byte.
void TestEventEditor::defaultTablesInTheEventsRequest()
{
    QFETCH(QString, model);
    QFETCH(QStringList, events);

    // Starts a local service for the controller to connect to over a real socket; the case stops
    // if it cannot listen.
    ServiceRig rig;
    QVERIFY(rig.listen());
    // One computer, config id 1, on the loopback address.
    rig.world.setComputersPayload(
        QStringLiteral("<computer><computer_name>Serwer</computer_name><computer_address>"
                       "127.0.0.1</computer_address><computer_password></computer_password>"
                       "<computer_configId>1</computer_configId></computer>"));
    // The groups reply for UPS "1" holds one group with config id 4, which becomes the parentId of
    // every expected event below.
    rig.world.setGroupsPayload(
        QStringLiteral("1"), QStringLiteral("<ups_id>1</ups_id><group><group_name>Serwerownia</group_name>"
                                            "<group_configId>4</group_configId><computers><computer>"
                                            "<computer_configId>1</computer_configId></computer></computers>"
                                            "</group>"));
    // The service lists the device the dialog is opened on.
    rig.world.setDevices(
        {LxSim::SimDevice::named(QStringLiteral("1"), model, QStringLiteral("usb"), QStringLiteral("UPS"))});
    // Unlike the Dialog helper, this controller really connects, so its password must be the admin
    // digest the rig accepts.
    Luminorix::UpsSocketController controller;
    controller.setPassword(rig.world.adminDigest());
    QVERIFY(rig.connect(controller));
    DialogRelay relay;
    NetworkConfigurationWindow dialog(device(model), relay);
    connectToService(&dialog, &controller, relay);
    // The configuration arrives asynchronously in answer to this request, hence the wait below.
    dialog.requestNetworkConfiguration(QStringLiteral("1"));
    auto* save =
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
    // Read, nothing to save yet.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<DialogSession*>()->isRead(), 20000);
    QVERIFY(!save->isEnabled());

    auto* workMode = dialog.findChild<QComboBox*>(QStringLiteral("workModeBox"));
    // Three strings per key, so a table-A model must offer 21 / 3 = 7 keys.
    QCOMPARE(workMode->count(), events.size() / 3);
    QString expected = QStringLiteral("<ups_id>1</ups_id>");
    // Each round adds one event, picks the i-th key and saves it. Numbers run from 1 in the order
    // added, so round 0 yields event_number 1 and round 6 yields 7.
    for (int i = 0; i < workMode->count(); ++i) {
        dialog.findChild<QPushButton*>(QStringLiteral("addEventButton"))->click();
        workMode->setCurrentIndex(i);
        dialog.findChild<QPushButton*>(QStringLiteral("saveEventButton"))->click();
        // Every key is added once, so no save may be refused.
        QVERIFY(takeMessageBoxes().isEmpty());
        // Only '&' is escaped: table B's "&&" goes out as "&amp;&amp;", while "||", ',' and '='
        // need nothing.
        const auto escaped = [](QString text) {
            return text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        };
        expected += eventXml(events.at(3 * i), escaped(events.at(3 * i + 1)), escaped(events.at(3 * i + 2)),
                             i + 1, 4);
    }
    // Requests are counted before Save so that only those Save causes are examined.
    const int before = rig.server.requests().size();
    save->click();
    // Save must cause at least three requests; the events request is the second of them.
    QVERIFY(rig.waitForRequests(before + 3));
    const QList<LxSim::SimRequest> requests = rig.server.requests().mid(before);
    QCOMPARE(requests.at(1).name, QStringLiteral("events"));
    // The whole payload is compared, so order, numbering, parent id and escaping must all match.
    QCOMPARE(requests.at(1).payload(), expected);
    controller.disconnectFromService();
}

void TestEventEditor::saveChecks_data()
{
    // true edits group 0's loaded event; false adds a new one in group 0.
    QTest::addColumn<bool>("edit");         // the existing event of group 0, or a new one
    QTest::addColumn<QString>("key");       // the work mode chosen
    QTest::addColumn<QStringList>("boxes"); // the action boxes checked
    QTest::addColumn<int>("commandDelay");  // of the event's actions; -1: none
    QTest::addColumn<int>("shutdownDelay");
    QTest::addColumn<int>("socket1Delay"); // -1: section 1 not controlled
    QTest::addColumn<int>("socket2Delay");
    QTest::addColumn<bool>("sockets"); // the UPS has output sockets
    QTest::addColumn<QString>("message");

    const QString normal = QStringLiteral("stateNormal");
    const QString low = QStringLiteral("stateBatteryLowLevel");
    // Refusal text expected when a new event in group 0 takes the key that group's loaded event
    // already holds.
    const QString duplicate = QStringLiteral("Konfiguracja zawiera już zdarzenie Praca w trybie sieciowym");
    const QString commandLate = QStringLiteral(
        "Nieprawidłowa konfiguracja.\nOpóźnienie wykonania polecenia systemowego jest większe od opóźnienia "
        "zamknięcia systemu.\nPolecenie systemowe nie zostanie wykonane.");
    const QString socketLate = QStringLiteral(
        "Nieprawidłowa konfiguracja.\nOpóźnienie włączenia/wyłączenia gniazda sterowalnego jest większe od "
        "opóźnienia zamknięcia systemu.\nPolecenie dla gniazda sterowalnego nie zostanie wykonane.");

    // The low-battery key is held only by group 1's event, so it is free in group 0: keys are
    // checked per group.
    QTest::newRow("new, free key") << false << low << QStringList() << -1 << -1 << -1 << -1 << true
                                   << QString();
    QTest::newRow("new, key of the group")
        << false << normal << QStringList() << -1 << -1 << -1 << -1 << true << duplicate;
    // Editing the group's own normal-state event may keep its key without a duplicate refusal.
    QTest::newRow("edited keeps its own key")
        << true << normal << QStringList() << -1 << -1 << -1 << -1 << true << QString();
    // This row and the next three each check two or one unconfigured boxes and expect one box:
    // power-off is reported before the command, the command before e-mail and e-mail before
    // sockets, and only the first failure is shown.
    QTest::newRow("power-off without parameters")
        << false << low << QStringList{"shutdownSystemBox", "systemCommandBox"} << -1 << -1 << -1 << -1
        << true << "Nie zostały ustawione parametry zamknięcia systemu." + configure;
    QTest::newRow("command without parameters")
        << false << low << QStringList{"systemCommandBox", "sendEmailBox"} << -1 << -1 << -1 << -1 << true
        << "Nie zostały ustawione parametry polecenia systemowego." + configure;
    QTest::newRow("e-mail without parameters")
        << false << low << QStringList{"sendEmailBox", "outputSocketBox"} << -1 << -1 << -1 << -1 << true
        << "Nie zostały ustawione parametry wysyłania e-maili." + configure;
    QTest::newRow("sockets without parameters")
        << false << low << QStringList{"outputSocketBox"} << -1 << -1 << -1 << -1 << true
        << "Nie zostały ustawione parametry gniazda sterowalnego." + configure;
    // With no sockets the socket box is hidden, and its checked state is not counted at save.
    QTest::newRow("no sockets on the UPS: the hidden box does not count")
        << false << low << QStringList{"outputSocketBox"} << -1 << -1 << -1 << -1 << false << QString();
    // A command delay of 60 equal to the power-off delay of 60 is refused; the next row's 59
    // passes, so the command must come strictly earlier.
    QTest::newRow("command as late as the power-off")
        << true << normal << QStringList{"systemCommandBox", "shutdownSystemBox"} << 60 << 60 << -1 << -1
        << true << commandLate;
    QTest::newRow("command a second earlier")
        << true << normal << QStringList{"systemCommandBox", "shutdownSystemBox"} << 59 << 60 << -1 << -1
        << true << QString();
    // The delay comparison only applies while power-off is checked: 90 against an unchecked 60
    // passes.
    QTest::newRow("command later, power-off unchecked")
        << true << normal << QStringList{"systemCommandBox"} << 90 << 60 << -1 << -1 << true << QString();
    // Section 1 at 60 against a power-off at 60 is refused, like the command.
    QTest::newRow("section 1 as late as the power-off")
        << true << normal << QStringList{"outputSocketBox", "shutdownSystemBox"} << -1 << 60 << 60 << -1
        << true << socketLate;
    // Section 1 at 10 passes on its own, but section 2 at 61 is late: any late configured section
    // triggers the refusal.
    QTest::newRow("section 2 later than the power-off")
        << true << normal << QStringList{"outputSocketBox", "shutdownSystemBox"} << -1 << 60 << 10 << 61
        << true << socketLate;
    // Both sections unconfigured, so their 999 delays are not compared and nothing is late.
    QTest::newRow("late section not controlled")
        << true << normal << QStringList{"outputSocketBox", "shutdownSystemBox"} << -1 << 60 << -1 << -1
        << true << QString();
}

void TestEventEditor::saveChecks()
{
    QFETCH(bool, edit);
    QFETCH(QString, key);
    QFETCH(QStringList, boxes);
    QFETCH(int, commandDelay);
    QFETCH(int, shutdownDelay);
    QFETCH(int, socket1Delay);
    QFETCH(int, socket2Delay);
    QFETCH(bool, sockets);
    QFETCH(QString, message);

    // Group 0's normal-state event, number 1; this is the row an edit opens.
    Event existing = stored(QStringLiteral("stateNormal"), 0, 1);
    // A delay of -1 in the data means the event carries no such action at all.
    if (commandDelay >= 0) {
        existing.sysCommandAction.reset(new SysCommandAction);
        existing.sysCommandAction->delay_time = commandDelay;
    }
    if (shutdownDelay >= 0) {
        existing.powerOffAction.reset(new PowerOffAction);
        existing.powerOffAction->delay_time = shutdownDelay;
    }
    // The unconfigured section is as late as can be: only configured sections count.
    existing.outputSocketAction.reset(new OutputSocketControlAction);
    existing.outputSocketAction->first_sock_conf = socket1Delay >= 0;
    existing.outputSocketAction->first_sock_delay = socket1Delay >= 0 ? socket1Delay : 999;
    existing.outputSocketAction->second_sock_conf = socket2Delay >= 0;
    existing.outputSocketAction->second_sock_delay = socket2Delay >= 0 ? socket2Delay : 999;

    // The socket flag decides whether the socket box is shown and whether rows have six or five
    // columns.
    Dialog d(device(QStringLiteral("Kite_600"), sockets));
    // Group 1's event holds the low-battery key, which keeps that key free in group 0.
    d.load({existing, stored(QStringLiteral("stateBatteryLowLevel"), 1, 2)});
    d.selectGroup(0);
    // Edit opens row 0, group 0's only event; add opens an empty editor in group 0.
    if (edit) {
        d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
        d.click("editEventButton");
    } else {
        d.click("addEventButton");
    }
    d.chooseKey(key);
    // Exactly these: an edited event comes with the boxes of its actions checked.
    for (const char* box : {"systemCommandBox", "sendEmailBox", "shutdownSystemBox", "outputSocketBox"})
        d.check(box, boxes.contains(QLatin1String(box)));
    d.click("saveEventButton");

    // On a refusal exactly one box appears, the editor stays open, and the window's Save stays off
    // because nothing entered the list.
    if (!message.isEmpty()) {
        QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{attention, message}}));
        QVERIFY(d.editorOpen());
        QVERIFY(!d.child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Save)->isEnabled());
        return;
    }
    QVERIFY(takeMessageBoxes().isEmpty());
    QVERIFY(!d.editorOpen());
    // A saved event enables the window's Save.
    QVERIFY(d.child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Save)->isEnabled());
    // An edit replaces group 0's row and an add appends a second one; group 1's event is not
    // listed while group 0 is current.
    QCOMPARE(d.eventRows()->topLevelItemCount(), edit ? 1 : 2);
    // The body holds the events of both groups: 2 after an edit, 3 after an add.
    d.dialog.accept();
    const QString sent = d.eventsSent();
    QCOMPARE(sent.count(QStringLiteral("<event>")), edit ? 2 : 3);
    // Saved into the group it was made in.
    QVERIFY(sent.contains(QStringLiteral("<event_state>%1</event_state>").arg(key)));
    // The saved event carries group 0's id, never -1.
    QVERIFY(!sent.contains(QStringLiteral("<event_parentId>-1</event_parentId>")));
    // What is unchecked is gone; the other group's event keeps its own.
    QCOMPARE(sent.count(QStringLiteral("<output_sock_action>")),
             !edit || boxes.contains(QStringLiteral("outputSocketBox")) ? 1 : 0);
}

void TestEventEditor::addNumbersAndCancelRemoves()
{
    Dialog d(device(QStringLiteral("Kite_600")));
    // Group 1 holds event number 3 and group 0 number 7; an event added later in group 1 gets
    // number 8, one above the highest number in any group.
    d.load({stored(QStringLiteral("stateNormal"), 1, 3), stored(QStringLiteral("stateBatteryBackup"), 0, 7)});
    d.selectGroup(0);
    d.click("addEventButton");
    QVERIFY(d.editorOpen());
    // While the editor is open, the add, edit and remove buttons, the event list and the group
    // tree are all disabled.
    for (const char* name : {"addEventButton", "editEventButton", "removeEventButton", "eventsTree",
                             "networkElementsTree", "networkElementsGroup"})
        QVERIFY2(!d.child<QWidget>(name)->isEnabled(), name);
    // The message field stays disabled until its checkbox is checked.
    QVERIFY(!d.child<QWidget>("messageEdit")->isEnabled());
    QVERIFY(!d.child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Save)->isEnabled());
    d.check("showMessageBox");
    QVERIFY(d.child<QWidget>("messageEdit")->isEnabled());
    d.click("cancelEventButton");
    QVERIFY(!d.editorOpen());
    // Cancel unchecks the message box again, so the next editor opens without it.
    QVERIFY(!d.child<QCheckBox>("showMessageBox")->isChecked());
    // The added event is gone again.
    d.dialog.accept();
    // Only the two loaded events are sent after the cancelled add.
    QCOMPARE(d.eventsSent().count(QStringLiteral("<event>")), 2);

    // A fresh Dialog, so the cancelled add in d plays no part in this numbering.
    Dialog e(device(QStringLiteral("Kite_600")));
    e.load({stored(QStringLiteral("stateNormal"), 1, 3), stored(QStringLiteral("stateBatteryBackup"), 0, 7)});
    e.selectGroup(1);
    e.click("addEventButton");
    e.chooseKey(QStringLiteral("stateBatteryLowLevel"));
    e.check("showMessageBox");
    // The '<' shows the escaping: it goes out as "&lt;" while '%' is left as it is.
    e.child<QPlainTextEdit>("messageEdit")->setPlainText(QStringLiteral("Bateria <20%"));
    e.click("saveEventButton");
    // Group 1's rows: the loaded normal event and the new one, whose '*' sits in the message
    // column.
    QCOMPARE(e.rowTexts(),
             (QStringList{"Praca w trybie sieciowym|||||", "Niski poziom energii baterii|*||||"}));
    e.dialog.accept();
    // The new event is sent last, with number 8 (7 + 1), parent 1, and the low-battery conditions
    // of the model's table filled in at save.
    QVERIFY(e.eventsSent().endsWith(QStringLiteral(
        "<event><event_state>stateBatteryLowLevel</event_state><expressionIn>stateBatteryLowLevel,ON,"
        "==,</expressionIn><expressionOut>stateNormal,ON,==,</expressionOut><event_number>8"
        "</event_number><event_parentId>1</event_parentId><actions><message_action><message_text>"
        "Bateria &lt;20%</message_text></message_action></actions></event>")));
}

// Columns: model, names of events stored in group 1, buttons pressed in order, and the field that
// must get the focus while the editor is open.
void TestEventEditor::keyboardGoesOnWhereTheEditorWorks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QString>("firstField");
    const QStringList addAndCancel{QStringLiteral("addEventButton"), QStringLiteral("cancelEventButton")};
    // Add then cancel, then edit the stored event and save it; each press is followed by a focus
    // check.
    QTest::newRow("event types") << "Kite_600" << QStringList{QStringLiteral("stateNormal")}
                                 << addAndCancel + QStringList{QStringLiteral("editEventButton"),
                                                               QStringLiteral("saveEventButton")}
                                 << "workModeBox";
    // With one defined event the list is on, so opening the editor gives the box the focus.
    QTest::newRow("advanced, one defined")
        << "OspreyRT_USB" << QStringList{QStringLiteral("Zdarzenie 1")}
        << addAndCancel + QStringList{QStringLiteral("editEventButton"), QStringLiteral("cancelEventButton")}
        << "workModeBox";
    // Nothing to choose yet: the list is off, and the user defines one first.
    QTest::newRow("advanced, none defined")
        << "OspreyRT_USB" << QStringList() << addAndCancel << "advancedConfigurationButton";
}

// By keyboard alone: the button pressed turns itself off, and the focus must
// not fall to the next button in line ("Zapisz" when opening).
void TestEventEditor::keyboardGoesOnWhereTheEditorWorks()
{
    QFETCH(QString, model);
    QFETCH(QStringList, events);
    QFETCH(QStringList, pressed);
    QFETCH(QString, firstField);
    Dialog d(device(model));
    QVector<Event> records;
    // The events go into group 1, numbered from 3.
    for (const QString& name : qAsConst(events))
        records << stored(name, 1, records.size() + 3);
    d.load(records);
    // The window is shown and must become active, since QApplication::focusWidget() reports focus
    // only within the active window.
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.selectGroup(1);
    for (const QString& button : qAsConst(pressed)) {
        // Edit needs a current row, so the first row is selected just before the press.
        if (button == QLatin1String("editEventButton"))
            d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
        auto* key = d.child<QAbstractButton>(qPrintable(button));
        // Focus is set on the button first so that Space activates it as it would for a keyboard
        // user.
        key->setFocus();
        QTest::keyClick(key, Qt::Key_Space);
        // After the press the focus is expected on the first field while the editor is open, and
        // on the event list once it has closed.
        QWidget* expected = d.editorOpen() ? d.child<QWidget>(qPrintable(firstField)) : d.eventRows();
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable(QStringLiteral("after %1 the focus is on %2")
                                .arg(button, QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->objectName()
                                                 : QStringLiteral("nothing"))));
    }
}

void TestEventEditor::editShowsTheEventAndSaveKeepsIt()
{
    // Group 0, event number 5, which must survive the edit unchanged.
    Event existing = stored(QStringLiteral("stateBatteryBackup"), 0, 5);
    existing.messageAction.reset(new MessageAction);
    existing.messageAction->message_text = QStringLiteral("Praca z baterii");
    existing.powerOffAction.reset(new PowerOffAction);
    existing.powerOffAction->delay_time = 300;
    existing.powerOffAction->type = QStringLiteral("shutdown");
    // No sockets, so rows have five columns and the expected texts show four bars.
    Dialog d(device(QStringLiteral("Kite_600"), false));
    d.load({stored(QStringLiteral("stateNormal"), 0, 1), existing});
    d.selectGroup(0);
    // The second row has '*' in the message column and in the fifth, the power-off column.
    QCOMPARE(d.rowTexts(),
             (QStringList{"Praca w trybie sieciowym||||", "Praca w trybie podtrzymania z baterii|*|||*"}));
    d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(1));
    d.click("editEventButton");
    QCOMPARE(d.workMode()->currentData().toString(), QStringLiteral("stateBatteryBackup"));
    QCOMPARE(d.child<QPlainTextEdit>("messageEdit")->toPlainText(), QStringLiteral("Praca z baterii"));
    QVERIFY(d.child<QCheckBox>("showMessageBox")->isChecked());
    QVERIFY(d.child<QCheckBox>("shutdownSystemBox")->isChecked());
    // A checked action box enables its configuration button, and an unchecked one leaves it
    // disabled.
    QVERIFY(d.child<QWidget>("shutdownSystemConfigurationButton")->isEnabled());
    QVERIFY(!d.child<QCheckBox>("systemCommandBox")->isChecked());
    QVERIFY(!d.child<QWidget>("systemCommandConfigurationButton")->isEnabled());
    // Saving without changes keeps both actions: number 5, parent 0, the message, and the
    // power-off with its type and 300 s delay; stanbyUps 0 and an empty vms_action_ids are what
    // the stored action sends.
    d.click("saveEventButton");
    QVERIFY(takeMessageBoxes().isEmpty());
    d.dialog.accept();
    QVERIFY(d.eventsSent().contains(QStringLiteral(
        "<event_number>5</event_number><event_parentId>0</event_parentId><actions><message_action>"
        "<message_text>Praca z baterii</message_text></message_action><poweroff_action><type>shutdown"
        "</type><stanbyUps>0</stanbyUps><vms_action_ids></vms_action_ids><delay_time>300</delay_time>"
        "</poweroff_action></actions>")));
}

void TestEventEditor::refusalsWithoutSelection()
{
    Dialog d(device(QStringLiteral("Kite_600")));
    d.load({stored(QStringLiteral("stateNormal"), 0, 1)});
    // With no group current, add is refused with the group prompt and the editor stays closed.
    d.network()->clearSelection();
    d.click("addEventButton");
    QCOMPARE(takeMessageBoxes(),
             (QList<ShownBox>{{attention, "Wybierz grupę do której chcesz dodać zdarzenie"}}));
    QVERIFY(!d.editorOpen());
    d.selectGroup(0);
    // A group is current but no event row is: edit and remove each show the select-event box, two
    // boxes in order.
    d.eventRows()->setCurrentItem(nullptr);
    d.click("editEventButton");
    d.click("removeEventButton");
    QCOMPARE(takeMessageBoxes(),
             (QList<ShownBox>{{attention, "Wybierz zdarzenie"}, {attention, "Wybierz zdarzenie"}}));
    QVERIFY(!d.editorOpen());
    // The refused remove left the single row in place.
    QCOMPARE(d.eventRows()->topLevelItemCount(), 1);
}

void TestEventEditor::removeTakesTheSelectedRow()
{
    Dialog d(device(QStringLiteral("Kite_600")));
    // The same number in two groups: the pair names the event.
    d.load({stored(QStringLiteral("stateNormal"), 1, 1), stored(QStringLiteral("stateNormal"), 0, 1),
            stored(QStringLiteral("stateBatteryBackup"), 0, 2)});
    d.selectGroup(0);
    // Row 0 of group 0 is its normal-state event, number 1, the same number as group 1's event.
    d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
    d.click("removeEventButton");
    QVERIFY(takeMessageBoxes().isEmpty());
    QCOMPARE(d.rowTexts(), QStringList{"Praca w trybie podtrzymania z baterii|||||"});
    d.dialog.accept();
    // Group 1's event number 1 is kept and only group 0's is removed. Stored events carry no
    // conditions, hence the empty expressions.
    QCOMPARE(d.eventsSent(), QStringLiteral("<ups_id>1</ups_id>") +
                                 eventXml("stateNormal", QString(), QString(), 1, 1) +
                                 eventXml("stateBatteryBackup", QString(), QString(), 2, 0));
}

// Unchecking an action and saving drops it; checking it again without
// "Konfiguruj" is refused.
void TestEventEditor::uncheckedActionGoesAtSave()
{
    Event existing = stored(QStringLiteral("stateNormal"), 0, 1);
    existing.sysCommandAction.reset(new SysCommandAction);
    // The weak pointer tells when the last shared owner of the command action lets it go.
    QWeakPointer<SysCommandAction> command = existing.sysCommandAction;
    Dialog d(device(QStringLiteral("Kite_600")));
    d.load({existing});
    // Drops the test's own copy of the event, so the window's copies are the only remaining owners
    // of the action.
    existing = Event();
    d.selectGroup(0);
    d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
    d.click("editEventButton");
    d.check("systemCommandBox", false);
    // Unchecking the box also disables its configuration button.
    QVERIFY(!d.child<QWidget>("systemCommandConfigurationButton")->isEnabled());
    d.click("saveEventButton");
    QVERIFY(takeMessageBoxes().isEmpty());
    QCOMPARE(d.rowTexts(), QStringList{"Praca w trybie sieciowym|||||"});
    // The action object is released at save, not just hidden.
    QVERIFY(command.isNull());

    // The re-opened event no longer has a command, so checking the box without configuring it must
    // be refused.
    d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
    d.click("editEventButton");
    d.check("systemCommandBox");
    d.click("saveEventButton");
    QCOMPARE(
        takeMessageBoxes(),
        (QList<ShownBox>{{attention, "Nie zostały ustawione parametry polecenia systemowego." + configure}}));
}

void TestEventEditor::okWhileEditingCancelsTheEdit_data()
{
    QTest::addColumn<bool>("added");
    QTest::newRow("an added event") << true;
    QTest::newRow("an edited event") << false;
}

// The password question's Yes sends the configuration with the editor open:
// an added event, still empty, must not go with it.
void TestEventEditor::okWhileEditingCancelsTheEdit()
{
    QFETCH(bool, added);
    Dialog d(device(QStringLiteral("Kite_600")));
    d.load({stored(QStringLiteral("stateNormal"), 0, 1)});
    d.selectGroup(0);
    if (added) {
        d.click("addEventButton");
    } else {
        d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
        d.click("editEventButton");
    }
    // Changes the editor's content, a message action with no text, which must not reach the body.
    d.check("showMessageBox");
    // Sends the configuration while the editor is open; the body holds only the loaded event with
    // no actions, and the editor is closed afterwards.
    d.dialog.accept();
    QCOMPARE(d.eventsSent(),
             QStringLiteral("<ups_id>1</ups_id>") + eventXml("stateNormal", QString(), QString(), 1, 0));
    QVERIFY(!d.editorOpen());
}

// Once loaded the list is the administrator's edit: a later events reply (for
// someone else's request) changes neither the rows nor the event being edited.
void TestEventEditor::eventsReplyWhileEditingChangesNothing()
{
    Dialog d(device(QStringLiteral("Kite_600")));
    d.load({stored(QStringLiteral("stateNormal"), 0, 1)});
    d.selectGroup(0);
    d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
    d.click("editEventButton");
    // A reply naming a group-1 event arrives in the middle of the edit.
    d.dialog.setEventsFromConfig({stored(QStringLiteral("stateOverload"), 1, 4)});
    QCOMPARE(d.rowTexts(), QStringList{"Praca w trybie sieciowym|||||"});
    QVERIFY(d.editorOpen());
    d.click("saveEventButton");
    QVERIFY(!d.editorOpen());
    d.selectGroup(1);
    // Group 1 is still empty: the reply's event was never taken into the list.
    QCOMPARE(d.rowTexts(), QStringList());
    d.dialog.accept();
    // Saving gave the event its table conditions, normal ON to enter and OFF to leave, although it
    // was loaded with none.
    QCOMPARE(d.eventsSent(), QStringLiteral("<ups_id>1</ups_id>") +
                                 eventXml("stateNormal", "stateNormal,ON,==,", "stateNormal,OFF,==,", 1, 0));
}

void TestEventEditor::eventsReplyWhileAnActionDialogRuns()
{
    Dialog d(device(QStringLiteral("Kite_600")));
    d.load({stored(QStringLiteral("stateNormal"), 0, 1)});
    d.selectGroup(0);
    d.click("addEventButton");
    d.check("systemCommandBox");
    {
        LxTest::ModalWatchdog watchdog;
        // The answer runs while the command dialog is open: it delivers an events reply first and
        // then presses OK.
        LxTest::answerNextDialog([&](QWidget* w) {
            d.dialog.setEventsFromConfig({stored(QStringLiteral("stateFault"), 1, 2)});
            w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        d.click("systemCommandConfigurationButton");
    }
    // The command lands on the added event, which is still there to save.
    d.chooseKey(QStringLiteral("stateBatteryBackup"));
    d.click("saveEventButton");
    QVERIFY(!d.editorOpen());
    d.dialog.accept();
    // Two events go out, the loaded one and the added one, with exactly one command, and the
    // reply's fault event is absent.
    QCOMPARE(d.eventsSent().count(QStringLiteral("<event>")), 2);
    QCOMPARE(d.eventsSent().count(QStringLiteral("<syscommand_action>")), 1);
    QVERIFY(!d.eventsSent().contains(QStringLiteral("stateFault")));
}

void TestEventEditor::commandUpsOffFollowsGroupAndDevice_data()
{
    // Columns: the group the event is made in, whether the UPS can switch off, and whether the
    // UPS-off box must be enabled.
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("shutdownSupported");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("local group, UPS can switch off") << 0 << true << true;
    QTest::newRow("local group, UPS cannot") << 0 << false << false;
    // The remote group disables the box even though the UPS can switch off.
    QTest::newRow("remote group") << 1 << true << false;
}

// The command dialog's "switch the UPS off" box, and the OK that makes the
// event's command.
void TestEventEditor::commandUpsOffFollowsGroupAndDevice()
{
    QFETCH(int, group);
    QFETCH(bool, shutdownSupported);
    QFETCH(bool, enabled);

    Dialog d(device(QStringLiteral("Kite_600"), true, shutdownSupported));
    d.load({});
    d.selectGroup(group);
    d.click("addEventButton");
    // The e-mail and socket boxes are enabled only for group 0, the group holding the service's
    // own machine.
    QCOMPARE(d.child<QWidget>("sendEmailBox")->isEnabled(), group == 0);
    QCOMPARE(d.child<QWidget>("outputSocketBox")->isEnabled(), group == 0);
    d.check("systemCommandBox");
    // Starts opposite to the expected value, so an answer that never ran leaves a mismatch.
    bool boxEnabled = !enabled;
    {
        LxTest::ModalWatchdog watchdog;
        LxTest::answerNextDialog([&](QWidget* w) {
            boxEnabled = w->findChild<QCheckBox*>(QStringLiteral("upsOffCheckBox"))->isEnabled();
            // A 45 s delay, checked in the sent body below.
            w->findChild<QSpinBox*>(QStringLiteral("delaySpinBox"))->setValue(45);
            w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        d.click("systemCommandConfigurationButton");
    }
    QCOMPARE(boxEnabled, enabled);
    d.click("saveEventButton");
    QVERIFY(takeMessageBoxes().isEmpty());
    // The '*' in the third column marks the command action.
    QCOMPARE(d.rowTexts(), QStringList{"Praca w trybie sieciowym||*|||"});
    d.dialog.accept();
    // All three rows expect stanbyUps 1, so the box's checked state is sent even while the box is
    // disabled.
    QVERIFY(d.eventsSent().contains(
        QStringLiteral("<syscommand_action><command_line></command_line><command_options>"
                       "</command_options><stanbyUps>1</stanbyUps><delay_time>45"
                       "</delay_time></syscommand_action>")));
}

void TestEventEditor::advancedNameProposals_data()
{
    // Names of events already stored in group 0, in load order, and the name the definition dialog
    // must propose.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("none") << QStringList() << "Zdarzenie 1";
    QTest::newRow("1 and 2") << QStringList{"Zdarzenie 1", "Zdarzenie 2"} << "Zdarzenie 3";
    // The scan counts the run as it meets it: 3 is proposed although it is taken.
    QTest::newRow("1, 3 and 2") << QStringList{"Zdarzenie 1", "Zdarzenie 3", "Zdarzenie 2"} << "Zdarzenie 3";
    // A lone "Zdarzenie 2" still yields 1: the scan starts its count at 1.
    QTest::newRow("2 alone") << QStringList{"Zdarzenie 2"} << "Zdarzenie 1";
}

// A new event of an advanced model opens the definition dialog with the next
// free "Zdarzenie N", to be saved as a new event only.
void TestEventEditor::advancedNameProposals()
{
    QFETCH(QStringList, names);
    QFETCH(QString, proposed);

    QVector<Event> events;
    for (int i = 0; i < names.size(); ++i) {
        events << stored(names.at(i), 0, i + 1);
        // Full conditions are given, so the stored events are complete definitions.
        events.last().expressionIn = QStringLiteral("stateNormal,ON,==,");
        events.last().expressionOut = QStringLiteral("stateNormal,OFF,==,");
    }
    Dialog d(device(QStringLiteral("OspreyRT_USB")));
    d.load(events);
    d.selectGroup(0);
    d.click("addEventButton");
    QString shownName;
    // Both flags start opposite to the expected values, so a dialog that never opened fails the
    // checks.
    bool saveEnabled = true;
    bool saveAsNewEnabled = false;
    {
        LxTest::ModalWatchdog watchdog;
        LxTest::answerNextDialog([&](QWidget* w) {
            shownName = w->findChild<QLineEdit*>(QStringLiteral("eventNameTextEdit"))->text();
            saveEnabled = w->findChild<QPushButton*>(QStringLiteral("saveEventButton"))->isEnabled();
            saveAsNewEnabled =
                w->findChild<QPushButton*>(QStringLiteral("saveAsNewEventButton"))->isEnabled();
            // Cancel closes the definition dialog without defining anything.
            w->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        d.click("advancedConfigurationButton");
    }
    QCOMPARE(shownName, proposed);
    QVERIFY(!saveEnabled);
    QVERIFY(saveAsNewEnabled);
    // The editor is cancelled too, so only the loaded events are sent.
    d.click("cancelEventButton");
    d.dialog.accept();
    QCOMPARE(d.eventsSent().count(QStringLiteral("<event>")), names.size());
}

void TestEventEditor::advancedDefinitionSavedOrRestored_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("edit cancelled") << false;
}

// The definition made in the dialog becomes the event's on Save; Cancel puts
// back what the event had.
void TestEventEditor::advancedDefinitionSavedOrRestored()
{
    QFETCH(bool, save);
    Event existing = stored(QStringLiteral("Przegrzanie"), 0, 1);
    existing.expressionIn = QStringLiteral("stateNormal,ON,==,");
    existing.expressionOut = QStringLiteral("stateNormal,OFF,==,");
    Dialog d(device(QStringLiteral("OspreyRT_USB")));
    d.load({existing});
    d.selectGroup(0);
    d.eventRows()->setCurrentItem(d.eventRows()->topLevelItem(0));
    d.click("editEventButton");
    {
        LxTest::ModalWatchdog watchdog;
        LxTest::answerNextDialog([&](QWidget* w) {
            // Renames the event and uses the plain save, which changes the definition of the event
            // being edited rather than adding one.
            w->findChild<QLineEdit*>(QStringLiteral("eventNameTextEdit"))->setText(QStringLiteral("Awaria"));
            w->findChild<QPushButton*>(QStringLiteral("saveEventButton"))->click();
        });
        d.click("advancedConfigurationButton");
    }
    QVERIFY(takeMessageBoxes().isEmpty());
    // The box shows the new name at once, before the editor's own Save or Cancel.
    QCOMPARE(d.workMode()->currentText(), QStringLiteral("Awaria"));
    d.click(save ? "saveEventButton" : "cancelEventButton");
    QVERIFY(takeMessageBoxes().isEmpty());
    QVERIFY(!d.editorOpen());
    d.dialog.accept();
    // Save sends the new name and Cancel restores the old one; the conditions are the same either
    // way, number 1 in group 0.
    QCOMPARE(d.eventsSent(), QStringLiteral("<ups_id>1</ups_id>") + eventXml(save ? "Awaria" : "Przegrzanie",
                                                                             "stateNormal,ON,==,",
                                                                             "stateNormal,OFF,==,", 1, 0));
}

// One event with a user-defined condition and all five actions, made through
// the dialogs against the stand-in, reaches it byte for byte.
void TestEventEditor::wholeEventOverTheLink()
{
    ServiceRig rig;
    QVERIFY(rig.listen());
    rig.world.setComputersPayload(
        QStringLiteral("<computer><computer_name>Serwer</computer_name><computer_address>"
                       "127.0.0.1</computer_address><computer_password></computer_password>"
                       "<computer_configId>1</computer_configId></computer>"));
    rig.world.setGroupsPayload(
        QStringLiteral("1"), QStringLiteral("<ups_id>1</ups_id><group><group_name>Serwerownia</group_name>"
                                            "<group_configId>2</group_configId><computers><computer>"
                                            "<computer_configId>1</computer_configId></computer></computers>"
                                            "</group>"));
    // The events reply for UPS "1" holds no events, so the event made here is the only one sent.
    rig.world.setEventsPayload(QStringLiteral("1"), QStringLiteral("<ups_id>1</ups_id>"));
    rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), QStringLiteral("OspreyRT_USB"),
                                                  QStringLiteral("usb"), QStringLiteral("UPS"))});
    Luminorix::UpsSocketController controller;
    controller.setPassword(rig.world.adminDigest());
    QVERIFY(rig.connect(controller));
    DialogRelay relay;
    // An advanced model, so the condition comes from the definition dialog.
    NetworkConfigurationWindow dialog(device(QStringLiteral("OspreyRT_USB")), relay);
    connectToService(&dialog, &controller, relay);
    dialog.requestNetworkConfiguration(QStringLiteral("1"));
    auto* save =
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
    // Read, nothing to save yet.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<DialogSession*>()->isRead(), 20000);
    QVERIFY(!save->isEnabled());
    // The window is shown before its modal dialogs are opened from it.
    dialog.show();

    const auto button = [&dialog](const char* name) {
        return dialog.findChild<QAbstractButton*>(QLatin1String(name));
    };
    // Runs the dialog behind `opener` with `answer`.
    const auto through = [&](const char* opener, const std::function<void(QWidget*)>& answer) {
        LxTest::ModalWatchdog watchdog(60000);
        LxTest::answerNextDialog(answer);
        button(opener)->click();
    };
    const auto ok = [](QWidget* w) {
        w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    };

    button("addEventButton")->click();
    // The conditions are typed in infix form and go out in postfix: "stateNormal==OFF" becomes
    // "stateNormal,OFF,==,". A new event offers only save-as-new.
    through("advancedConfigurationButton", [](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("eventNameTextEdit"))->setText(QStringLiteral("Bez sieci"));
        w->findChild<QTextEdit*>(QStringLiteral("expressionTextIn"))
            ->setPlainText(QStringLiteral("stateNormal==OFF"));
        w->findChild<QTextEdit*>(QStringLiteral("expressionTextOut"))
            ->setPlainText(QStringLiteral("stateNormal==ON"));
        w->findChild<QPushButton*>(QStringLiteral("saveAsNewEventButton"))->click();
    });
    QVERIFY(takeMessageBoxes().isEmpty());
    button("showMessageBox")->click();
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("messageEdit"))
        ->setPlainText(QStringLiteral("Brak sieci & co"));
    button("systemCommandBox")->click();
    through("systemCommandConfigurationButton", [&](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("commandLineEdit"))
            ->setText(QStringLiteral("/usr/bin/zapisz.sh"));
        w->findChild<QLineEdit*>(QStringLiteral("optionsEdit"))->setText(QStringLiteral("--teraz"));
        w->findChild<QSpinBox*>(QStringLiteral("delaySpinBox"))->setValue(30);
        ok(w);
    });
    button("sendEmailBox")->click();
    through("sendEmailConfigurationButton", [&](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("senderEdit"))->setText(QStringLiteral("UPS"));
        w->findChild<QLineEdit*>(QStringLiteral("receiverEdit"))->setText(QStringLiteral("a@example.org"));
        w->findChild<QLineEdit*>(QStringLiteral("subjectEdit"))->setText(QStringLiteral("Awaria"));
        w->findChild<QPlainTextEdit*>(QStringLiteral("contentEdit"))
            ->setPlainText(QStringLiteral("Brak sieci"));
        ok(w);
    });
    button("shutdownSystemBox")->click();
    through("shutdownSystemConfigurationButton", [&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>(QStringLiteral("actionList"));
        // The service lists its actions while the dialog runs.
        QVERIFY(QTest::qWaitFor([list] { return list->count() == 2 && list->isEnabled(); }, 20000));
        list->item(0)->setCheckState(Qt::Checked);
        // Hibernation and 120 s become the power-off action's type and delay_time.
        w->findChild<QRadioButton*>(QStringLiteral("hibernationRadio"))->click();
        w->findChild<QSpinBox*>(QStringLiteral("delaySpinBox"))->setValue(120);
        w->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    button("outputSocketBox")->click();
    through("outputSocketConfigurationButton", [&](QWidget* w) {
        // Only section 1 is configured, to disable after 10 s; section 2 goes out with conf 0, ena
        // 1 and delay 0.
        w->findChild<QCheckBox*>(QStringLiteral("socketCheckBox1"))->click();
        w->findChild<QRadioButton*>(QStringLiteral("disableRadio1"))->click();
        w->findChild<QSpinBox*>(QStringLiteral("delayTime1"))->setValue(10);
        ok(w);
    });
    button("saveEventButton")->click();
    QVERIFY(takeMessageBoxes().isEmpty());

    const int before = rig.server.requests().size();
    save->click();
    QVERIFY(rig.waitForRequests(before + 3));
    // The second request after Save is the events request.
    const LxSim::SimRequest sent = rig.server.requests().at(before + 1);
    QCOMPARE(sent.name, QStringLiteral("events"));
    // Actions go out in a fixed order, message, command, power-off, mail, sockets, not in the
    // order they were set: mail was configured before power-off here.
    QCOMPARE(
        sent.payload(),
        QStringLiteral(
            "<ups_id>1</ups_id><event><event_state>Bez sieci</event_state><expressionIn>stateNormal,OFF,==,"
            "</expressionIn><expressionOut>stateNormal,ON,==,</expressionOut><event_number>1</event_number>"
            "<event_parentId>2</event_parentId><actions><message_action><message_text>Brak sieci &amp; co"
            "</message_text></message_action><syscommand_action><command_line>/usr/bin/zapisz.sh</"
            "command_line>"
            "<command_options>--teraz</command_options><stanbyUps>1</stanbyUps><delay_time>30</delay_time>"
            "</syscommand_action><poweroff_action><type>hibernation</type><stanbyUps>1</stanbyUps>"
            "<vms_action_ids>1</vms_action_ids><delay_time>120</delay_time></"
            "poweroff_action><sendmail_action>"
            "<charCode></charCode><sender>UPS</sender><subject>Awaria</subject><body>Brak sieci</body>"
            "<receipent>a@example.org</receipent></sendmail_action><output_sock_action><first_sock_conf>1"
            "</first_sock_conf><first_sock_ena>0</first_sock_ena><first_sock_delay>10</first_sock_delay>"
            "<second_sock_conf>0</second_sock_conf><second_sock_ena>1</second_sock_ena><second_sock_delay>0"
            "</second_sock_delay></output_sock_action></actions></event>"));
    controller.disconnectFromService();
}

LX_TEST_MAIN(TestEventEditor)
#include "tst_eventeditor.moc"
