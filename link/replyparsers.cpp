#include "replyparsers.h"

#include "cipher/cipherwrappers.h"
#include "owntext.h"
#include "plainxmlreader.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace Luminorix {

namespace {
using Reader = QXmlStreamReader;

template <typename R> bool reading(const R& r)
{
    return !r.atEnd() && !r.hasError();
}

template <typename R> bool isStart(const R& r, QLatin1String name)
{
    return r.isStartElement() && r.name() == name;
}

template <typename R> bool isEnd(const R& r, QLatin1String name)
{
    return r.isEndElement() && r.name() == name;
}

template <typename R> bool startContains(const R& r, QLatin1String part)
{
    return r.isStartElement() && r.name().contains(part);
}

// The field's value is the token right after its start element.
template <typename R> QString takeText(R& r)
{
    r.readNext();
    return ownText(r.text());
}

// A status list holds hundreds of thousands of these: the usual few plain digits
// are read here, at a fraction of toInt's cost, and anything else as toInt reads it.
int decimal(const QStringRef& text)
{
    const int n = text.size();
    if (n == 0 || n > 9)
        return text.toInt(nullptr, 10);
    const QChar* c = text.unicode();
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const ushort u = c[i].unicode();
        if (u < '0' || u > '9')
            return text.toInt(nullptr, 10);
        value = value * 10 + (u - '0');
    }
    return value;
}

// The same for a text read as the document's UTF-8.
int decimal(std::string_view text)
{
    const std::size_t n = text.size();
    if (n == 0 || n > 9)
        return QString::fromUtf8(text.data(), int(n)).toInt(nullptr, 10);
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return QString::fromUtf8(text.data(), int(n)).toInt(nullptr, 10);
        value = value * 10 + (c - '0');
    }
    return value;
}

template <typename R> int takeInt(R& r)
{
    r.readNext();
    return decimal(r.text());
}

template <typename R> bool takeNonZero(R& r)
{
    return takeInt(r) != 0;
}

template <typename R> bool takeNotZeroText(R& r)
{
    r.readNext();
    return r.text() != QLatin1String("0");
}

// A value cut off by the end of a broken document is no value.
template <typename R, typename List, typename T> void appendUnlessCut(const R& r, List& list, const T& value)
{
    if (!r.hasError())
        list.append(value);
}

// ASCII is its own UTF-8: no QString and QByteArray on the way.
std::string utf8Of(const QStringRef& text)
{
    std::string bytes(std::size_t(text.size()), '\0');
    const QChar* c = text.unicode();
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = c[i].unicode();
        if (u >= 0x80)
            return ownText(text).toUtf8().toStdString();
        bytes[std::size_t(i)] = char(u);
    }
    return bytes;
}

// Runs `fields` on each start element until the end tag of `element`.
template <typename Fields> bool readToOwnEnd(Reader& r, QLatin1String element, Fields fields)
{
    while (reading(r)) {
        if (isEnd(r, element))
            return true;
        if (r.isStartElement())
            fields();
        r.readNext();
    }
    return false;
}

// What the parameter map reads, from either reader: the plain one may hold the
// document's UTF-8, where a ref into text is not to be had.
QString attributeString(const QXmlStreamReader& r, QLatin1String name)
{
    return r.attributes().value(name).toString();
}

QString attributeString(const PlainXmlReader& r, QLatin1String name)
{
    return r.attributes().string(name);
}

QString nameString(const QXmlStreamReader& r)
{
    return ownText(r.name());
}

QString nameString(const PlainXmlReader& r)
{
    return r.nameString();
}

void appendText(QString& to, const QXmlStreamReader& r)
{
    to += r.text();
}

// The value is the reader's to give: a long one is then held once.
void appendText(QString& to, PlainXmlReader& r)
{
    r.takeText(to);
}

bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// A token walk, so that any nesting of the parameters costs nothing and
// loses nothing: each start element below the root names a parameter, and the
// text right after it (before any other tag) is its value. Text elsewhere and
// end tags carry nothing; the root's end tag ends the map. Token by token, so
// that a reply fed in pieces is read as its tokens come.
class ParameterMapReading
{
public:
    explicit ParameterMapReading(bool deviceState) : deviceState(deviceState) {}

    // The root's start.
    template <typename R> void root(const R& r)
    {
        if (deviceState) {
            map.insert(QStringLiteral("isUpsFound"), attributeString(r, QLatin1String("isUpsFound")));
            map.insert(QStringLiteral("isProperDevice"), attributeString(r, QLatin1String("isProperDevice")));
        }
    }

