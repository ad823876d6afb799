// The device tree alone (rebuilds, the selection walk, status lists, holding them)
// and against the stand-in in the window: building it from model lists, keeping the
// selection, colouring it from status lists, sorting, the context menu, removal
// and the empty-list prompt.
#include "common/localsettings.h"
#include "common/upsmodelcatalogue.h"
#include "link/upssocketcontroller.h"
#include "panel/upstreeelement.h"
#include "panel/upstreenamedelegate.h"
#include "panel/upstreewidget.h"
#include "panelrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/replybuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidgetItemIterator>

using Luminorix::Utils::currentDeviceStatus;
using Luminorix::Utils::Ups;
using LxSim::ReplyBuilder;
using LxSim::SimDevice;

using Statuses = QVector<currentDeviceStatus>;

namespace {
// Builds six simulated devices in a shuffled order. A virtual device 10 lists members 11, 12 and
// 99. There is an unknown model 13, a named device 14 and a plain 15. Only four of the six end up
// at top level, because 11 and 12 sit under 10. The tree's top-level order differs from this
// return order, so tests that read it see how the tree arranges devices, not how the list arrived.
QList<SimDevice> mixedWorld()
{
    // Only this member has a user name, so the virtual device's label borrows it ("Alpha"). The
    // second member falls back to its model's display text.
    SimDevice member1 =
        PanelRig::device(QStringLiteral("11"), QStringLiteral("HarrierRT_6_10_USB"), QStringLiteral("Alpha"));
    SimDevice member2 = PanelRig::device(QStringLiteral("12"), QStringLiteral("HarrierRT_6_10_USB"));
    SimDevice virtualUps = PanelRig::device(QStringLiteral("10"), QStringLiteral("Virtual_Device"));
    // No device has id 99, so this member id must produce no child;
    // virtualDevicesMembersAndUnknownModels counts two children.
    virtualUps.phy_ids = QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("99")};
    SimDevice unknown = PanelRig::device(QStringLiteral("13"), QStringLiteral("Mystery_X"));
    SimDevice named =
        PanelRig::device(QStringLiteral("14"), QStringLiteral("KitePro_USB"), QStringLiteral("Zeta"));
    SimDevice plain = PanelRig::device(QStringLiteral("15"), QStringLiteral("Falcon_SNMP"));
    return {named, member1, virtualUps, unknown, member2, plain};
}

// Returns the first name, in this list's order, for which hasIndicator holds, or "none". Tests use
// it in failure messages and in snapshot lines that compare two trees, so two trees with the same
// icons give the same text.
QString indicatorOf(const QTreeWidgetItem* item)
{
    for (const char* name : {"green", "green_m", "grey", "grey_m", "orange", "orange_m", "red", "red_m",
                             "unknown", "yellow", "yellow_m"}) {
        if (hasIndicator(item, QLatin1String(name) + QStringLiteral(".png")))
            return QLatin1String(name);
    }
    return QStringLiteral("none");
}

// An empty member list gives a plain device record; a non-empty one is how a virtual device's
// members are given to the tree.
Ups record(const QString& id, const QString& model, const QStringList& members = {})
{
    return UpsRecord(id, model).members(members);
}

// Virtual 10 (members 11, 12), virtual 20 (member 11 again), 13, and an unknown model.
QVector<Ups> fixtureModels()
{
    // The tree shows four top-level elements: 10, 20, 13 and the unknown-model record. Member 11
    // appears twice, under 10 and under 20, which several tests rely on. The unknown model's id is
    // empty, which reselection treats like 0. Index 4 is device 13, whose name two layout tests
    // replace.
    return {record("10", "Virtual_Device", {"11", "12"}),
            record("20", "Virtual_Device", {"11"}),
            record("11", "KitePro_USB"),
            record("12", "KitePro_USB"),
            record("13", "Falcon_SNMP"),
            record("", "Mystery_X")};
}

// Only id, status keyword and the first output socket flag are set. The other fields keep their
// defaults, so two calls with the same arguments give equal records, which reportedChanges depends
// on.
currentDeviceStatus status(int id, const char* keyword, bool socket1 = false)
{
    currentDeviceStatus s;
    s.id = id;
    s.status = keyword;
    s.output_socket1 = socket1;
    return s;
}

// "parent/id" of an element, "id" at the top level.
QString path(const UpsTreeElement* element)
{
    // Top-level elements have no parent, so they give their bare id. The unknown model therefore
    // gives an empty path, which is what the "default record" row expects.
    const auto* parent = static_cast<const UpsTreeElement*>(element->parent());
    return parent ? parent->ups.id + QLatin1Char('/') + element->ups.id : element->ups.id;
}

// QTreeWidgetItemIterator walks depth-first in view order, so with the tree unsorted the elements
// of 11 come back as 10/11 before 20/11. Tests that take first() or last() depend on this order.
QList<UpsTreeElement*> elementsOf(UpsTreeWidget& tree, const QString& id)
{
    QList<UpsTreeElement*> found;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        auto* element = static_cast<UpsTreeElement*>(*it);
        if (element->ups.id == id)
            found.append(element);
    }
    return found;
}

// What a widget was asked to paint since the last clear.
class PaintedRegion : public QObject
{
public:
    // Union of every paint region seen since the test last assigned an empty QRegion to it.
    QRegion region;

protected:
    // Returns false so the paint event still reaches the viewport, which keeps the row checks
    // honest. It is installed on the viewport, because a tree view paints its rows there rather
    // than on itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Searches depth-first through submenus and returns the first action whose text matches exactly,
// or nullptr. This is how the sorting entries are found wherever the menu nests them.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction* inner = entry(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}
} // namespace

// Each test function, and each data row, runs between init and cleanup, so every case gets a fresh
// rig and modal watchdog. Tests that use only a bare UpsTreeWidget still pay for the rig and
// ignore it.
class TestUpsTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reselectionWalk_data();
    void reselectionWalk();
    void unknownMemberNamesItsDevice();
    void repeatedStatusListChangesNothing_data();
    void repeatedStatusListChangesNothing();
    void lastStatusOfADeviceStays();
    void changedStatusesReadAsAfresh_data();
    void changedStatusesReadAsAfresh();
    void heldStatusesApplyOnRelease_data();
    void heldStatusesApplyOnRelease();
    void changedIndicatorsRedrawn_data();
    void changedIndicatorsRedrawn();
    void listsOnSortedTreeKeepOrderAndCurrent_data();
    void listsOnSortedTreeKeepOrderAndCurrent();
    void identicalRepliesLeaveWindowTreeAlone();
    void hiddenWindowTreeRightWhenShown();

    void virtualDevicesMembersAndUnknownModels();
    void selectionFollowsDeviceAcrossRebuilds();
    void statusListColoursAndRefreshesRecord_data();
    void statusListColoursAndRefreshesRecord();
    void menuOpensAtCurrentElementFromKeyboard_data();
    void menuOpensAtCurrentElementFromKeyboard();
    void sortingChoices();
    void storedSortingAppliesAtStart();
    void contextMenuEntries();
    void deleteAsksAndNamesCurrentDevice();
    void deleteOfUnknownModelSendsNothing();
    void unknownModelShutsItsRecordDoors();
    void emptyListPromptOnce();
    void arrowMatchesShownMembersAfterRebuild();
    void unitsToldApartAndNamesWhole();
    void rowHeightFollowsNameAndWidthOnly_data();
    void rowHeightFollowsNameAndWidthOnly();
    void selectedIndicatorKeepsItsColour();

private:
    // Owned by the test object and replaced in init for each run; it gives access to the window,
    // the controller, the simulated server and world.
    PanelRig* rig = nullptr;
    // Deleted in cleanup before the rig, so it is gone before the window and its dialogs.
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestUpsTree::init()
{
    rig = new PanelRig;
    watchdog = new LxTest::ModalWatchdog;
}

void TestUpsTree::cleanup()
{
    // Open message boxes are closed first so that no modal loop is still running when the rig's
    // window is destroyed.
    LxTest::closeAllMessageBoxes();
    delete watchdog;
    delete rig;
    rig = nullptr;
}

