// luminorix-sim: the stand-in service with its demo world, for manual runs of
// the control panel against a service that is not there.
#include "common/unixsignalwatcher.h"
#include "handlertable.h"
#include "replybuilder.h"
#include "simdiscovery.h"
#include "simoptions.h"
#include "simscript.h"
#include "simserver.h"
#include "simworld.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QQueue>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

using namespace LxSim;

namespace {
// How long a restart keeps the port closed: long enough for a client to see
// its connection refused once.
constexpr int restartDownMs = 500;
// Also the default value of --trickle-ms, so its help text and the parsed value agree.
constexpr int defaultTrickleMs = 1000;

QTextStream& err()
{
    // One stderr stream, made on first use and shared by every message; Qt::endl flushes each
    // line.
    static QTextStream stream(stderr);
    return stream;
}

// Reports a bad option; the caller ends with 2.
bool refuse(const QString& message)
{
    err() << "luminorix-sim: " << message << Qt::endl;
    // Always false, so a caller can write return refuse(...) and main then ends with 2.
    return false;
}

// Takes a switch's values (the last one counts unless a list is kept) into the
// options; what was expected when a value is wrong, or an empty text.
using Take = std::function<QString(const QStringList& values, SimOptions& options)>;

// One switch of the command line, and where it goes. A new switch is one more row.
struct Switch
{
    // Carries the value name and any default, which parseOptions relies on to decide whether the
    // row is taken.
    QCommandLineOption option;
    // Gets every value given for the switch, or its defaults.
    Take take;
};

Take text(QString SimOptions::*field)
{
    return [field](const QStringList& values, SimOptions& options) {
        // The last value wins, so --password a --password b keeps b.
        options.*field = values.constLast();
        return QString();
    };
}

Take texts(QStringList SimOptions::*field)
{
    return [field](const QStringList& values, SimOptions& options) {
        // Keeps every value in the order given, for the repeatable switches.
        options.*field = values;
        return QString();
    };
}

Take flag(bool SimOptions::*field)
{
    // Never reads its values; it only runs when the switch is set, since a flag has no default.
    return [field](const QStringList&, SimOptions& options) {
        options.*field = true;
        return QString();
    };
}

// A whole number of at least `least`.
Take number(int SimOptions::*field, int least, const QString& expected)
{
    return [=](const QStringList& values, SimOptions& options) {
        bool ok = false;
        // A value that does not parse, or one below `least`, returns `expected` and leaves the
        // field as it was: with least 0, "abc" or "-5" is refused.
        const int value = values.constLast().toInt(&ok);
        if (!ok || value < least)
            return expected;
        options.*field = value;
        return QString();
    };
}

Take duration(int SimOptions::*field, int least = 0)
{
    // Accepts 0; --trickle-ms passes least 1 so a pause can never be zero. A switch left unset
    // keeps its SimOptions value, and scheduleMishaps treats a negative one as off.
    return number(field, least, QStringLiteral("a time in ms"));
}

Switch option(const QString& name, const QString& help, const QString& valueName, const Take& take,
              const QString& defaultValue = QString())
{
    // A non-empty default makes parseOptions take the row even when the switch is absent.
    return {QCommandLineOption(name, help, valueName, defaultValue), take};
}

// Where it listens, what it reports of itself, and how much it tells.
QList<Switch> serviceSwitches()
{
    const Take address = [](const QStringList& values, SimOptions& options) {
        // setAddress fails on text that is not an IP address, which gives "an address".
        return options.address.setAddress(values.constLast()) ? QString() : QStringLiteral("an address");
    };
    const Take port = [](const QStringList& values, SimOptions& options) {
        bool ok = false;
        // Parsed unsigned and then bounded, so "70000" or "-1" is refused as "a port" and the cast
        // to quint16 cannot wrap.
        const uint value = values.constLast().toUInt(&ok);
        if (!ok || value > 65535)
            return QStringLiteral("a port");
        options.port = quint16(value);
        return QString();
    };
    // Address, port and password have defaults, so their takes always run and fill `options` even
    // when none of them is given.
    return {
        option(QStringLiteral("address"), QStringLiteral("Address to listen on (default 127.0.0.1)."),
               QStringLiteral("address"), address, QStringLiteral("127.0.0.1")),
        option(QStringLiteral("port"), QStringLiteral("TCP port (default 12323)."), QStringLiteral("port"),
               port, QStringLiteral("12323")),
        option(QStringLiteral("password"),
               QStringLiteral("Administrator password (default %1).").arg(SimWorld::defaultAdminPassword),
               QStringLiteral("password"), text(&SimOptions::password), SimWorld::defaultAdminPassword),
        {QCommandLineOption(QStringLiteral("debugging"),
                            QStringLiteral("Report the service's debug mode as on.")),
         flag(&SimOptions::debugging)},
        {QCommandLineOption(QStringLiteral("verbose"), QStringLiteral("Also log every reply that is sent.")),
         flag(&SimOptions::verbose)},
        option(
            QStringLiteral("first-state-file"),
            QStringLiteral("Write the wall-clock time (ms since the epoch) of the first device state sent."),
            QStringLiteral("file"), text(&SimOptions::firstStateFile)),
        option(QStringLiteral("trace"),
               QStringLiteral("Write a line to FILE for each device state and configuration asked for and "
                              "answered (when it goes out) and each device chosen: the wall-clock time in "
                              "ms, the client, asked, answered or told, state, configuration or -, and the "
                              "device it is about."),
               QStringLiteral("file"), text(&SimOptions::traceFile)),
    };
}

// The devices, their values and what the service's other parts report.
QList<Switch> worldSwitches()
{
    // parseLayout writes options.layout only on success; on failure the accepted names are
    // returned as the expectation.
    const Take layout = [](const QStringList& values, SimOptions& options) {
        return ReplyBuilder::parseLayout(values.constLast(), &options.layout)
                   ? QString()
                   : QStringLiteral("flat, indented, nested or value-after");
    };
    // Status and countdown texts are only stored here; SimOptions::apply checks them later, in
    // buildWorld.
    return {
        option(QStringLiteral("drift-ms"),
               QStringLiteral("Interval of the measured values' drift, 0 to freeze them (default 2000)."),
               QStringLiteral("ms"), duration(&SimOptions::driftMs), QStringLiteral("2000")),
        option(QStringLiteral("status"),
               QStringLiteral("Status keyword of a demo device, as ID=KEYWORD (e.g. 1=on_battery for the "
                              "three-phase UPS); may be repeated."),
               QStringLiteral("ID=KEYWORD"), texts(&SimOptions::statuses)),
        option(QStringLiteral("countdown"),
               QStringLiteral("A pending shutdown timer, as ID:SECONDS (e.g. 1:540); may be repeated."),
               QStringLiteral("ID:SECONDS"), texts(&SimOptions::countdowns)),
        option(
            QStringLiteral("smtp-test"),
            QStringLiteral("How a test mail ends: success, failure (authentication refused), silence (no "
                           "report at all) or a status (e.g. 0, -1, 200: \"testing\", then a report of that "
                           "status). Default success."),
            QStringLiteral("outcome"), text(&SimOptions::smtpTest)),
        option(
            QStringLiteral("reply-layout"),
            QStringLiteral("How the device state and the configuration lay out their parameters: flat, "
                           "indented, nested (each parameter holds the next) or value-after (the value once "
                           "more as bare text after each element). Default value-after."),
            QStringLiteral("layout"), layout, QStringLiteral("value-after")),
        option(
            QStringLiteral("scene"),
            QStringLiteral("The devices to start with: demo (default), single (one UPS on mains) or battery "
                           "(a three-phase UPS on battery with a shutdown counting down) or many:N (N UPSes "
                           "on mains)."),
            QStringLiteral("name"), text(&SimOptions::scene), QStringLiteral("demo")),
        option(QStringLiteral("discoverable"),
               QStringLiteral("A networked computer that answers the panel's discovery datagram (UDP port "
                              "12322), reported as discovered; may be repeated."),
               QStringLiteral("address"), texts(&SimOptions::discoverable)),
        {QCommandLineOption(QStringLiteral("name-device"),
                            QStringLiteral("Every device state and configuration also names the device it is "
                                           "about, as %1 (the service's do not).")
                                .arg(SimWorld::aboutKey)),
         flag(&SimOptions::aboutInReplies)},
        option(QStringLiteral("status-churn"),
               QStringLiteral("On every status poll K devices change their status, round the states "
                              "on_power_line, on_battery, bypass and no_communication (default 0)."),
               QStringLiteral("K"),
               number(&SimOptions::statusChurn, 0, QStringLiteral("a number of devices")),
               QStringLiteral("0")),
    };
}

// Refusals, late answers and the centre's hosts, by request.
QList<Switch> scriptSwitches()
{
    // Failures, delays and mutes are stored as raw text and checked later by SimScript in
    // applyScripts; only --slow-job is checked while parsing.
    return {
        option(
            QStringLiteral("fail"),
            QStringLiteral("Refuse a request the way the service refuses it, TEXT (default \"%1\") telling "
                           "why, e.g. set_virtualization_center_host_management=Denied; may be repeated. %2")
                .arg(SimScript::defaultFailure, SimScript::refusalForms()),
            QStringLiteral("REQUEST[=TEXT]"), texts(&SimOptions::fails)),
        option(QStringLiteral("delay"),
               QStringLiteral("Every answer to a request comes MS late, e.g. get_ups_device_state=3000 or "
                              "get_virtualization_center_host_list=3000; may be repeated."),
               QStringLiteral("REQUEST=MS"), texts(&SimOptions::delays)),
        {QCommandLineOption(
             QStringLiteral("in-order"),
             QStringLiteral("Answer in the order asked, as the service does: a late answer (--delay) holds "
                            "back every answer after it, instead of letting them pass.")),
         flag(&SimOptions::inOrder)},
        option(
            QStringLiteral("mute"),
            QStringLiteral("Leave every request REQUEST unanswered from FROM_MS to TO_MS after start, "
                           "then answer it again, e.g. get_ups_device_state=20000:30000; may be repeated."),
            QStringLiteral("REQUEST=FROM_MS:TO_MS"), texts(&SimOptions::mutes)),
        option(
            QStringLiteral("slow-job"),
            QStringLiteral("Work one request at a time, as the service does: REQUEST takes MS to answer, "
                           "and meanwhile nothing else is read, answered or accepted, so every other "
                           "request waits behind it, e.g. set_virtualization_center_test_esxisshhost=40000."),
            QStringLiteral("REQUEST=MS"),
            [](const QStringList& values, SimOptions& options) {
                // Fills both the request name and its time in one step, or refuses the value.
                return SimScript::parseDelay(values.constLast(), &options.slowJob, &options.slowJobMs)
                           ? QString()
                           : QStringLiteral("REQUEST=MS with REQUEST a request the stand-in answers");
            }),
        option(QStringLiteral("vc-hosts"),
               QStringLiteral("The virtualization centre holds N ESXi hosts with M machines each in place of "
                              "the demo hosts, as N\u00d7M or NxM (e.g. 100000x0, 1x30000)."),
               QStringLiteral("NxM"), text(&SimOptions::vcHosts)),
    };
}

// What goes wrong with the service as a whole, at its time after listening.
QList<Switch> mishapSwitches()
{
    // None of these act here; scheduleMishaps arms each one whose value is not negative.
    return {
        option(QStringLiteral("restart-after"),
               QStringLiteral("Restart the service side once, MS after it starts listening: every client is "
                              "dropped, and the port is closed for %1 ms and then listened on again.")
                   .arg(restartDownMs),
               QStringLiteral("MS"), duration(&SimOptions::restartAfter)),
        option(QStringLiteral("restart-password"),
               QStringLiteral("With --restart-after: the service comes back holding this administrator "
                              "password, as if it had been changed while it was down."),
               QStringLiteral("password"), text(&SimOptions::restartPassword)),
        option(QStringLiteral("restart-scene"),
               QStringLiteral("With --restart-after: the service comes back with the devices of this scene, "
                              "so an id may name another device than before (e.g. --scene battery "
                              "--restart-scene single)."),
               QStringLiteral("name"), text(&SimOptions::restartScene)),
        option(QStringLiteral("busy"),
               QStringLiteral("Be busy once, 2000 ms after the first client connects: say daemon_is_busy, "
                              "then for MS read, answer and accept nothing, as a service at work does, then "
                              "say daemon_is_ready and answer what came meanwhile."),
               QStringLiteral("MS"), duration(&SimOptions::busyMs)),
        option(
            QStringLiteral("hang-after"),
            QStringLiteral("Hang MS after it starts listening: read, answer and send nothing and accept no "
                           "client, while every connection stays open (kill -STOP does the same by hand)."),
            QStringLiteral("MS"), duration(&SimOptions::hangAfter)),
        option(QStringLiteral("trickle-after"),
               QStringLiteral("MS after it starts listening, the next reply to each client goes out as its "
                              "frame header, then one byte every --trickle-ms, never its last byte; later "
                              "replies wait behind it."),
               QStringLiteral("MS"), duration(&SimOptions::trickleAfter)),
        option(
            QStringLiteral("trickle-ms"),
            QStringLiteral("Pause between the bytes of a trickled reply (default %1).").arg(defaultTrickleMs),
            QStringLiteral("MS"), duration(&SimOptions::trickleMs, 1), QString::number(defaultTrickleMs)),
    };
}

bool parseOptions(const QCoreApplication& app, SimOptions* options)
{
    // Every row is added, the command line is processed, and then each row that was given, or that
    // has a default, is handed to its take in list order.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in for the monitoring service: answers the control panel's protocol from a "
                       "small demo world and logs every request to stderr. Stop it with Ctrl+C."));
    parser.addHelpOption();
    const QList<Switch> switches = serviceSwitches() + worldSwitches() + scriptSwitches() + mishapSwitches();
    for (const Switch& s : switches)
        parser.addOption(s.option);
    // QCommandLineParser::process handles --help and unknown switches itself and ends the program
    // on them.
    parser.process(app);
    for (const Switch& s : switches) {
        // Skipping absent switches that have no default means a take that reads constLast always
        // has at least one value.
        if (!parser.isSet(s.option) && s.option.defaultValues().isEmpty())
            continue;
        const QString expected = s.take(parser.values(s.option), *options);
        if (!expected.isEmpty())
            return refuse(QStringLiteral("--%1 %2: expected %3")
                              .arg(s.option.names().constFirst(), parser.value(s.option), expected));
    }
    return true;
}

