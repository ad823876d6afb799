// Which question each reply answers: the selection fence of device states and
// configurations, and the askers of the dialogs' replies, on a clock the
// tables set; then the reading of replies through the router.
#include "link/askedquestions.h"
#include "link/openrequests.h"
#include "link/protocol.h"
#include "link/selecteddevicereplies.h"
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"

#include <QHash>
#include <QList>
#include <QSignalSpy>
#include <algorithm>
#include <memory>
#include <optional>

using Luminorix::AskedQuestions;
using Luminorix::OpenRequests;
using Luminorix::Protocol;
using Luminorix::SelectedDeviceReplies;
using Luminorix::UpsSocketController;

class TestReplyRules : public QObject
{
    Q_OBJECT

private slots:
    void selectionFence_data();
    void selectionFence();
    void selectionFenceUnderLateness_data();
    void selectionFenceUnderLateness();
    void askers_data();
    void askers();
    void takenOncePerReply();
    void routerEmitsToTheAsker();
    void centreResultGoesToItsSender_data();
    void centreResultGoesToItsSender();
};

namespace {
// A question of `kind` written at `atMs` as the controller writes it: with
// what the service had been told.
void askAt(OpenRequests& record, const SelectedDeviceReplies& fence, Protocol::Kind kind, qint64 atMs,
           bool again = false)
{
    OpenRequests::Request* request = record.sent(Protocol::row(kind).request, atMs);
    QVERIFY(request);
    request->told = fence.toldDevice();
    request->again = again;
}
// A dialog's question as the controller notes it when it writes the request.
void noteAsked(OpenRequests& record, Protocol::Kind kind, const QObject* asker,
               const QString& device = QString(), const QString& form = QString(),
               std::optional<qint64> atMs = std::nullopt)
{
    const QByteArray root = Protocol::row(kind).request;
    OpenRequests::Request* request = atMs ? record.sent(root, *atMs) : record.sent(root);
    QVERIFY(request);
    request->asker = asker;
    request->device = device;
    request->form = form;
}
} // namespace

