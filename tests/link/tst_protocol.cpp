// The table of the protocol against what the link sends and reads: a request
// without its row would be paired, timed and counted by nobody, and a reply
// claimed twice would be paired by two rules.
#include "link/protocol.h"
#include "link/replyrouter.h"
#include "link/servicerequests.h"
#include "tests/support/lxtestcore.h"

#include <QSet>

using Luminorix::ConnectionTiming;
using Luminorix::Protocol;
using Luminorix::ServiceRequests;

// Checks the protocol table from both sides: built requests against rows and rows against built
// requests, reply roots the router reads against declared answers and back, one rule per reply
// root, each job's wait allowance, and how a root name is taken from raw text.
class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void everyRequestHasItsRow_data();
    void everyRequestHasItsRow();
    void everyRowIsARequest();
    void everyReplyReadIsDeclared();
    void everyAnswerDeclaredIsRead();
    void aReplyHasOneRule();
    void aJobsTimeOutIsInItsRequest();
    void jobAllowances_data();
    void jobAllowances();
    void rootNames_data();
    void rootNames();
};

namespace {
// Every request the link can build, by the method that builds it.
QVector<QPair<const char*, QByteArray>> builtRequests()
{
    // Every test that uses this list reads only each request's root name, so the arguments below
    // need only let each builder produce a request.
    const ServiceRequests r(QStringLiteral("d"));
    // Each pair is the builder's name, which becomes the data row's name so that a failing row
    // names the method, and the request bytes it built.
    return {
        {"getUpsConfiguration", r.getUpsConfiguration()},
        {"getUpsDeviceState", r.getUpsDeviceState()},
        {"getUpsCurrentStatusList", r.getUpsCurrentStatusList()},
        {"getUpsModelList", r.getUpsModelList()},
        {"getAvailablePorts", r.getAvailablePorts()},
        {"getDebuggingStatus", r.getDebuggingStatus()},
        {"getServiceVersion", r.getServiceVersion()},
        {"getShutdownTimers", r.getShutdownTimers()},
        {"getVirtualizationCenterEnabled", r.getVirtualizationCenterEnabled()},
        {"getVirtualizationCenterVersion", r.getVirtualizationCenterVersion()},
        {"getVirtualizationCenterSettings", r.getVirtualizationCenterSettings()},
        {"getVirtualizationCenterHostList", r.getVirtualizationCenterHostList()},
        {"getVirtualizationCenterHostManagement", r.getVirtualizationCenterHostManagement()},
        {"getVirtualizationCenterActionList", r.getVirtualizationCenterActionList()},
        {"getApplicationConfiguration", r.getApplicationConfiguration()},
        {"clearLogsCache", r.clearLogsCache()},
        {"getNetworkConfiguration", r.getNetworkConfiguration(QStringLiteral("1"))},
        {"removeUps", r.removeUps(QStringLiteral("1"))},
        {"removeComputer", r.removeComputer(1)},
        {"sendChangeUpsOnInterface", r.sendChangeUpsOnInterface(1)},
        {"setVirtualizationCenterEnabled", r.setVirtualizationCenterEnabled(true)},
        {"sendTestMail", r.sendTestMail({})},
        {"sendApplicationConfiguration", r.sendApplicationConfiguration({})},
        {"sendGroups", r.sendGroups({}, QStringLiteral("1"))},
        {"sendEvents", r.sendEvents({}, QStringLiteral("1"))},
        {"sendAllComputers", r.sendAllComputers({})},
        {"setNewUps", r.setNewUps({})},
        {"changeUps", r.changeUps({})},
        {"changeLogConfig", r.changeLogConfig({})},
        {"addVirtualizationCenterAction", r.addVirtualizationCenterAction({})},
        {"editVirtualizationCenterAction", r.editVirtualizationCenterAction(1, {})},
        {"runVirtualizationCenterAction", r.runVirtualizationCenterAction({1})},
        {"getPassword", r.getPassword()},
        {"changePassword", r.changePassword({})},
        {"getNetClientPassword", r.getNetClientPassword({})},
        {"changeNetclientPassword", r.changeNetclientPassword({})},
        {"getUpsLogs", r.getUpsLogs({})},
        {"setUpsConfiguration", r.setUpsConfiguration({})},
        {"setVirtualizationCenterSettings", r.setVirtualizationCenterSettings({})},
        {"deleteVirtualizationCenterAction", r.deleteVirtualizationCenterAction(1)},
        {"getVirtualizationCenterEsxiSshHostDetails", r.getVirtualizationCenterEsxiSshHostDetails(1)},
        {"getVirtualizationCenterHostVmsInfo", r.getVirtualizationCenterHostVmsInfo(1, 1)},
        {"removeVirtualizationCenterHost", r.removeVirtualizationCenterHost(1, 1)},
        {"editVirtualizationCenterHost", r.editVirtualizationCenterHost(1, 1, {})},
        {"testVirtualizationCenterEsxiSshHost", r.testVirtualizationCenterEsxiSshHost(1, false)},
        {"setVirtualizationCenterHostManagement", r.setVirtualizationCenterHostManagement({})},
        {"addVirtualizationCenterEsxiSshHost", r.addVirtualizationCenterEsxiSshHost({})},
    };
}
} // namespace