bool buildWorld(const SimOptions& options, SimWorld& world)
{
    // The scene is applied first, so the statuses and countdowns applied below reach that scene's
    // devices.
    if (!SimOptions::applyScene(world, options.scene))
        return refuse(QStringLiteral("--scene %1: expected %2").arg(options.scene, SimOptions::sceneNames()));
    // The restart scene is tried on a scratch world now, so a bad name is refused at start and not
    // when the restart fires, where the result of applyScene is not checked.
    SimWorld scratch;
    if (!options.restartScene.isEmpty() && !SimOptions::applyScene(scratch, options.restartScene))
        return refuse(QStringLiteral("--restart-scene %1: expected %2")
                          .arg(options.restartScene, SimOptions::sceneNames()));
    world.setAdminPassword(options.password);
    world.setDebugging(options.debugging);
    world.setReplyLayout(options.layout);
    // 0 freezes the measured values.
    world.setDriftInterval(options.driftMs);
    world.setStatusChurn(options.statusChurn);
    world.setAboutInReplies(options.aboutInReplies);
    const QString error = SimOptions::apply(world, options.statuses, options.countdowns, options.smtpTest);
    // True when there is no error; otherwise the error is printed and false comes back.
    return error.isEmpty() || refuse(error);
}

bool applyScripts(const SimOptions& options, SimWorld& world)
{
    QString error = SimScript::apply(world, options.fails, options.delays, options.vcHosts);
    // Mutes are applied only when the failures, delays and host count were all accepted, so only
    // the first error is reported.
    if (error.isEmpty())
        error = SimScript::applyMutes(world, options.mutes);
    return error.isEmpty() || refuse(error);
}

