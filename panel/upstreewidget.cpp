#include "upstreewidget.h"

#include "common/named.h"
#include "common/upsmodelcatalogue.h"
#include "upstreeelement.h"
#include "upstreenamedelegate.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>

using Luminorix::Utils::currentDeviceStatus;
using Luminorix::Utils::Ups;
using namespace std::string_view_literals;

namespace {
const QString kIndicators = QStringLiteral(":/indicators/images/indicators/");

// Each indicator is read from the resources once, and stays where it is: the
// elements point at it.
const QIcon& indicatorIcon(const QString& path)
{
    static std::map<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end()) {
        // The same colour when selected: the style's tint would turn yellow into khaki.
        QIcon icon;
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected})
            icon.addFile(path, QSize(), mode);
        it = icons.emplace(path, icon).first;
    }
    return it->second;
}

// True when the indicator changed.
bool setIndicator(QTreeWidgetItem* item, const QIcon& icon)
{
    const QIcon*& shown = static_cast<UpsTreeElement*>(item)->indicator;
    if (shown == &icon)
        return false;
    shown = &icon;
    return true;
}

// The view is told of the indicators changed once, after them (an icon changes
// neither a row's size nor the order), as a range of top-level rows and never
// as one index: the view places one index by adding up the heights of every
// row above it, measuring each row it has not drawn yet.
class QuietIndicators
{
public:
    explicit QuietIndicators(QTreeWidget* tree) : tree(tree), wasBlocked(tree->model()->blockSignals(true)) {}
    ~QuietIndicators()
    {
        QAbstractItemModel* model = tree->model();
        model->blockSignals(wasBlocked);
        const int rows = model->rowCount();
        if (first < 0 || rows == 0)
            return;
        int from = first;
        int to = std::min(last, rows - 1);
        if (from == to && to + 1 < rows)
            ++to;
        else if (from == to && from > 0)
            --from;
        emit model->dataChanged(model->index(from, 0), model->index(to, 0), {Qt::DecorationRole});
        // Drawn again where it shows, a member below its device too.
        tree->viewport()->update();
    }
    QuietIndicators(const QuietIndicators&) = delete;
    QuietIndicators& operator=(const QuietIndicators&) = delete;

    // Every element in tree order (pre-order), set or passed, so that the
    // top-level rows are counted on the way.
    void pass(const QTreeWidgetItem* item)
    {
        if (!item->parent())
            ++row;
    }
    void set(QTreeWidgetItem* item, const QIcon& icon)
    {
        pass(item);
        if (setIndicator(item, icon))
            told(row, row);
    }
    // An element met out of tree order: finding its row would cost a search, so
    // every row is told.
    void setAnywhere(QTreeWidgetItem* item, const QIcon& icon)
    {
        if (setIndicator(item, icon))
            told(0, tree->topLevelItemCount() - 1);
    }

private:
    void told(int from, int to)
    {
        first = first < 0 ? from : std::min(first, from);
        last = std::max(last, to);
    }

    QTreeWidget* tree;
    bool wasBlocked;
    int row = -1;
    int first = -1;
    int last = -1;
};

const QIcon& stateIcon(const std::string& state, bool master)
{
    // Found once: a poll asks for one per device.
    const auto icon = [](const char* file) -> const QIcon& {
        return indicatorIcon(kIndicators + QLatin1String(file));
    };
    static const QIcon& green = icon("green.png");
    static const QIcon& greenM = icon("green_m.png");
    static const QIcon& grey = icon("grey.png");
    static const QIcon& greyM = icon("grey_m.png");
    static const QIcon& yellow = icon("yellow.png");
    static const QIcon& yellowM = icon("yellow_m.png");
    static const QIcon& red = icon("red.png");
    static const QIcon& redM = icon("red_m.png");
    static const QIcon& orange = icon("orange.png");
    static const QIcon& orangeM = icon("orange_m.png");
    const std::string_view status(state);
    if (status == "on_power_line"sv)
        return master ? greenM : green;
    if (status == "genset_on"sv)
        return master ? orangeM : green;
    if (status == "unknown"sv)
        return master ? greyM : grey;
    if (status == "on_battery"sv)
        return master ? yellowM : yellow;
    if (status == "genset_off"sv)
        return master ? orangeM : yellow;
    if (status == "no_communication"sv)
        return master ? redM : red;
    return master ? orangeM : orange;
}

