// The one record of what was sent: every rule that reads it settles its part,
// and a request stays only while one of them still counts it; a request that
// never went out is no question.
#include "link/askedquestions.h"
#include "link/connectionliveness.h"
#include "link/openrequests.h"
#include "link/readreceipts.h"
#include "link/selecteddevicereplies.h"
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"

#include <QSignalSpy>
#include <memory>

using Luminorix::OpenRequests;
using Luminorix::Protocol;

class TestOpenRequests : public QObject
{
    Q_OBJECT

private slots:
    void settledByEveryRule_data();
    void settledByEveryRule();
    void unsentIsNoQuestion();
};

// Steps: "send:KIND@MS" (by the asker A for a dialog's kind), "close:A",
// "reply:ROOT@MS" (each rule that reads the reply hears it, in the link's
// order), "end" (the connection ends). Then how many requests stay.
void TestOpenRequests::settledByEveryRule_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("left");
    // The state proves what was read and is paired by the fence: both settle it.
    QTest::newRow("a state answered") << "send:get_ups_device_state@0 reply:ups_device_state@10" << 0;
    QTest::newRow("a state unanswered") << "send:get_ups_device_state@0" << 1;
    // Past the busy bound the fence takes it as skipped; the receipts never
    // do, so a save is never reported read too early.
    QTest::newRow("a state skipped, past the busy bound")
        << "send:get_ups_device_state@0 send:get_ups_device_state@121000 reply:ups_device_state@121010" << 1;
    QTest::newRow("the logs: a job and a dialog's question") << "send:get_ups_logs@0 reply:ups_logs@10" << 0;
    // Three answers owed: the request stays until the last.
    QTest::newRow("the network configuration, two of its three answers")
        << "send:get_network_configuration@0 reply:groups@10 reply:events@20" << 1;
    QTest::newRow("the network configuration answered")
        << "send:get_network_configuration@0 reply:groups@10 reply:events@20 reply:all_computers@30" << 0;
    QTest::newRow("a test mail's progress keeps it")
        << "send:smtp2_send_test_mail@0 reply:smtp2_test_status/1@10" << 1;
    QTest::newRow("a test mail's verdict ends it")
        << "send:smtp2_send_test_mail@0 reply:smtp2_test_status/1@10 reply:smtp2_test_status/100@20" << 0;
    QTest::newRow("a closed dialog's question, past the busy bound")
        << "send:set_virtualization_center_action_list_add@0 close:A "
           "send:set_virtualization_center_action_list_add@121000 "
           "reply:virtualization_center_action_list_add_result@121010"
        << 0;
    // The receipts pair the oldest: the second stays theirs.
    QTest::newRow("the settings asked twice, answered once")
        << "send:get_application_configuration@0 send:get_application_configuration@10 "
           "reply:application_configuration@20"
        << 1;
    QTest::newRow("nothing a rule waits on") << "send:remove_ups@0 send:change_device_on_interface@0" << 0;
    QTest::newRow("the end of the connection") << "send:get_ups_device_state@0 send:get_ups_logs@0 end" << 0;
}

void TestOpenRequests::settledByEveryRule()
{
    QFETCH(QString, steps);
    QFETCH(int, left);
    OpenRequests record;
    Luminorix::ReadReceipts receipts(&record);
    Luminorix::SelectedDeviceReplies fence(&record);
    Luminorix::AskedQuestions questions(&record);
    Luminorix::ConnectionLiveness liveness;
    liveness.setRecord(&record);
    liveness.open();
    auto asker = std::make_unique<QObject>();
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        const QString what = step.section(QLatin1Char('@'), 0, 0);
        const qint64 at = step.section(QLatin1Char('@'), 1).toLongLong();
        if (what == QLatin1String("close:A")) {
            asker.reset();
        } else if (what == QLatin1String("end")) {
            receipts.closed();
            record.clear();
        } else if (what.startsWith(QLatin1String("send:"))) {
            const QByteArray root = what.mid(5).toLatin1();
            if (OpenRequests::Request* request = record.sent(root, at)) {
                request->asker = asker.get();
                request->told = 1;
            }
            liveness.requestSent('<' + root + "/>");
        } else {
            const QByteArray root = what.mid(6).section(QLatin1Char('/'), 0, 0).toLatin1();
            const QString status = what.section(QLatin1Char('/'), 1);
            const QByteArray plain = status.isEmpty() ? '<' + root + "/>"
                                                      : '<' + root + "><current_status>" + status.toLatin1() +
                                                            "</current_status></" + root + '>';
            liveness.replyReceived(plain);
            receipts.answered(root);
            const Protocol::Kind kind = Protocol::answeredBy(root);
            if (Protocol::row(kind).pairing == Protocol::Pairing::ToldDevice) {
                fence.answer(kind, at);
                fence.answered();
            } else {
                questions.answer(root, QString(), Protocol::ends(kind, plain), at);
                questions.answered();
            }
        }
    }
    QCOMPARE(record.requests().size(), left);
    liveness.close();
}

// A dialog's request that does not go out (no connection) notes nothing, so a
// reply that comes later is not taken for it.
void TestOpenRequests::unsentIsNoQuestion()
{
    Luminorix::UpsSocketController controller;
    QObject dialog;
    controller.askAs(&dialog, [&] { controller.getApplicationConfiguration(); });
    QVERIFY(controller.openRequests()->requests().isEmpty());
    bool taken = false;
    QObject context;
    connect(&controller, &Luminorix::UpsSocketController::appConfifuratioReceived, &context,
            [&] { taken = controller.questions()->take(&dialog); });
    QSignalSpy received(&controller, &Luminorix::UpsSocketController::appConfifuratioReceived);
    controller.handleReply(QStringLiteral("<application_configuration></application_configuration>"));
    QCOMPARE(received.count(), 1);
    QVERIFY(!taken);
}

LX_TEST_GUILESS_MAIN(TestOpenRequests)
#include "tst_openrequests.moc"