void TestUpsTree::reselectionWalk_data()
{
    // The id given to reselection, and the paths of the elements it returns, in their order.
    QTest::addColumn<int>("device");
    QTest::addColumn<QStringList>("sequence");

    // A top-level device yields just its own element.
    QTest::newRow("top level") << 13 << QStringList{"13"};
    QTest::newRow("member") << 12 << QStringList{"10/12"};
    // A child match ends only its own element's children: the walk goes on.
    QTest::newRow("member of two virtual devices") << 11 << QStringList{"10/11", "20/11"};
    QTest::newRow("virtual device itself") << 20 << QStringList{"20"};
    // The default record's id counts as 0, as does the unknown model's empty id.
    QTest::newRow("default record") << 0 << QStringList{""};
    // No element has id 99, so the walk falls back to the first top-level element.
    QTest::newRow("gone: the first element") << 99 << QStringList{"10"};
}

void TestUpsTree::reselectionWalk()
{
    QFETCH(int, device);
    QFETCH(QStringList, sequence);

    bool administrator = false;
    // The tree reads the administrator flag through this pointer; the flag must outlive the tree,
    // so it is declared first.
    UpsTreeWidget tree(nullptr, &administrator);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    // Checked before the walk so that each row's expectation rests on the known fixture shape.
    QCOMPARE(tree.topLevelItemCount(), 4);
    QStringList walked;
    for (const UpsTreeElement* element : tree.reselection(device))
        walked << path(element);
    QCOMPARE(walked, sequence);

    // With no elements at all, even the first-element fallback has nothing to return.
    tree.showModels({}, upsModelCatalogue());
    QVERIFY(tree.reselection(device).isEmpty());
}

// A member of a model the catalogue lacks is listed like an unknown device at the
// top level, under its own id, so the selection can find it again.
void TestUpsTree::unknownMemberNamesItsDevice()
{
    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    // The unknown model 12 is a member of 10, so it stays as 10's second child. Only the virtual
    // device is at top level, because 11 and 12 are both members.
    tree.showModels({record("10", "Virtual_Device", {"11", "12"}), record("11", "KitePro_USB"),
                     record("12", "Mystery_X")},
                    upsModelCatalogue());
    QCOMPARE(tree.topLevelItemCount(), 1);
    auto* member = static_cast<UpsTreeElement*>(tree.topLevelItem(0)->child(1));
    QCOMPARE(member->text(0), QStringLiteral("<NIEZNANY>"));
    QCOMPARE(member->ups.model_name, QStringLiteral("Mystery_X"));
    QVERIFY(!member->knownModel);
    QVERIFY(hasIndicator(member, QStringLiteral("unknown.png")));
    QCOMPARE(tree.reselection(12), QList<UpsTreeElement*>{member});
}

void TestUpsTree::repeatedStatusListChangesNothing_data()
{
    // What happens between the two equal lists, and whether the second one must touch the elements
    // again.
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("redrawn");

    // With nothing in between, the equal list must leave the model untouched and announce nothing.
    QTest::newRow("same list again") << "nothing" << false;
    QTest::newRow("after a rebuild") << "rebuild" << true;
    QTest::newRow("after the service was lost") << "unreachable" << true;
}

// A list equal to the one the elements show sets nothing; one that came after the
// elements changed by other means is applied again.
void TestUpsTree::repeatedStatusListChangesNothing()
{
    QFETCH(QString, between);
    QFETCH(bool, redrawn);

    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    // Counts every data change of any item, so a zero count proves that no element was set.
    QSignalSpy changed(tree.model(), &QAbstractItemModel::dataChanged);
    QList<UpsTreeElement*> applied;
    // The tree announces the elements of the device shown in the window as it sets them;
    // collecting them shows whether the second list was applied.
    QObject::connect(&tree, &UpsTreeWidget::currentDeviceStatusApplied, &tree,
                     [&applied](UpsTreeElement* element) { applied.append(element); });

    // 13 on battery with its first socket on shows yellow; 12 only checks that the rest of the
    // list is carried too.
    const Statuses statuses{status(13, "on_battery", true), status(12, "on_power_line")};
    // Called with two arguments, so the list is read whole. The second argument is the device the
    // window shows.
    tree.applyStatuses(statuses, 13);
    QVERIFY(changed.count() > 0);
    // 13 has one element, so exactly one announcement is expected.
    QCOMPARE(applied.count(), 1);
    QVERIFY(hasIndicator(elementsOf(tree, "13").first(), QStringLiteral("yellow.png")));

    // A rebuild recreates the elements without status, and showUnreachable changes them without a
    // list. In both cases the elements no longer show the last list, so an equal list must be
    // applied again.
    if (between == QLatin1String("rebuild"))
        tree.showModels(fixtureModels(), upsModelCatalogue());
    else if (between == QLatin1String("unreachable"))
        tree.showUnreachable();
    changed.clear();
    applied.clear();
    // An equal list, not the same one, of which the link reports no change.
    const Statuses again{status(13, "on_battery", true), status(12, "on_power_line")};
    // The link reports no change here, so the tree itself must know whether its elements still
    // show that list.
    tree.applyStatuses(again, 13, Luminorix::StatusListChanges::none());
    // Compared as booleans, because how many dataChanged signals one apply produces is not fixed
    // by this test.
    QCOMPARE(changed.count() > 0, redrawn);
    QCOMPARE(applied.count(), redrawn ? 1 : 0);
    UpsTreeElement* element = elementsOf(tree, "13").first();
    QVERIFY(hasIndicator(element, QStringLiteral("yellow.png")));
    // The socket flag from the list is on the element's record after either path.
    QVERIFY(element->ups.output_socket1);

    // A change is applied.
    changed.clear();
    // A real change in 13's keyword takes it from yellow to green.
    tree.applyStatuses({status(13, "on_power_line", true), status(12, "on_power_line")}, 13);
    QVERIFY(changed.count() > 0);
    QVERIFY(hasIndicator(element, QStringLiteral("green.png")));
}

// A list may name a device twice; what its elements show is the later entry.
void TestUpsTree::lastStatusOfADeviceStays()
{
    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    QList<UpsTreeElement*> applied;
    QObject::connect(&tree, &UpsTreeWidget::currentDeviceStatusApplied, &tree,
                     [&applied](UpsTreeElement* element) { applied.append(element); });

    tree.applyStatuses(
        {status(11, "on_battery", true), status(13, "on_battery"), status(11, "no_communication")}, 11);
    const QList<UpsTreeElement*> elevens = elementsOf(tree, "11");
    QCOMPARE(elevens.size(), 2);
    for (const UpsTreeElement* element : elevens) {
        QVERIFY2(hasIndicator(element, QStringLiteral("red.png")), qPrintable(path(element)));
        QVERIFY(!element->ups.output_socket1);
    }
    QVERIFY(hasIndicator(elementsOf(tree, "13").first(), QStringLiteral("yellow.png")));
    QVERIFY(hasIndicator(elementsOf(tree, "12").first(), QStringLiteral("grey.png")));
    // The last element of the shown device, as a walk of the tree meets them.
    QCOMPARE(applied, QList<UpsTreeElement*>{elevens.last()});
}

// What the link reports of `second` after `first`: the span of records that differ.
Luminorix::StatusListChanges reportedChanges(const Statuses& first, const Statuses& second)
{
    // With a different length the records cannot be paired, so the default report is returned;
    // changedIndicatorsRedrawn uses that default to mean a whole list.
    if (first.size() != second.size())
        return Luminorix::StatusListChanges();
    // Starting with from at the size and to at 0 leaves from < to false when nothing differs. For
    // example, differences at indexes 1 and 2 give range(1, 3), and none gives none().
    int from = second.size();
    int to = 0;
    for (int i = 0; i < second.size(); ++i) {
        // Written as the negation of == so the status type needs only equality.
        if (!(first.at(i) == second.at(i))) {
            from = std::min(from, i);
            to = i + 1;
        }
    }
    return from < to ? Luminorix::StatusListChanges::range(from, to) : Luminorix::StatusListChanges::none();
}

