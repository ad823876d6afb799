// The administrator's session as the link keeps it: what ends it, what only
// holds it, and that a request made for an ended or held session never
// reaches the service.
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"

#include <QSignalSpy>

using Luminorix::AdminSession;
using Luminorix::UpsSocketController;

namespace {
enum class Step
{
    LogOut,
    AnotherHost,
    SameHost,
    Drop,
    LostConnection,
    NewLogIn
};

// A controller logged in on the stand-in, connected.
struct Linked
{
    ServiceRig rig;
    UpsSocketController controller;

    bool start()
    {
        if (!rig.listen() || !rig.connect(controller))
            return false;
        rig.logIn(controller);
        return true;
    }
    // The requests the stand-in got, once one sent now has come behind them.
    QStringList names()
    {
        controller.getServiceVersion();
        if (!QTest::qWaitFor([this] { return rig.server.requestNames().contains("get_service_version"); },
                             20000))
            return {QStringLiteral("no fence")};
        QStringList all = rig.server.requestNames();
        all.removeAll(QStringLiteral("get_service_version"));
        return all;
    }
};
} // namespace
Q_DECLARE_METATYPE(Step)

class TestAdminSession : public QObject
{
    Q_OBJECT

private slots:
    void endedBy_data();
    void endedBy();
    void endsBetweenTwoRequests();
    void heldSessionIsCheckedOnReconnect_data();
    void heldSessionIsCheckedOnReconnect();
};

void TestAdminSession::endedBy_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("sends");
    QTest::newRow("log-out") << Step::LogOut << true << false;
    QTest::newRow("another host") << Step::AnotherHost << true << false;
    QTest::newRow("the same host again") << Step::SameHost << false << true;
    QTest::newRow("connection dropped for a new host") << Step::Drop << true << false;
    // Held until the service is back: not ended, and nothing goes out meanwhile.
    QTest::newRow("connection lost") << Step::LostConnection << false << false;
    // A session after it is another one: what the first stamped stays refused.
    QTest::newRow("log-out and in again") << Step::NewLogIn << true << false;
}

void TestAdminSession::endedBy()
{
    QFETCH(Step, step);
    QFETCH(bool, ends);
    QFETCH(bool, sends);

    Linked l;
    QVERIFY(l.start());
    AdminSession* session = l.controller.session();
    const AdminSession::Stamp stamp = session->stamp();
    QVERIFY(session->isCurrent(stamp));
    QSignalSpy ended(session, &AdminSession::ended);
    l.rig.server.clearRequests();

    switch (step) {
    case Step::LogOut:
        l.controller.setPassword(QString());
        break;
    case Step::AnotherHost:
        l.controller.setHost(QStringLiteral("127.0.0.2"));
        break;
    case Step::SameHost:
        l.controller.setHost(QStringLiteral("127.0.0.1"));
        break;
    case Step::Drop:
        l.controller.disconnectFromService();
        break;
    case Step::LostConnection:
        l.rig.server.stop();
        QTRY_VERIFY(!l.controller.isPolling());
        break;
    case Step::NewLogIn:
        l.controller.setPassword(QString());
        l.rig.logIn(l.controller);
        break;
    }
    QCOMPARE(session->isCurrent(stamp), !ends);
    QCOMPARE(ended.count(), ends ? 1 : 0);
    if (ends && step != Step::NewLogIn)
        QCOMPARE(l.controller.password(), QString());
    QCOMPARE(session->changeDigest(stamp, QStringLiteral("abc")), !ends);

    QCOMPARE(session->isCurrent(stamp) && session->isConfirmed(), sends);
    bool ran = false;
    const bool sent = l.controller.sendAsAdministrator(stamp, [&] {
        ran = true;
        l.controller.removeUps(QStringLiteral("6"));
    });
    QCOMPARE(sent, sends);
    QCOMPARE(ran, sends);
    if (step == Step::Drop || step == Step::LostConnection)
        return; // nothing to ask the service about until it is back
    if (step == Step::AnotherHost)
        l.controller.setHost(QStringLiteral("127.0.0.1"));
    QCOMPARE(l.names().contains(QStringLiteral("remove_ups")), sends);
}

