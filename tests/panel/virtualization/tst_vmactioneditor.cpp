// The action editor and the test panel of the VM table, alone: what they show,
// what they refuse and what they emit. The requests those signals become are
// tested through the virtual machines tab.
#include "panel/base/readonlychoice.h"
#include "panel/virtualization/vmactioneditor.h"
#include "panel/virtualization/vmhosttable.h"
#include "panel/virtualization/vmtablewidget.h"
#include "rowbox.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <functional>

using Actions = QList<VmTableWidget::ActionParameters>;

namespace {
// The host type passed to every host, VM and target call in this file. target() stamps it on each
// target, so findHost and findVm lookups must use the same value or they find nothing.
constexpr int Esxi = 1;

// Builds one stored action from its parts. Both flags default to off, so within threeActions only
// the first action has host power-off set.
VmTableWidget::ActionParameters action(int id, const QString& name, int type,
                                       const QList<VmActionTarget>& targets, bool allVms = false,
                                       bool hostsOff = false)
{
    VmTableWidget::ActionParameters a;
    a.action_id = id;
    a.name = name;
    a.action_type = type;
    a.selected_items = targets;
    a.apply_to_all_running_vm = allVms;
    a.power_off_selected_hosts_after_vm_shutdown = hostsOff;
    return a;
}

// Builds one target per host. A vm id of -1 in vms is the host's own row: unmarking row (1, -1) in
// typeAndHostBoxes turns "1:-1,10" into "1:10".
VmActionTarget target(int hostId, const QList<int>& vms)
{
    VmActionTarget t;
    t.host_type = Esxi;
    t.host_id = hostId;
    t.vm_ids = vms;
    return t;
}

// Host 1 with VMs 10 and 11, host 2 with VM 20; three actions, the last on a
// host the service no longer reports.
Actions threeActions()
{
    // Action 1 has type 1, host 1's own row and VM 10 marked, and host power-off on. Action 2 has
    // an empty name, which the combos show as "<Action ID 2>". Action 7 targets host 9, which is
    // absent from the host list set in Editor.
    return {action(1, QStringLiteral("Wyłącz serwery"), 1, {target(1, {-1, 10})}, false, true),
            action(2, QString(), 0, {target(2, {20})}),
            action(7, QStringLiteral("Gone host"), 2, {target(9, {-1, 30})})};
}

// A fixture that builds the whole VM table widget, fills it with hosts 1 and 2 and the given
// actions, and records its four outgoing signals. Members initialize in declaration order, so w
// exists before the spies that attach to it.
struct Editor
{
    VmTableWidget w{QStringLiteral("Nazwa"), QStringLiteral("Stan"), QStringLiteral("Szczegóły")};
    // Each spy stores the arguments of every emission. The tests read at(0).at(0) as the action id
    // for delete and run, and as the parameters for add.
    QSignalSpy added{&w, &VmTableWidget::signal_addNewAction};
    QSignalSpy replaced{&w, &VmTableWidget::signal_replaceAction};
    QSignalSpy deleted{&w, &VmTableWidget::signal_deleteAction};
    QSignalSpy run{&w, &VmTableWidget::signal_runAction};

