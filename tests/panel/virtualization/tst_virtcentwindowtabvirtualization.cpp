// The virtual machines tab against the stand-in: the poll and its rotation, the
// table's freshness, and the actions and the managing system changed through the
// table, with the exact requests and the messages of the service's results.
#include "panel/base/answerwait.h"
#include "panel/virtualization/virtcentwindowtabvirtualization.h"
#include "panel/virtualization/vmtablewidget.h"
#include "rowbox.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "vcrig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <functional>

using Controller = Luminorix::UpsSocketController;

namespace {
// Every message box from this tab must carry this window title.
const QString title = QStringLiteral("Centrum wirtualizacji");
// One of these is sent on each tick for a single host, named by host_type and host_id.
const QString hostVmsRequest = QStringLiteral("get_virtualization_center_hostvmsinfo");
// Read at start-up and again after each action is added, edited or removed.
const QString actionListRequest = QStringLiteral("get_virtualization_center_action_list");
// Read at start-up and again after each change to the managing system.
const QString managementRequest = QStringLiteral("get_virtualization_center_host_management");

// The tab on a controller connected to the stand-in. Its poll timer is stopped
// at once: the test ticks by calling the slot.
struct VmTab
{
    VcRig vc;
    // Declared after vc so it is built with a constructed controller and destroyed before it.
    VirtCentWindowTabVirtualization tab{&vc.controller};
    // The spies exist from construction, so they also count start-up's answers; tick compares
    // counts before and after instead of using absolute numbers.
    QSignalSpy lists{&vc.controller, &Controller::virtualizationCenterHostListReceived};
    QSignalSpy infos{&vc.controller, &Controller::virtualizationCenterHostVmsInfoReceived};
    QSignalSpy actionLists{&vc.controller, &Controller::virtualizationCenterActionListReceived};

