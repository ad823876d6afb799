#include "simserver.h"

#include "replybuilder.h"
#include "simconnection.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace LxSim {

SimServer::SimServer(QObject* parent) : QObject(parent), server(new QTcpServer(this))
{
    // Registers SimRequest with Qt's meta-type system so requestReceived can carry it across
    // queued connections.
    qRegisterMetaType<LxSim::SimRequest>();
    connect(server, &QTcpServer::newConnection, this, &SimServer::acceptClients);
}

SimServer::~SimServer()
{
    // Signals are blocked so the aborts in stop do not emit clientDisconnected while the server is
    // being destroyed.
    blockSignals(true);
    stop();
}

bool SimServer::listen(const QHostAddress& address, quint16 port)
{
    // Closes any earlier listener first so the new address and port can take its place.
    if (server->isListening())
        server->close();
    if (!server->listen(address, port)) {
        // On failure the earlier bound address and port are kept, so restart still uses the last
        // successful ones.
        lastError = server->errorString();
        return false;
    }
    boundAddress = address;
    // serverPort gives the real port, so a listen on port 0 stores the port picked and restart
    // reuses it.
    boundPort = server->serverPort();
    lastError.clear();
    return true;
}

bool SimServer::restart()
{
    return listen(boundAddress, boundPort);
}

bool SimServer::isListening() const
{
    return server->isListening();
}

void SimServer::stopListening()
{
    server->close();
}

void SimServer::disconnectClients()
{
    for (SimConnection* c : connections)
        c->closeAfterQueue();
}

void SimServer::abortClients()
{
    // Iterates a copy because an abort may emit closed at once, and that handler removes the
    // connection from the list.
    const QList<SimConnection*> all = connections;
    for (SimConnection* c : all)
        c->abort();
}

void SimServer::stop()
{
    stopListening();
    abortClients();
}

QStringList SimServer::requestNames() const
{
    QStringList names;
    for (const SimRequest& r : log)
        names.append(r.wellFormed ? r.name : QStringLiteral("<not well-formed>"));
    return names;
}

void SimServer::push(const QByteArray& plainText, int delayMs)
{
    for (SimConnection* c : connections) {
        c->send(plainText, delayMs);
        emit replyQueued(c->id(), plainText);
    }
}

void SimServer::pushRaw(const QByteArray& bytes)
{
    for (SimConnection* c : connections)
        c->sendRaw(bytes);
}

void SimServer::inject(Fault fault, const QByteArray& reply, const QByteArray& second)
{
    play(FaultPlan::make(fault, reply, second));
}

void SimServer::play(const FaultPlan& plan)
{
    for (SimConnection* c : connections)
        c->play(plan, chunkIntervalMs);
}

void SimServer::freeze()
{
    frozen = true;
    // New clients wait in the listener, and acceptClients returns early while frozen.
    server->pauseAccepting();
    for (SimConnection* c : connections)
        c->setFrozen(true);
}

void SimServer::unfreeze()
{
    frozen = false;
    // The armed trickle is cleared, so clients accepted from now on get none.
    trickleMs = 0;
    const QList<SimConnection*> all = connections;
    for (SimConnection* c : all)
        c->setFrozen(false);
    server->resumeAccepting();
    // Called directly because newConnection signals that came while frozen were ignored.
    acceptClients(); // those that came meanwhile
}

void SimServer::beBusy(int ms)
{
    // The busy notice is queued before freezing so that it reaches clients before their traffic is
    // held.
    push(ReplyBuilder::daemonBusy(true));
    freeze();
    QTimer::singleShot(ms, this, [this] {
        // Queued while still frozen, so it goes before the answers held back.
        push(ReplyBuilder::daemonBusy(false));
        unfreeze();
    });
}

void SimServer::setSlowJob(const QString& request, int ms)
{
    slowJob = request;
    slowJobMs = ms;
}

void SimServer::setInOrder(bool on)
{
    inOrder = on;
    for (SimConnection* c : connections)
        c->setInOrder(on);
}

void SimServer::trickleNextReply(int intervalMs)
{
    trickleMs = intervalMs;
    for (SimConnection* c : connections)
        c->trickleNext(intervalMs);
}

void SimServer::acceptClients()
{
    if (frozen)
        return;
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        // Connection ids start at 1 and grow by one per client, so they are not reused while the
        // server lives.
        auto* connection = new SimConnection(socket, nextConnectionId++, this);
        connections.append(connection);
        if (trickleMs > 0)
            connection->trickleNext(trickleMs);
        connection->setInOrder(inOrder);
        connect(connection, &SimConnection::frameSent, this,
                [this, connection](const QByteArray& text) { emit replySent(connection->id(), text); });
        connect(connection, &SimConnection::frameReceived, this,
                [this, connection](const QString& text) { handleFrame(connection, text); });
        connect(connection, &SimConnection::badFrame, this,
                [this, connection](const QString& reason) { emit badFrame(connection->id(), reason); });
        connect(connection, &SimConnection::closed, this, [this, connection] {
            connections.removeAll(connection);
            const int id = connection->id();
            // deleteLater rather than delete, because this runs inside the connection's own
            // signal.
            connection->deleteLater();
            emit clientDisconnected(id);
        });
        emit clientConnected(connection->id());
    }
}

void SimServer::handleFrame(SimConnection* connection, const QString& plainText)
{
    // A connection passes an empty text for a frame that did not decipher; it is reported but not
    // logged or answered.
    if (plainText.isEmpty()) {
        emit badFrame(connection->id(), QStringLiteral("frame did not decipher"));
        return;
    }
    SimRequest request = SimRequest::parse(plainText);
    request.connection = connection->id();
    log.append(request);
    emit requestReceived(request);
    // A slow request that arrives while already frozen starts no job and gets no timer of its own.
    const bool slow = !slowJob.isEmpty() && request.name == slowJob && !frozen;
    // Frozen before the answer is queued, so it goes out only when the job ends.
    if (slow) {
        freeze();
        QTimer::singleShot(slowJobMs, this, [this] {
            // The check keeps the timer from calling unfreeze again when something else has
            // already unfrozen the server.
            if (frozen)
                unfreeze();
        });
    }
    // For a slow job, the replies are queued after freezing, so they wait until the timer
    // unfreezes the server.
    for (const SimReply& reply : answers.respond(request)) {
        connection->send(reply.text, reply.delayMs);
        emit replyQueued(connection->id(), reply.text);
    }
}

} // namespace LxSim
