// What the link sends about a device across a restart of the service: the
// service of a new connection knows no device until it is told, and an id may
// name another device after the restart, so a request about a device goes to
// that device, is held until the service has listed its devices, or goes
// nowhere; never to another one.
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"

#include <QSignalSpy>

using Luminorix::DeviceKey;
using Luminorix::UpsSocketController;
using Standing = UpsSocketController::DeviceStanding;

namespace {
LxSim::SimDevice device(const QString& id, const QString& model)
{
    LxSim::SimDevice d = LxSim::SimDevice::named(id, model, QStringLiteral("usb"), model + id);
    d.configuration = {{QStringLiteral("shutdown_delay"), QStringLiteral("0")}};
    return d;
}

// A controller on the stand-in with devices 1 and 6, device 6 chosen.
struct Linked
{
    ServiceRig rig;
    UpsSocketController controller;

    bool start()
    {
        rig.world.setDevices({device("1", "Harrier_33"), device("6", "KitePro_USB")});
        if (!rig.listen() || !rig.connect(controller))
            return false;
        rig.logIn(controller);
        controller.sendChangeUpsOnInterface(6);
        return rig.waitForAllSent(controller);
    }
    // The service restarts with `devices`; the link reconnects by the test's hand.
    bool restart(const QList<LxSim::SimDevice>& devices)
    {
        QSignalSpy connects(&controller, &UpsSocketController::upsConnected);
        rig.server.stop();
        if (!QTest::qWaitFor([this] { return !controller.isPolling(); }, 20000))
            return false;
        rig.world.setDevices(devices);
        if (!rig.server.restart())
            return false;
        rig.server.clearRequests();
        return QTest::qWaitFor([&] { return controller.tryToConnect(), !connects.isEmpty(); }, 20000);
    }
    // The id the service had been told when it got each request named `name`.
    QStringList toldAt(const QString& name) const
    {
        QStringList told;
        QString now = QStringLiteral("-");
        for (const LxSim::SimRequest& r : rig.server.requests()) {
            if (r.name == QLatin1String("change_device_on_interface"))
                now = r.value(QStringLiteral("id"));
            else if (r.name == name)
                told << now;
        }
        return told;
    }
};
} // namespace

class TestDeviceSession : public QObject
{
    Q_OBJECT

private slots:
    void toldAtOnceOnANewConnection();
    void heldUntilTheListComes();
    void anotherModelUnderTheId_data();
    void anotherModelUnderTheId();
    void aboutAnotherDevice();
};

// The chosen device is told right after the start-up requests, before the
// model list answers and before any poll.
void TestDeviceSession::toldAtOnceOnANewConnection()
{
    Linked l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("get_ups_model_list"), 1500);
    QVERIFY(l.restart({device("1", "Harrier_33"), device("6", "KitePro_USB")}));
    QTRY_VERIFY_WITH_TIMEOUT(l.rig.server.requestNames().contains(QStringLiteral("get_password")), 20000);
    // The held session's check comes after them: nothing of the administrator's waits on it sooner.
    QCOMPARE(
        l.rig.server.requestNames().mid(0, 9),
        QStringList({"get_ups_model_list", "get_available_ports", "get_debugging_status",
                     "get_service_version", "get_shutdown_timers", "get_virtualization_center_enabled",
                     "get_virtualization_center_version", "change_device_on_interface", "get_password"}));
    QCOMPARE(l.rig.server.requests().value(7).value(QStringLiteral("id")), QStringLiteral("6"));
}

