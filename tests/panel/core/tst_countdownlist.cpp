// The shutdown countdowns the window counts down itself between the service's
// messages: a repeated message must not restart a count, the strip shows the
// smallest one.
#include "panel/core/countdownlist.h"
#include "tests/support/lxtestcore.h"

#include <functional>

using Entries = QList<QPair<int, int>>;
using Steps = std::function<void(CountdownList&)>;
// Registering Steps as a metatype lets each row carry a lambda in a QTest column, which countdowns
// fetches and runs on a fresh list.
Q_DECLARE_METATYPE(Steps)

namespace {
// Advances every count by count ticks and drops each returned smallest value; only the tick taken
// after a row's steps is checked.
void ticks(CountdownList& list, int count)
{
    for (int i = 0; i < count; ++i)
        list.tick();
}
} // namespace

class TestCountdownList : public QObject
{
    Q_OBJECT

private slots:
    void countdowns_data();
    void countdowns();
};

void TestCountdownList::countdowns_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("smallest"); // what the next tick returns
    QTest::addColumn<Entries>("left"); // the entries after that tick

    // With nothing listed the tick returns 0, so 0 stands both for no countdown and for one that
    // has run out.
    QTest::newRow("empty") << Steps([](CountdownList&) {}) << 0 << Entries{};
    QTest::newRow("one") << Steps([](CountdownList& l) { l.findOrAdd({7, 30}); }) << 29 << Entries{{7, 29}};
    // The service repeats its message: the running count must not start over.
    QTest::newRow("repeated message keeps the running count") << Steps([](CountdownList& l) {
        l.findOrAdd({7, 30});
        ticks(l, 10);
        // Ten ticks take 30 to 20; the repeated id 7 is found rather than added again, so the
        // checked tick gives 19, not 29.
        l.findOrAdd({7, 30});
    }) << 19 << Entries{{7, 19}};
    QTest::newRow("smallest of two") << Steps([](CountdownList& l) {
        l.findOrAdd({7, 30});
        l.findOrAdd({8, 10});
    }) << 9 << Entries{{7, 29}, {8, 9}};
    QTest::newRow("smallest runs out, the other keeps counting") << Steps([](CountdownList& l) {
        l.findOrAdd({7, 30});
        l.findOrAdd({8, 10});
        // Nine ticks take 30 and 10 to 21 and 1; the checked tick makes them 20 and 0, and the
        // spent entry stays listed.
        ticks(l, 9);
    }) << 0 << Entries{{7, 20}, {8, 0}};
    QTest::newRow("unknown id removes nothing") << Steps([](CountdownList& l) {
        l.findOrAdd({7, 30});
        l.findOrAdd({9, 20});
        l.removeById(5);
    }) << 19 << Entries{{7, 29}, {9, 19}};
    QTest::newRow("removed by id") << Steps([](CountdownList& l) {
        l.findOrAdd({7, 30});
        l.findOrAdd({9, 20});
        l.removeById(7);
    }) << 19 << Entries{{9, 19}};
    QTest::newRow("last one removed") << Steps([](CountdownList& l) {
        l.findOrAdd({9, 20});
        l.removeById(9);
    }) << 0 << Entries{};
    QTest::newRow("cleared") << Steps([](CountdownList& l) {
        l.findOrAdd({7, 30});
        l.findOrAdd({8, 10});
        l.clear();
    }) << 0 << Entries{};
}

void TestCountdownList::countdowns()
{
    QFETCH(Steps, steps);
    QFETCH(int, smallest);
    QFETCH(Entries, left);

    CountdownList list;
    steps(list);
    // Every expected number is one below what the steps leave, because this tick runs before the
    // entries are compared.
    QCOMPARE(list.tick(), smallest);
    QCOMPARE(list.list(), left);
    QCOMPARE(list.isEmpty(), left.isEmpty());
}

LX_TEST_GUILESS_MAIN(TestCountdownList)
#include "tst_countdownlist.moc"