    // With answered false, start returns once vc is up and does not wait for the action list.
    bool start(bool answered = true)
    {
        if (!vc.start())
            return false;
        connectToService(&tab, &vc.controller);
        tab.resize(900, 700);
        tab.show();
        tab.start();
        // Once this timer is stopped, only explicit calls to slot_timer_update tick, so the tests
        // control how many requests go out.
        tab.findChild<QTimer*>(QStringLiteral("update_timer"))->stop();
        // The action list is the last of the four start-up requests, so its answer marks start-up
        // as done.
        return !answered || QTest::qWaitFor([&] { return actionLists.count() > 0; }, 20000);
    }
    // One tick, and its answers (the host list, the machines of one host).
    bool tick()
    {
        const int listsBefore = lists.count();
        const int infosBefore = infos.count();
        tab.slot_timer_update();
        return QTest::qWaitFor([&] { return lists.count() > listsBefore && infos.count() > infosBefore; },
                               20000);
    }
    // Ticks until every host has reported its machines once.
    bool loadAll()
    {
        // Three ticks, one per host in the world these tests use (two of type 1, one of type 2);
        // each tick asks for one host's machines.
        for (int i = 0; i < 3; ++i) {
            if (!tick())
                return false;
        }
        return true;
    }
    VmTableWidget* table() { return tab.findChild<VmTableWidget*>(QStringLiteral("vm_table")); }
    // Widgets are looked up inside the table widget, not the tab.
    template <class W> W* child(const char* name) { return table()->findChild<W*>(QLatin1String(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    void goToTab(int index) { child<QTabBar>("vmTabBar")->setCurrentIndex(index); }
    // Clicks the check box of the row of a host (vmId -1) or of one of its machines.
    void clickMark(int hostId, int vmId)
    {
        // QVERIFY2 returns only from this helper, so the calling test keeps running after the
        // failure is recorded.
        QVERIFY2(::clickMark(child<QTableWidget>("vmTable"), hostId, vmId), "no such row");
    }
    void selectAction(const char* comboName, const QString& text)
    {
        auto* combo = child<QComboBox>(comboName);
        // An unknown text gives -1 from findText, which clears the selection instead of failing.
        combo->setCurrentIndex(combo->findText(text));
    }
    QStringList comboTexts(const char* comboName)
    {
        QStringList out;
        auto* combo = child<QComboBox>(comboName);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    QStringList worldActions() const
    {
        QStringList out;
        // Names in the world's stored order, for comparing with the combo's items.
        for (const LxSim::ReplyBuilder::Action& a : vc.rig.world.virtualizationCenterActions())
            out << a.name;
        return out;
    }
};

using Step = std::function<void(VmTab&)>;

// Builds a host key as type/id, e.g. type 2 and id 1 give "2/1"; startupAndRotation splits keys
// back apart with section.
QString hostVms(int type, int id)
{
    return QStringLiteral("%1/%2").arg(type).arg(id);
}
} // namespace

// Registered so that std::function values can go into QTest data columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(std::function<void(Luminorix::UpsSocketController&)>)

class TestVirtCentWindowTabVirtualization : public QObject
{
    Q_OBJECT

private slots:
    // Closes any box a failed test left open before the next one starts.
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void startupAndRotation();
    void repliesReachTheTable();
    void shrunkListStartsAgain();
    void tableEnabled_data();
    void tableEnabled();
    void detailsText_data();
    void detailsText();
    void createAction();
    void editAction();
    void removeAction();
    void runAction();
    void runOneAtATime_data();
    void runOneAtATime();
    void managingSystem();
    void refusedManagementShowsStored();
    void secondManagementChangeOutlastsTheFirstsReadBack();
    void serviceErrors_data();
    void serviceErrors();
    void othersResultsIgnored_data();
    void othersResultsIgnored();
};

void TestVirtCentWindowTabVirtualization::startupAndRotation()
{
    VmTab t;
    QVERIFY(t.start());
    // These four requests go out at start-up, in this order.
    QCOMPARE(t.vc.rig.server.requestNames(),
             (QStringList{"get_virtualization_center_enabled", managementRequest,
                          "get_virtualization_center_host_list", actionListRequest}));
    // One tick per second when the timer runs.
    QCOMPARE(t.tab.findChild<QTimer*>(QStringLiteral("update_timer"))->interval(), 1000);

    // Each tick: the state, the list, and the machines of one host; every host
    // (of any type) in turn, in the list's order.
    t.vc.rig.server.clearRequests();
    QStringList asked;
    // Six ticks make two full rounds over three hosts; each tick sends three requests, so 18 in
    // all.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(t.tick());
        const QList<LxSim::SimRequest> vms = t.vc.requests(hostVmsRequest);
        asked << hostVms(vms.last().value("host_type").toInt(), vms.last().value("host_id").toInt());
    }
    QCOMPARE(t.vc.count("get_virtualization_center_enabled"), 6);
    QCOMPARE(t.vc.count("get_virtualization_center_host_list"), 6);
    QCOMPARE(t.vc.rig.server.requests().size(), 18);
    // The second round repeats the first exactly.
    QCOMPARE(asked.mid(3), asked.mid(0, 3));
    const QStringList order{hostVms(1, 1), hostVms(1, 2), hostVms(2, 1)};
    // The rotation may start at any host, since its position is shared across the program; only
    // the cyclic order is fixed, e.g. a start at index 2 gives 2/1, 1/1, 1/2.
    const int first = order.indexOf(asked.first());
    QVERIFY(first >= 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(asked.at(i), order.at((first + i) % 3));
    // The first machines request carries the host's id and type as split from its key.
    QCOMPARE(t.vc.requests(hostVmsRequest).first().raw,
             t.vc.mapRequest(hostVmsRequest, {{"host_id", asked.first().section('/', 1)},
                                              {"host_type", asked.first().section('/', 0, 0)}}));
}

void TestVirtCentWindowTabVirtualization::repliesReachTheTable()
{
    VmTab t;
    QVERIFY(t.start());
    const VmTableWidget* table = t.table();
    // The list alone: the two ESXi hosts, unnamed until their machines come.
    QCOMPARE(table->hostList().size(), 2);
    QVERIFY(table->findHost(1, 1)->name.isEmpty());
    // The type 2 host is absent from the table.
    QVERIFY(!table->findHost(2, 1));
    QVERIFY(t.loadAll());
    // After every host has reported, its name, status and details come from the report.
    const VmTableWidget::HostEntry* a = table->findHost(1, 1);
    QCOMPARE(a->name, QStringLiteral("Host A"));
    QCOMPARE(a->status, 4);
    QCOMPARE(a->details, QStringLiteral("Online (ESXi 7.0.3)"));
    QCOMPARE(a->vms.size(), 3);
    QCOMPARE(table->findVm(1, 1, 3)->state, 3);
    const VmTableWidget::VmEntry* files = table->findVm(1, 2, 5);
    QCOMPARE(files->name, QStringLiteral("File server"));
    QCOMPARE(files->state, 2);
    // pending is kept as a number; 1 is what the world's pending operation for this machine maps
    // to.
    QCOMPARE(files->pending, 1);
    // Loading machines adds no host entries.
    QCOMPARE(table->hostList().size(), 2);
}

// The rotation is one position for the whole program; a list that shrank below
// it starts again at its first host.
void TestVirtCentWindowTabVirtualization::shrunkListStartsAgain()
{
    VmTab t;
    QVERIFY(t.start());
    // Ticks, at most three times, until the host just asked for is the type 2 one, so the next
    // position is past the end of a one-host list.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(t.tick());
        if (t.vc.requests(hostVmsRequest).last().value("host_type") == QLatin1String("2"))
            break;
    }
    QCOMPARE(t.vc.requests(hostVmsRequest).last().value("host_type"), QStringLiteral("2"));
    // The next tick would ask for the fourth host; the list now holds one.
    QList<LxSim::SimWorld::VcHost> hosts = t.vc.rig.world.vcHostList();
    // Only the second host, 1/2, is kept.
    t.vc.rig.world.setVcHosts({hosts.at(1)});
    // This tick still goes by the old list (its first host, gone now) and brings the new one.
    const int listsBefore = t.lists.count();
    t.tab.slot_timer_update();
    QTRY_VERIFY(t.lists.count() > listsBefore);
    // After the new list arrives, the position starts again at its first host, id 2.
    QVERIFY(t.tick());
    QCOMPARE(t.vc.requests(hostVmsRequest).last().value("host_id"), QStringLiteral("2"));
    // The host that left the list also leaves the table.
    QVERIFY(!t.table()->findHost(1, 1));
}

void TestVirtCentWindowTabVirtualization::tableEnabled_data()
{
    QTest::addColumn<Step>("setUp");
    // enabled is the table's state right after the first tick; hostVmsRequests counts the machines
    // requests that tick sends.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("hostVmsRequests");

    QTest::newRow("fresh list, centre on") << Step([](VmTab&) {}) << true << 1;
    QTest::newRow("centre off") << Step([](VmTab& t) {
        t.vc.rig.world.setVirtualizationCenterEnabled(false);
    }) << false << 1;
    // With no hosts, the tick disables the table and asks for no machines.
    QTest::newRow("no hosts") << Step([](VmTab& t) { t.vc.rig.world.setVcHosts({}); }) << false << 0;
    // A list that never came is as stale as an old one.
    QTest::newRow("no host list yet") << Step([](VmTab& t) {
        // The host list is scripted with no replies, so none arrives.
        t.vc.rig.server.responder().script(QStringLiteral("get_virtualization_center_host_list"), {});
    }) << false << 0;
}

void TestVirtCentWindowTabVirtualization::tableEnabled()
{
    QFETCH(Step, setUp);
    QFETCH(bool, enabled);
    QFETCH(int, hostVmsRequests);

    VmTab t;
    // Set-up runs before start, so the start-up answers already reflect it.
    setUp(t);
    QVERIFY(t.start());
    // Before the first tick the tab leaves the table as the table set itself.
    QVERIFY(t.table()->isEnabled());
    // Checked right after the call with no wait, so the tick itself sets the enabled state before
    // any answer comes.
    t.tab.slot_timer_update();
    QCOMPARE(t.table()->isEnabled(), enabled);
    QVERIFY(t.vc.waitForAllSent());
    QCOMPARE(t.vc.count(hostVmsRequest), hostVmsRequests);
}

void TestVirtCentWindowTabVirtualization::detailsText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    // Only statuses 1 to 5 have a text; 0, 6 and -1 give an empty string.
    QTest::newRow("not reported") << 0 << "";
    QTest::newRow("monitoring off") << 1 << "Monitorowanie hosta wyłączone";
    QTest::newRow("blocked by logins") << 2 << "Monitorowanie hosta zablokowane błędami autoryzacji";
    QTest::newRow("off") << 3 << "Host wyłączony lub nieosiągalny";
    // The version is inserted as it stands, markup characters included.
    QTest::newRow("online") << 4 << "Online (8.0 <u1>)";
    // The %2 inside error_info survives into the text unchanged.
    QTest::newRow("error") << 5 << "Błąd komunikacji z hostem (timeout %2)";
    QTest::newRow("above") << 6 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestVirtCentWindowTabVirtualization::detailsText()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    VirtualizationCenterHostVmsInfo info;
    info.status = status;
    info.version = QStringLiteral("8.0 <u1>");
    info.error_info = QStringLiteral("timeout %2");
    // Called as a static member, so no tab or controller is needed.
    QCOMPARE(VirtCentWindowTabVirtualization::detailsText(info), text);
}

void TestVirtCentWindowTabVirtualization::createAction()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    // Page 2 of the table's tab bar holds the action editor.
    t.goToTab(2);
    QCOMPARE(t.comboTexts("vmActionCombo"), (QStringList{"Power off host A", "Suspend the file server"}));
    t.button("vmActionNewButton")->click();
    // A new action starts from a copy of the selected one.
    auto* name = t.child<QLineEdit>("vmActionNameLineEdit");
    QCOMPARE(name->text(), QStringLiteral("Power off host A"));
    QVERIFY(t.child<QCheckBox>("vmHostPowerOffCheckBox")->isChecked());
    // In the request below, the surrounding blanks are trimmed, the inner run is squeezed to one
    // space, and the angle brackets are escaped.
    name->setText(QStringLiteral("  Nightly   <shutdown> "));
    t.child<QComboBox>("vmActionTypeCombo")->setCurrentIndex(1); // "Uśpij"
    // Adds machine 5 of host 1/2; host 1/1 stays selected from the copied action, giving two
    // selected_items.
    t.clickMark(2, 5);
    t.child<QCheckBox>("vmAllVmsCheckBox")->setChecked(true);
    t.button("vmActionApplyButton")->click();

