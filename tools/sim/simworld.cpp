/*
 * SimWorld holds the state a simulated service answers from: devices and which one each connection
 * chose, serial ports, the administrator password digest, application settings, virtualization
 * hosts, actions and settings, and per-request failures, delays and mutes. The request handlers
 * are installed elsewhere and reach this state through friend access and the accessors.
 * gateAnswers puts gate in front of every handler of a responder, so refusals, mutes and delays
 * apply to all answers alike. A timer calls drift, which moves every device's measurements with
 * one shared seeded generator, while churnStatuses rotates statuses only when called. The
 * constructor sets the default settings, two actions and the hosts, and loadDemo then replaces the
 * devices and builds the computer and group payloads from them.
 */
#include "simworld.h"

#include "common/helpers.h"
#include "simrequest.h"
#include "simresponder.h"

#include <QSet>
#include <QTimer>

namespace LxSim {

// Only a digest of this password is kept: the constructor hashes it into adminPasswordDigest.
const QString SimWorld::defaultAdminPassword = QStringLiteral("Quillmarberon");

namespace {
// Every device made here starts with log_params "3"; loadDemo overrides it for the three-phase UPS
// ("7") and clears it for the virtual UPS.
SimDevice makeDevice(const QString& id, const QString& model, const QString& communication,
                     const QString& name)
{
    SimDevice d = SimDevice::named(id, model, communication, name);
    d.log_params = QStringLiteral("3"); // the parameters and messages logs
    return d;
}
} // namespace

// The generator gets a fixed seed, so the drift sequence repeats from run to run until seed() is
// called; ports() reports exactly these four port names, in this order.
SimWorld::SimWorld(QObject* parent)
    : QObject(parent), portNames({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                  QStringLiteral("COM4")}),
      adminPasswordDigest(hashPassword(defaultAdminPassword)), driftTimer(new QTimer(this)), random(2323)
{
    // isMuted measures mute windows in milliseconds from this start, so the clock must be running
    // before any request is gated.
    clock.start();
    // An ordered list of key and value pairs; setAppConfigurationValue replaces an entry in place,
    // so this order survives edits.
    appConfiguration = {
        {QStringLiteral("smtp2_security_type"), QStringLiteral("tls")},
        {QStringLiteral("smtp2_server"), QStringLiteral("mail.example.org")},
        {QStringLiteral("smtp2_port"), QStringLiteral("587")},
        {QStringLiteral("smtp2_timeout"), QStringLiteral("30")},
        {QStringLiteral("smtp2_sender_address"), QStringLiteral("ups@example.org")},
        {QStringLiteral("smtp2_authentication"), QStringLiteral("1")},
        {QStringLiteral("smtp2_user"), QStringLiteral("ups")},
        {QStringLiteral("smtp2_pass"), QStringLiteral("secret")},
        {QStringLiteral("log_files_path"), QStringLiteral("C:\\ProgramData\\Luminorix\\logs")},
        {QStringLiteral("run_on_boot"), QStringLiteral("1")}};
    // The two default actions get ids 1 and 2, so the first
    // set_virtualization_center_action_list_add gives id 3 (the highest id plus one).
    ReplyBuilder::Action hosts;
    hosts.id = 1;
    hosts.name = QStringLiteral("Power off host A");
    hosts.powerOffHostsAfterVmShutdown = true;
    hosts.targets = {{1, 1, {-1}}};
    // Running this action marks each machine its targets select as pa_power_suspend; the next
    // hostvmsinfo report of that host turns it into ps_suspended.
    ReplyBuilder::Action files;
    files.id = 2;
    files.name = QStringLiteral("Suspend the file server");
    files.type = QStringLiteral("suspend");
    files.targets = {{1, 2, {5}}};
    vcActions = {hosts, files};
    // The timer is only connected here and stays stopped; drift runs only after setDriftInterval
    // gets a positive interval.
    connect(driftTimer, &QTimer::timeout, this, &SimWorld::drift);
    loadVcHosts();
}

// The old device list is replaced by setDevices, but groupsByUps is not cleared: its entries for
// ids 1 to 6 are overwritten and any other ids stay.
void SimWorld::loadDemo()
{
    QList<SimDevice> demo;

    SimDevice three = makeDevice(QStringLiteral("1"), QStringLiteral("Harrier33_SNMP"),
                                 QStringLiteral("snmp"), QStringLiteral("Server room"));
    three.ip = QStringLiteral("192.168.10.21");
    three.read = QStringLiteral("public");
    three.write = QStringLiteral("private");
    three.snmp_ver = QStringLiteral("v2c");
    three.serial_no = QStringLiteral("H33-0042117");
    three.power_compensation = true;
    three.log_params = QStringLiteral("7");
    demo.append(three);

    // Unit 1 becomes device "2" with unit address "1" and is the master; unit 2 becomes device "3"
    // with address "2".
    for (int unit = 1; unit <= 2; ++unit) {
        SimDevice member = makeDevice(QString::number(unit + 1), QStringLiteral("HarrierRT_6_10_USB"),
                                      QStringLiteral("usb"), QString());
        member.parallel_unit = true;
        member.unit_address = QString::number(unit);
        member.master = unit == 1;
        member.output_socket1 = true;
        demo.append(member);
    }

    SimDevice virtualUps =
        makeDevice(QStringLiteral("4"), QStringLiteral("Virtual_Device"), QString(), QString());
    // These are the ids of the two parallel units made above, so the virtual UPS is built from
    // them.
    virtualUps.phy_ids = QStringList{QStringLiteral("2"), QStringLiteral("3")};
    virtualUps.log_params.clear();
    demo.append(virtualUps);

    SimDevice generator = makeDevice(QStringLiteral("5"), QStringLiteral("Ibis_SNMP"), QStringLiteral("snmp"),
                                     QStringLiteral("Generator yard"));
    generator.ip = QStringLiteral("192.168.10.40");
    generator.read = QStringLiteral("public");
    generator.write = QStringLiteral("private");
    generator.snmp_ver = QStringLiteral("v1");
    generator.ups_shutdown_supported = false;
    demo.append(generator);

    SimDevice serial = makeDevice(QStringLiteral("6"), QStringLiteral("KitePro_Rack_RS232"),
                                  QStringLiteral("rs232"), QStringLiteral("Reception"));
    // Because this device holds COM3, ports() reports COM3 as taken and the other three as free.
    serial.com_port = QStringLiteral("COM3");
    serial.output_socket1 = true;
    serial.output_socket2 = true;
    demo.append(serial);

    // setDevices fills default measurements for every demo device, because none of them was given
    // measurements or a fixed state.
    setDevices(demo);

    // The networked computers: this machine and an office PC, each UPS's
    // Default group holding the first.
    computers = QStringLiteral(
        "<computer><computer_name>Server</computer_name><computer_address>127.0.0.1</computer_address>"
        "<computer_password></computer_password><computer_configId>0</computer_configId></computer>"
        "<computer><computer_name>Office</computer_name><computer_address>192.168.10.60</computer_address>"
        "<computer_password>netclient</computer_password>"
        "<computer_configId>1</computer_configId></computer>");
    // Keyed by the Office computer's address, with the same plain password as its entry in the
    // payload above, so the digest sent for get_netclient_pass matches what the panel holds.
    netclientPasswords.insert(QStringLiteral("192.168.10.60"), QStringLiteral("netclient"));
    // This runs after setDevices, so each of the six demo ids gets a Default group with configId 0
    // holding computer configId 0, the Server entry; eventsByUps is left alone.
    for (const SimDevice& device : qAsConst(deviceList)) {
        groupsByUps.insert(
            device.id,
            QStringLiteral("<ups_id>%1</ups_id><group><group_name>Default</group_name>"
                           "<group_configId>0</group_configId><computers><computer>"
                           "<computer_configId>0</computer_configId></computer></computers></group>")
                .arg(device.id));
    }
}

// A device that already has measurements or a fixed state keeps them; only devices with both empty
// get defaults.
void SimWorld::setDevices(const QList<SimDevice>& devices)
{
    deviceList = devices;
    for (SimDevice& d : deviceList) {
        if (d.measurements.isEmpty() && d.fixedState.isEmpty())
            d.fillDefaults();
    }
}

const QString SimWorld::aboutKey = QStringLiteral("answered_about");

// Returns the first device with this id, as a pointer into deviceList; it must not be kept once
// the list is reassigned, for example by setDevices or loadDemo.
SimDevice* SimWorld::device(const QString& id)
{
    for (SimDevice& d : deviceList) {
        if (d.id == id)
            return &d;
    }
    return nullptr;
}

// If no connection has chosen a device, value() gives an empty id and the loop finds no match. An
// empty device list gives an empty id.
QString SimWorld::currentDeviceId(int connection) const
{
    // A client that chose nothing, or chose a device removed since, sees the first.
    const QString chosen = selections.value(connection);
    for (const SimDevice& d : deviceList) {
        if (d.id == chosen)
            return chosen;
    }
    return deviceList.isEmpty() ? QString() : deviceList.first().id;
}

// Gives null only when the device list is empty, since currentDeviceId otherwise falls back to the
// first device.
SimDevice* SimWorld::currentDevice(const SimRequest& request)
{
    return device(currentDeviceId(request.connection));
}

// Ids that are not numbers count as 0. Gaps are not reused: with devices "1" and "5" the next id
// is "6", with the demo set it is "7", and with no devices it is "1".
QString SimWorld::nextFreeId() const
{
    int highest = 0;
    for (const SimDevice& d : deviceList)
        highest = qMax(highest, d.id.toInt());
    return QString::number(highest + 1);
}

// A port counts as free when no device's com_port equals its name; with the demo set this gives
// COM1, COM2 and COM4 free and COM3 taken.
QList<QPair<QString, bool>> SimWorld::ports() const
{
    QList<QPair<QString, bool>> out;
    for (const QString& name : portNames) {
        bool free = true;
        for (const SimDevice& d : deviceList)
            free = free && d.com_port != name;
        out.append({name, free});
    }
    return out;
}

void SimWorld::setAdminPassword(const QString& plain)
{
    adminPasswordDigest = hashPassword(plain);
}

// The status text is stored as given, without checking it against known keywords, and no changed
// signal is sent.
bool SimWorld::setDeviceStatus(const QString& id, const QString& status)
{
    SimDevice* d = device(id);
    if (!d)
        return false;
    d->status = status;
    return true;
}

// Each call moves on from where the last one stopped. With six devices, statusChurn 2 and the
// cursor at 0, devices 0 and 1 advance, and the next call advances 2 and 3.
void SimWorld::churnStatuses()
{
    static const QStringList round{QStringLiteral("on_power_line"), QStringLiteral("on_battery"),
                                   QStringLiteral("bypass"), QStringLiteral("no_communication")};
    // Capping at the list size means no device changes twice in one call, and an empty list gives
    // 0 steps, so the modulo below never divides by zero.
    const int count = qMin(statusChurn, deviceList.size());
    for (int i = 0; i < count; ++i) {
        // Wrapping at every step keeps the cursor in range even after the list has shrunk since
        // the last call.
        churnCursor %= deviceList.size();
        SimDevice& d = deviceList[churnCursor++];
        // A status outside the round starts it.
        d.status = round.at((round.indexOf(d.status) + 1) % round.size());
    }
}

// QTimer::start restarts a running timer, so a new positive value simply replaces the old
// interval.
void SimWorld::setDriftInterval(int ms)
{
    if (ms <= 0)
        driftTimer->stop();
    else
        driftTimer->start(ms);
}

// All devices draw from one generator in list order, so reordering the devices changes which
// numbers each one gets.
void SimWorld::drift()
{
    for (SimDevice& d : deviceList)
        d.drift(random);
}

// Host A keeps the default type 1 and port 22. The File server on host B starts suspended with
// pa_power_on pending, which the first hostvmsinfo report for host B turns into ps_powered_on.
void SimWorld::loadVcHosts()
{
    using Machine = ReplyBuilder::Machine;
    VcHost a;
    a.id = 1;
    a.name = QStringLiteral("Host A");
    a.address = QStringLiteral("esxi-a.lab.local");
    a.userName = QStringLiteral("root");
    a.version = QStringLiteral("ESXi 7.0.3");
    a.machines = {
        Machine{1, QStringLiteral("Luminorix manager"), QStringLiteral("ps_powered_on"),
                QStringLiteral("pa_no_action")},
        Machine{2, QStringLiteral("Mail"), QStringLiteral("ps_powered_on"), QStringLiteral("pa_no_action")},
        Machine{3, QStringLiteral("Build"), QStringLiteral("ps_powered_off"),
                QStringLiteral("pa_no_action")}};
    VcHost b;
    b.id = 2;
    b.name = QStringLiteral("Host B");
    b.address = QStringLiteral("10.0.40.12");
    b.port = 2222;
    b.userName = QStringLiteral("ops");
    b.version = QStringLiteral("ESXi 8.0.1");
    b.machines = {Machine{5, QStringLiteral("File server"), QStringLiteral("ps_suspended"),
                          QStringLiteral("pa_power_on")}};
    // A host of another type: listed, but neither loaded nor tested by the panel.
    VcHost c;
    // Cluster C shares id 1 with host A, so lookups have to match on type as well as id to tell
    // them apart.
    c.type = 2;
    c.id = 1;
    c.name = QStringLiteral("Cluster C");
    c.status = QStringLiteral("hs_host_invalid");
    c.errorInfo = QStringLiteral("certificate expired");
    vcHosts = {a, b, c};
    vcSettings = {{QStringLiteral("email_notifications_enabled"), QStringLiteral("1")},
                  {QStringLiteral("email_notifications_recipients"), QStringLiteral("admin@example.com")},
                  {QStringLiteral("forced_poweroff_timeout_vms"), QStringLiteral("600")},
                  {QStringLiteral("master_shutdown_delay"), QStringLiteral("180")}};
}

// Matches on both type and id. The pointer points into vcHosts and is no longer valid once
// setVcHosts replaces the list.
SimWorld::VcHost* SimWorld::vcHost(int type, int id)
{
    for (VcHost& h : vcHosts) {
        if (h.type == type && h.id == id)
            return &h;
    }
    return nullptr;
}

// The two sets share no name, so the order of the checks below does not change the outcome; every
// name in neither set gets NoAnswer.
SimWorld::Refusal SimWorld::refusalOf(const QString& request)
{
    static const QSet<QString> withResult{QStringLiteral("set_virtualization_center_add_new_esxisshhost"),
                                          QStringLiteral("set_virtualization_center_edit_host"),
                                          QStringLiteral("set_virtualization_center_test_esxisshhost"),
                                          QStringLiteral("set_virtualization_center_host_management"),
                                          QStringLiteral("set_virtualization_center_action_list_add"),
                                          QStringLiteral("set_virtualization_center_action_list_edit"),
                                          QStringLiteral("set_virtualization_center_action_list_delete"),
                                          QStringLiteral("set_virtualization_center_action_run"),
                                          QStringLiteral("smtp2_send_test_mail")};
    // What only the administrator may change.
    static const QSet<QString> administrative{QStringLiteral("set_new_ups"),
                                              QStringLiteral("change_ups"),
                                              QStringLiteral("remove_ups"),
                                              QStringLiteral("change_log_config"),
                                              QStringLiteral("set_ups_configuration"),
                                              QStringLiteral("change_password"),
                                              QStringLiteral("change_netclient_password"),
                                              QStringLiteral("application_configuration"),
                                              QStringLiteral("groups"),
                                              QStringLiteral("events"),
                                              QStringLiteral("all_computers"),
                                              QStringLiteral("remove_computer"),
                                              QStringLiteral("set_virtualization_center_enabled"),
                                              QStringLiteral("set_virtualization_center_settings"),
                                              QStringLiteral("set_virtualization_center_remove_host")};
    if (withResult.contains(request))
        return Refusal::ErrorResult;
    if (administrative.contains(request))
        return Refusal::WrongPassword;
    return Refusal::NoAnswer;
}

// An empty text removes the entry, so the request is answered normally again.
void SimWorld::failRequest(const QString& request, const QString& text)
{
    if (text.isEmpty())
        failures.remove(request);
    else
        failures.insert(request, text);
}

// A zero or negative delay removes the entry, and requestDelay then reports 0.
void SimWorld::delayRequest(const QString& request, int ms)
{
    if (ms <= 0)
        delays.remove(request);
    else
        delays.insert(request, ms);
}

// An empty or reversed window removes the mute; otherwise a later call for the same request
// replaces the earlier window.
void SimWorld::muteRequest(const QString& request, qint64 fromMs, qint64 toMs)
{
    if (toMs <= fromMs)
        mutes.remove(request);
    else
        mutes.insert(request, {fromMs, toMs});
}

// The window includes its start and excludes its end. With a window from 1000 to 3000, the request
// is answered at 999 and at 3000, and muted from 1000 up to 2999.
bool SimWorld::isMuted(const QString& request) const
{
    const auto window = mutes.constFind(request);
    if (window == mutes.constEnd())
        return false;
    const qint64 now = clock.elapsed();
    return now >= window->first && now < window->second;
}

// For ErrorResult requests the handler reads requestFailure itself and puts the text into its
// result. For any other refused or muted request the handler is not called, so no state changes
// and no changed signal is sent.
SimReplies SimWorld::gate(const SimRequest& request,
                          const std::function<SimReplies(const SimRequest&)>& handler)
{
    // A result that reports the error is the handler's to build; the other
    // refusals leave the world untouched and say nothing.
    if (failures.contains(request.name) && refusalOf(request.name) != Refusal::ErrorResult)
        return {};
    // A service that drops a request for a while says nothing of it.
    if (isMuted(request.name))
        return {};
    SimReplies replies = handler(request);
    // value() gives 0 for a request with no delay set. The delay is added to any delay a reply
    // already has: a reply at 500 ms with a 200 ms delay goes out at 700 ms.
    const int delay = delays.value(request.name);
    for (SimReply& reply : replies)
        reply.delayMs += delay;
    return replies;
}

void SimWorld::gateAnswers(SimResponder& responder)
{
    // The lambda captures this, so the world must outlive every answer the responder still gates.
    responder.setGate([this](const SimRequest& request, const SimResponder::Handler& handler) {
        return gate(request, handler);
    });
}

// Searches linearly and updates only the first entry with this key; a new key is appended at the
// end of the list.
void SimWorld::setAppConfigurationValue(const QString& key, const QString& value)
{
    for (auto& entry : appConfiguration) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    appConfiguration.append({key, value});
}

} // namespace LxSim