// The model list comes late: a log page asked meanwhile waits for it and then
// goes to its own device; a save is refused, since an administrator's request
// held back could outlive its session.
void TestDeviceSession::heldUntilTheListComes()
{
    Linked l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("get_ups_model_list"), 1500);
    QSignalSpy lists(&l.controller, &UpsSocketController::upsModelMessageReceived);
    QVERIFY(l.restart({device("1", "Harrier_33"), device("6", "KitePro_USB")}));
    QTRY_VERIFY_WITH_TIMEOUT(l.controller.session()->isConfirmed(), 20000);
    QVERIFY(lists.isEmpty());

    const DeviceKey own{QStringLiteral("6"), QStringLiteral("KitePro_USB")};
    bool dropped = false;
    const Standing page = l.controller.sendAbout(
        own,
        [&] {
            l.controller.getUpsLogs({{QStringLiteral("type"), QStringLiteral("messages")},
                                     {QStringLiteral("age"), QStringLiteral("older")}});
        },
        this, [&](Standing) { dropped = true; });
    QCOMPARE(page, Standing::NotYetListed);
    Standing save = Standing::Listed;
    QVERIFY(l.controller.sendAsAdministrator(l.controller.session()->stamp(), [&] {
        save = l.controller.sendAbout(own, [&] {
            l.controller.setUpsConfiguration({{QStringLiteral("shutdown_delay"), QStringLiteral("7")}});
        });
    }));
    QCOMPARE(save, Standing::NotYetListed);
    QVERIFY(l.rig.waitForAllSent(l.controller));
    QVERIFY(l.rig.requests(QStringLiteral("get_ups_logs")).isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!lists.isEmpty(), 20000);
    QVERIFY(l.rig.waitForAllSent(l.controller));
    QCOMPARE(l.toldAt(QStringLiteral("get_ups_logs")), QStringList{QStringLiteral("6")});
    QVERIFY(!dropped);
    QVERIFY(l.rig.requests(QStringLiteral("set_ups_configuration")).isEmpty());

    // Listed now: it goes at once, to its own device.
    QVERIFY(l.controller.sendAsAdministrator(l.controller.session()->stamp(), [&] {
        save = l.controller.sendAbout(own, [&] {
            l.controller.setUpsConfiguration({{QStringLiteral("shutdown_delay"), QStringLiteral("7")}});
        });
    }));
    QCOMPARE(save, Standing::Listed);
    QVERIFY(l.rig.waitForAllSent(l.controller));
    QCOMPARE(l.toldAt(QStringLiteral("set_ups_configuration")), QStringList{QStringLiteral("6")});
    QCOMPARE(l.rig.world.device(QStringLiteral("6"))->configuration.value(QStringLiteral("shutdown_delay")),
             QStringLiteral("7"));
    QVERIFY(l.rig.world.device(QStringLiteral("1"))->configuration.value(QStringLiteral("shutdown_delay")) !=
            QStringLiteral("7"));
}

void TestDeviceSession::anotherModelUnderTheId_data()
{
    QTest::addColumn<QString>("model"); // under id 6 after the restart; empty: no device 6
    QTest::newRow("another model") << "Harrier_33";
    QTest::newRow("no such id") << "";
}

// After the restart id 6 names another device, or none: nothing about the
// device of before goes out, and the one held is dropped as gone.
void TestDeviceSession::anotherModelUnderTheId()
{
    QFETCH(QString, model);
    Linked l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("get_ups_model_list"), 500);
    QSignalSpy lists(&l.controller, &UpsSocketController::upsModelMessageReceived);
    QList<LxSim::SimDevice> after{device("1", "KitePro_USB")};
    if (!model.isEmpty())
        after << device("6", model);
    QVERIFY(l.restart(after));

    const DeviceKey own{QStringLiteral("6"), QStringLiteral("KitePro_USB")};
    std::optional<Standing> dropped;
    QCOMPARE(l.controller.sendAbout(
                 own,
                 [&] {
                     l.controller.getUpsLogs({{QStringLiteral("age"), QStringLiteral("first")}});
                 },
                 this, [&](Standing why) { dropped = why; }),
             Standing::NotYetListed);
    QTRY_VERIFY_WITH_TIMEOUT(!lists.isEmpty(), 20000);
    QCOMPARE(dropped, std::optional<Standing>(Standing::Gone));
    QCOMPARE(l.controller.standing(own), Standing::Gone);
    QTRY_VERIFY_WITH_TIMEOUT(l.controller.session()->isConfirmed(), 20000);
    QVERIFY(l.controller.sendAsAdministrator(l.controller.session()->stamp(), [&] {
        QCOMPARE(l.controller.sendAbout(own,
                                        [&] {
                                            l.controller.setUpsConfiguration(
                                                {{QStringLiteral("shutdown_delay"), QStringLiteral("7")}});
                                        }),
                 Standing::Gone);
    }));
    QVERIFY(l.rig.waitForAllSent(l.controller));
    QVERIFY(l.rig.requests(QStringLiteral("get_ups_logs")).isEmpty());
    QVERIFY(l.rig.requests(QStringLiteral("set_ups_configuration")).isEmpty());
}

// A request about a device other than the chosen one tells the service of it
// first and of the chosen one again after, so the poll stays about the chosen.
void TestDeviceSession::aboutAnotherDevice()
{
    Linked l;
    QVERIFY(l.start());
    l.rig.server.clearRequests();
    QCOMPARE(l.controller.sendAbout(
                 {QStringLiteral("1"), QStringLiteral("Harrier_33")},
                 [&] {
                     l.controller.getUpsLogs({{QStringLiteral("age"), QStringLiteral("first")}});
                 }),
             Standing::Listed);
    QVERIFY(l.rig.waitForAllSent(l.controller));
    QCOMPARE(l.toldAt(QStringLiteral("get_ups_logs")), QStringList{QStringLiteral("1")});
    QStringList order;
    for (const LxSim::SimRequest& r : l.rig.server.requests())
        order << r.name + QLatin1Char(':') + r.value(QStringLiteral("id"));
    QCOMPARE(order.mid(0, 3),
             QStringList({"change_device_on_interface:1", "get_ups_logs:", "change_device_on_interface:6"}));
}

LX_TEST_GUILESS_MAIN(TestDeviceSession)
#include "tst_devicesession.moc"
