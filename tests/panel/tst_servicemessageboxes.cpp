// The boxes of the service's own messages under a burst of replies: a few boxes,
// the rest joined into the newest once the burst is over, and no message lost.
#include "panel/servicemessageboxes.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

namespace {
// Every message the boxes hold: shown in a box, or counted as not shown.
int held(const QList<QMessageBox*>& boxes)
{
    static const QRegularExpression count(QStringLiteral(": (\\d+)$"));
    int total = 0;
    for (const QMessageBox* box : boxes) {
        total += int(box->text().split(QStringLiteral("\n\n")).size());
        const QRegularExpressionMatch match = count.match(box->informativeText());
        if (match.hasMatch())
            total += match.captured(1).toInt();
    }
    return total;
}

QString message(int i)
{
    return QStringLiteral("Komunikat nr %1").arg(i);
}
} // namespace

class TestServiceMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void burstIsJoinedWhole_data();
    void burstIsJoinedWhole();
};

void TestServiceMessageBoxes::burstIsJoinedWhole_data()
{
    QTest::addColumn<int>("replies");
    QTest::addColumn<int>("perReply");
    QTest::newRow("fewer than the boxes") << 2 << 1;
    QTest::newRow("filling the newest box") << 12 << 1;
    QTest::newRow("5000 replies of one message") << 5000 << 1;
    QTest::newRow("50 replies of a hundred") << 50 << 100;
}

void TestServiceMessageBoxes::burstIsJoinedWhole()
{
    QFETCH(int, replies);
    QFETCH(int, perReply);
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    ServiceMessageBoxes boxes(&parent);
    int sent = 0;
    for (int r = 0; r < replies; ++r) {
        QVector<QString> texts;
        for (int i = 0; i < perReply; ++i)
            texts.append(message(++sent));
        boxes.show(texts);
    }
    QTRY_COMPARE(held(LxTest::visibleMessageBoxes()), sent);

    QList<QMessageBox*> shown = LxTest::visibleMessageBoxes();
    QCOMPARE(shown.size(), qMin(sent, ServiceMessageBoxes::maxBoxes));
    std::sort(shown.begin(), shown.end(), [](const QMessageBox* a, const QMessageBox* b) {
        return a->text().section(QLatin1Char(' '), 2, 2).section(QLatin1Char('\n'), 0, 0).toInt() <
               b->text().section(QLatin1Char(' '), 2, 2).section(QLatin1Char('\n'), 0, 0).toInt();
    });
    // The newest box shows the first texts after the other boxes', in order, and counts the rest.
    QStringList expected;
    for (int i = shown.size(); i <= qMin(sent, shown.size() - 1 + ServiceMessageBoxes::maxTextsPerBox); ++i)
        expected.append(message(i));
    QCOMPARE(shown.last()->text(), expected.join(QLatin1String("\n\n")));
    const int counted = sent - (shown.size() - 1) - int(expected.size());
    QCOMPARE(shown.last()->informativeText(),
             counted ? QStringLiteral("Dalsze komunikaty usługi, których nie pokazano: %1").arg(counted)
                     : QString());

    // A reply after the burst is held as well.
    boxes.show({message(++sent)});
    QTRY_COMPARE(held(LxTest::visibleMessageBoxes()), sent);
}

LX_TEST_MAIN(TestServiceMessageBoxes)
#include "tst_servicemessageboxes.moc"