    // The next token; false once the map is whole.
    template <typename R> bool next(R& r)
    {
        if (r.isCharacters()) {
            // CDATA sections come as tokens of their own; the text is all of them.
            if (open)
                appendText(value, r);
            return true;
        }
        if (r.hasError())
            return false; // a value cut off by the break is no value
        if (open)
            store();
        if (r.isStartElement()) {
            ++depth;
            key = nameString(r);
            value.clear();
            open = true;
        } else if (r.isEndElement()) {
            if (depth == 0)
                return false;
            --depth;
        }
        return true;
    }

    QMap<QString, QString> map;

private:
    void store()
    {
        open = false;
        if (isBlank(value))
            return;
        if (deviceState && key != QLatin1String("events") && value.contains(QLatin1Char(';')))
            value.replace(QLatin1Char(';'), QLatin1String(" / "));
        value.squeeze(); // the map keeps it
        map.insert(key, value);
    }

    bool deviceState;
    int depth = 0; // below the root
    QString key;
    QString value;
    bool open = false; // a parameter's start was the last tag
};

template <typename R> QMap<QString, QString> readParameterMap(R& r, bool deviceState)
{
    ParameterMapReading walk(deviceState);
    walk.root(r);
    if (!r.isStartElement())
        return walk.map;
    while (reading(r)) {
        r.readNext();
        if (!walk.next(r))
            break;
    }
    return walk.map;
}
} // namespace

QMap<QString, QString> parseDeviceState(QXmlStreamReader& reader)
{
    return readParameterMap(reader, true);
}

QMap<QString, QString> parseDeviceState(PlainXmlReader& reader)
{
    return readParameterMap(reader, true);
}

QMap<QString, QString> parseUpsConfiguration(QXmlStreamReader& reader)
{
    return readParameterMap(reader, false);
}

QMap<QString, QString> parseUpsConfiguration(PlainXmlReader& reader)
{
    return readParameterMap(reader, false);
}

