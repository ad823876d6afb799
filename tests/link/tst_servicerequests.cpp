// The request texts on their own, without a connection: each carries the digest
// it was made with, and the rules that differ between requests (what is escaped
// here and what the caller escapes, what replaces the caller's entries) hold.
#include "link/servicerequests.h"
#include "tests/support/lxtestcore.h"

#include <functional>

using Luminorix::ServiceRequests;

namespace {
using Build = std::function<QByteArray(const ServiceRequests&)>;
} // namespace
// This lets the QTest columns and QFETCH carry a std::function.
Q_DECLARE_METATYPE(Build)

class TestServiceRequests : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestServiceRequests::text_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("expected");

    // The digest is the only content of pass, and it is the first child in every row.
    QTest::newRow("plain") << Build([](const ServiceRequests& r) {
        return r.getUpsCurrentStatusList();
    }) << QByteArray("<get_ups_current_status_list><pass>D</pass></get_ups_current_status_list>");
    QTest::newRow("the poll's device state")
        << Build([](const ServiceRequests& r) { return r.getUpsDeviceState(); })
        << QByteArray("<get_ups_device_state><pass>D</pass></get_ups_device_state>");
    // removeUps escapes its id, so "1<2" is written as "1&lt;2".
    QTest::newRow("an id escaped here")
        << Build([](const ServiceRequests& r) { return r.removeUps(QStringLiteral("1<2")); })
        << QByteArray("<remove_ups><pass>D</pass><id>1&lt;2</id></remove_ups>");
    // The flag is written as the digit 0 directly inside the element, with no tag of its own.
    QTest::newRow("a flag as its digit")
        << Build([](const ServiceRequests& r) { return r.setVirtualizationCenterEnabled(false); })
        << QByteArray(
               "<set_virtualization_center_enabled><pass>D</pass>0</set_virtualization_center_enabled>");
    // getUpsLogs escapes each value, so "a&b" becomes "a&amp;b". Each entry is followed by a
    // newline.
    QTest::newRow("values escaped here") << Build([](const ServiceRequests& r) {
        return r.getUpsLogs({{QStringLiteral("from"), QStringLiteral("a&b")}});
    }) << QByteArray("<get_ups_logs><pass>D</pass><from>a&amp;b</from>\n</get_ups_logs>");
    // These values are written unchanged, so an already escaped "a&amp;b" is not escaped a second
    // time.
    QTest::newRow("values the caller escaped")
        << Build([](const ServiceRequests& r) {
               return r.setVirtualizationCenterSettings({{QStringLiteral("x"), QStringLiteral("a&amp;b")}});
           })
        << QByteArray("<set_virtualization_center_settings><pass>D</pass><x>a&amp;b</x>\n"
                      "</set_virtualization_center_settings>");
    // The caller's id 99 gives way to the id argument 7, and type 2 is added. In this row and the
    // next, entries come out in key order: id, name, type.
    QTest::newRow("type and id replace the caller's")
        << Build([](const ServiceRequests& r) {
               return r.editVirtualizationCenterHost(2, 7,
                                                     {{QStringLiteral("id"), QStringLiteral("99")},
                                                      {QStringLiteral("name"), QStringLiteral("n")}});
           })
        << QByteArray("<set_virtualization_center_edit_host><pass>D</pass><id>7</id>\n<name>n</"
                      "name>\n<type>2</type>\n"
                      "</set_virtualization_center_edit_host>");
    // The first argument becomes host_type and the second becomes host_id.
    QTest::newRow("host VMs of one host")
        << Build([](const ServiceRequests& r) { return r.getVirtualizationCenterHostVmsInfo(1, 4); })
        << QByteArray("<get_virtualization_center_hostvmsinfo><pass>D</pass><host_id>4</host_id>\n"
                      "<host_type>1</host_type>\n</get_virtualization_center_hostvmsinfo>");
}

void TestServiceRequests::text()
{
    QFETCH(Build, build);
    QFETCH(QByteArray, expected);
    QCOMPARE(build(ServiceRequests(QStringLiteral("D"))), expected);
    // The digest is the one given, and before a log-in there is none.
    QByteArray empty = expected;
    // replace changes every occurrence of the pass element, and each expected text holds exactly
    // one. An empty QString digest must therefore give an empty pass element.
    empty.replace("<pass>D</pass>", "<pass></pass>");
    QCOMPARE(build(ServiceRequests(QString())), empty);
}

LX_TEST_GUILESS_MAIN(TestServiceRequests)
#include "tst_servicerequests.moc"
