#pragma once

#include "protocol.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <optional>

class QObject;

namespace Luminorix {

// The one record of what was sent and is still open, written as each request
// is written, oldest first. The rules read it: the pairing of the answers, the
// read receipts, the liveness's jobs and every dialog's wait. A request stays
// while any of them still counts it; a connection's end clears it at once.
class OpenRequests
{
public:
    // A request's place in everything sent, counted across connections; 0 is none.
    using Place = quint64;

    struct Request
    {
        Protocol::Kind kind = Protocol::None;
        Place place = 0;
        qint64 sentAt = 0;
        // Whose answers are owed, when the row pairs them to an asker; null
        // once that asker is gone.
        QPointer<const QObject> asker;
        // The device asked about, when the replies name it, and the form that
        // tells an asker's questions apart.
        QString device;
        QString form;
        // What the service had been told of when it read the request.
        std::optional<int> told;
        // Asked again after an answer set aside.
        bool again = false;
        // The answers not yet paired, a bit each, in the order of the row.
        unsigned owed = 0;
        // Its answer proves what came before it read, and has not come.
        bool unread = false;
        // A job whose silence the liveness still excuses, and for how long.
        bool job = false;
        int allowanceMs = 0;

        bool isOwed(int answer) const { return owed & (1u << answer); }
        bool settled() const { return owed == 0 && !unread && !job; }
    };

    OpenRequests();

    // A request went out as the root `root`, now or at `nowMs` on clock():
    // its entry when a rule counts it (null for one no rule waits on).
    Request* sent(const QByteArray& root);
    Request* sent(const QByteArray& root, qint64 nowMs);
    // The time the requests are sent at, in milliseconds.
    qint64 now() const { return clock.elapsed(); }
    // The requests still open, oldest first. A rule that settles one leaves
    // it for settle() to drop.
    QList<Request>& requests() { return open; }
    const QList<Request>& requests() const { return open; }
    void settle();
    // The connection ended: nothing it did not answer will be.
    void clear() { open.clear(); }

    Place lastPlace() const { return last; }
    Place nextPlace() const { return last + 1; }

private:
    // A question the service skips for good stays unread until the connection
    // ends; a kind skipped at every poll would grow the record without end. Past
    // this many a new one is not counted: its answer then pairs with an older
    // question, so what is taken as read still always was.
    static constexpr int kMostUnread = 64;

    int unreadOf(Protocol::Kind kind) const;

    QElapsedTimer clock;
    QList<Request> open;
    Place last = 0;
};

} // namespace Luminorix
