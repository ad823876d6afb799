#pragma once

#include "connectiontiming.h"
#include "openrequests.h"

#include <QByteArray>
#include <QObject>

class QTimer;

namespace Luminorix {

// Whether the one connection to the service is alive. A connection that
// answers, however slowly, is; so is one whose service owes the answer to a
// job (a request that reaches a remote host, a mail server, a networked
// computer or the logs) or has said it is busy. Only silence beyond that is a
// lost connection, reported once through silent().
//
// The service works one request at a time: while it owes a job it answers
// nothing else. So its silence, counted from its last reply or from the
// sending of the oldest job owed, whichever is later, is excused up to the
// longest allowance among the jobs owed. Later jobs queue behind the first and
// do not put the loss off further.
class ConnectionLiveness : public QObject
{
    Q_OBJECT

public:
    explicit ConnectionLiveness(QObject* parent = nullptr);

    void setTiming(const ConnectionTiming& timing);
    ConnectionTiming timing() const;

    // A connection came up: its first answer is awaited from now.
    void open();
    // The connection is gone or given up: nothing is awaited any more.
    void close();
    bool isOpen() const;
    // A whole reply came on this connection.
    bool hasAnswered() const;

    // The record of what was sent that the jobs are read from; the liveness
    // keeps one of its own until given another, before the connection opens.
    void setRecord(OpenRequests* requests);
    // A request went out, as its plain text, and is in the record.
    void requestSent(const QByteArray& text);
    // A whole reply came, as its plain text.
    void replyReceived(const QByteArray& plain);

    // The service said it is busy and has not yet said it is ready.
    bool isBusy() const;
    // Jobs whose answer is still owed.
    int owedJobs() const;
    // Whether the link still awaits the reply `reply` to a request sent
    // `sentMsAgo`: the connection is open and its silence about it is still
    // excused (the reply ends a job within its allowance, the service said it
    // is busy, or it has said nothing since). A dialog's wait for an answer
    // gives up only once this is false: the link then has the answer, has
    // seen the service go past the request, or has lost the connection.
    bool awaits(const QByteArray& reply, qint64 sentMsAgo) const;

signals:
    // Nothing came in time. `answered`: the connection had answered before;
    // `waitedMs`: how long it had been silent, since its last reply or its opening.
    void silent(bool answered, int waitedMs);

private:
    void arm();
    // Nothing owed excuses silence any more.
    void forgetJobs();
    void expired();
    // The latest moment something owed or the busy state excuses silence; 0 when none.
    qint64 excusedUntil();

    ConnectionTiming rules;
    QTimer* timer;
    qint64 now() const { return record->now(); }

    OpenRequests ownRecord;
    OpenRequests* record = &ownRecord;
    bool connectionOpen = false;
    bool answered = false;
    qint64 busyUntil = 0;
    qint64 lastReplyAt = 0;
};

} // namespace Luminorix