void TestUpsTree::changedStatusesReadAsAfresh_data()
{
    QTest::addColumn<Statuses>("first");
    QTest::addColumn<Statuses>("second");
    QTest::addColumn<int>("shown");
    // Paths of the shown device's elements that the tree announces while applying the second list.
    QTest::addColumn<QStringList>("announced"); // paths of the shown device's elements

    // Device 11 is named twice, at index 0 and index 3. Index 3 is later, so it is the one the
    // tree shows.
    const Statuses base{status(11, "on_battery", true), status(12, "on_power_line"), status(13, "on_battery"),
                        status(11, "no_communication")};
    Statuses earlier = base;
    // Changes the earlier 11 entry, which index 3 overrides, so nothing on screen may change and
    // nothing is announced.
    earlier[0].status = "genset_on";
    Statuses later = base;
    // Changes the entry that is shown, so 11's elements change. Only 20/11 is announced, the last
    // element of 11 in walk order.
    later[3].status = "on_power_line";
    later[3].output_socket1 = true;
    Statuses twelve = base;
    twelve[1].status = "unknown";
    // Changing the unit address as well as the keyword lets the snapshot catch a tree that updates
    // only the indicator.
    twelve[1].unit_address = "A7";
    QTest::newRow("earlier of a device's two statuses") << base << earlier << 11 << QStringList{};
    QTest::newRow("later of a device's two statuses") << base << later << 11 << QStringList{"20/11"};
    QTest::newRow("another device than the shown") << base << twelve << 11 << QStringList{};
    QTest::newRow("the shown device") << base << twelve << 12 << QStringList{"10/12"};
    Statuses swapped = base;
    // Swapping indexes 1 and 2 gives range(1, 3). Both records move, so each must be matched by
    // id, not by position.
    std::swap(swapped[1], swapped[2]);
    QTest::newRow("devices in another order") << base << swapped << 13 << QStringList{"13"};
    Statuses many = base;
    // All four entries change, so the reported range spans the whole list.
    for (currentDeviceStatus& s : many)
        s.status = "genset_off";
    QTest::newRow("every device") << base << many << 13 << QStringList{"13"};
}

// A list applied after another leaves the tree as it would be with that list alone.
void TestUpsTree::changedStatusesReadAsAfresh()
{
    QFETCH(Statuses, first);
    QFETCH(Statuses, second);
    QFETCH(int, shown);
    QFETCH(QStringList, announced);

    bool administrator = false;
    // Two trees built alike. One gets the first list and then the second with the reported range;
    // the other gets only the second, read whole. Equal snapshots mean the range update left
    // nothing stale.
    UpsTreeWidget tree(nullptr, &administrator);
    UpsTreeWidget fresh(nullptr, &administrator);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    fresh.showModels(fixtureModels(), upsModelCatalogue());
    tree.applyStatuses(first, shown);
    QStringList applied;
    // Connected after the first apply so that only announcements from the second list are
    // collected.
    QObject::connect(&tree, &UpsTreeWidget::currentDeviceStatusApplied, &tree,
                     [&applied](UpsTreeElement* element) { applied.append(path(element)); });
    tree.applyStatuses(second, shown, reportedChanges(first, second));
    fresh.applyStatuses(second, shown);

    // One line per element in walk order: path, indicator name, unit address and socket flag.
    const auto shows = [](UpsTreeWidget& t) {
        QStringList lines;
        for (QTreeWidgetItemIterator it(&t); *it; ++it) {
            const auto* e = static_cast<const UpsTreeElement*>(*it);
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(path(e), indicatorOf(e), e->ups.unit_address)
                         .arg(e->ups.output_socket1);
        }
        return lines;
    };
    QCOMPARE(shows(tree), shows(fresh));
    QCOMPARE(applied, announced);
}

void TestUpsTree::heldStatusesApplyOnRelease_data()
{
    QTest::addColumn<Statuses>("first");
    QTest::addColumn<Statuses>("second");
    // The four entries are for 10/11, 20/11, 12 and 13, in the order the test collects them.
    QTest::addColumn<QStringList>("icons"); // of 11 (both elements), 12 and 13 after the release

    // 12 is in neither list, so it stays grey; the later list's entries win for 11 and 13.
    QTest::newRow("the later list covers the earlier")
        << Statuses{status(11, "on_battery"), status(13, "on_battery")}
        << Statuses{status(11, "on_power_line"), status(13, "no_communication")}
        << QStringList{"green.png", "green.png", "grey.png", "red.png"};
    // What only the earlier list named still arrives.
    QTest::newRow("the later list names fewer devices")
        << Statuses{status(12, "on_battery"), status(13, "on_battery")}
        << Statuses{status(13, "no_communication")}
        << QStringList{"grey.png", "grey.png", "yellow.png", "red.png"};
    QTest::newRow("the later list names the devices in another order")
        << Statuses{status(11, "on_battery"), status(13, "on_battery")}
        << Statuses{status(13, "no_communication"), status(11, "on_power_line")}
        << QStringList{"green.png", "green.png", "grey.png", "red.png"};
    // Each list names a device the other lacks, so both contribute: 11 from the second list, 12
    // from the first.
    QTest::newRow("the later list names as many, not the same")
        << Statuses{status(12, "on_battery"), status(13, "on_battery")}
        << Statuses{status(11, "on_power_line"), status(13, "no_communication")}
        << QStringList{"green.png", "green.png", "yellow.png", "red.png"};
    // A repeated list still leaves its statuses applied once held lists are released.
    QTest::newRow("the later list is the earlier again")
        << Statuses{status(12, "on_battery"), status(13, "on_battery")}
        << Statuses{status(12, "on_battery"), status(13, "on_battery")}
        << QStringList{"grey.png", "grey.png", "yellow.png", "yellow.png"};
}

void TestUpsTree::heldStatusesApplyOnRelease()
{
    QFETCH(Statuses, first);
    QFETCH(Statuses, second);
    QFETCH(QStringList, icons);

    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    QSignalSpy changed(tree.model(), &QAbstractItemModel::dataChanged);
    QList<UpsTreeElement*> applied;
    QObject::connect(&tree, &UpsTreeWidget::currentDeviceStatusApplied, &tree,
                     [&applied](UpsTreeElement* element) { applied.append(element); });

    // While held, lists must change nothing: the spy and the announcement count stay at zero
    // across two lists.
    tree.holdStatuses(true);
    tree.applyStatuses(first, 13);
    tree.applyStatuses(second, 13);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(applied.count(), 0);

    // Releasing applies what was held, device by device, with the latest entry for each.
    tree.holdStatuses(false);
    const QList<UpsTreeElement*> elevens = elementsOf(tree, "11");
    // elevens.at(0) is 10/11 and at(1) is 20/11, in the walk order elementsOf gives.
    const QList<const UpsTreeElement*> shown{elevens.at(0), elevens.at(1), elementsOf(tree, "12").first(),
                                             elementsOf(tree, "13").first()};
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(hasIndicator(shown.at(i), icons.at(i)), qPrintable(path(shown.at(i))));
    // 13 is named in both held lists, but the release announces its element once.
    QCOMPARE(applied, QList<UpsTreeElement*>{elementsOf(tree, "13").first()});
}

void TestUpsTree::changedIndicatorsRedrawn_data()
{
    QTest::addColumn<QList<int>>("changed"); // devices whose state changes
    // True gives the tree the link's reported range; false gives the default report, a whole list.
    QTest::addColumn<bool>("range");         // as the link reports a change, or a whole list

    for (const bool range : {false, true}) {
        const char* way = range ? "changed range" : "whole list";
        QTest::addRow("%s: a member alone", way) << QList<int>{12} << range;
        QTest::addRow("%s: members of two devices", way) << QList<int>{11} << range;
        QTest::addRow("%s: a member and a device", way) << QList<int>{12, 13} << range;
        QTest::addRow("%s: one device", way) << QList<int>{13} << range;
        // Includes the virtual devices 10 and 20 themselves, as well as their members.
        QTest::addRow("%s: every device", way) << QList<int>{10, 11, 12, 13, 20} << range;
    }
}

