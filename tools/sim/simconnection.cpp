/*
 * Wraps one client socket. Incoming bytes collect in a frame reader; each complete frame is
 * deciphered and emitted. All outgoing traffic (framed replies, raw bytes, fault chunks, a close)
 * passes as steps through one queue. `pump` drains that queue and honours per-step delays, due
 * times, freezing and a one-frame byte trickle. `pumpTimer` reschedules `pump`, and `trickleTimer`
 * feeds the trickling frame. `closed` fires at most once, whether from a disconnect or from
 * `abort`.
 */
#include "simconnection.h"

#include "cipher/cipherwrappers.h"
#include "framecodec.h"

#include <QTcpSocket>
#include <QTimer>

namespace LxSim {

SimConnection::SimConnection(QTcpSocket* socket, int id, QObject* parent)
    : QObject(parent), socket(socket), connectionId(id), pumpTimer(new QTimer(this)),
      trickleTimer(new QTimer(this))
{
    // `dueMs` values are measured on this clock, from construction onward.
    clock.start();
    pumpTimer->setObjectName(QStringLiteral("pumpTimer"));
    trickleTimer->setObjectName(QStringLiteral("trickleTimer"));
    connect(trickleTimer, &QTimer::timeout, this, &SimConnection::trickleByte);
    // Reparented so the socket is deleted together with the connection.
    socket->setParent(this);
    // Small writes must leave as their own segments for the split-frame faults.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    pumpTimer->setSingleShot(true);
    connect(pumpTimer, &QTimer::timeout, this, &SimConnection::pump);
    connect(socket, &QTcpSocket::readyRead, this, &SimConnection::readReady);
    // On disconnect nothing more can be written, so the queue and both timers are dropped.
    // `closedSignalled` keeps this handler and `abort` from both emitting.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        queue.clear();
        pumpTimer->stop();
        trickleTimer->stop();
        if (!closedSignalled) {
            closedSignalled = true;
            emit closed();
        }
    });
}

SimConnection::~SimConnection()
{
    // Disconnected first so that the abort below cannot run the disconnect handler, and so cannot
    // emit `closed`, while this object is being destroyed.
    socket->disconnect(this);
    socket->abort();
}

bool SimConnection::isOpen() const
{
    return socket->state() == QAbstractSocket::ConnectedState;
}

void SimConnection::send(const QByteArray& plainText, int delayMs)
{
    Step step;
    step.bytes = FrameCodec::encode(plainText);
    step.frame = true;
    step.plainText = plainText;
    // Without a delay the step simply queues behind whatever is already waiting.
    if (delayMs <= 0) {
        enqueue(step);
        return;
    }
    if (inOrder) {
        // In order, the due time rides on the step, so `pump` waits at the head and everything
        // behind it waits too. For example, at 1000 ms with a 200 ms delay, `dueMs` is 1200, and
        // an undelayed frame sent at 1050 also leaves at 1200.
        step.dueMs = clock.elapsed() + delayMs;
        enqueue(step);
        return;
    }
    // The delay holds back this frame only; what is queued meanwhile goes first.
    QTimer::singleShot(delayMs, this, [this, step] { enqueue(step); });
}

void SimConnection::sendRaw(const QByteArray& bytes)
{
    Step step;
    // Not marked as a frame, so it is never trickled and emits no `frameSent`.
    step.bytes = bytes;
    enqueue(step);
}

void SimConnection::play(const FaultPlan& plan, int chunkIntervalMs)
{
    bool first = true;
    for (const QByteArray& chunk : plan.chunks) {
        Step step;
        step.bytes = chunk;
        // The first chunk goes as soon as it reaches the head. Each later chunk's interval starts
        // when it becomes the head, because `pump` starts the timer only then.
        step.delayMs = first ? 0 : chunkIntervalMs;
        first = false;
        enqueue(step);
    }
    // The close is queued behind the chunks, so it happens only after the last chunk is written.
    if (plan.closeAfter)
        closeAfterQueue();
}

void SimConnection::closeAfterQueue()
{
    Step step;
    step.kind = Step::Close;
    enqueue(step);
}

