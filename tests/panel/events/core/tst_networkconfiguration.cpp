// What the network and events dialog edits, without its widgets: the loading
// of the three replies, the computers and groups as the dialog's buttons
// change them, and the events of a group.
#include "panel/events/core/networkconfiguration.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/networkrecords.h"

#include <QStringList>
#include <QtTest>
#include <functional>

using Edit = std::function<void(NetworkConfiguration&)>;
// A row can carry a lambda that edits the configuration, so edits() runs one edit per row on a
// fresh, loaded configuration.
Q_DECLARE_METATYPE(Edit)

namespace {

// Computers 0 "serwer" (local) and 2 "biuro"; groups 0 "Default" {0} and 1 "Biuro" {2}.
void loaded(NetworkConfiguration& c)
{
    // Groups and events go in before computers because setComputers completes loading only once
    // the other two replies have arrived (see loadsWhenAllThreeAreIn).
    c.setGroups({group(0, QStringLiteral("Default"), {0}), group(1, QStringLiteral("Biuro"), {2})});
    c.setEvents({stored(QStringLiteral("stateNormal"), 0, 1), stored(QStringLiteral("stateFault"), 1, 4),
                 stored(QStringLiteral("stateOverload"), 0, 2)});
    c.setComputers({computer(0, QStringLiteral("serwer"), QStringLiteral("127.0.0.1")),
                    computer(2, QStringLiteral("biuro"))});
}

// "id:name" of each computer, then "id:name{members}" of each group.
QString describe(const NetworkConfiguration& c)
{
    QStringList out;
    for (const Computer& computer : c.computers())
        out << QStringLiteral("%1:%2").arg(computer.computer_configId).arg(computer.computer_name);
    out << QStringLiteral("|");
    for (const Group& group : c.groups()) {
        QStringList members;
        for (int id : group.computers)
            members << QString::number(id);
        out << QStringLiteral("%1:%2{%3}").arg(group.group_configId).arg(group.group_name, members.join(','));
    }
    return out.join(' ');
}

// "c1:A g0:B e0/2:stateFault": computer 1 named A, group 0 named B, event 2 of group 0.
NetworkConfiguration configured(const QString& entries)
{
    QVector<Computer> computers;
    QVector<Group> groups;
    QVector<Event> events;
    for (const QString& entry : entries.split(' ', Qt::SkipEmptyParts)) {
        // The id runs from the second character to the first ':'. The name is everything after
        // that colon. For "e0/2:stateFault" the id is "0/2", which gives parent 0 and number 2.
        const QString id = entry.mid(1).section(':', 0, 0);
        const QString name = entry.section(':', 1);
        // Any entry that starts with neither 'c' nor 'g' is read as an event.
        if (entry.startsWith('c'))
            computers << computer(id.toInt(), name);
        else if (entry.startsWith('g'))
            groups << group(id.toInt(), name);
        else
            events << stored(name, id.section('/', 0, 0).toInt(), id.section('/', 1).toInt());
    }
    NetworkConfiguration c;
    // Using the same order as loaded() leaves the built configuration loaded.
    c.setGroups(groups);
    c.setEvents(events);
    c.setComputers(computers);
    return c;
}

// The lists as configured() reads them.
QString entriesOf(const NetworkConfiguration& c)
{
    QStringList out;
    for (const Computer& computer : c.computers())
        out << QStringLiteral("c%1:%2").arg(computer.computer_configId).arg(computer.computer_name);
    for (const Group& group : c.groups())
        out << QStringLiteral("g%1:%2").arg(group.group_configId).arg(group.group_name);
    for (const Event& event : c.events())
        out << QStringLiteral("e%1/%2:%3")
                   .arg(event.event_parentId)
                   .arg(event.event_number)
                   .arg(event.event_state);
    return out.join(' ');
}
} // namespace

class TestNetworkConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void loadsWhenAllThreeAreIn_data();
    void loadsWhenAllThreeAreIn();
    void edits_data();
    void edits();
    void eventsOfAGroup();
    void localComputerInAGroup_data();
    void localComputerInAGroup();
    void mergeKeepsEachEntrysPlace_data();
    void mergeKeepsEachEntrysPlace();
};

void TestNetworkConfiguration::loadsWhenAllThreeAreIn_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("loadedAfter"); // replies until loaded, 0 never

    // Loading completes on the computers reply only when groups and events came before it. In "c g
    // e" the early computers reply completes nothing, and a later one completes loading at reply
    // 4.
    QTest::newRow("groups, events, computers") << "g e c" << 3;
    QTest::newRow("events, groups, computers") << "e g c" << 3;
    QTest::newRow("computers first wait for the others") << "c g e" << 0;
    QTest::newRow("computers again after the others") << "c g e c" << 4;
    QTest::newRow("no groups") << "e c" << 0;
}

// Once loaded, a later reply (asked for by someone else) leaves the edit alone.
void TestNetworkConfiguration::loadsWhenAllThreeAreIn()
{
    QFETCH(QString, order);
    QFETCH(int, loadedAfter);

    NetworkConfiguration c;
    const QStringList replies = order.split(' ');
    int completedAt = 0;
    for (int i = 0; i < replies.size(); ++i) {
        const QString reply = replies.at(i);
        bool completed = false;
        if (reply == "g")
            c.setGroups({group(0, QStringLiteral("Default"), {})});
        else if (reply == "e")
            c.setEvents({stored(QStringLiteral("stateNormal"), 0, 1)});
        else
            completed = c.setComputers({computer(0, QStringLiteral("a"))});
        // Once loaded, it stays loaded for every later reply in the row.
        QCOMPARE(c.isLoaded(), loadedAfter > 0 && i + 1 >= loadedAfter);
        if (completed)
            completedAt = i + 1;
    }
    QCOMPARE(completedAt, loadedAfter);
    if (!c.isLoaded())
        return;
    // After loading, these replies are ignored. setComputers returns false and each list keeps its
    // single entry.
    c.setGroups({});
    c.setEvents({});
    QVERIFY(!c.setComputers({}));
    QCOMPARE(c.groups().size(), 1);
    QCOMPARE(c.events().size(), 1);
    QCOMPARE(c.computers().size(), 1);
}