    // Sets the hosts, their VMs and their names before the actions, then refreshTable builds the
    // rows.
    explicit Editor(const Actions& actions = threeActions())
    {
        w.resize(900, 700);
        w.setHostList(Esxi, {1, 2});
        w.setHostVms(Esxi, 1, {10, 11});
        w.setHostVms(Esxi, 2, {20});
        w.updateHost(Esxi, 1, QStringLiteral("esx-a"), 4, QString());
        w.updateHost(Esxi, 2, QStringLiteral("esx-b"), 4, QString());
        w.setActionList(actions);
        w.refreshTable();
        // Shown so that isVisible() reports the group box's own state. In Qt, a child of a window
        // that was never shown always reports itself invisible.
        w.show();
    }
    // Looks a widget up by objectName anywhere under w and returns null when none matches. The
    // helpers below dereference the result directly, so every name they use must exist in the
    // widget tree.
    template <class W> W* child(const char* name) { return w.findChild<W*>(QLatin1String(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    QComboBox* combo() { return child<QComboBox>("vmActionCombo"); }
    QLineEdit* name() { return child<QLineEdit>("vmActionNameLineEdit"); }
    QCheckBox* allVms() { return child<QCheckBox>("vmAllVmsCheckBox"); }
    QCheckBox* hostsOff() { return child<QCheckBox>("vmHostPowerOffCheckBox"); }
    // The tabs used here: 0 is where the action group is hidden, 1 holds management editing, 2 the
    // action editor and 3 the test panel.
    void goToTab(int index) { child<QTabBar>("vmTabBar")->setCurrentIndex(index); }
    // Collects a combo's item texts in display order, so a whole list can be compared in one
    // QCOMPARE.
    QStringList texts(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The marked targets as "host:vm,vm host:vm".
    QString marks()
    {
        QStringList out;
        // Produces one entry per host that has marks, with its vm ids in the order checkedItems
        // gives them. With nothing marked, the result is an empty string.
        for (const VmActionTarget& t : w.checkedItems()) {
            QStringList vms;
            for (int vm : t.vm_ids)
                vms << QString::number(vm);
            out << QStringLiteral("%1:%2").arg(t.host_id).arg(vms.join(QLatin1Char(',')));
        }
        return out.join(QLatin1Char(' '));
    }
    // Clicks the mark of one host row (vmId -1) or VM row. A failed QVERIFY2 returns only from
    // this helper. The failure is already recorded, but the calling test goes on.
    void clickMark(int hostId, int vmId)
    {
        QVERIFY2(::clickMark(child<QTableWidget>("vmTable"), hostId, vmId), "no such row");
    }
    // Presses "Zastosuj"; returns the critical box's text when one is expected.
    QString apply(bool refused)
    {
        // With no refusal expected, the empty string returned matches the empty refusal column of
        // apply_data.
        if (!refused) {
            button("vmActionApplyButton")->click();
            return QString();
        }
        // The answerer must be in place before the click that raises the box. It presses Ok and
        // records the box's title and text.
        auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok);
        button("vmActionApplyButton")->click();
        // Only a box titled "Błąd" counts. Any other box, or none at all, yields "(no box)", which
        // never equals an expected refusal text.
        return seen->seen && seen->windowTitle == QStringLiteral("Błąd") ? seen->text
                                                                         : QStringLiteral("(no box)");
    }
};

using Step = std::function<void(Editor&)>;
} // namespace

// Registers the std::function type so QTest data columns can hold steps and QFETCH can read them
// back.
Q_DECLARE_METATYPE(Step)

class TestVmActionEditor : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so a box left open by a failed check
    // cannot block the next test.
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void browsing();
    void apply_data();
    void apply();
    void typeAndHostBoxes();
    void removeAndRun();
    void runAskedFirst_data();
    void runAskedFirst();
    void emptyList();
    void newListRefillsTheCombos();
    void unstoredActionIsNeitherEditedNorRemoved();
    void asksForModesItIsTold();
    void keyboardGoesOnWhereTheEditorWorks_data();
    void keyboardGoesOnWhereTheEditorWorks();
};

void TestVmActionEditor::browsing()
{
    Editor e;
    // On tab 0 the action editor is hidden; it appears only on tab 2.
    QVERIFY(!e.child<QGroupBox>("vmActionGroup")->isVisible());
    e.goToTab(2);
    QVERIFY(e.child<QGroupBox>("vmActionGroup")->isVisible());
    // Items follow the order of the list passed in. The unnamed action is shown by its id.
    QCOMPARE(e.texts(e.combo()), (QStringList{"Wyłącz serwery", "<Action ID 2>", "Gone host"}));
    QCOMPARE(e.name()->text(), QStringLiteral("Wyłącz serwery"));
    // Entering the tab selects the first action and marks its targets in the table.
    QCOMPARE(e.marks(), QStringLiteral("1:-1,10"));
    QVERIFY(e.hostsOff()->isChecked());
    // What the action does is read, not greyed out, and no click or key changes it.
    QVERIFY(e.name()->isEnabled());
    QVERIFY(e.name()->isReadOnly());
    auto* type = e.child<QComboBox>("vmActionTypeCombo");
    // Each control must be both enabled and read-only. The object name in the message identifies
    // whichever one fails.
    for (QWidget* shown : std::initializer_list<QWidget*>{type, e.allVms(), e.hostsOff()}) {
        QVERIFY2(shown->isEnabled(), qPrintable(shown->objectName()));
        QVERIFY2(ReadOnlyChoice::isReadOnly(shown), qPrintable(shown->objectName()));
    }
    // A mouse click, a space key, an arrow key and a click on the type combo, all in view mode.
    // The checks after them show that none of these changed anything.
    QTest::mouseClick(e.hostsOff(), Qt::LeftButton);
    QTest::keyClick(e.allVms(), Qt::Key_Space);
    QTest::keyClick(type, Qt::Key_Down);
    QTest::mouseClick(type, Qt::LeftButton);
    // No active popup means the type combo did not open its list.
    QVERIFY(!QApplication::activePopupWidget());
    // Clicking a VM's mark in view mode leaves the marks as they were: "1:-1,10".
    e.clickMark(1, 10);
    QVERIFY(e.hostsOff()->isChecked());
    QVERIFY(!e.allVms()->isChecked());
    QCOMPARE(type->currentText(), QStringLiteral("Wyłącz"));
    QCOMPARE(e.marks(), QStringLiteral("1:-1,10"));
    // In view mode, Edit is available and Apply is not.
    QVERIFY(e.button("vmActionEditButton")->isEnabled());
    QVERIFY(!e.button("vmActionApplyButton")->isEnabled());

    // An action on a host the service no longer reports shows it as placeholders.
    e.combo()->setCurrentIndex(2);
    // Choosing the third action shows its name, its type 2 as text, and its targets on host 9.
    QCOMPARE(e.name()->text(), QStringLiteral("Gone host"));
    QCOMPARE(e.child<QComboBox>("vmActionTypeCombo")->currentText(), QStringLiteral("Uśpij"));
    QCOMPARE(e.marks(), QStringLiteral("9:-1,30"));
    // Host 9 was never in setHostList, so its row and its VM 30 exist only as placeholders while
    // this action is shown.
    QCOMPARE(e.w.findHost(Esxi, 9)->status, int(VmTableWidget::HostPlaceholder));
    QCOMPARE(e.w.findVm(Esxi, 9, 30)->state, int(VmTableWidget::VmPlaceholder));
    e.goToTab(0);
    // Leaving the tab removes the placeholder host again.
    QVERIFY(!e.w.findHost(Esxi, 9));
    QVERIFY(!e.child<QGroupBox>("vmActionGroup")->isVisible());
}

void TestVmActionEditor::apply_data()
{
    // edit is the step taken on tab 2 before Apply. refusal is the expected box text, empty for
    // none. emitted is the expected signal summary, or empty.
    QTest::addColumn<Step>("edit");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("emitted"); // "add" or "replace", with the name sent

    // New starts from the selected action, which on tab 2 is the first one unless a step chooses
    // another.
    const Step fresh = [](Editor& e) { e.button("vmActionNewButton")->click(); };
    // Selects the unnamed action 2 and opens it for editing.
    const Step second = [](Editor& e) {
        e.combo()->setCurrentIndex(1);
        e.button("vmActionEditButton")->click();
    };
    const Step first = [](Editor& e) { e.button("vmActionEditButton")->click(); };
    const QString taken = QStringLiteral("Akcja o podanej nazwie już istnieje");

    // New from action 1 keeps its name, which is already taken, so Apply is refused and nothing is
    // emitted.
    QTest::newRow("new from the selected, name kept") << fresh << taken << QString();
    // A name of blanks only is treated as empty.
    QTest::newRow("new, only blanks") << Step([=](Editor& e) {
        fresh(e);
        e.name()->setText(QStringLiteral("   "));
    }) << "Nazwa akcji nie może być pusta"
                                      << QString();
    // Outer blanks are dropped and inner runs of spaces and tabs fold to one space: "  Noc
    // i\tdzień " is sent as "Noc i dzień".
    QTest::newRow("new, trimmed and folded") << Step([=](Editor& e) {
        fresh(e);
        e.name()->setText(QStringLiteral("  Noc   i\tdzień "));
    }) << QString() << "add Noc i dzień";
    // The clash check ignores case and spacing: while editing action 2, " wyłącz  SERWERY "
    // matches action 1's name.
    QTest::newRow("edit, another's name in other case") << Step([=](Editor& e) {
        second(e);
        e.name()->setText(QStringLiteral(" wyłącz  SERWERY "));
    }) << taken << QString();
    // An action's own name is no clash, even with its case changed. The replace signal carries id
    // 1.
    QTest::newRow("edit, own name in capitals") << Step([=](Editor& e) {
        first(e);
        e.name()->setText(QStringLiteral("WYŁĄCZ SERWERY"));
    }) << QString() << "replace 1 WYŁĄCZ SERWERY";
    // The empty-named action 2 gets a name, and the replace signal carries its id 2.
    QTest::newRow("edit an unnamed one") << Step([=](Editor& e) {
        second(e);
        e.name()->setText(QStringLiteral("Named"));
    }) << QString() << "replace 2 Named";
}

void TestVmActionEditor::apply()
{
    QFETCH(Step, edit);
    QFETCH(QString, refusal);
    QFETCH(QString, emitted);

    Editor e;
    e.goToTab(2);
    edit(e);
    // The index before Apply, compared afterwards when Apply was refused.
    const int chosen = e.combo()->currentIndex();
    // apply(true) arms the box answerer only when a refusal is expected. It returns the box text,
    // or "(no box)" if the box was not shown.
    QCOMPARE(e.apply(!refusal.isEmpty()), refusal);
    // Whichever path was taken, no message box may stay open.
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
    // Both a stored change and a refusal end in ActionView.
    QCOMPARE(e.w.mode(), int(VmTableWidget::ActionView));
    // A stored change brings the first action back; a refusal keeps the one chosen.
    QCOMPARE(e.combo()->currentIndex(), emitted.isEmpty() ? chosen : 0);
    // Builds one entry per emission: "add name" for additions, "replace id name" for replacements.
    // Replacement carries the id first and the parameters second.
    QStringList signalled;
    for (const QList<QVariant>& args : e.added)
        signalled << QStringLiteral("add ") + args.at(0).value<VmTableWidget::ActionParameters>().name;
    for (const QList<QVariant>& args : e.replaced)
        signalled << QStringLiteral("replace %1 ").arg(args.at(0).toInt()) +
                         args.at(1).value<VmTableWidget::ActionParameters>().name;
    // A stored change emits exactly one signal; a refusal emits none.
    QCOMPARE(signalled, emitted.isEmpty() ? QStringList() : QStringList{emitted});
    if (emitted.startsWith(QLatin1String("add"))) {
        const auto sent = e.added.at(0).at(0).value<VmTableWidget::ActionParameters>();
        // An addition goes out with id -1, meaning no stored id yet.
        QCOMPARE(sent.action_id, -1);
        // A copy of the selected action's settings and targets.
        QCOMPARE(sent.action_type, 1);
        QVERIFY(sent.power_off_selected_hosts_after_vm_shutdown);
        QCOMPARE(sent.selected_items.size(), 1);
        QCOMPARE(sent.selected_items.at(0).vm_ids, (QList<int>{-1, 10}));
        // The new name is appended to the combo at once, without waiting for any list from the
        // service.
        QCOMPARE(e.texts(e.combo()).last(), QStringLiteral("Noc i dzień"));
    }
}

// The host power-off box goes with power-off and suspend, and both boxes with
// a marked host; the warning shows when hosts go off without their machines.
void TestVmActionEditor::typeAndHostBoxes()
{
    Editor e;
    e.goToTab(2);
    // New copies action 1, whose host power-off is on and all-VMs off, so the box starts checked
    // and the warning is visible.
    e.button("vmActionNewButton")->click();
    auto* type = e.child<QComboBox>("vmActionTypeCombo");
    auto* warning = e.child<QLabel>("vmHostPowerOffWarning");
    QVERIFY(e.hostsOff()->isChecked());
    QVERIFY(warning->isVisible());
    // Reset clears and disables the power-off box and hides the warning.
    type->setCurrentIndex(2); // "Reset"
    QVERIFY(!e.hostsOff()->isChecked());
    QVERIFY(!e.hostsOff()->isEnabled());
    QVERIFY(!warning->isVisible());
    type->setCurrentIndex(3); // "Uruchom"
    QVERIFY(!e.hostsOff()->isEnabled());
    // Suspend makes the box usable again; it is checked by hand here.
    type->setCurrentIndex(1); // "Uśpij"
    QVERIFY(e.hostsOff()->isEnabled());
    e.hostsOff()->setChecked(true);
    QVERIFY(warning->isVisible());
    // The warning goes away once all running VMs are included.
    e.allVms()->setChecked(true);
    QVERIFY(!warning->isVisible());
    // No host marked any more: neither box applies.
    e.clickMark(1, -1);
    QCOMPARE(e.marks(), QStringLiteral("1:10"));
    QVERIFY(!e.allVms()->isChecked());
    QVERIFY(!e.allVms()->isEnabled());
    QVERIFY(!e.hostsOff()->isChecked());
    QVERIFY(!e.hostsOff()->isEnabled());
}

void TestVmActionEditor::removeAndRun()
{
    Editor e;
    e.goToTab(2);
    // Answering No to the removal question emits nothing and keeps all three items.
    LxTest::answerNextMessageBox(QMessageBox::No);
    e.button("vmActionRemoveButton")->click();
    QCOMPARE(e.deleted.count(), 0);
    QCOMPARE(e.combo()->count(), 3);

    e.combo()->setCurrentIndex(2);
    // Yes to removing the third action emits signal_deleteAction with id 7.
    LxTest::answerNextMessageBox(QMessageBox::Yes);
    e.button("vmActionRemoveButton")->click();
    QCOMPARE(e.deleted.count(), 1);
    QCOMPARE(e.deleted.at(0).at(0).toInt(), 7);
    QCOMPARE(e.texts(e.combo()), (QStringList{"Wyłącz serwery", "<Action ID 2>"}));
    // The combo falls back to the first action, and host 9's placeholder goes with the removed
    // action.
    QCOMPARE(e.combo()->currentIndex(), 0);
    QVERIFY(!e.w.findHost(Esxi, 9));

    // On tab 3 the editor is hidden, no targets are marked, and the test combo lists the same two
    // actions.
    e.goToTab(3);
    QVERIFY(!e.child<QGroupBox>("vmActionGroup")->isVisible());
    auto* tests = e.child<QComboBox>("vmTestActionCombo");
    QCOMPARE(e.texts(tests), (QStringList{"Wyłącz serwery", "<Action ID 2>"}));
    QCOMPARE(e.marks(), QString());
    tests->setCurrentIndex(1);
    LxTest::answerNextMessageBox(QMessageBox::Yes);
    // Running also asks first. Yes emits signal_runAction with the chosen action's id, 2.
    e.button("vmTestRunButton")->click();
    QCOMPARE(e.run.count(), 1);
    QCOMPARE(e.run.at(0).at(0).toInt(), 2);
}

void TestVmActionEditor::runAskedFirst_data()
{
    // answer is how the question box is answered; runs is the number of run signals expected.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("runs");
    QTest::newRow("Yes") << "yes" << 1;
    QTest::newRow("No") << "no" << 0;
    // The keys of a hurried user never say Yes.
    QTest::newRow("Enter") << "enter" << 0;
    QTest::newRow("Escape") << "escape" << 0;
    // Yes to an action no longer offered: the panel left its tab meanwhile.
    QTest::newRow("Yes after the tab was left") << "yes, tab left" << 0;
}

// A run powers machines off at once: it is asked about, naming the action.
void TestVmActionEditor::runAskedFirst()
{
    QFETCH(QString, answer);
    QFETCH(int, runs);
    Editor e;
    e.goToTab(3);
    e.child<QComboBox>("vmTestActionCombo")->setCurrentIndex(0);
    // The handler runs while the box is open. A QVERIFY or QFAIL inside it returns only from the
    // lambda.
    auto seen = LxTest::answerNextDialog([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        // The key goes to the box's focus widget when it belongs to the box, otherwise to the box
        // itself. Neither key may count as Yes.
        if (answer == QLatin1String("enter") || answer == QLatin1String("escape")) {
            box->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box));
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == box ? focus : box,
                            answer == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            // Here the tab is left while the question is still open, so the later Yes must be
            // dropped.
            if (answer == QLatin1String("yes, tab left"))
                e.goToTab(2);
            box->button(answer == QLatin1String("no") ? QMessageBox::No : QMessageBox::Yes)->click();
        }
        // Every answer must close the box. If it is still open, it is closed here before failing,
        // so the click below can return.
        if (box->isVisible()) {
            LxTest::closeAllMessageBoxes();
            QFAIL("the answer left the box open");
        }
    });
    e.button("vmTestRunButton")->click();
    QVERIFY(seen->seen);
    // The question names the action in quotes, after a line break.
    QCOMPARE(seen->text, QStringLiteral("Czy na pewno chcesz wykonać akcję:\n„Wyłącz serwery”?"));
    QCOMPARE(e.run.count(), runs);
    // With no run, the Run button stays enabled, so a declined question leaves the panel usable.
    if (runs)
        QCOMPARE(e.run.at(0).at(0).toInt(), 1);
    else
        QVERIFY(e.button("vmTestRunButton")->isEnabled());
}

