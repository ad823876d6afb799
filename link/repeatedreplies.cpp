#include "repeatedreplies.h"

#include "cipher/simplecrypt.h"

#include <algorithm>
#include <cstring>

namespace Luminorix {

namespace {
struct Root
{
    const char* name;
    RepeatedReplies::Kind kind;
};
const Root kRoots[] = {
    {"ups_device_state", RepeatedReplies::DeviceState},
    {"ups_configuration", RepeatedReplies::Configuration},
    {"ups_current_status_list", RepeatedReplies::StatusList},
    {"virtualization_center_host_list", RepeatedReplies::HostList},
    {"virtualization_center_hostvmsinfo", RepeatedReplies::HostVms},
};
} // namespace

RepeatedReplies::Kind RepeatedReplies::kindOf(const QByteArray& plain)
{
    const char* p = plain.constData();
    const int n = plain.size();
    if (n < 2 || p[0] != '<')
        return None;
    for (const Root& root : kRoots) {
        const int length = int(std::strlen(root.name));
        if (n > length + 1 && std::memcmp(p + 1, root.name, size_t(length)) == 0) {
            const char after = p[length + 1];
            if (after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' ||
                after == '\n')
                return root.kind;
        }
    }
    return None;
}

QByteArray RepeatedReplies::rootName(Kind kind)
{
    for (const Root& root : kRoots) {
        if (root.kind == kind)
            return QByteArray(root.name);
    }
    return QByteArray();
}

RepeatedReplies::Kind RepeatedReplies::repeatOf(const QByteArray& cipherText, QVariant* value) const
{
    for (const Entry& entry : entries) {
        if (SimpleCrypt::sameMessage(entry.cipherText, cipherText)) {
            if (value)
                *value = entry.value;
            return entry.kind;
        }
    }
    return None;
}

void RepeatedReplies::remember(Kind kind, const QByteArray& cipherText, const QVariant& value)
{
    if (kind == None)
        return;
    int kept = 0;
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).kind != kind)
            continue;
        // Of the host VMs, the same message stands once and the oldest goes.
        if (kind != HostVms || ++kept >= kMaxHostVms ||
            SimpleCrypt::sameMessage(entries.at(i).cipherText, cipherText))
            entries.removeAt(i);
    }
    entries.append({kind, cipherText, value});
}

void RepeatedReplies::forget(Kind kind)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [kind](const Entry& entry) { return entry.kind == kind; }),
                  entries.end());
}

} // namespace Luminorix
