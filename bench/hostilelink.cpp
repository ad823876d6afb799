// Hostile replies through the whole receive path (frame, decipher, bounds,
// reader, records): what cannot be read in linear time and memory must be
// refused at once.
#include "cipher/cipherwrappers.h"
#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "hostilekind.h"
#include "link/framing.h"
#include "link/upssocketcontroller.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

QString repeatedUpTo(const QString& head, const QString& unit, const QString& tail, int bytes)
{
    const int count = qMax(1, (bytes - head.size() - tail.size()) / unit.size());
    return head + unit.repeated(count) + tail;
}

QString attributes(int bytes)
{
    QString xml = QStringLiteral("<ups_device_state");
    for (int i = 0; xml.size() < bytes; ++i)
        xml += QStringLiteral(" a%1=\"1\"").arg(i);
    return xml + QStringLiteral("></ups_device_state>");
}

QString deep(int bytes)
{
    const int levels = bytes / 9;
    return QStringLiteral("<ups_device_state>") + QStringLiteral("<a>1").repeated(levels) +
           QStringLiteral("</a>").repeated(levels) + QStringLiteral("</ups_device_state>");
}

QString children(int bytes, bool declaration)
{
    QString xml = declaration ? QStringLiteral("<?xml version=\"1.0\"?>") : QString();
    xml += QStringLiteral("<ups_device_state isUpsFound=\"1\" isProperDevice=\"1\">");
    for (int i = 0; xml.size() < bytes; ++i)
        xml += QStringLiteral("<p%1>%1</p%1>").arg(i);
    return xml + QStringLiteral("</ups_device_state>");
}

// The controller reading one framed reply, counting the signals it gives.
struct Reader
{
    QByteArray frame;
    QBuffer buffer;
    Luminorix::UpsSocketController controller;
    int signalsSeen = 0;

    explicit Reader(const QByteArray& framed) : frame(framed)
    {
        using C = Luminorix::UpsSocketController;
        auto count = [this] { ++signalsSeen; };
        QObject::connect(&controller, &C::upsDeviceState, &controller, count);
        QObject::connect(&controller, &C::upsConfiguration, &controller, count);
        QObject::connect(&controller, &C::upsModelMessageReceived, &controller, count);
        QObject::connect(&controller, &C::upsCurrentStatusListReceived, &controller, count);
        QObject::connect(&controller, &C::eventsReceived, &controller, count);
        QObject::connect(&controller, &C::upsLogs, &controller, count);
        QObject::connect(&controller, &C::serviceVersionReceived, &controller, count);
        QObject::connect(&controller, &C::virtualizationCenterHostVmsInfoReceived, &controller, count);
        buffer.setData(frame);
        buffer.open(QIODevice::ReadOnly);
    }

    QString read()
    {
        controller.readMessagesFrom(buffer);
        const bool dropped = buffer.pos() == frame.size() && signalsSeen == 0;
        return (dropped ? QStringLiteral("dropped") : QStringLiteral("read, %1 signal(s)").arg(signalsSeen)) +
               QStringLiteral("; frame %1 KB").arg(frame.size() / 1024);
    }
};

// Up to just below the frame bound, which holds for the deciphered text too.
HostileKind linkKind(const char* name, const char* what, std::function<QString(int bytes)> build)
{
    HostileKind kind{name, what, "MB", {1, 2, 4, 8, 15}, [](double, const QByteArray& frame) {
                         auto reader = std::make_shared<Reader>(frame);
                         return HostileKind::Input{0, {{"read", [reader] { return reader->read(); }}}};
                     }};
    kind.give = [build](double mb) {
        const QByteArray xml = build(int(mb * (1 << 20))).toUtf8();
        return HostileKind::Given{double(xml.size()) / (1 << 20), Luminorix::buildFrame(encryptMessage(xml))};
    };
    return kind;
}

// A short frame whose payload inflates to ever more text: past the reply bound
// it is refused before anything is allocated for it, so the peak stays flat.
HostileKind declaredKind()
{
    HostileKind kind =
        linkKind("declared", "a short frame inflating to ever more text (refused past 16 MB)", [](int bytes) {
            return repeatedUpTo(QStringLiteral("<ups_device_state><a>"), QStringLiteral("x"),
                                QStringLiteral("</a></ups_device_state>"), bytes);
        });
    kind.sizes = {4, 15, 17, 32, 63};
    return kind;
}

