/*
 * Tests the password change dialog end to end on a real controller. Change builds the dialog wired
 * as its openers wire it; each test types the three fields, presses OK, and answers the dialog's
 * digest request through LxTest::pairedReply, which emits the controller's reply signal. A change
 * that goes out is then confirmed the same way, through the AdministratorPasswordChange reply
 * addressed either to the asker found by confirmationOf or to the dialog. Outcomes are read from
 * the message boxes collected by takeMessageBoxes, from the signal spies, and from the credential
 * held in controller.password(). Some tests use ServiceRig to run a real socket instead.
 */
#include "common/helpers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "panel/base/passwordchangewindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pairedreply.h"
#include "tests/support/servicerig.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {
// Typed as the old password, its hash is what every administrator digest reply here carries. Rows
// typing it pass the old-password check; rows typing anything else, even differing only in case,
// fail it.
const QString adminPassword = QStringLiteral("Quillmarberon");

// A controller with the administrator logged in, as the dialog's openers have it.
Luminorix::UpsSocketController& loggedIn(Luminorix::UpsSocketController& controller)
{
    // Later checks compare controller.password() with this digest to show the credential was left
    // unchanged.
    controller.setPassword(hashPassword(adminPassword));
    return controller;
}

// What awaits an administrator's change beyond the dialog: the asker of its
// confirmation, as the link notes it when the change goes out.
const QObject* confirmationOf(const Luminorix::UpsSocketController& controller)
{
    // findChild returns nullptr when the controller holds no child of that name. That is what
    // strayConfirmationKeepsCredential passes on after a refused change.
    return controller.findChild<QObject*>(QStringLiteral("awaitedPasswordConfirmation"));
}

// The dialog on a controller; wired for the administrator like the main window
// does it, or for a networked computer through its signals alone.
struct Change
{
    // Members are built in declaration order, so the controller exists before the dialog's
    // initializer logs it in. The spies come after the dialog because they connect to it.
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    PasswordChangeWindow dialog;
    // adminChanges counts administrator changes. netclientChanges carries the new password's plain
    // text as its first argument. digestRequests counts each OK that reaches the question.
    QSignalSpy adminChanges{&dialog, &PasswordChangeWindow::changePassword};
    QSignalSpy netclientChanges{&dialog, &PasswordChangeWindow::changeNetclientPassword};
    QSignalSpy digestRequests{&dialog, &PasswordChangeWindow::getPassword};

    // The name shows up in the window title, as form checks with a host name.
    explicit Change(bool administrator = true, const QString& name = QStringLiteral("127.0.0.1"))
        : dialog(name, &loggedIn(controller))
    {
        // In NetClientMode the test itself answers the digest question and the confirmation,
        // addressed to the dialog, playing the network dialog's part.
        connectToService(&dialog, &controller, relay,
                         administrator ? PasswordChangeWindow::AdministratorMode
                                       : PasswordChangeWindow::NetClientMode);
        // Tests check isVisible after OK, Cancel or a confirmation, so the dialog must start
        // shown.
        dialog.show();
    }
    // These tests depend on the fields' object names; a renamed field makes this return nullptr.
    QLineEdit* edit(const char* name) { return dialog.findChild<QLineEdit*>(QLatin1String(name)); }
    // Sets the text directly: old password, then new, then its repetition.
    void type(const QString& old, const QString& fresh, const QString& repeated)
    {
        edit("passEdit")->setText(old);
        edit("newPassEdit")->setText(fresh);
        edit("newPassRepeatedEdit")->setText(repeated);
    }
    // click() runs the dialog's handler before press returns, so spies and waits can be checked
    // right after.
    void press(QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
    }
    // This is the wait for the digest answer. The wait for the change's confirmation is a separate
    // object named changeWait.
    AnswerWait* wait() const { return dialog.findChild<AnswerWait*>(QStringLiteral("answerWait")); }
    bool waiting() const { return wait()->isWaiting(); }
};
} // namespace

class TestPasswordChangeWindow : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after every test function and data row. It closes boxes left open so they
    // cannot reach a later takeMessageBoxes.
    void cleanup();
    void form();
    void refusals_data();
    void refusals();
    void twoPressesOneTimer();
    void waitIsTheLinks();
    void changeOverTheLink();
    void strayConfirmationKeepsCredential();
    void confirmationAfterTheSessionKeepsCredential_data();
    void confirmationAfterTheSessionKeepsCredential();
    void lateConfirmationSwitchesTheDigest_data();
    void lateConfirmationSwitchesTheDigest();
    void netclient_data();
    void netclient();
    void cancel();
    void cancelDuringChange_data();
    void cancelDuringChange();
};

