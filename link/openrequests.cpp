/*
 * Keeps the open requests in the order they were sent. sent() appends a request only while some
 * rule still counts it. Each rule clears its own flag or bit, then calls settle(), which drops
 * every request nothing counts any more.
 */
#include "openrequests.h"

#include <algorithm>

namespace Luminorix {

OpenRequests::OpenRequests()
{
    clock.start();
}

OpenRequests::Request* OpenRequests::sent(const QByteArray& root)
{
    return sent(root, now());
}

OpenRequests::Request* OpenRequests::sent(const QByteArray& root, qint64 nowMs)
{
    // Advanced even for a root no row knows, so places count every request sent.
    ++last;
    const Protocol::Row* row = Protocol::ofRequest(root);
    if (!row)
        return nullptr;
    Request request;
    request.kind = row->kind;
    request.place = last;
    request.sentAt = nowMs;
    // One owed bit for each answer that has a root: answers with roots at 0 and 2 give 0b101.
    if (row->pairing != Protocol::Pairing::None) {
        for (size_t i = 0; i < row->answers.size(); ++i) {
            if (row->answers[i].roots[0])
                request.owed |= 1u << i;
        }
    }
    request.unread = row->provesRead && unreadOf(row->kind) < kMostUnread;
    request.job = row->wait == Protocol::Wait::Job;
    // Nothing waits on it, so it is not kept.
    if (request.settled())
        return nullptr;
    open.append(request);
    return &open.last();
}

int OpenRequests::unreadOf(Protocol::Kind kind) const
{
    return int(std::count_if(open.begin(), open.end(),
                             [kind](const Request& r) { return r.unread && r.kind == kind; }));
}

void OpenRequests::settle()
{
    // Removes every settled request in one pass and keeps the rest oldest first.
    open.erase(std::remove_if(open.begin(), open.end(), [](const Request& r) { return r.settled(); }),
               open.end());
}

} // namespace Luminorix
