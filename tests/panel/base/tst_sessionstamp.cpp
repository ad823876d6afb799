// Where the user is told that the administrator session has ended: over the
// dialog whose changes were not sent, not over the main window behind it; and
// the log-in it offers, which reaches whoever listens at the door.
#include "panel/base/logindoor.h"
#include "panel/base/sessionstamp.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

class TestSessionStamp : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void endedIsToldOverTheDialog_data();
    void endedIsToldOverTheDialog();
    void logInOfferedWhileSomeoneListens_data();
    void logInOfferedWhileSomeoneListens();
};

void TestSessionStamp::endedIsToldOverTheDialog_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("a modal dialog") << true;
    QTest::newRow("the active dialog") << false;
}

void TestSessionStamp::endedIsToldOverTheDialog()
{
    QFETCH(bool, modal);
    QMainWindow window;
    window.setGeometry(0, 0, 700, 500);
    window.show();
    QDialog dialog(&window);
    dialog.setModal(modal);
    // Away from the window's centre, and wholly on the (800x600) screen.
    dialog.setGeometry(340, 300, 360, 260);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Sending with no session stamped fails as an ended one does.
    QVERIFY(!SessionStamp().send([] {}));
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
    const QMessageBox* box = LxTest::visibleMessageBoxes().first();
    QCOMPARE(box->windowTitle(), QStringLiteral("Sesja zakończona"));
    const QPoint off = box->frameGeometry().center() - dialog.frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

void TestSessionStamp::logInOfferedWhileSomeoneListens_data()
{
    QTest::addColumn<bool>("listens");
    QTest::addColumn<bool>("goneBeforeTheClick");
    QTest::newRow("nobody listens") << false << false;
    QTest::newRow("the window listens") << true << false;
    QTest::newRow("the window closed while the box was open") << true << true;
}

void TestSessionStamp::logInOfferedWhileSomeoneListens()
{
    QFETCH(bool, listens);
    QFETCH(bool, goneBeforeTheClick);
    auto window = std::make_unique<QObject>();
    int logIns = 0;
    int boxesAtLogIn = -1;
    if (listens) {
        connect(LogInDoor::instance(), &LogInDoor::logInRequested, window.get(), [&] {
            ++logIns;
            boxesAtLogIn = LxTest::visibleMessageBoxes().size();
        });
    }
    SessionStamp::tellEnded();
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
    auto* logIn =
        LxTest::visibleMessageBoxes().first()->findChild<QPushButton*>(QStringLiteral("logInButton"));
    QCOMPARE(logIn != nullptr, listens);
    if (!logIn)
        return;
    if (goneBeforeTheClick)
        window.reset();
    logIn->click();
    // Not from within the click: the box goes first.
    QCOMPARE(logIns, 0);
    QCoreApplication::processEvents();
    QCOMPARE(logIns, goneBeforeTheClick ? 0 : 1);
    if (!goneBeforeTheClick)
        QCOMPARE(boxesAtLogIn, 0);
}

LX_TEST_MAIN(TestSessionStamp)
#include "tst_sessionstamp.moc"
