/*
 * Drives the settings tab of the virtualization centre and checks both the requests it sends and
 * how it redraws from the answers. Settings holds vc and the tab and connects them; start() must
 * succeed before any other helper is used. The button, edit and box helpers find widgets by object
 * name, so a renamed widget makes them return null, which the tests dereference unchecked. Each
 * test builds its own Settings, and cleanup closes any message box left behind. The data-driven
 * tests either enter valid input and compare the exact request and the field as redrawn, or enter
 * invalid input and expect a warning with no request sent.
 */
#include "panel/base/answerwait.h"
#include "panel/virtualization/virtcentwindowtabsettings.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "vcrig.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Every warning from this tab must carry this window title; refusedSave returns an empty string
// for a box with any other title.
const QString title = QStringLiteral("Centrum wirtualizacji");
// The four rows below the switch (notifications, recipients and both time limits) each send this
// one request name; the switch row sends set_virtualization_center_enabled instead.
const QString setSettings = QStringLiteral("set_virtualization_center_settings");
// A save whose answer did not come went out all the same.
const QString maybeStored =
    QStringLiteral("Usługa nie odpowiedziała na czas. Ustawienie mogło jednak zostać zapisane: "
                   "wartość, którą przechowuje usługa, zobaczysz po ponownym otwarciu okna.");

// The tab on a controller connected to the stand-in, its start-up answered.
struct Settings
{
    // Declared before the tab so it is built first and the tab's pointer refers to a constructed
    // controller; members are destroyed in reverse, so the tab goes before it.
    VcRig vc;
    VirtCentWindowTabSettings tab{&vc.controller};

    // Returns false if vc fails to start or either save button is disabled. Only the delay row's
    // button is waited for (up to 20 s); the switch button is then checked once, so a switch
    // answer that lands after the settings answer makes start fail.
    bool start()
    {
        if (!vc.start())
            return false;
        // The tab is connected before it sends its first request, so the answers to
        // requestSettings reach it.
        connectToService(&tab, &vc.controller);
        tab.requestSettings();
        tab.show();
        return QTest::qWaitFor([&] { return button("btn_master_shutdown_delay_save")->isEnabled(); },
                               20000) &&
               button("btn_virt_enabled_save")->isEnabled();
    }
    // Searches all descendants of the tab by object name; a name that is not present gives null.
    QPushButton* button(const char* name) { return tab.findChild<QPushButton*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) { return tab.findChild<QLineEdit*>(QLatin1String(name)); }
    QCheckBox* box(const char* name) { return tab.findChild<QCheckBox*>(QLatin1String(name)); }
    // The widgets of rows 1 to 4, labels included.
    QList<QWidget*> settingsGroup()
    {
        QList<QWidget*> out;
        // Matches on a substring of the object name, so labels and any other child whose name
        // holds email, timeout or master join the group; formFilledFromTheService fixes the group
        // at 11 widgets, so a new widget with such a name changes that count.
        for (QWidget* w : tab.findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (name.contains(QLatin1String("email")) || name.contains(QLatin1String("timeout")) ||
                name.contains(QLatin1String("master")))
                out.append(w);
        }
        return out;
    }
    // Presses a save button whose check fails; returns the warning's text.
    QString refusedSave(const char* name)
    {
        // Armed before the click, since the warning opens from inside click() and must find the
        // answerer already waiting.
        auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok);
        button(name)->click();
        (void)QTest::qWaitFor([&] { return seen->seen; }, 10000);
        return seen->seen && seen->windowTitle == title ? seen->text : QString();
    }
};

// True only for a non-empty list in which every widget's enabled state equals the one asked for;
// an empty group fails both ways, so a filter that matched nothing cannot pass as all enabled or
// all disabled.
bool allEnabled(const QList<QWidget*>& widgets, bool enabled)
{
    for (QWidget* w : widgets) {
        if (w->isEnabled() != enabled)
            return false;
    }
    return !widgets.isEmpty();
}
} // namespace

class TestVirtCentWindowTabSettings : public QObject
{
    Q_OBJECT

private slots:
    // Closes any box a failed test left open, so it cannot block or answer something in the next
    // test.
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void formFilledFromTheService();
    void groupsWaitUntilTheirAnswer();
    void switchRoundTrip();
    void recipients_data();
    void recipients();
    void timeLimits_data();
    void timeLimits();
    void answersNobodyWaitsForChangeNothing();
    void partialSettingsKeepOtherFields();
    void saveLostInARestart_data();
    void saveLostInARestart();
};