// Indicators set with the view told once, not row by row: each changed element is
// still drawn again, a member below an unchanged device too.
void TestUpsTree::changedIndicatorsRedrawn()
{
    QFETCH(QList<int>, changed);
    QFETCH(bool, range);

    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    // Tall enough for every row to be on screen, so that visualItemRect is non-empty for each
    // checked element.
    tree.resize(300, 400);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    PaintedRegion painted;
    tree.viewport()->installEventFilter(&painted);
    Statuses first;
    for (int id : {10, 11, 12, 13, 20})
        first.append(status(id, "on_power_line"));
    // Every device starts on mains. Device 0 is shown; the paint check does not depend on which
    // device that is.
    tree.applyStatuses(first, 0);
    // Waits for the paint caused by the first list. The events still pending are then handled
    // before the region is cleared, so that leftovers from the first list cannot pass the later
    // check.
    QTRY_VERIFY(!painted.region.isEmpty());
    QCoreApplication::processEvents();
    painted.region = QRegion();
    Statuses second = first;
    for (currentDeviceStatus& s : second) {
        if (changed.contains(s.id))
            s.status = "on_battery";
    }

    // The changed devices go from mains to battery, and with that from green to yellow.
    tree.applyStatuses(second, 0, range ? reportedChanges(first, second) : Luminorix::StatusListChanges());
    QList<const UpsTreeElement*> redrawn;
    for (int id : changed) {
        for (const UpsTreeElement* element : elementsOf(tree, QString::number(id)))
            redrawn.append(element);
    }
    for (const UpsTreeElement* element : qAsConst(redrawn)) {
        QVERIFY(hasIndicator(element, QStringLiteral("yellow.png")));
        const QRect row = tree.visualItemRect(element);
        // An empty rectangle would be contained in any region, so the row must be visible for the
        // paint check to mean anything.
        QVERIFY(!row.isEmpty());
        // Waits until the whole row, not just part of it, has been repainted after the second
        // list.
        QTRY_VERIFY2(painted.region.contains(row), qPrintable(path(element)));
    }
}

void TestUpsTree::listsOnSortedTreeKeepOrderAndCurrent_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("descending");

    // Not sorted: the tree keeps the order it built from the service's list.
    QTest::newRow("service order") << false << false;
    QTest::newRow("A to Z") << true << false;
    QTest::newRow("Z to A") << true << true;
}

// A whole new list, then a changed range, on a tree in the user's order with a member
// current: the order and the current element stay, and each element shows what it
// would had the lists come before the tree was sorted.
void TestUpsTree::listsOnSortedTreeKeepOrderAndCurrent()
{
    QFETCH(bool, sorted);
    QFETCH(bool, descending);

    // Names chosen so that sorting moves rows: member 12 ("Ada") and member 11 ("Zenon") sit at
    // opposite ends alphabetically, and the other three names are placed around them.
    const QVector<Ups> models{UpsRecord("10", "Virtual_Device").members({"11", "12"}),
                              UpsRecord("13", "KitePro_USB").called("Omega"),
                              UpsRecord("11", "KitePro_USB").called("Zenon"),
                              UpsRecord("12", "KitePro_USB").called("Ada"),
                              UpsRecord("14", "KitePro_USB").called("Alfa"),
                              UpsRecord("15", "KitePro_USB").called("Beta")};
    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    // The second tree gets the same lists but is sorted only afterwards, as the reference for what
    // the sorted tree should show.
    UpsTreeWidget later(nullptr, &administrator);
    tree.showModels(models, upsModelCatalogue());
    later.showModels(models, upsModelCatalogue());
    tree.applySorting(sorted, descending);
    // 12 has one element, 10/12, which becomes current before any list arrives.
    tree.setCurrentItem(elementsOf(tree, "12").first());
    QTreeWidgetItem* const current = tree.currentItem();
    QStringList applied;
    QObject::connect(&tree, &UpsTreeWidget::currentDeviceStatusApplied, &tree,
                     [&applied](UpsTreeElement* element) { applied.append(path(element)); });
    // Each element's path, indicator and accessible text, in walk order, so that both the icon and
    // the spoken state are compared.
    const auto shows = [](UpsTreeWidget& t) {
        QStringList lines;
        for (QTreeWidgetItemIterator it(&t); *it; ++it) {
            const auto* e = static_cast<const UpsTreeElement*>(*it);
            lines << QStringLiteral("%1 %2 %3")
                         .arg(path(e), indicatorOf(e), e->data(0, Qt::AccessibleTextRole).toString());
        }
        return lines;
    };
    const auto paths = [](UpsTreeWidget& t) {
        QStringList all;
        for (QTreeWidgetItemIterator it(&t); *it; ++it)
            all << path(static_cast<const UpsTreeElement*>(*it));
        return all;
    };
    // Taken after sorting and before any list, so it fixes the order the lists must leave alone.
    const QStringList order = paths(tree);

    Statuses first;
    for (int id : {10, 11, 12, 13, 14, 15})
        first.append(status(id, "on_power_line"));
    // Other devices in another order, one of them twice.
    const Statuses second{status(15, "on_battery"), status(12, "no_communication"), status(11, "genset_off"),
                          status(13, "on_battery"), status(10, "unknown"),          status(12, "on_battery")};
    Statuses third = second;
    // Indexes 3 and 5 change, so reportedChanges gives range(3, 6). The overload keyword turns
    // 10/12 orange.
    third[3].status = "no_communication";
    third[5].status = "overload";
    // The same three lists go to both trees, with the third reported as a changed range.
    for (UpsTreeWidget* t : {&tree, &later}) {
        t->applyStatuses(first, 12);
        t->applyStatuses(second, 12);
        t->applyStatuses(third, 12, reportedChanges(second, third));
    }
    later.applySorting(sorted, descending);

    QCOMPARE(shows(tree), shows(later));
    QCOMPARE(paths(tree), order);
    QCOMPARE(tree.currentItem(), current);
    // One announcement of 10/12 per list, the second list included even though it names 12 twice.
    QCOMPARE(applied, (QStringList{"10/12", "10/12", "10/12"}));
    QVERIFY(hasIndicator(current, QStringLiteral("orange.png")));
}

// Over the wire: once the tree shows the world, the polls that repeat it set nothing.
void TestUpsTree::identicalRepliesLeaveWindowTreeAlone()
{
    // One simulated device. Waiting for green means the model list and at least one status list
    // have been applied.
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("7"), QStringLiteral("KitePro_USB"))}));
    QTRY_VERIFY(rig->elementById(QStringLiteral("7")));
    QTRY_VERIFY(hasIndicator(rig->elementById(QStringLiteral("7")), QStringLiteral("green.png")));
    QSignalSpy lists(rig->controller(), &Luminorix::UpsSocketController::upsCurrentStatusListReceived);
    QSignalSpy changed(rig->tree()->model(), &QAbstractItemModel::dataChanged);
    // Counted by a context that ends with the test, not with the rig.
    int applied = 0;
    // The rig is deleted only in cleanup, after this function's locals are gone, so the connection
    // must end with this local object rather than with the tree.
    QObject counting;
    QObject::connect(rig->tree(), &UpsTreeWidget::currentDeviceStatusApplied, &counting,
                     [&applied] { ++applied; });
    // Waits for at least three status lists, all repeating the same world, during which no element
    // data may change.
    QTRY_VERIFY(lists.count() >= 3);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(applied, 0);

    // Changing the simulated device makes the next poll carry a different status, which must reach
    // the element.
    rig->world.device(QStringLiteral("7"))->status = QStringLiteral("on_battery");
    QTRY_VERIFY(hasIndicator(rig->elementById(QStringLiteral("7")), QStringLiteral("yellow.png")));
    QVERIFY(changed.count() > 0);
}

