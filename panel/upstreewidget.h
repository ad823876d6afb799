#pragma once

#include "common/currentdevicestatus.h"
#include "common/ups.h"
#include "common/upsmodelentry.h"
#include "link/statuslistchanges.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QTreeWidget>
#include <QVector>

class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class UpsTreeElement;

// The list of monitored devices, virtual devices with their members as children.
// Its context menu offers sorting and, to an administrator, adding, editing and
// removing; the window does the work behind the signals. An element's accessible
// text carries the state its indicator shows.
class UpsTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    UpsTreeWidget(QWidget* parent, const bool* administratorModeFlag, bool sortingActive = false,
                  bool sortDescending = false);
    ~UpsTreeWidget() override = default;

    void setSortingFlags(bool active, bool descending);
    bool isSortingActive() const { return sortingActive; }
    bool isSortDescending() const { return sortDescending; }
    // Sets the flags and sorts (or stops sorting) the list accordingly.
    void applySorting(bool active, bool descending);

    // Empties the tree, deleting every element and child.
    void deleteAllItems();

    // Rebuilds the tree from a model list, with its signals blocked: virtual devices
    // first with their members as children, then the other devices, all expanded.
    void showModels(const QVector<Luminorix::Utils::Ups>& models, const QList<UpsModelEntry>& catalogue);
    // The elements to select, in order, so that the selection follows the device
    // `deviceId` across a rebuild; the first element when none shows it.
    QList<UpsTreeElement*> reselection(int deviceId) const;

    // Copies each status into the elements of its device and sets their indicators,
    // with the signals blocked and the current index kept. `currentDeviceId` is the
    // device the window shows: each element of it that a status reaches is announced
    // by currentDeviceStatusApplied() afterwards. `changes`, from the link, says
    // which statuses may differ from the list applied before: only those reach
    // their elements, and a list with none changes and announces nothing.
    void applyStatuses(const QVector<Luminorix::Utils::currentDeviceStatus>& statuses, int currentDeviceId,
                       const Luminorix::StatusListChanges& changes = Luminorix::StatusListChanges());
    // While held (the window in the tray), status lists are kept, not applied; the
    // release applies what was kept.
    void holdStatuses(bool held);
    // Every element's indicator turns red: the service is out of reach.
    void showUnreachable();

    UpsTreeElement* currentElement() const;

    // A changed indicator is drawn, not measured: it changes no row's height.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    // The records of the virtual devices' members, in tree order.
    QList<Luminorix::Utils::Ups> virtualDeviceMembers() const;
    // Every record: each top-level element followed by its children.
    QList<Luminorix::Utils::Ups> allDeviceRecords() const;

    // The menu one right click shows; the caller owns it. Split from the slot so the
    // entries can be checked without running a popup.
    QMenu* buildContextMenu(const QPoint& pos);

signals:
    void editActionTriggered(int row);
    void deleteActionTriggered(int row);
    void addUpsActionTriggered();
    void signal_disableSortingUps();
    void signal_enableSortingUpsAscending();
    void signal_enableSortingUpsDescending();
    // A status reached `element`, an element of the device the window shows.
    void currentDeviceStatusApplied(UpsTreeElement* element);

protected:
    // The menu opens at the mouse for a click and at the current element for the
    // Menu key and Shift+F10, where a keyboard user looks.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void editActionTriggeredSlot();
    void deleteActionTriggeredSlot();

private:
    // `pos` in the viewport, `globalPos` where the menu opens.
    void showContextMenu(const QPoint& pos, const QPoint& globalPos);
    void showContextMenuAtCurrent();
    void applyHeldStatuses();
    void applyAllStatuses(const QVector<Luminorix::Utils::currentDeviceStatus>& statuses,
                          int currentDeviceId);
    bool applyChangedStatuses(const QVector<Luminorix::Utils::currentDeviceStatus>& statuses,
                              int currentDeviceId, const Luminorix::StatusListChanges& changes);
    void copyStatus(UpsTreeElement* element, const Luminorix::Utils::currentDeviceStatus& status);

    const bool* administratorModeFlag;
    bool sortingActive;
    bool sortDescending;
    // The device of each status applied, in list order; a rebuild or a red tree forgets it.
    QVector<int> appliedIds;
    bool statusesApplied = false;
    // Of the list applied: where each device's status stands, and the elements each
    // status reached, in tree order: those of status i from reachedFrom[i] up to
    // reachedFrom[i + 1]. An earlier status of a device reaches none, a later one stays.
    QHash<int, int> lastStatusOf;
    QVector<int> reachedFrom;
    QVector<UpsTreeElement*> reachedElements;
    bool statusesHeld = false;
    // Lists that came while held, in order, with the device shown at the time.
    QVector<Luminorix::Utils::currentDeviceStatus> heldStatuses;
    int heldCurrentDeviceId = 0;
    bool hasHeldStatuses = false;
};