void TestVirtCentWindowTabSettings::formFilledFromTheService()
{
    Settings s;
    QVERIFY(s.start());
    // Exactly two requests go out at start-up, the enabled state before the settings; an extra or
    // reordered request fails here.
    QCOMPARE(s.vc.rig.server.requestNames(),
             (QStringList{"get_virtualization_center_enabled", "get_virtualization_center_settings"}));
    // The first settings request must equal, byte for byte, the form vc.request builds for that
    // name.
    QCOMPARE(s.vc.requests("get_virtualization_center_settings").at(0).raw,
             s.vc.request("get_virtualization_center_settings"));
    QVERIFY(s.box("chk_virt_enabled")->isChecked());
    QVERIFY(s.box("chk_email_notifications_enabled")->isChecked());
    QCOMPARE(s.edit("le_email_notifications_recipients")->text(), QStringLiteral("admin@example.com"));
    QCOMPARE(s.edit("le_forced_poweroff_timeout_vms")->text(), QStringLiteral("600"));
    QCOMPARE(s.edit("le_master_shutdown_delay")->text(), QStringLiteral("180"));
    QVERIFY(allEnabled(s.settingsGroup(), true));
    // Pins the makeup of the name-filtered group at eleven widgets.
    QCOMPARE(s.settingsGroup().size(), 11);
}

// From a save to the service's answer a group is disabled, labels included;
// the answer brings the values the service now holds.
void TestVirtCentWindowTabSettings::groupsWaitUntilTheirAnswer()
{
    Settings s;
    QVERIFY(s.start());
    // The answer is held back 300 ms, so the disabled state can be checked before it arrives.
    s.vc.rig.world.delayRequest(setSettings, 300);
    s.box("chk_email_notifications_enabled")->setChecked(false);
    s.button("btn_email_notifications_enabled_save")->click();
    // Right after the click the whole settings group, labels included, is disabled, while the
    // switch row stays usable.
    QVERIFY(allEnabled(s.settingsGroup(), false));
    QVERIFY(s.button("btn_virt_enabled_save")->isEnabled());
    QVERIFY(s.vc.waitFor(setSettings));
    QCOMPARE(s.vc.requests(setSettings).at(0).raw,
             s.vc.mapRequest(setSettings, {{"email_notifications_enabled", "0"}}));
    // The answer re-enables the group; until then the state checked above holds.
    QTRY_VERIFY(allEnabled(s.settingsGroup(), true));
    QVERIFY(!s.box("chk_email_notifications_enabled")->isChecked());
    // The value the form shows is also the one the world stored.
    QCOMPARE(s.vc.rig.world.vcSettingMap().value("email_notifications_enabled"), QStringLiteral("0"));
}

void TestVirtCentWindowTabSettings::switchRoundTrip()
{
    Settings s;
    QVERIFY(s.start());
    s.box("chk_virt_enabled")->setChecked(false);
    s.button("btn_virt_enabled_save")->click();
    // While its own save is out, the switch row locks both its check box and its button.
    QVERIFY(!s.box("chk_virt_enabled")->isEnabled());
    QVERIFY(!s.button("btn_virt_enabled_save")->isEnabled());
    QVERIFY(s.vc.waitFor("set_virtualization_center_enabled"));
    QCOMPARE(s.vc.requests("set_virtualization_center_enabled").at(0).raw,
             s.vc.request("set_virtualization_center_enabled", "0"));
    QTRY_VERIFY(s.button("btn_virt_enabled_save")->isEnabled());
    QVERIFY(!s.box("chk_virt_enabled")->isChecked());
    QVERIFY(!s.vc.rig.world.isVirtualizationCenterEnabled());
    // A switch save never disables the settings group.
    QVERIFY(allEnabled(s.settingsGroup(), true));
}

