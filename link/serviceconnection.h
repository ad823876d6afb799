#pragma once

#include "connectionliveness.h"
#include "connectiontiming.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>

class LuminorixSocket;
class QTimer;

namespace Luminorix {

// The one TCP connection to the service and its cycle: connects, reconnects
// after a loss (a full interval later when the loss was a failure), and ends
// a connection whose liveness runs out. What a connection carries is the
// controller's: it hears of each connection through opened() and closed().
class ServiceConnection : public QObject
{
    Q_OBJECT

public:
    explicit ServiceConnection(quint16 port, QObject* parent = nullptr);
    ~ServiceConnection() override;

    // The connection's socket, which the controller reads and writes.
    LuminorixSocket* const socket;
    // Whether the connection is alive: the controller tells it of each request
    // and reply, and its silence ends the connection.
    ConnectionLiveness* const liveness;

    void setHost(const QString& host);
    QString host() const;
    void setPort(quint16 port);
    quint16 port() const;
    void setTiming(const ConnectionTiming& timing);

    // connected() ran and the loss is not yet handled.
    bool isOpen() const;
    bool isReconnecting() const;

    void startReconnecting();
    void tryToConnect();
    // Drops the connection on request (a new host): no failure, so the next
    // attempt goes at once.
    void drop();
    // Drops the connection after bad data; the next attempt then waits a full
    // reconnect interval, so a service that speaks another key is not hammered.
    void abortForBadData();

    // The socket's reports.
    void connected();
    void disconnected();
    void error(QAbstractSocket::SocketError socketError);

signals:
    // A connection is up: the controller sends what a new connection needs.
    void opened();
    // A connection is over: the controller ends what lived on it.
    void closed();
    // A connection failed or was lost, or an attempt failed.
    void failed();

private:
    // Ends a connection that is gone; one that never answered counts as a
    // failed attempt, so the next one waits a full interval.
    void endConnection();
    // After a lost connection: the reconnect cycle, at once unless deferred.
    void resumeReconnecting();
    void postAttempt();
    // The liveness ran out: on a fresh connection a failed attempt, on one that
    // answered before a lost connection.
    void silent(bool answered, int waitedMs);

    QString serviceHost = QStringLiteral("127.0.0.1");
    quint16 servicePort;
    int reconnectMs;
    QTimer* reconnectTimer = nullptr;
    bool deferNextAttempt = false;
    bool dropRequested = false; // drop(), not a failure
};

} // namespace Luminorix
