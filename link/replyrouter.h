#pragma once

#include "askedquestions.h"
#include "repeatedreplies.h"
#include "replysignals.h"
#include "selecteddevicereplies.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

class QXmlStreamReader;

namespace Luminorix {

class StatusListReader;

// The rules on replies, in one place: reads each reply element and emits its
// signal, a device state or configuration only when it is about the device
// chosen now, a dialog's reply only to the dialog whose question it answers.
class ReplyRouter
{
public:
    // `noteReply` hears that the reply being read was read whole as a kind
    // that may come again, and what it read; `lists` reads the changed status
    // lists, whose last list a whole one replaces.
    using NoteReply = std::function<void(RepeatedReplies::Kind, const QVariant&)>;
    // `askAgain` asks for the chosen device's state or configuration once more.
    using AskAgain = std::function<void(SelectedDeviceReplies::Kind)>;
    ReplyRouter(ReplySignals& emitter, StatusListReader& lists, NoteReply noteReply, AskAgain askAgain);

    // Reads one reply element and emits its signal; one reader per element name.
    void dispatch(QXmlStreamReader& reader);
    // A device state or configuration read, also from the poll's own path.
    void deviceState(const QMap<QString, QString>& parameters);
    void configuration(const QMap<QString, QString>& parameters);

    SelectedDeviceReplies& selection() { return selected; }
    AskedQuestions& questions() { return asked; }
    // The questions of the old connection stay unanswered.
    void newConnection();

    // Whose signals the readers emit.
    ReplySignals& link;

private:
    void readOneText(QXmlStreamReader& reader, void (ReplySignals::*signal)(QString));
    // Emits a device state or configuration when it is about the chosen device.
    template <typename Emit> void aboutDevice(SelectedDeviceReplies::Kind kind, Emit emitReply);
    // Emits a dialog's reply to the asker of the question it answers.
    template <typename Emit>
    void answer(AskedQuestions::Kind kind, const QString& device, bool ends, Emit emitReply);
    // The result pair a centre command answers with, for the one who sent it.
    void resultPair(AskedQuestions::Kind kind, QXmlStreamReader& reader,
                    void (*parse)(QXmlStreamReader&, bool&, QString&),
                    void (ReplySignals::*signal)(bool, QString));
    using Reader = void (*)(ReplyRouter&, QXmlStreamReader&);
    static const QHash<QString, Reader>& readers();

    StatusListReader& statusLists;
    NoteReply noteReply;
    AskAgain askAgain;
    SelectedDeviceReplies selected;
    AskedQuestions asked;
};

} // namespace Luminorix
