// The status list reader, which reads a list again from what changed since the
// one before: it must read every list as the plain reader reads it afresh.
#include "link/plainxmlreader.h"
#include "link/replyparsers.h"
#include "link/statuslistreader.h"
#include "plainxmlcompare.h"
#include "pollreplies.h"
#include "tests/support/lxtestcore.h"

using Luminorix::PlainXmlReader;
using namespace PlainXmlCompare;

namespace {
using Luminorix::StatusListReader;

// What the list reader makes of the document read afresh, and what `again`,
// which has read the documents before it, makes of it as the link hands it,
// its UTF-8; "<refused>" when it is no plain list. `again` first tries the
// document as a change of the one before, as the link does, handing it the
// list it holds (`held`, when given), which then holds the new one.
// `*reading` tells how it was read.
QPair<QString, QString> statusListsOf(const QString& xml, StatusListReader& again,
                                      StatusListReader::Reading* reading = nullptr,
                                      QVector<Luminorix::Utils::currentDeviceStatus>* held = nullptr)
{
    const QString refused = QStringLiteral("<refused>");
    PlainXmlReader fresh;
    const bool plain = fresh.load(xml);
    fresh.readNext();
    fresh.readNext();
    const bool list = plain && fresh.name() == QLatin1String("ups_current_status_list");
    const QString expected = list ? statusText(Luminorix::parseUpsCurrentStatusList(fresh)) : refused;
    QVector<Luminorix::Utils::currentDeviceStatus> own;
    QVector<Luminorix::Utils::currentDeviceStatus>& changed = held ? *held : own;
    Luminorix::StatusListChanges changes;
    const StatusListReader::Reading how = again.readReply(xml.toUtf8(), &changed, &changes);
    if (reading)
        *reading = how;
    return {expected, how == StatusListReader::Refused ? refused : statusText(changed)};
}
} // namespace

class TestStatusListReader : public QObject
{
    Q_OBJECT

private slots:
    void statusListsReadAgainAgree_data();
    void statusListsReadAgainAgree();
    void mutatedStatusListsReadAgainAgree();
    void changedStatusListsReadInPart_data();
    void changedStatusListsReadInPart();
};