    const QString add = QStringLiteral("set_virtualization_center_action_list_add");
    QVERIFY(t.vc.waitFor(add));
    // The request ends with a newline after its body.
    QCOMPARE(t.vc.requests(add).at(0).raw,
             t.vc.request(add, "<name>Nightly &lt;shutdown&gt;</name><action_type>suspend</action_type>"
                               "<apply_to_all_running_vm>1</apply_to_all_running_vm>"
                               "<power_off_selected_hosts_after_vm_shutdown>1"
                               "</power_off_selected_hosts_after_vm_shutdown>"
                               "<selected_items><host_type>1</host_type><host_id>1</host_id>"
                               "<vm_ids><vm_id>-1</vm_id></vm_ids></selected_items>"
                               "<selected_items><host_type>1</host_type><host_id>2</host_id>"
                               "<vm_ids><vm_id>5</vm_id></vm_ids></selected_items>") +
                 "\n");
    // The result has the list read again; its new item carries the service's id.
    QVERIFY(t.vc.waitFor(actionListRequest, 2));
    // Two action lists: start-up's and the one read back after the add.
    QTRY_COMPARE(t.actionLists.count(), 2);
    auto* combo = t.child<QComboBox>("vmActionCombo");
    QCOMPARE(t.comboTexts("vmActionCombo"),
             (QStringList{"Power off host A", "Suspend the file server", "Nightly <shutdown>"}));
    combo->setCurrentIndex(2);
    // The new item's data is the id the service gave it, 3.
    QCOMPARE(combo->currentData().toInt(), 3);
    QVERIFY(t.button("vmActionEditButton")->isEnabled());
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
}

void TestVirtCentWindowTabVirtualization::editAction()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    t.goToTab(2);
    t.selectAction("vmActionCombo", QStringLiteral("Suspend the file server"));
    t.button("vmActionEditButton")->click();
    auto* name = t.child<QLineEdit>("vmActionNameLineEdit");
    name->setText(QStringLiteral("SUSPEND the file server"));    // its own name in capitals
    t.child<QComboBox>("vmActionTypeCombo")->setCurrentIndex(2); // "Reset"
    // With reset chosen, powering off the hosts cannot be selected.
    QVERIFY(!t.child<QCheckBox>("vmHostPowerOffCheckBox")->isEnabled());
    t.button("vmActionApplyButton")->click();