// The first catalogue row for a model identifier, or null.
const UpsModelEntry* catalogueRow(const QList<UpsModelEntry>& catalogue, const QString& identifier)
{
    for (const UpsModelEntry& row : catalogue) {
        if (row.identifier() == identifier)
            return &row;
    }
    return nullptr;
}

// Text, icon, record and label of a device found in the catalogue.
void fillKnownElement(UpsTreeElement* element, const UpsModelEntry& row, const Ups& ups)
{
    setIndicator(element, indicatorIcon(kIndicators + QStringLiteral("grey.png")));
    element->setText(0, ups.user_defined_name.isEmpty() ? row.label() : ups.user_defined_name);
    element->setRecord(ups);
    element->modelLabel = row.label();
    element->knownModel = true;
}

// A model the catalogue lacks keeps the service's record: selecting it then names
// this very device to the service, not the device id 0 of an empty record.
void fillUnknownElement(UpsTreeElement* element, const Ups& ups)
{
    setIndicator(element, indicatorIcon(kIndicators + QStringLiteral("unknown.png")));
    // The window's context, where the text was made and translated.
    element->setText(0, QCoreApplication::translate("LuminorixWindow", "<NIEZNANY>"));
    element->setRecord(ups);
}

// Every element below `item` in tree order (pre-order), as QTreeWidgetItemIterator
// walks them, without its checks at each.
template <typename Visit> void visitElements(const QTreeWidgetItem* item, const Visit& visit)
{
    for (int i = 0; i < item->childCount(); ++i) {
        auto* element = static_cast<UpsTreeElement*>(item->child(i));
        visit(element);
        visitElements(element, visit);
    }
}

bool coversEveryDevice(const QVector<currentDeviceStatus>& later, const QVector<currentDeviceStatus>& earlier)
{
    // The usual case, the same devices in the same order, needs no set.
    if (later.size() >= earlier.size() &&
        std::equal(earlier.cbegin(), earlier.cend(), later.cbegin(),
                   [](const currentDeviceStatus& a, const currentDeviceStatus& b) { return a.id == b.id; }))
        return true;
    QSet<int> ids;
    for (const currentDeviceStatus& status : later)
        ids.insert(status.id);
    for (const currentDeviceStatus& status : earlier) {
        if (!ids.contains(status.id))
            return false;
    }
    return true;
}
} // namespace

UpsTreeWidget::UpsTreeWidget(QWidget* parent, const bool* administratorModeFlag, bool sortingActive,
                             bool sortDescending)
    : QTreeWidget(parent), administratorModeFlag(administratorModeFlag), sortingActive(sortingActive),
      sortDescending(sortDescending)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // The tree is as narrow as the window's form has it: a longer name takes more
    // lines, read whole without scrolling sideways.
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(named(new UpsTreeNameDelegate(this), "nameDelegate"));
    // A narrower column (a scroll bar came) may need more lines.
    connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
}

void UpsTreeWidget::setSortingFlags(bool active, bool descending)
{
    sortingActive = active;
    sortDescending = descending;
}

