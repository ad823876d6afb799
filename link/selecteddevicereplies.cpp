#include "selecteddevicereplies.h"

#include <QVector>

namespace Luminorix {

SelectedDeviceReplies::SelectedDeviceReplies(OpenRequests* record) : record(record) {}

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
    underWay.reset();
}

SelectedDeviceReplies::Verdict SelectedDeviceReplies::answer(Kind kind)
{
    return answer(kind, record->now());
}

SelectedDeviceReplies::Verdict SelectedDeviceReplies::answer(Kind kind, qint64 nowMs)
{
    // No bound on the count: the busy bound closes them, the poll asks a few
    // a second at most, and at most one asked again is open.
    QVector<OpenRequests::Request*> questions;
    for (OpenRequests::Request& request : record->requests()) {
        if (request.kind != kind || !request.isOwed(0))
            continue;
        if (nowMs - request.sentAt > kLostAfterMs)
            request.owed = 0;
        else
            questions.append(&request);
    }
    Candidates candidates;
    candidates.sameDevice = true;
    if (questions.isEmpty()) {
        // Unasked: the service speaks of what it was told last. No claim
        // takes it, since it answers no question.
        candidates.device = toldDevice();
    } else {
        candidates.device = questions.first()->told;
        candidates.oldest = questions.first()->place;
        for (const OpenRequests::Request* q : qAsConst(questions))
            candidates.sameDevice = candidates.sameDevice && q->told == candidates.device;
        questions.first()->owed = 0;
        questions.removeFirst();
    }
    underWay = candidates;
    const std::optional<int> chosen = chosenDevice();
    Verdict verdict;
    verdict.current = !chosen || (candidates.sameDevice && candidates.device == chosen);
    verdict.askAgain = !verdict.current && toldOfChosen();
    for (const OpenRequests::Request* q : qAsConst(questions))
        verdict.askAgain = verdict.askAgain && q->told != chosen && !q->again;
    record->settle();
    return verdict;
}

void SelectedDeviceReplies::answered()
{
    underWay.reset();
}

SelectedDeviceReplies::Claim SelectedDeviceReplies::claim(int device) const
{
    return {device, record->nextPlace()};
}

SelectedDeviceReplies::Claim SelectedDeviceReplies::claim() const
{
    return {chosenDevice(), record->nextPlace()};
}

bool SelectedDeviceReplies::answers(const Claim& claim) const
{
    // Its questions are about its device only once the service has been told of it.
    return underWay && underWay->oldest >= claim.since && underWay->oldest != 0 && underWay->sameDevice &&
           claim.device && underWay->device == claim.device;
}

} // namespace Luminorix
