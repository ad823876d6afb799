// The centre's work across a session that is held (the connection lost), ended
// (a log-out, a restarted service) or confirmed after a reconnect, tab by tab:
// typed work is kept and goes out once with the values typed, clicks alone ask
// and send nothing, and a value changed on the service meanwhile shows where the
// user did not touch it. Through the real window against the stand-in over TCP.
#include "centrewindow.h"
#include "panel/virtualization/virtcentwindowtabhosts.h"
#include "panel/virtualization/virtualizationcenterwindow.h"
#include "panel/virtualization/vmtablewidget.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "vcrig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {
using Controller = Luminorix::UpsSocketController;
const QString setSettings = QStringLiteral("set_virtualization_center_settings");
const QString editHost = QStringLiteral("set_virtualization_center_edit_host");
const QString addHost = QStringLiteral("set_virtualization_center_add_new_esxisshhost");
const QString editAction = QStringLiteral("set_virtualization_center_action_list_edit");
const QString setManagement = QStringLiteral("set_virtualization_center_host_management");
const QString runAction = QStringLiteral("set_virtualization_center_action_run");
const QString addAction = QStringLiteral("set_virtualization_center_action_list_add");
const QString forcedKey = QStringLiteral("forced_poweroff_timeout_vms");
const QString masterKey = QStringLiteral("master_shutdown_delay");
const QString held = QStringLiteral("Brak połączenia z usługą");
const QString ended = QStringLiteral("Sesja zakończona");

// The centre as the main window opens it, the start-up answered and the
// machines tab's poll held still.
struct Centre
{
    VcRig vc;
    CentreWindow centre{vc};

    bool open()
    {
        // Managed from a machine: choosing the physical computer is a change.
        vc.rig.world.setHostManagement({true, 1, 1, 1, false});
        if (!vc.start())
            return false;
        centre.open();
        // The actions tab's list too: an action's edit is work to keep.
        return centre.ready() &&
               QTest::qWaitFor([this] { return widget<QComboBox>("vmActionCombo") != nullptr; }, 20000);
    }
    template <typename T> T* widget(const char* name) { return centre.widget<T>(name); }
    QPushButton* button(const char* name) { return centre.button(name); }
    QLineEdit* edit(const char* name) { return centre.edit(name); }
    void showTab(int index) { widget<QTabWidget>("tab_widget")->setCurrentIndex(index); }
    void showTableTab(int index) { widget<QTabBar>("vmTabBar")->setCurrentIndex(index); }

    // The connection is lost: the session is held, not confirmed.
    bool lose()
    {
        vc.rig.server.stop();
        return QTest::qWaitFor([this] { return !vc.controller.session()->isConfirmed(); }, 20000);
    }
    // The service is back and still holds the administrator's password.
    bool reconnect()
    {
        if (!vc.rig.server.restart())
            return false;
        Controller::Timing timing = vc.controller.timing();
        timing.reconnectMs = 50;
        vc.controller.setTiming(timing);
        return QTest::qWaitFor([this] { return vc.controller.session()->isConfirmed(); }, 20000) &&
               vc.settle();
    }
    void endSession() { vc.controller.setPassword(QString()); }
    // The service comes back holding another password: the session ends with a box saying so.
    bool restartWithAnotherPassword()
    {
        if (!lose())
            return false;
        vc.rig.world.setAdminPassword(QStringLiteral("inne hasło"));
        if (!vc.rig.server.restart())
            return false;
        Controller::Timing timing = vc.controller.timing();
        timing.reconnectMs = 50;
        vc.controller.setTiming(timing);
        const bool endedThere = QTest::qWaitFor(
            [this] { return vc.controller.isPolling() && !vc.controller.session()->isActive(); }, 20000);
        LxTest::takeMessageBoxes();
        return endedThere && vc.settle();
    }
    void logIn() { vc.controller.setPassword(vc.rig.world.adminDigest()); }
    // The session ended by a log-out (`end` "ended"), or held by a lost connection.
    bool interrupt(const QString& end)
    {
        if (end != QLatin1String("ended"))
            return lose();
        endSession();
        return true;
    }
    // Back from interrupt(): logged in again, or reconnected.
    bool resume(const QString& end)
    {
        if (end != QLatin1String("ended"))
            return reconnect();
        logIn();
        return true;
    }