void TestVirtCentWindowTabSettings::recipients_data()
{
    // typed is entered into the recipients field; a row whose sent is not null must produce
    // exactly that request value.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");    // null: refused
    QTest::addColumn<QString>("refused"); // the part the warning names

    // Spaces around addresses are dropped, and the list is joined again with bare semicolons.
    QTest::newRow("two, blanks dropped") << "a@b.pl; c@d.com"
                                         << "a@b.pl;c@d.com" << QString();
    // Blanks inside an address are removed too, and empty entries between semicolons vanish, the
    // trailing one included.
    QTest::newRow("blanks inside an address") << " fi rst@x.pl ;;second@y.org;"
                                              << "first@x.pl;second@y.org" << QString();
    // An empty list is accepted and sent as an empty value, and so is a list left empty once
    // blanks and separators are removed.
    QTest::newRow("empty") << ""
                           << "" << QString();
    QTest::newRow("only blanks and semicolons") << " ; ;; "
                                                << "" << QString();
    // Case is kept as typed, and a dot and a plus before the at are allowed.
    QTest::newRow("upper case") << "Jan.Nowak+ups@Example.COM"
                                << "Jan.Nowak+ups@Example.COM" << QString();
    QTest::newRow("underscore before the at") << "first_last@x.org"
                                              << "first_last@x.org" << QString();
    QTest::newRow("four letters last") << "a@b.info"
                                       << "a@b.info" << QString();
    // The last part of the domain is accepted from two to four letters: "pl" and "info" pass,
    // while "museum" (five) and "c" (one) are refused.
    QTest::newRow("five letters last") << "a@b.museum" << QString() << "a@b.museum";
    QTest::newRow("one letter last") << "a@b.c" << QString() << "a@b.c";
    QTest::newRow("no at") << "ab.pl" << QString() << "ab.pl";
    QTest::newRow("two ats") << "a@b@c.pl" << QString() << "a@b@c.pl";
    // An underscore is allowed before the at but refused after it.
    QTest::newRow("underscore after the at") << "a@b_c.pl" << QString() << "a@b_c.pl";
    QTest::newRow("leading dot") << ".a@b.pl" << QString() << ".a@b.pl";
    // A tab is not stripped the way a space is, so the address is refused and named with its tab.
    QTest::newRow("tab stays") << "a@b.pl\t" << QString() << "a@b.pl\t";
    // Checking stops at the first bad entry, so the warning names "bad" and never reaches
    // "worse@".
    QTest::newRow("first bad one named") << "ok@x.pl;bad;worse@" << QString() << "bad";
    QTest::newRow("markup") << "a<b>@x.pl" << QString() << "a<b>@x.pl";
}

void TestVirtCentWindowTabSettings::recipients()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, refused);

    Settings s;
    QVERIFY(s.start());
    s.edit("le_email_notifications_recipients")->setText(typed);
    // A null sent marks a refused row: the warning names the first bad entry, the field keeps the
    // text as typed, the group stays enabled and no settings request goes out.
    if (sent.isNull()) {
        QCOMPARE(s.refusedSave("btn_email_notifications_recipients_save"),
                 QStringLiteral("Adres e-mail odbiorcy:\n%1\njest nieprawidłowy.\n\nWprowadź poprawną listę "
                                "odbiorców i spróbuj ponownie")
                     .arg(refused));
        QCOMPARE(s.edit("le_email_notifications_recipients")->text(), typed);
        QVERIFY(allEnabled(s.settingsGroup(), true));
        // The count is read only after waitForAllSent succeeds, so zero means no settings request
        // was sent at all.
        QVERIFY(s.vc.waitForAllSent());
        QCOMPARE(s.vc.count(setSettings), 0);
        return;
    }
    s.button("btn_email_notifications_recipients_save")->click();
    QVERIFY(s.vc.waitFor(setSettings));
    QCOMPARE(s.vc.requests(setSettings).at(0).raw,
             s.vc.mapRequest(setSettings, {{"email_notifications_recipients", sent}}));
    // The service's answer shows what it stored.
    QTRY_VERIFY(allEnabled(s.settingsGroup(), true));
    // The field ends up with the normalised text the service sent back, not the text that was
    // typed.
    QCOMPARE(s.edit("le_email_notifications_recipients")->text(), sent);
}

