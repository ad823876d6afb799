#pragma once

#include "link/adminsession.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <functional>

namespace Luminorix {
class UpsSocketController;
}

// The administrator session a dialog was opened or a question asked in. What it
// sends goes out in that session only: once the session has ended the link
// refuses it, and the user is told so over a dialog left as it was, and offered
// to log in again. While the session is held after a lost connection the link
// refuses it too, and the user is told to send again once the service is back. A later session on the same
// service host is taken up, so what was typed can still be sent; one on another host never is.
class SessionStamp
{
    Q_DECLARE_TR_FUNCTIONS(SessionStamp)

public:
    // Stamps no session: nothing it sends goes out.
    SessionStamp() = default;
    // Stamps the session running now, if any, on the controller's host.
    explicit SessionStamp(Luminorix::UpsSocketController* controller);

    bool isCurrent() const;
    // Current, or a later session runs on the stamped host and is taken up.
    bool takeUp() const;
    // The same, and when it cannot the user is told. For a dialog whose opener
    // sends what it accepted: it stays open instead.
    bool confirmCurrent() const;
    // Runs `requests`, a change, as requests of the stamped session, or of the one
    // taken up; when there is none, or no connection, nothing is sent, the user is
    // told, and the result is false. A change sent is watched until the service has
    // read it (SaveReceipt); `from` names the window it was made in, by default the
    // one the user works in.
    bool send(const std::function<void()>& requests, const QString& from = QString()) const;
    // The same for requests whose answer the caller awaits and reports itself
    // (a question, a change with its own confirmation): not watched.
    bool sendAwaited(const std::function<void()>& requests) const;
    // A change in the stamped session only; when it has ended, `endedText` says
    // what did not happen. For what was confirmed in that session and no other.
    bool sendInSession(const std::function<void()>& requests, const QString& endedText,
                       const QString& from = QString()) const;
    // A new password the service confirmed, kept only while the session lasts.
    bool changeDigest(const QString& digest) const;
    // Tells the user that the session the request belonged to has ended, and
    // offers the log-in while someone listens at LogInDoor.
    static void tellEnded();

    // The session ended on the stamped host (not a change of host), so a log-in
    // there may take it up.
    bool endedHere() const;

private:
    // Why nothing went out: the session ended, the service host changed since,
    // or the session is held while the connection is lost or not yet confirmed.
    void tellRefused() const;
    static void tellHeld();
    // A change that went out is watched; one that did not (no connection) is told.
    bool watchSent(bool anySent, const QString& from) const;

    QPointer<Luminorix::UpsSocketController> controller;
    QString host;
    // A session taken up replaces the stamp in every copy's later use of this one.
    mutable Luminorix::AdminSession::Stamp stamp = 0;
};