    // The one setting typed and saved with its button.
    void typeSetting() { edit("le_forced_poweroff_timeout_vms")->setText(QStringLiteral("1200")); }
    void saveSetting() { button("btn_forced_poweroff_timeout_vms_save")->click(); }
    // The shown host renamed.
    void typeHost()
    {
        showTab(1);
        if (centre.window.hostsTab()->mode() != VirtCentWindowTabHosts::EditingHost)
            button("btn_edit_host")->click();
        edit("le_host_name")->setText(QStringLiteral("Lab host"));
    }
    void saveHost() { button("btn_host_name_save")->click(); }
    void saveNewHost() { button("btn_accept_addnewmode")->click(); }
    // The managing system switched to the physical computer, or the edit open still.
    void typeManagement()
    {
        showTableTab(1);
        QVERIFY(QTest::qWaitFor([this] { return button("vmManagementEditButton")->isEnabled(); }, 20000));
        button("vmManagementEditButton")->click();
        widget<QComboBox>("vmManagementTypeCombo")->setCurrentIndex(0);
    }
    void applyManagement() { button("vmManagementApplyButton")->click(); }
    // The second action renamed in the actions tab.
    void typeAction()
    {
        showTableTab(2);
        auto* combo = widget<QComboBox>("vmActionCombo");
        combo->setCurrentIndex(combo->findText(QStringLiteral("Suspend the file server")));
        button("vmActionEditButton")->click();
        edit("vmActionNameLineEdit")->setText(QStringLiteral("Suspend the lab"));
    }
    void applyAction() { button("vmActionApplyButton")->click(); }
    // Opens the editor of `tab` as its button does, and types nothing.
    void openEditor(const QString& tab)
    {
        if (tab == QLatin1String("settings")) {
            showTab(2);
            QTest::mouseClick(edit("le_forced_poweroff_timeout_vms"), Qt::LeftButton);
        } else if (tab == QLatin1String("host edit") || tab == QLatin1String("new host")) {
            showTab(1);
            button(tab == QLatin1String("new host") ? "btn_add_host" : "btn_edit_host")->click();
        } else if (tab == QLatin1String("managing system")) {
            showTableTab(1);
            QVERIFY(QTest::qWaitFor([this] { return button("vmManagementEditButton")->isEnabled(); }, 20000));
            button("vmManagementEditButton")->click();
        } else {
            showTableTab(2);
            auto* combo = widget<QComboBox>("vmActionCombo");
            combo->setCurrentIndex(combo->findText(QStringLiteral("Suspend the file server")));
            button(tab == QLatin1String("new action") ? "vmActionNewButton" : "vmActionEditButton")->click();
        }
    }
    // Types the value of `tab`'s row; the editor is open.
    void typeInto(const QString& tab)
    {
        if (tab == QLatin1String("managing system")) {
            widget<QComboBox>("vmManagementTypeCombo")->setCurrentIndex(0);
        } else if (tab == QLatin1String("new host")) {
            edit("le_host_name")->setText(QStringLiteral("Lab host"));
            edit("le_host_address")->setText(QStringLiteral("10.0.0.7"));
            edit("le_host_username")->setText(QStringLiteral("root"));
            edit("le_host_pass")->setText(QStringLiteral("secret"));
        } else {
            static_cast<QLineEdit*>(fieldOf(tab))->setText(typedIn(tab));
        }
    }
    void saveOf(const QString& tab)
    {
        if (tab == QLatin1String("settings"))
            saveSetting();
        else if (tab == QLatin1String("host edit"))
            saveHost();
        else if (tab == QLatin1String("new host"))
            saveNewHost();
        else if (tab.contains(QLatin1String("action")))
            applyAction();
        else
            applyManagement();
    }
    // The button that sends `tab`'s typed value.
    QPushButton* saveButtonOf(const QString& tab)
    {
        if (tab == QLatin1String("settings"))
            return button("btn_forced_poweroff_timeout_vms_save");
        if (tab == QLatin1String("host edit"))
            return button("btn_host_name_save");
        if (tab == QLatin1String("new host"))
            return button("btn_accept_addnewmode");
        if (tab.contains(QLatin1String("action")))
            return button("vmActionApplyButton");
        return button("vmManagementApplyButton");
    }
    // Gives `tab`'s field the value it showed as opened, the rest of a new host emptied again.
    void putBack(const QString& tab, const QString& before)
    {
        if (auto* line = qobject_cast<QLineEdit*>(fieldOf(tab)))
            line->setText(before);
        else
            static_cast<QComboBox*>(fieldOf(tab))->setCurrentText(before);
        if (tab == QLatin1String("new host")) {
            for (const char* name : {"le_host_address", "le_host_username", "le_host_pass"})
                edit(name)->clear();
        }
    }
    // The field the user types into on `tab`, and the value typed there.
    QWidget* fieldOf(const QString& tab)
    {
        if (tab == QLatin1String("settings"))
            return edit("le_forced_poweroff_timeout_vms");
        if (tab.contains(QLatin1String("host")))
            return edit("le_host_name");
        if (tab.contains(QLatin1String("action")))
            return edit("vmActionNameLineEdit");
        return widget<QComboBox>("vmManagementTypeCombo");
    }
    QString shownIn(const QString& tab)
    {
        QWidget* field = fieldOf(tab);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return static_cast<QComboBox*>(field)->currentText();
    }
    static QString typedIn(const QString& tab)
    {
        if (tab == QLatin1String("settings"))
            return QStringLiteral("1200");
        if (tab.contains(QLatin1String("host")))
            return QStringLiteral("Lab host");
        if (tab == QLatin1String("new action"))
            return QStringLiteral("Night shutdown");
        if (tab == QLatin1String("action edit"))
            return QStringLiteral("Suspend the lab");
        return QStringLiteral("Fizyczny komputer");
    }
    static QString requestOf(const QString& tab)
    {
        const QMap<QString, QString> requests{{"settings", setSettings}, {"host edit", editHost},
                                              {"new host", addHost},     {"action edit", editAction},
                                              {"new action", addAction}, {"managing system", setManagement}};
        return requests.value(tab);
    }
    // Every tab of the centre and of its table, then back to `tab`'s.
    void walkAndReturn(const QString& tab)
    {
        for (int inner : {0, 1, 2, 3, 0})
            showTableTab(inner);
        for (int outer : {1, 2, 0})
            showTab(outer);
        if (tab == QLatin1String("settings"))
            showTab(2);
        else if (tab.contains(QLatin1String("host")))
            showTab(1);
        else
            showTableTab(tab == QLatin1String("managing system") ? 1 : 2);
    }

