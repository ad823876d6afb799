/*
 * Shows the hosts and VMs of a VmHostStore as table rows, each host followed by its VMs, with a
 * check box column whose meaning follows the store's check context. refreshTable builds the wanted
 * rows from the store and compares them with shownRows, the rows last written. It rewrites only
 * the rows whose contents changed, and moves, inserts or removes rows by key so that the selection
 * and the current row survive. countCells keeps per-column counts of each distinct cell look, so a
 * column is refitted only when that set changes. Check box clicks reach the store as marks or
 * manager picks and are followed by markClicked. Every diff is taken against shownRows, so it must
 * always describe exactly what the table holds.
 */
#include "vmhosttable.h"

#include "common/named.h"
#include "common/untranslatedtexts.h"
#include "link/linkmetatypes.h"
#include "paddeditemdelegate.h"
#include "vmtabletexts.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelection>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace {
// Stored under IndentRole on every VM's name item. Host rows get none, which sets the VMs apart
// from their host.
constexpr int VmIndent = 20;

bool isMonitoringOff(int status)
{
    return VmHostStore::isMonitoringOff(status);
}
} // namespace

VmHostTable::VmHostTable(const QString& nameHeader, const QString& stateHeader, const QString& detailsHeader,
                         QWidget* parent)
    : CustomTableWidget(parent)
{
    registerLinkMetaTypes();

    icons.host = QIcon(QStringLiteral(":/img/img/host.png"));
    icons.hostDisabled = QIcon(QStringLiteral(":/img/img/host_status_disabled.png"));
    icons.hostDispass = QIcon(QStringLiteral(":/img/img/host_status_dispass.png"));
    icons.hostOffline = QIcon(QStringLiteral(":/img/img/host_status_offline.png"));
    icons.hostOnline = QIcon(QStringLiteral(":/img/img/host_status_online.png"));
    icons.hostInvalid = QIcon(QStringLiteral(":/img/img/host_status_invalid.png"));
    icons.hostUpdate = QIcon(QStringLiteral(":/img/img/host_status_update.png"));
    icons.vmMaster = QIcon(QStringLiteral(":/img/img/vm_mode_master.png"));
    icons.vmNormal = QIcon(QStringLiteral(":/img/img/vm_mode_normal.png"));
    icons.vmRunning = QIcon(QStringLiteral(":/img/img/vm_state_running.png"));
    icons.vmSuspended = QIcon(QStringLiteral(":/img/img/vm_state_suspended.png"));
    icons.vmPoweroff = QIcon(QStringLiteral(":/img/img/vm_state_poweroff.png"));
    icons.vmChanging = QIcon(QStringLiteral(":/img/img/vm_state_chnanging.png"));

    setColumnCount(ColumnCount);
    // Column 0 holds only check boxes and gets no header text; the three given headers name the
    // other columns.
    setHorizontalHeaderLabels({QString(), nameHeader, stateHeader, detailsHeader});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QHeaderView::section { color: darkBlue; padding: 5px; }"));
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMinimumHeight(100);
    setItemDelegate(named(new PaddedItemDelegate(this), "vmTableDelegate"));

    headerCheckBox = named(new QCheckBox, "vmHeaderCheckBox");
    // Stays disabled until setCheckContext allows marking every row.
    headerCheckBox->setEnabled(false);
    setHeaderWidget(0, headerCheckBox);
    setHeaderMargins(0, 1, 1, 1, 1);

    // These two connections are where user clicks enter. refreshTable blocks the table's own
    // signals so that its writes do not come back here as clicks.
    connect(headerCheckBox, &QCheckBox::stateChanged, this, &VmHostTable::slot_globalCheckBoxChanged);
    connect(this, &QTableWidget::itemChanged, this, &VmHostTable::slot_itemCheckBoxChanged);
}

void VmHostTable::setCheckContext(CheckContext context, bool readOnly)
{
    {
        const QSignalBlocker blocker(headerCheckBox);
        // The header box can be used under the same condition under which wantedRows enables the
        // host boxes: action targets, not read-only.
        headerCheckBox->setEnabled(context == VmHostStore::ActionTargets && !readOnly);
    }
    // Nothing is redrawn here. The store's context decides which boxes are enabled at the next
    // refresh.
    store.setCheckContext(context, readOnly);
}

