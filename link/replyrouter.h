#pragma once

#include "askedquestions.h"
#include "common/currentdevicestatus.h"
#include "openrequests.h"
#include "protocol.h"
#include "repeatedreplies.h"
#include "replyparsers.h"
#include "replysignals.h"
#include "selecteddevicereplies.h"
#include "statuslistreader.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QXmlStreamReader;

namespace Luminorix {

// The rules on replies, in one place: reads every deciphered reply and emits
// its signals, a device state or configuration only when it is about the
// device chosen now, a dialog's reply only to the dialog whose question it
// answers. A receiver may delete the controller, and this with it: nothing is
// touched after an emit that finds the signals gone.
class ReplyRouter
{
public:
    // `noteReply` hears that the reply being read was read whole as a kind
    // that may come again, and what it read.
    using NoteReply = std::function<void(Protocol::Kind, const QVariant&)>;
    // `askAgain` asks for the chosen device's state or configuration once more.
    using AskAgain = std::function<void(Protocol::Kind)>;
    // The questions are read from `record`.
    ReplyRouter(ReplySignals& emitter, OpenRequests& record, NoteReply noteReply, AskAgain askAgain);

    // One reply as it came, its cipher text, deciphered once: a large device
    // state or configuration is read as it inflates, anything else whole, as
    // read() reads it. `heard` gets the reply's first bytes, which name it,
    // before anything is emitted. False for bad data, as read(). `piecesFrom`
    // is the size from which a reply is read in pieces.
    using Heard = std::function<void(const QByteArray& head)>;
    bool readCipherText(const QByteArray& cipherText, const Heard& heard, quint32 piecesFrom = kPiecesFrom);
    // One deciphered reply, its UTF-8: the poll's replies are read from a
    // plain token stream when they are plain, a changed status list from what
    // changed, anything else by the stream reader. False for bad data (longer
    // than the frame bound, beyond the bounds of replybounds.h, broken XML),
    // which ends the connection.
    bool read(const QByteArray& plain);
    // The elements of a reply whose text the caller has vouched for; false at
    // broken XML.
    bool read(QXmlStreamReader& reader);
    // A reply that repeats the last of its kind, answered with what was read of
    // that one (a status list with the list handed on last, unchanged).
    void replay(Protocol::Kind kind, const QVariant& value);

    // The root elements of the replies it reads; any other is only named.
    static QStringList readNames();

    SelectedDeviceReplies& selection() { return selected; }
    AskedQuestions& questions() { return asked; }
    // The questions of the old connection stay unanswered.
    void newConnection();

    // What the readers emit.
    ReplySignals& replySignals;

private:
    // Reads one reply element and emits its signal; one reader per element name.
    void dispatch(QXmlStreamReader& reader);
    // The poll's device state or configuration, read from a plain token
    // stream; false when it is no such reply or not plain.
    bool readPlainPoll(const QByteArray& plain);
    // A device state or configuration read already; false for None.
    bool readParameters(ParameterReply kind, const QMap<QString, QString>& parameters);
    // A status list, read where it can be from what changed since the last;
    // false when the plain list reader cannot take it.
    bool readStatusList(const QByteArray& plain);
    void deviceState(const QMap<QString, QString>& parameters);
    void configuration(const QMap<QString, QString>& parameters);
    void readOneText(QXmlStreamReader& reader, void (ReplySignals::*signal)(QString));
    // Emits a device state or configuration when it is about the chosen device.
    template <typename Emit> void aboutDevice(Protocol::Kind kind, Emit emitReply);
    // Emits a dialog's reply to the asker of the question it answers.
    template <typename Emit> void answer(const char* reply, const QString& device, bool ends, Emit emitReply);
    // The result pair a centre command answers with, for the one who sent it.
    void resultPair(const char* reply, QXmlStreamReader& reader,
                    void (*parse)(QXmlStreamReader&, bool&, QString&),
                    void (ReplySignals::*signal)(bool, QString));
    using Reader = void (*)(ReplyRouter&, QXmlStreamReader&);
    static const QHash<QString, Reader>& readers();

    NoteReply noteReply;
    AskAgain askAgain;
    StatusListReader statusLists;
    // The last list the plain reader handed on, which a repeat hands on again.
    QVector<Utils::currentDeviceStatus> lastStatusList;
    OpenRequests& record;
    SelectedDeviceReplies selected{&record};
    AskedQuestions asked{&record};
};

} // namespace Luminorix
