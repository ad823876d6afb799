/*
 * Tracks one administrator session: begin() and end() each advance the epoch, hold() and confirm()
 * decide whether the running session is confirmed, and a Stamp taken from stamp() lets
 * changeDigest() act only within the session it was taken in.
 */
#include "adminsession.h"

#include <utility>

namespace Luminorix {

AdminSession::AdminSession(QObject* parent) : QObject(parent) {}

void AdminSession::begin(const QString& digest)
{
    // Advanced first, so any stamp handed out earlier stops matching; a begin() on a session
    // already active opens a new epoch too.
    ++epoch;
    active = true;
    held = false;
    currentDigest = digest;
    emit begun();
}

void AdminSession::end()
{
    // The digest goes even with no session running; the epoch only moves when a running session
    // ends.
    currentDigest.clear();
    if (!active)
        return;
    ++epoch;
    active = false;
    held = false;
    emit ended();
}

void AdminSession::hold()
{
    held = active;
}

void AdminSession::confirm()
{
    const bool wasHeld = active && held;
    held = false;
    if (wasHeld)
        emit confirmed();
}

void AdminSession::endForOtherPassword()
{
    if (!active)
        return;
    // end() emits ended() before this emits endedByOtherPassword(), so the reason always arrives
    // second.
    end();
    emit endedByOtherPassword();
}

bool AdminSession::isConfirmed() const
{
    return active && !held;
}

bool AdminSession::isActive() const
{
    return active;
}

QString AdminSession::digest() const
{
    return currentDigest;
}

AdminSession::Stamp AdminSession::stamp() const
{
    // A session's epoch is at least 1, so 0 is never current.
    return active ? epoch : 0;
}

bool AdminSession::isCurrent(Stamp stamp) const
{
    return active && stamp == epoch;
}

bool AdminSession::changeDigest(Stamp stamp, const QString& digest)
{
    if (!isCurrent(stamp))
        return false;
    currentDigest = digest;
    return true;
}

} // namespace Luminorix
