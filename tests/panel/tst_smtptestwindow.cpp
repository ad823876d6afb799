#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/smtptestwindow.h"
#include "tests/panel/layoutfaults.h"
#include "tests/support/lxtest.h"
#include "tests/support/servicerig.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace {
// Without a connection to await the result on, silence ends the test.
const QString noAnswer =
    QStringLiteral("Połączenie z usługą zostało przerwane przed końcem testu. Nie wiadomo, "
                   "czy wiadomość testowa została wysłana.");

// A window shown on construction with nothing connected; each accessor looks its child up by
// object name, so a renamed widget makes these lookups return null.
struct Probe
{
    SmtpTestWindow dialog;
    Probe() { dialog.show(); }
    QString headline() const { return label("statusTextLabel")->text(); }
    QString headlineStyle() const { return label("statusTextLabel")->styleSheet(); }
    bool busy() const
    {
        const QMovie* movie = label("statusIconLabel")->movie();
        // The busy view is the running movie; a movie left set but stopped counts as not busy.
        return movie && movie->state() == QMovie::Running;
    }
    bool showsPicture() const { return !label("statusIconLabel")->pixmap(Qt::ReturnByValue).isNull(); }
    QString messages() const
    {
        return dialog.findChild<QTextEdit*>(QStringLiteral("messagesEdit"))->toPlainText();
    }
    QTimer* timer() const { return dialog.findChild<QTimer*>(QStringLiteral("noCommunicationWaitTimer")); }
    // Forcing the lapse stands in for the ten seconds without a report, so the silence path runs
    // at once.
    void timeOut() { dialog.findChild<AnswerWait*>(QStringLiteral("noCommunicationWait"))->expireNow(); }

private:
    QLabel* label(const char* name) const { return dialog.findChild<QLabel*>(QLatin1String(name)); }
};

// Free helpers take the window itself, for the Linked tests that hold it through a unique_ptr
// rather than a Probe.
QString headlineOf(const SmtpTestWindow& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("statusTextLabel"))->text();
}

QString messagesOf(const SmtpTestWindow& dialog)
{
    return dialog.findChild<QTextEdit*>(QStringLiteral("messagesEdit"))->toPlainText();
}

AnswerWait* waitOf(const SmtpTestWindow& dialog, const char* name)
{
    return dialog.findChild<AnswerWait*>(QLatin1String(name));
}

// Test windows on a controller connected to the stand-in, each opened as the
// settings dialog opens it; the test stands in for the window's relay.
struct Linked
{
    ServiceRig rig;
    Luminorix::UpsSocketController controller;
    DialogRelay relay;

    Linked()
    {
        // The test takes the relay's place: the controller's status signal is fed straight to the
        // relay that each opened window is connected through.
        QObject::connect(&controller, &Luminorix::UpsSocketController::smpt2TestStatus, &relay,
                         &DialogRelay::smtpTestStatus);
    }
    // The window is connected before the request goes out, and askAs sends the test mail as this
    // window's request, so its reports reach this window; the timeout is the mail server's
    // allowance in seconds, 120 in resultAfterItsOwnWait.
    std::unique_ptr<SmtpTestWindow> open(int timeoutSeconds = 30)
    {
        auto dialog = std::make_unique<SmtpTestWindow>();
        connectToService(dialog.get(), &controller, relay);
        Luminorix::Utils::SmtpConfig config;
        config.server = QStringLiteral("mx.test");
        config.port = 2525;
        config.sender_address = QStringLiteral("ups@mx.test");
        config.timeout = timeoutSeconds;
        controller.askAs(dialog.get(), [&] { controller.sendTestMail(config); });
        dialog->show();
        return dialog;
    }
};
} // namespace

class TestSmtpTestWindow : public QObject
{
    Q_OBJECT

private slots:
    void opening();
    void reports_data();
    void reports();
    void messagesAccumulateAsText();
    void silence();
    void lateReportAfterSilence();
    void okCloses();
    void unfinishedTest_data();
    void unfinishedTest();
    void endsOverTheLink_data();
    void endsOverTheLink();
    void resultAfterItsOwnWait();
};