    const QString edit = QStringLiteral("set_virtualization_center_action_list_edit");
    QVERIFY(t.vc.waitFor(edit));
    // action_id 2 names the edited action; renaming it to its own name in other case is sent and
    // accepted.
    QCOMPARE(t.vc.requests(edit).at(0).raw,
             t.vc.request(edit, "<action_id>2</action_id><name>SUSPEND the file server</name>"
                                "<action_type>reset</action_type>"
                                "<apply_to_all_running_vm>0</apply_to_all_running_vm>"
                                "<power_off_selected_hosts_after_vm_shutdown>0"
                                "</power_off_selected_hosts_after_vm_shutdown>"
                                "<selected_items><host_type>1</host_type><host_id>2</host_id>"
                                "<vm_ids><vm_id>5</vm_id></vm_ids></selected_items>") +
                 "\n");
    QTRY_COMPARE(t.actionLists.count(), 2);
    QCOMPARE(t.worldActions(), (QStringList{"Power off host A", "SUSPEND the file server"}));
    // The combo matches the world's stored list after the read-back.
    QCOMPARE(t.comboTexts("vmActionCombo"), t.worldActions());
    QCOMPARE(t.vc.rig.world.virtualizationCenterActions().at(1).type, QStringLiteral("reset"));
}

void TestVirtCentWindowTabVirtualization::removeAction()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    t.goToTab(2);
    QString question;
    QString boxTitle;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Reads the confirmation's title, text and default button, then presses Yes.
    LxTest::answerNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        boxTitle = box->windowTitle();
        question = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::Yes)->click();
    });
    t.button("vmActionRemoveButton")->click();
    QCOMPARE(boxTitle, QStringLiteral("Usuwanie akcji"));
    QCOMPARE(question, QStringLiteral("Czy na pewno chcesz usunąć wybraną akcję:\n„Power off host A”?"));
    // No is the default, so pressing Enter keeps the action.
    QCOMPARE(defaultButton, QMessageBox::No);
    const QString remove = QStringLiteral("set_virtualization_center_action_list_delete");
    QVERIFY(t.vc.waitFor(remove));
    // The removed action is identified by id 1.
    QCOMPARE(t.vc.requests(remove).at(0).raw, t.vc.mapRequest(remove, {{"id", "1"}}));
    QTRY_COMPARE(t.actionLists.count(), 2);
    QCOMPARE(t.comboTexts("vmActionCombo"), QStringList{"Suspend the file server"});
    QCOMPARE(t.worldActions(), QStringList{"Suspend the file server"});

    // No: nothing goes.
    LxTest::answerNextMessageBox(QMessageBox::No);
    t.button("vmActionRemoveButton")->click();
    QVERIFY(t.vc.waitForAllSent());
    QCOMPARE(t.vc.count(remove), 1);
}