    // "Wykonaj akcję" on the first action, confirmed.
    void run()
    {
        showTableTab(3);
        auto yes = LxTest::answerNextMessageBox(QMessageBox::Yes);
        button("vmTestRunButton")->click();
        QVERIFY(yes->seen);
    }
    // Clicks that change nothing, on every tab.
    void clickAround()
    {
        showTab(2);
        QTest::mouseClick(edit("le_forced_poweroff_timeout_vms"), Qt::LeftButton);
        auto* mail = widget<QCheckBox>("chk_email_notifications_enabled");
        mail->click();
        mail->click();
        showTab(1);
        button("btn_edit_host")->click();
        QTest::mouseClick(edit("le_host_name"), Qt::LeftButton);
        QTest::keyClick(edit("le_host_name"), Qt::Key_End);
        button("btn_cancel_addnewmode")->click();
        // A new host opened and left empty.
        button("btn_add_host")->click();
        QTest::mouseClick(edit("le_host_name"), Qt::LeftButton);
        button("btn_cancel_addnewmode")->click();
        showTab(0);
        showTableTab(2);
        auto* combo = widget<QComboBox>("vmActionCombo");
        combo->setCurrentIndex(1);
        combo->setCurrentIndex(0);
        // Edits opened and cancelled, a value put back.
        button("vmActionEditButton")->click();
        widget<QCheckBox>("vmAllVmsCheckBox")->click();
        widget<QCheckBox>("vmAllVmsCheckBox")->click();
        button("vmActionCancelButton")->click();
        // A new action opened from the selected one and left as it came.
        button("vmActionNewButton")->click();
        QTest::mouseClick(edit("vmActionNameLineEdit"), Qt::LeftButton);
        button("vmActionCancelButton")->click();
        showTableTab(1);
        button("vmManagementEditButton")->click();
        auto* type = widget<QComboBox>("vmManagementTypeCombo");
        type->setCurrentIndex(0);
        type->setCurrentIndex(1);
        button("vmManagementCancelButton")->click();
        showTableTab(0);
    }
    // The requests that change something on the service.
    QStringList changesSent() const
    {
        QStringList out;
        for (const QString& name : vc.rig.server.requestNames()) {
            if (name.startsWith(QLatin1String("set_")))
                out << name;
        }
        return out;
    }
};
} // namespace

class TestCentreSession : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void typedWorkGoesOutOnce_data();
    void typedWorkGoesOutOnce();
    void clicksAloneSendAndAskNothing_data();
    void clicksAloneSendAndAskNothing();
    void refusedRunLeavesTheButtonUsable_data();
    void refusedRunLeavesTheButtonUsable();
    void untouchedValuesFollowTheService();
    void aSettingBothChangedIsAsked_data();
    void aSettingBothChangedIsAsked();
    void closingWithWorkAsks_data();
    void closingWithWorkAsks();
    void anEditWaitsForItsTab_data();
    void anEditWaitsForItsTab();
    void putBackAndEnter_data();
    void putBackAndEnter();
    void saveIsOnOnlyForAChange_data();
    void saveIsOnOnlyForAChange();
    void aPasswordAloneIsWork_data();
    void aPasswordAloneIsWork();
    void aFieldSavedKeepsTheOthersTyped_data();
    void aFieldSavedKeepsTheOthersTyped();
};

// Every edit the centre offers, its new items included.
constexpr const char* kEveryEdit[] = {"settings",    "host edit",  "new host",
                                      "action edit", "new action", "managing system"};

void TestCentreSession::typedWorkGoesOutOnce_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("end");
    for (const char* tab : kEveryEdit) {
        for (const char* end : {"held", "ended", "another password", "reconnect"})
            QTest::addRow("%s, %s", tab, end) << tab << end;
    }
}

