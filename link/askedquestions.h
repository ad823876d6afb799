#pragma once

#include "connectiontiming.h"
#include "openrequests.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Luminorix {

// Who asked the question a dialog's reply answers. Several dialogs, one after
// another, ask for the same kind, and a reply may come after its dialog has
// closed: each reply goes to the one asker whose question it answers, and to
// nobody when that asker is gone, nobody asked, or it cannot be told whose.
//
// The service answers the questions of one kind in the order they were asked
// and may skip one, so a reply may be to any open question of its kind (of its
// device, when it names one): the questions before the one it answers were
// skipped. It goes to an asker only when every such question is that asker's,
// asked alike (the same `form`); otherwise nobody takes it, and a dialog that
// waits past its own wait asks again. Each reply closes the oldest of those
// questions. The computers, named by no device, answer the request whose
// groups came before them (the service sends groups, events, computers for
// each). The question of a dialog still open waits as long as the dialog does:
// a slow service's late answer still fills it. One whose dialog has closed is
// taken as skipped after `kLostAfterMs`, the busy bound, which no working
// service's answer outlasts.
//
// The controller pairs each reply before it emits it; a receiver asks take()
// from its slot, while the emission runs.
class AskedQuestions
{
public:
    static constexpr qint64 kLostAfterMs = ConnectionTiming::kBusyBoundMs;

    // Reads the questions from `record`, where each notes its asker, the
    // device it is about and its form as it was sent.
    explicit AskedQuestions(OpenRequests* record);

    // A reply arrived, by its root element: pairs it with its question. A reply
    // that does not end its question (a progress report) leaves it open.
    void answer(const QByteArray& reply, const QString& device = QString(), bool ends = true);
    void answer(const QByteArray& reply, const QString& device, bool ends, qint64 nowMs);
    // Whether the reply being emitted is for `receiver`; true once per reply,
    // however often the receiver is connected.
    bool take(const QObject* receiver);
    // The same without taking it: for a second receiver of the same asker.
    bool isFor(const QObject* receiver) const;
    // Whether the reply being emitted, which goes to nobody, may be to a
    // question of `receiver`: asked again now, its next answer may be told apart.
    bool setAsideFor(const QObject* receiver) const;
    // The emission ended.
    void answered();
    // A new connection: nothing is under way (the record drops the questions
    // of the old one, which stay unanswered).
    void newConnection();

private:
    OpenRequests* record;
    // Who the reply under way is for; null for nobody.
    const QObject* addressee = nullptr;
    // When nobody: the askers it may have been for.
    QList<QPointer<const QObject>> passedOver;
    bool taken = false;
    // Whom a request's first answer went to, until the answer that follows it.
    std::optional<QPointer<const QObject>> firstAsker;
};

} // namespace Luminorix