void TestVirtCentWindowTabSettings::timeLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // null: refused

    // Both bounds are inclusive: vms accepts 300 to 3600 seconds, manager accepts 60 to 1200.
    const QString vms = QStringLiteral("forced_poweroff_timeout_vms");
    const QString manager = QStringLiteral("master_shutdown_delay");
    QTest::newRow("vms lowest") << vms << "300"
                                << "300";
    QTest::newRow("vms highest") << vms << "3600"
                                 << "3600";
    // A leading zero is accepted and sent in plain integer form, so "0300" goes out as "300".
    QTest::newRow("vms leading zero") << vms << "0300"
                                      << "300";
    QTest::newRow("vms below") << vms << "299" << QString();
    QTest::newRow("vms above") << vms << "3601" << QString();
    // Unlike an empty recipients list, an empty time limit is refused.
    QTest::newRow("vms empty") << vms << "" << QString();
    // Trailing letters make the whole value refused; no numeric prefix is taken from it.
    QTest::newRow("vms letters") << vms << "600s" << QString();
    QTest::newRow("manager lowest") << manager << "60"
                                    << "60";
    QTest::newRow("manager highest") << manager << "1200"
                                     << "1200";
    QTest::newRow("manager below") << manager << "59" << QString();
    QTest::newRow("manager above") << manager << "1201" << QString();
    QTest::newRow("manager negative") << manager << "-60" << QString();
}

void TestVirtCentWindowTabSettings::timeLimits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, sent);

    Settings s;
    QVERIFY(s.start());
    // Object names are built from the field, e.g. forced_poweroff_timeout_vms gives
    // le_forced_poweroff_timeout_vms and btn_forced_poweroff_timeout_vms_save.
    const QByteArray edit = "le_" + field.toLatin1();
    const QByteArray save = "btn_" + field.toLatin1() + "_save";
    s.edit(edit.constData())->setText(typed);
    if (sent.isNull()) {
        // Both rows share one warning text, which differs only in the range it names.
        const QString range = field == QLatin1String("master_shutdown_delay") ? QStringLiteral("60-1200")
                                                                              : QStringLiteral("300-3600");
        QCOMPARE(
            s.refusedSave(save.constData()),
            QStringLiteral("Parametr czasu oczekiwania na wyłączenie maszyn\nmusi mieścić się w zakresie "
                           "%1 sekund.\n\nWprowadź poprawną wartość i spróbuj ponownie")
                .arg(range));
        // A refused value stays in the field as typed.
        QCOMPARE(s.edit(edit.constData())->text(), typed);
        QVERIFY(s.vc.waitForAllSent());
        QCOMPARE(s.vc.count(setSettings), 0);
        return;
    }
    s.button(save.constData())->click();
    QVERIFY(s.vc.waitFor(setSettings));
    QCOMPARE(s.vc.requests(setSettings).at(0).raw, s.vc.mapRequest(setSettings, {{field, sent}}));
    QTRY_VERIFY(allEnabled(s.settingsGroup(), true));
    QCOMPARE(s.edit(edit.constData())->text(), sent);
    // The redrawn field, the request and the world's stored value all agree.
    QCOMPARE(s.vc.rig.world.vcSettingMap().value(field), sent);
}

// The virtual machines tab polls the enabled state; while nothing is awaited
// those answers, and any settings map, leave the form alone.
void TestVirtCentWindowTabSettings::answersNobodyWaitsForChangeNothing()
{
    Settings s;
    QVERIFY(s.start());
    s.box("chk_virt_enabled")->setChecked(false);
    // Emitted with no save waiting for it, so the tab must keep the box the user unchecked.
    emit s.vc.controller.virtualizationCenterEnabledReceived(true);
    QVERIFY(!s.box("chk_virt_enabled")->isChecked());
    // An unasked settings map saying 999 leaves the delay at its loaded 180.
    emit s.vc.controller.virtualizationCenterSettingsReceived({{"master_shutdown_delay", "999"}});
    QCOMPARE(s.edit("le_master_shutdown_delay")->text(), QStringLiteral("180"));
}

