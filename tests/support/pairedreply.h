#pragma once

#include "link/askedquestions.h"
#include "link/upssocketcontroller.h"

namespace LxTest {

// Emits a reply of `kind` the way the link emits one it read: paired with the
// oldest open question first. `opener`, when given, asks that question first,
// for a test that plays the part of the dialog's opener.
template <typename Emit>
void pairedReply(Luminorix::UpsSocketController& controller, Luminorix::AskedQuestions::Kind kind,
                 Emit emitReply, const QObject* opener = nullptr)
{
    Luminorix::AskedQuestions* questions = controller.questions();
    if (opener)
        questions->asked(kind, opener);
    questions->answer(kind);
    emitReply();
    questions->answered();
}

} // namespace LxTest