// Steps, space-separated: "select:ID" (told the service), "quiet:ID" (chosen,
// the service not told), "new" (a new connection), "claim:NAME" (a dialog
// takes its claim), "ask@MS", and "answer@MS=1" or "=0" for whether that
// answer is about the device chosen now, then optionally "[A,B]": the claims
// it answers, of all taken. With a "c" before them ("cask", "canswer") they
// are about the configuration, else the state.
void TestReplyRules::selectionFence_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("before any choice every answer is current") << "ask@0 answer@10=1";
    QTest::newRow("asked before the switch, answered after it")
        << "select:1 ask@0 select:6 ask@10 answer@20=0 answer@30=1";
    QTest::newRow("slow answers keep their pairing")
        << "select:1 ask@0 ask@1000 select:6 ask@1500 answer@2000=0 answer@2500=0 answer@2600=1";
    QTest::newRow("a choice the service did not hear of")
        << "select:1 ask@0 quiet:6 ask@10 answer@20=0 answer@30=0";
    QTest::newRow("a new connection forgets the old questions and the told device")
        << "select:1 ask@0 new ask@10 select:6 ask@20 answer@30=0 answer@40=1";
    QTest::newRow("unasked, the service speaks of what it was told last") << "select:1 answer@0=1";
    QTest::newRow("every answer 3 s late, across a switch")
        << "select:1 ask@0 ask@1500 select:6 ask@3000 answer@3100=0 ask@4500 answer@4600=0 answer@6100=1";
    // The shift builds before the switch: the answer at 6050 is to the
    // question of 3000, device 1's.
    QTest::newRow("every answer 3.05 s late, the shift built before the switch")
        << "select:1 ask@0 ask@1000 ask@2000 answer@3050=1 ask@3000 answer@4050=1 select:6 ask@4100 "
           "answer@5050=0 ask@5100 answer@6050=0 answer@7150=1";
    // The answer at 9000 is to the question of 5000, device 6's, while 1 is
    // chosen again.
    QTest::newRow("every answer 4 s late, across two quick switches back")
        << "select:1 ask@0 ask@1000 ask@2000 ask@3000 answer@4000=1 ask@4000 answer@5000=1 select:6 ask@5000 "
           "answer@6000=0 select:1 ask@6000 answer@7000=0 ask@7000 answer@8000=0 answer@9000=0 "
           "answer@10000=1 "
           "answer@11000=1";
    QTest::newRow("the old device's answers behind a long job stay the old device's")
        << "select:1 ask@0 ask@1000 select:6 ask@40000 answer@41000=0 answer@41010=0 answer@41020=1";
    // Questions the service skipped only set the new device's first answers
    // aside; each is asked again at once, and closes one of them.
    QTest::newRow("a muted stretch then a switch")
        << "select:1 ask@0 ask@1000 ask@2000 ask@3000 ask@4000 answer@4010=1 ask@5000 answer@5010=1 select:6 "
           "ask@5500 answer@5510=0 ask@5510 answer@5520=0 ask@5520 answer@5530=0 ask@5530 answer@5540=0 "
           "ask@5540 answer@5550=1";
    QTest::newRow("a question skipped long ago goes with the busy bound")
        << "select:1 ask@0 ask@1000 answer@1010=1 select:6 ask@121000 answer@121010=1";
    QTest::newRow("the kinds are answered out of order among themselves")
        << "select:1 cask@0 ask@10 select:6 ask@1000 answer@1010=0 cask@1020 answer@1030=1 canswer@4000=0 "
           "canswer@4020=1";
    QTest::newRow("a claim takes only answers to questions asked since, about its device")
        << "select:6 cask@0 claim:A cask@10 canswer@20=1[] canswer@30=1[A] canswer@40=1[]";
    QTest::newRow("a claim taken before a switch answers nothing of the new device")
        << "select:1 claim:A cask@0 canswer@10=1[A] select:6 cask@20 canswer@30=1[] claim:B cask@40 "
           "canswer@50=1[B]";
    QTest::newRow("a claim while the service has not been told of the device")
        << "select:1 cask@0 quiet:6 claim:A cask@10 canswer@20=0[] canswer@30=0[] select:6 cask@40 "
           "canswer@50=1[A]";
    QTest::newRow("before any choice no claim is answered") << "claim:A cask@0 canswer@10=1[]";
}

void TestReplyRules::selectionFence()
{
    QFETCH(QString, steps);
    OpenRequests record;
    SelectedDeviceReplies fence(&record);
    QHash<QString, SelectedDeviceReplies::Claim> claims;
    int step = 0;
    for (const QString& s : steps.split(QLatin1Char(' '))) {
        ++step;
        const QString where = QStringLiteral("step %1: %2").arg(step).arg(s);
        const bool configuration = s.startsWith(QLatin1Char('c')) && !s.startsWith(QLatin1String("claim:"));
        const Protocol::Kind kind = configuration ? Protocol::Configuration : Protocol::DeviceState;
        const QString bare = configuration ? s.mid(1) : s;
        if (s.startsWith(QLatin1String("select:"))) {
            fence.select(s.mid(7).toInt(), true);
        } else if (s.startsWith(QLatin1String("quiet:"))) {
            fence.select(s.mid(6).toInt(), false);
        } else if (s == QLatin1String("new")) {
            record.clear();
            fence.newConnection();
        } else if (s.startsWith(QLatin1String("claim:"))) {
            claims.insert(s.mid(6), fence.claim());
        } else if (bare.startsWith(QLatin1String("ask@"))) {
            askAt(record, fence, kind, bare.mid(4).toLongLong());
        } else {
            QVERIFY2(bare.startsWith(QLatin1String("answer@")), qPrintable(where));
            QString rest = bare.mid(7);
            QString expectedClaims;
            const int bracket = rest.indexOf(QLatin1Char('['));
            if (bracket >= 0) {
                expectedClaims = rest.mid(bracket + 1).chopped(1);
                rest.truncate(bracket);
            }
            const QStringList parts = rest.split(QLatin1Char('='));
            QCOMPARE(parts.size(), 2);
            const SelectedDeviceReplies::Verdict verdict = fence.answer(kind, parts.at(0).toLongLong());
            QVERIFY2(verdict.current == (parts.at(1) == QLatin1String("1")), qPrintable(where));
            if (bracket >= 0) {
                QStringList answered;
                for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
                    if (fence.answers(it.value()))
                        answered << it.key();
                }
                answered.sort();
                QVERIFY2(answered.join(QLatin1Char(',')) == expectedClaims,
                         qPrintable(where + QStringLiteral(" answers ") + answered.join(QLatin1Char(','))));
            }
            fence.answered();
            for (const SelectedDeviceReplies::Claim& claim : qAsConst(claims))
                QVERIFY2(!fence.answers(claim), qPrintable(where + QStringLiteral(": claimed after it")));
        }
    }
}