// The session ends while one administrator step is being sent (a reply handled
// in between, a nested event loop): what is left of it is refused.
void TestAdminSession::endsBetweenTwoRequests()
{
    Linked l;
    QVERIFY(l.start());
    l.rig.server.clearRequests();
    const bool sent = l.controller.sendAsAdministrator(l.controller.session()->stamp(), [&] {
        l.controller.removeUps(QStringLiteral("6"));
        l.controller.setPassword(QString());
        l.controller.getAvailablePorts();
    });
    QVERIFY(!sent);
    const QStringList names = l.names();
    QVERIFY(names.contains(QStringLiteral("remove_ups")));
    QVERIFY(!names.contains(QStringLiteral("get_available_ports")));
    // Outside it, the link sends as before.
    l.controller.getAvailablePorts();
    QTRY_VERIFY(l.rig.server.requestNames().contains(QStringLiteral("get_available_ports")));
}

void TestAdminSession::heldSessionIsCheckedOnReconnect_data()
{
    QTest::addColumn<QString>("passwordOnReturn");
    QTest::addColumn<int>("checkLateMs");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("the same password") << QString() << 0 << true;
    QTest::newRow("another password") << QStringLiteral("Nowe hasło") << 0 << false;
    QTest::newRow("the same password, checked late") << QString() << 1500 << true;
    QTest::newRow("another password, checked late") << QStringLiteral("Nowe hasło") << 1500 << false;
}

// The service restarts under a running session: the link asks for the
// password as the log-in does before anything of the administrator's goes out.
void TestAdminSession::heldSessionIsCheckedOnReconnect()
{
    QFETCH(QString, passwordOnReturn);
    QFETCH(int, checkLateMs);
    QFETCH(bool, goesOn);

    Linked l;
    QVERIFY(l.start());
    const QString digest = l.controller.password();
    // Until the check confirms it, the held digest is the service's secret no more than ours.
    QStringList carriedUnchecked;
    l.controller.setSendObserver([&](const QByteArray& text) {
        if (!l.controller.session()->isConfirmed() && text.contains(digest.toUtf8()))
            carriedUnchecked << QString::fromUtf8(text.left(60));
    });
    l.rig.world.delayRequest(QStringLiteral("get_password"), checkLateMs);
    AdminSession* session = l.controller.session();
    const AdminSession::Stamp stamp = session->stamp();
    QSignalSpy ended(session, &AdminSession::ended);
    QSignalSpy otherPassword(session, &AdminSession::endedByOtherPassword);
    QSignalSpy connects(&l.controller, &UpsSocketController::upsConnected);

    l.rig.server.stop();
    QTRY_VERIFY(!l.controller.isPolling());
    QVERIFY(session->isCurrent(stamp));
    QVERIFY(!session->isConfirmed());
    if (!passwordOnReturn.isEmpty())
        l.rig.world.setAdminPassword(passwordOnReturn);
    QVERIFY(l.rig.server.restart());
    l.rig.server.clearRequests();
    // The reconnect interval is long here: the test makes the attempts.
    QTRY_VERIFY_WITH_TIMEOUT((l.controller.tryToConnect(), !connects.isEmpty()), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(session->isConfirmed() || !ended.isEmpty(), 20000);

    // Asked after the start-up requests, and the only request so far to be answered by the check.
    QCOMPARE(l.rig.server.requestNames().value(7), QStringLiteral("get_password"));
    QCOMPARE(carriedUnchecked, QStringList());
    QVERIFY(l.rig.server.requests().size() > 8);
    for (const LxSim::SimRequest& r : l.rig.server.requests())
        QVERIFY2(r.pass != digest || goesOn, qPrintable(r.name));
    QCOMPARE(session->isCurrent(stamp), goesOn);
    QCOMPARE(ended.count(), goesOn ? 0 : 1);
    QCOMPARE(otherPassword.count(), goesOn ? 0 : 1);
    QCOMPARE(l.controller.password(), goesOn ? l.rig.world.adminDigest() : QString());
    QVERIFY(l.rig.waitForAllSent(l.controller));
    l.rig.server.clearRequests();
    const bool sent =
        l.controller.sendAsAdministrator(stamp, [&] { l.controller.removeUps(QStringLiteral("6")); });
    QCOMPARE(sent, goesOn);
    QCOMPARE(l.names().contains(QStringLiteral("remove_ups")), goesOn);
}

LX_TEST_GUILESS_MAIN(TestAdminSession)
#include "tst_adminsession.moc"
