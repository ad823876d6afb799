#include "common/upstexts.h"
#include "panel/devicemessagesview.h"
#include "tests/panel/layoutfaults.h"
#include "tests/support/lxtest.h"

#include <QTextBlock>
#include <QVBoxLayout>

namespace {
const QColor alarm(0x8F, 0x5C, 0x00);
const QColor notice(0x59, 0x59, 0x5B);

// A state with these message codes; "-" for one without "messages".
DeviceStateTexts state(const QString& codes)
{
    DeviceStateTexts texts;
    texts.hasMessages = codes != QLatin1String("-");
    if (texts.hasMessages)
        texts.messageCodes = codes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return texts;
}

// Each line as "text|colour", the colour the line is drawn in (the pane's own text colour
// when the line sets none).
QStringList drawnLines(const DeviceMessagesView& pane)
{
    const QColor own = pane.palette().color(QPalette::Text);
    QStringList lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        QStringList colours;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QColor colour =
                format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : own;
            if (!colours.contains(colour.name()))
                colours.append(colour.name());
        }
        lines.append(block.text() + QLatin1Char('|') + colours.join(QLatin1Char('+')));
    }
    return lines;
}

QString line(const QString& code, const QColor& colour)
{
    return upsEventText(code) + QLatin1Char('|') + colour.name();
}
} // namespace

class TestDeviceMessagesView : public QObject
{
    Q_OBJECT

private slots:
    void colourComesFromTheMessageAlone_data();
    void colourComesFromTheMessageAlone();
};

// Whatever the pane showed before, each line is drawn in the colour of its own kind,
// and no kind that is missing leaves a blank line.
void TestDeviceMessagesView::colourComesFromTheMessageAlone_data()
{
    QTest::addColumn<QStringList>("before"); // states shown first, in order
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QStringList>("expected");

    const QColor own = QPalette().color(QPalette::Text);
    const QString none = DeviceStateTexts::noMessagesText() + QLatin1Char('|') + notice.name();
    // 62 is plain, 5 an alarm, 7 a notice.
    const QStringList all{line("62", own), line("5", alarm), line("7", notice)};
    const QStringList plainOnly{line("62", own)};

    QTest::newRow("fresh pane") << QStringList{} << "62,5,7" << all;
    QTest::newRow("after none") << QStringList{"-"} << "62,5,7" << all;
    QTest::newRow("after alarms") << QStringList{"5,10"} << "62,5,7" << all;
    QTest::newRow("plain after none") << QStringList{"-"} << "62" << plainOnly;
    QTest::newRow("plain after alarms") << QStringList{"5"} << "62" << plainOnly;
    QTest::newRow("plain after notices") << QStringList{"7"} << "62" << plainOnly;
    QTest::newRow("alarms, none, plain") << QStringList{"5", "-"} << "62" << plainOnly;
    QTest::newRow("none after alarms") << QStringList{"0,5"} << "-" << QStringList{none};
    QTest::newRow("none after plain") << QStringList{"62"} << "-" << QStringList{none};
    QTest::newRow("alarm alone") << QStringList{"62"} << "5" << QStringList{line("5", alarm)};
    QTest::newRow("notice alone") << QStringList{"5"} << "7" << QStringList{line("7", notice)};
}

void TestDeviceMessagesView::colourComesFromTheMessageAlone()
{
    QFETCH(QStringList, before);
    QFETCH(QString, codes);
    QFETCH(QStringList, expected);

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* pane = new DeviceMessagesView;
    pane->setObjectName(QStringLiteral("deviceMessages"));
    pane->setReadOnly(true);
    layout->addWidget(pane);
    host.resize(500, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    for (const QString& shown : before)
        pane->showMessages(state(shown));
    pane->showMessages(state(codes));

    QCOMPARE(drawnLines(*pane), expected);
    // Each colour reads at 4.5:1 on what lies behind the pane.
    QCOMPARE(layoutFaults(&host), QStringList());
}

LX_TEST_MAIN(TestDeviceMessagesView)
#include "tst_devicemessagesview.moc"
