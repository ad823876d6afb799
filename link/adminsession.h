#pragma once

#include <QObject>
#include <QString>

namespace Luminorix {

// The administrator's session with the service: begun by a log-in, ended by a
// log-out or a change of host. A lost connection only holds it: it goes on,
// unconfirmed, until the service that comes back on the same host shows it
// still holds the digest (confirm()) or that it holds another one
// (endForOtherPassword()). Each beginning opens a new epoch, so what was
// stamped in one session is never current in a later one.
class AdminSession : public QObject
{
    Q_OBJECT

public:
    using Stamp = quint64;

    explicit AdminSession(QObject* parent = nullptr);

    void begin(const QString& digest);
    void end();
    // The connection the session was confirmed on is gone.
    void hold();
    // The service came back holding the session's digest.
    void confirm();
    // The service came back holding another password: the session ends, and
    // endedByOtherPassword() after ended() says why.
    void endForOtherPassword();
    bool isActive() const;
    // Active and not held: administrator requests may go out.
    bool isConfirmed() const;
    QString digest() const;
    // The running session's stamp; without a session, one that is never current.
    Stamp stamp() const;
    bool isCurrent(Stamp stamp) const;
    // The service took a new password within the session `stamp` names: later
    // requests carry it. False, and nothing changes, once that session ended.
    bool changeDigest(Stamp stamp, const QString& digest);

signals:
    void begun();
    // A held session goes on: the service came back holding its digest.
    void confirmed();
    void ended();
    void endedByOtherPassword();

private:
    Stamp epoch = 0;
    bool active = false;
    bool held = false;
    QString currentDigest;
};

} // namespace Luminorix
