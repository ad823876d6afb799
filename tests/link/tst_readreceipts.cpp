#include "link/openrequests.h"
#include "link/readreceipts.h"
#include "tests/support/lxtestcore.h"

#include <QSignalSpy>
#include <QStringList>

using Luminorix::ReadReceipts;

// Events in order: "q:NAME" a request sent, "a:NAME" a reply, "close" the end
// of the connection.
class TestReadReceipts : public QObject
{
    Q_OBJECT

private slots:
    void pairsByOrderWithinKind_data();
    void pairsByOrderWithinKind();
    void skippedForGoodStaysBounded();
};

void TestReadReceipts::pairsByOrderWithinKind_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<quint64>("save");    // the place of the save the test asks about
    QTest::addColumn<QString>("outcome"); // "read", "lost" or "open"

    // Places: every request counts, the save among them.
    QTest::newRow("a question after the save answered")
        << QStringList{"q:get_ups_device_state", "q:set_ups_configuration", "q:get_ups_device_state",
                       "a:ups_device_state", "a:ups_device_state"}
        << quint64(2) << "read";
    QTest::newRow("only the question before the save answered")
        << QStringList{"q:get_ups_device_state", "q:set_ups_configuration", "q:get_ups_device_state",
                       "a:ups_device_state", "close"}
        << quint64(2) << "lost";
    // A skipped question makes later answers look older: never read too early.
    QTest::newRow("the question before the save skipped")
        << QStringList{"q:get_ups_device_state", "q:set_ups_configuration", "q:get_ups_device_state",
                       "a:ups_device_state"}
        << quint64(2) << "open";
    // Another kind's answer proves nothing about a question of this kind.
    QTest::newRow("answers of another kind out of order")
        << QStringList{"q:get_ups_configuration", "q:set_ups_configuration", "q:get_ups_device_state",
                       "a:ups_configuration"}
        << quint64(2) << "open";
    QTest::newRow("any kind after the save")
        << QStringList{"q:set_ups_configuration", "q:get_ups_current_status_list",
                       "a:ups_current_status_list"}
        << quint64(1) << "read";
    QTest::newRow("a reply nobody asked for")
        << QStringList{"q:set_ups_configuration", "a:ups_device_state", "a:show_message"} << quint64(1)
        << "open";
    QTest::newRow("a request with no answer proves nothing")
        << QStringList{"q:set_ups_configuration", "q:application_configuration",
                       "a:application_configuration"}
        << quint64(1) << "open";
    QTest::newRow("lost, then a new connection answers")
        << QStringList{"q:set_ups_configuration", "close", "q:get_ups_device_state", "a:ups_device_state"}
        << quint64(1) << "lost";
    QTest::newRow("read before the connection ended")
        << QStringList{"q:set_ups_configuration", "q:get_password", "a:get_password", "close"} << quint64(1)
        << "read";
}

void TestReadReceipts::pairsByOrderWithinKind()
{
    QFETCH(QStringList, events);
    QFETCH(quint64, save);
    QFETCH(QString, outcome);

    Luminorix::OpenRequests record;
    ReadReceipts receipts(&record);
    QString seen = QStringLiteral("open");
    connect(&receipts, &ReadReceipts::read, this, [&](ReadReceipts::Place upTo) {
        if (seen == QLatin1String("open") && upTo >= save)
            seen = QStringLiteral("read");
    });
    connect(&receipts, &ReadReceipts::lost, this,
            [&](ReadReceipts::Place readUpTo, ReadReceipts::Place last) {
                if (seen == QLatin1String("open") && save > readUpTo && save <= last)
                    seen = QStringLiteral("lost");
            });
    for (const QString& event : events) {
        if (event == QLatin1String("close")) {
            receipts.closed();
            record.clear();
        } else if (event.startsWith(QLatin1String("q:"))) {
            record.sent(event.mid(2).toLatin1());
        } else {
            receipts.answered(event.mid(2).toLatin1());
        }
    }
    QCOMPARE(seen, outcome);
}

// A service that never answers the status list, asked at every poll: the record
// stays small, and an answer that comes at last never reports a later save read.
void TestReadReceipts::skippedForGoodStaysBounded()
{
    Luminorix::OpenRequests record;
    ReadReceipts receipts(&record);
    ReadReceipts::Place readTo = 0;
    connect(&receipts, &ReadReceipts::read, this, [&](ReadReceipts::Place upTo) { readTo = upTo; });
    for (int i = 0; i < 10000; ++i)
        record.sent("get_ups_current_status_list");
    QVERIFY2(record.requests().size() <= 100, qPrintable(QString::number(record.requests().size())));
    record.sent("set_ups_configuration");
    const ReadReceipts::Place save = record.lastPlace();
    record.sent("get_ups_current_status_list");
    receipts.answered("ups_current_status_list");
    QVERIFY(readTo < save);
}

LX_TEST_GUILESS_MAIN(TestReadReceipts)
#include "tst_readreceipts.moc"