// ---- the table ----------------------------------------------------------------------------

QString VmHostTable::statusText(int status) const
{
    // An unknown code yields an empty string, which writeRow shows as an empty cell and countCells
    // counts like any other text.
    switch (status) {
    case 1:
        return VmTableTexts::tr("Nieaktywny");
    case 2:
        return VmTableTexts::tr("Nieaktywny (błąd autoryzacji)");
    case 3:
        return VmTableTexts::tr("Niedostępny");
    case 4:
        return VmTableTexts::tr("Dostępny");
    case 5:
        return VmTableTexts::tr("Błąd połączenia");
    case 6:
        return VmTableTexts::tr("Aktualizacja stanu");
    case HostPlaceholder:
        return VmTableTexts::tr("Nieznany/Usunięty");
    default:
        return QString();
    }
}

// Must cover the same codes as statusText. countCells records whether this icon is null, because
// an icon widens the cell.
QIcon VmHostTable::statusIcon(int status) const
{
    switch (status) {
    case 1:
        return icons.hostDisabled;
    case 2:
        return icons.hostDispass;
    case 3:
        return icons.hostOffline;
    case 4:
        return icons.hostOnline;
    case 5:
        return icons.hostInvalid;
    case 6:
        return icons.hostUpdate;
    case HostPlaceholder:
        return icons.hostDisabled;
    default:
        return QIcon();
    }
}

QString VmHostTable::stateText(int state) const
{
    switch (state) {
    case 1:
        return VmTableTexts::tr("Uruchomiona");
    case 2:
        return VmTableTexts::tr("Wstrzymana");
    case 3:
        return VmTableTexts::tr("Wyłączona");
    case VmPlaceholder:
        return VmTableTexts::tr("Niedostępna/Nieznana/Usunięta");
    default:
        return QString();
    }
}

QIcon VmHostTable::stateIcon(int state) const
{
    switch (state) {
    case 1:
        return icons.vmRunning;
    case 2:
        return icons.vmSuspended;
    case 3:
        return icons.vmPoweroff;
    case VmPlaceholder:
        // A placeholder VM borrows the disabled-host icon.
        return icons.hostDisabled;
    default:
        return QIcon();
    }
}

bool VmHostTable::ShownRow::operator==(const ShownRow& o) const
{
    // Every field that writeRow turns into a cell look must be compared here, or a change in it
    // would never be rewritten. key() only identifies the row.
    return host_type == o.host_type && host_id == o.host_id && vm_id == o.vm_id && code == o.code &&
           pending == o.pending && manager == o.manager && boxEnabled == o.boxEnabled &&
           boxReadOnly == o.boxReadOnly && boxChecked == o.boxChecked && name == o.name &&
           details == o.details;
}

QVector<VmHostTable::ShownRow> VmHostTable::wantedRows() const
{
    const CheckContext context = store.checkContext();
    const bool readOnly = store.isReadOnly();
    QVector<ShownRow> rows;
    const QList<HostEntry>& hosts = store.hostList();
    int count = 0;
    // Counting first lets the vector reserve once: one row per host plus one per VM.
    for (const HostEntry& host : hosts)
        count += 1 + host.vms.size();
    rows.reserve(count);
    for (const HostEntry& host : hosts) {
        ShownRow row;
        row.host_type = host.host_type;
        row.host_id = host.host_id;
        row.name = host.name;
        row.details = host.details;
        row.code = host.status;
        // Host boxes are live only in ActionTargets, and read-only shows the mark without letting
        // it be toggled. In ManagerPick a host's box is disabled and unchecked.
        row.boxEnabled = context == ActionTargets && !readOnly;
        row.boxReadOnly = context == ActionTargets && readOnly;
        row.boxChecked = context == ActionTargets && host.checked;
        rows << row;
        for (const VmEntry& vm : host.vms) {
            ShownRow vmRow;
            vmRow.host_type = host.host_type;
            vmRow.host_id = host.host_id;
            vmRow.vm_id = vm.vm_id;
            vmRow.name = vm.name;
            vmRow.code = vm.state;
            vmRow.pending = vm.pending != 0;
            vmRow.manager = store.isManagerVm(host.host_type, host.host_id, vm.vm_id);
            // ManagerPick lets any VM be picked. ActionTargets leaves out the managing VM, whose
            // box is then disabled and unchecked.
            const bool usable = context == ManagerPick || (context == ActionTargets && !vmRow.manager);
            vmRow.boxEnabled = usable && !readOnly;
            // The managing system's pick greyed while viewed stands for "not to be picked here".
            vmRow.boxReadOnly = context == ActionTargets && usable && readOnly;
            vmRow.boxChecked = usable && vm.checked;
            rows << vmRow;
        }
    }
    return rows;
}