void TestProtocol::everyRequestHasItsRow_data()
{
    QTest::addColumn<QByteArray>("request");
    for (const auto& request : builtRequests())
        QTest::newRow(request.first) << request.second;
}

void TestProtocol::everyRequestHasItsRow()
{
    QFETCH(QByteArray, request);
    // rootName gives the request's root element name; ofRequest yields null when no row claims
    // that root, and the QVERIFY2 then reports the root itself.
    const QByteArray root = Protocol::rootName(request);
    const Protocol::Row* row = Protocol::ofRequest(root);
    QVERIFY2(row, root.constData());
    // Going back through row(kind) must give the same root, so the row ofRequest returns is the
    // one stored under its own kind.
    QCOMPARE(QByteArray(Protocol::row(row->kind).request), root);
}

// A row no request is built for is a request nobody can send, or one whose
// root the table misspells.
void TestProtocol::everyRowIsARequest()
{
    // The roots of all built requests, gathered once so that each row below is a single set
    // lookup.
    QSet<QByteArray> roots;
    for (const auto& request : builtRequests())
        roots.insert(Protocol::rootName(request.second));
    // Each Kind is reached by casting the integers 0 to KindCount - 1; a row whose request root is
    // missing from the set fails with that root as the message.
    for (int kind = 0; kind < Protocol::KindCount; ++kind)
        QVERIFY2(roots.contains(Protocol::row(Protocol::Kind(kind)).request),
                 Protocol::row(Protocol::Kind(kind)).request);
}

void TestProtocol::everyReplyReadIsDeclared()
{
    // Each root the reply router reads must either close some request, so that answeredBy returns
    // a kind other than None, or be declared unsolicited; a root in neither list would be parsed
    // but paired by no rule.
    for (const QString& name : Luminorix::ReplyRouter::readNames()) {
        // The router's names come as QString, while the table's lookups take bytes.
        const QByteArray root = name.toLatin1();
        QVERIFY2(Protocol::answeredBy(root) != Protocol::None || Protocol::isUnsolicited(root),
                 root.constData());
    }
}

void TestProtocol::everyAnswerDeclaredIsRead()
{
    // The reverse of the test above: every reply root that any row declares, in any of its
    // answers, must be one the router reads.
    const QStringList read = Luminorix::ReplyRouter::readNames();
    for (int kind = 0; kind < Protocol::KindCount; ++kind) {
        for (const Protocol::Answer& answer : Protocol::row(Protocol::Kind(kind)).answers) {
            for (const char* root : answer.roots) {
                // The roots arrays may hold null entries, which declare nothing and are skipped.
                if (root)
                    QVERIFY2(read.contains(QLatin1String(root)), root);
            }
        }
    }
}

// Two rows may share a reply only as the same answer (the same alternatives,
// paired alike): else one reply would close questions of two rules.
void TestProtocol::aReplyHasOneRule()
{
    // Maps each reply root to the rule it was first seen under: the first root of its answer,
    // which names that answer, together with the pairing of the row that declares it.
    QHash<QByteArray, QPair<QByteArray, Protocol::Pairing>> seen;
    for (int kind = 0; kind < Protocol::KindCount; ++kind) {
        const Protocol::Row& row = Protocol::row(Protocol::Kind(kind));
        // A row whose first answer has no first root declares no reply, so the only pairing it may
        // have is None.
        QVERIFY2(row.answers[0].roots[0] || row.pairing == Protocol::Pairing::None, row.request);
        for (const Protocol::Answer& answer : row.answers) {
            for (const char* root : answer.roots) {
                if (!root)
                    continue;
                // Two rows yield the same rule only when they list the answer with the same first
                // alternative and pair it in the same way.
                const QPair<QByteArray, Protocol::Pairing> rule{QByteArray(answer.roots[0]), row.pairing};
                const auto before = seen.constFind(root);
                // A root met again must carry the rule it had the first time; the insert that
                // follows then only rewrites an equal value.
                QVERIFY2(before == seen.cend() || *before == rule, root);
                seen.insert(root, rule);
                // answerKey must fold every alternative onto its answer's first root: for an
                // answer with roots {X, Y}, answerKey(Y) gives X, so replies X and Y close the
                // same question.
                QCOMPARE(Protocol::answerKey(root), rule.first);
            }
        }
    }
}

