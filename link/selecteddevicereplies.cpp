#include "selecteddevicereplies.h"

namespace Luminorix {

namespace {
// A service that never answers one kind must not grow the queue for ever.
constexpr int kMaxOpen = 64;
} // namespace

SelectedDeviceReplies::SelectedDeviceReplies()
{
    clock.start();
}

void SelectedDeviceReplies::select(int id, bool toldService)
{
    chosen = id;
    if (toldService)
        told = id;
}

void SelectedDeviceReplies::newConnection()
{
    told.reset();
    for (auto& questions : open)
        questions.clear();
}

void SelectedDeviceReplies::asked(Kind kind)
{
    asked(kind, clock.elapsed());
}

void SelectedDeviceReplies::asked(Kind kind, qint64 nowMs)
{
    QQueue<Question>& questions = open[kind];
    if (questions.size() >= kMaxOpen)
        questions.dequeue();
    questions.enqueue({told, nowMs});
}

bool SelectedDeviceReplies::answerIsCurrent(Kind kind)
{
    return answerIsCurrent(kind, clock.elapsed());
}

bool SelectedDeviceReplies::answerIsCurrent(Kind kind, qint64 nowMs)
{
    QQueue<Question>& questions = open[kind];
    // Paired with a dropped question, this reply would make the next one
    // pair with its own, and so on for the rest of the connection.
    while (!questions.isEmpty()) {
        const Question& head = questions.head();
        const qint64 bound = head.about == chosen ? kLostAfterMs : kOtherDeviceLostAfterMs;
        if (nowMs - head.askedAt <= bound)
            break;
        questions.dequeue();
    }
    // Unasked: the service speaks of what it was told last.
    const std::optional<int> about = questions.isEmpty() ? told : questions.dequeue().about;
    return !chosen || about == chosen;
}

int SelectedDeviceReplies::openQuestions(Kind kind) const
{
    return open[kind].size();
}

} // namespace Luminorix