// Brings the table to the store's rows with as few item writes as possible. For example, shown
// A,B,C and wanted A,B',C keep the same keys, so only B's row is rewritten, in place.
void VmHostTable::refreshTable()
{
    // The poll refreshes about once a second with the same rows most times:
    // an unchanged store touches no row.
    if (shownOnce && !boxClicked && store.revision() == shownRevision)
        return;
    // boxClicked forces a run after a click even when the store's revision stayed the same, so
    // that a refused click is drawn back.
    boxClicked = false;
    shownOnce = true;
    shownRevision = store.revision();
    const QVector<ShownRow> wanted = wantedRows();

    // The fast path needs equal lengths and the same key at every position. Any other difference
    // goes through moveRows.
    bool sameRows = wanted.size() == shownRows.size();
    for (int r = 0; sameRows && r < wanted.size(); ++r)
        sameRows = wanted.at(r).key() == shownRows.at(r).key();

    // Painting is off while items are swapped, so a half-written table is never drawn.
    setUpdatesEnabled(false);
    {
        // The check states written here must not reach slot_itemCheckBoxChanged.
        const QSignalBlocker blocker(this);
        if (sameRows) {
            // A row's cells are replaced in place, which keeps the reader's selection.
            for (int r = 0; r < wanted.size(); ++r) {
                if (wanted.at(r) != shownRows.at(r)) {
                    // A rewritten row leaves the counts with its old looks and enters them with
                    // its new ones, keeping cellCounts equal to what is shown.
                    countCells(shownRows.at(r), -1);
                    writeRow(r, wanted.at(r));
                    countCells(wanted.at(r), +1);
                }
            }
            shownRows = wanted;
        } else {
            // Rows come and go, so what the reader chose is found again by id.
            QSet<RowKey> selected;
            // This key is read only when hasCurrent is true.
            RowKey current(QPair<int, int>(0, 0), -2);
            const bool hasCurrent = currentIndex().isValid();
            // shownRows still describes the old rows here, so the keys of the selected and current
            // rows must be read before moveRows replaces it.
            for (const QModelIndex& index : selectionModel()->selectedRows())
                selected.insert(shownRows.at(index.row()).key());
            if (hasCurrent)
                current = shownRows.at(currentRow()).key();
            const int scrolled = verticalScrollBar()->value();

            moveRows(wanted);

            // With nothing selected and no current row, the selection is left as the row moves
            // left it.
            if (!selected.isEmpty() || hasCurrent) {
                QItemSelection rows;
                for (int r = 0; r < shownRows.size(); ++r) {
                    const RowKey key = shownRows.at(r).key();
                    if (selected.contains(key))
                        rows.select(model()->index(r, 0), model()->index(r, ColumnCount - 1));
                    if (hasCurrent && key == current)
                        selectionModel()->setCurrentIndex(model()->index(r, 0),
                                                          QItemSelectionModel::NoUpdate);
                }
                // ClearAndSelect drops anything the row moves left selected. Rows whose keys are
                // gone end up unselected.
                selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
            }
            // The scroll position is restored by value, so the view keeps the same row offset, not
            // necessarily the same rows.
            verticalScrollBar()->setValue(scrolled);
        }
    }
    setUpdatesEnabled(true);

    // Fitting a column asks the delegate about a thousand cells, most of a
    // refresh's time; it is done only when the column shows other texts or
    // looks than before, which on a steady poll is rarely.
    for (int column = 0; column < ColumnCount; ++column) {
        if (columnChanged[column]) {
            resizeColumnToContents(column);
            columnChanged[column] = false;
        }
    }
}

