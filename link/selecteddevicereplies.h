#pragma once

#include "connectiontiming.h"
#include "openrequests.h"
#include "protocol.h"

#include <QtGlobal>
#include <optional>

namespace Luminorix {

// Which device a device-state or configuration reply is about. The replies
// carry no device id: the service answers about the device it was last told
// of on this connection (its own choice before that) when it read the
// question, so each question notes what the service had been told.
//
// The pairing rests on two things only: the service answers the questions of
// one kind in the order they were asked, and it may skip a question. An
// answer is therefore to one of the open questions of its kind, and it is not
// known which: the questions before the one it answers were skipped. So an
// answer is taken as a device's only when every open question of its kind is
// about that device; otherwise it is set aside. Each answer closes the oldest
// open question. A question is never closed early by a clock: a late
// question closed early would make a later answer look newer than it is, and
// so the previous device's. A skipped question left open only makes later
// answers look older, so at a switch the new device's first answers are set
// aside; asking again closes such questions as fast as the service answers,
// but only while no open question is about the chosen device (its answer
// closes the gap anyway) and no question asked again is open: asking beside
// them would only add questions that a slow service, at the next switch,
// answers about the previous device, so that the questions in flight would
// grow with the switching and the lateness. Only a question open longer than a working service takes,
// the busy bound, is taken as skipped.
class SelectedDeviceReplies
{
public:
    // Of the kinds, DeviceState and Configuration.
    using Kind = Protocol::Kind;

    static constexpr qint64 kLostAfterMs = ConnectionTiming::kBusyBoundMs;

    // A dialog's claim on the answers about one device: only an answer that
    // can be to no question but those asked from `since` on about `device`.
    struct Claim
    {
        std::optional<int> device;
        quint64 since = 0;
    };

    // What one answer is taken for.
    struct Verdict
    {
        // About the device chosen now.
        bool current = false;
        // Set aside while the service has been told of the chosen device:
        // asking again closes a question it may have skipped.
        bool askAgain = false;
    };

    // Reads the questions from `record`, where each notes what the service
    // had been told and whether it was asked again.
    explicit SelectedDeviceReplies(OpenRequests* record);

    // The panel chose `id`; `told` when the service heard of it.
    void select(int id, bool told);
    // The service heard of `id` without the panel's choice changing (a request
    // about another device goes out between two of these).
    void tell(int id);
    std::optional<int> chosenDevice() const
    {
        return chosenKnown ? std::optional<int>(chosenId) : std::nullopt;
    }
    // What the service of this connection was told last; none before it was told.
    std::optional<int> toldDevice() const { return toldKnown ? std::optional<int>(toldId) : std::nullopt; }
    // Whether the service of this connection was told of `id` last.
    bool isTold(int id) const { return toldKnown && toldId == id; }
    // Whether a device is chosen and the service of this connection was told of it last.
    bool toldOfChosen() const { return chosenKnown && toldKnown && chosenId == toldId; }
    // A new connection: the service knows nothing of the panel's choice (the
    // record drops the questions of the old one).
    void newConnection();
    // An answer of `kind` arrived, now or at `nowMs` on the record's clock.
    // Until answered(), claims() judges it.
    Verdict answer(Kind kind);
    Verdict answer(Kind kind, qint64 nowMs);
    // The answer's signal has been emitted.
    void answered();

    // `device`, from the next question on.
    Claim claim(int device) const;
    // The device chosen now, from the next question on; before any choice, none.
    Claim claim() const;
    // Whether the answer being emitted can only be to a question of `claim`.
    bool answers(const Claim& claim) const;

private:
    // The questions an answer under way may be to, taken together.
    struct Candidates
    {
        bool sameDevice = false;
        std::optional<int> device;
        quint64 oldest = 0;
    };

    OpenRequests* record;
    // A flag and a value each, never an empty optional: a comparison may be compiled
    // to read the value before the flag, and an empty optional's value is
    // uninitialised memory, on which memcheck reports the jump.
    bool chosenKnown = false;
    int chosenId = 0;
    bool toldKnown = false;
    int toldId = 0; // on this connection
    std::optional<Candidates> underWay;
};

} // namespace Luminorix
