#pragma once

#include "connectiontiming.h"

#include <QElapsedTimer>
#include <QQueue>
#include <QtGlobal>
#include <optional>

namespace Luminorix {

// Which device a device-state or configuration reply is about. The replies
// carry no device id: the service answers in order, about the device it was
// last told of on this connection (its own choice before that), so a reply is
// about whatever the service had been told when its request went out.
//
// A question the service never answers must not shift the pairing of every
// later reply onto the question before it. Among the questions about the
// device chosen now the pairing decides nothing, so one of those left open for
// `kLostAfterMs` is taken as dropped. One about another device may still be
// answered late, behind a long job of a service that works one request at a
// time: it is kept for `kOtherDeviceLostAfterMs`, the longest a working service
// may be silent, so that its answer is never shown as the chosen device's.
class SelectedDeviceReplies
{
public:
    enum Kind
    {
        State,
        Configuration,
        KindCount
    };

    // Three poll periods: a busy service answers within one or two.
    static constexpr qint64 kLostAfterMs = 3000;
    static constexpr qint64 kOtherDeviceLostAfterMs = ConnectionTiming::kBusyBoundMs;

    SelectedDeviceReplies();

    // The panel chose `id`; `told` when the service heard of it.
    void select(int id, bool told);
    // A new connection: the service knows nothing of the panel's choice, and the
    // questions of the old one stay unanswered.
    void newConnection();
    void asked(Kind kind);
    void asked(Kind kind, qint64 nowMs);
    // Takes the oldest open question of `kind` that may still be answered:
    // whether its answer is about the device chosen now. Before any choice
    // every answer is.
    bool answerIsCurrent(Kind kind);
    bool answerIsCurrent(Kind kind, qint64 nowMs);
    int openQuestions(Kind kind) const;

private:
    struct Question
    {
        std::optional<int> about; // what the service had been told
        qint64 askedAt = 0;
    };

    QElapsedTimer clock;
    std::optional<int> chosen;
    std::optional<int> told; // on this connection
    QQueue<Question> open[KindCount];
};

} // namespace Luminorix