// Every connection, request and bad frame to stderr; with --verbose every reply too.
void logTraffic(SimServer& server, const SimWorld& world, const SimOptions& options)
{
    // Every connection uses the server as its context object, so these logs end when the server
    // does.
    QObject::connect(&server, &SimServer::clientConnected, &server,
                     [](int id) { err() << "[" << id << "] connected" << Qt::endl; });
    QObject::connect(&server, &SimServer::clientDisconnected, &server,
                     [](int id) { err() << "[" << id << "] disconnected" << Qt::endl; });
    QObject::connect(&server, &SimServer::badFrame, &server, [](int id, const QString& reason) {
        err() << "[" << id << "] bad frame: " << reason << Qt::endl;
    });
    // `world` is captured by reference; it is main's local and lives until exec returns.
    QObject::connect(&server, &SimServer::requestReceived, &server, [&world](const SimRequest& r) {
        err() << "[" << r.connection << "] << " << r.raw << Qt::endl;
        err() << "[" << r.connection << "]    " << r.describe();
        // Only an annotation: a non-empty pass other than the administrator digest is noted, while
        // answering is left to the handlers.
        if (r.hasPass && !r.pass.isEmpty() && r.pass != world.adminDigest())
            err() << " (pass is not the administrator digest)";
        // A request scripted to fail with --fail is marked with the text it is refused with.
        const QString failure = world.requestFailure(r.name);
        if (!failure.isEmpty())
            err() << " (refused: " << failure << ")";
        err() << Qt::endl;
    });
    if (!options.firstStateFile.isEmpty()) {
        // For measuring the panel's start: when did it get its first device state?
        QObject::connect(
            &server, &SimServer::replyQueued, &server,
            [file = options.firstStateFile, written = false](int, const QByteArray& text) mutable {
                if (written || !text.startsWith("<ups_device_state"))
                    return;
                written = true;
                QFile out(file);
                // When the file cannot be opened nothing is written and no error is shown.
                if (out.open(QIODevice::WriteOnly))
                    out.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
            });
    }
    if (options.verbose) {
        // Logged when a reply is queued, which can be earlier than it is sent when replies are
        // delayed or held back.
        QObject::connect(&server, &SimServer::replyQueued, &server, [](int id, const QByteArray& text) {
            err() << "[" << id << "] >> " << QString::fromUtf8(text) << Qt::endl;
        });
    }
}