// Held: the save is refused and says so, the work stays, and a save after the
// reconnect sends it. Ended (a log-out, or the service back with another
// password): refused with the log-in offered, and sent by itself after the log-in. Reconnect: the work typed
// before survives the break. Each time one request goes out, with the value typed.
void TestCentreSession::typedWorkGoesOutOnce()
{
    QFETCH(QString, tab);
    QFETCH(QString, end);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    const QString request = Centre::requestOf(tab);
    const auto type = [&] {
        c.openEditor(tab);
        c.typeInto(tab);
    };
    const auto save = [&] { c.saveOf(tab); };
    type();
    if (end == "reconnect") {
        QVERIFY(c.lose());
        QVERIFY(c.reconnect());
        save();
        QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
    } else if (end == "held") {
        QVERIFY(c.lose());
        save();
        QCOMPARE(LxTest::takeMessageBoxes().value(0).title, held);
        QVERIFY(c.reconnect());
        // Nothing goes out behind the user's back, and the work is still there.
        QCOMPARE(c.changesSent(), QStringList());
        if (tab == "action edit")
            QCOMPARE(c.edit("vmActionNameLineEdit")->text(), QStringLiteral("Suspend the lab"));
        save();
    } else {
        if (end == "ended")
            c.endSession();
        else
            QVERIFY(c.restartWithAnotherPassword());
        QVERIFY(c.vc.settle());
        save();
        QCOMPARE(LxTest::takeMessageBoxes().value(0).title, ended);
        QVERIFY(c.vc.settle());
        QCOMPARE(c.changesSent(), QStringList());
        c.logIn();
    }
    QVERIFY(c.vc.waitFor(request));
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.count(request), 1);
    const LxSim::SimRequest sent = c.vc.requests(request).first();
    if (tab == "settings") {
        QCOMPARE(sent.toMap(), (QMap<QString, QString>{{forcedKey, QStringLiteral("1200")}}));
        QTRY_COMPARE(c.vc.rig.world.vcSettingMap().value(forcedKey), QStringLiteral("1200"));
        QTRY_VERIFY(c.edit("le_forced_poweroff_timeout_vms")->isEnabled());
        QCOMPARE(c.edit("le_forced_poweroff_timeout_vms")->text(), QStringLiteral("1200"));
        // Stored: nothing left to save.
        QVERIFY(!c.button("btn_forced_poweroff_timeout_vms_save")->isEnabled());
    } else if (tab.contains(QLatin1String("host"))) {
        QCOMPARE(sent.value(QStringLiteral("name")), QStringLiteral("Lab host"));
        QTRY_COMPARE(c.widget<QComboBox>("cb_host_list")->currentText(), QStringLiteral("Lab host"));
        QTRY_COMPARE(c.centre.window.hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown));
    } else if (tab == "managing system") {
        QCOMPARE(sent.value(QStringLiteral("is_managed_from_internal_vm")), QStringLiteral("0"));
        QTRY_VERIFY(!c.vc.rig.world.hostManagement().managedFromInternalVm);
        QTRY_VERIFY(c.button("vmManagementEditButton")->isEnabled());
    } else if (tab == "new action") {
        QCOMPARE(sent.value(QStringLiteral("name")), QStringLiteral("Night shutdown"));
        QTRY_COMPARE(c.vc.rig.world.virtualizationCenterActions().value(2).name,
                     QStringLiteral("Night shutdown"));
    } else {
        QCOMPARE(sent.value(QStringLiteral("name")), QStringLiteral("Suspend the lab"));
        QTRY_COMPARE(c.vc.rig.world.virtualizationCenterActions().value(1).name,
                     QStringLiteral("Suspend the lab"));
    }
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

void TestCentreSession::clicksAloneSendAndAskNothing_data()
{
    QTest::addColumn<QString>("end");
    for (const char* end : {"held", "ended", "reconnect"})
        QTest::newRow(end) << end;
}

// Clicks, tab switches and a box ticked back are no work: nothing goes out,
// nothing is asked, and closing asks nothing either.
void TestCentreSession::clicksAloneSendAndAskNothing()
{
    QFETCH(QString, end);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    QVERIFY(c.interrupt(end));
    c.clickAround();
    QVERIFY(c.resume(end));
    if (end != "held")
        c.clickAround();
    QTRY_VERIFY(c.edit("le_master_shutdown_delay")->isEnabled());
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.changesSent(), QStringList());
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
    c.button("btn_close")->click();
    QVERIFY(!c.centre.window.isVisible());
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

void TestCentreSession::refusedRunLeavesTheButtonUsable_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("held") << "held";
    QTest::newRow("ended") << "ended";
}

// A refused run left "Wykonaj akcję" disabled for good. It is usable again at
// once, after switching tabs and after the log-in or reconnect; the run itself
// never goes out by itself.
void TestCentreSession::refusedRunLeavesTheButtonUsable()
{
    QFETCH(QString, end);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    QVERIFY(c.interrupt(end));
    c.run();
    QCOMPARE(LxTest::takeMessageBoxes().value(0).title, end == "ended" ? ended : held);
    QPushButton* runButton = c.button("vmTestRunButton");
    QVERIFY(runButton->isEnabled());
    c.showTableTab(0);
    c.showTab(1);
    c.showTab(0);
    c.showTableTab(3);
    QVERIFY(runButton->isEnabled());
    QVERIFY(c.resume(end));
    QTRY_VERIFY(c.edit("le_master_shutdown_delay")->isEnabled());
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.count(runAction), 0);
    QVERIFY(runButton->isEnabled());
    c.run();
    auto started = LxTest::answerNextMessageBox(QMessageBox::Ok, 10000);
    QVERIFY(c.vc.waitFor(runAction));
    QTRY_VERIFY_WITH_TIMEOUT(started->seen, 10000);
    QCOMPARE(started->text, QStringLiteral("Akcja została uruchomiona."));
}