void TestVirtCentWindowTabSettings::partialSettingsKeepOtherFields()
{
    Settings s;
    QVERIFY(s.start());
    // The next settings answer holds only the delay, an unknown key and a key that differs from
    // forced_poweroff_timeout_vms only in case; only the delay may change the form.
    s.vc.rig.server.responder().scriptOnce(
        setSettings,
        {"<virtualization_center_settings><master_shutdown_delay>90</master_shutdown_delay>"
         "<unknown_key>5</unknown_key><Forced_poweroff_timeout_vms>1</Forced_poweroff_timeout_vms>"
         "</virtualization_center_settings>"});
    // Typed but never saved, this text must survive an answer that carries no recipients key.
    s.edit("le_email_notifications_recipients")->setText(QStringLiteral("typed@not.saved"));
    s.edit("le_master_shutdown_delay")->setText(QStringLiteral("90"));
    s.button("btn_master_shutdown_delay_save")->click();
    QTRY_VERIFY(allEnabled(s.settingsGroup(), true));
    QCOMPARE(s.edit("le_master_shutdown_delay")->text(), QStringLiteral("90"));
    // 600 stays, so the capitalised key was not taken for the real one.
    QCOMPARE(s.edit("le_forced_poweroff_timeout_vms")->text(), QStringLiteral("600"));
    QCOMPARE(s.edit("le_email_notifications_recipients")->text(), QStringLiteral("typed@not.saved"));
    QVERIFY(s.box("chk_email_notifications_enabled")->isChecked());
}

void TestVirtCentWindowTabSettings::saveLostInARestart_data()
{
    QTest::addColumn<QString>("button");
    // Object name of the AnswerWait that guards this row's save.
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("request");

    QTest::newRow("switch") << "btn_virt_enabled_save"
                            << "enabled_wait"
                            << "set_virtualization_center_enabled";
    QTest::newRow("settings") << "btn_forced_poweroff_timeout_vms_save"
                              << "settings_wait" << setSettings;
}

// The service restarts while a save is out: its answer never comes. The user is
// told the save may not have been stored; the group comes back after the wait
// and says so. The restarted service still holds the administrator's password,
// so the session goes on and the next save is sent.
void TestVirtCentWindowTabSettings::saveLostInARestart()
{
    QFETCH(QString, button);
    QFETCH(QString, wait);
    QFETCH(QString, request);

    Settings s;
    QVERIFY(s.start());
    QPushButton* save = s.button(button.toLatin1().constData());
    auto* answerWait = s.tab.findChild<AnswerWait*>(wait);
    QVERIFY(answerWait);
    // The wait's timeout is the tab's saveAnswerMs.
    QCOMPARE(answerWait->timeoutMs(), int(VirtCentWindowTabSettings::saveAnswerMs));
    // Stopped before the save arrives, so nothing answers it.
    s.vc.rig.server.stop();
    save->click();
    QVERIFY(!save->isEnabled());
    // The click both locks the button and starts the wait.
    QVERIFY(answerWait->isWaiting());
    // The connection ends before the service read the save: the user is told.
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
    // The connection's end brings its own box, separate from the tab's warning; it is taken here,
    // so the next box seen is the tab's.
    QCOMPARE(LxTest::takeMessageBoxes().first().title, QStringLiteral("Zmiany mogły nie zostać zapisane"));

    auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok);
    // Ends the wait at once instead of after saveAnswerMs; the tab then shows maybeStored and
    // enables the button again.
    answerWait->expireNow();
    QTRY_VERIFY(seen->seen);
    QCOMPARE(seen->windowTitle, title);
    QCOMPARE(seen->text, maybeStored);
    QVERIFY(save->isEnabled());

    // Set up before the restart, so a connection that comes quickly is still counted.
    QSignalSpy connected(&s.vc.controller, &Luminorix::UpsSocketController::upsConnected);
    QVERIFY(s.vc.rig.server.restart());
    Luminorix::UpsSocketController::Timing timing = s.vc.controller.timing();
    // The reconnect interval is cut to 50 ms so the controller finds the restarted server quickly.
    timing.reconnectMs = 50;
    s.vc.controller.setTiming(timing);
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() > 0, 20000);

    // The save is sent only once the session is confirmed again and vc has settled.
    QTRY_VERIFY_WITH_TIMEOUT(s.vc.controller.session()->isConfirmed(), 20000);
    QVERIFY(s.vc.settle());
    save->click();
    // The second save raises no box at all.
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
    QVERIFY(s.vc.waitForAllSent());
    // Exactly one request of this kind arrives, the one after the reconnect; the first click's
    // request never reached the server.
    QCOMPARE(s.vc.count(request), 1);
}

LX_TEST_MAIN(TestVirtCentWindowTabSettings)
#include "tst_virtcentwindowtabsettings.moc"
