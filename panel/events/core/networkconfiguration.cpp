/*
 * Keeps the computers, groups and events of one UPS in plain vectors, filled once from three
 * service replies and then edited in place. Computers and groups are identified by config id,
 * events by parent group id and number. Look-ups are linear scans, and new ids come from
 * firstFreeId over the current ids. For a save, entries() serialises each item under its identity
 * key so that edits can be compared, and takeMerged rebuilds the lists from a merge of those
 * entries. fitsRepliesOf then checks each serialised list against the frame limit, and sendTo
 * sends them.
 */
#include "networkconfiguration.h"

#include "common/helpers.h"
#include "common/localsettings.h"
#include "link/framing.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// The service answers with the stored body in an element of the request's name.
// Counted in bytes: an uncompressed frame carries them all, and they are never
// fewer than the characters the link bounds after deciphering.
bool fitsOneReply(const char* name, const QByteArray& body)
{
    // For "events" the tags add 2*6+5 = 17 bytes. A body of kMaxFrameLength - 17 bytes still fits,
    // and one byte more does not.
    const qint64 tags = 2 * qstrlen(name) + qstrlen("<></>");
    return body.size() + tags <= Luminorix::kMaxFrameLength;
}

QString entryKey(const Computer& computer)
{
    return QStringLiteral("computer/%1").arg(computer.computer_configId);
}

QString entryKey(const Group& group)
{
    return QStringLiteral("group/%1").arg(group.group_configId);
}

QString entryKey(const Event& event)
{
    // The key includes the group, so the same number in two groups gives two entries. An unsaved
    // event with parent -1 is keyed "event/-1/N".
    return QStringLiteral("event/%1/%2").arg(event.event_parentId).arg(event.event_number);
}

// Each entry is the user's where the merge kept the user's value, else the service's,
// in the user's order; then what only the service has. An entry only the service
// changed keeps its place. The service's entries are found by key: a merge after a
// log-in must not grow with the square of the lists.
template <typename T>
QVector<T> picked(const QVector<T>& users, const QVector<T>& services, const QMap<QString, QString>& merged,
                  const QMap<QString, QString>& mine, const QMap<QString, QString>& service)
{
    // Only the first service item per key can ever be taken. A later duplicate is still listed in
    // serviceKeys, but taken stops it from being appended a second time.
    QVector<QString> serviceKeys;
    serviceKeys.reserve(services.size());
    QHash<QString, int> firstOfService;
    for (int i = 0; i < services.size(); ++i) {
        serviceKeys.append(entryKey(services.at(i)));
        if (!firstOfService.contains(serviceKeys.last()))
            firstOfService.insert(serviceKeys.last(), i);
    }
    QVector<T> out;
    QSet<QString> taken;
    // The service's item is appended only when the merge kept exactly the service's value for that
    // key. If the merged value matches neither side, or the service lacks the key, nothing is
    // appended and the entry drops out.
    const auto servicesEntry = [&](const QString& key) {
        if (service.value(key) != merged.value(key))
            return;
        const auto found = firstOfService.constFind(key);
        if (found == firstOfService.constEnd())
            return;
        out.append(services.at(*found));
        taken.insert(key);
    };
    for (const T& item : users) {
        const QString key = entryKey(item);
        const auto kept = merged.constFind(key);
        // A user item whose key the merge did not keep is not carried over.
        if (kept == merged.constEnd())
            continue;
        // When both sides hold the same value, the user's item wins here, so the entry keeps the
        // user's place.
        if (mine.value(key) == *kept) {
            out.append(item);
            taken.insert(key);
        } else {
            servicesEntry(key);
        }
    }
    // Appends, in service order, kept keys that no user item supplied. A key that failed
    // servicesEntry in the first pass fails the same way here, so nothing is added twice.
    for (const QString& key : serviceKeys) {
        if (merged.contains(key) && !taken.contains(key))
            servicesEntry(key);
    }
    return out;
}
} // namespace

bool NetworkConfiguration::isLocalAddress(const QString& address)
{
    return address == QLatin1String("127.0.0.1") || address == QLatin1String("localhost") ||
           address == LocalSettings().serverAddress();
}