void TestUpsTree::hiddenWindowTreeRightWhenShown()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("7"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    // With the window hidden, model lists still build the tree but status lists do not colour it.
    w.startHidden();
    QTRY_VERIFY(rig->elementById(QStringLiteral("7")));
    QSignalSpy lists(rig->controller(), &Luminorix::UpsSocketController::upsCurrentStatusListReceived);
    QTRY_VERIFY(lists.count() >= 1);
    // Not drawn in the tray: still the colour of a device before its first status.
    QVERIFY(hasIndicator(rig->elementById(QStringLiteral("7")), QStringLiteral("grey.png")));

    SimDevice* device = rig->world.device(QStringLiteral("7"));
    device->status = QStringLiteral("on_battery");
    device->output_socket1 = true;
    lists.clear();
    // Waits for two lists after the change, so that a list carrying the new status has surely
    // arrived while the window is hidden.
    QTRY_VERIFY(lists.count() >= 2);
    QVERIFY(hasIndicator(rig->elementById(QStringLiteral("7")), QStringLiteral("grey.png")));
    // The window's record of the current device has not been updated either.
    QVERIFY(!rig->currentDevice().output_socket1);

    // Right at once when shown, the window's device record too.
    w.show();
    // Checked right after show() with no waiting, so showing must apply the latest status in the
    // same call.
    QVERIFY(hasIndicator(rig->elementById(QStringLiteral("7")), QStringLiteral("yellow.png")));
    QVERIFY(rig->currentDevice().output_socket1);
}

void TestUpsTree::virtualDevicesMembersAndUnknownModels()
{
    QVERIFY(rig->start(mixedWorld()));
    // Six simulated devices give four top-level elements, because 11 and 12 are members.
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);

    // The virtual device comes first and borrows its first member's name; members stay under it.
    QCOMPARE(rig->topLevelTexts(),
             (QStringList{QStringLiteral("Wirtualny UPS <Alpha>"), QStringLiteral("Zeta"),
                          QStringLiteral("<NIEZNANY>"), QStringLiteral("Falcon (SNMP)")}));
    UpsTreeElement* virtualUps = rig->topLevel(0);
    // The member 99 names no device and adds no child.
    QCOMPARE(virtualUps->childCount(), 2);
    QCOMPARE(virtualUps->child(0)->text(0), QStringLiteral("Alpha"));
    // Member 12 has no user name, so it shows its model's display text.
    QCOMPARE(virtualUps->child(1)->text(0), QStringLiteral("Harrier RT 6000/10000 (USB)"));
    QCOMPARE(virtualUps->modelLabel, QStringLiteral("Wirtualny UPS"));
    // A virtual device is shown expanded, so its members are visible.
    QVERIFY(virtualUps->isExpanded());

    // An unknown model keeps the service's record, and its indicator through status lists.
    UpsTreeElement* unknown = rig->topLevel(2);
    QCOMPARE(unknown->ups.id, QStringLiteral("13"));
    QCOMPARE(unknown->ups.model_name, QStringLiteral("Mystery_X"));
    QCOMPARE(unknown->modelLabel, QString());
    QVERIFY(!unknown->knownModel);
    // Waiting for 14 to turn green shows that a status list has been applied, after which the
    // unknown model must still show its own indicator.
    QTRY_VERIFY(hasIndicator(rig->elementById(QStringLiteral("14")), QStringLiteral("green.png")));
    QVERIFY(hasIndicator(unknown, QStringLiteral("unknown.png")));

    // At the first list the default record (id 0) matches no device: the first element.
    QCOMPARE(rig->tree()->currentItem(), static_cast<QTreeWidgetItem*>(virtualUps));
    // The model field shows the virtual device's label, so the window's record follows the
    // fallback selection.
    QCOMPARE(rig->fieldText("modelNameEdit"), QStringLiteral("Wirtualny UPS"));
}

void TestUpsTree::selectionFollowsDeviceAcrossRebuilds()
{
    QList<SimDevice> devices = {
        PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"), "A"),
        PanelRig::device(QStringLiteral("2"), QStringLiteral("KitePro_USB"), "B"),
        PanelRig::device(QStringLiteral("3"), QStringLiteral("HarrierRT_6_10_USB"), "C")};
    // Devices 1 to 3 start in order, so the first element, device 1, is current.
    QVERIFY(rig->start(devices));
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 3);
    QCOMPARE(rig->currentDevice().id, QStringLiteral("1"));
    rig->tree()->setCurrentItem(rig->elementById(QStringLiteral("3")));
    QCOMPARE(rig->currentDevice().id, QStringLiteral("3"));

    // Another order: the same device stays selected.
    std::reverse(devices.begin(), devices.end());
    // The same devices in reverse order: the first row becomes C (device 3) and device 3 must stay
    // current.
    rig->server.push(ReplyBuilder::modelList(devices));
    QTRY_COMPARE(rig->topLevel(0)->text(0), QStringLiteral("C"));
    QCOMPARE(rig->tree()->currentItem(),
             static_cast<QTreeWidgetItem*>(rig->elementById(QStringLiteral("3"))));

    // Now a member of a virtual device: it is found among the children.
    SimDevice virtualUps = PanelRig::device(QStringLiteral("4"), QStringLiteral("Virtual_Device"));
    virtualUps.phy_ids = QStringList{QStringLiteral("3")};
    devices.append(virtualUps);
    // Cleared so that the request checked below comes from this rebuild.
    rig->server.clearRequests();
    rig->server.push(ReplyBuilder::modelList(devices));
    // Device 3 is now only a member of virtual device 4, which leads the top level and takes C's
    // name.
    QTRY_COMPARE(rig->topLevel(0)->text(0), QStringLiteral("Wirtualny UPS <C>"));
    QTreeWidgetItem* current = rig->tree()->currentItem();
    QVERIFY(current && current->parent());
    QCOMPARE(static_cast<UpsTreeElement*>(current)->ups.id, QStringLiteral("3"));
    // The window tells the service which device it now shows, by the member's id.
    QTRY_VERIFY(!rig->requests(QStringLiteral("change_device_on_interface")).isEmpty());
    QCOMPARE(rig->requests(QStringLiteral("change_device_on_interface")).last().value(QStringLiteral("id")),
             QStringLiteral("3"));

    // The device is gone: the first element takes over.
    devices = {PanelRig::device(QStringLiteral("2"), QStringLiteral("KitePro_USB"), "B")};
    // Device 3 is gone, so the fallback makes the first element, device 2, current.
    rig->server.push(ReplyBuilder::modelList(devices));
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 1);
    QCOMPARE(rig->currentDevice().id, QStringLiteral("2"));

    // No devices: no selection, the model field and picture are cleared, the record stays.
    rig->server.push(ReplyBuilder::modelList({}));
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 0);
    QCOMPARE(rig->fieldText("modelNameEdit"), QString());
    // The record shows when devices come back: 2 is selected again, not the first.
    rig->server.push(
        ReplyBuilder::modelList({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"), "A"),
                                 PanelRig::device(QStringLiteral("2"), QStringLiteral("KitePro_USB"), "B")}));
    // Device 1 comes first again, yet device 2 is selected, because the kept record is what the
    // tree searches for.
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 2);
    QCOMPARE(rig->currentDevice().id, QStringLiteral("2"));
}

void TestUpsTree::statusListColoursAndRefreshesRecord_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("master");
    QTest::addColumn<QString>("icon");

    // The master column picks the "_m" icons. Generator keywords show orange for a master and
    // green or yellow otherwise, and any other keyword gives orange.
    QTest::newRow("mains") << "on_power_line" << false << "green.png";
    QTest::newRow("mains master") << "on_power_line" << true << "green_m.png";
    QTest::newRow("genset on") << "genset_on" << false << "green.png";
    QTest::newRow("genset on master") << "genset_on" << true << "orange_m.png";
    QTest::newRow("unknown") << "unknown" << false << "grey.png";
    QTest::newRow("battery") << "on_battery" << false << "yellow.png";
    QTest::newRow("battery master") << "on_battery" << true << "yellow_m.png";
    QTest::newRow("genset off") << "genset_off" << false << "yellow.png";
    QTest::newRow("genset off master") << "genset_off" << true << "orange_m.png";
    QTest::newRow("no communication") << "no_communication" << false << "red.png";
    QTest::newRow("other") << "overload" << false << "orange.png";
    QTest::newRow("other master") << "overload" << true << "orange_m.png";
}