// After the log-in, what the user did not touch shows what the service holds now,
// what was typed stays, and only the typed value goes out.
void TestCentreSession::untouchedValuesFollowTheService()
{
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    c.typeSetting();
    c.typeHost();
    c.endSession();
    c.saveSetting();
    c.saveHost();
    LxTest::takeMessageBoxes();
    // Another panel changes other values meanwhile.
    QMap<QString, QString> settings = c.vc.rig.world.vcSettingMap();
    settings.insert(masterKey, QStringLiteral("240"));
    c.vc.rig.world.setVcSettings(settings);
    c.vc.rig.world.vcHost(1, 1)->address = QStringLiteral("10.9.9.9");
    c.vc.rig.world.vcHost(1, 1)->userName = QStringLiteral("operator");
    c.logIn();
    QVERIFY(c.vc.waitFor(setSettings));
    QVERIFY(c.vc.waitFor(editHost));
    QTRY_COMPARE(c.edit("le_master_shutdown_delay")->text(), QStringLiteral("240"));
    QTRY_COMPARE(c.widget<QComboBox>("cb_host_list")->currentText(), QStringLiteral("Lab host"));
    QTRY_COMPARE(c.centre.window.hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown));
    QCOMPARE(c.edit("le_host_address")->text(), QStringLiteral("10.9.9.9"));
    QCOMPARE(c.edit("le_host_username")->text(), QStringLiteral("operator"));
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.count(setSettings), 1);
    QCOMPARE(c.vc.count(editHost), 1);
    QCOMPARE(c.vc.requests(editHost).first().toMap().keys().join(QLatin1Char(' ')),
             QStringLiteral("id name type"));
    QCOMPARE(c.vc.rig.world.vcSettingMap().value(masterKey), QStringLiteral("240"));
    QCOMPARE(c.vc.rig.world.vcHost(1, 1)->address, QStringLiteral("10.9.9.9"));
}

void TestCentreSession::aSettingBothChangedIsAsked_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("keepTyped");
    for (const char* tab : {"settings", "host edit", "action edit", "managing system"}) {
        for (const char* end : {"held", "ended", "reconnect"}) {
            QTest::addRow("%s, %s, typed kept", tab, end) << tab << end << true;
            QTest::addRow("%s, %s, service's taken", tab, end) << tab << end << false;
        }
    }
}

// The value typed was changed on the service too while the centre was away:
// the user is shown both and chooses. Kept, the typed value goes out (by itself
// after a log-in, with the next Zapisz or Zastosuj when held or reconnected); taken, the
// field shows the service's and nothing goes out. Another value the service
// changed and the user did not touch follows the service.
void TestCentreSession::aSettingBothChangedIsAsked()
{
    QFETCH(QString, tab);
    QFETCH(QString, end);
    QFETCH(bool, keepTyped);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    const bool settings = tab == "settings";
    const bool host = tab == "host edit";
    const bool action = tab == "action edit";
    const QString request = settings ? setSettings : host ? editHost : action ? editAction : setManagement;
    const auto save = [&] {
        if (settings)
            c.saveSetting();
        else if (host)
            c.saveHost();
        else if (action)
            c.applyAction();
        else
            c.applyManagement();
    };
    if (settings)
        c.typeSetting();
    else if (host)
        c.typeHost();
    else if (action)
        c.typeAction();
    else
        c.typeManagement();
    if (end == "ended") {
        c.endSession();
        save();
        QCOMPARE(LxTest::takeMessageBoxes().value(0).title, ended);
    } else {
        QVERIFY(c.lose());
        if (end == "held") {
            save();
            QCOMPARE(LxTest::takeMessageBoxes().value(0).title, held);
        }
    }
    // Meanwhile the service changes the value typed and another one.
    QList<LxSim::ReplyBuilder::Action> actions = c.vc.rig.world.virtualizationCenterActions();
    if (settings) {
        QMap<QString, QString> held = c.vc.rig.world.vcSettingMap();
        held.insert(forcedKey, QStringLiteral("900"));
        held.insert(masterKey, QStringLiteral("240"));
        c.vc.rig.world.setVcSettings(held);
    } else if (host) {
        c.vc.rig.world.vcHost(1, 1)->name = QStringLiteral("Host Z");
        c.vc.rig.world.vcHost(1, 1)->address = QStringLiteral("10.9.9.9");
    } else if (action) {
        actions[1].name = QStringLiteral("Suspend files");
        actions[1].type = QStringLiteral("reset");
        c.vc.rig.world.setVirtualizationCenterActions(actions);
    } else {
        // The managing machine is another one: with the system, one value.
        c.vc.rig.world.setHostManagement({true, 1, 1, 2, false});
    }
    const QMap<QString, QStringList> shown{
        {"settings", {"1200", "900", "Maksymalny czas oczekiwania na wyłączenie maszyn [s]"}},
        {"host edit", {"Lab host", "Host Z", "Nazwa hosta"}},
        {"action edit", {"Suspend the lab", "Suspend files", "Nazwa akcji"}},
        {"managing system", {"Fizyczny komputer", "VM ID: 2", "Nazwa maszyny z Luminorix (manager)"}}};
    const QString typed = shown.value(tab).at(0);
    const QString theirs = shown.value(tab).at(1);
    QString asked;
    const auto seen = LxTest::answerNextDialog(
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("conflictBox"));
            asked = box->text();
            box->findChild<QPushButton*>(keepTyped ? "keepTypedButton" : "takeServiceButton")->click();
        },
        20000);
    if (end == "ended")
        c.logIn();
    else
        QVERIFY(c.reconnect());
    QTRY_VERIFY_WITH_TIMEOUT(seen->seen, 20000);
    QVERIFY2(asked.contains(QStringLiteral("„%1”").arg(typed)), qPrintable(asked));
    // The managing machine's row may not be loaded: then it is named by its ids.
    QVERIFY2(asked.contains(action || host || settings ? QStringLiteral("„%1”").arg(theirs) : theirs),
             qPrintable(asked));
    QVERIFY2(asked.contains(shown.value(tab).at(2)), qPrintable(asked));
    // The other value, untouched here, is the service's.
    if (settings)
        QTRY_COMPARE(c.edit("le_master_shutdown_delay")->text(), QStringLiteral("240"));
    else if (host)
        QTRY_COMPARE(c.edit("le_host_address")->text(), QStringLiteral("10.9.9.9"));
    else if (action && !keepTyped)
        QTRY_COMPARE(c.widget<QComboBox>("vmActionTypeCombo")->currentText(), QStringLiteral("Reset"));
    // Held or reconnected, the user saves again once the conflict is decided.
    if (end != "ended" && keepTyped) {
        QVERIFY(c.vc.waitForAllSent());
        QCOMPARE(c.vc.count(request), 0);
        save();
    }
    QVERIFY(c.vc.waitForAllSent());
    if (settings) {
        QTRY_VERIFY(c.edit("le_forced_poweroff_timeout_vms")->isEnabled());
        QCOMPARE(c.vc.rig.world.vcSettingMap().value(forcedKey), keepTyped ? typed : theirs);
        QCOMPARE(c.vc.rig.world.vcSettingMap().value(masterKey), QStringLiteral("240"));
    } else if (host) {
        if (keepTyped)
            QTRY_COMPARE(c.centre.window.hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown));
        QCOMPARE(c.vc.rig.world.vcHost(1, 1)->name, keepTyped ? typed : theirs);
        QCOMPARE(c.vc.rig.world.vcHost(1, 1)->address, QStringLiteral("10.9.9.9"));
    } else if (action) {
        if (keepTyped)
            QTRY_COMPARE(c.vc.rig.world.virtualizationCenterActions().value(1).name, typed);
        QCOMPARE(c.vc.rig.world.virtualizationCenterActions().value(1).name, keepTyped ? typed : theirs);
        // Sent with what the user did not touch as the service holds it.
        QCOMPARE(c.vc.rig.world.virtualizationCenterActions().value(1).type, QStringLiteral("reset"));
    } else {
        if (keepTyped)
            QTRY_VERIFY(!c.vc.rig.world.hostManagement().managedFromInternalVm);
        QCOMPARE(c.vc.rig.world.hostManagement().managedFromInternalVm, !keepTyped);
        if (!keepTyped)
            QCOMPARE(c.vc.rig.world.hostManagement().vmId, 2);
    }
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.count(request), keepTyped ? 1 : 0);
    if (settings || host) {
        QCOMPARE(c.edit(settings ? "le_forced_poweroff_timeout_vms" : "le_host_name")->text(),
                 keepTyped ? typed : theirs);
    } else if (!keepTyped) {
        // Still edited, with the service's value.
        if (action)
            QCOMPARE(c.edit("vmActionNameLineEdit")->text(), theirs);
        else
            QCOMPARE(c.widget<QComboBox>("vmManagementTypeCombo")->currentText(),
                     QStringLiteral("Maszyna wirtualna"));
    }
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