// Turns the shown rows into the wanted ones and keeps the items of every row whose key remains.
// Each wanted row is matched in order with an old row by key, and each old row is taken once. For
// example, shown A,B,C,D and wanted A,C,E,D give from = 0,2,-1,3, kept = true,false,true,true and
// inOrder true. It must run with signals blocked and before shownRows changes, since rewriteKept
// reads old rows through from.
void VmHostTable::moveRows(const QVector<ShownRow>& wanted)
{
    QHash<RowKey, int> oldPosition;
    oldPosition.reserve(shownRows.size());
    for (int r = 0; r < shownRows.size(); ++r)
        oldPosition.insert(shownRows.at(r).key(), r);
    QVector<int> from(wanted.size(), -1); // a wanted row's old position, -1 for a new row
    QVector<bool> kept(shownRows.size(), false);
    bool inOrder = true;
    int last = -1;
    for (int r = 0; r < wanted.size(); ++r) {
        const int old = oldPosition.value(wanted.at(r).key(), -1);
        if (old < 0 || kept.at(old))
            continue; // a new row (or an id twice, shown once before)
        kept[old] = true;
        from[r] = old;
        // inOrder holds while the matched old positions rise strictly. Wanted C,A over shown A,C
        // gives 2 then 0, which clears it.
        inOrder = inOrder && old > last;
        last = old;
    }
    for (int r = 0; r < shownRows.size(); ++r) {
        // The rows that went leave the counts here, before anything is written, on both paths.
        if (!kept.at(r))
            countCells(shownRows.at(r), -1);
    }
    const auto rewriteKept = [&](int r) {
        const ShownRow& before = shownRows.at(from.at(r));
        if (wanted.at(r) != before) {
            countCells(before, -1);
            writeRow(r, wanted.at(r));
            countCells(wanted.at(r), +1);
        }
    };
    const auto writeNew = [&](int r) {
        writeRow(r, wanted.at(r));
        countCells(wanted.at(r), +1);
    };

    // Runs of rows that went and of rows that came.
    int runs = 0;
    // A run starts at a row that went whose predecessor stayed, or at row 0, and new rows in
    // wanted are counted the same way. In the example above runs is 2: B's run and E's run.
    for (int r = 0; r < shownRows.size(); ++r)
        runs += !kept.at(r) && (r == 0 || kept.at(r - 1));
    for (int r = 0; r < wanted.size(); ++r)
        runs += from.at(r) < 0 && (r == 0 || from.at(r - 1) >= 0);

    // If the order changed or there are more runs than this, the item shuffle below is used
    // instead.
    if (inOrder && runs <= 64) {
        // A few rows came or went, the others kept their order: the model
        // shifts the rest and no item moves.
        for (int end = shownRows.size(); end > 0;) {
            // Removing runs from the end backwards keeps the indices of earlier runs valid.
            if (kept.at(end - 1)) {
                --end;
                continue;
            }
            int start = end - 1;
            while (start > 0 && !kept.at(start - 1))
                --start;
            model()->removeRows(start, end - start);
            end = start;
        }
        // After the removals the kept rows lie in order at the top. Inserting each run of new rows
        // at its wanted position shifts the rest, so a kept row sits at its wanted index r when it
        // is reached.
        for (int r = 0; r < wanted.size();) {
            if (from.at(r) >= 0) {
                rewriteKept(r++);
                continue;
            }
            int end = r;
            while (end < wanted.size() && from.at(end) < 0)
                ++end;
            model()->insertRows(r, end - r);
            for (; r < end; ++r)
                writeNew(r);
        }
        shownRows = wanted;
        return;
    }

    // Many runs: the kept rows' items are taken out, then put where their rows
    // now are; the rows that went are deleted with the cells written over them.
    QVector<std::array<QTableWidgetItem*, ColumnCount>> taken(wanted.size());
    // Items must be taken before setRowCount, which would delete the items of rows past the new
    // count. A kept row already at its place keeps its items, and the cells emptied by taking are
    // filled again below.
    for (int r = 0; r < wanted.size(); ++r) {
        if (from.at(r) >= 0 && from.at(r) != r) {
            for (int column = 0; column < ColumnCount; ++column)
                taken[r][column] = takeItem(from.at(r), column);
        }
    }
    // Shrinking deletes whatever items remain past the end, among them those of the rows that
    // went.
    setRowCount(wanted.size());
    for (int r = 0; r < wanted.size(); ++r) {
        if (from.at(r) < 0) {
            writeNew(r);
            continue;
        }
        if (from.at(r) != r) {
            for (int column = 0; column < ColumnCount; ++column)
                setItem(r, column, taken.at(r)[column]);
        }
        // rewriteKept still compares against the old row, so a moved row with unchanged contents
        // is only moved.
        rewriteKept(r);
    }
    shownRows = wanted;
}

