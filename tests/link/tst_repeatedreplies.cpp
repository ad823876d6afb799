// A poll reply that repeats the last of its kind is found by its cipher text and
// answered with what was read of that one; anything else is read for what it says.
#include "cipher/cipherwrappers.h"
#include "link/framing.h"
#include "link/linkmetatypes.h"
#include "link/repeatedreplies.h"
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"

#include <QBuffer>
#include <QSignalSpy>

using Luminorix::Protocol;
using Luminorix::RepeatedReplies;
using Luminorix::StatusListChanges;
using Luminorix::UpsSocketController;

namespace {
// The same message as the service enciphers it again: only its random byte
// differs, which changes every later byte of the chain by the same difference.
QByteArray reenciphered(QByteArray cipher, quint8 difference)
{
    for (int i = 2; i < cipher.size(); ++i)
        cipher[i] = char(cipher[i] ^ difference);
    return cipher;
}

QString hostList(int hosts, const QString& firstName = QStringLiteral("esx"))
{
    QString xml = QStringLiteral("<virtualization_center_host_list>");
    for (int i = 1; i <= hosts; ++i) {
        const QString name = (i == 1 ? firstName : QStringLiteral("esx")) + QString::number(i);
        xml += QStringLiteral("<host><id>%1</id><type>1</type><name>%2</name></host>")
                   .arg(QString::number(i), name);
    }
    return xml + QStringLiteral("</virtualization_center_host_list>");
}

QString statusList(const QString& firstStatus)
{
    QString xml = QStringLiteral("<ups_current_status_list>");
    for (int i = 1; i <= 50; ++i)
        xml += QStringLiteral("<ups><id>%1</id><status>%2</status></ups>")
                   .arg(i)
                   .arg(i == 7 ? firstStatus : QStringLiteral("on_power_line"));
    return xml + QStringLiteral("</ups_current_status_list>");
}
} // namespace

class TestRepeatedReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerLinkMetaTypes(); }
    void kindOf_data();
    void kindOf();
    void hostVmsKeepOnePerHost();
    void hostListRepeatIsAnsweredFromTheLast();
    void statusListRepeats_data();
    void statusListRepeats();
};

void TestRepeatedReplies::kindOf_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("kind");

    QTest::newRow("device state") << QByteArray("<ups_device_state><a>1</a></ups_device_state>")
                                  << int(Protocol::DeviceState);
    QTest::newRow("state with attributes")
        << QByteArray("<ups_device_state isUpsFound=\"1\">") << int(Protocol::DeviceState);
    QTest::newRow("configuration") << QByteArray("<ups_configuration/>") << int(Protocol::Configuration);
    QTest::newRow("status list") << QByteArray("<ups_current_status_list>") << int(Protocol::StatusList);
    QTest::newRow("host list") << QByteArray("<virtualization_center_host_list>")
                               << int(Protocol::CentreHostList);
    QTest::newRow("host VMs") << QByteArray("<virtualization_center_hostvmsinfo>")
                              << int(Protocol::CentreHostVms);
    QTest::newRow("a longer name") << QByteArray("<ups_device_states>") << int(Protocol::None);
    QTest::newRow("a name alone") << QByteArray("<ups_device_state") << int(Protocol::None);
    QTest::newRow("another reply") << QByteArray("<events></events>") << int(Protocol::None);
    QTest::newRow("empty") << QByteArray() << int(Protocol::None);
}

void TestRepeatedReplies::kindOf()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, kind);
    QCOMPARE(int(RepeatedReplies::kindOf(plain)), kind);
    // The name a repeat stands for, as the read receipts count it.
    const QByteArray root = RepeatedReplies::rootName(Luminorix::Protocol::Kind(kind));
    QCOMPARE(root.isEmpty(), kind == Protocol::None);
    if (!root.isEmpty())
        QCOMPARE(plain.mid(1, root.size()), root);
}

