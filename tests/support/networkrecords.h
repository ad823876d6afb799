#pragma once
// Computers, groups and events as the tests give them, in one line each.
#include "common/computer.h"
#include "common/event.h"
#include "common/group.h"

#include <QString>
#include <QVector>

inline Computer computer(int id, const QString& name, const QString& address = QStringLiteral("10.0.0.9"),
                         const QString& password = QString())
{
    Computer c;
    c.computer_configId = id;
    c.computer_name = name;
    c.computer_address = address;
    c.computer_password = password;
    return c;
}

inline Group group(int id, const QString& name, const QVector<int>& members = {})
{
    Group g;
    g.group_configId = id;
    g.group_name = name;
    g.computers = members;
    return g;
}

// An event as the service stores it: its key, the group it belongs to, its
// number there, and the conditions that start and end it, when given.
inline Event stored(const QString& key, int group, int number, const QString& in = QString(),
                    const QString& out = QString())
{
    Event e;
    e.event_state = key;
    e.event_parentId = group;
    e.event_number = number;
    e.expressionIn = in;
    e.expressionOut = out;
    return e;
}