// Adds (+1) or removes (-1) a row's share of cellCounts, a per-column count of each distinct text
// plus look. A column is flagged only when a key appears or its count falls to zero. For example,
// two hosts named "a" give a count of 2: one leaving drops it to 1 and flags nothing, and the
// second erases the key and flags the column. The look tags follow what writeRow varies: fonts,
// icons and the managing VM's text.
void VmHostTable::countCells(const ShownRow& shown, int delta)
{
    QString cells[ColumnCount];
    // The separator keeps each text and its look tag apart within one key.
    const QChar separator(0x1f);
    if (shown.vm_id < 0) {
        const QString name = shown.name.isEmpty()
                                 ? UntranslatedTexts::unnamedHost(QString::number(shown.host_id))
                                 : shown.name;
        const QString look = shown.code == HostPlaceholder ? QStringLiteral("hp")
                             : isMonitoringOff(shown.code) ? QStringLiteral("ho")
                                                           : QStringLiteral("hn");
        // Column 0 varies only by row kind, because its cell is a bare check box.
        cells[0] = separator + QStringLiteral("h");
        cells[1] = name + separator + look;
        cells[2] = statusText(shown.code) +
                   (statusIcon(shown.code).isNull() ? QString() : QStringLiteral("+")) + separator + look;
        cells[3] = shown.details + separator + look;
    } else {
        QString name =
            shown.name.isEmpty() ? UntranslatedTexts::unnamedVm(QString::number(shown.vm_id)) : shown.name;
        if (shown.manager)
            name = UntranslatedTexts::managingVm(name);
        const bool placeholder = shown.code == VmPlaceholder;
        const bool icon = shown.pending || !stateIcon(shown.code).isNull();
        cells[0] = separator + QStringLiteral("v");
        cells[1] = name + separator +
                   (placeholder     ? (shown.manager ? QStringLiteral("vmp") : QStringLiteral("vp"))
                    : shown.manager ? QStringLiteral("vm")
                                    : QStringLiteral("vn"));
        cells[2] = stateText(shown.code) + separator + (icon ? QStringLiteral("vi") : QStringLiteral("v"));
        // VM rows leave the details column empty.
        cells[3] = separator + QStringLiteral("v");
    }
    for (int column = 0; column < ColumnCount; ++column) {
        QHash<QString, int>& counts = cellCounts[column];
        auto it = counts.find(cells[column]);
        if (it == counts.end()) {
            if (delta > 0) {
                counts.insert(cells[column], delta);
                columnChanged[column] = true;
            }
        } else if ((*it += delta) <= 0) {
            counts.erase(it);
            columnChanged[column] = true;
        }
    }
}

