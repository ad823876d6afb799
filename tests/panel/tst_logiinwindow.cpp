/*
 * Exercises the administrator login dialog through its whole exchange with the controller. The
 * Login fixture builds a controller and a dialog connected to it, counts every outgoing password
 * question, and spies on the admin-buttons signal. Each test types into the field and presses OK.
 * It then answers with a stored digest through pairedReply, ends the wait early with expireNow, or
 * talks to a ServiceRig server over a live connection. Outcomes are read from the spy, the
 * dialog's visibility and result, the controller's password and the message boxes gathered by
 * takeMessageBoxes, which cleanup closes between tests.
 */
#include "common/helpers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "panel/logiinwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pairedreply.h"
#include "tests/support/servicerig.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {
// Expected both as the help button's tooltip and as the tooltip shown on click; the quoted word is
// the one the "default password" and overTheLink rows type.
const QString hintText = QStringLiteral("Domyślne hasło: \n„Quillmarberon”");

// The dialog wired to a real controller the way the main window's logIn() does it.
struct Login
{
    // Declared before the dialog, which holds a pointer to it, so it is destroyed after the
    // dialog, since members die in reverse order.
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    LogiInWindow dialog{&controller};
    // Counts enableAdminButtons emissions: one for an accepted login, none when the password is
    // refused, the wait times out or the dialog is cancelled.
    QSignalSpy adminMode{&dialog, &LogiInWindow::enableAdminButtons};
    // Raised by the send observer for each outgoing message starting with the get_password tag, so
    // tests can tell how many questions went out.
    int passwordRequests = 0;

    Login()
    {
        // Installed before connecting and showing, so no question sent from then on escapes the
        // count.
        controller.setSendObserver([this](const QByteArray& text) {
            if (text.startsWith("<get_password>"))
                ++passwordRequests;
        });
        connectToService(&dialog, &controller, relay);
        dialog.show();
    }
    void type(const QString& text)
    {
        // setText replaces the whole field at once and sends no key events.
        dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(text);
    }
    void pressOk()
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    }
    AnswerWait* wait() const { return dialog.findChild<AnswerWait*>(QStringLiteral("answerWait")); }
    // findChild returns the first QTimer child found, which the tests treat as the answer timer.
    QTimer* answerTimer() const { return wait()->findChild<QTimer*>(); }
    bool waiting() const { return wait()->isWaiting(); }
};

} // namespace

// QtTest runs each private slot as a test; a _data slot feeds rows to the slot of the same name.
class TestLogInWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void form();
    void answers_data();
    void answers();
    void secondOkWhileWaitingSendsNothing();
    void timeOut();
    void lateAnswerStillCounts();
    void cancel();
    void hint();
    void overTheLink_data();
    void overTheLink();
    void slowService_data();
    void slowService();
};

// Runs after every test function, so leftover boxes or a tooltip cannot leak into the next test's
// checks.
void TestLogInWindow::cleanup()
{
    LxTest::closeAllMessageBoxes();
    QToolTip::hideText();
}