void TestVirtCentWindowTabVirtualization::runAction()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    // Page 3 holds the run controls.
    t.goToTab(3);
    QCOMPARE(t.comboTexts("vmTestActionCombo"), (QStringList{"Power off host A", "Suspend the file server"}));
    t.selectAction("vmTestActionCombo", QStringLiteral("Suspend the file server"));
    auto asked = LxTest::answerNextMessageBox(QMessageBox::Yes);
    t.button("vmTestRunButton")->click();
    // The confirmation is shown from inside the click, so it was seen before click returns.
    QVERIFY(asked->seen);
    QCOMPARE(asked->text, QStringLiteral("Czy na pewno chcesz wykonać akcję:\n„Suspend the file server”?"));
    // Armed for the result box before the answer arrives.
    auto started = LxTest::answerNextMessageBox(QMessageBox::Ok, 10000);
    const QString run = QStringLiteral("set_virtualization_center_action_run");
    QVERIFY(t.vc.waitFor(run));
    QTRY_VERIFY_WITH_TIMEOUT(started->seen, 10000);
    QCOMPARE(started->text, QStringLiteral("Akcja została uruchomiona."));
    QCOMPARE(t.vc.requests(run).at(0).raw, t.vc.request(run, "<ids><id>2</id></ids>") + "\n");
    // The run shows in the machines' pending operation at their next report.
    QTRY_COMPARE(t.vc.rig.world.vcHost(1, 2)->machines.at(0).pending, QStringLiteral("pa_power_suspend"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(t.tick());
    QCOMPARE(t.table()->findVm(1, 2, 5)->pending, 2);
    // Running an action never reads the action list again.
    QCOMPARE(t.vc.count(actionListRequest), 1);
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
}

void TestVirtCentWindowTabVirtualization::runOneAtATime_data()
{
    // Empty failure with answered true gives the success message; a failure text is shown after
    // the error heading.
    QTest::addColumn<QString>("failure"); // what the service reports; empty: success
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("message");

    QTest::newRow("success") << "" << true << "Akcja została uruchomiona.";
    QTest::newRow("refused") << "Host locked" << true << "Błąd podczas testowania akcji:\n\nHost locked";
    // This row delays the answer by 600 s and ends the wait by hand.
    QTest::newRow("no answer") << "" << false
                               << "Usługa nie odpowiedziała na czas. Akcja mogła jednak zostać uruchomiona: "
                                  "sprawdź stan maszyn i hostów w tabeli.";
}

// A double click sends one run; "Wykonaj akcję" comes back with the result, or
// when the wait for it ends.
void TestVirtCentWindowTabVirtualization::runOneAtATime()
{
    QFETCH(QString, failure);
    QFETCH(bool, answered);
    QFETCH(QString, message);

    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    const QString run = QStringLiteral("set_virtualization_center_action_run");
    t.vc.rig.world.failRequest(run, failure);
    // A 300 ms delay keeps the run outstanding while the extra press and release come in.
    t.vc.rig.world.delayRequest(run, answered ? 300 : 600000);
    t.goToTab(3);
    QPushButton* runButton = t.button("vmTestRunButton");
    // What a double click delivers: a click, then a second press and release; the
    // first is asked about and confirmed.
    auto asked = LxTest::answerNextMessageBox(QMessageBox::Yes);
    QTest::mouseClick(runButton, Qt::LeftButton);
    QVERIFY(asked->seen);
    QTest::mouseDClick(runButton, Qt::LeftButton);
    QTest::mouseRelease(runButton, Qt::LeftButton);
    // The button is disabled once the first confirmed click sends its run, so the double click's
    // extra press and release send nothing.
    QVERIFY(!runButton->isEnabled());
    QVERIFY(t.vc.waitFor(run));
    auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok, 10000);
    if (!answered)
        t.tab.findChild<AnswerWait*>(QStringLiteral("run_wait"))->expireNow();
    QTRY_VERIFY_WITH_TIMEOUT(seen->seen, 10000);
    QCOMPARE(seen->windowTitle, title);
    QCOMPARE(seen->text, message);
    QVERIFY(runButton->isEnabled());
    QVERIFY(t.vc.waitForAllSent());
    // However the run ended, exactly one was sent.
    QCOMPARE(t.vc.count(run), 1);
}

