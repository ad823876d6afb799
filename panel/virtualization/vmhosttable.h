#pragma once

#include "customtablewidget.h"
#include "link/vmtablewidgettypes.h"
#include "panel/virtualization/core/vmhoststore.h"
#include "vmtableenums.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

class QCheckBox;
class QTableWidgetItem;

// The rows of the virtualization centre's table: a host row, then a row per
// virtual machine, with a mark box in column 0. The rows and their marks live
// in the store, which the table shows on every refresh; the parts around it
// (the modes, the action and test panels) mark rows and read the marks here.
class VmHostTable : public CustomTableWidget, public VmTableEnums, public VmTableWidgetTypes
{
    Q_OBJECT

public:
    using CheckContext = VmHostStore::CheckContext;
    using HostEntry = VmHostStore::HostEntry;
    using VmEntry = VmHostStore::VmEntry;
    static constexpr CheckContext NoMarks = VmHostStore::NoMarks;
    static constexpr CheckContext ActionTargets = VmHostStore::ActionTargets;
    static constexpr CheckContext ManagerPick = VmHostStore::ManagerPick;
    static constexpr int HostPlaceholder = VmHostStore::HostPlaceholder;
    static constexpr int VmPlaceholder = VmHostStore::VmPlaceholder;

    // The three strings are the header labels of columns 1 to 3.
    VmHostTable(const QString& nameHeader, const QString& stateHeader, const QString& detailsHeader,
                QWidget* parent);

    VmHostStore& hosts() { return store; }
    const VmHostStore& hosts() const { return store; }

    // Marks; the header box is usable only for action targets being edited.
    void setCheckContext(CheckContext context, bool readOnly);
    CheckContext checkContext() const { return store.checkContext(); }
    bool isReadOnly() const { return store.isReadOnly(); }
    void setAllMarks(bool checked) { store.setAllMarks(checked); }
    void markItems(const QList<VmActionTarget>& targets) { store.markItems(targets); }
    void removePlaceholders() { store.removePlaceholders(); }
    QList<VmActionTarget> checkedItems() const { return store.checkedItems(); }
    bool hasCheckedHost() const { return store.hasCheckedHost(); }

    void refreshTable();

signals:
    // The reader clicked a row's box; the store took it if the context allows.
    void markClicked();

private slots:
    void slot_globalCheckBoxChanged(int state);
    void slot_itemCheckBoxChanged(QTableWidgetItem* sender);

private:
    // What one row of the table shows, so a refresh rewrites only the rows
    // whose look differs from what the store now holds.
    struct ShownRow
    {
        int host_type = -1;
        int host_id = -1;
        int vm_id = -1; // -1 on a host row
        QString name;
        QString details;
        int code = 0;         // host status or VM state
        bool pending = false; // a power operation under way
        bool manager = false;
        bool boxEnabled = false;
        // A mark shown and not changeable here (the targets of an action viewed): readable, not greyed.
        bool boxReadOnly = false;
        bool boxChecked = false;
        bool operator==(const ShownRow& other) const;
        bool operator!=(const ShownRow& other) const { return !(*this == other); }
        QPair<QPair<int, int>, int> key() const { return {{host_type, host_id}, vm_id}; }
    };
    using RowKey = QPair<QPair<int, int>, int>;
    QVector<ShownRow> wantedRows() const;
    void writeRow(int row, const ShownRow& shown);
    // The text and look of each cell of a row, by which the columns are fitted.
    void countCells(const ShownRow& shown, int delta);
    // The store's rows, in a new order or number: kept rows move with their items.
    void moveRows(const QVector<ShownRow>& wanted);
    QString statusText(int status) const;
    QIcon statusIcon(int status) const;
    QString stateText(int state) const;
    QIcon stateIcon(int state) const;

    VmHostStore store;

    // the rows as shown and the store's revision they show
    static constexpr int ColumnCount = 4;
    QVector<ShownRow> shownRows;
    quint64 shownRevision = 0;
    bool shownOnce = false;
    // A box the reader clicked shows what the store did not take: its row is written again.
    bool boxClicked = false;
    // How many cells of each column show each text and look; a column is fitted
    // again when a text or look comes or goes.
    QHash<QString, int> cellCounts[ColumnCount];
    bool columnChanged[ColumnCount] = {};

    // pictures, read once
    struct Icons
    {
        QIcon host, hostDisabled, hostDispass, hostOffline, hostOnline, hostInvalid, hostUpdate;
        QIcon vmMaster, vmNormal, vmRunning, vmSuspended, vmPoweroff, vmChanging;
    } icons;

    QCheckBox* headerCheckBox = nullptr;
};