bool NetworkConfiguration::isDefaultGroupName(const QString& text)
{
    return text.startsWith(QLatin1String("Default"), Qt::CaseInsensitive);
}

// ---- loading

void NetworkConfiguration::setGroups(const QVector<Group>& received)
{
    if (loaded)
        return;
    groupList = received;
    groupsReceived = true;
}

void NetworkConfiguration::setEvents(const QVector<Event>& received)
{
    if (loaded)
        return;
    eventList = received;
    eventsReceived = true;
}

bool NetworkConfiguration::setComputers(const QVector<Computer>& received)
{
    if (loaded)
        return false;
    computerList = received;
    computersReceived = true;
    // The computers are the last of the three replies; earlier they wait for the others.
    loaded = eventsReceived && groupsReceived;
    return loaded;
}

QStringList NetworkConfiguration::groupNames() const
{
    QStringList names;
    for (const Group& group : groupList)
        names.append(group.group_name);
    return names;
}

// ---- look-ups

int NetworkConfiguration::computerIndex(int configId) const
{
    for (int i = 0; i < computerList.size(); ++i) {
        if (computerList.at(i).computer_configId == configId)
            return i;
    }
    return -1;
}

int NetworkConfiguration::groupIndex(int configId) const
{
    for (int i = 0; i < groupList.size(); ++i) {
        if (groupList.at(i).group_configId == configId)
            return i;
    }
    return -1;
}

int NetworkConfiguration::eventIndex(int parentId, int number) const
{
    for (int i = 0; i < eventList.size(); ++i) {
        if (eventList.at(i).event_parentId == parentId && eventList.at(i).event_number == number)
            return i;
    }
    return -1;
}

Event* NetworkConfiguration::event(int parentId, int number)
{
    const int index = eventIndex(parentId, number);
    // The pointer is into eventList, so adding or removing events may invalidate it. Look it up
    // again after changing the list.
    return index < 0 ? nullptr : &eventList[index];
}

int NetworkConfiguration::nextComputerConfigId() const
{
    QVector<int> ids;
    for (const Computer& computer : computerList)
        ids.append(computer.computer_configId);
    return firstFreeId(ids);
}

int NetworkConfiguration::nextGroupConfigId() const
{
    QVector<int> ids;
    for (const Group& group : groupList)
        ids.append(group.group_configId);
    return firstFreeId(ids);
}

// ---- computers and groups

int NetworkConfiguration::addComputer(Computer computer, const QString& groupName)
{
    computer.computer_configId = nextComputerConfigId();
    // Only the first group with that name is joined. With an unknown name the computer is still
    // added, but it is in no group.
    for (Group& group : groupList) {
        if (group.group_name == groupName) {
            group.computers.append(computer.computer_configId);
            break;
        }
    }
    computerList.append(computer);
    return computer.computer_configId;
}

void NetworkConfiguration::addComputers(const QVector<Computer>& found)
{
    // One after the other, so each id sees the previous ones.
    for (Computer computer : found) {
        computer.computer_configId = nextComputerConfigId();
        computerList.append(computer);
    }
}

void NetworkConfiguration::removeComputer(int configId)
{
    const int index = computerIndex(configId);
    if (index >= 0)
        computerList.remove(index);
    // Groups are cleared of the id even when no computer had it. removeOne drops only its first
    // occurrence in each group.
    for (Group& group : groupList)
        group.computers.removeOne(configId);
}

void NetworkConfiguration::setComputerPassword(int configId, const QString& password)
{
    const int index = computerIndex(configId);
    if (index >= 0)
        computerList[index].computer_password = password;
}

NetworkConfiguration::Joined NetworkConfiguration::addToGroup(int computerId, const QString& groupName)
{
    for (Group& group : groupList) {
        if (group.group_name != groupName)
            continue;
        if (group.computers.contains(computerId))
            return Joined::AlreadyMember;
        group.computers.append(computerId);
        return Joined::Added;
    }
    return Joined::NoSuchGroup;
}

void NetworkConfiguration::removeFromGroup(int groupId, int computerId)
{
    const int index = groupIndex(groupId);
    if (index >= 0)
        groupList[index].computers.removeOne(computerId);
}