void TestVirtCentWindowTabVirtualization::managingSystem()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    // Page 1 holds the managing system controls.
    t.goToTab(1);
    t.button("vmManagementEditButton")->click();
    t.child<QComboBox>("vmManagementTypeCombo")->setCurrentIndex(1); // "Maszyna wirtualna"
    // Marks machine 1 of host 1/1 as the managing machine; the line edit shows its name.
    t.clickMark(1, 1);
    QCOMPARE(t.child<QLineEdit>("vmManagerLineEdit")->text(), QStringLiteral("Luminorix manager"));
    t.button("vmManagementApplyButton")->click();
    const QString set = QStringLiteral("set_virtualization_center_host_management");
    QVERIFY(t.vc.waitFor(set));
    // shutdown_ups_with_master_vm goes out as "0", since the test never sets it.
    QCOMPARE(t.vc.requests(set).at(0).raw, t.vc.mapRequest(set, {{"host_id", "1"},
                                                                 {"host_type", "1"},
                                                                 {"is_managed_from_internal_vm", "1"},
                                                                 {"shutdown_ups_with_master_vm", "0"},
                                                                 {"vm_id", "1"}}));
    // Read back after the result.
    QVERIFY(t.vc.waitFor(managementRequest, 2));
    // The world stored the choice sent.
    QCOMPARE(t.vc.rig.world.hostManagement().vmId, 1);
    QVERIFY(t.vc.rig.world.hostManagement().managedFromInternalVm);
}

// A refused choice of the managing system: once the stored configuration is
// read back, the panel shows it, not the choice the service refused.
void TestVirtCentWindowTabVirtualization::refusedManagementShowsStored()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    t.vc.rig.world.failRequest(QStringLiteral("set_virtualization_center_host_management"),
                               QStringLiteral("Denied"));
    t.goToTab(1);
    t.button("vmManagementEditButton")->click();
    auto* type = t.child<QComboBox>("vmManagementTypeCombo");
    type->setCurrentIndex(1); // "Maszyna wirtualna"
    t.clickMark(2, 5);
    QCOMPARE(t.child<QLineEdit>("vmManagerLineEdit")->text(), QStringLiteral("File server"));
    const int managementBefore = t.vc.count(managementRequest);
    auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok, 10000);
    t.button("vmManagementApplyButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(seen->seen, 10000);
    // The refusal is followed by exactly one more management read.
    QVERIFY(t.vc.waitFor(managementRequest, managementBefore + 1));
    // The service holds the physical computer.
    QTRY_COMPARE(type->currentIndex(), 0);
    QCOMPARE(t.child<QLineEdit>("vmManagerLineEdit")->text(), QString());
    // No mark is left in the table from the refused choice.
    QVERIFY(t.table()->checkedItems().isEmpty());
    QCOMPARE(t.table()->managementConfig().is_managed_from_internal_vm, false);
    // Editing can start again after the refusal.
    QVERIFY(t.button("vmManagementEditButton")->isEnabled());
}