// The poll on a clock the test sets, as the link runs it: a tick a second,
// the configuration every third, the state the other two; every answer of a
// kind comes that kind's lateness after its question unless the service skips
// it, and an answer set aside is asked again at once. Whatever the lateness,
// no answer is taken for a device it is not about, after the last switch
// the new device's state is shown within `shownWithinMs`, and the questions of
// each kind in flight stay within two of the poll's own at that lateness,
// however often the user switches.
void TestReplyRules::selectionFenceUnderLateness_data()
{
    QTest::addColumn<int>("stateLateMs");
    QTest::addColumn<int>("configurationLateMs");
    QTest::addColumn<QString>("switches"); // "MS:ID ..."
    QTest::addColumn<QString>("muted");    // state questions asked from:to go unanswered
    QTest::addColumn<int>("shownWithinMs");
    QTest::newRow("3.05 s late, one switch") << 3050 << 3050 << "7050:6"
                                             << "" << 6000;
    QTest::newRow("4 s late, one switch") << 4000 << 4000 << "7300:6"
                                          << "" << 7000;
    QTest::newRow("8 s late, one switch") << 8000 << 8000 << "12500:6"
                                          << "" << 11000;
    QTest::newRow("3.05 s late, two quick switches") << 3050 << 3050 << "7050:6 7600:3"
                                                     << "" << 6000;
    QTest::newRow("4 s late, two quick switches back") << 4000 << 4000 << "7050:6 8100:1"
                                                       << "" << 7000;
    QTest::newRow("8 s late, two quick switches back") << 8000 << 8000 << "12050:6 13300:1"
                                                       << "" << 11000;
    QTest::newRow("the configuration 4 s late, the state at once") << 20 << 4000 << "7050:6 7600:3"
                                                                   << "" << 1500;
    QTest::newRow("the state 4 s late, the configuration at once") << 4000 << 20 << "7050:6 7600:3"
                                                                   << "" << 7000;
    // The first state question after the switch may be two ticks away; then
    // each skipped question costs one of the poll's answers more: nothing is
    // asked beside a question about the device that is still open, since
    // nothing tells a skipped question from a late one.
    QTest::newRow("a muted stretch then a switch") << 20 << 20 << "35500:6"
                                                   << "20000:30000" << 12500;
    QTest::newRow("a muted stretch, answers 3 s late, then a switch") << 3000 << 3000 << "35500:6"
                                                                      << "20000:30000" << 15500;
    QTest::newRow("a switch within a muted stretch") << 20 << 20 << "25500:6"
                                                     << "20000:30000" << 12500;
    // A user clicking from one device to another for four minutes.
    for (const int late : {3100, 8000, 20000}) {
        for (const int every : {1000, 2000, 4000}) {
            QStringList steps;
            const int devices[] = {6, 3, 1};
            for (int at = 5000, n = 0; at <= 245000; at += every, ++n)
                steps << QStringLiteral("%1:%2").arg(at).arg(devices[n % 3]);
            QTest::addRow("%d ms late, a switch every %d ms", late, every)
                << late << late << steps.join(QLatin1Char(' ')) << "" << late + 3000;
        }
    }
}