void SimConnection::abort()
{
    // Queued steps and any unfinished trickle are discarded rather than flushed.
    queue.clear();
    pumpTimer->stop();
    trickleTimer->stop();
    trickling = false;
    socket->abort();
    // A socket that was not connected any more says nothing on abort.
    if (!closedSignalled) {
        closedSignalled = true;
        emit closed();
    }
}

void SimConnection::setFrozen(bool on)
{
    frozen = on;
    if (frozen)
        return;
    finishTrickle();
    readReady(); // what came meanwhile
    if (!pumpTimer->isActive())
        pump();
}

void SimConnection::trickleNext(int intervalMs)
{
    // Clamped to at least 1 ms, because 0 means not armed.
    trickleMs = qMax(1, intervalMs);
}

void SimConnection::trickleByte()
{
    if (frozen)
        return;
    // Stops with one byte left, which holds the frame's last byte, and with `trickling` still set
    // all queued traffic, until `finishTrickle` runs on thaw. While frozen, ticks are skipped but
    // the timer keeps running.
    if (trickleRest.size() <= 1 || socket->state() != QAbstractSocket::ConnectedState) {
        trickleTimer->stop();
        return;
    }
    socket->write(trickleRest.left(1));
    socket->flush();
    trickleRest.remove(0, 1);
}

void SimConnection::finishTrickle()
{
    if (!trickling)
        return;
    trickling = false;
    trickleTimer->stop();
    // If the socket has gone, the rest is discarded.
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(trickleRest);
        socket->flush();
    }
    trickleRest.clear();
}

void SimConnection::enqueue(const Step& step)
{
    queue.enqueue(step);
    // If the timer is pending, its timeout will run `pump`, so the new step waits its turn.
    if (!pumpTimer->isActive())
        pump();
}

void SimConnection::pump()
{
    // A hung service sends nothing, and nothing passes a frame still trickling.
    while (!frozen && !trickling && !queue.isEmpty()) {
        Step& head = queue.head();
        // The delay is consumed once: cleared so that the pump after the timer goes on to write
        // the step.
        if (head.delayMs > 0) {
            pumpTimer->start(head.delayMs);
            head.delayMs = 0;
            return;
        }
        // A step without a due time has `dueMs` 0, so `early` is negative and the step goes at
        // once.
        const qint64 early = head.dueMs - clock.elapsed();
        if (early > 0) {
            pumpTimer->start(int(early));
            return;
        }
        const Step step = queue.dequeue();
        // Steps reaching the head after a disconnect are dropped unwritten.
        if (socket->state() != QAbstractSocket::ConnectedState)
            continue;
        if (step.kind == Step::Close) {
            socket->flush();
            socket->disconnectFromHost();
        } else if (trickleMs > 0 && step.frame) {
            socket->write(step.bytes.left(FrameCodec::headerSize));
            socket->flush();
            trickleRest = step.bytes.mid(FrameCodec::headerSize);
            trickling = true;
            trickleTimer->start(trickleMs);
            trickleMs = 0;
            emit frameSent(step.plainText);
        } else {
            socket->write(step.bytes);
            socket->flush();
            if (step.frame)
                emit frameSent(step.plainText);
        }
    }
}

void SimConnection::readReady()
{
    if (frozen)
        return;
    // The reader keeps partial frames between reads, so a frame split across segments completes on
    // a later call.
    reader.append(socket->readAll());
    QByteArray cipherText;
    for (;;) {
        const FrameReader::Status status = reader.next(&cipherText);
        if (status == FrameReader::Status::NeedMore)
            return;
        // An oversized announcement cannot be resynchronised, so the buffer is dropped and the
        // connection aborted.
        if (status == FrameReader::Status::TooLong) {
            reader.clear();
            emit badFrame(QStringLiteral("announced frame length over the bound"));
            abort();
            return;
        }
        emit frameReceived(decryptMessage(cipherText), cipherText);
        // Frozen by that frame: the frames after it wait, read, until thawed.
        if (frozen || socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

} // namespace LxSim