// A fresh window starts busy with nothing written, its 10000 ms single-shot timer already running
// as the wait for the first report.
void TestSmtpTestWindow::opening()
{
    Probe p;
    QCOMPARE(p.dialog.windowTitle(), QStringLiteral("Test konfiguracji SMTP"));
    QCOMPARE(p.headline(), QStringLiteral("Inicjalizacja testu..."));
    QVERIFY(p.busy());
    QVERIFY(p.timer()->isActive());
    QVERIFY(p.timer()->isSingleShot());
    QCOMPARE(p.timer()->interval(), 10000);
    QVERIFY(p.messages().isEmpty());
}

// Only status 1 keeps the busy view; 100 is success, and every other value, zero, negative and 200
// included, reads as failure. timerStops is true in each row, since any report ends the wait for
// the first one.
void TestSmtpTestWindow::reports_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("timerStops");

    QTest::newRow("testing") << 1 << "Testowanie konfiguracji..."
                             << "#59595B" << true << true;
    QTest::newRow("success") << 100 << "Konfiguracja prawidłowa"
                             << "#11753a" << false << true;
    QTest::newRow("failure") << 5 << "Konfiguracja błędna"
                             << "#c00d0d" << false << true;
    QTest::newRow("no answer code") << 200 << "Konfiguracja błędna"
                                    << "#c00d0d" << false << true;
    // Every status but "testing" ends the test, as the link ends it.
    QTest::newRow("zero ends the test") << 0 << "Konfiguracja błędna"
                                        << "#c00d0d" << false << true;
    QTest::newRow("negative ends the test") << -3 << "Konfiguracja błędna"
                                            << "#c00d0d" << false << true;
}

void TestSmtpTestWindow::reports()
{
    QFETCH(int, status);
    QFETCH(QString, headline);
    QFETCH(QString, colour);
    QFETCH(bool, busy);
    QFETCH(bool, timerStops);

    Probe p;
    p.dialog.displayTestStatus(status, {QStringLiteral("komunikat")});
    QCOMPARE(p.headline(), headline);
    QCOMPARE(p.headlineStyle(), QStringLiteral("color: %1; font: bold; font-size: 16px;").arg(colour));
    // The verdict must be readable: the red and green once stood at 4.3:1 and 2.7:1.
    p.dialog.layout()->activate(); // as the event loop would before painting
    // Only faults naming the headline label count, so a fault elsewhere in the dialog does not
    // fail these rows.
    const QStringList headlineFaults = layoutFaults(&p.dialog).filter(QStringLiteral("statusTextLabel"));
    QVERIFY2(headlineFaults.isEmpty(), qPrintable(headlineFaults.join(QLatin1Char('\n'))));
    QCOMPARE(p.busy(), busy);
    // In each row the icon label shows either the running movie or a pixmap, so the picture check
    // mirrors the busy one.
    QCOMPARE(p.showsPicture(), !busy);
    QCOMPARE(p.timer()->isActive(), !timerStops);
    QCOMPARE(p.messages(), QStringLiteral("komunikat"));
}

// Empty texts are dropped and the rest join with a blank line whatever their status; markup is
// shown literally, as the plain text still holds the tags and the ampersand.
void TestSmtpTestWindow::messagesAccumulateAsText()
{
    Probe p;
    p.dialog.displayTestStatus(1, {QStringLiteral("Łączenie z serwerem"), QString()});
    p.dialog.displayTestStatus(100, {});
    p.dialog.displayTestStatus(7, {QStringLiteral("<b>535</b> & odmowa")});
    QCOMPARE(p.messages(), QStringLiteral("Łączenie z serwerem\n\n<b>535</b> & odmowa"));
    // A status 1 after a result shows the busy view again.
    p.dialog.displayTestStatus(1, {});
    QVERIFY(p.busy());
}

// With no connection to wait on, the lapse of the first wait ends the test unfinished, and its
// text is the same one a lost connection gives.
void TestSmtpTestWindow::silence()
{
    Probe p;
    p.timeOut();
    QCOMPARE(p.headline(), QStringLiteral("Test nieukończony"));
    QCOMPARE(p.messages(), noAnswer);
    QVERIFY(!p.busy());
}