// For measuring whose answers the panel takes: the device of each question is
// the one chosen when it was read, and it is answered when its reply goes out.
bool traceDeviceAnswers(SimServer& server, const SimWorld& world, const QString& fileName)
{
    // Shared by the connected lambdas, which keep the file open for the life of the server;
    // Truncate discards an earlier run.
    auto file = std::make_shared<QFile>(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return refuse(QStringLiteral("--trace %1: cannot write it").arg(fileName));
    // One line per event: time in ms, connection, event, kind, device. Each line is flushed so it
    // survives the process being killed.
    const auto line = [file](int connection, const char* event, const char* kind, const QString& device) {
        file->write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                    QByteArray::number(connection) + ' ' + event + ' ' + kind + ' ' + device.toUtf8() + '\n');
        file->flush();
    };
    // Kind is told by the reply's opening tag; any other reply gives null and is not traced.
    const auto kindOf = [](const QByteArray& reply) -> const char* {
        if (reply.startsWith("<ups_device_state"))
            return "state";
        if (reply.startsWith("<ups_configuration"))
            return "configuration";
        return nullptr;
    };
    QObject::connect(&server, &SimServer::requestReceived, &server, [&world, line](const SimRequest& r) {
        // An "asked" line names the device chosen for that connection at the moment the request is
        // read.
        if (r.name == QLatin1String("get_ups_device_state"))
            line(r.connection, "asked", "state", world.currentDeviceId(r.connection));
        else if (r.name == QLatin1String("get_ups_configuration"))
            line(r.connection, "asked", "configuration", world.currentDeviceId(r.connection));
        else if (r.name == QLatin1String("change_device_on_interface"))
            line(r.connection, "told", "-", r.value(QStringLiteral("id")));
    });
    // Replies of one kind go out in the order they were made, delayed or not.
    using Waiting = QHash<QPair<int, QByteArray>, QQueue<QString>>;
    // Per connection and kind, the devices of queued replies wait in order; each sent reply takes
    // the oldest. Client 3 queues states about A then B, so its first sent state is traced as A.
    auto waiting = std::make_shared<Waiting>();
    QObject::connect(&server, &SimServer::replyQueued, &server,
                     [&world, waiting, kindOf](int connection, const QByteArray& text) {
                         if (const char* kind = kindOf(text))
                             (*waiting)[{connection, kind}].enqueue(world.currentDeviceId(connection));
                     });
    QObject::connect(&server, &SimServer::replySent, &server,
                     [waiting, kindOf, line](int connection, const QByteArray& text) {
                         const char* kind = kindOf(text);
                         QQueue<QString>* devices = kind ? &(*waiting)[{connection, kind}] : nullptr;
                         // A sent reply with nothing waiting for its kind writes no line.
                         if (devices && !devices->isEmpty())
                             line(connection, "answered", kind, devices->dequeue());
                     });
    return true;
}