void TestVmActionEditor::emptyList()
{
    // Braces pass an empty list to the explicit constructor, replacing the default three actions.
    Editor e{Actions()};
    e.goToTab(2);
    // With no actions, there is nothing to edit or remove.
    QVERIFY(!e.button("vmActionEditButton")->isEnabled());
    QVERIFY(!e.button("vmActionRemoveButton")->isEnabled());
    // New with nothing selected starts blank: empty name, the first type, no marks, and Apply
    // disabled.
    e.button("vmActionNewButton")->click();
    QVERIFY(e.name()->text().isEmpty());
    QCOMPARE(e.child<QComboBox>("vmActionTypeCombo")->currentText(), QStringLiteral("Wyłącz"));
    QCOMPARE(e.marks(), QString());
    QVERIFY(!e.button("vmActionApplyButton")->isEnabled());
    e.goToTab(3);
    // Run with no actions emits nothing.
    e.button("vmTestRunButton")->click();
    QCOMPARE(e.run.count(), 0);
}

// A list from the service replaces the combos' items in view, the choice kept
// where it still exists, and the panel shows the chosen action as stored.
void TestVmActionEditor::newListRefillsTheCombos()
{
    Editor e;
    e.goToTab(2);
    e.combo()->setCurrentIndex(2);
    // Action 7 is renamed and action 12 is put in front, so the chosen item moves from index 2 to
    // index 3.
    Actions changed = threeActions();
    changed[2].name = QStringLiteral("Renamed by the service");
    changed.prepend(action(12, QStringLiteral("Other panel's"), 3, {}));
    e.w.setActionList(changed);
    QCOMPARE(e.texts(e.combo()),
             (QStringList{"Other panel's", "Wyłącz serwery", "<Action ID 2>", "Renamed by the service"}));
    // The choice follows the action id, 7, not the old index.
    QCOMPARE(e.combo()->currentData().toInt(), 7);
    QCOMPARE(e.name()->text(), QStringLiteral("Renamed by the service"));
    QCOMPARE(e.marks(), QStringLiteral("9:-1,30"));

    // The chosen action is gone: the first one is shown.
    changed.removeLast();
    e.w.setActionList(changed);
    // Action 7 is gone, so index 0, now action 12, is shown.
    QCOMPARE(e.combo()->currentIndex(), 0);
    QCOMPARE(e.name()->text(), QStringLiteral("Other panel's"));
    // No shown action targets host 9 any more, so its placeholder is removed.
    QVERIFY(!e.w.findHost(Esxi, 9));

    e.goToTab(3);
    auto* tests = e.child<QComboBox>("vmTestActionCombo");
    // After the removal, index 2 of the test combo is action 2.
    tests->setCurrentIndex(2);
    changed[2].name = QStringLiteral("Now named");
    // Its new name replaces the item text in place. The choice stays on id 2, and refilling the
    // list triggers no run.
    e.w.setActionList(changed);
    QCOMPARE(e.texts(tests), (QStringList{"Other panel's", "Wyłącz serwery", "Now named"}));
    QCOMPARE(tests->currentData().toInt(), 2);
    QCOMPARE(e.run.count(), 0);
}