void TestPasswordChangeWindow::cleanup()
{
    LxTest::closeAllMessageBoxes();
}

void TestPasswordChangeWindow::form()
{
    Change c(true, QStringLiteral("serwer-ups.local"));
    QCOMPARE(c.dialog.windowTitle(), QStringLiteral("Zmień hasło dla serwer-ups.local"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(c.dialog.width() >= 388 && c.dialog.height() >= 275);
    // A fixed size, with minimum equal to maximum, as fixSizeToFont leaves a window.
    QCOMPARE(c.dialog.minimumSize(), c.dialog.maximumSize());
    for (const char* name : {"passEdit", "newPassEdit", "newPassRepeatedEdit"})
        QCOMPARE(c.edit(name)->echoMode(), QLineEdit::Password);
    // Focus arrives through the event loop after show, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), c.edit("passEdit"));
    QVERIFY(!c.waiting());
}

// Rows cover each refusal; one row covers the case where the service never answers.
void TestPasswordChangeWindow::refusals_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<bool>("serviceAnswers");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString wrongOld = QStringLiteral("Wprowadzono nieprawidłowe hasło administratora");
    QTest::newRow("wrong old password") << "quillmarberon"
                                        << "nowe"
                                        << "nowe" << true << "Nieprawidłowe hasło" << wrongOld;
    // The old password is checked first: with a wrong old password, an empty new one and a
    // differing repetition, only the wrong-password box appears.
    QTest::newRow("wrong old, also empty new") << ""
                                               << ""
                                               << "x" << true << "Nieprawidłowe hasło" << wrongOld;
    QTest::newRow("empty new password") << adminPassword << ""
                                        << "" << true << "Uwaga"
                                        << "Proszę wprowadzić nowe hasło";
    QTest::newRow("repetition differs") << adminPassword << "nowe"
                                        << "Nowe" << true << "Błąd"
                                        << "Proszę sprawdzić nowe hasło";
    // No reply is sent, so only the expiry of the 5000 ms wait ends the question.
    QTest::newRow("service silent") << adminPassword << "nowe"
                                    << "nowe" << false << "Brak odpowiedzi"
                                    << "Usługa Luminorix jest nieosiągalna";
}

void TestPasswordChangeWindow::refusals()
{
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, repeated);
    QFETCH(bool, serviceAnswers);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Change c;
    c.type(old, fresh, repeated);
    c.press(QDialogButtonBox::Ok);
    // OK asks for the digest before running any check, even with an empty new password. Every
    // refusal therefore waits for the answer first.
    QCOMPARE(c.digestRequests.count(), 1);
    QVERIFY(c.waiting());
    QCOMPARE(c.wait()->timeoutMs(), 5000);
    // The wait is backed by a single-shot timer. findChild returns the first QTimer child of the
    // dialog.
    QVERIFY(c.dialog.findChild<QTimer*>()->isSingleShot());

    if (serviceAnswers)
        LxTest::pairedReply(
            c.controller, Luminorix::Protocol::AdministratorPassword,
            [&] { emit c.controller.adminPassFromConfig(hashPassword(adminPassword)); }, &c.dialog);
    else
        c.wait()->expireNow(); // stands for the 5000 ms passing
    // Exactly one box, with the row's title and text.
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{title, text}}));
    QCOMPARE(c.adminChanges.count(), 0);
    QVERIFY(c.dialog.isVisible());
    // The typed texts are kept so the user can correct them and press OK again.
    QCOMPARE(c.edit("passEdit")->text(), old);
    QCOMPARE(c.edit("newPassEdit")->text(), fresh);
    QCOMPARE(c.controller.password(), hashPassword(adminPassword)); // unchanged
    QVERIFY(!c.waiting());

    // The next OK starts over.
    c.press(QDialogButtonBox::Ok);
    // After a refusal the state is reset: a second OK asks again and waits again.
    QCOMPARE(c.digestRequests.count(), 2);
    QVERIFY(c.waiting());
}