// The shapes a large device state or configuration may take, every one read
// as it inflates: the peak stays a small multiple of the plain size.
QString oneValue(int bytes)
{
    return repeatedUpTo(QStringLiteral("<ups_configuration><a>"), QStringLiteral("x"),
                        QStringLiteral("</a></ups_configuration>"), bytes);
}

QString indentedChildren(int bytes)
{
    QString xml = QStringLiteral("\n<ups_configuration>\n");
    for (int i = 0; xml.size() < bytes; ++i)
        xml += i % 5 == 0 ? QStringLiteral("  <p%1/>\n").arg(i) : QStringLiteral("  <p%1>%1</p%1>\n").arg(i);
    return xml + QStringLiteral("</ups_configuration>\n");
}

// A frame whose payload holds a second zlib stream after the reply's.
HostileKind::Given secondStream(double mb)
{
    const QByteArray xml = oneValue(int(mb * (1 << 20))).toUtf8();
    const QByteArray payload = qCompress(xml, 9);
    SimpleCrypt crypt(messageCipherKey());
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    QByteArray cipher = crypt.encryptToByteArray(payload + payload.mid(4));
    cipher[1] = char(cipher[1] | SimpleCrypt::CryptoFlagCompression);
    return HostileKind::Given{double(xml.size()) / (1 << 20), Luminorix::buildFrame(cipher)};
}

// Small frames by the hundred thousand, all at once from a loopback peer:
// the longest the event loop waited between two turns while they were read.
struct Burst
{
    QByteArray frames;
    int count = 0;

    QString read() const
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost))
            return QStringLiteral("no loopback");
        Luminorix::UpsSocketController controller;
        Luminorix::ConnectionTiming timing;
        timing.reconnectMs = timing.pollMs = timing.answerMs = timing.silenceMs = 600000;
        timing.startupPauseMs = 0;
        controller.setTiming(timing);
        controller.setHost(QStringLiteral("127.0.0.1"));
        controller.setPort(server.serverPort());
        controller.startReconnecting();
        QElapsedTimer waited;
        waited.start();
        while (!server.hasPendingConnections() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!server.hasPendingConnections())
            return QStringLiteral("not connected");
        QTcpSocket* service = server.nextPendingConnection();
        int handled = 0;
        QObject::connect(&controller, &Luminorix::UpsSocketController::debugModeEnabled, &controller,
                         [&handled] { ++handled; });
        QElapsedTimer sinceTurn;
        qint64 longest = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, &turns, [&] {
            longest = qMax(longest, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        QElapsedTimer all;
        all.start();
        service->write(frames);
        sinceTurn.start();
        turns.start();
        while (handled < count && all.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return QStringLiteral("%1 frames read in %2 ms; longest hold of the event loop %3 ms")
            .arg(handled)
            .arg(all.elapsed())
            .arg(double(longest) / 1e6, 0, 'f', 1);
    }
};

HostileKind burstKind()
{
    return HostileKind{"burst",
                       "small frames by the hundred thousand at once (longest hold of the loop)",
                       "frames",
                       {25000, 50000, 100000, 200000},
                       [](double size, const QByteArray&) {
                           auto burst = std::make_shared<Burst>();
                           burst->count = int(size);
                           burst->frames = Luminorix::buildFrame(
                                               encryptMessage("<debugging_enabled></debugging_enabled>"))
                                               .repeated(burst->count);
                           return HostileKind::Input{size, {{"read", [burst] { return burst->read(); }}}};
                       }};
}

} // namespace

