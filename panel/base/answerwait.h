#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QTimer;
namespace Luminorix {
class UpsSocketController;
}

// The single-shot "no answer from the service" wait that dialogs keep while a
// request is out. It lives as long as its dialog and is only ever stopped, never
// deleted, so nothing is freed inside its own timeout.
//
//     wait = new AnswerWait(this, 5000, "answerWait");
//     wait->follow(controller, "reply_name");
//     connect(wait, &AnswerWait::expired, this, &X::noAnswer);
//     wait->start(); emit request();       // on the answer: wait->stop();
//
// A wait that follows the link never gives up before the link does: when its
// own time runs out while the link still awaits the reply (a long job, a busy
// service, a silence the link still excuses), it says so through outlasted()
// and keeps waiting, looking again each period, until the answer stops it or
// the link stops awaiting it. A request lost with its connection is lost(),
// never expired(); once the connection is back, and a held session confirmed
// on it, linkBack() tells the dialog it may ask again.
class AnswerWait : public QObject
{
    Q_OBJECT

public:
    AnswerWait(QObject* parent, int timeoutMs, const char* objectName);

    // The link the request goes out on, and the name of the reply that answers it.
    void follow(Luminorix::UpsSocketController* controller, const QByteArray& reply);

    // (Re)starts the wait from now.
    void start();
    void stop();
    // Waiting, on its own time or past it while the link awaits the answer.
    bool isWaiting() const;
    // Past its own time, the link still awaiting the answer.
    bool isOutlasting() const;
    int timeoutMs() const;
    // A wait that rests on the link's timing takes it from there.
    void setTimeoutMs(int ms);

public slots:
    // As if the wait's own time had run out now (tests call it instead of waiting).
    void expireNow();

signals:
    // No answer, and the link awaits none.
    void expired();
    // The wait's own time ran out while the link still awaits the answer; again each period after.
    void outlasted();
    // The connection the request went out on ended before its answer.
    void lost();
    // After lost(): the link is back for the request to be asked again.
    void linkBack();

private:
    void ranOut();
    void connectionLost();
    void maybeBack();

    QTimer* timer;
    QPointer<Luminorix::UpsSocketController> controller;
    QByteArray reply;
    QElapsedTimer sinceStart;
    bool outlasting = false;
    bool lostRequest = false;
};