bool listen(SimServer& server, const SimWorld& world, const SimOptions& options, SimDiscovery& discovery)
{
    // Only the TCP port is fatal to start; discovery below only warns when it fails.
    if (!server.listen(options.address, options.port)) {
        err() << "luminorix-sim: cannot listen on " << options.address.toString() << ":" << options.port
              << ": " << server.errorString() << Qt::endl;
        return false;
    }
    // Discovery listens only when some --discoverable address was given.
    if (!options.discoverable.isEmpty() && !discovery.listen())
        err() << "luminorix-sim: cannot listen for discovery on UDP port 12322" << Qt::endl;
    // Prints server.port(), the port actually bound, with the digest a client must send as its
    // pass.
    err() << "luminorix-sim: listening on " << options.address.toString() << ":" << server.port()
          << ", administrator password digest " << world.adminDigest() << Qt::endl;
    return true;
}

// The restart, the hang and the trickle, each at its time after listening; the
// busy spell after the first client came.
void scheduleMishaps(SimServer& server, SimWorld& world, const SimOptions& options)
{
    if (options.restartAfter >= 0) {
        // Captures `options` by copy, and `server` and `world` by reference to main's locals,
        // which outlive exec.
        QTimer::singleShot(options.restartAfter, &server, [&server, &world, options] {
            err() << "luminorix-sim: restarting" << Qt::endl;
            // Password and scene change while the port is closed, so every client that reconnects
            // meets the new service.
            server.stop();
            if (!options.restartPassword.isEmpty())
                world.setAdminPassword(options.restartPassword);
            if (!options.restartScene.isEmpty())
                SimOptions::applyScene(world, options.restartScene);
            QTimer::singleShot(restartDownMs, &server, [&server] {
                // The port reopens restartDownMs after the stop, long enough for a reconnecting
                // client to be refused once.
                if (server.restart())
                    err() << "luminorix-sim: listening again on " << server.address().toString() << ":"
                          << server.port() << Qt::endl;
                else
                    err() << "luminorix-sim: cannot listen again: " << server.errorString() << Qt::endl;
            });
        });
    }
    // Set before any client can connect, whether or not --slow-job was given.
    server.setSlowJob(options.slowJob, options.slowJobMs);
    if (options.busyMs >= 0) {
        const auto begun = std::make_shared<bool>(false);
        QObject::connect(&server, &SimServer::clientConnected, &server,
                         [&server, begun, ms = options.busyMs] {
                             // exchange returns the earlier value, so only the very first
                             // connection of the run arms the timer, not a reconnect after a
                             // restart.
                             if (std::exchange(*begun, true))
                                 return; // the first client only
                             QTimer::singleShot(2000, &server, [&server, ms] {
                                 err() << "luminorix-sim: busy for " << ms << " ms" << Qt::endl;
                                 server.beBusy(ms);
                             });
                         });
    }
    if (options.hangAfter >= 0) {
        QTimer::singleShot(options.hangAfter, &server, [&server] {
            err() << "luminorix-sim: hanging" << Qt::endl;
            // Connections stay open while nothing is read or sent, so a client sees silence rather
            // than a disconnect.
            server.freeze();
        });
    }
    if (options.trickleAfter >= 0) {
        QTimer::singleShot(options.trickleAfter, &server, [&server, ms = options.trickleMs] {
            err() << "luminorix-sim: trickling the next reply, a byte every " << ms << " ms" << Qt::endl;
            // Applies once, to the next reply of each client, from this moment on.
            server.trickleNextReply(ms);
        });
    }
}
} // namespace