void TestStatusListReader::statusListsReadAgainAgree_data()
{
    QTest::addColumn<QStringList>("documents"); // read one after another

    const QString root = QStringLiteral("<ups_current_status_list>%1</ups_current_status_list>");
    const auto list = [&root](const QStringList& records) { return root.arg(records.join(QString())); };
    const auto ups = [](int id, const char* status, const char* extra = "") {
        return QStringLiteral("<ups><id>%1</id><status>%2</status>%3<ups_shutdown_supported>1"
                              "</ups_shutdown_supported></ups>")
            .arg(id)
            .arg(QLatin1String(status), QLatin1String(extra));
    };

    QTest::newRow("one device a round")
        << QStringList{PollReplies::statusList(16, 0), PollReplies::statusList(16, 1),
                       PollReplies::statusList(16, 2), PollReplies::statusList(16, 17)};
    QTest::newRow("device added and removed")
        << QStringList{list({ups(1, "a"), ups(2, "b"), ups(3, "c")}),
                       list({ups(1, "a"), ups(9, "x"), ups(2, "b"), ups(3, "c")}),
                       list({ups(1, "a"), ups(3, "c")}), list({})};
    QTest::newRow("records swap places")
        << QStringList{list({ups(1, "a"), ups(2, "b")}), list({ups(2, "b"), ups(1, "a")})};
    // The service's stand-in wraps records in an element without "ups" in its name:
    // a record then ends at its last field alone.
    QTest::newRow("wrapper without ups") << QStringList{
        root.arg("<device><id>1</id><ups_shutdown_supported>0</ups_shutdown_supported></device>"
                 "<device><id>2</id><status>on</status></device>"),
        root.arg("<device><id>1</id><ups_shutdown_supported>1</ups_shutdown_supported></device>"
                 "<device><id>2</id><status>on</status></device>")};
    // A field named with "ups" ends a record of its own in the middle of a wrapper.
    QTest::newRow("ups inside a record")
        << QStringList{list({ups(1, "a", "<ups_x>3</ups_x><master>1</master>"), ups(2, "b")}),
                       list({ups(1, "a", "<ups_x>4</ups_x><master>1</master>"), ups(2, "b")}),
                       list({ups(1, "a", "<ups_x>4</ups_x><master>0</master>"), ups(2, "b")})};
    QTest::newRow("empty and unknown fields") << QStringList{
        list({"<ups><id></id><status></status><ups_shutdown_supported></ups_shutdown_supported></ups>",
              ups(2, "b", "<other>1</other>")}),
        list({"<ups><id>1</id><status></status><ups_shutdown_supported></ups_shutdown_supported></ups>",
              ups(2, "b", "<other>2</other>")})};
    QTest::newRow("fields after the last record") << QStringList{
        list({ups(1, "a"), "<id>7</id>"}), list({ups(1, "a"), "<id>8</id><status>x</status>"})};
    QTest::newRow("root attribute changes")
        << QStringList{list({ups(1, "a")}), QStringLiteral("<ups_current_status_list n=\"1\">") +
                                                ups(1, "a") + QStringLiteral("</ups_current_status_list>")};
    QTest::newRow("first and last record change") << QStringList{
        list({ups(1, "a"), ups(2, "b"), ups(3, "c")}), list({ups(1, "x"), ups(2, "b"), ups(3, "c")}),
        list({ups(1, "x"), ups(2, "b"), ups(3, "y")}), list({ups(4, "x"), ups(2, "b"), ups(3, "z")})};
    QTest::newRow("record grows and shrinks")
        << QStringList{list({ups(1, "a"), ups(2, "b"), ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "on_battery", "<master>1</master>"), ups(3, "c")}),
                       list({ups(1, "a"), ups(2, ""), ups(3, "c")}), list({ups(1, "a"), ups(3, "c")})};
    QTest::newRow("wrapper changes") << QStringList{
        list({ups(1, "a"), ups(2, "b")}), list({ups(1, "a"), "<ups_x><id>2</id><status>b</status></ups_x>"}),
        list({ups(1, "a"), "<device><id>2</id><status>b</status><ups_shutdown_supported>1"
                           "</ups_shutdown_supported></device>"}),
        list({"<ups>", ups(1, "a"), "</ups>", ups(2, "b")}), list({ups(1, "a"), ups(2, "b")})};
    QTest::newRow("root changes") << QStringList{
        list({ups(1, "a")}),
        QStringLiteral("<ups_current_status_lisx>") + ups(1, "a") +
            QStringLiteral("</ups_current_status_lisx>"),
        list({ups(1, "a")}),
        list({ups(1, "a"), "</ups_current_status_list><ups_current_status_list>"}),
        list({ups(1, "a"), "<x></ups_current_status_list><ups_current_status_list></x>", ups(2, "b")}),
        list({ups(1, "a"), "<x><ups_current_status_list></ups_current_status_list></x>", ups(2, "b")}),
        list({ups(1, "a"), ups(2, "b")})};
    QTest::newRow("becomes not plain")
        << QStringList{list({ups(1, "a"), ups(2, "b"), ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "b]"), ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "<b"), ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "b"), "<!-- -->", ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "b"), ups(3, "c")}) + QStringLiteral(" "),
                       QStringLiteral(" ") + list({ups(1, "a"), ups(2, "b"), ups(3, "c")}),
                       list({ups(1, "a"), "<ups><id a=\"1\" a=\"2\">2</id></ups>", ups(3, "c")}),
                       list({ups(1, "a"), "<ups><xml>2</xml></ups>", ups(3, "c")}),
                       list({ups(1, "a"), "<ups><id>2</ups>", ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "b"), ups(3, "c")})};
    QTest::newRow("two changes far apart")
        << QStringList{list({ups(1, "a"), ups(2, "b"), ups(3, "c"), ups(4, "d"), ups(5, "e")}),
                       list({ups(1, "a"), ups(2, "bb"), ups(3, "c"), ups(4, "d"), ups(5, "")}),
                       list({ups(1, "a"), ups(2, ""), ups(3, "c"), ups(4, "d"), ups(5, "ee")}),
                       list({ups(6, "x"), ups(2, ""), ups(3, "c"), ups(4, "d"), ups(5, "y")})};
    QTest::newRow("a record starts or stops reading as one")
        << QStringList{list({ups(1, "a"), "<ups><other>1</other></ups>", ups(3, "c")}),
                       list({"<ups><other>1</other></ups>", ups(2, "b"), ups(3, "c")}),
                       list({ups(1, "a"), ups(2, "b"), "<ups><other>2</other></ups>"}),
                       list({ups(1, "a"), ups(2, "b"), ups(3, "c")})};
    QTest::newRow("not plain in between")
        << QStringList{list({ups(1, "a"), ups(2, "b")}), list({ups(1, "a&amp;"), ups(2, "b")}),
                       list({ups(1, "a"), ups(2, "c")})};
}