void UpsTreeWidget::applySorting(bool active, bool descending)
{
    setSortingFlags(active, descending);
    setSortingEnabled(active);
    if (active)
        sortItems(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void UpsTreeWidget::deleteAllItems()
{
    statusesApplied = false;
    reachedFrom.clear();
    reachedElements.clear();
    // Taken in one go (one removal for the view, not one per element); deleting an
    // element deletes its children with it.
    qDeleteAll(invisibleRootItem()->takeChildren());
    clear();
}

void UpsTreeWidget::showModels(const QVector<Ups>& models, const QList<UpsModelEntry>& catalogue)
{
    // What came before the rebuild reaches the old elements first, as it would have.
    applyHeldStatuses();
    blockSignals(true);
    deleteAllItems();
    QSet<int> memberIds;
    // Positions of the records of each id, in list order: members and names are
    // looked up by id, and a scan of the whole list per member grows with its square.
    QHash<QString, QVector<int>> recordsById;
    for (int i = 0; i < models.size(); ++i)
        recordsById[models.at(i).id].append(i);

    // All elements go in at once: one insertion per element re-lays the view each time.
    QList<QTreeWidgetItem*> elements;
    for (const Ups& virtualUps : models) {
        if (!isVirtualDeviceModel(virtualUps.model_name))
            continue;
        auto* element = new UpsTreeElement;
        if (const UpsModelEntry* row = catalogueRow(catalogue, virtualUps.model_name)) {
            setIndicator(element, indicatorIcon(kIndicators + QStringLiteral("grey.png")));
            QString name;
            if (!virtualUps.phy_ids.isEmpty()) {
                for (int i : recordsById.value(virtualUps.phy_ids.first())) {
                    if (!models.at(i).user_defined_name.isEmpty())
                        name = models.at(i).user_defined_name;
                }
            }
            element->setText(0, name.isEmpty() ? row->label()
                                               : QStringLiteral("%1 <%2>").arg(row->label(), name));
            element->setRecord(virtualUps);
            element->modelLabel = row->label();
            element->knownModel = true;
        }
        for (const QString& memberId : virtualUps.phy_ids) {
            for (int i : recordsById.value(memberId)) {
                const Ups& member = models.at(i);
                auto* child = new UpsTreeElement;
                if (const UpsModelEntry* row = catalogueRow(catalogue, member.model_name))
                    fillKnownElement(child, *row, member);
                else
                    fillUnknownElement(child, member);
                element->addChild(child);
                memberIds.insert(member.id.toInt());
            }
        }
        elements.append(element);
    }

    for (const Ups& ups : models) {
        if (memberIds.contains(ups.id.toInt()) || isVirtualDeviceModel(ups.model_name))
            continue;
        auto* element = new UpsTreeElement;
        if (const UpsModelEntry* row = catalogueRow(catalogue, ups.model_name)) {
            fillKnownElement(element, *row, ups);
        } else {
            fillUnknownElement(element, ups);
        }
        elements.append(element);
    }
    addTopLevelItems(elements);

    // Expanded while the signals are still blocked: expandAll() announces each element
    // from inside its layout pass, and a column resize answering that frees the very
    // rows the pass is walking. One resize afterwards gives the same width.
    if (!models.isEmpty())
        expandAll();
    blockSignals(false);
}

QList<UpsTreeElement*> UpsTreeWidget::reselection(int deviceId) const
{
    // A top-level match ends the walk; a child match only ends its own element's
    // children, so a later top-level match still wins.
    QList<UpsTreeElement*> sequence;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* element = static_cast<UpsTreeElement*>(topLevelItem(i));
        if (element->ups.id.toInt() == deviceId) {
            sequence.append(element);
            return sequence;
        }
        for (int c = 0; c < element->childCount(); ++c) {
            auto* child = static_cast<UpsTreeElement*>(element->child(c));
            if (child->ups.id.toInt() == deviceId) {
                sequence.append(child);
                break;
            }
        }
    }
    if (sequence.isEmpty() && topLevelItemCount() > 0)
        sequence.append(static_cast<UpsTreeElement*>(topLevelItem(0)));
    return sequence;
}

void UpsTreeWidget::applyStatuses(const QVector<currentDeviceStatus>& statuses, int currentDeviceId,
                                  const Luminorix::StatusListChanges& changes)
{
    if (statusesHeld) {
        // Kept one list deep while each list names every device the one before did;
        // the tray's usual poll brings a list with nothing changed, which needs no look.
        heldCurrentDeviceId = currentDeviceId;
        if (!hasHeldStatuses)
            heldStatuses = statuses;
        else if (!changes.whole && changes.from == changes.to)
            return;
        else if (!coversEveryDevice(statuses, heldStatuses))
            heldStatuses += statuses;
        else
            heldStatuses = statuses;
        hasHeldStatuses = true;
        return;
    }
    if (statusesApplied && !changes.whole && applyChangedStatuses(statuses, currentDeviceId, changes))
        return;
    applyAllStatuses(statuses, currentDeviceId);
}

void UpsTreeWidget::applyAllStatuses(const QVector<currentDeviceStatus>& statuses, int currentDeviceId)
{
    blockSignals(true);
    const QModelIndex current = currentIndex();
    UpsTreeElement* reached = nullptr;
    // The same devices in the same order on the same tree, as poll after poll brings
    // them: where each status stands and the elements it reaches are as they were.
    // Built again each time, they were much of a poll's work.
    bool sameDevices = statusesApplied && appliedIds.size() == statuses.size();
    for (int i = 0; sameDevices && i < statuses.size(); ++i)
        sameDevices = statuses.at(i).id == appliedIds.at(i);
    if (!sameDevices) {
        // Of several statuses of one device the last is the one that stays; a scan of the
        // whole list per element would grow with the square of the devices.
        lastStatusOf.clear();
        lastStatusOf.reserve(statuses.size());
        appliedIds.resize(statuses.size());
        for (int i = 0; i < statuses.size(); ++i) {
            lastStatusOf.insert(statuses.at(i).id, i);
            appliedIds[i] = statuses.at(i).id;
        }
    }
    // The status each element took, when the elements each status reaches are found again.
    QVector<std::pair<int, UpsTreeElement*>> taken;
    if (!sameDevices)
        taken.reserve(statuses.size());
    {
        QuietIndicators quiet(this);
        visitElements(invisibleRootItem(), [&](UpsTreeElement* element) {
            const auto found = lastStatusOf.constFind(element->deviceId);
            if (found == lastStatusOf.constEnd()) {
                quiet.pass(element);
                return;
            }
            const currentDeviceStatus& status = statuses.at(*found);
            copyStatus(element, status);
            if (!sameDevices)
                taken.append({*found, element});
            // The element of an unknown model keeps saying so, whatever the device's state.
            if (element->knownModel)
                quiet.set(element, stateIcon(status.status, status.master));
            else
                quiet.pass(element);
            if (element->deviceId == currentDeviceId)
                reached = element;
        });
    }
    if (!sameDevices) {
        // Counted out by status, each status's elements in tree order: flat arrays, not
        // a list per device, whose allocations cost as much as the rest of the pass.
        reachedFrom.fill(0, statuses.size() + 1);
        for (const auto& [index, element] : taken)
            ++reachedFrom[index + 1];
        std::partial_sum(reachedFrom.begin(), reachedFrom.end(), reachedFrom.begin());
        QVector<int> next = reachedFrom;
        reachedElements.resize(taken.size());
        for (const auto& [index, element] : taken)
            reachedElements[next[index]++] = element;
    }
    setCurrentIndex(current);
    blockSignals(false);
    statusesApplied = true;
    if (reached)
        emit currentDeviceStatusApplied(reached);
}

void UpsTreeWidget::copyStatus(UpsTreeElement* element, const currentDeviceStatus& status)
{
    element->ups.parallel_unit = status.parallel_unit;
    // Most devices have no address: nothing is made for them.
    if (!status.unit_address.empty() || !element->ups.unit_address.isEmpty()) {
        const QString address = QString::fromStdString(status.unit_address);
        // A unit's address is part of its shown name: its row may need another line.
        if (element->parent() && element->ups.unit_address != address)
            scheduleDelayedItemsLayout();
        element->ups.unit_address = address;
    }
    element->ups.power_compensation = status.power_compensation;
    element->ups.output_socket1 = status.output_socket1;
    element->ups.output_socket2 = status.output_socket2;
    element->ups.ups_shutdown_supported = status.ups_shutdown_supported;
    element->state = status.status;
}

bool UpsTreeWidget::applyChangedStatuses(const QVector<currentDeviceStatus>& statuses, int currentDeviceId,
                                         const Luminorix::StatusListChanges& changes)
{
    // The usual poll names the devices of the list applied, in its order, and one
    // or a few of them changed: only their elements are looked at, not the tree.
    if (statuses.size() != appliedIds.size() || reachedFrom.size() != statuses.size() + 1 ||
        changes.from < 0 || changes.to > statuses.size())
        return false;
    for (int i = changes.from; i < changes.to; ++i) {
        if (statuses.at(i).id != appliedIds.at(i))
            return false; // another device in its place: the whole pass maps them again
    }
    blockSignals(true);
    UpsTreeElement* reached = nullptr;
    {
        QuietIndicators quiet(this);
        for (int i = changes.from; i < changes.to; ++i) {
            const currentDeviceStatus& status = statuses.at(i);
            for (int e = reachedFrom.at(i); e < reachedFrom.at(i + 1); ++e) {
                UpsTreeElement* element = reachedElements.at(e);
                copyStatus(element, status);
                if (element->knownModel)
                    quiet.setAnywhere(element, stateIcon(status.status, status.master));
                if (status.id == currentDeviceId)
                    reached = element;
            }
        }
    }
    blockSignals(false);
    if (reached)
        emit currentDeviceStatusApplied(reached);
    return true;
}

void UpsTreeWidget::holdStatuses(bool held)
{
    statusesHeld = held;
    if (!held)
        applyHeldStatuses();
}

void UpsTreeWidget::applyHeldStatuses()
{
    if (!hasHeldStatuses)
        return;
    const bool held = statusesHeld;
    statusesHeld = false;
    const QVector<currentDeviceStatus> statuses = heldStatuses;
    heldStatuses.clear();
    hasHeldStatuses = false;
    applyAllStatuses(statuses, heldCurrentDeviceId);
    statusesHeld = held;
}

void UpsTreeWidget::showUnreachable()
{
    applyHeldStatuses();
    statusesApplied = false;
    blockSignals(true);
    const QModelIndex current = currentIndex();
    const QIcon& red = indicatorIcon(kIndicators + QStringLiteral("red.png"));
    {
        QuietIndicators quiet(this);
        for (QTreeWidgetItemIterator it(this); *it; ++it) {
            quiet.set(*it, red);
            static_cast<UpsTreeElement*>(*it)->state = "no_communication";
        }
    }
    // A member without an indicator gains one here: measured again, once, as the
    // connection is lost.
    scheduleDelayedItemsLayout();
    setCurrentIndex(current);
    blockSignals(false);
}

// The view measures every changed row again (twice), which was most of a poll that
// changes each device's state. A row's height depends on its name and the column's
// width; the indicators are all of one size.
void UpsTreeWidget::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QVector<int>& roles)
{
    if (roles.size() == 1 && roles.first() == Qt::DecorationRole)
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    else
        QTreeWidget::dataChanged(topLeft, bottomRight, roles);
}