// Until the service's list comes back, an action just added carries no id: it
// can be neither edited nor removed, and nothing about it is sent.
void TestVmActionEditor::unstoredActionIsNeitherEditedNorRemoved()
{
    Editor e;
    e.goToTab(2);
    e.button("vmActionNewButton")->click();
    e.name()->setText(QStringLiteral("Fresh"));
    // The addition is sent and the item is appended, still without a stored id.
    QCOMPARE(e.apply(false), QString());
    QCOMPARE(e.added.count(), 1);
    // The new item sits at index 3 with id -1 as its data, and both Edit and Remove are disabled.
    e.combo()->setCurrentIndex(3);
    QCOMPARE(e.combo()->currentText(), QStringLiteral("Fresh"));
    QCOMPARE(e.combo()->currentData().toInt(), -1);
    QVERIFY(!e.button("vmActionEditButton")->isEnabled());
    QVERIFY(!e.button("vmActionRemoveButton")->isEnabled());

    // Even reached past the disabled buttons: no question and no request.
    QVERIFY(QMetaObject::invokeMethod(e.child<QObject>("vmActionGroup"), "slot_btn_action_remove"));
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
    QCOMPARE(e.deleted.count(), 0);
    // The edit slot still enters ActionEdit, but Apply is then refused with a box and no replace
    // is emitted.
    QVERIFY(QMetaObject::invokeMethod(e.child<QObject>("vmActionGroup"), "slot_btn_action_edit"));
    QCOMPARE(e.w.mode(), int(VmTableWidget::ActionEdit));
    e.name()->setText(QStringLiteral("Fresh 2"));
    QCOMPARE(e.apply(true), QStringLiteral("Edytowana akcja nie jest zapisana w usłudze"));
    QCOMPARE(e.replaced.count(), 0);
    QCOMPARE(e.w.mode(), int(VmTableWidget::ActionView));
}