void TestNetworkConfiguration::edits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("result");

    // Ids 0 and 2 are taken, so the first free id is 1. The new id is appended after 2 to Biuro's
    // members.
    QTest::newRow("a computer added takes the first free id and its group")
        << Edit([](NetworkConfiguration& c) { QCOMPARE(c.addComputer(computer(-1, "nowy"), "Biuro"), 1); })
        << "0:serwer 2:biuro 1:nowy | 0:Default{0} 1:Biuro{2,1}";
    QTest::newRow("a computer for a group not there joins none")
        << Edit([](NetworkConfiguration& c) { c.addComputer(computer(-1, "nowy"), "Magazyn"); })
        << "0:serwer 2:biuro 1:nowy | 0:Default{0} 1:Biuro{2}";
    // Each discovered computer takes the next free id in turn: x gets 1, and then y gets 3 because
    // 2 is taken.
    QTest::newRow("discovered computers take ids one after the other") << Edit([](NetworkConfiguration& c) {
        c.addComputers({computer(-1, "x"), computer(-1, "y")});
    }) << "0:serwer 2:biuro 1:x 3:y | 0:Default{0} 1:Biuro{2}";
    QTest::newRow("a computer removed leaves every group") << Edit([](NetworkConfiguration& c) {
        // The join into Default is checked first so that the removal below must clear computer 2
        // from two groups. Biuro stays, now empty.
        QCOMPARE(c.addToGroup(2, "Default"), NetworkConfiguration::Joined::Added);
        c.removeComputer(2);
    }) << "0:serwer | 0:Default{0} 1:Biuro{}";
    QTest::newRow("joining a group twice") << Edit([](NetworkConfiguration& c) {
        // A second join is refused without a duplicate member, and an unknown group name is
        // reported rather than created.
        QCOMPARE(c.addToGroup(2, "Biuro"), NetworkConfiguration::Joined::AlreadyMember);
        QCOMPARE(c.addToGroup(2, "Magazyn"), NetworkConfiguration::Joined::NoSuchGroup);
    }) << "0:serwer 2:biuro | 0:Default{0} 1:Biuro{2}";
    // Group id comes first and computer id second: computer 2 leaves Biuro (id 1) only.
    QTest::newRow("out of one group") << Edit([](NetworkConfiguration& c) { c.removeFromGroup(1, 2); })
                                      << "0:serwer 2:biuro | 0:Default{0} 1:Biuro{}";
    QTest::newRow("a group added, renamed, its members set") << Edit([](NetworkConfiguration& c) {
        // The id 9 passed in is not kept. The group gets 2, and later calls address it by that id.
        QCOMPARE(c.addGroup(group(9, "Magazyn", {})), 2);
        c.renameGroup(2, "Hala");
        // setGroupMembers keeps the given order and returns true only when the members change, so
        // the same list a second time returns false.
        QVERIFY(c.setGroupMembers(2, {2, 0}));
        QVERIFY(!c.setGroupMembers(2, {2, 0}));
    }) << "0:serwer 2:biuro | 0:Default{0} 1:Biuro{2} 2:Hala{2,0}";
    QTest::newRow("a group removed, its computers stay") << Edit([](NetworkConfiguration& c) {
        c.removeGroup(1);
        // Removing a group id that is not there leaves everything unchanged.
        c.removeGroup(7);
    }) << "0:serwer 2:biuro | 0:Default{0}";
}

void TestNetworkConfiguration::edits()
{
    QFETCH(Edit, edit);
    QFETCH(QString, result);

    NetworkConfiguration c;
    loaded(c);
    edit(c);
    QCOMPARE(describe(c), result);
}

// A new event belongs to no group until it is saved, numbered after the largest number.
void TestNetworkConfiguration::eventsOfAGroup()
{
    NetworkConfiguration c;
    loaded(c);
    const auto states = [&c](int groupId) {
        QStringList out;
        for (const Event& e : c.groupEvents(groupId))
            out << e.event_state;
        return out.join(' ');
    };
    // groupEvents returns the group's events in stored order. The stateFault event belongs to
    // group 1.
    QCOMPARE(states(0), QStringLiteral("stateNormal stateOverload"));
    // The new number is one past the largest number present (4, in group 1), so it is 5. Its
    // parent is -1, so group 0 does not list it.
    QCOMPARE(c.addEvent(), 5);
    QVERIFY(c.event(-1, 5));
    QCOMPARE(states(0), QStringLiteral("stateNormal stateOverload"));
    // event() returns a pointer into the stored list, so edits made through it change the
    // configuration in place.
    c.event(-1, 5)->event_state = QStringLiteral("stateFault");
    c.event(-1, 5)->event_parentId = 0; // as a save does
    QCOMPARE(c.groupEvents(0).size(), 3);
    c.removeEvent(0, 1);
    // Removing an event number that is not in the group changes nothing.
    c.removeEvent(0, 99);
    QCOMPARE(states(0), QStringLiteral("stateOverload stateFault"));
    QVERIFY(!c.event(0, 1));
}

void TestNetworkConfiguration::localComputerInAGroup_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("local");

    QTest::newRow("loopback") << "127.0.0.1" << true;
    QTest::newRow("localhost") << "localhost" << true;
    // The match on "localhost" is case-sensitive, so "LOCALHOST" does not count as local.
    QTest::newRow("in another case") << "LOCALHOST" << false;
    QTest::newRow("another machine") << "10.0.0.9" << false;
}