void TestUpsTree::statusListColoursAndRefreshesRecord()
{
    QFETCH(QString, status);
    QFETCH(bool, master);
    QFETCH(QString, icon);

    SimDevice other =
        PanelRig::device(QStringLiteral("8"), QStringLiteral("KitePro_USB"), QStringLiteral("Other"));
    // A second device makes the list longer than one, while 7, listed first, is the one selected.
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("7"), QStringLiteral("KitePro_USB")), other}));
    // After the world has filled in its defaults.
    SimDevice* device = rig->world.device(QStringLiteral("7"));
    device->status = status;
    device->master = master;
    device->output_socket1 = true;
    device->unit_address = QStringLiteral("3");
    QTRY_VERIFY(rig->elementById(QStringLiteral("7")));
    // The failure message names the indicator actually shown.
    QTRY_VERIFY2(hasIndicator(rig->elementById(QStringLiteral("7")), icon),
                 qPrintable(indicatorOf(rig->elementById(QStringLiteral("7")))));
    // The selected device's record follows the status, the selection handler does not run again.
    QTRY_VERIFY(rig->currentDevice().output_socket1);
    QCOMPARE(rig->currentDevice().unit_address, QStringLiteral("3"));
    QCOMPARE(rig->elementById(QStringLiteral("7"))->ups.unit_address, QStringLiteral("3"));
    QCOMPARE(rig->tree()->currentItem(),
             static_cast<QTreeWidgetItem*>(rig->elementById(QStringLiteral("7"))));
    // The colour in words, as the window's state field says it, for a screen reader.
    const UpsTreeElement* element = rig->elementById(QStringLiteral("7"));
    // The accessible text is the element's text, a comma, and the same state words the window
    // uses.
    QCOMPARE(element->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("%1, %2").arg(element->text(0), upsStateText(status)));
}

void TestUpsTree::menuOpensAtCurrentElementFromKeyboard_data()
{
    QTest::addColumn<bool>("menuKey");
    // Shift+F10 goes through a real key click; the Menu key is sent as a keyboard context menu
    // event.
    QTest::newRow("Shift+F10") << false;
    QTest::newRow("Menu key") << true;
}

// A keyboard user looks at the current element, not at the mouse pointer.
void TestUpsTree::menuOpensAtCurrentElementFromKeyboard()
{
    QFETCH(bool, menuKey);
    QVERIFY(rig->start(mixedWorld()));
    UpsTreeWidget* tree = rig->tree();
    QTRY_COMPARE(tree->topLevelItemCount(), 4);
    // Top-level element 2 is the unknown model in mixedWorld; the Edit entry must still be listed,
    // even if disabled.
    tree->setCurrentItem(tree->topLevelItem(2));
    // Moves the pointer far from the tree, so that a menu opened at the pointer would fail the
    // position check.
    QCursor::setPos(tree->mapToGlobal(QPoint(-200, -200)));
    // The current row's rectangle in global coordinates, mapped from the viewport where rows are
    // drawn.
    const QRect item(tree->viewport()->mapToGlobal(tree->visualItemRect(tree->currentItem()).topLeft()),
                     tree->visualItemRect(tree->currentItem()).size());
    QPoint opened(-1, -1);
    QStringList entries;
    // The menu runs its own event loop and blocks. This timer, polling every 20 ms, records the
    // popup's position and entries and closes it, which lets the key click or event return.
    QTimer answer;
    connect(&answer, &QTimer::timeout, &answer, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->pos();
            for (QAction* action : menu->actions())
                entries << action->text();
            menu->close();
        }
    });
    answer.start(20);
    if (menuKey) {
        // The platform turns the Menu key into a keyboard context menu event.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), tree->mapToGlobal(QPoint()));
        QApplication::sendEvent(tree, &event);
    } else {
        QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    }
    answer.stop();
    QVERIFY(entries.contains(QStringLiteral("Edytuj")));
    // The menu's top-left must lie within the row, with 2 pixels of slack below its bottom edge.
    QVERIFY2(opened.x() >= item.left() && opened.x() <= item.right() && opened.y() >= item.top() &&
                 opened.y() <= item.bottom() + 2,
             qPrintable(QStringLiteral("menu at %1,%2, element at %3,%4 %5x%6")
                            .arg(opened.x())
                            .arg(opened.y())
                            .arg(item.x())
                            .arg(item.y())
                            .arg(item.width())
                            .arg(item.height())));
}

void TestUpsTree::sortingChoices()
{
    QVERIFY(rig->start(mixedWorld()));
    UpsTreeWidget* tree = rig->tree();
    QTRY_COMPARE(tree->topLevelItemCount(), 4);

    // The signals are emitted directly, as the menu's sort entries do when triggered.
    emit tree->signal_enableSortingUpsAscending();
    // Sorted by shown text, ascending. The angle-bracketed unknown-model text sorts before the
    // letters.
    QCOMPARE(rig->topLevelTexts(),
             (QStringList{QStringLiteral("<NIEZNANY>"), QStringLiteral("Falcon (SNMP)"),
                          QStringLiteral("Wirtualny UPS <Alpha>"), QStringLiteral("Zeta")}));
    QVERIFY(LocalSettings().sortingUpsList());
    QVERIFY(!LocalSettings().sortingUpsListReversed());

    // Sorting stays on for the next list.
    QSignalSpy models(rig->controller(), &Luminorix::UpsSocketController::upsModelMessageReceived);
    rig->server.push(ReplyBuilder::modelList(mixedWorld()));
    // The rebuild is slow on some runs, hence the long timeout. The rebuilt tree is still sorted
    // ascending.
    QTRY_COMPARE_WITH_TIMEOUT(models.count(), 1, 30000);
    QCOMPARE(rig->topLevelTexts().first(), QStringLiteral("<NIEZNANY>"));

    emit tree->signal_enableSortingUpsDescending();
    // Switching the direction reorders the rows at once, with no new list.
    QCOMPARE(rig->topLevelTexts().first(), QStringLiteral("Zeta"));
    QVERIFY(LocalSettings().sortingUpsListReversed());
    QVERIFY(tree->isSortDescending());

    // Switching it off asks for the list again, which comes back in the service's order.
    rig->server.clearRequests();
    // Turning sorting off cannot restore the service's order from the rows alone, so the tree asks
    // for the model list again.
    emit tree->signal_disableSortingUps();
    QVERIFY(!LocalSettings().sortingUpsList());
    QVERIFY(!tree->isSortingActive());
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_model_list")) >= 1);
    // The rebuilt, unsorted tree again has the virtual device first.
    QTRY_COMPARE(rig->topLevelTexts().first(), QStringLiteral("Wirtualny UPS <Alpha>"));
}

void TestUpsTree::storedSortingAppliesAtStart()
{
    {
        LocalSettings settings;
        settings.setSortingUpsList(true);
        settings.setSortingUpsListReversed(true);
    }
    QVERIFY(rig->start(mixedWorld()));
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    // Sorted descending by text from the first list on, with no action by the user.
    QCOMPARE(rig->topLevelTexts(),
             (QStringList{QStringLiteral("Zeta"), QStringLiteral("Wirtualny UPS <Alpha>"),
                          QStringLiteral("Falcon (SNMP)"), QStringLiteral("<NIEZNANY>")}));
}

