// Which question each reply answers: the selection fence of device states and
// configurations, and the askers of the dialogs' replies, on a clock the
// tables set; then the reading of replies through the router.
#include "link/askedquestions.h"
#include "link/selecteddevicereplies.h"
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"

#include <QHash>
#include <QSignalSpy>
#include <memory>

using Luminorix::AskedQuestions;
using Luminorix::SelectedDeviceReplies;
using Luminorix::UpsSocketController;

class TestReplyRules : public QObject
{
    Q_OBJECT

private slots:
    void selectionFence_data();
    void selectionFence();
    void askers_data();
    void askers();
    void takenOncePerReply();
    void routerEmitsToTheAsker();
    void centreResultGoesToItsSender_data();
    void centreResultGoesToItsSender();
};

// Steps, space-separated: "select:ID" (told the service), "quiet:ID" (chosen,
// the service not told), "new" (a new connection), "ask@MS", and
// "answer@MS=1" or "=0" for whether that answer is about the device chosen now.
void TestReplyRules::selectionFence_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("before any choice every answer is current") << "ask@0 answer@10=1";
    QTest::newRow("asked before the switch, answered after it")
        << "select:1 ask@0 select:6 ask@10 answer@20=0 answer@30=1";
    QTest::newRow("slow answers keep their pairing")
        << "select:1 ask@0 ask@1000 select:6 ask@1500 answer@2000=0 answer@2500=0 answer@2600=1";
    QTest::newRow("dropped questions do not shift later answers")
        << "select:1 ask@0 ask@700 ask@1400 ask@5000 answer@5010=1 select:6 ask@5100 answer@5110=1 "
           "ask@5200 answer@5210=1";
    QTest::newRow("a choice the service did not hear of")
        << "select:1 ask@0 quiet:6 ask@10 answer@20=0 answer@30=0";
    QTest::newRow("a new connection forgets the old questions and the told device")
        << "select:1 ask@0 new ask@10 select:6 ask@20 answer@30=0 answer@40=1";
    QTest::newRow("unasked, the service speaks of what it was told last") << "select:1 answer@0=1";
    QTest::newRow("every answer 3 s late, across a switch")
        << "select:1 ask@0 ask@1500 select:6 ask@3000 answer@3100=0 ask@4500 answer@4600=0 answer@6100=1";
    QTest::newRow("the old device's answers behind a long job stay the old device's")
        << "select:1 ask@0 ask@1000 select:6 ask@40000 answer@41000=0 answer@41010=0 answer@41020=1";
}

void TestReplyRules::selectionFence()
{
    QFETCH(QString, steps);
    SelectedDeviceReplies fence;
    int step = 0;
    for (const QString& s : steps.split(QLatin1Char(' '))) {
        ++step;
        if (s.startsWith(QLatin1String("select:"))) {
            fence.select(s.mid(7).toInt(), true);
        } else if (s.startsWith(QLatin1String("quiet:"))) {
            fence.select(s.mid(6).toInt(), false);
        } else if (s == QLatin1String("new")) {
            fence.newConnection();
        } else if (s.startsWith(QLatin1String("ask@"))) {
            fence.asked(SelectedDeviceReplies::State, s.mid(4).toLongLong());
        } else {
            const QStringList parts = s.mid(7).split(QLatin1Char('='));
            QCOMPARE(parts.size(), 2);
            QVERIFY2(fence.answerIsCurrent(SelectedDeviceReplies::State, parts.at(0).toLongLong()) ==
                         (parts.at(1) == QLatin1String("1")),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(s)));
        }
    }
}