void TestStatusListReader::statusListsReadAgainAgree()
{
    QFETCH(QStringList, documents);
    Luminorix::StatusListReader again;
    QVector<Luminorix::Utils::currentDeviceStatus> held; // as the link holds its last list
    for (const QString& xml : documents) {
        // A receiver's copy of the list before, which the next must leave as it was.
        const QVector<Luminorix::Utils::currentDeviceStatus> kept = held;
        const QString keptText = statusText(kept);
        const QPair<QString, QString> read = statusListsOf(xml, again, nullptr, &held);
        QVERIFY2(read.first == read.second, qPrintable(xml + QStringLiteral("\nfresh: ") + read.first +
                                                       QStringLiteral("\nagain: ") + read.second));
        QCOMPARE(statusText(kept), keptText);
    }
}

void TestStatusListReader::mutatedStatusListsReadAgainAgree()
{
    // Each document a mutation of the one before, so the reader meets small
    // changes at every place of a list it has just read. Forty thousand of them
    // in four walks, each walk a ctest entry of its own (LX_MUTATION_WALK), so
    // that ctest spreads them. Each walk reads changes in slices of its own
    // size, from a tag at a time to whole.
    const int walk = qEnvironmentVariableIntValue("LX_MUTATION_WALK");
    const int slices[] = {64 * 1024, 1, 16, 100};
    QString xml = PollReplies::statusList(6, 3);
    StatusListReader again(slices[walk % 4]);
    quint32 seed = 777 + 1000u * quint32(walk);
    int agreed = 0;
    for (int round = 0; round < 10000; ++round) {
        const QString next = mutate(xml, seed);
        const QPair<QString, QString> read = statusListsOf(next, again);
        QVERIFY2(read.first == read.second, qPrintable(next + QStringLiteral("\nfresh: ") + read.first +
                                                       QStringLiteral("\nagain: ") + read.second));
        if (read.first == QLatin1String("<refused>"))
            continue;
        ++agreed;
        // Wander, but not away from lists: start over once the root is gone.
        xml = next.startsWith(QLatin1String("<ups_current_status_list>")) ? next
                                                                          : PollReplies::statusList(6, round);
    }
    QVERIFY2(agreed > 1000, qPrintable(QString::number(agreed)));
}