void TestUpsTree::contextMenuEntries()
{
    QVERIFY(rig->start(mixedWorld()));
    LuminorixWindow& w = rig->win();
    UpsTreeWidget* tree = rig->tree();
    QTRY_COMPARE(tree->topLevelItemCount(), 4);
    tree->show();
    const QPoint onZeta = tree->visualItemRect(rig->elementByText(QStringLiteral("Zeta"))).center();
    const QPoint onUnknown = tree->visualItemRect(rig->elementByText(QStringLiteral("<NIEZNANY>"))).center();
    // A point 3 pixels above the viewport's bottom, below the four rows; the assertion checks that
    // no row is there.
    const QPoint nowhere(5, tree->viewport()->height() - 3);
    QVERIFY(!tree->itemAt(nowhere));

    struct Case
    {
        bool administrator;
        QPoint pos;
        // Edit and Remove are enabled together; Add is separate.
        bool edit; // and remove
        bool add;
    };
    // A non-administrator gets none enabled. An administrator gets all three on a known device,
    // but only Add on empty space or on the unknown model.
    const QList<Case> cases = {{false, onZeta, false, false},
                               {true, onZeta, true, true},
                               {true, nowhere, false, true},
                               {true, onUnknown, false, true}};
    for (const Case& c : cases) {
        // Logging in or disabling the administrator buttons changes the flag the tree reads when
        // it builds the next menu.
        if (c.administrator)
            rig->logIn();
        else
            w.disableAdministratorButtons();
        // The caller owns the menu buildContextMenu returns, so the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(tree->buildContextMenu(c.pos));
        QVERIFY(entry(menu.get(), QStringLiteral("Usuń")));
        QCOMPARE(entry(menu.get(), QStringLiteral("Usuń"))->isEnabled(), c.edit);
        QCOMPARE(entry(menu.get(), QStringLiteral("Edytuj"))->isEnabled(), c.edit);
        QCOMPARE(entry(menu.get(), QStringLiteral("Dodaj"))->isEnabled(), c.add);
    }

    std::unique_ptr<QMenu> menu(tree->buildContextMenu(onZeta));
    // Sorting starts off, so "no sorting" is the checked entry.
    QVERIFY(entry(menu.get(), QStringLiteral("Brak sortowania"))->isChecked());
    QVERIFY(!entry(menu.get(), QStringLiteral("Sortuj od A do Z"))->isChecked());
    // Triggering the Z to A entry sorts the tree; a menu built afterwards shows that choice
    // checked.
    entry(menu.get(), QStringLiteral("Sortuj od Z do A"))->trigger();
    QVERIFY(tree->isSortDescending());
    menu.reset(tree->buildContextMenu(onZeta));
    QVERIFY(entry(menu.get(), QStringLiteral("Sortuj od Z do A"))->isChecked());
    QVERIFY(!entry(menu.get(), QStringLiteral("Brak sortowania"))->isChecked());
}

void TestUpsTree::deleteAsksAndNamesCurrentDevice()
{
    QVERIFY(rig->start(mixedWorld()));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    rig->logIn();
    // Zeta is device 14 in mixedWorld.
    rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("Zeta")));

    // Enter takes the default answer, which keeps the device.
    auto seen = LxTest::answerNextDialog([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // The default button must be No, so that Enter cannot remove a device by accident.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    w.deleteActionHandler(0);
    QVERIFY(seen->seen);
    QCOMPARE(seen->windowTitle, QStringLiteral("Usuwanie UPS"));
    QCOMPARE(seen->text, QStringLiteral("Potwierdź usunięcie urządzenia"));
    // After everything queued has been sent, no removal request may have gone out.
    QVERIFY(rig->waitForAllSent(*rig->controller()));
    QCOMPARE(rig->requestCount(QStringLiteral("remove_ups")), 0);

    // While the question is open a new list moves the selection: the device current
    // when Yes is pressed is the one named.
    LxTest::answerNextDialog([this](QWidget* box) {
        // Runs while the question is open. It selects Falcon (device 15) and rebuilds the tree
        // from a new list before pressing Yes.
        rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("Falcon (SNMP)")));
        rig->server.push(ReplyBuilder::modelList(mixedWorld()));
        QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    });
    w.deleteActionHandler(0);
    QTRY_COMPARE(rig->requestCount(QStringLiteral("remove_ups")), 1);
    // The request names 15, the current element when Yes was pressed, not 14, the one current when
    // the question opened.
    QCOMPARE(rig->requests(QStringLiteral("remove_ups")).first().value(QStringLiteral("id")),
             QStringLiteral("15"));
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_available_ports")) >= 2);
    // The tree changes only with the next model list.
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 3);
}

// The device dialogs cannot show a model the catalogue lacks: its element offers no
// removal, and the window sends none for it.
void TestUpsTree::deleteOfUnknownModelSendsNothing()
{
    QVERIFY(rig->start(mixedWorld()));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    // Not logged in here; the Yes answer is queued in case a question is shown at all.
    rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("<NIEZNANY>")));
    LxTest::answerNextMessageBox(QMessageBox::Yes);
    w.deleteActionHandler(0);
    // Waits until everything queued has been sent before checking that no removal left.
    QVERIFY(rig->waitForAllSent(*rig->controller()));
    QCOMPARE(rig->requestCount(QStringLiteral("remove_ups")), 0);
}