// Its wait for the digest is the link's: while the link still awaits it (a
// service silent since the question) the dialog says nothing is wrong; once
// the connection is lost, it says the service cannot be reached.
void TestPasswordChangeWindow::waitIsTheLinks()
{
    // Started with listen(false), the rig leaves the digest question unanswered, as the following
    // lines show: no box appears on expiry.
    ServiceRig rig;
    QVERIFY(rig.listen(false));
    Change c;
    rig.attach(c.controller, ServiceRig::quietTiming());
    c.controller.startReconnecting();
    QTRY_COMPARE(c.controller.socket()->state(), QAbstractSocket::ConnectedState);
    c.type(adminPassword, QStringLiteral("nowe"), QStringLiteral("nowe"));
    c.press(QDialogButtonBox::Ok);
    QCOMPARE(c.digestRequests.count(), 1);
    // Expiry alone shows nothing while the link is still connected and awaiting the answer.
    c.wait()->expireNow(); // stands for the 5000 ms passing
    QVERIFY(takeMessageBoxes().isEmpty());
    // The wait outlasts its own timeout for as long as the link does.
    QVERIFY(c.wait()->isOutlasting());
    // Dropping the clients ends the connection. The box appears only once that loss has gone
    // through the event loop.
    rig.server.abortClients();
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{QStringLiteral("Brak odpowiedzi"),
                                                   QStringLiteral("Usługa Luminorix jest nieosiągalna")}}));
    QVERIFY(!c.waiting());
    QCOMPARE(c.adminChanges.count(), 0);
}

void TestPasswordChangeWindow::twoPressesOneTimer()
{
    Change c;
    c.type(adminPassword, QStringLiteral("nowe"), QStringLiteral("nowe"));
    // Two presses give two digest requests. The check at 405 shows a single wait covers them.
    c.press(QDialogButtonBox::Ok);
    c.press(QDialogButtonBox::Ok);
    QCOMPARE(c.digestRequests.count(), 2);
    QVERIFY(c.waiting());
    // Each answer runs the checks on its own.
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit c.controller.adminPassFromConfig(hashPassword(adminPassword)); }, &c.dialog);
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit c.controller.adminPassFromConfig(hashPassword(adminPassword)); }, &c.dialog);
    // Each answer runs the checks and sends a change of its own.
    QCOMPARE(c.adminChanges.count(), 2);
    QVERIFY(takeMessageBoxes().isEmpty());
}

void TestPasswordChangeWindow::changeOverTheLink()
{
    ServiceRig rig;
    // Without the argument, the rig's service answers the dialog's requests.
    QVERIFY(rig.listen());
    const LxSim::SimServer& service = rig.server;
    const LxSim::SimWorld& world = rig.world;

    Change c;
    rig.attach(c.controller, ServiceRig::shortTiming());
    // Logged in: the requests carry the administrator's digest.
    QCOMPARE(c.controller.password(), world.adminDigest());
    QSignalSpy connected(&c.controller, &Luminorix::UpsSocketController::upsConnected);
    c.controller.startReconnecting();
    QTRY_VERIFY(connected.count() > 0);

    // The ampersand and angle brackets check escaping: the raw request at 440 carries them as
    // entities inside new_password, with the old digest in pass.
    const QString fresh = QStringLiteral("Nowe & <hasło>");
    c.type(adminPassword, fresh, fresh);
    c.press(QDialogButtonBox::Ok);
    QTRY_VERIFY(!c.dialog.isVisible());
    // A successful change closes the dialog rather than accepting it.
    QCOMPARE(c.dialog.result(), int(QDialog::Rejected)); // closed, not accepted

    const QList<LxSim::SimRequest> changes = rig.requests(QStringLiteral("change_password"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).raw, QStringLiteral("<change_password><pass>") + hashPassword(adminPassword) +
                                    QStringLiteral("</pass><new_password>Nowe &amp; &lt;hasło&gt;"
                                                   "</new_password>\n</change_password>"));
    // Both the service's world and the controller now hold the digest of the new password.
    QCOMPARE(world.adminDigest(), hashPassword(fresh));
    QCOMPARE(c.controller.password(), hashPassword(fresh));
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{"Zmiana hasła", "Hasło zostało zmienione"}}));

    // The following requests authenticate with the new password. Polls sent before
    // the change may still wait in the stand-in's buffer, but none comes after the
    // first one with the new password.
    const QString freshDigest = hashPassword(fresh);
    // Index of the first request carrying the new digest, or -1 if there is none yet.
    const auto firstWithFresh = [&] {
        const QList<LxSim::SimRequest> requests = service.requests();
        for (int i = 0; i < requests.size(); ++i) {
            if (requests.at(i).pass == freshDigest)
                return i;
        }
        return -1;
    };
    QTRY_VERIFY(firstWithFresh() >= 0);
    const int from = firstWithFresh();
    // Waits for at least two more requests after that one, so the loop below checks traffic beyond
    // it.
    QTRY_VERIFY(service.requests().size() > from + 2);
    const QList<LxSim::SimRequest> requests = service.requests();
    for (int i = from; i < requests.size(); ++i) {
        QVERIFY(requests.at(i).hasPass);
        QCOMPARE(requests.at(i).pass, freshDigest);
    }
    // Disconnects before the rig leaves scope.
    c.controller.disconnectFromService();
}

