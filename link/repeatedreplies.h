#pragma once

#include "protocol.h"

#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace Luminorix {

// The service answers each poll with the same reply until something changes.
// A reply that repeats the last one of its kind is found by its cipher text
// alone, before anything is deciphered, checked or inflated, whatever its
// size (SimpleCrypt::sameMessage).
class RepeatedReplies
{
public:
    using Kind = Protocol::Kind;

    // The kind of a reply by the root element its plain text starts with, among
    // the kinds that repeat; None for the rest.
    static Kind kindOf(const QByteArray& plain);
    // The root element of a reply of `kind`; empty for None and what never repeats.
    static QByteArray rootName(Kind kind);

    // The kind whose remembered reply `cipherText` repeats, or None; `value`
    // then gets what was read from it.
    Kind repeatOf(const QByteArray& cipherText, QVariant* value = nullptr) const;
    // `cipherText` read as a reply of `kind` into `value`. A kind keeps its last
    // reply, the host VMs one per host polled in turn.
    void remember(Kind kind, const QByteArray& cipherText, const QVariant& value = QVariant());
    // A reply of `kind` that was not read whole: what was remembered no longer
    // holds for the kind (a host's VMs are forgotten with the host).
    void forget(Kind kind);

private:
    struct Entry
    {
        Kind kind;
        QByteArray cipherText;
        QVariant value;
    };
    // The virtualization centre polls one host after another.
    static constexpr int kMaxHostVms = 32;

    QVector<Entry> entries; // few, the latest of each kind last
};

} // namespace Luminorix