// Two changes of the managing system in a row, each read back late: the
// read-back of the first comes after the second was made, and the panel shows
// the second, which the service holds.
void TestVirtCentWindowTabVirtualization::secondManagementChangeOutlastsTheFirstsReadBack()
{
    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    // Each management read answers 1.5 s late, so the first read-back is still out when the second
    // change is made.
    t.vc.rig.world.delayRequest(managementRequest, 1500);
    QSignalSpy readBacks(&t.vc.controller, &Controller::virtualizationCenterHostManagementReceived);
    t.goToTab(1);
    auto* type = t.child<QComboBox>("vmManagementTypeCombo");
    t.button("vmManagementEditButton")->click();
    type->setCurrentIndex(1); // "Maszyna wirtualna"
    t.clickMark(1, 1);
    const int asked = t.vc.count(managementRequest);
    t.button("vmManagementApplyButton")->click();
    // The first read is asked but not yet answered; the second change is made while it is out.
    QVERIFY(t.vc.waitFor(managementRequest, asked + 1));
    t.button("vmManagementEditButton")->click();
    type->setCurrentIndex(0); // "Fizyczny komputer"
    t.button("vmManagementApplyButton")->click();
    QVERIFY(t.vc.waitFor(managementRequest, asked + 2));
    QTRY_COMPARE(readBacks.count(), 2);
    // The first read-back still says managed from a machine, yet the panel keeps the second
    // choice.
    QVERIFY(readBacks.at(0).at(0).value<VmTableWidget::ManagementConfig>().is_managed_from_internal_vm);
    QCOMPARE(type->currentIndex(), 0);
    QCOMPARE(t.child<QLineEdit>("vmManagerLineEdit")->text(), QString());
    // The world holds the physical computer, the second change.
    QVERIFY(!t.vc.rig.world.hostManagement().managedFromInternalVm);
}

void TestVirtCentWindowTabVirtualization::serviceErrors_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Step>("change");
    QTest::addColumn<QString>("message");
    // readBack names the request expected after the error; it is null for the run row, which reads
    // nothing back.
    QTest::addColumn<QString>("readBack");

    QTest::newRow("add") << "set_virtualization_center_action_list_add" << Step([](VmTab& t) {
        t.goToTab(2);
        t.button("vmActionNewButton")->click();
        t.child<QLineEdit>("vmActionNameLineEdit")->setText(QStringLiteral("Fresh"));
        t.button("vmActionApplyButton")->click();
    }) << "Błąd podczas tworzenia nowej akcji:\n\nno room"
                         << actionListRequest;
    QTest::newRow("edit") << "set_virtualization_center_action_list_edit" << Step([](VmTab& t) {
        t.goToTab(2);
        t.button("vmActionEditButton")->click();
        t.child<QLineEdit>("vmActionNameLineEdit")->setText(QStringLiteral("Renamed"));
        t.button("vmActionApplyButton")->click();
    }) << "Błąd podczas edycji akcji:\n\nno room"
                          << actionListRequest;
    QTest::newRow("delete") << "set_virtualization_center_action_list_delete" << Step([](VmTab& t) {
        t.goToTab(2);
        // Yes is armed before the click so the confirmation does not block the step.
        LxTest::answerNextMessageBox(QMessageBox::Yes);
        t.button("vmActionRemoveButton")->click();
    }) << "Błąd podczas usuwania akcji:\n\nno room"
                            << actionListRequest;
    QTest::newRow("run") << "set_virtualization_center_action_run" << Step([](VmTab& t) {
        t.goToTab(3);
        LxTest::answerNextMessageBox(QMessageBox::Yes);
        t.button("vmTestRunButton")->click();
    }) << "Błąd podczas testowania akcji:\n\nno room"
                         << QString();
    QTest::newRow("managing system") << "set_virtualization_center_host_management" << Step([](VmTab& t) {
        t.goToTab(1);
        t.button("vmManagementEditButton")->click();
        // Applies the current configuration unchanged; the service refuses it all the same.
        t.button("vmManagementApplyButton")->click();
    }) << "Błąd podczas zmiany konfiguracji systemu zarządzającego:\n\nno room"
                                     << managementRequest;
}

