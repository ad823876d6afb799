#pragma once

#include "common/applicationconfiguration.h"
#include "common/computer.h"
#include "common/currentdevicestatus.h"
#include "common/event.h"
#include "common/group.h"
#include "common/serialport.h"
#include "common/ups.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

// Readers of the service's replies (configuration, status, logs, computers,
// actions). Each starts on the reply's start element and stops at its end
// tag, at the end of the document or at the first XML error, keeping what it
// has read. Where a reader takes `complete`, it is set to whether the reply's
// end tag was reached: a cut-off list must not be taken for the whole one.
namespace Luminorix {

class PlainXmlReader;

// Every element below the root, however nested: name -> the text that follows
// its start tag; texts that are empty or all white space are left out. Device
// states also carry the root's "isUpsFound" and "isProperDevice" attributes and
// have ";" shown as " / " except in "events".
QMap<QString, QString> parseDeviceState(QXmlStreamReader& reader);
QMap<QString, QString> parseUpsConfiguration(QXmlStreamReader& reader);
// The same readers over a plain document, with the same results.
QMap<QString, QString> parseDeviceState(PlainXmlReader& reader);
QMap<QString, QString> parseUpsConfiguration(PlainXmlReader& reader);
// A device state or configuration read in place from the reply's UTF-8, as the
// readers above read its text; None, leaving `parameters` alone, when it is
// neither or not plain, and the text's readers take it.
enum class ParameterReply
{
    None,
    DeviceState,
    Configuration
};
ParameterReply readPlainParameterReply(const QByteArray& plain, QMap<QString, QString>* parameters);
// The same for a reply deciphered from `cipherText`, read as it inflates when
// it inflates to `piecesFrom` bytes or more, so that its plain text is never
// whole. Then `plain` gets the reply's first bytes, which name its root;
// otherwise the result is None and `plain` gets what decryptMessageBytes gives,
// the cipher text deciphered once either way.
// From this size on the pieces cost less than the whole text and its tokens.
constexpr quint32 kPiecesFrom = 64 * 1024;
ParameterReply readParameterReplyInPieces(const QByteArray& cipherText, quint32 maxPlainSize,
                                          QMap<QString, QString>* parameters, QByteArray* plain,
                                          quint32 piecesFrom = kPiecesFrom);

QVector<QString> parseShowMessage(QXmlStreamReader& reader);
void parseSmtpTestStatus(QXmlStreamReader& reader, int& currentStatus, QStringList& messages);
QStringList parseUpsLogs(QXmlStreamReader& reader);
QList<QPair<int, int>> parseShutdownTimers(QXmlStreamReader& reader);

QVector<int> parseComputerIds(QXmlStreamReader& reader);
Computer parseComputer(QXmlStreamReader& reader);
// `upsId`, when given, receives the device the reply names (a null string when it names none).
QVector<Group> parseGroups(QXmlStreamReader& reader, bool* complete = nullptr, QString* upsId = nullptr);
QVector<Event> parseEvents(QXmlStreamReader& reader, bool* complete = nullptr, QString* upsId = nullptr);
QVector<Computer> parseAllComputers(QXmlStreamReader& reader, bool* complete = nullptr);

QSharedPointer<MessageAction> parseMessageAction(QXmlStreamReader& reader);
QSharedPointer<SysCommandAction> parseSysCommandAction(QXmlStreamReader& reader);
QSharedPointer<PowerOffAction> parsePowerOffAction(QXmlStreamReader& reader);
QSharedPointer<SendMailAction> parseSendMailAction(QXmlStreamReader& reader);
QSharedPointer<OutputSocketControlAction> parseOutputSocketControlAction(QXmlStreamReader& reader);

Luminorix::Utils::ApplicationConfiguration parseApplicationConfiguration(QXmlStreamReader& reader,
                                                                         bool* complete = nullptr);
QList<Luminorix::Utils::SerialPort> parseAvailablePorts(QXmlStreamReader& reader);
QVector<Luminorix::Utils::Ups> parseUpsModelList(QXmlStreamReader& reader);
QVector<Luminorix::Utils::currentDeviceStatus> parseUpsCurrentStatusList(QXmlStreamReader& reader);
QVector<Luminorix::Utils::currentDeviceStatus> parseUpsCurrentStatusList(PlainXmlReader& reader);
// Whether the token ends a status record: an end tag whose name holds "ups".
bool endsStatusRecord(const PlainXmlReader& reader);
bool endsStatusRecord(const QXmlStreamReader& reader);
// The field of a status record whose start element the reader stands on, into
// `record`, as the list reader reads it: the reader is left on the token taken
// for its value, whatever that token is. False, moving nothing, for any other token.
bool readStatusField(PlainXmlReader& reader, Luminorix::Utils::currentDeviceStatus* record);

} // namespace Luminorix
