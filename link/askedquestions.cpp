#include "askedquestions.h"

#include <algorithm>
#include <utility>

namespace Luminorix {

AskedQuestions::AskedQuestions()
{
    clock.start();
}

void AskedQuestions::asked(Protocol::Kind kind, const QObject* asker, const QString& device,
                           const QString& form)
{
    asked(kind, asker, device, form, clock.elapsed());
}

void AskedQuestions::asked(Protocol::Kind kind, const QObject* asker, const QString& device,
                           const QString& form, qint64 nowMs)
{
    // Not bounded by a count: a question dropped while it may still be
    // answered would hand its answer to the next asker. Dialogs ask once a
    // click or a wait, and a closed dialog's questions go with the busy bound.
    for (const Protocol::Answer& answer : Protocol::row(kind).answers) {
        if (answer.roots[0])
            open[QByteArray(answer.roots[0])].append({asker, device, form, nowMs});
    }
}

void AskedQuestions::answer(const QByteArray& reply, const QString& device, bool ends)
{
    answer(reply, device, ends, clock.elapsed());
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
    QList<Question>& questions = open[QByteArray(answers[size_t(index)].roots[0])];
    questions.erase(
        std::remove_if(questions.begin(), questions.end(),
                       [nowMs](const Question& q) { return !q.asker && nowMs - q.askedAt > kLostAfterMs; }),
        questions.end());
    addressee = nullptr;
    taken = false;
    passedOver.clear();
    if (follows && firstAsker) {
        const QPointer<const QObject> asker = *std::exchange(firstAsker, std::nullopt);
        addressee = asker.data();
        for (int i = 0; addressee && i < questions.size(); ++i) {
            if (questions.at(i).asker == asker) {
                questions.removeAt(i);
                break;
            }
        }
        return;
    }
    // The answer that follows this one goes to the same asker, to nobody when
    // nobody takes this one (the computers after the groups).
    if (followed)
        firstAsker = QPointer<const QObject>();
    const auto mayAnswer = [&device](const Question& q) { return device.isNull() || q.device == device; };
    const auto oldest = std::find_if(questions.begin(), questions.end(), mayAnswer);
    if (oldest == questions.end())
        return;
    // Closed dialogs are null here: the reply goes nowhere.
    const QPointer<const QObject> asker = oldest->asker;
    const QString form = oldest->form;
    const bool onlyTheirs = std::all_of(oldest, questions.end(), [&](const Question& q) {
        return !mayAnswer(q) || (q.asker == asker && q.form == form);
    });
    if (onlyTheirs) {
        addressee = asker.data();
        if (followed)
            firstAsker = asker;
    } else {
        for (auto q = oldest; q != questions.end(); ++q) {
            if (mayAnswer(*q) && q->asker && !passedOver.contains(q->asker))
                passedOver.append(q->asker);
        }
    }
    if (ends)
        questions.erase(oldest);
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
    open.clear();
    addressee = nullptr;
    passedOver.clear();
    firstAsker.reset();
}

} // namespace Luminorix