// Steps: "KIND:ASKER:DEVICE@MS" asks ("-" for no device), "close:ASKER",
// "KIND>DEVICE@MS=ASKER" answers ("-" for no device, "~" before "=" for a
// report that leaves the question open), ASKER "-" for nobody. Kinds: g groups,
// e events, c computers, l logs, s SMTP test.
void TestReplyRules::askers_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("reply for a dialog already closed") << "g:A:1@0 close:A g:B:6@10 g>1@20=- g>6@30=B";
    QTest::newRow("reply about another device") << "g:B:6@0 g>1@10=- g>6@20=B";
    QTest::newRow("a reply naming no device, for a closed dialog")
        << "l:A:-@0 close:A l:B:-@10 l>-@20=- l>-@30=B";
    QTest::newRow("a closed dialog's question left unanswered is dropped in time")
        << "l:A:-@0 close:A l:B:-@120001 l>-@120002=B l>-@120003=-";
    QTest::newRow("an open dialog waits for a slow service's answer") << "l:A:-@0 l>-@60000=A";
    QTest::newRow("an open dialog's late answer after a long job")
        << "g:A:1@0 c:A:-@0 g>1@45000=A c>-@45010=A";
    QTest::newRow("an answer about another device drops no question") << "g:A:1@0 g:B:6@10 g>6@20=B g>1@30=A";
    QTest::newRow("questions about one device are answered in turn")
        << "e:A:1@0 e:B:1@10 e>1@20=A e>1@30=B e>1@40=-";
    QTest::newRow("reports of progress leave the test open")
        << "s:A:-@0 s>-@10~=A s>-@20=A s:B:-@30 s>-@40~=B s>-@50=B s>-@60=-";
    QTest::newRow("the computers follow the groups before them")
        << "g:A:1@0 c:A:-@0 g:B:6@10 c:B:-@10 g>1@20=A c>-@30=A g>6@40=B c>-@50=B";
    QTest::newRow("the computers after groups nobody asked for go nowhere")
        << "g:B:6@0 c:B:-@0 g>1@10=- c>-@20=- g>6@30=B c>-@40=B";
    QTest::newRow("computers without groups before them go to the oldest asker")
        << "c:A:-@0 c:B:-@10 c>-@20=A c>-@30=B";
}

void TestReplyRules::askers()
{
    QFETCH(QString, steps);
    static const QHash<QChar, AskedQuestions::Kind> kinds = {{QLatin1Char('g'), AskedQuestions::Groups},
                                                             {QLatin1Char('e'), AskedQuestions::Events},
                                                             {QLatin1Char('c'), AskedQuestions::AllComputers},
                                                             {QLatin1Char('l'), AskedQuestions::UpsLogs},
                                                             {QLatin1Char('s'), AskedQuestions::SmtpTest}};
    AskedQuestions questions;
    QHash<QString, std::shared_ptr<QObject>> askers;
    const auto asker = [&askers](const QString& name) {
        std::shared_ptr<QObject>& object = askers[name];
        if (!object)
            object = std::make_shared<QObject>();
        return object.get();
    };
    const auto device = [](const QString& text) { return text == QLatin1String("-") ? QString() : text; };
    int step = 0;
    for (const QString& s : steps.split(QLatin1Char(' '))) {
        ++step;
        const QString where = QStringLiteral("step %1: %2").arg(step).arg(s);
        if (s.startsWith(QLatin1String("close:"))) {
            askers.remove(s.mid(6));
            continue;
        }
        const AskedQuestions::Kind kind = kinds.value(s.at(0));
        const int at = s.indexOf(QLatin1Char('@'));
        if (s.at(1) == QLatin1Char(':')) {
            const QStringList parts = s.mid(2, at - 2).split(QLatin1Char(':'));
            questions.asked(kind, asker(parts.at(0)), device(parts.at(1)), s.mid(at + 1).toLongLong());
            continue;
        }
        const int equals = s.indexOf(QLatin1Char('='));
        QString time = s.mid(at + 1, equals - at - 1);
        const bool ends = !time.endsWith(QLatin1Char('~'));
        time.remove(QLatin1Char('~'));
        questions.answer(kind, device(s.mid(2, at - 2)), ends, time.toLongLong());
        const QString expected = s.mid(equals + 1);
        QString got = QStringLiteral("-");
        for (auto it = askers.cbegin(); it != askers.cend(); ++it) {
            if (questions.take(it.value().get()))
                got = it.key();
        }
        questions.answered();
        QVERIFY2(got == expected, qPrintable(where + QStringLiteral(" went to ") + got));
    }
}

// A dialog connected twice fills once; a receiver the reply is not for, never.
void TestReplyRules::takenOncePerReply()
{
    AskedQuestions questions;
    QObject dialog;
    QObject other;
    questions.asked(AskedQuestions::UpsLogs, &dialog, QString(), 0);
    questions.answer(AskedQuestions::UpsLogs, QString(), true, 10);
    QVERIFY(!questions.take(&other));
    QVERIFY(questions.take(&dialog));
    QVERIFY(!questions.take(&dialog));
    questions.answered();
    QVERIFY(!questions.take(nullptr));
}