void TestStatusListReader::changedStatusListsReadInPart_data()
{
    // Whether a list following another is read from its changed records alone
    // (and from its bytes alone, when ASCII):
    // refusing that costs the whole list again, accepting it wrongly a wrong list.
    QTest::addColumn<QStringList>("before"); // read one after another
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("reading");

    const QString root = QStringLiteral("<ups_current_status_list>%1</ups_current_status_list>");
    const QString a = QStringLiteral("<ups><id>1</id><status>a</status></ups>");
    const QString b = QStringLiteral("<ups><id>2</id><status>b</status></ups>");
    QTest::newRow("one device of many")
        << QStringList{PollReplies::statusList(50, 0)} << PollReplies::statusList(50, 1)
        << int(StatusListReader::ChangedBytes);
    QTest::newRow("the first record")
        << QStringList{root.arg(a + b)} << root.arg(QString(a).replace("a<", "x<") + b)
        << int(StatusListReader::ChangedBytes);
    const QString device = QStringLiteral("<device><id>%1</id><status>%2</status><ups_shutdown_supported>1"
                                          "</ups_shutdown_supported></device>");
    QTest::newRow("records in a wrapper without ups")
        << QStringList{root.arg(device.arg(1).arg("a") + device.arg(2).arg("b") + device.arg(3).arg("c"))}
        << root.arg(device.arg(1).arg("a") + device.arg(2).arg("on_battery") + device.arg(3).arg("c"))
        << int(StatusListReader::ChangedBytes);
    QTest::newRow("a record added") << QStringList{root.arg(a + b)} << root.arg(a + b + b)
                                    << int(StatusListReader::ChangedBytes);
    // Read in part again after the records behind a change moved.
    QTest::newRow("the device after one that changed length")
        << QStringList{PollReplies::statusList(50, 0), PollReplies::statusList(50, 1)}
        << PollReplies::statusList(50, 2) << int(StatusListReader::ChangedBytes);
    QTest::newRow("the first device after the last changed length")
        << QStringList{PollReplies::statusList(50, 49), PollReplies::statusList(50, 50)}
        << PollReplies::statusList(50, 51) << int(StatusListReader::ChangedBytes);
    QTest::newRow("after the last record, behind a record that grew")
        << QStringList{root.arg(a + "<id>3</id>"), root.arg(QString(a).replace("a<", "abc<") + "<id>3</id>")}
        << root.arg(QString(a).replace("a<", "abc<") + "<id>4</id>") << int(StatusListReader::ChangedBytes);
    QTest::newRow("after a record added and one removed")
        << QStringList{root.arg(a + b), root.arg(a + b + a), root.arg(b + a)} << root.arg(b + b)
        << int(StatusListReader::ChangedBytes);
    QTest::newRow("after the last record")
        << QStringList{root.arg(a + "<id>3</id>")} << root.arg(a + "<id>4</id>")
        << int(StatusListReader::ChangedBytes);
    QTest::newRow("the same list") << QStringList{root.arg(a + b)} << root.arg(a + b)
                                   << int(StatusListReader::ChangedBytes);
    QTest::newRow("not plain") << QStringList{root.arg(a + b)} << root.arg(a + b).replace("a<", "&a<")
                               << int(StatusListReader::Refused);
    QTest::newRow("another root") << QStringList{root.arg(a + b)} << root.arg(a + b).replace("list>", "lisx>")
                                  << int(StatusListReader::Refused);
    QTest::newRow("nested too deep") << QStringList{root.arg(a + b)}
                                     << root.arg(a + QStringLiteral("<x>").repeated(1024) +
                                                 QStringLiteral("</x>").repeated(1024) + b)
                                     << int(StatusListReader::Refused);
    // A long change is read a slice at a time, each ending where only the root
    // is open: the records, wrappers and fields on either side of each cut.
    const QString everyShape = QStringLiteral(
        "<ups><id>%1</id><status>%2</status><ups_shutdown_supported>1</ups_shutdown_supported></ups>"
        "<device><id>%1</id><status>%2</status><ups_shutdown_supported>0</ups_shutdown_supported></device>"
        "<group><ups><id>%1</id><status>%2</status></ups><ups><id>%1</id><master>1</master></ups></group>"
        "<id>%1</id><status>%2</status><connected>1</connected>"
        "<ups><id>%1</id><status>%2</status><unit_address>%1</unit_address></ups>");
    const auto longList = [&root, &everyShape](const QString& status) {
        QString records;
        for (int i = 0; records.size() < 200 * 1024; ++i)
            records += everyShape.arg(i).arg(status);
        return root.arg(records);
    };
    QTest::newRow("every device of a list longer than a slice")
        << QStringList{longList(QStringLiteral("on_power_line"))} << longList(QStringLiteral("on_battery"))
        << int(StatusListReader::ChangedBytes);
    QTest::newRow("every device of a long list, twice")
        << QStringList{longList(QStringLiteral("on_power_line")), longList(QStringLiteral("on_battery"))}
        << longList(QStringLiteral("on_power_line")) << int(StatusListReader::ChangedBytes);
    QTest::newRow("a long list not plain at its end")
        << QStringList{longList(QStringLiteral("on_power_line"))}
        << longList(QStringLiteral("on_battery")).replace("</ups_current", "&amp;</ups_current")
        << int(StatusListReader::Refused);
    QTest::newRow("a long list not ASCII")
        << QStringList{longList(QStringLiteral("on_power_line"))}
        << longList(QStringLiteral("on_b\u00e9ttery")) << int(StatusListReader::ChangedText);
    // Only ASCII has the offsets of its text, so the rest goes by the text.
    const QString e = QStringLiteral("<ups><id>2</id><status>b\u00e9</status></ups>");
    QTest::newRow("a status not ASCII")
        << QStringList{root.arg(a + b)} << root.arg(a + e) << int(StatusListReader::ChangedText);
    QTest::newRow("after a list not ASCII") << QStringList{root.arg(a + b), root.arg(a + e)}
                                            << root.arg(b + e + a) << int(StatusListReader::ChangedText);
    QTest::newRow("ASCII again after a list not ASCII")
        << QStringList{root.arg(a + e), root.arg(a + b)} << root.arg(a + b + b)
        << int(StatusListReader::ChangedBytes);
    QTest::newRow("not ASCII after a list read from its bytes")
        << QStringList{root.arg(a + b), root.arg(b + b)} << root.arg(b + e)
        << int(StatusListReader::ChangedText);
    QTest::newRow("a byte not ASCII outside the records")
        << QStringList{root.arg(a + b)} << root.arg(a + b).replace("</ups_", "\u00e9</ups_")
        << int(StatusListReader::ChangedText);
}

void TestStatusListReader::changedStatusListsReadInPart()
{
    QFETCH(QStringList, before);
    QFETCH(QString, after);
    QFETCH(int, reading);
    StatusListReader again;
    for (const QString& xml : before)
        statusListsOf(xml, again);
    StatusListReader::Reading how = StatusListReader::Refused;
    const QPair<QString, QString> read = statusListsOf(after, again, &how);
    QCOMPARE(read.second, read.first);
    QCOMPARE(int(how), reading);
}

LX_TEST_GUILESS_MAIN(TestStatusListReader)
#include "tst_statuslistreader.moc"