// Alone on the rows, the editor changes no mode itself: it asks, and shows
// the mode it is told. Its targets are marked in the rows.
void TestVmActionEditor::asksForModesItIsTold()
{
    // The parent owns the table and the editor and deletes both at the end of scope.
    QWidget parent;
    auto* table = new VmHostTable(QStringLiteral("Nazwa"), QStringLiteral("Stan"),
                                  QStringLiteral("Szczegóły"), &parent);
    // Only host 1 gets VMs here, so the first action's host 1 is present in the rows.
    table->hosts().setHostList(Esxi, {1, 2});
    table->hosts().setHostVms(Esxi, 1, {10, 11});
    auto* editor = new VmActionEditor(table, &parent);
    // The editor asks for modes through modeRequested and changes its state only through
    // followMode.
    QSignalSpy asked(editor, &VmActionEditor::modeRequested);
    editor->setActions(threeActions());
    // In ActionView the table shows action targets and is read-only.
    editor->followMode(VmTableEnums::ActionView);
    QVERIFY(!editor->isHidden());
    QCOMPARE(table->checkContext(), VmHostStore::ActionTargets);
    QVERIFY(table->isReadOnly());
    QVERIFY(table->hasCheckedHost()); // the first action's host 1

    auto* create = editor->findChild<QPushButton*>(QStringLiteral("vmActionNewButton"));
    // Clicking New only asks for ActionNew; the button stays enabled until the mode is given.
    create->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toInt(), int(VmTableEnums::ActionNew));
    QVERIFY(create->isEnabled()); // not told yet

    // Once told ActionNew, New turns off and the table accepts marks.
    editor->followMode(VmTableEnums::ActionNew);
    QVERIFY(!create->isEnabled());
    QVERIFY(!table->isReadOnly());
    // Cancel asks for ActionView.
    editor->findChild<QPushButton*>(QStringLiteral("vmActionCancelButton"))->click();
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.last().first().toInt(), int(VmTableEnums::ActionView));

    // Overview hides the editor.
    editor->followMode(VmTableEnums::Overview);
    QVERIFY(editor->isHidden());
}

