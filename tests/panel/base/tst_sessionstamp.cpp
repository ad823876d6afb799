// Where the user is told that the administrator session has ended: over the
// dialog whose changes were not sent, not over the main window behind it.
#include "panel/base/sessionstamp.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>

class TestSessionStamp : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void endedIsToldOverTheDialog_data();
    void endedIsToldOverTheDialog();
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

LX_TEST_MAIN(TestSessionStamp)
#include "tst_sessionstamp.moc"
