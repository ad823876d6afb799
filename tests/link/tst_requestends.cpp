// Which replies end a request, on the one rule the router's pairing and the
// liveness share: a test mail ends with any report but "testing", so a later
// test's reports are its own whatever the one before ended with, and even
// when its asker closed before the end.
#include "link/requestends.h"
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"

#include <QStringList>
#include <memory>

using Luminorix::Protocol;
using Luminorix::UpsSocketController;

// Qt Test runs each private slot once per row added by the slot of the same name ending in _data.
class TestRequestEnds : public QObject
{
    Q_OBJECT

private slots:
    void smtpStatuses_data();
    void smtpStatuses();
    void secondTestHasItsOwnReports_data();
    void secondTestHasItsOwnReports();
};

void TestRequestEnds::smtpStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ends");
    // Status 1 is the only row that keeps a request open; every other value ends it, including 0,
    // negatives and the row named "no answer code".
    QTest::newRow("testing") << 1 << false;
    QTest::newRow("success") << 100 << true;
    QTest::newRow("failure") << 3 << true;
    QTest::newRow("zero") << 0 << true;
    QTest::newRow("negative") << -1 << true;
    QTest::newRow("no answer code") << 200 << true;
}

void TestRequestEnds::smtpStatuses()
{
    QFETCH(int, status);
    QFETCH(bool, ends);
    // Both the bare status and a report built around it must give the same answer, so the pairing
    // and the liveness cannot disagree about which report ends a test.
    QCOMPARE(Luminorix::RequestEnds::smtpTestEnds(status), ends);
    QCOMPARE(Luminorix::RequestEnds::smtpReportEnds(QStringLiteral("<smtp2_test_status><current_status>%1"
                                                                   "</current_status></smtp2_test_status>")
                                                        .arg(status)
                                                        .toUtf8()),
             ends);
}

void TestRequestEnds::secondTestHasItsOwnReports_data()
{
    QTest::addColumn<int>("end");
    // The first test's asker goes while its test still runs: its end goes to nobody.
    QTest::addColumn<bool>("closedWhileTesting");
    // addRow formats each row name from the value, for example "ends with 100".
    for (int end : {100, 3, 0, -1, 200})
        QTest::addRow("ends with %d", end) << end << false;
    QTest::newRow("ends with 0, closed while testing") << 0 << true;
    QTest::newRow("ends with -1, closed while testing") << -1 << true;
    QTest::newRow("ends with 100, closed while testing") << 100 << true;
}

void TestRequestEnds::secondTestHasItsOwnReports()
{
    QFETCH(int, end);
    QFETCH(bool, closedWhileTesting);
    // The rig must listen and the controller must connect and log in before a test mail is sent.
    // setSmtpTestEndStatus chooses the status the simulated world reports when the test ends.
    ServiceRig rig;
    QVERIFY(rig.listen());
    UpsSocketController controller;
    QVERIFY(rig.connect(controller));
    rig.logIn(controller);
    rig.world.setSmtpTestEndStatus(end);

    auto first = std::make_unique<QObject>();
    QObject second;
    QStringList heard;
    // Each report is credited to the first asker whose pending question take() accepts. The first
    // asker is tried only while it still exists, and the second asker only when the first was not
    // credited. A report neither asker takes is counted as "nobody".
    connect(&controller, &UpsSocketController::smpt2TestStatus, this, [&](int status, const QStringList&) {
        const bool firsts = first && controller.questions()->take(first.get());
        const bool seconds = !firsts && controller.questions()->take(&second);
        const QString who = firsts    ? QStringLiteral("first")
                            : seconds ? QStringLiteral("second")
                                      : QStringLiteral("nobody");
        heard.append(QStringLiteral("%1:%2").arg(who, QString::number(status)));
    });
    Luminorix::Utils::SmtpConfig config;
    config.server = QStringLiteral("mx.test");
    config.timeout = 30;
    controller.askAs(first.get(), [&] { controller.sendTestMail(config); });
    // The first report is status 1, so the test has not ended and one job is still owed.
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(controller.liveness()->owedJobs(), 1);
    // Destroying the asker here means the ending report has no question to be paired with.
    if (closedWhileTesting)
        first.reset();
    QTRY_COMPARE(heard.size(), 2);
    QCOMPARE(heard, (QStringList{QStringLiteral("first:1"),
                                 QStringLiteral("%1:%2").arg(closedWhileTesting ? QStringLiteral("nobody")
                                                                                : QStringLiteral("first"),
                                                             QString::number(end))}));
    // The ending report clears the owed job whether or not its asker still existed.
    QCOMPARE(controller.liveness()->owedJobs(), 0);

    // The first asker is released in every row, so the second test's reports cannot be credited to
    // it. With a Success outcome, the reports are expected to be 1 and then 100.
    first.reset();
    rig.world.setSmtpTestOutcome(LxSim::SimWorld::SmtpTestOutcome::Success);
    controller.askAs(&second, [&] { controller.sendTestMail(config); });
    QTRY_COMPARE(heard.size(), 4);
    QCOMPARE(heard.mid(2), (QStringList{QStringLiteral("second:1"), QStringLiteral("second:100")}));
    QCOMPARE(controller.liveness()->owedJobs(), 0);
}

LX_TEST_GUILESS_MAIN(TestRequestEnds)
#include "tst_requestends.moc"
