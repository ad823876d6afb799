/*
 * Runs the wait behind AnswerWait. start() arms a single-shot QTimer and an elapsed clock, and
 * stop() disarms both. When the time runs out, ranOut() asks the followed link whether it still
 * awaits the named reply, and either keeps waiting or reports expired(). follow() binds the wait
 * to one controller: a socket error turns an active wait into lost(), and upsConnected or the
 * session's begun or confirmed may then report linkBack().
 */
#include "answerwait.h"

#include "link/upssocketcontroller.h"

#include <QTimer>

AnswerWait::AnswerWait(QObject* parent, int timeoutMs, const char* objectName)
    : QObject(parent), timer(new QTimer(this))
{
    setObjectName(QString::fromLatin1(objectName));
    timer->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Timer"));
    timer->setSingleShot(true);
    timer->setInterval(timeoutMs);
    connect(timer, &QTimer::timeout, this, &AnswerWait::ranOut);
}

void AnswerWait::follow(Luminorix::UpsSocketController* link, const QByteArray& replyName)
{
    // The previous link's connections to this wait are dropped first, so the wait never reacts to
    // two controllers.
    if (controller)
        disconnect(controller, nullptr, this, nullptr);
    controller = link;
    reply = replyName;
    if (!link)
        return;
    using Controller = Luminorix::UpsSocketController;
    connect(link, &Controller::socketError, this, &AnswerWait::connectionLost);
    // Queued: the new connection's start-up requests go first.
    connect(link, &Controller::upsConnected, this, &AnswerWait::maybeBack, Qt::QueuedConnection);
    connect(link->session(), &Luminorix::AdminSession::confirmed, this, &AnswerWait::maybeBack);
    connect(link->session(), &Luminorix::AdminSession::begun, this, &AnswerWait::maybeBack);
}

void AnswerWait::start()
{
    // Both flags are cleared on each start, so a request lost earlier cannot raise linkBack() for
    // this one.
    outlasting = false;
    lostRequest = false;
    sinceStart.start();
    timer->start();
}

void AnswerWait::stop()
{
    outlasting = false;
    lostRequest = false;
    timer->stop();
}

bool AnswerWait::isWaiting() const
{
    return timer->isActive();
}

bool AnswerWait::isOutlasting() const
{
    return outlasting && timer->isActive();
}

int AnswerWait::timeoutMs() const
{
    return timer->interval();
}

void AnswerWait::setTimeoutMs(int ms)
{
    timer->setInterval(ms);
}

void AnswerWait::expireNow()
{
    timer->stop();
    ranOut();
}

void AnswerWait::ranOut()
{
    // The link is given the time since start(), not the interval, so after several periods it
    // judges the whole wait.
    if (controller && controller->liveness()->awaits(reply, sinceStart.elapsed())) {
        // Looked at again a period on: the link's own rules end the wait.
        timer->start();
        outlasting = true;
        emit outlasted();
        return;
    }
    outlasting = false;
    emit expired();
}

void AnswerWait::connectionLost()
{
    // Only a request still out can be lost; a stopped or expired wait ignores the socket error.
    if (!timer->isActive())
        return;
    timer->stop();
    outlasting = false;
    lostRequest = true;
    emit lost();
}

void AnswerWait::maybeBack()
{
    // Reports nothing unless lost() came first, the controller still exists and its link is open.
    if (!lostRequest || !controller || !controller->liveness()->isOpen())
        return;
    const Luminorix::AdminSession* session = controller->session();
    // A held session is confirmed by the service first, or ends.
    if (session->isActive() && !session->isConfirmed())
        return;
    lostRequest = false;
    emit linkBack();
}
