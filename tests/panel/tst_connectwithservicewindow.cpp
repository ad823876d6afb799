/*
 * Tests the dialog where the user gives the service's host: its fixed size and title, opening on
 * the controller's host, refusing blank input with a warning, storing non-blank input exactly as
 * typed, and moving, remaking or keeping the connection depending on what is typed and which
 * button is pressed. HostDialog wires a dialog to a controller through a DialogRelay and shows it
 * at once, so each test only types and presses. Service pairs a listening ServiceRig with a
 * SignalRecorder on its server, whose fired() list the connection tests compare. cleanup closes
 * every message box, so one row's warning cannot be counted by the next.
 */
#include "common/localsettings.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "panel/connectwithservicewindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/servicerig.h"
#include "tests/support/signalrecorder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// A new LocalSettings is built on each call, so the value is read after whatever the dialog has
// just written.
QString storedHost()
{
    return LocalSettings().serverAddress();
}

struct HostDialog
{
    // Declared before the dialog, so the relay is constructed first and destroyed last.
    DialogRelay relay;
    ConnectWithServiceWindow dialog;

    // The controller may be null, as in form(), where only the layout is checked.
    explicit HostDialog(Luminorix::UpsSocketController* controller)
    {
        connectToService(&dialog, controller, relay);
        dialog.show();
    }
    void type(const QString& text) { dialog.findChild<QLineEdit*>(QStringLiteral("ipEdit"))->setText(text); }
    void press(QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
    }
};

// The stand-in on `address` (and `port`, 0: any free one), and which clients came and went.
struct Service
{
    ServiceRig rig;
    SignalRecorder clients{rig.server,
                           {QStringLiteral("requestReceived"), QStringLiteral("replyQueued"),
                            QStringLiteral("replySent"), QStringLiteral("badFrame")}};

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0)
    {
        return rig.listenAt(address, port);
    }
};
} // namespace

class TestConnectWithServiceWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void form();
    void opensOnTheCurrentHost();
    void unsavedHostIsTold();
    void blankRefused_data();
    void blankRefused();
    void storedAsTyped_data();
    void storedAsTyped();
    void movesToNewHost();
    void sameHostReconnects();
    void cancelChangesNothing();
};

void TestConnectWithServiceWindow::cleanup()
{
    LxTest::closeAllMessageBoxes();
}

void TestConnectWithServiceWindow::form()
{
    HostDialog d(nullptr);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Łączenie"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(d.dialog.width() >= 391 && d.dialog.height() >= 173);
    // Minimum equal to maximum means the user cannot resize the dialog.
    QCOMPARE(d.dialog.minimumSize(), d.dialog.maximumSize());
}

// Opens on the host in use, ready to be typed over.
void TestConnectWithServiceWindow::opensOnTheCurrentHost()
{
    Luminorix::UpsSocketController controller;
    controller.setHost(QStringLiteral("ups-serwer.lan"));
    HostDialog d(&controller);
    auto* edit = d.dialog.findChild<QLineEdit*>(QStringLiteral("ipEdit"));
    QCOMPARE(edit->text(), QStringLiteral("ups-serwer.lan"));
    // The whole host is selected, so the first keystroke replaces it rather than appending to it.
    QCOMPARE(edit->selectedText(), edit->text());
}

// A new host that cannot be written is used now, and the user is told that it
// will not be there at the next start.
void TestConnectWithServiceWindow::unsavedHostIsTold()
{
    // Removing the settings file and creating a directory at its path makes the next write of the
    // settings fail. The guard removes that directory when the test leaves, even after a failed
    // check.
    QFile::remove(LocalSettings::filePath());
    QVERIFY(QDir().mkpath(LocalSettings::filePath()));
    const auto restore = qScopeGuard([] { QDir(LocalSettings::filePath()).removeRecursively(); });
    Luminorix::UpsSocketController controller;
    controller.setPort(1); // nothing listens there; only the attempt matters
    HostDialog d(&controller);
    d.type(QStringLiteral("10.2.3.4"));
    d.press(QDialogButtonBox::Ok);
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(controller.host(), QStringLiteral("10.2.3.4"));
    // The failed write does not stop the controller from taking the new host and starting to
    // reconnect.
    QVERIFY(controller.isReconnecting());
    const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0)->windowTitle(), QStringLiteral("Uwaga"));
    // The warning is the settings' own unsaved text followed by a line naming the address now in
    // use.
    QCOMPARE(
        boxes.at(0)->text(),
        LocalSettings::unsavedText() +
            QStringLiteral("\nAdres 10.2.3.4 jest używany teraz, ale przy następnym uruchomieniu program "
                           "połączy się z poprzednim adresem."));
}