int NetworkConfiguration::addGroup(Group group)
{
    group.group_configId = nextGroupConfigId();
    groupList.append(group);
    return group.group_configId;
}

void NetworkConfiguration::removeGroup(int configId)
{
    const int index = groupIndex(configId);
    if (index >= 0)
        groupList.remove(index);
}

bool NetworkConfiguration::setGroupMembers(int configId, const QVector<int>& members)
{
    const int index = groupIndex(configId);
    // An equal member list, order included, counts as no change and returns false, as does an
    // unknown group id.
    if (index < 0 || groupList.at(index).computers == members)
        return false;
    groupList[index].computers = members;
    return true;
}

void NetworkConfiguration::renameGroup(int configId, const QString& name)
{
    const int index = groupIndex(configId);
    if (index >= 0)
        groupList[index].group_name = name;
}

bool NetworkConfiguration::groupHasLocalComputer(int groupId) const
{
    const int index = groupIndex(groupId);
    if (index < 0)
        return false;
    const QVector<int>& members = groupList.at(index).computers;
    // A member id that has no computer in the list counts as not local.
    return std::any_of(members.cbegin(), members.cend(), [this](int id) {
        const int computer = computerIndex(id);
        return computer >= 0 && isLocalAddress(computerList.at(computer).computer_address);
    });
}

// ---- events

QVector<Event> NetworkConfiguration::groupEvents(int groupId) const
{
    QVector<Event> shown;
    for (const Event& event : eventList) {
        if (event.event_parentId == groupId)
            shown.append(event);
    }
    return shown;
}

int NetworkConfiguration::addEvent()
{
    // The number is taken over all groups, so the new one is larger than every existing number.
    // With no events it is 1.
    int largest = 0;
    for (const Event& event : qAsConst(eventList))
        largest = qMax(largest, event.event_number);
    Event added;
    added.event_number = largest + 1;
    // No group until it is saved: an unsaved event must belong to none.
    added.event_parentId = -1;
    eventList.append(added);
    return added.event_number;
}

void NetworkConfiguration::removeEvent(int parentId, int number)
{
    // Its actions go with the last event that shares them.
    const int index = eventIndex(parentId, number);
    if (index >= 0)
        eventList.remove(index);
}

// ---- save

bool NetworkConfiguration::fitsRepliesOf(const QString& upsId) const
{
    // All three lists must fit. Each is serialised in full here just to measure it.
    return fitsOneReply("all_computers", Luminorix::serializeComputers(computerList)) &&
           fitsOneReply("events", Luminorix::serializeEvents(eventList, upsId)) &&
           fitsOneReply("groups", Luminorix::serializeGroups(groupList, upsId));
}

void NetworkConfiguration::takeMerged(const NetworkConfiguration& service,
                                      const QMap<QString, QString>& merged, const QString& upsId)
{
    // Both maps use the same upsId, so their values compare by plain string equality with those in
    // merged.
    const QMap<QString, QString> mine = entries(upsId);
    const QMap<QString, QString> theirs = service.entries(upsId);
    // The three lists are merged independently. Their key prefixes differ, so the shared maps
    // never mix them.
    computerList = picked(computerList, service.computerList, merged, mine, theirs);
    groupList = picked(groupList, service.groupList, merged, mine, theirs);
    eventList = picked(eventList, service.eventList, merged, mine, theirs);
}

QMap<QString, QString> NetworkConfiguration::entries(const QString& upsId) const
{
    QMap<QString, QString> entries;
    for (const Computer& computer : computerList)
        entries.insert(entryKey(computer), QString::fromUtf8(Luminorix::serializeComputers({computer})));
    for (const Group& group : groupList)
        entries.insert(entryKey(group), QString::fromUtf8(Luminorix::serializeGroups({group}, upsId)));
    for (const Event& event : eventList)
        entries.insert(entryKey(event), QString::fromUtf8(Luminorix::serializeEvents({event}, upsId)));
    return entries;
}

void NetworkConfiguration::sendTo(Luminorix::UpsSocketController* controller, const QString& upsId) const
{
    controller->sendAllComputers(computerList);
    controller->sendEvents(eventList, upsId);
    controller->sendGroups(groupList, upsId);
}