void TestReplyRules::selectionFenceUnderLateness()
{
    QFETCH(int, stateLateMs);
    QFETCH(int, configurationLateMs);
    QFETCH(QString, switches);
    QFETCH(QString, muted);
    QFETCH(int, shownWithinMs);
    using Kind = SelectedDeviceReplies::Kind;
    enum What
    {
        Switch,
        Tick,
        Ask,
        Answer
    };
    struct Happening
    {
        qint64 at;
        int order;
        What what;
        Kind kind;
        int device; // switched to, asked about, answered about
    };
    QList<Happening> agenda;
    int order = 0;
    const auto plan = [&](qint64 at, What what, Kind kind = Protocol::DeviceState, int device = 0) {
        const Happening h{at, order++, what, kind, device};
        const auto later =
            std::upper_bound(agenda.begin(), agenda.end(), h, [](const Happening& a, const Happening& b) {
                return a.at != b.at ? a.at < b.at : a.order < b.order;
            });
        agenda.insert(later, h);
    };
    qint64 lastSwitch = 0;
    int lastDevice = 1;
    for (const QString& s : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        lastSwitch = s.section(QLatin1Char(':'), 0, 0).toLongLong();
        lastDevice = s.section(QLatin1Char(':'), 1).toInt();
        plan(lastSwitch, Switch, Protocol::DeviceState, lastDevice);
    }
    const qint64 mutedFrom = muted.isEmpty() ? -1 : muted.section(QLatin1Char(':'), 0, 0).toLongLong();
    const qint64 mutedTo = muted.isEmpty() ? -1 : muted.section(QLatin1Char(':'), 1).toLongLong();
    const qint64 end = lastSwitch + shownWithinMs + 1000;
    for (qint64 at = 0; at <= end; at += 1000)
        plan(at, Tick);

    OpenRequests record;
    SelectedDeviceReplies fence(&record);
    int chosen = 1;
    fence.select(chosen, true);
    int tick = 3;
    std::optional<qint64> shownAt;
    int inFlight[Protocol::KindCount] = {};
    int mostInFlight[Protocol::KindCount] = {};
    const auto ask = [&](qint64 at, Kind kind, bool again) {
        askAt(record, fence, kind, at, again);
        mostInFlight[kind] = qMax(mostInFlight[kind], ++inFlight[kind]);
        const bool skipped = kind == Protocol::DeviceState && at >= mutedFrom && at < mutedTo;
        if (skipped)
            --inFlight[kind]; // never answered: no longer the service's to answer
        else
            plan(at + (kind == Protocol::DeviceState ? stateLateMs : configurationLateMs), Answer, kind,
                 chosen);
    };
    while (!agenda.isEmpty()) {
        const Happening h = agenda.takeFirst();
        switch (h.what) {
        case Switch:
            chosen = h.device;
            fence.select(chosen, true);
            break;
        case Tick:
            if (tick % 3 != 0) {
                ask(h.at, Protocol::DeviceState, false);
                ++tick;
            } else {
                ask(h.at, Protocol::Configuration, false);
                tick = 1;
            }
            break;
        case Ask:
            ask(h.at, h.kind, true);
            break;
        case Answer: {
            --inFlight[h.kind];
            const SelectedDeviceReplies::Verdict verdict = fence.answer(h.kind, h.at);
            fence.answered();
            const QString where = QStringLiteral("%1 at %2 ms, about %3 while %4 is chosen")
                                      .arg(h.kind == Protocol::DeviceState ? "state" : "configuration")
                                      .arg(h.at)
                                      .arg(h.device)
                                      .arg(chosen);
            QVERIFY2(!verdict.current || h.device == chosen,
                     qPrintable(where + QStringLiteral(" taken as current")));
            if (verdict.askAgain)
                plan(h.at, Ask, h.kind);
            if (verdict.current && h.kind == Protocol::DeviceState && h.at >= lastSwitch && !shownAt)
                shownAt = h.at;
            break;
        }
        }
    }
    QVERIFY2(shownAt, "the last device's state was never shown");
    // The poll alone keeps lateness times its rate in flight: two in three
    // ticks ask for the state, one for the configuration.
    for (const Kind kind : {Protocol::DeviceState, Protocol::Configuration}) {
        const int pollsOwn =
            kind == Protocol::DeviceState ? stateLateMs * 2 / 3000 + 1 : configurationLateMs / 3000 + 1;
        qInfo("%s: at most %d in flight, the poll's own %d",
              kind == Protocol::DeviceState ? "state" : "configuration", mostInFlight[kind], pollsOwn);
        QVERIFY2(mostInFlight[kind] <= pollsOwn + 2,
                 qPrintable(QStringLiteral("%1 in flight").arg(mostInFlight[kind])));
    }
    QVERIFY2(*shownAt - lastSwitch <= shownWithinMs,
             qPrintable(QStringLiteral("shown %1 ms after the switch").arg(*shownAt - lastSwitch)));
}