// Read as the link reads it: each dialog reply is emitted, and only its
// asker may take it; other replies keep their signals.
void TestReplyRules::routerEmitsToTheAsker()
{
    UpsSocketController controller;
    QObject serverRoom;
    QObject reception;
    controller.questions()->asked(AskedQuestions::Groups, &serverRoom, QStringLiteral("1"));
    controller.questions()->asked(AskedQuestions::Groups, &reception, QStringLiteral("6"));
    QStringList takers;
    QObject context;
    connect(&controller, &UpsSocketController::groupReceived, &context, [&] {
        for (QObject* o : {&serverRoom, &reception}) {
            if (controller.questions()->take(o))
                takers << (o == &serverRoom ? QStringLiteral("1") : QStringLiteral("6"));
        }
    });
    QSignalSpy unknown(&controller, &UpsSocketController::dataFromUps);
    controller.handleReply(QStringLiteral("<groups><ups_id>6</ups_id><group><group_name>Default</group_name>"
                                          "<group_configId>0</group_configId><computers/></group></groups>"));
    controller.handleReply(QStringLiteral("<groups><ups_id>9</ups_id></groups>"));
    controller.handleReply(QStringLiteral("<groups><ups_id>1</ups_id></groups>"));
    controller.handleReply(QStringLiteral("<something_new/>"));
    QCOMPARE(takers, (QStringList{QStringLiteral("6"), QStringLiteral("1")}));
    QCOMPARE(unknown.count(), 1);
    QCOMPARE(unknown.first().first().toString(), QStringLiteral("something_new"));
}

void TestReplyRules::centreResultGoesToItsSender_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("kind");
    const auto row = [](const char* element, AskedQuestions::Kind kind) {
        QTest::newRow(element)
            << QStringLiteral("<%1><has_error>0</has_error></%1>").arg(QLatin1String(element)) << int(kind);
    };
    row("virtualization_center_esxisshhost_details", AskedQuestions::CentreHostDetails);
    row("virtualization_center_add_new_host_result", AskedQuestions::CentreHostAdd);
    row("virtualization_center_test_esxisshhost_result", AskedQuestions::CentreHostTest);
    row("virtualization_center_edit_host_result", AskedQuestions::CentreHostEdit);
    row("virtualization_center_set_host_management_result", AskedQuestions::CentreManagementSet);
    row("virtualization_center_action_list_add_result", AskedQuestions::CentreActionAdd);
    row("virtualization_center_action_list_edit_result", AskedQuestions::CentreActionEdit);
    row("virtualization_center_action_list_delete_result", AskedQuestions::CentreActionDelete);
    row("virtualization_center_action_run_result", AskedQuestions::CentreActionRun);
}

// Each of the centre's results answers the one command of its own kind: the
// sender of the others' commands never takes it, and once answered, nobody
// takes a second.
void TestReplyRules::centreResultGoesToItsSender()
{
    QFETCH(QString, reply);
    QFETCH(int, kind);
    using C = UpsSocketController;
    UpsSocketController controller;
    QObject sender;
    QObject others;
    for (int k = AskedQuestions::CentreHostDetails; k <= AskedQuestions::CentreActionRun; ++k)
        controller.questions()->asked(AskedQuestions::Kind(k), k == kind ? &sender : &others);
    QStringList takers;
    QObject context;
    const auto take = [&] {
        if (controller.questions()->take(&sender))
            takers << QStringLiteral("sender");
        if (controller.questions()->take(&others))
            takers << QStringLiteral("others");
        takers << QStringLiteral("|");
    };
    connect(&controller, &C::virtualizationCenterEsxiSshHostDetailsReceived, &context, take);
    connect(&controller, &C::virtualizationCenterHostAddNewResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterEsxiSshHostTestResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterChangeHostSettingsResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterHostManagementSetResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterAddActionResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterEditActionResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterDeleteActionResultReceived, &context, take);
    connect(&controller, &C::virtualizationCenterRunActionResultReceived, &context, take);
    controller.handleReply(reply);
    controller.handleReply(reply);
    QCOMPARE(takers, (QStringList{QStringLiteral("sender"), QStringLiteral("|"), QStringLiteral("|")}));
}

LX_TEST_GUILESS_MAIN(TestReplyRules)
#include "tst_replyrules.moc"