// A report after the lapse still wins: the headline becomes the result, and the report's text
// follows the lapse message after a single line break rather than the blank line between reports.
void TestSmtpTestWindow::lateReportAfterSilence()
{
    Probe p;
    p.timeOut();
    p.dialog.displayTestStatus(100, {QStringLiteral("Wysłano")});
    QCOMPARE(p.headline(), QStringLiteral("Konfiguracja prawidłowa"));
    QCOMPARE(p.messages(), noAnswer + QStringLiteral("\nWysłano"));
}

void TestSmtpTestWindow::okCloses()
{
    Probe p;
    p.dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!p.dialog.isVisible());
    QCOMPARE(p.dialog.result(), int(QDialog::Accepted));
}

// end is "lost" for connectionLost and "wait" for the result wait lapsing. A result already shown
// stays and adds no message; only a test never reported, or still at status 1, is marked
// unfinished, and each ending names its own cause.
void TestSmtpTestWindow::unfinishedTest_data()
{
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("message");
    const QString lost =
        QStringLiteral("Połączenie z usługą zostało przerwane przed końcem testu. Nie wiadomo, "
                       "czy wiadomość testowa została wysłana.");
    const QString noResult =
        QStringLiteral("Usługa nie podała wyniku testu w oczekiwanym czasie. Nie wiadomo, "
                       "czy wiadomość testowa została wysłana.");
    QTest::newRow("lost before any report") << QList<int>{} << "lost"
                                            << "Test nieukończony" << lost;
    QTest::newRow("lost while testing") << QList<int>{1} << "lost"
                                        << "Test nieukończony" << lost;
    QTest::newRow("no result after testing") << QList<int>{1, 1} << "wait"
                                             << "Test nieukończony" << noResult;
    QTest::newRow("lost after the result") << QList<int>{1, 100} << "lost"
                                           << "Konfiguracja prawidłowa" << QString();
    QTest::newRow("lost after a failure") << QList<int>{1, 5} << "lost"
                                          << "Konfiguracja błędna" << QString();
    QTest::newRow("lost after a zero") << QList<int>{1, 0} << "lost"
                                       << "Konfiguracja błędna" << QString();
    QTest::newRow("no result after a negative") << QList<int>{1, -1} << "wait"
                                                << "Konfiguracja błędna" << QString();
}

// The test never spins on: a lost connection or a result that does not come
// ends it with a result that says so.
void TestSmtpTestWindow::unfinishedTest()
{
    QFETCH(QList<int>, reports);
    QFETCH(QString, end);
    QFETCH(QString, headline);
    QFETCH(QString, message);
    Probe p;
    auto* resultWait = p.dialog.findChild<AnswerWait*>(QStringLiteral("resultWait"));
    QVERIFY(!resultWait->isWaiting());
    for (int status : reports)
        p.dialog.displayTestStatus(status, {});
    // value() gives 0 for an empty list, so with no reports the wait stays idle; with {1, -1} the
    // last status is -1, the wait is idle, and the forced lapse then changes nothing shown.
    QCOMPARE(resultWait->isWaiting(), reports.value(reports.size() - 1) == 1);
    // The result wait allows at least a minute, well past the 10 s first-report timer.
    QVERIFY(resultWait->timeoutMs() >= 60000);
    if (end == QLatin1String("lost"))
        p.dialog.connectionLost();
    else
        resultWait->expireNow();
    QCOMPARE(p.headline(), headline);
    QCOMPARE(p.messages(), message);
    QVERIFY(!p.busy());
    QVERIFY(!p.timer()->isActive());
    QVERIFY(!resultWait->isWaiting());
}

void TestSmtpTestWindow::endsOverTheLink_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("headline");
    QTest::newRow("success") << 100 << "Konfiguracja prawidłowa";
    QTest::newRow("failure") << 3 << "Konfiguracja błędna";
    QTest::newRow("zero") << 0 << "Konfiguracja błędna";
    QTest::newRow("negative") << -1 << "Konfiguracja błędna";
    QTest::newRow("no answer code") << 200 << "Konfiguracja błędna";
}