// The e-mail and socket actions need the service's own machine in the group.
void TestNetworkConfiguration::localComputerInAGroup()
{
    QFETCH(QString, address);
    QFETCH(bool, local);

    NetworkConfiguration c;
    // Member 8 has no computer record. Only computer 5's address decides the answer.
    c.setGroups({group(3, QStringLiteral("Biuro"), {5, 8})});
    c.setEvents({});
    c.setComputers({computer(5, QStringLiteral("a"), address)});
    QCOMPARE(c.groupHasLocalComputer(3), local);
    // A group id that does not exist has no local computer.
    QVERIFY(!c.groupHasLocalComputer(4));
}

void TestNetworkConfiguration::mergeKeepsEachEntrysPlace_data()
{
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("service");
    // Entries the merge took from the service, and those it dropped.
    QTest::addColumn<QStringList>("fromService");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("result");

    // The result keeps the user's entries in the user's order, then appends entries only the
    // service has, in the service's order. Computer 2 takes the service's "Bs" because its key is
    // listed in fromService.
    QTest::newRow("both sides' entries interleaved")
        << "c1:A c5:E c2:B c3:C"
        << "c1:A c9:X c2:Bs c6:Y c3:C c7:Z" << QStringList{"computer/2"} << QStringList{}
        << "c1:A c5:E c2:Bs c3:C c9:X c6:Y c7:Z";
    QTest::newRow("the service's order moves none of the user's")
        << "c1:A c2:B c3:C"
        << "c3:C c1:A c2:B" << QStringList{} << QStringList{} << "c1:A c2:B c3:C";
    QTest::newRow("an entry changed on both sides, the user's taken")
        << "c1:A c2:Bm"
        << "c2:Bs c1:A" << QStringList{} << QStringList{} << "c1:A c2:Bm";
    // Dropped keys go whichever side had them: c2 only on the service, c4 only on the user's side.
    QTest::newRow("entries dropped by either side")
        << "c1:A c3:C c4:D"
        << "c1:A c2:B c3:C" << QStringList{} << QStringList{"computer/2", "computer/4"} << "c1:A c3:C";
    // Groups are keyed "group/id" and events "event/parent/number", so event 0/1 and event 0/2 are
    // different entries and each keeps its own place.
    QTest::newRow("groups and events as computers")
        << "g0:Default g4:Hala g1:Biuro e1/3:stateFault e0/1:stateNormal"
        << "g8:Magazyn g1:Biurowiec g0:Default e0/2:stateOverload e0/1:stateLow e1/3:stateFault"
        << QStringList{"group/1", "event/0/1"} << QStringList{}
        << "g0:Default g4:Hala g1:Biurowiec g8:Magazyn e1/3:stateFault e0/1:stateLow e0/2:stateOverload";
}

// After a log-in the user's edit and the service's newer lists are merged; the user
// finds each entry where it was, and the selection on the first group stays on it.
void TestNetworkConfiguration::mergeKeepsEachEntrysPlace()
{
    QFETCH(QString, mine);
    QFETCH(QString, service);
    QFETCH(QStringList, fromService);
    QFETCH(QStringList, dropped);
    QFETCH(QString, result);

    const QString upsId = QStringLiteral("1");
    NetworkConfiguration edited = configured(mine);
    const NetworkConfiguration reread = configured(service);
    // As a merge makes it: each entry kept with one side's value, the user's where both have it.
    const QMap<QString, QString> mineEntries = edited.entries(upsId);
    QMap<QString, QString> merged = reread.entries(upsId);
    for (auto it = mineEntries.begin(); it != mineEntries.end(); ++it) {
        if (!fromService.contains(it.key()))
            merged.insert(it.key(), it.value());
    }
    for (const QString& key : dropped)
        merged.remove(key);

    // takeMerged rebuilds the edited lists from the merged map, using the service's configuration
    // for entries the user did not have.
    edited.takeMerged(reread, merged, upsId);
    QCOMPARE(entriesOf(edited), result);
}

LX_TEST_GUILESS_MAIN(TestNetworkConfiguration)
#include "tst_networkconfiguration.moc"