namespace {
const QLatin1String deviceStateRoot("ups_device_state");
const QLatin1String configurationRoot("ups_configuration");

// The root a plain parameter reply may have, told from its first bytes.
ParameterReply rootKind(const char* plain, int size)
{
    // After a declaration and the white space a reader passes over in silence.
    for (const QLatin1String declaration : {QLatin1String("<?xml version=\"1.0\"?>"),
                                            QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")}) {
        if (size >= declaration.size() &&
            std::memcmp(plain, declaration.data(), size_t(declaration.size())) == 0) {
            plain += declaration.size();
            size -= declaration.size();
            break;
        }
    }
    while (size > 0 && (*plain == ' ' || *plain == '\t' || *plain == '\r' || *plain == '\n')) {
        ++plain;
        --size;
    }
    const auto rootIs = [plain, size](QLatin1String name) {
        return size > name.size() + 1 && plain[0] == '<' &&
               std::memcmp(plain + 1, name.data(), size_t(name.size())) == 0;
    };
    return rootIs(deviceStateRoot)     ? ParameterReply::DeviceState
           : rootIs(configurationRoot) ? ParameterReply::Configuration
                                       : ParameterReply::None;
}

// A device state or configuration read from its UTF-8 as its pieces come, the
// tokens of each piece read before the next: the reader holds the pieces'
// unread rest and the map its values, however many tokens the reply has.
class ParameterPieces
{
public:
    explicit ParameterPieces(int maxBytes)
    {
        reader.readAsReply();
        reader.begin(maxBytes);
    }

    // False once the reply is no plain state or configuration.
    bool feed(const char* data, int size)
    {
        if (kind == ParameterReply::None) {
            kind = rootKind(data, size);
            if (kind == ParameterReply::None)
                return false;
        }
        return reader.feed(data, size) && readFed();
    }

    // The kind read, None when it is not one; `parameters` gets its map.
    ParameterReply finish(QMap<QString, QString>* parameters)
    {
        if (kind == ParameterReply::None || !reader.finish() || !readFed() || !whole)
            return ParameterReply::None;
        *parameters = std::move(walk->map);
        return kind;
    }

private:
    bool readFed()
    {
        while (reader.readNextFed()) {
            if (reader.isStartDocument() || whole)
                continue;
            if (!walk) {
                // The root, whose name may only begin like one of the two.
                const bool isDeviceState = kind == ParameterReply::DeviceState;
                if (reader.nameString() != (isDeviceState ? deviceStateRoot : configurationRoot))
                    return false;
                walk = std::make_unique<ParameterMapReading>(isDeviceState);
                walk->root(reader);
                continue;
            }
            whole = !walk->next(reader);
        }
        return true;
    }

    PlainXmlReader reader;
    ParameterReply kind = ParameterReply::None;
    std::unique_ptr<ParameterMapReading> walk;
    bool whole = false; // the root's end tag was read
};
} // namespace

ParameterReply readPlainParameterReply(const QByteArray& plain, QMap<QString, QString>* parameters)
{
    // In pieces too, so that the tokens of a large reply are never all held.
    const int pieceSize = 64 * 1024;
    ParameterPieces pieces(plain.size());
    for (int at = 0; at < plain.size(); at += pieceSize) {
        if (!pieces.feed(plain.constData() + at, qMin(pieceSize, plain.size() - at)))
            return ParameterReply::None;
    }
    return pieces.finish(parameters);
}

ParameterReply readParameterReplyInPieces(const QByteArray& cipherText, quint32 maxPlainSize,
                                          QMap<QString, QString>* parameters, QByteArray* plain,
                                          quint32 piecesFrom)
{
    const int headSize = 256;
    auto pieces = std::make_unique<ParameterPieces>(int(maxPlainSize));
    QByteArray head;
    ParameterReply kind = ParameterReply::None;
    const auto take = [&](const char* data, int size) {
        if (data) {
            if (head.isEmpty())
                head = QByteArray(data, qMin(size, headSize));
            if (pieces->feed(data, size))
                return true;
            pieces.reset(); // not held beside the whole inflation
            return false;
        }
        // The whole document came: it is read here, or whole after all.
        kind = pieces->finish(parameters);
        pieces.reset(); // not held beside the whole inflation
        return kind != ParameterReply::None;
    };
    if (decryptMessagePieces(cipherText, maxPlainSize, piecesFrom, take, plain) == SimpleCrypt::InPieces) {
        *plain = head;
        return kind;
    }
    // Not plain, or not for the pieces to judge: `plain` holds the whole, read as any reply.
    return ParameterReply::None;
}

QVector<QString> parseShowMessage(QXmlStreamReader& r)
{
    QVector<QString> messages;
    readToOwnEnd(r, QLatin1String("show_message"), [&] {
        if (isStart(r, QLatin1String("message")))
            appendUnlessCut(r, messages, takeText(r));
    });
    return messages;
}

void parseSmtpTestStatus(QXmlStreamReader& r, int& currentStatus, QStringList& messages)
{
    currentStatus = 0;
    messages.clear();
    while (reading(r)) {
        if (isEnd(r, QLatin1String("smtp2_test_status")))
            return;
        if (isStart(r, QLatin1String("current_status"))) {
            const int status = takeInt(r);
            if (!r.hasError())
                currentStatus = status;
        }
        if (startContains(r, QLatin1String("msg_")))
            appendUnlessCut(r, messages, takeText(r));
        r.readNext();
    }
}

QStringList parseUpsLogs(QXmlStreamReader& r)
{
    QStringList lines;
    readToOwnEnd(r, QLatin1String("ups_logs"), [&] {
        if (startContains(r, QLatin1String("log_")))
            appendUnlessCut(r, lines, takeText(r));
    });
    return lines;
}

QList<QPair<int, int>> parseShutdownTimers(QXmlStreamReader& r)
{
    QList<QPair<int, int>> timers;
    int pendingId = 0;
    readToOwnEnd(r, QLatin1String("show_countdown"), [&] {
        if (isStart(r, QLatin1String("timer_id")))
            pendingId = takeInt(r);
        if (isStart(r, QLatin1String("time")))
            appendUnlessCut(r, timers, qMakePair(pendingId, takeInt(r)));
    });
    return timers;
}

QVector<int> parseComputerIds(QXmlStreamReader& r)
{
    QVector<int> ids;
    readToOwnEnd(r, QLatin1String("computers"), [&] {
        if (isStart(r, QLatin1String("computer_configId")))
            appendUnlessCut(r, ids, takeInt(r));
    });
    return ids;
}

Computer parseComputer(QXmlStreamReader& r)
{
    Computer computer;
    readToOwnEnd(r, QLatin1String("computer"), [&] {
        if (isStart(r, QLatin1String("computer_name")))
            computer.computer_name = takeText(r);
        if (isStart(r, QLatin1String("computer_address")))
            computer.computer_address = takeText(r);
        if (isStart(r, QLatin1String("computer_password")))
            computer.computer_password = takeText(r);
        if (isStart(r, QLatin1String("computer_configId")))
            computer.computer_configId = takeInt(r);
    });
    return computer;
}

QVector<Group> parseGroups(QXmlStreamReader& r, bool* complete, QString* upsId)
{
    QVector<Group> groups;
    bool reachedEnd = false;
    QString named;
    while (reading(r)) {
        r.readNext();
        if (isEnd(r, QLatin1String("groups"))) {
            reachedEnd = true;
            break;
        }
        if (isStart(r, QLatin1String("ups_id")) && named.isNull()) {
            named = takeText(r);
            if (named.isNull())
                named = QStringLiteral("");
            continue;
        }
        if (!isStart(r, QLatin1String("group")))
            continue;
        Group group;
        while (reading(r)) {
            if (isEnd(r, QLatin1String("group"))) {
                groups.append(group);
                break;
            }
            if (isStart(r, QLatin1String("group_name")))
                group.group_name = takeText(r);
            if (isStart(r, QLatin1String("group_configId")))
                group.group_configId = takeInt(r);
            if (isStart(r, QLatin1String("computers")))
                group.computers = parseComputerIds(r);
            r.readNext();
        }
    }
    if (complete)
        *complete = reachedEnd;
    if (upsId)
        *upsId = named;
    return groups;
}

QSharedPointer<MessageAction> parseMessageAction(QXmlStreamReader& r)
{
    auto action = QSharedPointer<MessageAction>::create();
    readToOwnEnd(r, QLatin1String("message_action"), [&] {
        if (isStart(r, QLatin1String("message_text")))
            action->message_text = takeText(r);
    });
    return action;
}

QSharedPointer<SysCommandAction> parseSysCommandAction(QXmlStreamReader& r)
{
    auto action = QSharedPointer<SysCommandAction>::create();
    readToOwnEnd(r, QLatin1String("syscommand_action"), [&] {
        if (isStart(r, QLatin1String("command_line")))
            action->command_line = takeText(r);
        if (isStart(r, QLatin1String("command_options")))
            action->command_options = takeText(r);
        if (isStart(r, QLatin1String("stanbyUps")))
            action->stanbyUps = takeNonZero(r);
        if (isStart(r, QLatin1String("delay_time")))
            action->delay_time = takeInt(r);
    });
    return action;
}

QSharedPointer<PowerOffAction> parsePowerOffAction(QXmlStreamReader& r)
{
    auto action = QSharedPointer<PowerOffAction>::create();
    readToOwnEnd(r, QLatin1String("poweroff_action"), [&] {
        if (isStart(r, QLatin1String("type")))
            action->type = takeText(r);
        if (isStart(r, QLatin1String("stanbyUps")))
            action->stanbyUps = takeNonZero(r);
        if (isStart(r, QLatin1String("delay_time")))
            action->delay_time = takeInt(r);
        if (isStart(r, QLatin1String("vms_action_ids")))
            action->vms_action_ids = takeText(r);
    });
    return action;
}

QSharedPointer<SendMailAction> parseSendMailAction(QXmlStreamReader& r)
{
    auto action = QSharedPointer<SendMailAction>::create();
    readToOwnEnd(r, QLatin1String("sendmail_action"), [&] {
        if (isStart(r, QLatin1String("charCode")))
            action->charCode = takeText(r);
        if (isStart(r, QLatin1String("sender")))
            action->sender = takeText(r);
        if (isStart(r, QLatin1String("subject")))
            action->subject = takeText(r);
        if (isStart(r, QLatin1String("body")))
            action->body = takeText(r);
        if (isStart(r, QLatin1String("receipent")))
            action->receipent = takeText(r);
    });
    return action;
}

QSharedPointer<OutputSocketControlAction> parseOutputSocketControlAction(QXmlStreamReader& r)
{
    auto action = QSharedPointer<OutputSocketControlAction>::create();
    readToOwnEnd(r, QLatin1String("output_sock_action"), [&] {
        if (isStart(r, QLatin1String("first_sock_conf")))
            action->first_sock_conf = takeNonZero(r);
        else if (isStart(r, QLatin1String("first_sock_ena")))
            action->first_sock_ena = takeNonZero(r);
        else if (isStart(r, QLatin1String("first_sock_delay")))
            action->first_sock_delay = takeInt(r);
        else if (isStart(r, QLatin1String("second_sock_conf")))
            action->second_sock_conf = takeNonZero(r);
        else if (isStart(r, QLatin1String("second_sock_ena")))
            action->second_sock_ena = takeNonZero(r);
        else if (isStart(r, QLatin1String("second_sock_delay")))
            action->second_sock_delay = takeInt(r);
    });
    return action;
}

QVector<Event> parseEvents(QXmlStreamReader& r, bool* complete, QString* upsId)
{
    QVector<Event> events;
    bool reachedEnd = false;
    QString named;
    while (reading(r)) {
        r.readNext();
        if (isEnd(r, QLatin1String("events"))) {
            reachedEnd = true;
            break;
        }
        if (isStart(r, QLatin1String("ups_id")) && named.isNull()) {
            named = takeText(r);
            if (named.isNull())
                named = QStringLiteral("");
            continue;
        }
        if (!isStart(r, QLatin1String("event")))
            continue;
        Event event;
        while (reading(r)) {
            if (isEnd(r, QLatin1String("event"))) {
                events.append(event);
                break;
            }
            if (isStart(r, QLatin1String("event_state")))
                event.event_state = takeText(r);
            if (isStart(r, QLatin1String("expressionIn")))
                event.expressionIn = takeText(r);
            if (isStart(r, QLatin1String("expressionOut")))
                event.expressionOut = takeText(r);
            if (isStart(r, QLatin1String("event_number")))
                event.event_number = takeInt(r);
            if (isStart(r, QLatin1String("event_parentId")))
                event.event_parentId = takeInt(r);
            if (isStart(r, QLatin1String("message_action")))
                event.messageAction = parseMessageAction(r);
            if (isStart(r, QLatin1String("syscommand_action")))
                event.sysCommandAction = parseSysCommandAction(r);
            if (isStart(r, QLatin1String("poweroff_action")))
                event.powerOffAction = parsePowerOffAction(r);
            if (isStart(r, QLatin1String("sendmail_action")))
                event.sendMailAction = parseSendMailAction(r);
            if (isStart(r, QLatin1String("output_sock_action")))
                event.outputSocketAction = parseOutputSocketControlAction(r);
            r.readNext();
        }
    }
    if (complete)
        *complete = reachedEnd;
    if (upsId)
        *upsId = named;
    return events;
}

QVector<Computer> parseAllComputers(QXmlStreamReader& r, bool* complete)
{
    QVector<Computer> computers;
    bool reachedEnd = false;
    r.readNext();
    while (reading(r)) {
        if (isEnd(r, QLatin1String("all_computers"))) {
            reachedEnd = true;
            break;
        }
        if (isStart(r, QLatin1String("computer")))
            computers.append(parseComputer(r));
        r.readNext();
    }
    if (complete)
        *complete = reachedEnd;
    return computers;
}

Luminorix::Utils::ApplicationConfiguration parseApplicationConfiguration(QXmlStreamReader& r, bool* complete)
{
    Luminorix::Utils::ApplicationConfiguration config;
    bool reachedEnd = false;
    if (r.name() == QLatin1String("application_configuration")) {
        reachedEnd = readToOwnEnd(r, QLatin1String("application_configuration"), [&] {
            if (isStart(r, QLatin1String("smtp2_security_type")))
                config.smtp.security_type = takeText(r);
            if (isStart(r, QLatin1String("smtp2_server")))
                config.smtp.server = takeText(r);
            if (isStart(r, QLatin1String("smtp2_port")))
                config.smtp.port = takeInt(r);
            if (isStart(r, QLatin1String("smtp2_timeout")))
                config.smtp.timeout = takeInt(r);
            if (isStart(r, QLatin1String("smtp2_sender_address")))
                config.smtp.sender_address = takeText(r);
            if (isStart(r, QLatin1String("smtp2_authentication")))
                config.smtp.authentication = takeNotZeroText(r);
            if (isStart(r, QLatin1String("smtp2_user")))
                config.smtp.user = takeText(r);
            if (isStart(r, QLatin1String("smtp2_pass")))
                config.smtp.pass = takeText(r);
            if (isStart(r, QLatin1String("log_files_path")))
                config.log_files_path = takeText(r);
            if (isStart(r, QLatin1String("run_on_boot")))
                config.run_on_boot = takeNotZeroText(r);
        });
    }
    if (complete)
        *complete = reachedEnd;
    return config;
}

QList<Luminorix::Utils::SerialPort> parseAvailablePorts(QXmlStreamReader& r)
{
    QList<Luminorix::Utils::SerialPort> ports;
    while (reading(r)) {
        if (isEnd(r, QLatin1String("available_ports")))
            break;
        if (!startContains(r, QLatin1String("com_port"))) {
            r.readNext();
            continue;
        }
        Luminorix::Utils::SerialPort port;
        port.com_port = takeText(r);
        if (!r.isEndElement())
            r.readNext(); // onto the port name's end tag
        r.readNext();
        while (reading(r) && r.isWhitespace())
            r.readNext(); // indentation between the two elements
        const bool flagFollows = startContains(r, QLatin1String("is_port_free"));
        if (flagFollows)
            port.is_port_free = takeInt(r) == 1;
        appendUnlessCut(r, ports, port);
        // Anything else (the next port, the list's end) is looked at afresh.
        if (flagFollows)
            r.readNext();
    }
    return ports;
}

QVector<Luminorix::Utils::Ups> parseUpsModelList(QXmlStreamReader& r)
{
    QVector<Luminorix::Utils::Ups> list;
    Luminorix::Utils::Ups ups;
    readToOwnEnd(r, QLatin1String("ups_model_list"), [&] {
        if (isStart(r, QLatin1String("model_name")))
            ups.model_name = takeText(r);
        if (startContains(r, QLatin1String("phy_id")))
            ups.phy_ids.append(takeText(r));
        if (isStart(r, QLatin1String("id")))
            ups.id = takeText(r);
        if (isStart(r, QLatin1String("communication")))
            ups.communication = takeText(r);
        if (isStart(r, QLatin1String("com_port")))
            ups.com_port = takeText(r);
        if (isStart(r, QLatin1String("ip")))
            ups.ip = takeText(r);
        if (isStart(r, QLatin1String("read")))
            ups.read = takeText(r);
        if (isStart(r, QLatin1String("write")))
            ups.write = takeText(r);
        if (isStart(r, QLatin1String("snmp_ver")))
            ups.snmp_ver = takeText(r);
        if (isStart(r, QLatin1String("serial_no")))
            ups.serial_no = takeText(r);
        if (isStart(r, QLatin1String("log_file_size")))
            ups.log_file_size = takeText(r);
        if (isStart(r, QLatin1String("log_time_interval")))
            ups.log_time_interval = takeText(r);
        if (isStart(r, QLatin1String("user_defined_name")))
            ups.user_defined_name = takeText(r);
        if (isStart(r, QLatin1String("log_params"))) {
            ups.log_params = takeText(r);
            appendUnlessCut(r, list, ups);
            ups = Luminorix::Utils::Ups(); // no field may leak into the next entry
        }
    });
    return list;
}

namespace {
bool sameName(const QStringRef& name, QLatin1String field)
{
    return name.size() == field.size() && name == field;
}

bool sameName(std::string_view name, QLatin1String field)
{
    return name == std::string_view(field.data(), std::size_t(field.size()));
}

std::string utf8Of(std::string_view text)
{
    return std::string(text);
}

// The token's name and text as the reader holds them: a plain reader loaded from
// the UTF-8 gives its bytes, with no text made.
template <bool fromBytes, typename R> auto nameOf(const R& r)
{
    if constexpr (fromBytes)
        return r.nameBytes();
    else
        return r.name();
}

template <bool fromBytes, typename R> auto textOf(const R& r)
{
    if constexpr (fromBytes)
        return r.textBytes();
    else
        return r.text();
}

template <std::size_t N> constexpr int lengthOf(const char (&)[N])
{
    return int(N - 1);
}

// One field of a status record into `status`; false for any other element.
template <bool fromBytes, typename R> bool readField(R& r, Luminorix::Utils::currentDeviceStatus& status)
{
    if (!r.isStartElement())
        return false;
    // The name once per element, not once per field tried, and compared in full
    // only with the fields of its length.
    const auto name = nameOf<fromBytes>(r);
    const auto is = [&name](QLatin1String field) { return sameName(name, field); };
    // The field's value is the token right after its start element.
    const auto value = [&r] {
        r.readNext();
        return textOf<fromBytes>(r);
    };
    // By length first: a chain of comparisons, asked of every element of a long
    // list, cost more than the rest of reading its record.
    switch (int(name.size())) {
    case lengthOf("id"):
        if (!is(QLatin1String("id")))
            return false;
        status.id = decimal(value());
        return true;
    case lengthOf("status"): // and "master"
        if (is(QLatin1String("status")))
            status.status = utf8Of(value());
        else if (is(QLatin1String("master")))
            status.master = decimal(value()) != 0;
        else
            return false;
        return true;
    case lengthOf("connected"):
        if (!is(QLatin1String("connected")))
            return false;
        status.connected = decimal(value()) != 0;
        return true;
    case lengthOf("unit_address"):
        if (!is(QLatin1String("unit_address")))
            return false;
        status.unit_address = utf8Of(value());
        return true;
    case lengthOf("parallel_unit"):
        if (!is(QLatin1String("parallel_unit")))
            return false;
        status.parallel_unit = decimal(value()) != 0;
        return true;
    case lengthOf("output_socket1"): // and "output_socket2"
        if (is(QLatin1String("output_socket1")))
            status.output_socket1 = decimal(value()) != 0;
        else if (is(QLatin1String("output_socket2")))
            status.output_socket2 = decimal(value()) != 0;
        else
            return false;
        return true;
    case lengthOf("power_compensation"):
        if (!is(QLatin1String("power_compensation")))
            return false;
        status.power_compensation = decimal(value()) != 0;
        return true;
    case lengthOf("ups_shutdown_supported"):
        if (!is(QLatin1String("ups_shutdown_supported")))
            return false;
        status.ups_shutdown_supported = decimal(value()) != 0;
        return true;
    default:
        return false;
    }
}

bool readStatusField(QXmlStreamReader& r, Luminorix::Utils::currentDeviceStatus* status)
{
    return readField<false>(r, *status);
}
} // namespace

bool readStatusField(PlainXmlReader& reader, Luminorix::Utils::currentDeviceStatus* status)
{
    return reader.fromBytes() ? readField<true>(reader, *status) : readField<false>(reader, *status);
}

namespace {
template <typename R> QVector<Luminorix::Utils::currentDeviceStatus> readStatusList(R& r)
{
    using Luminorix::Utils::currentDeviceStatus;
    QVector<currentDeviceStatus> list;
    currentDeviceStatus status;
    bool filled = false;
    while (reading(r)) {
        if (isEnd(r, QLatin1String("ups_current_status_list")))
            break;
        if (r.isStartElement() && readStatusField(r, &status))
            filled = true;
        // Both "ups_shutdown_supported" and a wrapping element like "ups" end a
        // record; only one that holds fields is kept, so a wrapper closing
        // right after that field adds no empty record.
        if (endsStatusRecord(r)) {
            if (filled)
                list.append(status);
            status = currentDeviceStatus();
            filled = false;
        }
        r.readNext();
    }
    return list;
}
} // namespace

bool endsStatusRecord(const PlainXmlReader& reader)
{
    if (!reader.isEndElement())
        return false;
    // Looked at for every end tag of a long list: QStringRef::contains costs more
    // than reading the tag did.
    if (reader.fromBytes()) {
        const std::string_view name = reader.nameBytes();
        for (std::size_t i = 0; i + 3 <= name.size(); ++i) {
            if (name[i] == 'u' && name[i + 1] == 'p' && name[i + 2] == 's')
                return true;
        }
        return false;
    }
    const QStringRef name = reader.name();
    const QChar* c = name.unicode();
    for (int i = 0; i + 3 <= name.size(); ++i) {
        if (c[i] == QLatin1Char('u') && c[i + 1] == QLatin1Char('p') && c[i + 2] == QLatin1Char('s'))
            return true;
    }
    return false;
}

bool endsStatusRecord(const QXmlStreamReader& reader)
{
    return reader.isEndElement() && reader.name().contains(QLatin1String("ups"));
}

QVector<Luminorix::Utils::currentDeviceStatus> parseUpsCurrentStatusList(QXmlStreamReader& reader)
{
    return readStatusList(reader);
}

QVector<Luminorix::Utils::currentDeviceStatus> parseUpsCurrentStatusList(PlainXmlReader& reader)
{
    return readStatusList(reader);
}

} // namespace Luminorix