void TestConnectWithServiceWindow::blankRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("tab and line feed") << "\t\n";
}

void TestConnectWithServiceWindow::blankRefused()
{
    QFETCH(QString, typed);
    Luminorix::UpsSocketController controller;
    controller.setHost(QStringLiteral("10.0.0.1"));
    // Taken before the dialog opens, so the refusal can be shown to leave the stored host as it
    // was.
    const QString before = storedHost();

    HostDialog d(&controller);
    d.type(typed);
    d.press(QDialogButtonBox::Ok);
    const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0)->windowTitle(), QStringLiteral("Uwaga"));
    QCOMPARE(boxes.at(0)->text(), QStringLiteral("Należy podać adres IP lub nazwę domenową komputera"));
    // The dialog stays open after the refusal, so the user can type again.
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(storedHost(), before);
    QCOMPARE(controller.host(), QStringLiteral("10.0.0.1"));
    // A refused address does not touch the live connection.
    QVERIFY(!controller.isReconnecting());
}

void TestConnectWithServiceWindow::storedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("name") << "ups-serwer.lan";
    // Whitespace-only text is refused, yet a leading blank here is stored unchanged, so the blank
    // check does not trim what is stored.
    QTest::newRow("leading blank kept") << " 192.168.1.5";
    QTest::newRow("anything non-blank") << "x";
}

void TestConnectWithServiceWindow::storedAsTyped()
{
    QFETCH(QString, typed);
    Luminorix::UpsSocketController controller;
    controller.setPort(1); // nothing listens there; only the attempt matters
    HostDialog d(&controller);
    d.type(typed);
    d.press(QDialogButtonBox::Ok);
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(storedHost(), typed);
    QCOMPARE(controller.host(), typed);
    QVERIFY(controller.isReconnecting());
}

void TestConnectWithServiceWindow::movesToNewHost()
{
    Service first;
    QVERIFY2(first.listen(), qPrintable(first.rig.server.errorString()));
    Service second;
    // Both servers use the same port, so only the host differs for the controller. The row is
    // skipped where this second loopback address cannot be bound.
    if (!second.listen(QHostAddress(QStringLiteral("127.0.0.2")), first.rig.server.port()))
        QSKIP("127.0.0.2 is not usable here");

    Luminorix::UpsSocketController controller;
    QVERIFY(first.rig.connect(controller));

    HostDialog d(&controller);
    d.type(QStringLiteral("127.0.0.2"));
    d.press(QDialogButtonBox::Ok);
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(storedHost(), QStringLiteral("127.0.0.2"));
    QCOMPARE(controller.host(), QStringLiteral("127.0.0.2"));
    // The new server gains a client, and the old one sees its client connect and then leave.
    QTRY_COMPARE(second.clients.fired(), QStringList{"clientConnected:1"});
    QTRY_COMPARE(first.clients.fired(), (QStringList{"clientConnected:1", "clientDisconnected:1"}));
    controller.disconnectFromService();
}

void TestConnectWithServiceWindow::sameHostReconnects()
{
    Service service;
    QVERIFY(service.listen());
    Luminorix::UpsSocketController controller;
    QVERIFY(service.rig.connect(controller));

    HostDialog d(&controller);
    d.type(QStringLiteral("127.0.0.1"));
    d.press(QDialogButtonBox::Ok);
    // Typing the address already in use is not ignored: the connection is dropped and made again.
    QTRY_COMPARE(service.clients.fired(), (QStringList{"clientConnected:2", "clientDisconnected:1"}));
    controller.disconnectFromService();
}

void TestConnectWithServiceWindow::cancelChangesNothing()
{
    Service service;
    QVERIFY(service.listen());
    Luminorix::UpsSocketController controller;
    QVERIFY(service.rig.connect(controller));
    const QString before = storedHost();

    HostDialog d(&controller);
    d.type(QStringLiteral("10.1.1.1"));
    // Text is typed before Cancel, to show that edited but unconfirmed input is thrown away.
    d.press(QDialogButtonBox::Cancel);
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    // Still the same connection: what is sent now goes through it.
    QVERIFY(service.rig.waitForAllSent(controller));
    QCOMPARE(storedHost(), before);
    QCOMPARE(controller.host(), QStringLiteral("127.0.0.1"));
    // Only the original connection, with no disconnect, so Cancel did not reconnect.
    QCOMPARE(service.clients.fired(), QStringList{"clientConnected:1"});
    controller.disconnectFromService();
}

LX_TEST_MAIN(TestConnectWithServiceWindow)
#include "tst_connectwithservicewindow.moc"