void TestLogInWindow::form()
{
    Login l;
    QCOMPARE(l.dialog.windowTitle(), QStringLiteral("Zaloguj jako administrator"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(l.dialog.width() >= 408 && l.dialog.height() >= 180);
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(l.dialog.minimumSize(), l.dialog.maximumSize());
    auto* edit = l.dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"));
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // Focus reaches the field through the event loop after show, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    auto* help = l.dialog.findChild<QPushButton*>(QStringLiteral("helpButton"));
    QVERIFY(help->focusPolicy() & Qt::TabFocus);
    QCOMPARE(help->toolTip(), hintText);
    QVERIFY(help->text().isEmpty());
    QVERIFY(!l.waiting());
}

void TestLogInWindow::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("right password") << "tajne hasło" << hashPassword(QStringLiteral("tajne hasło")) << true;
    QTest::newRow("default password")
        << "Quillmarberon" << hashPassword(QStringLiteral("Quillmarberon")) << true;
    QTest::newRow("wrong password") << "tajne" << hashPassword(QStringLiteral("Quillmarberon")) << false;
    // The digest of the typed word, only upper-cased, is refused, so the comparison is
    // case-sensitive on the digest text.
    QTest::newRow("upper-case digest") << "tajne" << hashPassword(QStringLiteral("tajne")).toUpper() << false;
    // An empty field is still hashed and compared, not treated as a special case: it matches only
    // the digest of an empty string.
    QTest::newRow("empty field, empty password") << "" << hashPassword(QString()) << true;
    QTest::newRow("empty field, set password") << "" << hashPassword(QStringLiteral("x")) << false;
    // An empty answer matches nothing, not even an empty field.
    QTest::newRow("empty answer") << ""
                                  << "" << false;
    // Typing the stored digest itself fails, which shows the typed text is hashed before it is
    // compared.
    QTest::newRow("digest typed as password")
        << hashPassword(QStringLiteral("a")) << hashPassword(QStringLiteral("a")) << false;
}

void TestLogInWindow::answers()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, accepted);

    Login l;
    l.type(typed);
    l.pressOk();
    QCOMPARE(l.passwordRequests, 1);
    QVERIFY(l.waiting());
    // The answer wait is a single 5000 ms shot, not a repeating poll.
    QCOMPARE(l.answerTimer()->interval(), 5000);
    QVERIFY(l.answerTimer()->isSingleShot());
    QVERIFY(l.dialog.isVisible());

    // The stored digest arrives as the controller's adminPassFromConfig signal, sent through
    // pairedReply for the AdministratorPassword exchange.
    LxTest::pairedReply(
        l.controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit l.controller.adminPassFromConfig(stored); }, &l.dialog);
    QVERIFY(!l.waiting());
    QCOMPARE(l.adminMode.count(), accepted ? 1 : 0);
    const QList<ShownBox> boxes = takeMessageBoxes();
    if (accepted) {
        // On success the controller keeps the stored digest it was sent.
        QCOMPARE(l.controller.password(), stored);
        QVERIFY(!l.dialog.isVisible());
        QCOMPARE(l.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(boxes.size(), 0);
    } else {
        QCOMPARE(l.controller.password(), QString());
        QVERIFY(l.dialog.isVisible());
        // A refused password stays in the field so the user can correct it.
        QCOMPARE(l.dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->text(), typed);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).title, QStringLiteral("Nieprawidłowe hasło"));
        QCOMPARE(boxes.at(0).text, QStringLiteral("Podane hasło administratora jest nieprawidłowe"));
        // The user corrects the text and tries again: a new question goes out.
        l.pressOk();
        QCOMPARE(l.passwordRequests, 2);
    }
}

void TestLogInWindow::secondOkWhileWaitingSendsNothing()
{
    Login l;
    l.type(QStringLiteral("x"));
    l.pressOk();
    l.pressOk();
    // Return in the field counts as another OK; while waiting, neither it nor the second click
    // sends a question.
    QTest::keyClick(l.dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), Qt::Key_Return);
    QCOMPARE(l.passwordRequests, 1);
    QVERIFY(l.dialog.isVisible());
}

void TestLogInWindow::timeOut()
{
    Login l;
    l.pressOk();
    QVERIFY(l.waiting());
    // Stands for the 5000 ms passing without an answer.
    l.wait()->expireNow();
    const QList<ShownBox> boxes = takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).title, QStringLiteral("Błąd połączenia"));
    QCOMPARE(boxes.at(0).text, QStringLiteral("Brak połączenia z usługą"));
    QVERIFY(l.dialog.isVisible());
    QCOMPARE(l.adminMode.count(), 0);
    QVERIFY(!l.waiting());

    // Nothing is retried by itself (its one wait is over, above); the next OK
    // asks again and waits again.
    QCoreApplication::processEvents();
    QCOMPARE(l.passwordRequests, 1);
    l.pressOk();
    QCOMPARE(l.passwordRequests, 2);
    QVERIFY(l.waiting());
}

void TestLogInWindow::lateAnswerStillCounts()
{
    Login l;
    l.type(QStringLiteral("Quillmarberon"));
    l.pressOk();
    l.wait()->expireNow();
    // The failure box stays open until the answer comes after all: then it goes,
    // as it no longer says what happened.
    QCOMPARE(LxTest::visibleMessageBoxes().size(), 1);
    LxTest::pairedReply(
        l.controller, Luminorix::Protocol::AdministratorPassword,
        [&] { emit l.controller.adminPassFromConfig(hashPassword(QStringLiteral("Quillmarberon"))); },
        &l.dialog);
    QCOMPARE(l.adminMode.count(), 1);
    QCOMPARE(l.dialog.result(), int(QDialog::Accepted));
    // The late answer still opens a session on the controller.
    QVERIFY(l.controller.session()->isActive());
    QVERIFY(takeMessageBoxes().isEmpty());
}

void TestLogInWindow::cancel()
{
    Login l;
    l.type(QStringLiteral("Quillmarberon"));
    l.pressOk();
    // Cancelled while the question is still unanswered.
    l.dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Cancel)
        ->click();
    QVERIFY(!l.dialog.isVisible());
    QCOMPARE(l.dialog.result(), int(QDialog::Rejected));
    // No admin mode although the right word was typed, because no answer is ever fed.
    QCOMPARE(l.adminMode.count(), 0);
}

