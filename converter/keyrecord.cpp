/*
 * Keeps keys section by section in a vector, with a hash from section name to place. Once a
 * section outgrows a short linear search, a second hash gives each of its keys' places too. set()
 * splits full keys, remembers the section used last so a run of keys to one section skips the
 * hash, and tracks whether every key is plain. find(), value() and the static helpers read the
 * keys back.
 */
#include "keyrecord.h"

#include "iniwriter.h"

namespace {

// A section of our own has a handful of keys: a look along them beats a table.
const int searchedKeys = 16;

// A section's own key is plain when its full key is; the general section's has no slash.
bool isPlainKeyOf(const QString& section, const QString& key)
{
    return Converter::IniWriter::isPlainKey(key) && (!section.isEmpty() || !key.contains(QLatin1Char('/')));
}

} // namespace

namespace Converter {

int KeyRecord::place(const Section& section, const QString& key)
{
    // A section with more than 16 keys has an index; a smaller one is searched key by key.
    if (section.keys.size() > size_t(searchedKeys))
        return section.index.value(key, -1);
    for (size_t i = 0; i < section.keys.size(); ++i) {
        if (section.keys[i].name == key)
            return int(i);
    }
    return -1;
}

bool KeyRecord::set(const QString& fullKey, const QVariant& value)
{
    // The split is at the first slash only: "a/b/c" is key "b/c" of section "a".
    const int slash = fullKey.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return set(QString(), fullKey, value);
    // A leading slash would land among the general section's keys.
    if (slash == 0)
        plain = false;
    return set(fullKey.left(slash), fullKey.mid(slash + 1), value);
}

bool KeyRecord::set(const QString& sectionName, const QString& key, const QVariant& value)
{
    // A section name with a slash is split again as a full key: section "a/b" with key "c" becomes
    // section "a" with key "b/c".
    if (sectionName.contains(QLatin1Char('/')))
        return set(fullKey(sectionName, key), value);
    if (!isPlainKeyOf(sectionName, key))
        plain = false;
    // When the key goes to the same section as the previous call, the hash look-up is skipped.
    if (last < 0 || sectionList[size_t(last)].name != sectionName) {
        const auto found = sectionIndex.constFind(sectionName);
        if (found != sectionIndex.constEnd()) {
            last = *found;
        } else {
            last = int(sectionList.size());
            sectionIndex.insert(sectionName, last);
            sectionList.push_back({sectionName, {}, {}});
            sectionList.back().keys.reserve(8);
        }
    }
    Section& section = sectionList[size_t(last)];
    const int at = place(section, key);
    // A key set again keeps its place and the count, takes the new value and returns false.
    if (at >= 0) {
        section.keys[size_t(at)].value = value;
        return false;
    }
    section.keys.push_back({key, value});
    if (section.keys.size() > size_t(searchedKeys)) {
        // The key that takes a section past 16 builds the whole index, and later keys add only
        // themselves, so a section has an index exactly when it holds more than 16 keys.
        if (section.index.isEmpty()) {
            for (size_t i = 0; i < section.keys.size(); ++i)
                section.index.insert(section.keys[i].name, int(i));
        } else {
            section.index.insert(key, int(section.keys.size() - 1));
        }
    }
    ++keyCount;
    return true;
}

const KeyRecord::Section* KeyRecord::section(const QString& name) const
{
    const int at = indexOf(name);
    return at < 0 ? nullptr : &sectionList[size_t(at)];
}

int KeyRecord::indexOf(const QString& name) const
{
    return sectionIndex.value(name, -1);
}

const QVariant* KeyRecord::find(const Section& section, const QString& key)
{
    const int at = place(section, key);
    return at < 0 ? nullptr : &section.keys[size_t(at)].value;
}

const QVariant* KeyRecord::find(const QString& full) const
{
    const int slash = full.indexOf(QLatin1Char('/'));
    const Section* found = section(slash < 0 ? QString() : full.left(slash));
    return found ? find(*found, slash < 0 ? full : full.mid(slash + 1)) : nullptr;
}

QVariant KeyRecord::value(const QString& full) const
{
    const QVariant* found = find(full);
    return found ? *found : QVariant();
}

QStringList KeyRecord::fullKeys() const
{
    QStringList keys;
    keys.reserve(keyCount);
    for (const Section& section : sectionList) {
        for (const Key& key : section.keys)
            keys.append(fullKey(section.name, key.name));
    }
    return keys;
}

void KeyRecord::clear()
{
    sectionList.clear();
    sectionIndex.clear();
    last = -1;
    keyCount = 0;
    // An emptied record counts as plain again.
    plain = true;
}

QString KeyRecord::fullKey(const QString& section, const QString& key)
{
    if (section.isEmpty())
        return key;
    QString full;
    full.reserve(section.size() + 1 + key.size());
    full += section;
    full += QLatin1Char('/');
    full += key;
    return full;
}

bool KeyRecord::isKeyOf(const QString& full, const QString& section, const QString& key)
{
    if (section.isEmpty())
        return full == key;
    // Size is checked first, then the prefix, the slash and the suffix: "net/port" is key "port"
    // of "net", since 8 = 3 + 1 + 4.
    return full.size() == section.size() + 1 + key.size() && full.startsWith(section) &&
           full.at(section.size()) == QLatin1Char('/') && full.endsWith(key);
}

} // namespace Converter
