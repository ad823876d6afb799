/*
 * Runs a simulated service, a SimServer answering from a SimWorld, on a loopback port, and points
 * a UpsSocketController at it. A test builds the rig, calls listen or listenAt, then attach or
 * connect for its controller. The wait helpers poll the server's request log and client count
 * through QTest::qWaitFor, so the event loop keeps delivering traffic while they wait. The timing
 * presets decide whether the controller's own timers can fire during a test at all.
 */
#include "servicerig.h"

#include "tools/sim/handlertable.h"

#include <QSignalSpy>
#include <QtTest>

ServiceRig::Timing ServiceRig::quietTiming()
{
    // Ten-minute intervals outlast any test, so no reconnect, poll, answer or silence timer fires
    // by itself; busyMs and sentSecondMs keep whatever a default Timing holds.
    Timing t;
    t.reconnectMs = 600000;
    t.pollMs = 600000;
    t.startupPauseMs = 0;
    t.answerMs = 600000;
    t.silenceMs = 600000;
    return t;
}

ServiceRig::Timing ServiceRig::shortTiming()
{
    Timing t;
    // A 100 ms reconnect and a 40 ms poll let the link reconnect and poll on its own several times
    // within one test.
    t.reconnectMs = 100;
    t.pollMs = 40;
    t.startupPauseMs = 0;
    // The stand-in answers; a loaded machine must not make it look silent.
    t.answerMs = 600000;
    t.silenceMs = 600000;
    return t;
}

ServiceRig::Timing ServiceRig::scaledTiming(int scale)
{
    Timing t;
    // Each interval in the list is divided by `scale` through a pointer to member, with integer
    // division: scale 10 turns 2000 ms into 200. `scale` must not be 0.
    for (int Timing::*ms : {&Timing::reconnectMs, &Timing::pollMs, &Timing::answerMs, &Timing::silenceMs,
                            &Timing::busyMs, &Timing::sentSecondMs})
        t.*ms /= scale;
    // Set to zero outright rather than divided.
    t.startupPauseMs = 0;
    return t;
}

ServiceRig::ServiceRig()
{
    // An interval of 0 freezes the measured values, so a test sees the same values in every reply.
    world.setDriftInterval(0);
}

ServiceRig::~ServiceRig()
{
    // Stopping here runs before any member is destroyed; `world` goes before `server` in reverse
    // declaration order, and the installed handlers hold a pointer to it.
    server.stop();
}

bool ServiceRig::listen(bool answering)
{
    // With `answering` false no handler is installed, so requests are logged but never answered.
    // Port 0 lets the system choose a free port, which attach reads back through server.port().
    if (answering)
        LxSim::installHandlers(world, server.responder());
    return server.listen(QHostAddress::LocalHost, 0);
}

bool ServiceRig::listenAt(const QHostAddress& address, quint16 port)
{
    LxSim::installHandlers(world, server.responder());
    return server.listen(address, port);
}

void ServiceRig::attach(Luminorix::UpsSocketController& controller, const Timing& timing) const
{
    // Always the loopback address, so this needs listen, or listenAt on a loopback address, to
    // have run first.
    controller.setHost(QStringLiteral("127.0.0.1"));
    controller.setPort(server.port());
    controller.setTiming(timing);
}

bool ServiceRig::connect(Luminorix::UpsSocketController& controller) const
{
    attach(controller, quietTiming());
    // The spy exists before startReconnecting, so even an immediate configuration is counted.
    QSignalSpy configuration(&controller, &Luminorix::UpsSocketController::upsConfiguration);
    controller.startReconnecting();
    return QTest::qWaitFor([&] { return !configuration.isEmpty(); }, 20000);
}

void ServiceRig::logIn(Luminorix::UpsSocketController& controller) const
{
    // The controller is given the world's administrator digest, not the plain password.
    controller.setPassword(world.adminDigest());
}

bool ServiceRig::waitForRequests(int count) const
{
    // Uses >= so requests beyond `count` still end the wait; it gives up after 20 s.
    return QTest::qWaitFor([&] { return server.requests().size() >= count; }, 20000);
}

bool ServiceRig::waitForAllSent(Luminorix::UpsSocketController& controller)
{
    // Only the main window listens to the version, and it is asked for at every start.
    const QString fence = QStringLiteral("get_service_version");
    // Only entries logged after this count are searched, so an earlier version request cannot be
    // mistaken for the fence.
    const int before = server.requests().size();
    controller.getServiceVersion();
    int at = -1;
    const bool arrived = QTest::qWaitFor(
        [&] {
            const QList<LxSim::SimRequest> log = server.requests();
            // qMin guards a log that became shorter than `before`; `at` keeps the found index
            // across polls and stops the scan.
            for (int i = qMin(before, log.size()); i < log.size() && at < 0; ++i) {
                if (log.at(i).name == fence)
                    at = i;
            }
            return at >= 0;
        },
        20000);
    if (arrived)
        server.forgetRequest(at);
    return arrived;
}

bool ServiceRig::waitForClients(int count) const
{
    // Exact equality, so waitForClients(0) waits until every client has left.
    return QTest::qWaitFor([&] { return server.clientCount() == count; }, 20000);
}

QList<LxSim::SimRequest> ServiceRig::requests(const QString& name) const
{
    QList<LxSim::SimRequest> found;
    for (const LxSim::SimRequest& request : server.requests()) {
        if (request.name == name)
            found.append(request);
    }
    return found;
}

void ServiceRig::setDevicesNamedInReplies(const QStringList& ids)
{
    QList<LxSim::SimDevice> devices;
    for (const QString& id : ids) {
        // Every id gets the same model and communication; only the id and the firmware text
        // differ, e.g. id "2" gives "fw-2".
        LxSim::SimDevice d =
            LxSim::SimDevice::named(id, QStringLiteral("KitePro_USB"), QStringLiteral("usb"), id);
        d.fixedState = {{QStringLiteral("firmware_version"), QStringLiteral("fw-") + id}};
        d.configuration = {{QStringLiteral("firmware_version"), QStringLiteral("fw-") + id}};
        devices.append(d);
    }
    // Replaces all of the world's devices.
    world.setDevices(devices);
}