// A model the catalogue does not know: its element names its own device to the
// service, whose values the window then shows, and every door of the device stays
// shut, also when the service's maps for it would open them.
void TestUpsTree::unknownModelShutsItsRecordDoors()
{
    QVERIFY(rig->start(mixedWorld()));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    rig->logIn();
    // Enabled by the window's record of the current device.
    const QStringList recordDoors = {"networkConfigurationButton", "loggingConfigurationButton",
                                     "actionNetworkConfiguration", "actionLoggingConfiguration"};
    // Opened by the service's configuration map and device state.
    const QStringList mapDoors = {"upsConfigurationButton", "actionUpsConfiguration", "exInfoButton",
                                  "actionExtendInformation"};
    // Returns each door that is enabled. It adds a "<no name>" marker for a missing object, so a
    // renamed widget fails the comparison instead of passing it.
    const auto openDoors = [&] {
        QStringList open;
        for (const QString& name : recordDoors + mapDoors) {
            QObject* door = w.findChild<QObject*>(name);
            if (!door)
                open << QStringLiteral("<no %1>").arg(name);
            else if (door->property("enabled").toBool())
                open << name;
        }
        return open;
    };
    rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("Zeta")));
    // The firmware field shows Zeta's value as sent by the simulated service, confirming that its
    // record arrived before the doors are checked.
    QTRY_COMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("03.14.1"));
    QTRY_COMPARE(openDoors(), recordDoors + mapDoors);

    rig->server.clearRequests();
    rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("<NIEZNANY>")));
    // Shut at once on selecting the unknown model, before any reply for it has arrived.
    QCOMPARE(openDoors(), QStringList());
    QTRY_VERIFY(!rig->requests(QStringLiteral("change_device_on_interface")).isEmpty());
    QCOMPARE(rig->requests(QStringLiteral("change_device_on_interface")).first().value(QStringLiteral("id")),
             QStringLiteral("13"));
    // The field shows the simulated value for device 13, so the window displays the unknown
    // model's record from the service.
    QTRY_COMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("03.13.1"));
    // Its configuration and its state have come: the doors stay shut.
    const int configurations = rig->requestCount(QStringLiteral("get_ups_configuration"));
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_configuration")) > configurations + 1);
    QCOMPARE(openDoors(), QStringList());

    rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("Zeta")));
    QTRY_COMPARE(openDoors(), recordDoors + mapDoors);
    // The dialog is rejected only after its network configuration request is seen, so that the
    // request's id can be read below.
    LxTest::answerNextDialog([this](QWidget* dialog) {
        QTRY_VERIFY(rig->requestCount(QStringLiteral("get_network_configuration")) > 0);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    w.findChild<QAction*>(QStringLiteral("actionNetworkConfiguration"))->trigger();
    // The network configuration request names 14, the device now selected.
    QCOMPARE(rig->requests(QStringLiteral("get_network_configuration")).first().value(QStringLiteral("id")),
             QStringLiteral("14"));

    // Logging in again, with the unknown model selected, opens none of them.
    rig->tree()->setCurrentItem(rig->elementByText(QStringLiteral("<NIEZNANY>")));
    // Logging out and back in re-enables the administrator doors; with the unknown model current,
    // none may open.
    w.disableAdministratorButtons();
    rig->logIn();
    QCOMPARE(openDoors(), QStringList());
}

void TestUpsTree::emptyListPromptOnce()
{
    // Set up before start, because the prompt appears while the rig starts with an empty world.
    auto seen = LxTest::answerNextDialog([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Ticking the box and answering No must store the choice not to ask again.
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(rig->start({}));
    QTRY_VERIFY(seen->seen);
    QCOMPARE(seen->windowTitle, QStringLiteral("Brak zasilaczy UPS"));
    QTRY_VERIFY(LocalSettings().dontShowAddUpsPrompt());

    // Later empty lists do not ask again.
    QSignalSpy models(rig->controller(), &Luminorix::UpsSocketController::upsModelMessageReceived);
    QSignalSpy prompts(&rig->win(), &LuminorixWindow::signalEmptyUpsList);
    // Another empty list arrives; the spy on the window's empty-list signal stays at zero and no
    // modal dialog is open.
    rig->server.push(ReplyBuilder::modelList({}));
    QTRY_COMPARE_WITH_TIMEOUT(models.count(), 1, 30000);
    QCOMPARE(prompts.count(), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestUpsTree::arrowMatchesShownMembersAfterRebuild()
{
    QVERIFY(rig->start(mixedWorld()));
    LuminorixWindow& w = rig->win();
    UpsTreeWidget* tree = rig->tree();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The first pass checks the tree as first built, the second the tree after a new model list.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        if (rebuild > 0) {
            rig->server.clearRequests();
            rig->server.push(ReplyBuilder::modelList(mixedWorld()));
            // A status list request after the push shows that the window has handled the new model
            // list.
            QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_current_status_list")) >= 1);
        }
        QTRY_COMPARE(tree->topLevelItemCount(), 4);
        UpsTreeElement* virtualUps = rig->topLevel(0);
        QVERIFY(virtualUps->isExpanded());
        // Expanded both in the element's flag and on screen: the first member's row has a
        // rectangle.
        QVERIFY(!tree->visualItemRect(virtualUps->child(0)).isEmpty());

        // One click on the arrow folds what is shown; a second unfolds it.
        const QRect row = tree->visualItemRect(virtualUps);
        // Half an indentation left of the row's start is where the view draws a top-level row's
        // branch arrow.
        const QPoint arrow(row.left() - tree->indentation() / 2, row.center().y());
        // Each click must toggle the flag and the members' visibility together, so the arrow's
        // state and the rows shown agree after a rebuild.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
        QVERIFY(!virtualUps->isExpanded());
        QVERIFY(tree->visualItemRect(virtualUps->child(0)).isEmpty());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
        QVERIFY(virtualUps->isExpanded());
        QVERIFY(!tree->visualItemRect(virtualUps->child(0)).isEmpty());
    }
}

// Two units of one model read alike: their addresses tell them apart. A name longer
// than the narrow tree is wider takes more lines rather than being cut.
void TestUpsTree::unitsToldApartAndNamesWhole()
{
    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    // A narrow tree, 175 pixels wide, so the long name cannot fit on one line.
    tree.setGeometry(0, 0, 175, 400);
    QVector<Ups> models = fixtureModels();
    // Index 4 of the fixture is device 13.
    models[4].user_defined_name = QStringLiteral("Serwerownia główna, budynek C, piętro 2, szafa rack 14");
    tree.showModels(models, upsModelCatalogue());
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    currentDeviceStatus one = status(11, "on_power_line");
    one.unit_address = "1";
    currentDeviceStatus two = status(12, "on_power_line");
    two.unit_address = "2";
    // 11 and 12 are the same model. The only difference in the list is their unit addresses, 1 and
    // 2.
    tree.applyStatuses({one, two, status(13, "on_power_line")}, 13);

    QStringList members;
    // 11 also appears under 20; only the members of 10 are compared, one per unit.
    for (UpsTreeElement* element : elementsOf(tree, "11") + elementsOf(tree, "12")) {
        if (path(element).startsWith(QLatin1String("10/")))
            members << element->text(0);
    }
    QCOMPARE(members.size(), 2);
    QVERIFY2(members.at(0) != members.at(1), qPrintable(members.join(QLatin1String(" | "))));
    // The address leads the text, followed by a colon and a space.
    QVERIFY(members.at(0).startsWith(QLatin1String("1: ")));
    QVERIFY(members.at(1).startsWith(QLatin1String("2: ")));

    // The name wraps rather than widening the tree: no horizontal scroll bar appears, and the row
    // ends inside the viewport.
    QVERIFY(!tree.horizontalScrollBar()->isVisible());
    UpsTreeElement* longName = elementsOf(tree, "13").first();
    // The long name wraps to at least three lines of the tree's font.
    QTRY_VERIFY(tree.visualItemRect(longName).height() >= 3 * tree.fontMetrics().height());
    QVERIFY(tree.visualItemRect(longName).right() < tree.viewport()->width());
}

void TestUpsTree::rowHeightFollowsNameAndWidthOnly_data()
{
    QTest::addColumn<QString>("change");
    // Whether the named row must grow after the change.
    QTest::addColumn<bool>("taller");
    QTest::newRow("every status changes") << "statuses" << false;
    QTest::newRow("a longer name") << "name" << true;
    QTest::newRow("a narrower tree") << "width" << true;
}

// A status change is drawn without measuring a name again; a new name or a new width
// is measured afresh, so the row never keeps a height made for another text.
void TestUpsTree::rowHeightFollowsNameAndWidthOnly()
{
    QFETCH(QString, change);
    QFETCH(bool, taller);
    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    tree.setGeometry(0, 0, 175, 400);
    QVector<Ups> models = fixtureModels();
    // Long enough to wrap in 175 pixels, with room for the longer name to need more lines.
    models[4].user_defined_name = QStringLiteral("Serwerownia główna, budynek C");
    tree.showModels(models, upsModelCatalogue());
    tree.applyStatuses(
        {status(11, "on_power_line"), status(12, "on_power_line"), status(13, "on_power_line")}, 13);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The tree's delegate counts how many times it has measured a name; the status case compares
    // that count.
    auto* delegate = qobject_cast<UpsTreeNameDelegate*>(tree.itemDelegate());
    QVERIFY(delegate);
    // Looked up afresh each time, because showModels rebuilds the elements and a pointer kept from
    // before would be stale.
    const auto named = [&tree] { return elementsOf(tree, "13").first(); };
    QTRY_VERIFY(!tree.visualItemRect(named()).isEmpty());
    const int before = tree.visualItemRect(named()).height();
    const int measuredBefore = delegate->measuredCount();

    if (change == QLatin1String("statuses")) {
        tree.applyStatuses(
            {status(11, "on_battery"), status(12, "no_communication"), status(13, "on_battery")}, 13);
        // Pending layout work is handled before the count is compared, so a deferred measurement
        // would be caught.
        QApplication::processEvents();
        QCOMPARE(delegate->measuredCount(), measuredBefore);
    } else if (change == QLatin1String("name")) {
        models[4].user_defined_name =
            QStringLiteral("Serwerownia główna, budynek C, piętro 2, szafa rack 14");
        tree.showModels(models, upsModelCatalogue());
    } else {
        // Going from 175 to 100 pixels wide makes the same name wrap onto more lines.
        tree.setGeometry(0, 0, 100, 400);
    }
    if (taller)
        QTRY_VERIFY(tree.visualItemRect(named()).height() > before);
    else
        QCOMPARE(tree.visualItemRect(named()).height(), before);
}

// The style tints a selected row's icon with the selection colour: yellow turns khaki.
void TestUpsTree::selectedIndicatorKeepsItsColour()
{
    bool administrator = false;
    UpsTreeWidget tree(nullptr, &administrator);
    tree.showModels(fixtureModels(), upsModelCatalogue());
    // 13 on battery shows the yellow indicator.
    tree.applyStatuses({status(13, "on_battery")}, 13);
    const QIcon icon = elementsOf(tree, "13").first()->icon(0);
    // Both pixmaps are 16 pixels. Equal images mean the icon gives the same picture in Selected
    // mode as in Normal mode.
    QCOMPARE(icon.pixmap(16, QIcon::Selected).toImage(), icon.pixmap(16, QIcon::Normal).toImage());
}

LX_TEST_MAIN(TestUpsTree)
#include "tst_upstree.moc"
