#pragma once

#include "link/askedquestions.h"
#include "link/selecteddevicereplies.h"
#include "link/upssocketcontroller.h"

namespace LxTest {

// Emits the first reply to a request of `kind` the way the link emits one it read: paired with the
// oldest open question first. `opener`, when given, asks that question first
// (noted as the link notes a request it wrote), for a test that plays the
// part of the dialog's opener.
template <typename Emit>
void pairedReply(Luminorix::UpsSocketController& controller, Luminorix::Protocol::Kind kind, Emit emitReply,
                 const QObject* opener = nullptr)
{
    Luminorix::AskedQuestions* questions = controller.questions();
    if (opener) {
        if (Luminorix::OpenRequests::Request* request =
                controller.openRequests()->sent(Luminorix::Protocol::row(kind).request))
            request->asker = opener;
    }
    questions->answer(Luminorix::Protocol::row(kind).answers[0].roots[0]);
    emitReply();
    questions->answered();
}

// Notes a question of `kind` about the device the service was last told of,
// as the link notes one it wrote.
inline void askedAboutDevice(Luminorix::UpsSocketController& controller, Luminorix::Protocol::Kind kind)
{
    Luminorix::OpenRequests::Request* request =
        controller.openRequests()->sent(Luminorix::Protocol::row(kind).request);
    if (request)
        request->told = controller.selection()->toldDevice();
}

// Emits a device state or configuration of `kind` the way the link emits one
// it read: as the answer to a question asked now, about the device the service
// was last told of.
template <typename Emit>
void pairedDeviceReply(Luminorix::UpsSocketController& controller, Luminorix::Protocol::Kind kind,
                       Emit emitReply)
{
    Luminorix::SelectedDeviceReplies* selection = controller.selection();
    askedAboutDevice(controller, kind);
    selection->answer(kind);
    emitReply();
    selection->answered();
}

} // namespace LxTest
