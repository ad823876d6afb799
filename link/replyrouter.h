#pragma once

#include "askedquestions.h"
#include "selecteddevicereplies.h"

#include <QHash>
#include <QMap>
#include <QString>

class QXmlStreamReader;

namespace Luminorix {

class UpsSocketController;

// The rules on replies, in one place: reads each reply element and emits the
// controller's signal for it, a device state or configuration only when it is
// about the device chosen now, a dialog's reply only to the dialog whose
// question it answers.
class ReplyRouter
{
public:
    explicit ReplyRouter(UpsSocketController& controller);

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
    UpsSocketController& link;

private:
    void readOneText(QXmlStreamReader& reader, void (UpsSocketController::*signal)(QString));
    // Emits a dialog's reply to the asker of the question it answers.
    template <typename Emit>
    void answer(AskedQuestions::Kind kind, const QString& device, bool ends, Emit emitReply);
    using Reader = void (*)(ReplyRouter&, QXmlStreamReader&);
    static const QHash<QString, Reader>& readers();

    SelectedDeviceReplies selected;
    AskedQuestions asked;
};

} // namespace Luminorix