// An error is shown, and what the change touched is read back, so the table
// shows what the service holds rather than the change it refused.
void TestVirtCentWindowTabVirtualization::serviceErrors()
{
    QFETCH(QString, request);
    QFETCH(Step, change);
    QFETCH(QString, message);
    QFETCH(QString, readBack);

    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    // Every request of the row's kind now fails with "no room".
    t.vc.rig.world.failRequest(request, QStringLiteral("no room"));
    const int actionListsBefore = t.vc.count(actionListRequest);
    const int managementBefore = t.vc.count(managementRequest);
    change(t);
    // The error comes with the service's answer, after the change is sent.
    auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok, 10000);
    QVERIFY(t.vc.waitFor(request));
    QTRY_VERIFY_WITH_TIMEOUT(seen->seen, 10000);
    QCOMPARE(seen->windowTitle, title);
    QCOMPARE(seen->text, message);
    // A failed action change reads the list again and shows the two actions the service holds.
    if (readBack == actionListRequest) {
        QVERIFY(t.vc.waitFor(actionListRequest, actionListsBefore + 1));
        QTRY_COMPARE(t.comboTexts("vmActionCombo"),
                     (QStringList{"Power off host A", "Suspend the file server"}));
    } else if (readBack == managementRequest) {
        QVERIFY(t.vc.waitFor(managementRequest, managementBefore + 1));
    }
    QVERIFY(t.vc.waitForAllSent());
    // Exactly one read-back of the expected kind and none of the other; the run row reads back
    // neither.
    QCOMPARE(t.vc.count(actionListRequest), actionListsBefore + (readBack == actionListRequest ? 1 : 0));
    QCOMPARE(t.vc.count(managementRequest), managementBefore + (readBack == managementRequest ? 1 : 0));
}

using Send = std::function<void(Controller&)>;

void TestVirtCentWindowTabVirtualization::othersResultsIgnored_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Send>("send");

    // Each row calls the controller directly, so the tab has no pending request of its own for the
    // result.
    QTest::newRow("add") << "set_virtualization_center_action_list_add" << Send([](Controller& c) {
        VmTableWidget::ActionParameters action;
        action.name = QStringLiteral("Elsewhere");
        c.addVirtualizationCenterAction(action);
    });
    QTest::newRow("edit") << "set_virtualization_center_action_list_edit" << Send([](Controller& c) {
        VmTableWidget::ActionParameters action;
        action.name = QStringLiteral("Elsewhere");
        c.editVirtualizationCenterAction(1, action);
    });
    QTest::newRow("delete") << "set_virtualization_center_action_list_delete"
                            << Send([](Controller& c) { c.deleteVirtualizationCenterAction(1); });
    QTest::newRow("run") << "set_virtualization_center_action_run"
                         << Send([](Controller& c) { c.runVirtualizationCenterAction({1}); });
    QTest::newRow("managing system") << "set_virtualization_center_host_management"
                                     << Send([](Controller& c) {
                                            c.setVirtualizationCenterHostManagement(
                                                VmTableWidget::ManagementConfig());
                                        });
}

// The results of requests this tab did not send (a window closed before this
// one opened sent them on the same controller) show nothing and read nothing back.
void TestVirtCentWindowTabVirtualization::othersResultsIgnored()
{
    QFETCH(QString, request);
    QFETCH(Send, send);

    VmTab t;
    QVERIFY(t.start());
    QVERIFY(t.loadAll());
    t.vc.rig.world.failRequest(request, QStringLiteral("not yours"));
    // Settled before the signals are connected, so earlier results are not counted.
    QVERIFY(t.vc.settle());
    int results = 0;
    for (auto signal : {&Controller::virtualizationCenterAddActionResultReceived,
                        &Controller::virtualizationCenterEditActionResultReceived,
                        &Controller::virtualizationCenterDeleteActionResultReceived,
                        &Controller::virtualizationCenterRunActionResultReceived,
                        &Controller::virtualizationCenterHostManagementSetResultReceived})
        QObject::connect(&t.vc.controller, signal, &t.tab, [&results] { ++results; });
    send(t.vc.controller);
    // Exactly one result signal arrives, the one for the row's own request.
    QTRY_COMPARE(results, 1);
    QVERIFY(t.vc.settle());
    // No box is shown for a result the tab never asked for, and no action list or management read
    // follows it.
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
    QCOMPARE(t.vc.count(actionListRequest), 0);
    QCOMPARE(t.vc.count(managementRequest), 0);
}

LX_TEST_MAIN(TestVirtCentWindowTabVirtualization)
#include "tst_virtcentwindowtabvirtualization.moc"