void TestCentreSession::closingWithWorkAsks_data()
{
    QTest::addColumn<QString>("tab");
    for (const char* tab : {"action edit", "managing system"})
        QTest::newRow(tab) << tab;
}

// An edit refused at the session's end is work: closing asks, No is the default
// and keeps the window with the edit open; Yes closes it, nothing sent.
void TestCentreSession::closingWithWorkAsks()
{
    QFETCH(QString, tab);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    const bool action = tab == "action edit";
    action ? c.typeAction() : c.typeManagement();
    c.endSession();
    action ? c.applyAction() : c.applyManagement();
    QCOMPARE(LxTest::takeMessageBoxes().value(0).title, ended);
    for (const bool discard : {false, true}) {
        bool defaultNo = false;
        const auto seen = LxTest::answerNextDialog([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            defaultNo = box->defaultButton() == box->button(QMessageBox::No);
            box->button(discard ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        c.button("btn_close")->click();
        QTRY_VERIFY(seen->seen);
        QVERIFY(defaultNo);
        QCOMPARE(c.centre.window.isVisible(), !discard);
        if (!discard) {
            QVERIFY(action ? c.button("vmActionApplyButton")->isEnabled()
                           : c.button("vmManagementApplyButton")->isEnabled());
        }
    }
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.changesSent(), QStringList());
}

void TestCentreSession::anEditWaitsForItsTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("typed");
    for (const char* tab : kEveryEdit) {
        QTest::addRow("%s, typed", tab) << tab << true;
        QTest::addRow("%s, opened only", tab) << tab << false;
    }
}

// Turning to the other tabs, of the centre and of its table, leaves an edit as it
// was: coming back shows it open with what was typed, and it goes out once when
// saved. An editor opened with nothing typed is no work: with the session held,
// closing asks nothing; typed work is asked about, and No keeps it.
void TestCentreSession::anEditWaitsForItsTab()
{
    QFETCH(QString, tab);
    QFETCH(bool, typed);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    const QString before = [&] {
        c.openEditor(tab);
        return c.shownIn(tab);
    }();
    if (typed)
        c.typeInto(tab);
    c.walkAndReturn(tab);
    QCOMPARE(c.shownIn(tab), typed ? Centre::typedIn(tab) : before);
    if (tab.contains(QLatin1String("action")))
        QCOMPARE(
            c.widget<VmTableWidget>("vm_table")->mode(),
            int(tab == QLatin1String("new action") ? VmTableEnums::ActionNew : VmTableEnums::ActionEdit));
    else if (tab == QLatin1String("managing system"))
        QCOMPARE(c.widget<VmTableWidget>("vm_table")->mode(), int(VmTableEnums::ManagementEdit));
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());

    QVERIFY(c.lose());
    if (!typed) {
        c.button("btn_close")->click();
        QVERIFY(!c.centre.window.isVisible());
        QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
        return;
    }
    bool defaultNo = false;
    const auto seen = LxTest::answerNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        defaultNo = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::No)->click();
    });
    c.button("btn_close")->click();
    QTRY_VERIFY(seen->seen);
    QVERIFY(defaultNo);
    QVERIFY(c.centre.window.isVisible());
    QVERIFY(c.reconnect());
    c.walkAndReturn(tab);
    QCOMPARE(c.shownIn(tab), Centre::typedIn(tab));
    c.saveOf(tab);
    const QString request = Centre::requestOf(tab);
    QVERIFY(c.vc.waitFor(request));
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.count(request), 1);
    const LxSim::SimRequest sent = c.vc.requests(request).first();
    if (tab == QLatin1String("settings"))
        QCOMPARE(sent.value(forcedKey), Centre::typedIn(tab));
    else if (tab == QLatin1String("managing system"))
        QCOMPARE(sent.value(QStringLiteral("is_managed_from_internal_vm")), QStringLiteral("0"));
    else
        QCOMPARE(sent.value(QStringLiteral("name")), Centre::typedIn(tab));
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