UpsTreeElement* UpsTreeWidget::currentElement() const
{
    return static_cast<UpsTreeElement*>(currentItem());
}

QList<Ups> UpsTreeWidget::virtualDeviceMembers() const
{
    QList<Ups> members;
    for (QTreeWidgetItemIterator it(const_cast<UpsTreeWidget*>(this)); *it; ++it) {
        const auto* element = static_cast<UpsTreeElement*>(*it);
        if (!isVirtualDeviceModel(element->ups.model_name))
            continue;
        for (int c = 0; c < element->childCount(); ++c)
            members.append(static_cast<UpsTreeElement*>(element->child(c))->ups);
    }
    return members;
}

QList<Ups> UpsTreeWidget::allDeviceRecords() const
{
    QList<Ups> records;
    // Top level only: an iterator would visit the members a second time.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const auto* element = static_cast<UpsTreeElement*>(topLevelItem(i));
        records.append(element->ups);
        for (int c = 0; c < element->childCount(); ++c)
            records.append(static_cast<UpsTreeElement*>(element->child(c))->ups);
    }
    return records;
}

QMenu* UpsTreeWidget::buildContextMenu(const QPoint& pos)
{
    const bool administrator = administratorModeFlag && *administratorModeFlag;
    const auto* element = static_cast<UpsTreeElement*>(itemAt(pos));
    // The device dialogs cannot show a model the catalogue lacks, and an element
    // without an identifier cannot be named in a request.
    const bool editable = administrator && element && element->knownModel && !element->ups.id.isEmpty();

    auto* menu = new QMenu(this);
    QMenu* sortingMenu = menu->addMenu(tr("Sortowanie listy"));
    auto* group = new QActionGroup(sortingMenu);
    group->setExclusive(true);
    QAction* none = sortingMenu->addAction(tr("Brak sortowania"));
    QAction* ascending = sortingMenu->addAction(tr("Sortuj od A do Z"));
    QAction* descending = sortingMenu->addAction(tr("Sortuj od Z do A"));
    for (QAction* action : {none, ascending, descending}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    none->setChecked(!sortingActive);
    ascending->setChecked(sortingActive && !sortDescending);
    descending->setChecked(sortingActive && sortDescending);

    QAction* add = menu->addAction(tr("Dodaj"));
    add->setEnabled(administrator);
    QAction* edit = menu->addAction(tr("Edytuj"));
    edit->setEnabled(editable);
    QAction* remove = menu->addAction(tr("Usuń"));
    remove->setEnabled(editable);

    connect(add, &QAction::triggered, this, &UpsTreeWidget::addUpsActionTriggered);
    connect(edit, &QAction::triggered, this, &UpsTreeWidget::editActionTriggeredSlot);
    connect(remove, &QAction::triggered, this, &UpsTreeWidget::deleteActionTriggeredSlot);
    connect(none, &QAction::triggered, this, &UpsTreeWidget::signal_disableSortingUps);
    connect(ascending, &QAction::triggered, this, &UpsTreeWidget::signal_enableSortingUpsAscending);
    connect(descending, &QAction::triggered, this, &UpsTreeWidget::signal_enableSortingUpsDescending);
    return menu;
}

void UpsTreeWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        showContextMenuAtCurrent();
    else
        showContextMenu(event->pos(), event->globalPos());
    event->accept();
}

void UpsTreeWidget::keyPressEvent(QKeyEvent* event)
{
    // The Menu key comes as a context menu event; a keyboard without one has Shift+F10.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        showContextMenuAtCurrent();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void UpsTreeWidget::showContextMenuAtCurrent()
{
    QRect place = currentItem() ? visualItemRect(currentItem()) : QRect();
    if (!place.isValid() || !viewport()->rect().intersects(place))
        place = QRect(viewport()->rect().topLeft(), QSize(1, 1));
    const QPoint pos(place.left() + qMin(place.width() / 2, 16), place.center().y());
    showContextMenu(pos, viewport()->mapToGlobal(QPoint(pos.x(), place.bottom())));
}

void UpsTreeWidget::showContextMenu(const QPoint& pos, const QPoint& globalPos)
{
    // The tree may go away while the popup runs its own event loop.
    QPointer<QMenu> menu = buildContextMenu(pos);
    menu->exec(globalPos);
    delete menu.data();
}

void UpsTreeWidget::editActionTriggeredSlot()
{
    emit editActionTriggered(currentIndex().row());
}

void UpsTreeWidget::deleteActionTriggeredSlot()
{
    emit deleteActionTriggered(currentIndex().row());
}