// However the service ends a test, the window, the link's pairing and its
// liveness end it alike: nothing waits on, and the next window's test, after
// this one closed, gets its own reports.
void TestSmtpTestWindow::endsOverTheLink()
{
    QFETCH(int, end);
    QFETCH(QString, headline);
    Linked l;
    QVERIFY(l.rig.listen());
    QVERIFY(l.rig.connect(l.controller));
    l.rig.logIn(l.controller);
    l.rig.world.setSmtpTestEndStatus(end);
    std::unique_ptr<SmtpTestWindow> first = l.open();
    QTRY_COMPARE(headlineOf(*first), headline);
    QCOMPARE(messagesOf(*first),
             QStringLiteral("Connecting to mx.test:2525\nTest ended with status %1").arg(end));
    QVERIFY(!waitOf(*first, "noCommunicationWait")->isWaiting());
    QVERIFY(!waitOf(*first, "resultWait")->isWaiting());
    // Zero owed jobs means the link's liveness is no longer waiting on this test's answer after it
    // ended.
    QCOMPARE(l.controller.liveness()->owedJobs(), 0);

    // The first window is destroyed before the second opens, so the second's success can only come
    // from reports paired with it.
    first.reset();
    l.rig.world.setSmtpTestOutcome(LxSim::SimWorld::SmtpTestOutcome::Success);
    std::unique_ptr<SmtpTestWindow> second = l.open();
    QTRY_COMPARE(headlineOf(*second), QStringLiteral("Konfiguracja prawidłowa"));
    QCOMPARE(messagesOf(*second),
             QStringLiteral("Connecting to mx.test:2525\n250 2.0.0 OK: test message sent to ups@mx.test"));
    QCOMPARE(l.controller.liveness()->owedJobs(), 0);
}

// A mail server given 120 s, whose result comes at 125 s: past the window's own
// wait, within the link's (the time-out and the silence after it). The window
// waits with the link and shows the result alone. At a tenth of the timing.
void TestSmtpTestWindow::resultAfterItsOwnWait()
{
    // Every interval runs at a tenth: the 125 s job takes 125000 / 10 = 12500 ms, and scaledTiming
    // shortens the link's timing by the same factor.
    constexpr int scale = 10;
    Linked l;
    QVERIFY(l.rig.listen());
    l.rig.attach(l.controller, ServiceRig::scaledTiming(scale));
    QSignalSpy configuration(&l.controller, &Luminorix::UpsSocketController::upsConfiguration);
    QSignalSpy lost(&l.controller, &Luminorix::UpsSocketController::socketError);
    l.controller.startReconnecting();
    // The first UPS configuration signal marks the link as up before logging in; 20000 ms bounds
    // the reconnect.
    QTRY_VERIFY_WITH_TIMEOUT(!configuration.isEmpty(), 20000);
    l.rig.logIn(l.controller);
    l.rig.server.setSlowJob(QStringLiteral("smtp2_send_test_mail"), 125000 / scale);

    std::unique_ptr<SmtpTestWindow> window = l.open(120);
    AnswerWait* resultWait = waitOf(*window, "resultWait");
    // The window's own result wait must lapse before the 12500 ms job ends, which is the case
    // under test.
    QVERIFY(resultWait->timeoutMs() < 125000 / scale);
    QSignalSpy outlasted(resultWait, &AnswerWait::outlasted);
    // Stands for its 10 s without a report: from now on it waits for the result.
    waitOf(*window, "noCommunicationWait")->expireNow();
    QCOMPARE(headlineOf(*window), QStringLiteral("Oczekiwanie na odpowiedź usługi..."));
    QVERIFY(resultWait->isWaiting());
    QTRY_COMPARE_WITH_TIMEOUT(headlineOf(*window), QStringLiteral("Konfiguracja prawidłowa"), 30000);
    QCOMPARE(messagesOf(*window),
             QStringLiteral("Connecting to mx.test:2525\n250 2.0.0 OK: test message sent to ups@mx.test"));
    QVERIFY(!resultWait->isWaiting());
    // One outlasted signal shows the result wait ran past its own time and kept waiting with the
    // link; no socketError shows the link's allowance covered the slow job too.
    QCOMPARE(outlasted.count(), 1);
    QCOMPARE(lost.count(), 0);
}

LX_TEST_MAIN(TestSmtpTestWindow)
#include "tst_smtptestwindow.moc"
