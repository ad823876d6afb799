#include "selecteddevicereplies.h"

namespace Luminorix {

SelectedDeviceReplies::SelectedDeviceReplies()
{
    clock.start();
}

void SelectedDeviceReplies::select(int id, bool toldService)
{
    chosenKnown = true;
    chosenId = id;
    if (toldService)
        tell(id);
}

void SelectedDeviceReplies::tell(int id)
{
    toldKnown = true;
    toldId = id;
}

void SelectedDeviceReplies::newConnection()
{
    toldKnown = false;
    for (auto& questions : open)
        questions.clear();
    underWay.reset();
}

void SelectedDeviceReplies::asked(Kind kind)
{
    asked(kind, clock.elapsed());
}

void SelectedDeviceReplies::asked(Kind kind, qint64 nowMs)
{
    enqueue(kind, nowMs, false);
}

void SelectedDeviceReplies::askedAgain(Kind kind)
{
    askedAgain(kind, clock.elapsed());
}

void SelectedDeviceReplies::askedAgain(Kind kind, qint64 nowMs)
{
    enqueue(kind, nowMs, true);
}

void SelectedDeviceReplies::enqueue(Kind kind, qint64 nowMs, bool again)
{
    // No bound on the count: the busy bound below closes them, the poll asks
    // a few a second at most, and at most one asked again is open.
    open[kind].enqueue({toldDevice(), nowMs, nextNumber++, again});
}

SelectedDeviceReplies::Verdict SelectedDeviceReplies::answer(Kind kind)
{
    return answer(kind, clock.elapsed());
}

SelectedDeviceReplies::Verdict SelectedDeviceReplies::answer(Kind kind, qint64 nowMs)
{
    QQueue<Question>& questions = open[kind];
    while (!questions.isEmpty() && nowMs - questions.head().askedAt > kLostAfterMs)
        questions.dequeue();
    Candidates candidates;
    if (questions.isEmpty()) {
        // Unasked: the service speaks of what it was told last. No claim
        // takes it, since it answers no question.
        candidates.sameDevice = true;
        candidates.device = toldDevice();
    } else {
        candidates.sameDevice = true;
        candidates.device = questions.head().about;
        candidates.oldest = questions.head().number;
        for (const Question& q : qAsConst(questions))
            candidates.sameDevice = candidates.sameDevice && q.about == candidates.device;
        questions.dequeue();
    }
    underWay = candidates;
    const std::optional<int> chosen = chosenDevice();
    Verdict verdict;
    verdict.current = !chosen || (candidates.sameDevice && candidates.device == chosen);
    verdict.askAgain = !verdict.current && toldOfChosen();
    for (const Question& q : qAsConst(questions))
        verdict.askAgain = verdict.askAgain && q.about != chosen && !q.again;
    return verdict;
}

void SelectedDeviceReplies::answered()
{
    underWay.reset();
}

SelectedDeviceReplies::Claim SelectedDeviceReplies::claim(int device) const
{
    return {device, nextNumber};
}

SelectedDeviceReplies::Claim SelectedDeviceReplies::claim() const
{
    return {chosenDevice(), nextNumber};
}

bool SelectedDeviceReplies::answers(const Claim& claim) const
{
    // Its questions are about its device only once the service has been told of it.
    return underWay && underWay->oldest >= claim.since && underWay->oldest != 0 && underWay->sameDevice &&
           claim.device && underWay->device == claim.device;
}

} // namespace Luminorix
