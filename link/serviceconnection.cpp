#include "serviceconnection.h"

#include "common/named.h"
#include "luminorixsocket.h"

#include <QPointer>
#include <QTimer>

namespace Luminorix {

ServiceConnection::ServiceConnection(quint16 port, QObject* parent)
    : QObject(parent), socket(new LuminorixSocket(nullptr)),
      liveness(named(new ConnectionLiveness(this), "liveness")), servicePort(port),
      reconnectMs(ConnectionTiming().reconnectMs)
{
    connect(socket, &QAbstractSocket::connected, this, &ServiceConnection::connected);
    connect(socket, &QAbstractSocket::disconnected, this, &ServiceConnection::disconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &ServiceConnection::error);
    connect(liveness, &ConnectionLiveness::silent, this, &ServiceConnection::silent);
}

ServiceConnection::~ServiceConnection()
{
    // Closing would re-enter disconnected() and start a new reconnect cycle
    // on a half-destroyed object.
    socket->disconnect();
    if (socket->isOpen())
        socket->close();
    delete socket;
    delete reconnectTimer;
}

void ServiceConnection::setHost(const QString& host)
{
    serviceHost = host;
}

QString ServiceConnection::host() const
{
    return serviceHost;
}

void ServiceConnection::setPort(quint16 port)
{
    servicePort = port;
}

quint16 ServiceConnection::port() const
{
    return servicePort;
}

void ServiceConnection::setTiming(const ConnectionTiming& timing)
{
    reconnectMs = timing.reconnectMs;
    if (reconnectTimer)
        reconnectTimer->setInterval(reconnectMs);
    liveness->setTiming(timing);
}

bool ServiceConnection::isOpen() const
{
    return liveness->isOpen();
}

bool ServiceConnection::isReconnecting() const
{
    return reconnectTimer != nullptr;
}

void ServiceConnection::drop()
{
    deferNextAttempt = false;
    switch (socket->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        // disconnectFromHost() would only note a close for when the attempt
        // succeeds, leaving it to run against the old host until the system
        // gives up on it.
        socket->abort();
        if (reconnectTimer)
            resumeReconnecting();
        break;
    case QAbstractSocket::UnconnectedState:
        if (reconnectTimer)
            resumeReconnecting();
        break;
    default:
        dropRequested = true;
        socket->disconnectFromHost();
        break;
    }
}

void ServiceConnection::abortForBadData()
{
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    deferNextAttempt = true;
    socket->abort();
}

void ServiceConnection::startReconnecting()
{
    if (reconnectTimer)
        return;
    reconnectTimer = named(new QTimer(this), "reconnectTimer");
    connect(reconnectTimer, &QTimer::timeout, this, &ServiceConnection::tryToConnect);
    if (!deferNextAttempt)
        postAttempt();
    deferNextAttempt = false;
    reconnectTimer->start(reconnectMs);
}

void ServiceConnection::resumeReconnecting()
{
    if (!reconnectTimer) {
        startReconnecting();
        return;
    }
    // A cycle began while the connection was still closing: count from now.
    reconnectTimer->start(reconnectMs);
    if (!deferNextAttempt)
        postAttempt();
    deferNextAttempt = false;
}

void ServiceConnection::postAttempt()
{
    // Tied to the cycle's timer, so it is dropped when the cycle ends first.
    QTimer::singleShot(0, reconnectTimer, [this] { tryToConnect(); });
}

void ServiceConnection::tryToConnect()
{
    // A tick while an attempt is pending (or while connected) changes nothing;
    // connectToHost() on such a socket would only warn.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        return;
    socket->connectToService(serviceHost, servicePort);
}

void ServiceConnection::connected()
{
    deferNextAttempt = false;
    delete reconnectTimer;
    reconnectTimer = nullptr;
    dropRequested = false;
    liveness->open();
    emit opened();
}

void ServiceConnection::endConnection()
{
    const bool answered = liveness->hasAnswered();
    emit closed();
    liveness->close();
    if (!answered && !dropRequested)
        deferNextAttempt = true;
    dropRequested = false;
}

void ServiceConnection::disconnected()
{
    if (!isOpen())
        return;
    endConnection();
    resumeReconnecting();
}

void ServiceConnection::error(QAbstractSocket::SocketError)
{
    const bool lost = isOpen();
    if (lost)
        endConnection();
    const QPointer<ServiceConnection> self(this);
    emit failed();
    if (!self)
        return;
    if (lost)
        resumeReconnecting();
    else
        startReconnecting();
}

void ServiceConnection::silent(bool answered, int waitedMs)
{
    if (answered)
        qWarning("ServiceConnection: %s answered nothing for %d ms, connection lost", qPrintable(serviceHost),
                 waitedMs);
    else
        qWarning("ServiceConnection: no answer from %s within %d ms, trying again later",
                 qPrintable(serviceHost), waitedMs);
    // The liveness has closed itself; what lived on the connection ends too.
    emit closed();
    dropRequested = false;
    // Not again at once: a hung service still takes connections and says nothing.
    deferNextAttempt = true;
    socket->abort();
    const QPointer<ServiceConnection> self(this);
    emit failed();
    if (self)
        resumeReconnecting();
}

} // namespace Luminorix