int main(int argc, char* argv[])
{
    // The application must exist before the parser processes its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("luminorix-sim"));

    SimOptions options;
    // Exit code 2 marks a bad command line or trace file; 1 marks a failure to set up signals or
    // to listen.
    if (!parseOptions(app, &options))
        return 2;
    SimServer server;
    SimWorld world;
    if (!buildWorld(options, world) || !applyScripts(options, world))
        return 2;
    // The handlers are installed after the world and its scripts are in place and before
    // listening, so the first client is already answered.
    installHandlers(world, server.responder());
    logTraffic(server, world, options);
    // With in-order set, a late answer holds back every answer behind it instead of letting them
    // pass.
    server.setInOrder(options.inOrder);
    if (!options.traceFile.isEmpty() && !traceDeviceAnswers(server, world, options.traceFile))
        return 2;

    // Set up before listening, so Ctrl+C stops the server and quits from the first moment.
    UnixSignalWatcher signalWatcher;
    if (!signalWatcher.isWatching()) {
        err() << "luminorix-sim: cannot set up signal handling" << Qt::endl;
        return 1;
    }
    // The server stops before the loop quits, so clients are dropped while the event loop still
    // runs.
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, &app, [&] {
        err() << "luminorix-sim: stopping" << Qt::endl;
        server.stop();
        app.quit();
    });

    // Built from the server and the discoverable addresses; it starts listening only inside
    // listen, and only when addresses were given.
    SimDiscovery discovery(server, options.discoverable);
    if (!listen(server, world, options, discovery))
        return 1;
    // Scheduled only after listening succeeded, so each mishap time counts from the moment the
    // port opened.
    scheduleMishaps(server, world, options);
    return app.exec();
}