void TestLogInWindow::hint()
{
    Login l;
    auto* help = l.dialog.findChild<QPushButton*>(QStringLiteral("helpButton"));
    // A click shows the tooltip; it appears through the event loop, hence QTRY_VERIFY.
    QTest::mouseClick(help, Qt::LeftButton);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hintText);
    // A hint is no login attempt.
    QCOMPARE(l.passwordRequests, 0);
    QVERIFY(!l.waiting());
}

void TestLogInWindow::overTheLink_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right") << "Quillmarberon" << true;
    // Only the first letter's case differs, and it is refused.
    QTest::newRow("wrong") << "quillmarberon" << false;
}

void TestLogInWindow::overTheLink()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    ServiceRig rig;
    QVERIFY2(rig.listen(), qPrintable(rig.server.errorString()));

    Login l;
    QSignalSpy connected(&l.controller, &Luminorix::UpsSocketController::upsConnected);
    // After connect returns, upsConnected must already have been emitted at least once.
    QVERIFY(rig.connect(l.controller));
    QVERIFY(connected.count() > 0);

    l.type(typed);
    l.pressOk();
    if (accepted) {
        QTRY_COMPARE(l.adminMode.count(), 1);
        // Here the controller keeps the digest of the typed text, the same value hashPassword
        // produces.
        QCOMPARE(l.controller.password(), hashPassword(typed));
        QVERIFY(!l.dialog.isVisible());
    } else {
        QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
        QCOMPARE(takeMessageBoxes().at(0).title, QStringLiteral("Nieprawidłowe hasło"));
        QCOMPARE(l.adminMode.count(), 0);
        QVERIFY(l.dialog.isVisible());
    }
    // The typed password itself never travels.
    for (const LxSim::SimRequest& request : rig.server.requests())
        QVERIFY(!request.raw.contains(typed));
    // The question did reach the server under its request name.
    QVERIFY(rig.server.requestNames().contains(QStringLiteral("get_password")));
    // Ends the link while both the rig and the controller still exist.
    l.controller.disconnectFromService();
}

void TestLogInWindow::slowService_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("busy: said so, and no log-in behind the user's back") << true;
    QTest::newRow("silent: the link still waits, so does the dialog") << false;
}

// The wait for the digest is the link's: while the link excuses the service's
// silence the dialog says nothing went wrong, and a service that said it is
// busy is said to be busy, not gone.
void TestLogInWindow::slowService()
{
    QFETCH(bool, busy);
    ServiceRig rig;
    QVERIFY2(rig.listen(), qPrintable(rig.server.errorString()));
    Login l;
    QVERIFY(rig.connect(l.controller));
    QSignalSpy said(&l.controller, &Luminorix::UpsSocketController::daemonIsBusy);
    QSignalSpy digests(&l.controller, &Luminorix::UpsSocketController::adminPassFromConfig);
    if (busy) {
        // The server announces it is busy; the test waits for daemonIsBusy so the dialog knows
        // before OK is pressed.
        rig.server.beBusy(1500);
        QTRY_COMPARE(said.count(), 1);
    } else {
        // The server stops answering but gives no busy notice.
        rig.server.freeze();
    }
    l.type(QStringLiteral("Quillmarberon"));
    l.pressOk();
    // Stands for its 5 s passing while the service works.
    l.wait()->expireNow();
    if (!busy) {
        // Silent case: the link still excuses the silence, so no box appears and the dialog keeps
        // waiting past its own timer.
        QVERIFY(takeMessageBoxes().isEmpty());
        QVERIFY(l.waiting());
        rig.server.unfreeze();
        QTRY_COMPARE(l.adminMode.count(), 1);
        QVERIFY(!l.dialog.isVisible());
        return;
    }
    // Busy case: exactly one box, saying the password was not checked, instead of the
    // connection-error box.
    QCOMPARE(
        takeMessageBoxes(),
        (QList<ShownBox>{{QStringLiteral("Usługa zajęta"),
                          QStringLiteral("Usługa jest zajęta i nie sprawdziła hasła. Zaloguj się ponownie, "
                                         "gdy usługa będzie gotowa.")}}));
    QVERIFY(!l.waiting());
    // Ready, the service answers after all: the user was told it did not check.
    QTRY_COMPARE_WITH_TIMEOUT(digests.count(), 1, 30000);
    QCOMPARE(l.adminMode.count(), 0);
    // The late digest neither enables admin mode nor starts a session.
    QVERIFY(!l.controller.session()->isActive());
    QVERIFY(l.dialog.isVisible());
    QVERIFY(takeMessageBoxes().isEmpty());
    // Asked again, it logs in.
    l.pressOk();
    // A fresh OK after the service is ready succeeds.
    QTRY_COMPARE(l.adminMode.count(), 1);
}

LX_TEST_MAIN(TestLogInWindow)
#include "tst_logiinwindow.moc"
