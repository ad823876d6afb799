/*
 * Watches every signal that an object's own class declares with one QSignalSpy each, keeping names
 * and spies in two parallel vectors that share an index. Each query walks the two vectors together
 * by position.
 */
#include "signalrecorder.h"

#include <QMetaMethod>

SignalRecorder::SignalRecorder(QObject& object, const QStringList& ignored)
{
    const QMetaObject* meta = object.metaObject();
    // Starting at methodOffset skips signals inherited from base classes.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal ||
            ignored.contains(QString::fromLatin1(method.name())))
            continue;
        // Overloads share a name here, so spy() finds only the first of them.
        names.push_back(method.name());
        // QSignalSpy takes the SIGNAL() form: a '2' before the signature.
        spies.emplace_back(new QSignalSpy(&object, QByteArray("2") + method.methodSignature()));
    }
}

QStringList SignalRecorder::fired() const
{
    QStringList out;
    for (size_t i = 0; i < spies.size(); ++i) {
        // Signals that never fired are left out of the list.
        if (spies[i]->count())
            out << QString::fromLatin1(names[i]) + QLatin1Char(':') + QString::number(spies[i]->count());
    }
    return out;
}

int SignalRecorder::total() const
{
    int sum = 0;
    for (const auto& s : spies)
        sum += s->count();
    return sum;
}

const QSignalSpy* SignalRecorder::spy(const QByteArray& name) const
{
    for (size_t i = 0; i < spies.size(); ++i) {
        if (names[i] == name)
            return spies[i].get();
    }
    return nullptr;
}

QList<QVariant> SignalRecorder::arguments(const QByteArray& name) const
{
    const QSignalSpy* s = spy(name);
    // Empty both when no signal has that name and when it has not fired.
    return s && !s->isEmpty() ? s->first() : QList<QVariant>();
}

QList<QVariant> SignalRecorder::lastArguments(const QByteArray& name) const
{
    const QSignalSpy* s = spy(name);
    return s && !s->isEmpty() ? s->last() : QList<QVariant>();
}

void SignalRecorder::clear()
{
    for (auto& s : spies)
        s->clear();
}