void TestCentreSession::putBackAndEnter_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("step");
    for (const char* tab : kEveryEdit) {
        for (const char* step : {"put back", "Enter with typed work", "Enter with nothing changed"})
            QTest::addRow("%s, %s", tab, step) << tab << step;
    }
}

// A value typed and put back is no work: with the session held, closing asks
// nothing. Enter in a field never closes the centre with typed work unsent, nor
// sends anything the user did not change.
void TestCentreSession::putBackAndEnter()
{
    QFETCH(QString, tab);
    QFETCH(QString, step);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    c.openEditor(tab);
    const QString before = c.shownIn(tab);
    QVERIFY(c.vc.waitForAllSent());
    const QStringList sentBefore = c.changesSent();
    if (step != QLatin1String("Enter with nothing changed"))
        c.typeInto(tab);
    if (step == QLatin1String("put back")) {
        c.putBack(tab, before);
        QVERIFY(c.lose());
        c.button("btn_close")->click();
        QVERIFY(!c.centre.window.isVisible());
        QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
        QCOMPARE(c.changesSent(), sentBefore);
        return;
    }
    QWidget* field = c.fieldOf(tab);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.changesSent(), sentBefore);
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
    // With nothing changed Enter may close the centre, as its default button does.
    if (step == QLatin1String("Enter with typed work")) {
        QVERIFY(c.centre.window.isVisible());
        QCOMPARE(c.shownIn(tab), Centre::typedIn(tab));
    }
}

void TestCentreSession::saveIsOnOnlyForAChange_data()
{
    QTest::addColumn<QString>("tab");
    for (const char* tab : kEveryEdit)
        QTest::newRow(tab) << tab;
}

// Each edit's Zapisz or Zastosuj is off as the edit opens, on once a value differs
// from what was read, and off again when the value is put back; a field's own
// Zapisz follows that field alone. The form's own rules still hold: an action
// without a name is not applied, whatever else changed.
void TestCentreSession::saveIsOnOnlyForAChange()
{
    QFETCH(QString, tab);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    c.openEditor(tab);
    QPushButton* save = c.saveButtonOf(tab);
    const QString before = c.shownIn(tab);
    QVERIFY(!save->isEnabled());
    c.typeInto(tab);
    QVERIFY(save->isEnabled());
    if (tab == QLatin1String("settings")) {
        for (const char* other :
             {"btn_virt_enabled_save", "btn_email_notifications_enabled_save",
              "btn_email_notifications_recipients_save", "btn_master_shutdown_delay_save"})
            QVERIFY2(!c.button(other)->isEnabled(), other);
    } else if (tab == QLatin1String("host edit")) {
        for (const char* other : {"btn_host_enabled_save", "btn_host_conn_save", "btn_host_username_save",
                                  "btn_host_pass_change"})
            QVERIFY2(!c.button(other)->isEnabled(), other);
    } else if (tab.contains(QLatin1String("action"))) {
        c.edit("vmActionNameLineEdit")->clear();
        QVERIFY(!save->isEnabled());
        c.typeInto(tab);
        QVERIFY(save->isEnabled());
    }
    c.putBack(tab, before);
    QCOMPARE(c.shownIn(tab), before);
    QVERIFY(!save->isEnabled());
    // Turning away and back shows the edit as it was: still nothing to save.
    c.walkAndReturn(tab);
    QVERIFY(!save->isEnabled());
    c.typeInto(tab);
    QVERIFY(save->isEnabled());
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.changesSent(), QStringList());
}