// The centre asks for one host's VMs after another: each host's last reply stays;
// of the other kinds only the last.
void TestRepeatedReplies::hostVmsKeepOnePerHost()
{
    RepeatedReplies repeats;
    QVector<QByteArray> hosts;
    for (int i = 0; i < 5; ++i) {
        hosts.append(encryptMessage(QStringLiteral("<virtualization_center_hostvmsinfo><host_id>%1</host_id>"
                                                   "</virtualization_center_hostvmsinfo>")
                                        .arg(i)
                                        .toUtf8()));
        repeats.remember(Protocol::CentreHostVms, hosts.last(), i);
    }
    const QByteArray first =
        encryptMessage("<virtualization_center_host_list></virtualization_center_host_list>");
    const QByteArray second =
        encryptMessage("<virtualization_center_host_list><host/></virtualization_center_host_list>");
    repeats.remember(Protocol::CentreHostList, first, 100);
    repeats.remember(Protocol::CentreHostList, second, 200);
    for (int i = 0; i < hosts.size(); ++i) {
        QVariant value;
        QCOMPARE(int(repeats.repeatOf(reenciphered(hosts.at(i), 0x33), &value)),
                 int(Protocol::CentreHostVms));
        QCOMPARE(value.toInt(), i);
    }
    QCOMPARE(int(repeats.repeatOf(first)), int(Protocol::None));
    QVariant value;
    QCOMPARE(int(repeats.repeatOf(second, &value)), int(Protocol::CentreHostList));
    QCOMPARE(value.toInt(), 200);
    repeats.forget(Protocol::CentreHostVms);
    QCOMPARE(int(repeats.repeatOf(hosts.first())), int(Protocol::None));
    QCOMPARE(int(repeats.repeatOf(second)), int(Protocol::CentreHostList));
}

// Through the receive path: a host list enciphered again is handed on as the last
// one read; a list that changed by one letter, or comes back after another, is read.
void TestRepeatedReplies::hostListRepeatIsAnsweredFromTheLast()
{
    const QByteArray a = encryptMessage(hostList(200).toUtf8());
    const QByteArray b = encryptMessage(hostList(200, QStringLiteral("esy")).toUtf8());
    QByteArray frames;
    for (const QByteArray& cipher :
         {a, reenciphered(a, 0x11), b, reenciphered(a, 0x22), reenciphered(a, 0x22)})
        frames += Luminorix::buildFrame(cipher);

    UpsSocketController controller;
    QSignalSpy lists(&controller, &UpsSocketController::virtualizationCenterHostListReceived);
    QBuffer buffer(&frames);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    controller.readMessagesFrom(buffer);
    QCOMPARE(lists.count(), 5);
    QStringList firstNames;
    for (const QList<QVariant>& arguments : lists) {
        const auto hosts = arguments.at(0).value<QList<VirtualizationCenterHost>>();
        QCOMPARE(hosts.size(), 200);
        firstNames << hosts.first().name;
    }
    QCOMPARE(firstNames, (QStringList{"esx1", "esx1", "esy1", "esx1", "esx1"}));
}

// A list that repeats the last is handed on as it was, with no change; any
// other list, also one the plain reader refuses, is read and ends the repeat.
void TestRepeatedReplies::statusListRepeats_data()
{
    QTest::addColumn<QVector<QByteArray>>("ciphers");
    QTest::addColumn<QStringList>("seen"); // the 7th status and the changes reported

    const QByteArray a = encryptMessage(statusList("on_battery").toUtf8());
    const QByteArray b = encryptMessage(statusList("no_communication").toUtf8());
    // An entity: not plain, so the stream reader reads it.
    const QByteArray notPlain = encryptMessage(statusList("a&amp;b").toUtf8());
    QTest::newRow("repeats and changes")
        << QVector<QByteArray>{a, reenciphered(a, 0x44), b, reenciphered(b, 0x45), a}
        << QStringList{"on_battery whole", "on_battery 0-0", "no_communication 6-7", "no_communication 0-0",
                       "on_battery 6-7"};
    QTest::newRow("the list before comes back after one not plain")
        << QVector<QByteArray>{a, notPlain, reenciphered(a, 0x46), reenciphered(a, 0x47)}
        << QStringList{"on_battery whole", "a&b whole", "on_battery whole", "on_battery 0-0"};
}

void TestRepeatedReplies::statusListRepeats()
{
    QFETCH(QVector<QByteArray>, ciphers);
    QFETCH(QStringList, seen);
    QByteArray frames;
    for (const QByteArray& cipher : ciphers)
        frames += Luminorix::buildFrame(cipher);

    UpsSocketController controller;
    QSignalSpy lists(&controller, &UpsSocketController::upsCurrentStatusListReceived);
    QBuffer buffer(&frames);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    controller.readMessagesFrom(buffer);
    QStringList read;
    for (const QList<QVariant>& arguments : lists) {
        const auto statuses = arguments.at(0).value<QVector<Luminorix::Utils::currentDeviceStatus>>();
        const auto changes = arguments.at(1).value<StatusListChanges>();
        QCOMPARE(statuses.size(), 50);
        read << QStringLiteral("%1 %2").arg(QString::fromStdString(statuses.at(6).status),
                                            changes.whole
                                                ? QStringLiteral("whole")
                                                : QStringLiteral("%1-%2").arg(changes.from).arg(changes.to));
    }
    QCOMPARE(read, seen);
}

LX_TEST_GUILESS_MAIN(TestRepeatedReplies)
#include "tst_repeatedreplies.moc"
