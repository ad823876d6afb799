#include "askedquestions.h"

#include <algorithm>
#include <utility>

namespace Luminorix {

namespace {
// A dialog that asks again and again of a service that never answers.
constexpr int kMaxOpen = 64;
} // namespace

AskedQuestions::AskedQuestions()
{
    clock.start();
}

void AskedQuestions::asked(Kind kind, const QObject* asker, const QString& device)
{
    asked(kind, asker, device, clock.elapsed());
}

void AskedQuestions::asked(Kind kind, const QObject* asker, const QString& device, qint64 nowMs)
{
    QList<Question>& questions = open[kind];
    if (questions.size() >= kMaxOpen)
        questions.removeFirst();
    questions.append({asker, device, nowMs});
}

void AskedQuestions::answer(Kind kind, const QString& device, bool ends)
{
    answer(kind, device, ends, clock.elapsed());
}

void AskedQuestions::answer(Kind kind, const QString& device, bool ends, qint64 nowMs)
{
    QList<Question>& questions = open[kind];
    questions.erase(
        std::remove_if(questions.begin(), questions.end(),
                       [nowMs](const Question& q) { return !q.asker && nowMs - q.askedAt > kLostAfterMs; }),
        questions.end());
    addressee = nullptr;
    taken = false;
    if (kind == AllComputers && groupsAsker) {
        const QPointer<const QObject> asker = *std::exchange(groupsAsker, std::nullopt);
        addressee = asker.data();
        for (int i = 0; addressee && i < questions.size(); ++i) {
            if (questions.at(i).asker == asker) {
                questions.removeAt(i);
                break;
            }
        }
        return;
    }
    // The computers that follow these groups go to the same asker, to nobody
    // when nobody asked.
    if (kind == Groups)
        groupsAsker = QPointer<const QObject>();
    for (int i = 0; i < questions.size(); ++i) {
        if (!device.isNull() && questions.at(i).device != device)
            continue;
        addressee = questions.at(i).asker.data();
        if (kind == Groups)
            groupsAsker = questions.at(i).asker;
        // Closed dialogs are null here: the reply goes nowhere.
        if (ends)
            questions.removeAt(i);
        return;
    }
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

void AskedQuestions::answered()
{
    addressee = nullptr;
    taken = false;
}

void AskedQuestions::newConnection()
{
    for (auto& questions : open)
        questions.clear();
    addressee = nullptr;
    groupsAsker.reset();
}

} // namespace Luminorix