// A confirmation that follows no change of this dialog must not replace the
// credential with the digest of an empty text.
void TestPasswordChangeWindow::strayConfirmationKeepsCredential()
{
    Change c;
    // A wrong old password, so the dialog refuses and sends no change.
    c.type(QStringLiteral("zle"), QStringLiteral("nowe"), QStringLiteral("nowe"));
    c.press(QDialogButtonBox::Ok);
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit c.controller.adminPassFromConfig(hashPassword(adminPassword)); }, &c.dialog);
    // Discards the refusal box; only the credential matters here.
    takeMessageBoxes();
    // A confirmation arrives with no change awaiting it.
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPasswordChange,
        [&] { emit c.controller.passwordChanged(); }, confirmationOf(c.controller));
    QCOMPARE(c.controller.password(), hashPassword(adminPassword));
}

void TestPasswordChangeWindow::confirmationAfterTheSessionKeepsCredential_data()
{
    QTest::addColumn<QString>("next"); // the digest of the session after, or none
    QTest::newRow("no session since") << QString();
    QTest::newRow("another session begun") << hashPassword(QStringLiteral("kolejne"));
}

// The change went out, then the session ended before the service confirmed it:
// the new password is not taken, whoever is logged in by then.
void TestPasswordChangeWindow::confirmationAfterTheSessionKeepsCredential()
{
    QFETCH(QString, next);
    Change c;
    c.type(adminPassword, QStringLiteral("nowe"), QStringLiteral("nowe"));
    c.press(QDialogButtonBox::Ok);
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit c.controller.adminPassFromConfig(hashPassword(adminPassword)); }, &c.dialog);
    // The change has gone out. Clearing the credential next ends the session before the
    // confirmation arrives.
    QCOMPARE(c.adminChanges.count(), 1);
    c.controller.setPassword(QString());
    // The second row starts a new session with another digest before the confirmation.
    if (!next.isEmpty())
        c.controller.setPassword(next);
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPasswordChange,
        [&] { emit c.controller.passwordChanged(); }, confirmationOf(c.controller));
    // The credential is whatever the session after holds: empty, or that session's digest, never
    // the new password's.
    QCOMPARE(c.controller.password(), next);
    QCOMPARE(c.controller.session()->isActive(), !next.isEmpty());
    takeMessageBoxes();
}

void TestPasswordChangeWindow::lateConfirmationSwitchesTheDigest_data()
{
    QTest::addColumn<bool>("closed"); // the dialog was closed and deleted before the confirmation
    QTest::newRow("dialog still open") << false;
    QTest::newRow("dialog closed") << true;
}