QVector<HostileKind> linkHostileKinds()
{
    return {
        linkKind("attributes", "one element, ever more attributes (refused)", attributes),
        linkKind("deep", "parameters nested ever deeper (refused)", deep),
        linkKind("entities", "a document type whose entity every reference expands (refused)",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<!DOCTYPE r [<!ENTITY e \"") +
                                             QString(4000, QLatin1Char('x')) +
                                             QStringLiteral("\">]><service_version>"),
                                         QStringLiteral("&e;"), QStringLiteral("</service_version>"), bytes);
                 }),
        linkKind("text", "one parameter of ever longer text, plain reader",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_device_state><a>"), QStringLiteral("x"),
                                         QStringLiteral("</a></ups_device_state>"), bytes);
                 }),
        linkKind("text-stream", "the same after an XML declaration",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<?xml version=\"1.0\"?><ups_device_state><a>"),
                                         QStringLiteral("x"), QStringLiteral("</a></ups_device_state>"),
                                         bytes);
                 }),
        linkKind("children", "device state of ever more parameters, plain reader",
                 [](int bytes) { return children(bytes, false); }),
        linkKind("children-stream", "the same after an XML declaration",
                 [](int bytes) { return children(bytes, true); }),
        linkKind("chain", "parameters nested 200 deep, again and again",
                 [](int bytes) {
                     const QString chain =
                         QStringLiteral("<p>1").repeated(200) + QStringLiteral("</p>").repeated(200);
                     return repeatedUpTo(QStringLiteral("<ups_configuration>"), chain,
                                         QStringLiteral("</ups_configuration>"), bytes);
                 }),
        linkKind("models", "model list of ever more empty entries (one record each)",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_model_list>"), QStringLiteral("<log_params/>"),
                                         QStringLiteral("</ups_model_list>"), bytes);
                 }),
        linkKind("events", "event list of ever more empty events (one record each)",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<events>"), QStringLiteral("<event/>"),
                                         QStringLiteral("</events>"), bytes);
                 }),
        linkKind("statuses", "status list of ever more one-field entries",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_current_status_list>"),
                                         QStringLiteral("<ups_shutdown_supported>1</ups_shutdown_supported>"),
                                         QStringLiteral("</ups_current_status_list>"), bytes);
                 }),
        linkKind("logs", "log page of ever more lines",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_logs>"),
                                         QStringLiteral("<log_1>2024-03-01;230.4</log_1>"),
                                         QStringLiteral("</ups_logs>"), bytes);
                 }),
        declaredKind(),
        linkKind("value", "a configuration of one ever longer value, read as it inflates", oneValue),
        linkKind("value-tail", "the same and one byte after the root",
                 [](int bytes) { return oneValue(bytes - 1) + QLatin1Char('\n'); }),
        [] {
            HostileKind kind =
                linkKind("value-stream2", "the same and a second zlib stream after it", oneValue);
            kind.give = secondStream;
            return kind;
        }(),
        linkKind("value-crlf", "one value of CR LF lines",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_configuration><a>"),
                                         QStringLiteral("230.4;229.8;231.0\r\n"),
                                         QStringLiteral("</a></ups_configuration>"), bytes);
                 }),
        linkKind("value-astral", "one value of characters beyond the first plane",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_configuration><a>"),
                                         QStringLiteral("\U0001F50B"),
                                         QStringLiteral("</a></ups_configuration>"), bytes / 2);
                 }),
        linkKind("small", "a configuration of ever more small elements",
                 [](int bytes) {
                     QString xml = QStringLiteral("<ups_configuration>");
                     for (int i = 0; xml.size() < bytes; ++i)
                         xml += QStringLiteral("<p%1>%1</p%1>").arg(i);
                     return xml + QStringLiteral("</ups_configuration>");
                 }),
        linkKind("small-indented", "the same laid out with indentation and empty tags", indentedChildren),
        linkKind("small-comments", "small elements with a comment each",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<ups_configuration>"),
                                         QStringLiteral("<p>1<!-- note --></p>"),
                                         QStringLiteral("</ups_configuration>"), bytes);
                 }),
        burstKind(),
        linkKind("vms", "host VMs of ever more machines",
                 [](int bytes) {
                     return repeatedUpTo(QStringLiteral("<virtualization_center_hostvmsinfo>"),
                                         QStringLiteral("<vms/>"),
                                         QStringLiteral("</virtualization_center_hostvmsinfo>"), bytes);
                 }),
    };
}