void TestCentreSession::aPasswordAloneIsWork_data()
{
    QTest::addColumn<QString>("end");
    for (const char* end : {"held", "ended", "reconnect"})
        QTest::newRow(end) << end;
}

// The service never tells a host's password, so one typed into the host's edit is
// measured against the empty field: "Zmień" turns on, closing with the session
// held or ended asks, and a change refused is kept and goes out once (by itself
// after the log-in), with the password typed. The password shows in no box.
void TestCentreSession::aPasswordAloneIsWork()
{
    QFETCH(QString, end);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    const QString password = QStringLiteral("s3cret-lab");
    c.openEditor(QStringLiteral("host edit"));
    QPushButton* change = c.button("btn_host_pass_change");
    QVERIFY(!change->isEnabled());
    c.edit("le_host_pass")->setText(password);
    QVERIFY(change->isEnabled());
    c.edit("le_host_pass")->clear();
    QVERIFY(!change->isEnabled());
    c.edit("le_host_pass")->setText(password);

    QVERIFY(c.interrupt(end));
    // Work that cannot go out now: closing asks, and No keeps it.
    const auto asked = LxTest::answerNextDialog([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        box->button(QMessageBox::No)->click();
    });
    c.button("btn_close")->click();
    QTRY_VERIFY(asked->seen);
    QVERIFY(c.centre.window.isVisible());
    QCOMPARE(c.edit("le_host_pass")->text(), password);
    if (end != QLatin1String("reconnect")) {
        change->click();
        QCOMPARE(LxTest::takeMessageBoxes().value(0).title, end == QLatin1String("ended") ? ended : held);
    }
    QVERIFY(c.resume(end));
    if (end != QLatin1String("ended")) {
        QVERIFY(c.vc.waitForAllSent());
        QCOMPARE(c.vc.count(editHost), 0);
        QTRY_VERIFY(change->isEnabled());
        change->click();
    }
    QVERIFY(c.vc.waitFor(editHost));
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.count(editHost), 1);
    const LxSim::SimRequest sent = c.vc.requests(editHost).first();
    QCOMPARE(sent.value(QStringLiteral("password")), password);
    QCOMPARE(sent.value(QStringLiteral("auth_method_password")), QStringLiteral("1"));
    QTRY_COMPARE(c.centre.window.hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown));
    QCOMPARE(c.edit("le_host_pass")->text(), QString());
    for (const LxTest::ShownBox& box : LxTest::takeMessageBoxes())
        QVERIFY2(!box.text.contains(password), qPrintable(box.text));
}

void TestCentreSession::aFieldSavedKeepsTheOthersTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("key");
    QTest::newRow("address") << "le_host_address"
                             << "10.0.0.99"
                             << "btn_host_conn_save"
                             << "address";
    QTest::newRow("user") << "le_host_username"
                          << "operator"
                          << "btn_host_username_save"
                          << "user_name";
    QTest::newRow("password") << "le_host_pass"
                              << "s3cret-lab"
                              << "btn_host_pass_change"
                              << "password";
}

// Each field of a host's edit has its own Zapisz. The name saved, the form shows
// what the service now holds, but another field typed and not yet saved stays as
// typed, its Zapisz on, and goes out with its own; only then does the edit end.
void TestCentreSession::aFieldSavedKeepsTheOthersTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, save);
    QFETCH(QString, key);
    LxTest::ModalWatchdog watchdog(30000);
    Centre c;
    QVERIFY(c.open());
    c.openEditor(QStringLiteral("host edit"));
    c.edit("le_host_name")->setText(QStringLiteral("Lab host"));
    c.edit(qPrintable(field))->setText(typed);
    const QString details = QStringLiteral("get_virtualization_center_esxisshhost_details");
    const int read = c.vc.count(details);
    c.saveHost();
    QVERIFY(c.vc.waitFor(editHost));
    // The host read after the save: what ends the edit, or keeps it.
    QVERIFY(c.vc.waitFor(details, read + 1));
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.requests(editHost).first().value(QStringLiteral("name")), QStringLiteral("Lab host"));
    QVERIFY(!c.vc.requests(editHost).first().toMap().contains(key));
    QCOMPARE(c.centre.window.hostsTab()->mode(), int(VirtCentWindowTabHosts::EditingHost));
    QCOMPARE(c.edit(qPrintable(field))->text(), typed);
    QCOMPARE(c.edit("le_host_name")->text(), QStringLiteral("Lab host"));
    QVERIFY(!c.button("btn_host_name_save")->isEnabled());
    QPushButton* other = c.button(qPrintable(save));
    QVERIFY(other->isEnabled());
    other->click();
    QTRY_COMPARE(c.vc.count(editHost), 2);
    QVERIFY(c.vc.waitForAllSent());
    QCOMPARE(c.vc.requests(editHost).at(1).value(key), typed);
    QTRY_COMPARE(c.centre.window.hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown));
    QVERIFY(LxTest::takeMessageBoxes().isEmpty());
}

LX_TEST_MAIN(TestCentreSession)
#include "tst_centresession.moc"