// The confirmation comes after the dialog's own wait said the password may have
// been changed: the panel still switches to the new digest, and the "may have"
// box gives way to the one that says it was changed.
void TestPasswordChangeWindow::lateConfirmationSwitchesTheDigest()
{
    QFETCH(bool, closed);
    // Built on the heap so that one row can delete it before the confirmation arrives.
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    auto* dialog = new PasswordChangeWindow(QStringLiteral("127.0.0.1"), &loggedIn(controller));
    connectToService(dialog, &controller, relay);
    dialog->show();
    dialog->findChild<QLineEdit*>(QStringLiteral("passEdit"))->setText(adminPassword);
    dialog->findChild<QLineEdit*>(QStringLiteral("newPassEdit"))->setText(QStringLiteral("nowe"));
    dialog->findChild<QLineEdit*>(QStringLiteral("newPassRepeatedEdit"))->setText(QStringLiteral("nowe"));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    LxTest::pairedReply(
        controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit controller.adminPassFromConfig(hashPassword(adminPassword)); }, dialog);
    // Expiring the change's wait shows the box saying the password may have been changed anyway.
    dialog->findChild<AnswerWait*>(QStringLiteral("changeWait"))->expireNow();
    QCOMPARE(LxTest::visibleMessageBoxes().size(), 1);
    QCOMPARE(LxTest::visibleMessageBoxes().first()->text(),
             QStringLiteral("Usługa nie potwierdziła zmiany hasła. Hasło mogło zostać zmienione mimo to."));
    // In this row the dialog is gone before the confirmation, so the asker that confirmationOf
    // finds on the controller must handle it alone.
    if (closed) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
        delete dialog;
    }
    // Until the confirmation, the old credential stays.
    QCOMPARE(controller.password(), hashPassword(adminPassword));

    LxTest::pairedReply(
        controller, Luminorix::Protocol::AdministratorPasswordChange,
        [&] { emit controller.passwordChanged(); }, confirmationOf(controller));
    QCOMPARE(controller.password(), hashPassword(QStringLiteral("nowe")));
    QVERIFY(controller.session()->isActive());
    // Only the changed box remains, so the "may have" box was closed in its favour.
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{"Zmiana hasła", "Hasło zostało zmienione"}}));
    if (!closed) {
        // In the open row, the confirmation also closes the dialog.
        QVERIFY(!dialog->isVisible());
        delete dialog;
    }
}

void TestPasswordChangeWindow::netclient_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("change") << "stare"
                            << "nowe"
                            << "nowe" << true << ""
                            << "";
    // Unlike the administrator mode, this mode lets an empty new password through.
    QTest::newRow("empty new password passes") << "stare"
                                               << ""
                                               << "" << true << ""
                                               << "";
    // "Stare" differs in case from "stare", whose hash the reply carries.
    QTest::newRow("wrong old names the administrator") << "Stare"
                                                       << "nowe"
                                                       << "nowe" << false << "Nieprawidłowe hasło"
                                                       << "Wprowadzono nieprawidłowe hasło administratora";
    // The trailing space in the repetition makes it differ.
    QTest::newRow("repetition differs") << "stare"
                                        << "nowe"
                                        << "nowe " << false << "Błąd"
                                        << "Proszę sprawdzić nowe hasło";
}

void TestPasswordChangeWindow::netclient()
{
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, repeated);
    QFETCH(bool, changed);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // The networked computer's mode, with its address as the name.
    Change c(false, QStringLiteral("192.168.1.20"));
    c.type(old, fresh, repeated);
    c.press(QDialogButtonBox::Ok);
    QCOMPARE(c.digestRequests.count(), 1);
    // The network dialog, its opener, asks for it and sends the change.
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::NetclientPassword,
        [&] { emit c.controller.netclientPass(hashPassword(QStringLiteral("stare"))); }, &c.dialog);
    // The answer ends the wait whether or not the checks pass.
    QVERIFY(!c.waiting());
    QCOMPARE(c.adminChanges.count(), 0);
    if (!changed) {
        QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{title, text}}));
        QCOMPARE(c.netclientChanges.count(), 0);
        return;
    }
    QVERIFY(takeMessageBoxes().isEmpty());
    QCOMPARE(c.netclientChanges.count(), 1);
    // The signal hands over the plain new text, not a digest.
    QCOMPARE(c.netclientChanges.at(0).at(0).toString(), fresh);
    QCOMPARE(c.dialog.newPassword(), fresh);

    // In this mode the confirmation is addressed to the dialog itself.
    LxTest::pairedReply(
        c.controller, Luminorix::Protocol::AdministratorPasswordChange,
        [&] { emit c.controller.passwordChanged(); }, &c.dialog);
    QVERIFY(!c.dialog.isVisible());
    // The administrator's credential is none of this mode's business.
    QCOMPARE(c.controller.password(), hashPassword(adminPassword));
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{"Zmiana hasła", "Hasło zostało zmienione"}}));
}

void TestPasswordChangeWindow::cancel()
{
    Change c;
    // OK with empty fields still starts the wait; the checks come only after the answer.
    c.press(QDialogButtonBox::Ok);
    QVERIFY(c.waiting());
    // Cancel is allowed while the digest is awaited, and it ends the wait.
    c.press(QDialogButtonBox::Cancel);
    QVERIFY(!c.dialog.isVisible());
    QCOMPARE(c.dialog.result(), int(QDialog::Rejected));
    // With its wait over nothing is left to report silence.
    QVERIFY(!c.waiting());
    // Lets queued events run, so a late box from the ended wait would show up here.
    QCoreApplication::processEvents();
    QVERIFY(takeMessageBoxes().isEmpty());
}

