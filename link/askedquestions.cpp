#include "askedquestions.h"

#include <QVector>
#include <algorithm>
#include <utility>

namespace Luminorix {

AskedQuestions::AskedQuestions(OpenRequests* record) : record(record) {}

void AskedQuestions::answer(const QByteArray& reply, const QString& device, bool ends)
{
    answer(reply, device, ends, record->now());
}

void AskedQuestions::answer(const QByteArray& reply, const QString& device, bool ends, qint64 nowMs)
{
    int index = 0;
    const Protocol::Kind kind = Protocol::answeredBy(reply, &index);
    if (kind == Protocol::None)
        return;
    const auto& answers = Protocol::row(kind).answers;
    const bool follows = answers[size_t(index)].followsFirst;
    const bool followed = index == 0 && std::any_of(answers.begin(), answers.end(),
                                                    [](const Protocol::Answer& a) { return a.followsFirst; });
    // The questions this reply may answer: those still owed this answer, in
    // the order they were sent. Not bounded by a count: a question dropped
    // while it may still be answered would hand its answer to the next asker.
    // A closed dialog's questions go with the busy bound.
    struct Question
    {
        OpenRequests::Request* request;
        int answer;
    };
    const QByteArray key = Protocol::answerKey(reply);
    QVector<Question> questions;
    for (OpenRequests::Request& request : record->requests()) {
        const Protocol::Row& row = Protocol::row(request.kind);
        if (row.pairing != Protocol::Pairing::Asker)
            continue;
        for (int i = 0; i < int(row.answers.size()); ++i) {
            if (!request.isOwed(i) || !row.answers[size_t(i)].roots[0] ||
                key != row.answers[size_t(i)].roots[0])
                continue;
            if (!request.asker && nowMs - request.sentAt > kLostAfterMs)
                request.owed &= ~(1u << i);
            else
                questions.append({&request, i});
        }
    }
    const auto close = [this](const Question& q) {
        q.request->owed &= ~(1u << q.answer);
        record->settle();
    };
    addressee = nullptr;
    taken = false;
    passedOver.clear();
    if (follows && firstAsker) {
        const QPointer<const QObject> asker = *std::exchange(firstAsker, std::nullopt);
        addressee = asker.data();
        for (const Question& q : qAsConst(questions)) {
            if (addressee && q.request->asker == asker) {
                close(q);
                break;
            }
        }
        record->settle();
        return;
    }
    // The answer that follows this one goes to the same asker, to nobody when
    // nobody takes this one (the computers after the groups).
    if (followed)
        firstAsker = QPointer<const QObject>();
    const auto mayAnswer = [&device](const Question& q) {
        return device.isNull() || q.request->device == device;
    };
    const auto oldest = std::find_if(questions.begin(), questions.end(), mayAnswer);
    if (oldest == questions.end()) {
        record->settle();
        return;
    }
    // Closed dialogs are null here: the reply goes nowhere.
    const QPointer<const QObject> asker = oldest->request->asker;
    const QString form = oldest->request->form;
    const bool onlyTheirs = std::all_of(oldest, questions.end(), [&](const Question& q) {
        return !mayAnswer(q) || (q.request->asker == asker && q.request->form == form);
    });
    if (onlyTheirs) {
        addressee = asker.data();
        if (followed)
            firstAsker = asker;
    } else {
        for (auto q = oldest; q != questions.end(); ++q) {
            if (mayAnswer(*q) && q->request->asker && !passedOver.contains(q->request->asker))
                passedOver.append(q->request->asker);
        }
    }
    if (ends)
        close(*oldest);
    record->settle();
}

bool AskedQuestions::take(const QObject* receiver)
{
    if (taken || !isFor(receiver))
        return false;
    taken = true;
    return true;
}

bool AskedQuestions::isFor(const QObject* receiver) const
{
    return receiver && addressee == receiver;
}

bool AskedQuestions::setAsideFor(const QObject* receiver) const
{
    return receiver && passedOver.contains(QPointer<const QObject>(receiver));
}

void AskedQuestions::answered()
{
    addressee = nullptr;
    taken = false;
    passedOver.clear();
}

void AskedQuestions::newConnection()
{
    addressee = nullptr;
    passedOver.clear();
    firstAsker.reset();
}

} // namespace Luminorix