// Steps: "KIND:ASKER:DEVICE@MS" asks ("-" for no device; "DEVICE/FORM" for
// a question asked in a form of its own), "close:ASKER",
// "KIND>DEVICE@MS=ASKER" answers ("-" for no device, "~" before "=" for a
// report that leaves the question open), ASKER "-" for nobody, "-(B,C)" for
// nobody, set aside for B and C, which may ask again. Kinds: g groups,
// e events, c computers (asking any of them asks the network configuration,
// which all three answer), l logs, s SMTP test, a application settings.
void TestReplyRules::askers_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("reply for a dialog already closed") << "g:A:1@0 close:A g:B:6@10 g>1@20=- g>6@30=B";
    QTest::newRow("reply about another device") << "g:B:6@0 g>1@10=-() g>6@20=B";
    QTest::newRow("a reply naming no device, for a closed dialog")
        << "l:A:-@0 close:A l:B:-@10 l>-@20=- l>-@30=B";
    QTest::newRow("a closed dialog's question left unanswered is dropped in time")
        << "l:A:-@0 close:A l:B:-@120001 l>-@120002=B l>-@120003=-";
    QTest::newRow("an open dialog waits for a slow service's answer") << "l:A:-@0 l>-@60000=A";
    QTest::newRow("an open dialog's late answer after a long job") << "g:A:1@0 g>1@45000=A c>-@45010=A";
    QTest::newRow("an answer about another device drops no question") << "g:A:1@0 g:B:6@10 g>6@20=B g>1@30=A";
    QTest::newRow("two askers about one device: the first answer may be either's")
        << "e:A:1@0 e:B:1@10 e>1@20=-(A,B) e>1@30=B e>1@40=-()";
    QTest::newRow("reports of progress leave the test open")
        << "s:A:-@0 s>-@10~=A s>-@20=A s:B:-@30 s>-@40~=B s>-@50=B s>-@60=-";
    QTest::newRow("the computers follow the groups before them")
        << "g:A:1@0 g:B:6@10 g>1@20=A c>-@30=A g>6@40=B c>-@50=B";
    QTest::newRow("the computers after groups nobody asked for go nowhere")
        << "g:B:6@0 g>1@10=- c>-@20=- g>6@30=B c>-@40=B";
    QTest::newRow("computers without groups before them, two askers: either's")
        << "c:A:-@0 c:B:-@10 c>-@20=- c>-@30=B";
    // The service skipped the closed viewer's page; the next viewer's page may
    // be either's until the viewer asks again.
    QTest::newRow("a closed dialog's unanswered question, then the same dialog on another device")
        << "l:A:-@0 close:A l:B:-@32000 l>-@32050=-(B) l:B:-@37000 l>-@37050=B";
    QTest::newRow("the same, the reply naming its device") << "g:A:1@0 close:A g:B:6@32000 g>6@32050=B";
    QTest::newRow("application settings after a mute")
        << "a:A:-@0 close:A a:B:-@22500 a>-@22550=-(B) a:B:-@27500 a>-@27550=B";
    QTest::newRow("an asker's questions in other forms are not told apart")
        << "l:A:-/first@0 l:A:-/older@100 l>-@200=-(A) l:A:-/first@5000 l>-@5100=-(A) l>-@5200=A";
    QTest::newRow("an asker's questions in one form are") << "l:A:-/first@0 l:A:-/first@5000 l>-@5100=A";
}