// Writes all four cells of a row as new items, and setItem deletes the items they replace. The id
// roles on the mark item are what slot_itemCheckBoxChanged reads to find the entry.
void VmHostTable::writeRow(int row, const ShownRow& shown)
{
    auto* mark = new QTableWidgetItem;
    // A read-only box stays enabled and shows its mark but cannot be toggled, while a disabled box
    // is greyed. When both flags are set, read-only wins.
    if (shown.boxReadOnly)
        mark->setFlags(mark->flags() & ~Qt::ItemIsUserCheckable);
    else if (!shown.boxEnabled)
        mark->setFlags(mark->flags() & ~Qt::ItemIsEnabled);
    mark->setCheckState(shown.boxChecked ? Qt::Checked : Qt::Unchecked);
    mark->setData(HostTypeRole, shown.host_type);
    mark->setData(HostIdRole, shown.host_id);
    mark->setData(VmIdRole, shown.vm_id);
    setItem(row, 0, mark);

    if (shown.vm_id < 0) {
        auto* name = new QTableWidgetItem(
            icons.host, shown.name.isEmpty() ? UntranslatedTexts::unnamedHost(QString::number(shown.host_id))
                                             : shown.name);
        auto* status = new QTableWidgetItem(statusIcon(shown.code), statusText(shown.code));
        auto* details = new QTableWidgetItem(shown.details);

        QFont nameFont = name->font();
        nameFont.setWeight(QFont::Bold);
        // A placeholder host is struck through and grey. A host with monitoring off is italic and
        // grey across its name, status and details.
        if (shown.code == HostPlaceholder) {
            nameFont.setStrikeOut(true);
            name->setForeground(QBrush(Qt::gray));
            QFont detailsFont = details->font();
            detailsFont.setStrikeOut(true);
            details->setFont(detailsFont);
            details->setForeground(QBrush(Qt::gray));
        } else if (isMonitoringOff(shown.code)) {
            nameFont.setItalic(true);
            name->setForeground(QBrush(Qt::gray));
            for (QTableWidgetItem* item : {status, details}) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setForeground(QBrush(Qt::gray));
            }
        }
        name->setFont(nameFont);
        setItem(row, 1, name);
        setItem(row, 2, status);
        setItem(row, 3, details);
        return;
    }

    QString text =
        shown.name.isEmpty() ? UntranslatedTexts::unnamedVm(QString::number(shown.vm_id)) : shown.name;
    if (shown.manager)
        text = UntranslatedTexts::managingVm(text);
    auto* name = new QTableWidgetItem(shown.manager ? icons.vmMaster : icons.vmNormal, text);
    name->setData(IndentRole, VmIndent);
    if (shown.manager)
        name->setForeground(QBrush(Qt::darkRed));
    // This comes after the managing VM's colour, so a placeholder manager is grey, not red.
    if (shown.code == VmPlaceholder) {
        QFont font = name->font();
        font.setStrikeOut(true);
        name->setFont(font);
        name->setForeground(QBrush(Qt::gray));
    }
    setItem(row, 1, name);
    // A pending change shows the changing icon in place of the state's icon. countCells counts it
    // as a cell with an icon.
    setItem(row, 2,
            new QTableWidgetItem(shown.pending ? icons.vmChanging : stateIcon(shown.code),
                                 stateText(shown.code)));
    setItem(row, 3, new QTableWidgetItem(QString()));
}

void VmHostTable::slot_globalCheckBoxChanged(int)
{
    // setAllMarks changes the store, and the refresh then shows it with the table's signals
    // blocked, so the marks written do not come back as clicks.
    setAllMarks(headerCheckBox->isChecked());
    refreshTable();
}

// Reached for any item change outside refreshTable. Only items carrying all three id roles, which
// are the column 0 marks, get past the check.
void VmHostTable::slot_itemCheckBoxChanged(QTableWidgetItem* sender)
{
    // Everything is read from the item first: the refresh below may replace it.
    bool typeOk = false;
    bool hostOk = false;
    bool vmOk = false;
    const int host_type = sender->data(HostTypeRole).toInt(&typeOk);
    const int host_id = sender->data(HostIdRole).toInt(&hostOk);
    const int vm_id = sender->data(VmIdRole).toInt(&vmOk);
    if (!typeOk || !hostOk || !vmOk)
        return;
    const bool checked = sender->data(Qt::CheckStateRole) == Qt::Checked;
    // The box shows the click now; its row is compared again even when the store refuses it.
    if (sender->row() >= 0 && sender->row() < shownRows.size())
        shownRows[sender->row()].boxChecked = checked;
    boxClicked = true;
    sender = nullptr;

    // In any other context the click only leads to markClicked. Because boxClicked is set, the
    // next refresh compares the row and restores the box from the store.
    if (store.checkContext() == VmHostStore::ActionTargets) {
        store.setItemMark(checked, host_type, host_id, vm_id);
    } else if (store.checkContext() == VmHostStore::ManagerPick) {
        store.pickManager(checked, host_type, host_id, vm_id);
    }
    emit markClicked();
}
