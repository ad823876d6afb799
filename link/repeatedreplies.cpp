/*
 * Remembers, by cipher text, the replies of the kinds whose rows repeat, together with a decoded
 * value for each. A frame that repeats one already held can then be recognised and its stored
 * value reused. kindOf and rootName work on a list of those kinds, built once from the Protocol
 * table. remember keeps one entry per kind, except for host VMs, which keep several distinct
 * messages. forget drops a kind's entries.
 */
#include "repeatedreplies.h"

#include "cipher/simplecrypt.h"

#include <algorithm>
#include <cstring>

namespace Luminorix {

namespace {
struct Root
{
    QByteArray name;
    RepeatedReplies::Kind kind;
};

// Looked up for every frame: the few kinds that repeat, apart.
const QVector<Root>& repeatingRoots()
{
    // Built on first use from each repeating row's first answer root; with the current table that
    // is five kinds.
    static const QVector<Root> roots = [] {
        QVector<Root> found;
        for (int kind = 0; kind < Protocol::KindCount; ++kind) {
            const Protocol::Row& row = Protocol::row(Protocol::Kind(kind));
            if (row.repeats)
                found.append({QByteArray(row.answers[0].roots[0]), row.kind});
        }
        return found;
    }();
    return roots;
}
} // namespace

RepeatedReplies::Kind RepeatedReplies::kindOf(const QByteArray& plain)
{
    const char* p = plain.constData();
    const int n = plain.size();
    if (n < 2 || p[0] != '<')
        return Protocol::None;
    for (const Root& root : repeatingRoots()) {
        const int length = root.name.size();
        // Compares raw bytes just after '<'. The root must then be followed by '>', '/' or
        // whitespace, so "<ups_device_state>" matches while "<ups_device_states>" does not.
        if (n > length + 1 && std::memcmp(p + 1, root.name.constData(), size_t(length)) == 0) {
            const char after = p[length + 1];
            if (after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' ||
                after == '\n')
                return root.kind;
        }
    }
    return Protocol::None;
}

QByteArray RepeatedReplies::rootName(Kind kind)
{
    for (const Root& root : repeatingRoots()) {
        if (root.kind == kind)
            return root.name;
    }
    return QByteArray();
}

// The first entry whose message SimpleCrypt::sameMessage judges equal wins; *value is written only
// then.
RepeatedReplies::Kind RepeatedReplies::repeatOf(const QByteArray& cipherText, QVariant* value) const
{
    for (const Entry& entry : entries) {
        if (SimpleCrypt::sameMessage(entry.cipherText, cipherText)) {
            if (value)
                *value = entry.value;
            return entry.kind;
        }
    }
    return Protocol::None;
}

// Scans from newest to oldest. Any other kind loses every earlier entry, so it holds only the new
// one. For host VMs, an equal message is dropped, and so is every entry from the kMaxHostVms-th
// newest onward. Were that bound 3, the two newest stay beside the new one.
void RepeatedReplies::remember(Kind kind, const QByteArray& cipherText, const QVariant& value)
{
    if (kind == Protocol::None)
        return;
    int kept = 0;
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).kind != kind)
            continue;
        // Of the host VMs, the same message stands once and the oldest goes.
        if (kind != Protocol::CentreHostVms || ++kept >= kMaxHostVms ||
            SimpleCrypt::sameMessage(entries.at(i).cipherText, cipherText))
            entries.removeAt(i);
    }
    entries.append({kind, cipherText, value});
}

// Drops every entry of the kind, so the next frame of it is treated as new.
void RepeatedReplies::forget(Kind kind)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [kind](const Entry& entry) { return entry.kind == kind; }),
                  entries.end());
}

} // namespace Luminorix