void TestReplyRules::askers()
{
    QFETCH(QString, steps);
    struct Asked
    {
        Protocol::Kind request;
        QByteArray reply;
    };
    static const QHash<QChar, Asked> kinds = {
        {QLatin1Char('g'), {Protocol::NetworkConfiguration, "groups"}},
        {QLatin1Char('e'), {Protocol::NetworkConfiguration, "events"}},
        {QLatin1Char('c'), {Protocol::NetworkConfiguration, "all_computers"}},
        {QLatin1Char('l'), {Protocol::UpsLogs, "ups_logs"}},
        {QLatin1Char('s'), {Protocol::SmtpTest, "smtp2_test_status"}},
        {QLatin1Char('a'), {Protocol::ApplicationConfiguration, "application_configuration"}}};
    OpenRequests record;
    AskedQuestions questions(&record);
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
        const Asked kind = kinds.value(s.at(0));
        const int at = s.indexOf(QLatin1Char('@'));
        if (s.at(1) == QLatin1Char(':')) {
            const QStringList parts = s.mid(2, at - 2).split(QLatin1Char(':'));
            const QString about = parts.at(1).section(QLatin1Char('/'), 0, 0);
            const QString form = parts.at(1).section(QLatin1Char('/'), 1);
            noteAsked(record, kind.request, asker(parts.at(0)), device(about), form,
                      s.mid(at + 1).toLongLong());
            continue;
        }
        const int equals = s.indexOf(QLatin1Char('='));
        QString time = s.mid(at + 1, equals - at - 1);
        const bool ends = !time.endsWith(QLatin1Char('~'));
        time.remove(QLatin1Char('~'));
        questions.answer(kind.reply, device(s.mid(2, at - 2)), ends, time.toLongLong());
        QString expected = s.mid(equals + 1);
        QString got = QStringLiteral("-");
        QStringList setAsideFor;
        for (auto it = askers.cbegin(); it != askers.cend(); ++it) {
            if (questions.setAsideFor(it.value().get()))
                setAsideFor << it.key();
            if (questions.take(it.value().get()))
                got = it.key();
        }
        questions.answered();
        // "-(B)": nobody's, set aside for B (checked only where the row says).
        if (expected.startsWith(QLatin1String("-("))) {
            setAsideFor.sort();
            got += QStringLiteral("(%1)").arg(setAsideFor.join(QLatin1Char(',')));
        }
        QVERIFY2(got == expected, qPrintable(where + QStringLiteral(" went to ") + got));
    }
}

// A dialog connected twice fills once; a receiver the reply is not for, never.
void TestReplyRules::takenOncePerReply()
{
    OpenRequests record;
    AskedQuestions questions(&record);
    QObject dialog;
    QObject other;
    noteAsked(record, Protocol::UpsLogs, &dialog, QString(), QString(), 0);
    questions.answer("ups_logs", QString(), true, 10);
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
    OpenRequests& record = *controller.openRequests();
    noteAsked(record, Protocol::NetworkConfiguration, &serverRoom, QStringLiteral("1"));
    noteAsked(record, Protocol::NetworkConfiguration, &reception, QStringLiteral("6"));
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
    const auto row = [](const char* element, Protocol::Kind kind) {
        QTest::newRow(element)
            << QStringLiteral("<%1><has_error>0</has_error></%1>").arg(QLatin1String(element)) << int(kind);
    };
    row("virtualization_center_esxisshhost_details", Protocol::CentreHostDetails);
    row("virtualization_center_add_new_host_result", Protocol::CentreHostAdd);
    row("virtualization_center_test_esxisshhost_result", Protocol::CentreHostTest);
    row("virtualization_center_edit_host_result", Protocol::CentreHostEdit);
    row("virtualization_center_set_host_management_result", Protocol::CentreManagementSet);
    row("virtualization_center_action_list_add_result", Protocol::CentreActionAdd);
    row("virtualization_center_action_list_edit_result", Protocol::CentreActionEdit);
    row("virtualization_center_action_list_delete_result", Protocol::CentreActionDelete);
    row("virtualization_center_action_run_result", Protocol::CentreActionRun);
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
    for (const Protocol::Kind k :
         {Protocol::CentreHostDetails, Protocol::CentreHostAdd, Protocol::CentreHostTest,
          Protocol::CentreHostEdit, Protocol::CentreManagementSet, Protocol::CentreActionAdd,
          Protocol::CentreActionEdit, Protocol::CentreActionDelete, Protocol::CentreActionRun})
        noteAsked(*controller.openRequests(), k, k == kind ? &sender : &others);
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