void TestProtocol::aJobsTimeOutIsInItsRequest()
{
    // The mail job's row names the element that carries its time-out, and the built request must
    // hold the configured value in exactly that element.
    Luminorix::Utils::SmtpConfig config;
    config.timeout = 1234;
    const QByteArray request = ServiceRequests(QStringLiteral("d")).sendTestMail(config);
    const Protocol::Row* row = Protocol::ofRequest(Protocol::rootName(request));
    QVERIFY(row && row->timeoutElement);
    // The match runs from the opening tag to the next '<', so 1234 has to be the element's whole
    // content.
    QVERIFY(request.contains(QByteArray("<") + row->timeoutElement + ">1234<"));
}

void TestProtocol::jobAllowances_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("allowanceMs");
    // Rows that start a job expect kBusyBoundMs; rows with 0 expect no job allowance, only the
    // silence.
    const int bound = ConnectionTiming::kBusyBoundMs;
    // Builds a test-mail request whose configured time-out is given in seconds.
    const auto smtp = [](int timeoutSeconds) {
        Luminorix::Utils::SmtpConfig config;
        config.timeout = timeoutSeconds;
        return Luminorix::ServiceRequests(QStringLiteral("d")).sendTestMail(config);
    };
    const Luminorix::ServiceRequests r(QStringLiteral("d"));
    QTest::newRow("host add") << r.addVirtualizationCenterEsxiSshHost({}) << bound;
    QTest::newRow("host details") << r.getVirtualizationCenterEsxiSshHostDetails(1) << bound;
    QTest::newRow("host edit") << r.editVirtualizationCenterHost(1, 1, {}) << bound;
    // Asked each second while the centre is open: no job, or a hung service hides behind it.
    QTest::newRow("host VM list") << r.getVirtualizationCenterHostVmsInfo(1, 1) << 0;
    QTest::newRow("management") << r.setVirtualizationCenterHostManagement({}) << bound;
    QTest::newRow("host test") << r.testVirtualizationCenterEsxiSshHost(1, false) << bound;
    QTest::newRow("action run") << r.runVirtualizationCenterAction({1}) << bound;
    QTest::newRow("net-client password") << r.getNetClientPassword({}) << bound;
    QTest::newRow("network configuration") << r.getNetworkConfiguration(QStringLiteral("1")) << bound;
    QTest::newRow("logs") << r.getUpsLogs({}) << bound;
    // The mail server's time-out, and then the ordinary silence, when that is longer.
    QTest::newRow("SMTP, 10 s time-out") << smtp(10) << bound;
    // 120 s is 120000 ms; with the default ConnectionTiming's silenceMs added, it goes past the
    // bound and becomes the allowance, while the 10 s and 0 s rows keep the bound.
    QTest::newRow("SMTP, 120 s time-out") << smtp(120) << 120000 + ConnectionTiming().silenceMs;
    QTest::newRow("SMTP, no time-out") << smtp(0) << bound;
    // Answered from what the service holds: the silence alone.
    QTest::newRow("device state") << QByteArray("<get_ups_device_state><pass/></get_ups_device_state>") << 0;
    // Like the literal device-state request above, these requests expect 0.
    QTest::newRow("action added") << r.addVirtualizationCenterAction({}) << 0;
    QTest::newRow("settings") << r.getApplicationConfiguration() << 0;
}

void TestProtocol::jobAllowances()
{
    QFETCH(QByteArray, request);
    QFETCH(int, allowanceMs);
    // jobWaitMs judges the allowance from the request bytes alone, against a default
    // ConnectionTiming, the same one the 120 s row takes its silence from.
    QCOMPARE(Protocol::jobWaitMs(request, ConnectionTiming()), allowanceMs);
}

void TestProtocol::rootNames_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("name");
    // Taken together, the rows show rootName skipping a declaration, leading white space and a
    // comment, and ending the name at '>', '/' or a space; text with no element, a declaration cut
    // short and empty input all give an empty name.
    QTest::newRow("plain") << QByteArray("<get_password><pass></pass></get_password>")
                           << QByteArray("get_password");
    QTest::newRow("declaration") << QByteArray(
                                        "<?xml version=\"1.0\"?>\n<set_virtualization_center_action_run>")
                                 << QByteArray("set_virtualization_center_action_run");
    QTest::newRow("empty element") << QByteArray("<daemon_is_busy/>") << QByteArray("daemon_is_busy");
    QTest::newRow("attribute") << QByteArray("  <daemon_is_ready a=\"1\">") << QByteArray("daemon_is_ready");
    QTest::newRow("comment first") << QByteArray("<!-- x --><smtp2_test_status>")
                                   << QByteArray("smtp2_test_status");
    QTest::newRow("no element") << QByteArray("text only") << QByteArray();
    QTest::newRow("cut declaration") << QByteArray("<?xml") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestProtocol::rootNames()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, name);
    QCOMPARE(Protocol::rootName(text), name);
}

LX_TEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