// Defines the entry point that runs TestVmActionEditor. The two members defined after it are
// declared in the class, so their position here does not matter.
LX_TEST_MAIN(TestVmActionEditor)
void TestVmActionEditor::keyboardGoesOnWhereTheEditorWorks_data()
{
    // tab is where the editor opens. opener and closer are the buttons pressed. firstField and
    // back are the objectNames that must hold focus after each press.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QString>("closer");
    QTest::addColumn<QString>("back");
    // New and Edit both move focus to the name field, and Cancel sends it back to the action
    // combo.
    QTest::newRow("new action") << 2 << "vmActionNewButton"
                                << "vmActionNameLineEdit"
                                << "vmActionCancelButton"
                                << "vmActionCombo";
    QTest::newRow("action edited") << 2 << "vmActionEditButton"
                                   << "vmActionNameLineEdit"
                                   << "vmActionCancelButton"
                                   << "vmActionCombo";
    // Management editing moves focus to its type combo, and Cancel returns it to the management
    // edit button.
    QTest::newRow("managing system") << 1 << "vmManagementEditButton"
                                     << "vmManagementTypeCombo"
                                     << "vmManagementCancelButton"
                                     << "vmManagementEditButton";
}

// By keyboard alone: the button pressed turns itself off, and the focus must
// not fall to the next button in line, where the next Enter would press it.
void TestVmActionEditor::keyboardGoesOnWhereTheEditorWorks()
{
    QFETCH(int, tab);
    QFETCH(QString, opener);
    QFETCH(QString, firstField);
    QFETCH(QString, closer);
    QFETCH(QString, back);
    Editor e;
    // A management config with valid set, for the management row on tab 1.
    VmTableWidget::ManagementConfig managed;
    managed.valid = true;
    e.w.setManagementConfig(managed);
    e.goToTab(tab);
    // The window must be active for keyboard focus and key clicks to land in it.
    e.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.w));
    // Focuses the button, presses Space, and returns the objectName of the widget that has focus
    // afterwards, or an empty string if none does.
    const auto press = [&](const QString& name) {
        auto* button = e.w.findChild<QPushButton*>(name);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    QCOMPARE(press(opener), firstField);
    QCOMPARE(press(closer), back);
}

#include "tst_vmactioneditor.moc"