void TestPasswordChangeWindow::cancelDuringChange_data()
{
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("text");
    const QString unconfirmed =
        QStringLiteral("Usługa nie potwierdziła zmiany hasła. Hasło mogło zostać zmienione mimo to.");
    // Three outcomes for each mode, six rows in all. Silence and an ended session share the
    // unconfirmed text.
    for (const bool administrator : {true, false}) {
        const char* mode = administrator ? "administrator" : "networked computer";
        QTest::addRow("%s, confirmed", mode) << administrator << "confirmed"
                                             << "Hasło zostało zmienione";
        QTest::addRow("%s, no answer in its wait", mode) << administrator << "silent" << unconfirmed;
        QTest::addRow("%s, session ended", mode) << administrator << "ended" << unconfirmed;
    }
}

// "Anuluj" while the change is out would leave the user not knowing whether
// the password changed: it is off until the outcome is shown.
void TestPasswordChangeWindow::cancelDuringChange()
{
    QFETCH(bool, administrator);
    QFETCH(QString, outcome);
    QFETCH(QString, text);
    Change c(administrator);
    auto* buttons = c.dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // "stare" matches the network reply's digest. The administrator rows retype the fields with
    // adminPassword.
    c.type(QStringLiteral("stare"), QStringLiteral("nowe"), QStringLiteral("nowe"));
    if (administrator)
        c.type(adminPassword, QStringLiteral("nowe"), QStringLiteral("nowe"));
    c.press(QDialogButtonBox::Ok);
    // For a networked computer the test plays the network dialog, which asks.
    const QObject* opener = administrator ? nullptr : &c.dialog;
    if (administrator)
        LxTest::pairedReply(
            c.controller, Luminorix::Protocol::AdministratorPassword,
            [&] { emit c.controller.adminPassFromConfig(hashPassword(adminPassword)); }, &c.dialog);
    else
        LxTest::pairedReply(
            c.controller, Luminorix::Protocol::NetclientPassword,
            [&] { emit c.controller.netclientPass(hashPassword(QStringLiteral("stare"))); }, opener);
    // Exactly one change went out, through the spy that matches the mode.
    QCOMPARE(c.adminChanges.count() + c.netclientChanges.count(), 1);

    // Both buttons stay off while the change is out.
    QVERIFY(!buttons->button(QDialogButtonBox::Cancel)->isEnabled());
    QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
    auto* changeWait = c.dialog.findChild<AnswerWait*>(QStringLiteral("changeWait"));
    QVERIFY(changeWait->isWaiting());
    // Escape and the title bar's close do not end it either.
    QTest::keyClick(&c.dialog, Qt::Key_Escape);
    c.dialog.close();
    QVERIFY(c.dialog.isVisible());
    QVERIFY(takeMessageBoxes().isEmpty());

    // A confirmation goes to the awaited asker for the administrator, or to the dialog for the
    // networked computer. Silence is the wait's expiry; an ended session is a cleared credential.
    if (outcome == QLatin1String("confirmed"))
        LxTest::pairedReply(
            c.controller, Luminorix::Protocol::AdministratorPasswordChange,
            [&] { emit c.controller.passwordChanged(); },
            administrator ? confirmationOf(c.controller) : opener);
    else if (outcome == QLatin1String("silent"))
        changeWait->expireNow();
    else
        c.controller.setPassword(QString());
    // Every outcome reports under the same title, differing only in text.
    QCOMPARE(takeMessageBoxes(), (QList<ShownBox>{{"Zmiana hasła", text}}));
    QVERIFY(!changeWait->isWaiting());
    // Only a confirmation closes the dialog. Otherwise it stays open with Cancel enabled again, so
    // the user can read the box and leave.
    QCOMPARE(c.dialog.isVisible(), outcome != QLatin1String("confirmed"));
    if (c.dialog.isVisible()) {
        QVERIFY(buttons->button(QDialogButtonBox::Cancel)->isEnabled());
        c.press(QDialogButtonBox::Cancel);
        QVERIFY(!c.dialog.isVisible());
    }
}

LX_TEST_MAIN(TestPasswordChangeWindow)
#include "tst_passwordchangewindow.moc"
