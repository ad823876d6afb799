#pragma once

#include "openrequests.h"

#include <QByteArray>
#include <QObject>

namespace Luminorix {

// How far the service has read what was sent. It reads one connection's
// requests in order, so the answer to a request proves that everything sent
// before that request was read (not that it was answered or stored). Only
// questions answered once each count, and an answer is paired with the oldest
// open question of its kind: the service answers one kind in order and may
// skip a question, which only makes later answers look older. So what is
// taken as read always was; a save is never reported read too early.
class ReadReceipts : public QObject
{
    Q_OBJECT

public:
    // A request's place in everything sent, counted across connections; 0 is none.
    using Place = OpenRequests::Place;

    // Reads the requests sent from `record`.
    explicit ReadReceipts(OpenRequests* record, QObject* parent = nullptr);

    // A whole reply came, as the name of its root element.
    void answered(const QByteArray& reply);
    // The connection is over: what it had not read by now never will be.
    void closed();

    Place lastSent() const;
    // Read, or settled as lost with its connection.
    Place readUpTo() const;

signals:
    // Everything up to `upTo` has been read.
    void read(Place upTo);
    // The connection ended: what was sent after `readUpTo`, up to `lastSent`,
    // may never have been read.
    void lost(Place readUpTo, Place lastSent);

private:
    OpenRequests* record;
    Place readTo = 0;
};

} // namespace Luminorix
