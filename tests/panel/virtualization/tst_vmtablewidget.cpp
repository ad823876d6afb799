// The host and VM table: replies of the service merged into rows (texts, icons,
// looks, marks, placeholders for vanished targets), and the mode machine with
// the choice of the managing system, driven through the widget's own controls.
#include "panel/base/readonlychoice.h"
#include "panel/virtualization/vmtablewidget.h"
#include "rowbox.h"
#include "tests/panel/virtualization/core/vmtargettext.h"
#include "tests/support/lxtest.h"
#include "tests/support/signalrecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableWidget>
#include <functional>

using Script = std::function<void(VmTableWidget&)>;
// Script must be a registered metatype so QTest::addColumn and QFETCH can carry these lambdas
// through the data table into the test function.
Q_DECLARE_METATYPE(Script)

namespace {
// The host type code passed with every call for ESXi hosts; a few cases use 2 as a second type to
// show that hosts are matched on type as well as id.
constexpr int EsxiType = 1;

// One machine of a host-VM reply. An empty name leaves the row showing "<VM ID: n>". The state and
// pending codes together choose the text and icon of the state cell.
struct Vm
{
    int id;
    QString name;
    int state;
    int pending;
};

// What the virtual machines tab does with one host-list reply of ESXi hosts.
void hostList(VmTableWidget& w, const QList<int>& ids)
{
    // The store changes first and the QTableWidget follows only on refreshTable, so each helper
    // ends with a refresh, as the widget's owner does after a reply.
    w.setHostList(EsxiType, ids);
    w.refreshTable();
}

// What it does with one host-VM reply.
void hostVms(VmTableWidget& w, int hostId, const QString& name, int status, const QString& details,
             const QList<Vm>& vms)
{
    // The ids are collected in reply order. The "keeps the VMs still reported" case shows the
    // merge: with VMs 10, 11 and 12 shown, a list of 14, 12, 10 keeps 10 and 12 in their old
    // order, drops 11 and appends 14.
    QList<int> ids;
    for (const Vm& vm : vms)
        ids << vm.id;
    // setHostVms comes before the names and states because setVmName and setVmState return false
    // for a VM not yet in the host's list, as mergesForMissingEntriesReportIt checks.
    w.setHostVms(EsxiType, hostId, ids);
    w.updateHost(EsxiType, hostId, name, status, details);
    for (const Vm& vm : vms) {
        w.setVmName(EsxiType, hostId, vm.id, vm.name);
        w.setVmState(EsxiType, hostId, vm.id, vm.state, vm.pending);
    }
    // One refresh after all merges of the reply, so the table is rebuilt once from the finished
    // store.
    w.refreshTable();
}

// Host 1 "esx-a" with VMs 10 "web", 11 "db" and 12 (no name); host 2 "esx-b" with VM 20 "mail".
void twoHosts(VmTableWidget& w)
{
    // This gives six rows in this order: esx-a, web, db, VM 12, esx-b and mail, at indexes 0 to 5.
    // The marks strings and row indexes used later count from this.
    hostList(w, {1, 2});
    hostVms(w, 1, QStringLiteral("esx-a"), 4, QStringLiteral("Online (7.0)"),
            {{10, QStringLiteral("web"), 1, 0}, {11, QStringLiteral("db"), 3, 0}, {12, QString(), 2, 0}});
    hostVms(w, 2, QStringLiteral("esx-b"), 4, QStringLiteral("Online (6.7)"),
            {{20, QStringLiteral("mail"), 1, 0}});
}

// Builds a valid configuration. The host type is ESXi only when a VM manages, and -1 for a
// physical computer. The UPS switch-off flag is off unless given.
VmTableWidget::ManagementConfig config(bool vm, int hostId, int vmId, bool shutdown = false)
{
    VmTableWidget::ManagementConfig c;
    c.is_managed_from_internal_vm = vm;
    c.host_type = vm ? EsxiType : -1;
    c.host_id = hostId;
    c.vm_id = vmId;
    c.shutdown_ups_with_master_vm = shutdown;
    c.valid = true;
    return c;
}

QString describe(const VmTableWidget::ManagementConfig& c)
{
    // Renders a configuration as "vm type:host:vm shutdown". For example, config(true, 1, 11,
    // true) gives "1 1:1:11 1" and config(false, -1, -1) gives "0 -1:-1:-1 0". The expected signal
    // arguments in managementPanel are written in this form.
    return QStringLiteral("%1 %2:%3:%4 %5")
        .arg(int(c.is_managed_from_internal_vm))
        .arg(c.host_type)
        .arg(c.host_id)
        .arg(c.vm_id)
        .arg(int(c.shutdown_ups_with_master_vm));
}

QTableWidget* tableOf(VmTableWidget& w)
{
    // The table is found by its object name, so these helpers reach it as the widget builds it.
    return w.findChild<QTableWidget*>(QStringLiteral("vmTable"));
}

// The picture a cell shows, by the name of its file, or "" for none.
QString iconName(const QVariant& decoration)
{
    static const QStringList names{"host",
                                   "host_status_disabled",
                                   "host_status_dispass",
                                   "host_status_offline",
                                   "host_status_online",
                                   "host_status_invalid",
                                   "host_status_update",
                                   "vm_mode_master",
                                   "vm_mode_normal",
                                   "vm_state_running",
                                   "vm_state_suspended",
                                   "vm_state_poweroff",
                                   "vm_state_chnanging"};
    // A decoration that holds no QIcon yields a null icon, so cells without a picture read as "".
    const QIcon icon = decoration.value<QIcon>();
    if (icon.isNull())
        return QString();
    // QIcon has no equality, so icons are compared by the image each renders at 16 pixels.
    const QImage shown = icon.pixmap(16).toImage();
    QStringList matches;
    for (const QString& name : names) {
        // Each candidate is loaded from the resource path and rendered the same way. Every match
        // is kept, so two files with the same picture read "a/b", and a picture matching none
        // reads "?".
        if (QIcon(QStringLiteral(":/img/img/%1.png").arg(name)).pixmap(16).toImage() == shown)
            matches << name;
    }
    return matches.isEmpty() ? QStringLiteral("?") : matches.join('/');
}

bool isVmRow(QTableWidget* t, int row)
{
    // Column 0 carries the ids. A host row holds -1 in VmIdRole, as rowBoxesFollowTheContext
    // checks, and a VM row holds its own non-negative id.
    return t->item(row, 0)->data(VmTableWidget::VmIdRole).toInt() >= 0;
}

// "text{icon} | text{icon} | text" of columns 1 to 3, VM rows indented by two blanks.
QStringList rows(VmTableWidget& w)
{
    QTableWidget* t = tableOf(w);
    QStringList out;
    // Rows are read in table order. Column 0 is skipped because it holds only the box, which
    // marks() reports instead.
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 3; ++c) {
            const QTableWidgetItem* item = t->item(r, c);
            const QString icon = iconName(item->data(Qt::DecorationRole));
            // Each cell reads as its text followed by the icon name in braces, for example
            // "web{vm_mode_normal}". An empty cell with no icon reads "".
            cells << item->text() + (icon.isEmpty() ? QString() : QStringLiteral("{%1}").arg(icon));
        }
        out << (isVmRow(t, r) ? QStringLiteral("  ") : QString()) + cells.join(QStringLiteral(" | "));
    }
    return out;
}

// "0" disabled, "r" read-only (readable, not greyed), "1" usable.
QChar usability(const QWidget* widget)
{
    // Disabled is checked first, so a disabled widget reads "0" whether or not it is also
    // read-only.
    if (!widget->isEnabled())
        return QLatin1Char('0');
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    // A line edit has its own read-only flag. The combo, the check box and the buttons are asked
    // through ReadOnlyChoice instead.
    return (edit ? edit->isReadOnly() : ReadOnlyChoice::isReadOnly(widget)) ? QLatin1Char('r')
                                                                            : QLatin1Char('1');
}

// One word per row for its column-0 box: "x" checked, "o" unchecked, "-" in front when
// disabled, "=" when read-only (drawn enabled, not to be changed).
QString marks(VmTableWidget& w)
{
    QTableWidget* t = tableOf(w);
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) {
        // The box is read from the item's flags and check state, since the table's check boxes are
        // items and not widgets.
        const QTableWidgetItem* item = t->item(r, 0);
        // The enabled flag is tested before the checkable one, so a disabled box reads "-"
        // followed by its state whatever its checkable flag, as in "-x".
        const QString look = !(item->flags() & Qt::ItemIsEnabled)         ? "-"
                             : !(item->flags() & Qt::ItemIsUserCheckable) ? "="
                                                                          : "";
        // Anything but Qt::Checked, a partial check included, reads "o".
        out << look + (item->checkState() == Qt::Checked ? "x" : "o");
    }
    return out.join(' ');
}

// "bold italic strike gray darkred" as they apply to one cell.
QString look(const QTableWidgetItem* item)
{
    QStringList out;
    const QFont font = item->font();
    if (font.bold())
        out << "bold";
    if (font.italic())
        out << "italic";
    if (font.strikeOut())
        out << "strike";
    // An unset foreground means the default colour and adds nothing. Gray and dark red are named,
    // and any other colour shows by its "#rrggbb" name.
    const QVariant fg = item->data(Qt::ForegroundRole);
    if (fg.isValid()) {
        const QColor colour = fg.value<QBrush>().color();
        out << (colour == QColor(Qt::gray)      ? "gray"
                : colour == QColor(Qt::darkRed) ? "darkred"
                                                : colour.name());
    }
    return out.join(' ');
}

template <class W> W* child(VmTableWidget& w, const char* name)
{
    // A missing object name stops the run with qFatal, so a renamed control fails at once with its
    // name rather than later.
    W* found = w.findChild<W*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}
} // namespace

// Each private slot is a QtTest function. A slot ending in _data fills the rows that the slot of
// the same name then runs once per row, each on a fresh widget.
class TestVmTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void repliesMergeIntoRows_data();
    void repliesMergeIntoRows();
    void mergesForMissingEntriesReportIt();
    void columnsFollowTheirTexts();
    void readersChoiceSurvivesRefresh_data();
    void readersChoiceSurvivesRefresh();
    void refreshTouchesOnlyChangedRows_data();
    void refreshTouchesOnlyChangedRows();
    void scatteredChangesMoveKeptRows();
    void hostStatusLooks_data();
    void hostStatusLooks();
    void vmStateLooks_data();
    void vmStateLooks();
    void mergesStandStillWhileMarking_data();
    void mergesStandStillWhileMarking();
    void placeholdersStandInForVanishedTargets();
    void checkedItemsInActionForm_data();
    void checkedItemsInActionForm();
    void rowBoxesFollowTheContext_data();
    void rowBoxesFollowTheContext();
    void headerBoxMarksAllButProtectedRows_data();
    void headerBoxMarksAllButProtectedRows();
    void managerVmLooksAndProtection();
    void managementPanel_data();
    void managementPanel();
    void clickingVmBoxesPicksOneManager();
};

void TestVmTableWidget::repliesMergeIntoRows_data()
{
    // Each row gives a Script run on a new widget and the rows() text it must leave.
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("new hosts show their id and no status until their VMs arrive")
        << Script([](VmTableWidget& w) {
               // The hosts appear in the order listed, 3 before 1. Before any host-VM reply, a
               // host shows its bracketed id and empty status and details.
               hostList(w, {3, 1});
           })
        << QStringList{"<HOST ID: 3>{host} |  | ", "<HOST ID: 1>{host} |  | "};

    QTest::newRow("a host-VM reply fills the host and its VMs in their order")
        << Script([](VmTableWidget& w) {
               hostList(w, {1});
               // VM 11 has no name, so it shows "<VM ID: 11>". VM 12 has state 2 with pending 3
               // and shows the changing icon beside its state text. VM 13 has state 0 and leaves
               // its state cell empty.
               hostVms(w, 1, "esx-a", 4, "Online (7.0)",
                       {{10, "web", 1, 0}, {11, "", 3, 0}, {12, "db", 2, 3}, {13, "old", 0, 0}});
           })
        << QStringList{"esx-a{host} | Dostępny{host_status_online} | Online (7.0)",
                       "  web{vm_mode_normal} | Uruchomiona{vm_state_running} | ",
                       "  <VM ID: 11>{vm_mode_normal} | Wyłączona{vm_state_poweroff} | ",
                       "  db{vm_mode_normal} | Wstrzymana{vm_state_chnanging} | ",
                       "  old{vm_mode_normal} |  | "};

    QTest::newRow("a vanished host goes with its VMs and comes back at the end, unnamed")
        << Script([](VmTableWidget& w) {
               hostList(w, {1, 2});
               hostVms(w, 1, "esx-a", 4, "", {{10, "web", 1, 0}});
               hostVms(w, 2, "esx-b", 3, "", {});
               // Host 1 leaves with VM 10. When it is listed again, it is appended after host 2
               // with no name and no VMs: nothing of its earlier reply comes back.
               hostList(w, {2});
               hostList(w, {2, 1});
           })
        << QStringList{"esx-b{host} | Niedostępny{host_status_offline} | ", "<HOST ID: 1>{host} |  | "};

    QTest::newRow("a host-VM reply keeps the VMs still reported and appends new ones without a state")
        << Script([](VmTableWidget& w) {
               hostList(w, {1});
               hostVms(w, 1, "esx-a", 4, "", {{10, "web", 1, 0}, {11, "db", 3, 0}, {12, "mail", 1, 0}});
               // A second reply for the same host, without names or states. VMs 10 and 12 keep
               // their cells and order, 11 goes, and 14 is appended with an empty state.
               w.setHostVms(EsxiType, 1, {14, 12, 10});
               w.refreshTable();
           })
        << QStringList{"esx-a{host} | Dostępny{host_status_online} | ",
                       "  web{vm_mode_normal} | Uruchomiona{vm_state_running} | ",
                       "  mail{vm_mode_normal} | Uruchomiona{vm_state_running} | ",
                       "  <VM ID: 14>{vm_mode_normal} |  | "};

    // Rows found by id after the rows before them went: each reply reaches its own row.
    QTest::newRow("hosts after a vanished one are still found by id")
        << Script([](VmTableWidget& w) {
               hostList(w, {1, 2, 3});
               hostVms(w, 3, "esx-c", 4, "", {});
               // Host 1 is removed before the next replies, so host 3 now sits one row higher. The
               // rename to "esx-c2" and status 3 must still land on host 3, and host 2's reply on
               // host 2.
               hostList(w, {2, 3});
               hostVms(w, 3, "esx-c2", 3, "", {});
               hostVms(w, 2, "esx-b", 4, "", {});
           })
        << QStringList{"esx-b{host} | Dostępny{host_status_online} | ",
                       "esx-c2{host} | Niedostępny{host_status_offline} | "};
    QTest::newRow("machines after a vanished one are still found by id")
        << Script([](VmTableWidget& w) {
               hostList(w, {1});
               hostVms(w, 1, "esx-a", 4, "", {{10, "web", 1, 0}, {11, "db", 3, 0}, {12, "mail", 1, 0}});
               // VM 10 goes first, then the name for 12 and the state for 11 must reach their own
               // rows after the shift.
               w.setHostVms(EsxiType, 1, {11, 12});
               w.setVmName(EsxiType, 1, 12, QStringLiteral("mail2"));
               w.setVmState(EsxiType, 1, 11, 2, 0);
               w.refreshTable();
           })
        << QStringList{"esx-a{host} | Dostępny{host_status_online} | ",
                       "  db{vm_mode_normal} | Wstrzymana{vm_state_suspended} | ",
                       "  mail2{vm_mode_normal} | Uruchomiona{vm_state_running} | "};

    QTest::newRow("an empty name shows the bracketed id again") << Script([](VmTableWidget& w) {
        hostList(w, {5});
        hostVms(w, 5, "esx-a", 4, "", {});
        // A later reply with an empty name clears "esx-a", and the row falls back to "<HOST ID:
        // 5>". The status still shows.
        hostVms(w, 5, "", 4, "", {});
    }) << QStringList{"<HOST ID: 5>{host} | Dostępny{host_status_online} | "};

    QTest::newRow("a host list of one type leaves the hosts of another alone")
        << Script([](VmTableWidget& w) {
               // Host 5 is of type 2. The empty ESXi list that follows removes ESXi host 1 only.
               w.setHostList(2, {5});
               w.setHostList(EsxiType, {1});
               w.setHostList(EsxiType, {});
               w.refreshTable();
           })
        << QStringList{"<HOST ID: 5>{host} |  | "};

    QTest::newRow("an id listed twice gives one row") << Script([](VmTableWidget& w) {
        // A repeated id in one list yields a single row.
        hostList(w, {4, 4});
    }) << QStringList{"<HOST ID: 4>{host} |  | "};

    QTest::newRow("replies for hosts not listed change nothing") << Script([](VmTableWidget& w) {
        hostList(w, {1});
        // Host 9 was never listed, and type 2 host 1 differs from ESXi host 1 by type alone.
        // Neither reply adds a row.
        hostVms(w, 9, "ghost", 4, "", {{1, "x", 1, 0}});
        w.setHostVms(2, 1, {3});
        w.refreshTable();
    }) << QStringList{"<HOST ID: 1>{host} |  | "};
}

void TestVmTableWidget::repliesMergeIntoRows()
{
    QFETCH(Script, script);
    QFETCH(QStringList, expected);
    VmTableWidget w("Nazwa", "Stan", "Szczegóły");
    script(w);
    QCOMPARE(rows(w), expected);
}

void TestVmTableWidget::mergesForMissingEntriesReportIt()
{
    // Each merge for a host or VM missing from the store returns false and adds nothing. The store
    // still holds one host with one VM at the end.
    VmTableWidget w("", "", "");
    hostList(w, {1});
    w.setHostVms(EsxiType, 1, {10});
    // Host 2 was never in the host list.
    QVERIFY(!w.setHostVms(EsxiType, 2, {}));
    QVERIFY(!w.updateHost(EsxiType, 2, "x", 4, ""));
    // VM 11 is not in host 1's list, which holds only VM 10.
    QVERIFY(!w.setVmName(EsxiType, 1, 11, "x"));
    QVERIFY(!w.setVmState(EsxiType, 1, 11, 1, 0));
    // A merge for an entry that exists returns true.
    QVERIFY(w.setVmName(EsxiType, 1, 10, "x"));
    QVERIFY(w.setVmState(EsxiType, 1, 10, 1, 0));
    QCOMPARE(w.hostList().size(), 1);
    QCOMPARE(w.hostList().first().vms.size(), 1);
}

// Columns are fitted again only when their texts or looks change, so a change
// of either must still reach the widths, in both directions.
void TestVmTableWidget::columnsFollowTheirTexts()
{
    VmTableWidget w("", "", "");
    QTableWidget* t = tableOf(w);
    hostList(w, {1});
    // Status 0 shows no status text, which gives the narrowest state column to start from.
    hostVms(w, 1, "esx", 0, "", {{10, "a", 1, 0}});
    const int name = t->columnWidth(1);
    const int state = t->columnWidth(2);

    // A long VM name must widen the name column by well over 100 pixels.
    hostVms(w, 1, "esx", 0, "", {{10, "a virtual machine with a long name", 1, 0}});
    QVERIFY(t->columnWidth(1) > name + 100);
    // Status 5 puts text into the state column, widening it, while the short name brings column 1
    // back to exactly its first width.
    hostVms(w, 1, "esx", 5, "", {{10, "a", 1, 0}});
    QCOMPARE(t->columnWidth(1), name);
    QVERIFY(t->columnWidth(2) > state);
    // Going back to status 0 must shrink the state column to its first width again.
    hostVms(w, 1, "esx", 0, "", {{10, "a", 1, 0}});
    QCOMPARE(t->columnWidth(2), state);
}

void TestVmTableWidget::readersChoiceSurvivesRefresh_data()
{
    QTest::addColumn<Script>("change");
    QTest::addColumn<int>("selectedRow"); // where the chosen machine is afterwards

    // Rows at the start are esx-a, web, esx-b, db and mail, so db is row 3. Once host 1 and its VM
    // go, db moves up to row 1.
    QTest::newRow("nothing changed") << Script([](VmTableWidget&) {}) << 3;
    QTest::newRow("a host above goes") << Script([](VmTableWidget& w) { w.setHostList(EsxiType, {2}); }) << 1;
}

// The reader's row (found again by its ids), the column width the reader set
// and the scroll position stay across the refreshes of the poll.
void TestVmTableWidget::readersChoiceSurvivesRefresh()
{
    QFETCH(Script, change);
    QFETCH(int, selectedRow);

    VmTableWidget w("", "", "");
    // The widget is sized and shown so the view has a real viewport for section sizes and the
    // scroll bar.
    w.resize(700, 400);
    w.show();
    QTableWidget* t = tableOf(w);
    hostList(w, {1, 2});
    hostVms(w, 1, "esx-a", 4, "", {{10, "web", 1, 0}});
    hostVms(w, 2, "esx-b", 4, "", {{20, "db", 1, 0}, {21, "mail", 1, 0}});
    t->selectRow(3);
    QCOMPARE(t->item(3, 1)->text(), QStringLiteral("db"));
    // A width the reader sets on the details column must not be undone by the refresh.
    t->horizontalHeader()->resizeSection(3, 250);

    change(w);
    // The change scripts do not refresh themselves, so one refresh applies whatever they changed.
    w.refreshTable();
    const QModelIndexList selected = t->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), selectedRow);
    QCOMPARE(t->item(selectedRow, 1)->text(), QStringLiteral("db"));
    QCOMPARE(t->currentRow(), selectedRow);
    QCOMPARE(t->columnWidth(3), 250);

    // Far down a long list, the view stays where the reader is.
    QList<Vm> many;
    // Sixty VMs under host 2 make the list longer than the 400-pixel view.
    for (int id = 100; id < 160; ++id)
        many << Vm{id, QStringLiteral("vm %1").arg(id), 1, 0};
    hostVms(w, 2, "esx-b", 4, "", many);
    // The scroll range is updated after layout, so this waits until it has grown beyond 0.
    QTRY_VERIFY(t->verticalScrollBar()->maximum() > 0);
    // Scrolls to half the range, a position the next refresh must leave alone.
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum() / 2);
    const int scrolled = t->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    w.refreshTable();
    QCOMPARE(t->verticalScrollBar()->value(), scrolled);
}

void TestVmTableWidget::refreshTouchesOnlyChangedRows_data()
{
    QTest::addColumn<Script>("change");
    QTest::addColumn<QStringList>("touched"); // column 1 of the rows whose cells are new

    // The very replies the table already shows, so no row may be remade.
    QTest::newRow("the same replies again") << Script(twoHosts) << QStringList();
    QTest::newRow("one machine's state") << Script([](VmTableWidget& w) {
        // VM 11 (db) turns from off to running, so only its row is remade.
        w.setVmState(EsxiType, 1, 11, 1, 0);
        w.refreshTable();
    }) << QStringList{"db"};
    QTest::newRow("a power operation under way") << Script([](VmTableWidget& w) {
        // Only the pending code changes, which changes the icon, and that alone is enough to
        // remake mail's row.
        w.setVmState(EsxiType, 2, 20, 1, 3);
        w.refreshTable();
    }) << QStringList{"mail"};
    QTest::newRow("one host's details") << Script([](VmTableWidget& w) {
        w.updateHost(EsxiType, 2, QStringLiteral("esx-b"), 5, QStringLiteral("Błąd"));
        w.refreshTable();
    }) << QStringList{"esx-b"};
    QTest::newRow("a machine added in the middle") << Script([](VmTableWidget& w) {
        // VM 13 is appended after 12 but still above host 2's rows, so it is the only new row.
        w.setHostVms(EsxiType, 1, {10, 11, 12, 13});
        w.refreshTable();
    }) << QStringList{"<VM ID: 13>"};
    QTest::newRow("a machine gone") << Script([](VmTableWidget& w) {
        // Removing VM 11 remakes no row: the others keep their cells.
        w.setHostVms(EsxiType, 1, {10, 12});
        w.refreshTable();
    }) << QStringList();
    QTest::newRow("a host gone, one new") << Script([](VmTableWidget& w) {
        // Host 1 leaves with its three VMs, host 2 stays as it is, and host 3 gets a new row.
        w.setHostList(EsxiType, {2, 3});
        w.refreshTable();
    }) << QStringList{"<HOST ID: 3>"};
    QTest::newRow("a managing machine named") << Script([](VmTableWidget& w) {
        // The new manager VM 10 gets the "[MANAGER] " prefix in its name cell, so its row is
        // remade.
        w.setManagementConfig(config(true, 1, 10));
        w.refreshTable();
    }) << QStringList{"[MANAGER] web"};
    QTest::newRow("every row's box usable") << Script([](VmTableWidget& w) {
        // The action targets context makes every box checkable, so all six rows change and are
        // remade.
        w.setCheckContext(VmTableWidget::ActionTargets, false);
        w.refreshTable();
    }) << QStringList{"esx-a", "web", "db", "<VM ID: 12>", "esx-b", "mail"};
}

// A poll brings the same replies most times: the table keeps every cell it
// has, and a changed reply replaces the cells of the rows it changed only.
void TestVmTableWidget::refreshTouchesOnlyChangedRows()
{
    QFETCH(Script, change);
    QFETCH(QStringList, touched);

    VmTableWidget w("", "", "");
    twoHosts(w);
    QTableWidget* t = tableOf(w);
    // Cells made before the change carry a tag; a cell made anew has none.
    constexpr int Seen = Qt::UserRole + 50;
    {
        // The blocker keeps the tagging from emitting the table's own signals, so the widget sees
        // no item change from it.
        const QSignalBlocker quiet(t);
        for (int r = 0; r < t->rowCount(); ++r) {
            for (int c = 0; c < t->columnCount(); ++c)
                t->item(r, c)->setData(Seen, true);
        }
    }
    const QStringList before = rows(w);

    change(w);
    QStringList made;
    for (int r = 0; r < t->rowCount(); ++r) {
        int fresh = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            fresh += !t->item(r, c)->data(Seen).toBool();
        // A row is either kept whole or made whole. A row with only some cells new fails, with its
        // column-1 text in the message.
        QVERIFY2(fresh == 0 || fresh == t->columnCount(), qPrintable(t->item(r, 1)->text()));
        if (fresh)
            made << t->item(r, 1)->text();
    }
    QCOMPARE(made, touched);

    // What the kept rows show is what a table made from scratch shows.
    VmTableWidget scratch("", "", "");
    twoHosts(scratch);
    change(scratch);
    // The scratch widget gets the same replies and change without the earlier table in between, so
    // kept rows must read and mark the same as rows made fresh.
    QCOMPARE(rows(w), rows(scratch));
    QCOMPARE(marks(w), marks(scratch));
    // When nothing was remade and the count of rows held, the text must match the text from before
    // the change too.
    if (touched.isEmpty() && t->rowCount() == before.size())
        QCOMPARE(rows(w), before);
}

// Hosts going and coming all over a long list: the kept rows keep their cells
// and the reader's row, and the table reads as one made from scratch.
void TestVmTableWidget::scatteredChangesMoveKeptRows()
{
    QList<int> first;
    QList<int> next;
    for (int id = 1; id <= 300; ++id) {
        first << id;
        // Every id divisible by 3 is swapped for 1000 plus the id, so 100 hosts go, 100 new ones
        // come, and 200 stay.
        next << (id % 3 == 0 ? 1000 + id : id);
    }
    const auto load = [](VmTableWidget& w, const QList<int>& ids) {
        hostList(w, ids);
        // Only host 200 gets a reply, with one VM. Since 200 % 3 is 2, that host and its VM row
        // survive the swap.
        hostVms(w, 200, QStringLiteral("esx-200"), 4, QString(), {{7, QStringLiteral("web"), 1, 0}});
    };
    VmTableWidget w("", "", "");
    QTableWidget* t = tableOf(w);
    load(w, first);
    // Hosts 1 to 199 have no VM rows, so host 200 is row 199.
    t->selectRow(199); // host 200
    constexpr int Seen = Qt::UserRole + 50;
    {
        const QSignalBlocker quiet(t);
        for (int r = 0; r < t->rowCount(); ++r)
            t->item(r, 1)->setData(Seen, r);
    }

    load(w, next);
    VmTableWidget scratch("", "", ""); // the same store, shown at once
    // The scratch widget takes the first list into its store without a refresh, so its table is
    // first built from the final store.
    scratch.setHostList(EsxiType, first);
    load(scratch, next);
    QCOMPARE(rows(w), rows(scratch));
    int kept = 0;
    for (int r = 0; r < t->rowCount(); ++r)
        kept += t->item(r, 1)->data(Seen).isValid();
    // This counts 200 kept hosts plus VM 7's row, which gives 201.
    QCOMPARE(kept, 201); // two hosts in three and the machine
    QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(t->item(t->selectionModel()->selectedRows().first().row(), 1)->text(),
             QStringLiteral("esx-200"));
}

void TestVmTableWidget::hostStatusLooks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("looks"); // columns 1 to 3

    // On the plain look only the host name is bold. Monitoring off (1) and blocked by
    // authorisation (2) make the row italic and gray.
    const QStringList plain{"bold", "", ""};
    const QStringList off{"bold italic gray", "italic gray", "italic gray"};
    QTest::newRow("0 none reported") << 0 << "esx{host} |  | details" << plain;
    QTest::newRow("1 monitoring off") << 1 << "esx{host} | Nieaktywny{host_status_disabled} | details" << off;
    QTest::newRow("2 blocked by authorisation")
        << 2 << "esx{host} | Nieaktywny (błąd autoryzacji){host_status_dispass} | details" << off;
    QTest::newRow("3 offline") << 3 << "esx{host} | Niedostępny{host_status_offline} | details" << plain;
    QTest::newRow("4 online") << 4 << "esx{host} | Dostępny{host_status_online} | details" << plain;
    QTest::newRow("5 communication error")
        << 5 << "esx{host} | Błąd połączenia{host_status_invalid} | details" << plain;
    QTest::newRow("6 update") << 6 << "esx{host} | Aktualizacja stanu{host_status_update} | details" << plain;
    // The placeholder status strikes out the name and details cells but leaves the status cell
    // unstyled.
    QTest::newRow("7 placeholder") << 7 << "esx{host} | Nieznany/Usunięty{host_status_disabled} | details"
                                   << QStringList{"bold strike gray", "", "strike gray"};
    // Codes outside 0 to 7 give no status text or icon and leave the plain look.
    QTest::newRow("unknown code") << 12 << "esx{host} |  | details" << plain;
    QTest::newRow("negative code") << -1 << "esx{host} |  | details" << plain;
}

void TestVmTableWidget::hostStatusLooks()
{
    QFETCH(int, status);
    QFETCH(QString, row);
    QFETCH(QStringList, looks);
    VmTableWidget w("", "", "");
    hostList(w, {1});
    hostVms(w, 1, "esx", status, "details", {});
    QCOMPARE(rows(w), QStringList{row});
    QTableWidget* t = tableOf(w);
    QCOMPARE((QStringList{look(t->item(0, 1)), look(t->item(0, 2)), look(t->item(0, 3))}), looks);
}

void TestVmTableWidget::vmStateLooks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("pending");
    QTest::addColumn<QString>("cell");

    QTest::newRow("not reported") << 0 << 0 << "";
    QTest::newRow("running") << 1 << 0 << "Uruchomiona{vm_state_running}";
    QTest::newRow("suspended") << 2 << 0 << "Wstrzymana{vm_state_suspended}";
    QTest::newRow("powered off") << 3 << 0 << "Wyłączona{vm_state_poweroff}";
    QTest::newRow("running, reset pending") << 1 << 4 << "Uruchomiona{vm_state_chnanging}";
    QTest::newRow("off, power on pending") << 3 << 1 << "Wyłączona{vm_state_chnanging}";
    // With no state reported, a pending operation still shows the changing icon, with no text.
    QTest::newRow("not reported, pending") << 0 << 2 << "{vm_state_chnanging}";
    QTest::newRow("unknown state") << 9 << 0 << "";
}

void TestVmTableWidget::vmStateLooks()
{
    QFETCH(int, state);
    QFETCH(int, pending);
    QFETCH(QString, cell);
    VmTableWidget w("", "", "");
    hostList(w, {1});
    hostVms(w, 1, "esx", 4, "", {{10, "vm", state, pending}});
    QCOMPARE(rows(w).at(1), QStringLiteral("  vm{vm_mode_normal} | %1 | ").arg(cell));
    QTableWidget* t = tableOf(w);
    // VM name cells carry an indent of 20 in IndentRole and, unlike host names, are not bold.
    QCOMPARE(t->item(1, 1)->data(VmTableWidget::IndentRole).toInt(), 20);
    QCOMPARE(look(t->item(1, 1)), QString());
}

void TestVmTableWidget::mergesStandStillWhileMarking_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("applied");
    // Only the overview context applies merges to the table at once. The two marking contexts keep
    // the rows as they were.
    QTest::newRow("overview") << int(VmTableWidget::NoMarks) << true;
    QTest::newRow("action targets") << int(VmTableWidget::ActionTargets) << false;
    QTest::newRow("manager pick") << int(VmTableWidget::ManagerPick) << false;
}

void TestVmTableWidget::mergesStandStillWhileMarking()
{
    QFETCH(int, context);
    QFETCH(bool, applied);
    VmTableWidget w("", "", "");
    twoHosts(w);
    const QStringList before = rows(w);
    w.setCheckContext(VmTableWidget::CheckContext(context), false);

    // Host 1 goes, host 2 is renamed and switched to status 3 with a single new VM 21, and host 3
    // is added.
    hostList(w, {2, 3});
    // The merges still succeed in the store while the table stands still.
    QVERIFY(w.setHostVms(EsxiType, 2, {21}));
    QVERIFY(w.updateHost(EsxiType, 2, "renamed", 3, ""));
    QVERIFY(w.setVmName(EsxiType, 2, 21, "new"));
    QVERIFY(w.setVmState(EsxiType, 2, 21, 3, 0));
    w.refreshTable();

    if (applied) {
        QCOMPARE(rows(w), (QStringList{"renamed{host} | Niedostępny{host_status_offline} | ",
                                       "  new{vm_mode_normal} | Wyłączona{vm_state_poweroff} | ",
                                       "<HOST ID: 3>{host} |  | "}));
    } else {
        QCOMPARE(rows(w), before);
    }
}

void TestVmTableWidget::placeholdersStandInForVanishedTargets()
{
    VmTableWidget w("", "", "");
    twoHosts(w);
    w.setCheckContext(VmTableWidget::ActionTargets, true);
    // Host 9 is marked both as a host (-1) and for VM 3, host 8 only for VM 4, and host 1 for an
    // unknown VM 99 and for VM 10.
    w.markItems({{EsxiType, 9, {-1, 3}}, {EsxiType, 8, {4}}, {EsxiType, 1, {99, 10}}});
    w.refreshTable();

    // VM 99 appears after host 1's own VMs. The missing hosts 9 and 8 are appended at the end in
    // mark order, each followed by its VMs.
    QCOMPARE(rows(w),
             (QStringList{
                 "esx-a{host} | Dostępny{host_status_online} | Online (7.0)",
                 "  web{vm_mode_normal} | Uruchomiona{vm_state_running} | ",
                 "  db{vm_mode_normal} | Wyłączona{vm_state_poweroff} | ",
                 "  <VM ID: 12>{vm_mode_normal} | Wstrzymana{vm_state_suspended} | ",
                 "  <VM ID: 99>{vm_mode_normal} | Niedostępna/Nieznana/Usunięta{host_status_disabled} | ",
                 "esx-b{host} | Dostępny{host_status_online} | Online (6.7)",
                 "  mail{vm_mode_normal} | Uruchomiona{vm_state_running} | ",
                 "<HOST ID: 9>{host} | Nieznany/Usunięty{host_status_disabled} | ",
                 "  <VM ID: 3>{vm_mode_normal} | Niedostępna/Nieznana/Usunięta{host_status_disabled} | ",
                 "<HOST ID: 8>{host} | Nieznany/Usunięty{host_status_disabled} | ",
                 "  <VM ID: 4>{vm_mode_normal} | Niedostępna/Nieznana/Usunięta{host_status_disabled} | ",
             }));
    // The host of a VM-only target is a placeholder without a mark of its own.
    QCOMPARE(marks(w), QStringLiteral("=o =x =o =o =x =o =o =x =x =o =x"));
    QTableWidget* t = tableOf(w);
    // Row 4 is the VM 99 placeholder: struck out and gray, not bold.
    QCOMPARE(look(t->item(4, 1)), QStringLiteral("strike gray"));
    // Row 7 is host 9's placeholder, bold like any host name.
    QCOMPARE(look(t->item(7, 1)), QStringLiteral("bold strike gray"));
    // Targets come in table order, and within a host the VMs are in row order, so 10 comes before
    // 99.
    QCOMPARE(describe(w.checkedItems()), QStringLiteral("1:1[10,99] 1:9[-1,3] 1:8[4]"));

    // Placeholder rows go along with their marks. The real VM 10 keeps its mark, leaving six rows.
    w.removePlaceholders();
    w.refreshTable();
    QCOMPARE(rows(w).size(), 6);
    QCOMPARE(describe(w.checkedItems()), QStringLiteral("1:1[10]"));

    // Back to the overview: the placeholders go, and with them their marks.
    w.markItems({{EsxiType, 9, {-1}}});
    w.setCheckContext(VmTableWidget::NoMarks, false);
    w.refreshTable();
    QCOMPARE(rows(w).size(), 6);
    QCOMPARE(describe(w.checkedItems()), QString());

    // No placeholders outside the marking contexts.
    w.markItems({{EsxiType, 9, {-1}}});
    QCOMPARE(w.hostList().size(), 2);
}

void TestVmTableWidget::checkedItemsInActionForm_data()
{
    QTest::addColumn<QList<VmActionTarget>>("targets");
    QTest::addColumn<QString>("checked");
    // Each case marks targets in action targets mode and reads them back through describe.
    QTest::newRow("nothing") << QList<VmActionTarget>{} << "";
    QTest::newRow("a host alone") << QList<VmActionTarget>{{EsxiType, 2, {-1}}} << "1:2[-1]";
    QTest::newRow("VMs in list order, host first")
        << QList<VmActionTarget>{{EsxiType, 1, {12, 10, -1}}} << "1:1[-1,10,12]";
    QTest::newRow("hosts in list order")
        << QList<VmActionTarget>{{EsxiType, 2, {20}}, {EsxiType, 1, {11}}} << "1:1[11] 1:2[20]";
    // A target with an empty id list marks neither the host nor any VM.
    QTest::newRow("a target with no ids marks nothing") << QList<VmActionTarget>{{EsxiType, 7, {}}} << "";
}

void TestVmTableWidget::checkedItemsInActionForm()
{
    QFETCH(QList<VmActionTarget>, targets);
    QFETCH(QString, checked);
    VmTableWidget w("", "", "");
    twoHosts(w);
    w.setCheckContext(VmTableWidget::ActionTargets, false);
    w.markItems(targets);
    QCOMPARE(describe(w.checkedItems()), checked);
    // A host is checked exactly when "-1" appears. VMs are found as two-digit ids, which fits
    // every VM id in twoHosts.
    QCOMPARE(w.hasCheckedHost(), checked.contains("-1"));
    QCOMPARE(w.hasCheckedVm(), checked.contains(QRegularExpression("[0-9]{2}")));
}

void TestVmTableWidget::rowBoxesFollowTheContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("headerEnabled");

    // Rows: host 1, VMs 10 11 12, host 2, VM 20; host 1 and VM 11 marked where a context keeps marks.
    QTest::newRow("overview") << int(VmTableWidget::NoMarks) << false << "-o -o -o -o -o -o" << false;
    QTest::newRow("action targets, editable")
        << int(VmTableWidget::ActionTargets) << false << "x o x o o o" << true;
    QTest::newRow("action targets, read only")
        << int(VmTableWidget::ActionTargets) << true << "=x =o =x =o =o =o" << false;
    // While picking a manager, host boxes are disabled and VM boxes checkable. Host 1's mark is
    // not shown there, while VM 11's is.
    QTest::newRow("manager pick, editable")
        << int(VmTableWidget::ManagerPick) << false << "-o o x o -o o" << false;
    QTest::newRow("manager pick, read only")
        << int(VmTableWidget::ManagerPick) << true << "-o -o -x -o -o -o" << false;
}

void TestVmTableWidget::rowBoxesFollowTheContext()
{
    QFETCH(int, context);
    QFETCH(bool, readOnly);
    QFETCH(QString, marks);
    QFETCH(bool, headerEnabled);
    VmTableWidget w("", "", "");
    twoHosts(w);
    w.setCheckContext(VmTableWidget::CheckContext(context), readOnly);
    // Marks are set after the context and before the refresh. Host 1 is marked as a host with -1.
    w.setItemMark(true, EsxiType, 1, -1);
    w.setItemMark(true, EsxiType, 1, 11);
    w.refreshTable();
    QCOMPARE(::marks(w), marks);
    QCOMPARE(child<QCheckBox>(w, "vmHeaderCheckBox")->isEnabled(), headerEnabled);
    // Item data that the box's slot reads back.
    QTableWidget* t = tableOf(w);
    // Row 2 is VM 11. The slot behind a box reads the host type, host id and VM id from these
    // roles.
    QCOMPARE(t->item(2, 0)->data(VmTableWidget::HostTypeRole).toInt(), EsxiType);
    QCOMPARE(t->item(2, 0)->data(VmTableWidget::HostIdRole).toInt(), 1);
    QCOMPARE(t->item(2, 0)->data(VmTableWidget::VmIdRole).toInt(), 11);
    QCOMPARE(t->item(4, 0)->data(VmTableWidget::VmIdRole).toInt(), -1);
}

void TestVmTableWidget::headerBoxMarksAllButProtectedRows_data()
{
    QTest::addColumn<bool>("configReceived");
    QTest::addColumn<QString>("checked");
    // Host 1 online with the manager VM 10, host 2 switched off and marked, host 3 blocked by login failures.
    QTest::newRow("manager known") << true << "1:1[-1,11] 1:2[-1,20] 1:3[30]";
    // Without a configuration, VM 10 is marked like any other VM.
    QTest::newRow("no configuration yet") << false << "1:1[-1,10,11] 1:2[-1,20] 1:3[30]";
}

void TestVmTableWidget::headerBoxMarksAllButProtectedRows()
{
    QFETCH(bool, configReceived);
    QFETCH(QString, checked);
    VmTableWidget w("", "", "");
    hostList(w, {1, 2, 3});
    hostVms(w, 1, "a", 4, "", {{10, "manager", 1, 0}, {11, "x", 1, 0}});
    hostVms(w, 2, "b", 1, "", {{20, "y", 1, 0}});
    hostVms(w, 3, "c", 2, "", {{30, "z", 3, 0}});
    if (configReceived)
        w.setManagementConfig(config(true, 1, 10));
    w.setCheckContext(VmTableWidget::ActionTargets, false);
    // The mark for host 2 comes before the header click, and is the only way that host carries
    // one.
    w.markItems({{EsxiType, 2, {-1}}}); // a switched-off host keeps a mark it had
    w.refreshTable();
    w.resize(700, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    auto* box = child<QCheckBox>(w, "vmHeaderCheckBox");
    QVERIFY(box->isVisible());
    QStyleOptionButton option;
    option.initFrom(box);
    // The click point is the centre of the style's clickable area for the indicator, so the toggle
    // hits the box in any style.
    const QPoint indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    QVERIFY(box->isChecked());
    QCOMPARE(describe(w.checkedItems()), checked);
    // Entry 1 of marks() is VM 10's row.
    QCOMPARE(marks(w).split(' ').at(1), QString(configReceived ? "-o" : "x")); // the manager VM's row

    // A second click clears every mark, host 2's earlier one included.
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    QCOMPARE(describe(w.checkedItems()), QString());
}

void TestVmTableWidget::managerVmLooksAndProtection()
{
    VmTableWidget w("", "", "");
    twoHosts(w);
    // VM 11 (db) becomes the manager. Its row gets the "[MANAGER] " prefix, the master icon and a
    // dark red text.
    w.setManagementConfig(config(true, 1, 11));
    w.refreshTable();
    QCOMPARE(rows(w).at(2),
             QStringLiteral("  [MANAGER] db{vm_mode_master} | Wyłączona{vm_state_poweroff} | "));
    QCOMPARE(look(tableOf(w)->item(2, 1)), QStringLiteral("darkred"));

    // An action aimed at the manager VM: its box is disabled and empty, its mark is kept.
    w.setCheckContext(VmTableWidget::ActionTargets, false);
    w.markItems({{EsxiType, 1, {11, 10}}});
    w.refreshTable();
    // The manager's box is disabled and shown empty. Yet checkedItems still returns VM 11 beside
    // 10.
    QCOMPARE(marks(w), QStringLiteral("o x -o o o o"));
    QCOMPARE(describe(w.checkedItems()), QStringLiteral("1:1[10,11]"));

    // A manager VM that the host no longer reports: struck out, and the gray wins.
    w.setCheckContext(VmTableWidget::ManagerPick, true);
    // VM 15 is not reported by host 1, so a placeholder row for it is added after VM 12.
    w.setManagementConfig(config(true, 1, 15));
    w.markItems({{EsxiType, 1, {15}}});
    w.refreshTable();
    QCOMPARE(rows(w).at(4), QStringLiteral("  [MANAGER] <VM ID: 15>{vm_mode_master} | "
                                           "Niedostępna/Nieznana/Usunięta{host_status_disabled} | "));
    QCOMPARE(look(tableOf(w)->item(4, 1)), QStringLiteral("strike gray"));

    // A physical computer names no manager VM, whatever ids came with it.
    VmTableWidget::ManagementConfig physical = config(false, 1, 11, true);
    physical.host_type = EsxiType;
    w.setManagementConfig(physical);
    // Storing it resets the type and both ids to -1 and clears the UPS flag, while valid stays
    // true.
    QCOMPARE(describe(w.managementConfig()), QStringLiteral("0 -1:-1:-1 0"));
    QVERIFY(w.managementConfig().valid);
}

namespace {
void tab(VmTableWidget& w, int index)
{
    // These helpers drive the tab bar, buttons and combo the same way a user would, so the
    // widget's own slots run.
    child<QTabBar>(w, "vmTabBar")->setCurrentIndex(index);
}
void press(VmTableWidget& w, const char* button)
{
    child<QPushButton>(w, button)->click();
}
void chooseType(VmTableWidget& w, bool vm)
{
    // Index 1 of the combo is a managing VM and index 0 the physical computer.
    child<QComboBox>(w, "vmManagementTypeCombo")->setCurrentIndex(vm ? 1 : 0);
}
} // namespace

void TestVmTableWidget::managementPanel_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("mode");
    // The text the manager line edit must show.
    QTest::addColumn<QString>("managerText");
    // Of combo, line edit, UPS box, Edytuj, Zastosuj, Anuluj, as usability() writes them. What the
    // service holds is read-only while viewed, never greyed: so a long name can be scrolled.
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QStringList>("emitted");

    // With no configuration, Edytuj is disabled, so pressing it leaves the panel viewing (mode 1)
    // with every control greyed.
    QTest::newRow("no configuration: all disabled, physical computer text") << Script([](VmTableWidget& w) {
        tab(w, 1);
        press(w, "vmManagementEditButton");
    }) << 1 << "<Fizyczny Komputer>"
                                                                            << "000000"
                                                                            << "-o -o -o -o -o -o"
                                                                            << QStringList{};

    QTest::newRow("a managing VM without ids shows the invalid text") << Script([](VmTableWidget& w) {
        // A VM configuration with ids of -1 shows the invalid text in the line edit.
        w.setManagementConfig(config(true, -1, -1));
        tab(w, 1);
    }) << 1 << "<INVALID VM ID: HOST ID: -1 - VM ID: -1>"
                                                                      << "rrr100"
                                                                      << "-o -o -o -o -o -o" << QStringList{};

    QTest::newRow("a known VM shows its name, marked read only") << Script([](VmTableWidget& w) {
        // While viewing, the combo, line edit and UPS box are read-only and only Edytuj is usable.
        // VM 11's row shows its mark as disabled.
        w.setManagementConfig(config(true, 1, 11, true));
        tab(w, 1);
    }) << 1 << "db"
                                                                 << "rrr100"
                                                                 << "-o -o -x -o -o -o" << QStringList{};

    QTest::newRow("a known VM without a name shows its ids") << Script([](VmTableWidget& w) {
        w.setManagementConfig(config(true, 1, 12));
        tab(w, 1);
    }) << 1 << "<HOST ID: 1 - VM ID: 12>"
                                                             << "rrr100"
                                                             << "-o -o -o -x -o -o" << QStringList{};

    QTest::newRow("an unknown VM shows as such, with a placeholder row") << Script([](VmTableWidget& w) {
        // VM 77 is unknown on host 2, so a placeholder row appears after mail and carries the
        // mark.
        w.setManagementConfig(config(true, 2, 77));
        tab(w, 1);
    }) << 1 << "<UNKNOWN VM: HOST ID: 2 - VM ID: 77>"
                                                                         << "rrr100"
                                                                         << "-o -o -o -o -o -o -x"
                                                                         << QStringList{};

    QTest::newRow("a physical computer shows no name") << Script([](VmTableWidget& w) {
        // With a physical computer the combo is read-only and the line edit and UPS box are
        // disabled.
        w.setManagementConfig(config(false, -1, -1));
        tab(w, 1);
    }) << 1 << ""
                                                       << "r00100"
                                                       << "-o -o -o -o -o -o" << QStringList{};

    QTest::newRow("editing a VM: its box is usable, Zastosuj ready") << Script([](VmTableWidget& w) {
        w.setManagementConfig(config(true, 1, 11, true));
        tab(w, 1);
        // Editing (mode 2) disables Edytuj, enables Zastosuj and Anuluj, and makes the VM boxes
        // checkable, with host boxes still disabled.
        press(w, "vmManagementEditButton");
    }) << 2 << "db"
                                                                     << "1r1011"
                                                                     << "-o o x o -o o" << QStringList{};

    QTest::newRow("Zastosuj without a change still sends the configuration") << Script([](VmTableWidget& w) {
        w.setManagementConfig(config(true, 1, 11, true));
        tab(w, 1);
        press(w, "vmManagementEditButton");
        // Zastosuj returns the panel to viewing and emits the configuration even though nothing
        // changed.
        press(w, "vmManagementApplyButton");
    }) << 1 << "db"
                                                                             << "rrr100"
                                                                             << "-o -o -x -o -o -o"
                                                                             << QStringList{"1 1:1:11 1"};

    QTest::newRow("choosing the physical computer sends no VM and no UPS switch-off")
        << Script([](VmTableWidget& w) {
               w.setManagementConfig(config(true, 1, 11, true));
               tab(w, 1);
               press(w, "vmManagementEditButton");
               // Switching to the physical computer before Zastosuj sends the type and ids as -1
               // and the UPS flag as off.
               chooseType(w, false);
               press(w, "vmManagementApplyButton");
           })
        << 1 << ""
        << "r00100"
        << "-o -o -o -o -o -o" << QStringList{"0 -1:-1:-1 0"};

    QTest::newRow("the physical computer while editing: boxes off, Zastosuj ready")
        << Script([](VmTableWidget& w) {
               w.setManagementConfig(config(true, 1, 11, true));
               tab(w, 1);
               press(w, "vmManagementEditButton");
               // Without Zastosuj the panel stays in editing, with the line edit and UPS box
               // disabled and every row box off.
               chooseType(w, false);
           })
        << 2 << ""
        << "100011"
        << "-o -o -o -o -o -o" << QStringList{};

    QTest::newRow("the UPS switch-off box goes into the configuration") << Script([](VmTableWidget& w) {
        w.setManagementConfig(config(true, 1, 11, false));
        tab(w, 1);
        press(w, "vmManagementEditButton");
        // Checking the UPS box during the edit turns the sent flag on.
        child<QCheckBox>(w, "vmUpsShutdownCheckBox")->setChecked(true);
        press(w, "vmManagementApplyButton");
    }) << 1 << "db"
                                                                        << "rrr100"
                                                                        << "-o -o -x -o -o -o"
                                                                        << QStringList{"1 1:1:11 1"};

    QTest::newRow("Anuluj discards the edit; Edytuj starts again from the committed one")
        << Script([](VmTableWidget& w) {
               w.setManagementConfig(config(true, 1, 11, true));
               tab(w, 1);
               press(w, "vmManagementEditButton");
               chooseType(w, false);
               // Anuluj restores the combo and UPS box to the committed configuration, and a fresh
               // edit starts from it.
               press(w, "vmManagementCancelButton");
               QCOMPARE(child<QComboBox>(w, "vmManagementTypeCombo")->currentIndex(), 1);
               QVERIFY(child<QCheckBox>(w, "vmUpsShutdownCheckBox")->isChecked());
               press(w, "vmManagementEditButton");
               press(w, "vmManagementApplyButton");
           })
        << 1 << "db"
        << "rrr100"
        << "-o -o -x -o -o -o" << QStringList{"1 1:1:11 1"};

    // The edit waits for its tab as typed: the table shows what the service holds meanwhile.
    QTest::newRow("leaving the tab while editing keeps the edit") << Script([](VmTableWidget& w) {
        w.setManagementConfig(config(true, 1, 11, true));
        tab(w, 1);
        press(w, "vmManagementEditButton");
        chooseType(w, false);
        // Tab 0 hides the management group and tab 2 passes through other content, yet coming back
        // to tab 1 finds the edit with the physical computer still chosen.
        tab(w, 0);
        QVERIFY(!child<QGroupBox>(w, "vmManagementGroup")->isVisibleTo(&w));
        tab(w, 2);
        tab(w, 1);
    }) << 2 << ""
                                                                  << "100011"
                                                                  << "-o -o -o -o -o -o" << QStringList{};

    QTest::newRow("a configuration that arrives while the panel is shown waits for its next update")
        << Script([](VmTableWidget& w) {
               w.setManagementConfig(config(true, 1, 11));
               tab(w, 1);
               // VM 10 arrives while tab 1 is shown. The line edit and marks keep db (VM 11) even
               // after a refresh.
               w.setManagementConfig(config(true, 1, 10));
               w.refreshTable();
           })
        << 1 << "db"
        << "rrr100"
        << "-o -o -x -o -o -o" << QStringList{};

    QTest::newRow("Edytuj outside the management tab does nothing") << Script([](VmTableWidget& w) {
        w.setManagementConfig(config(true, 1, 11));
        tab(w, 1);
        tab(w, 0);
        // The buttons are forced usable so the presses really reach their slots. Outside the
        // management tab those slots leave mode 0 and send nothing.
        child<QPushButton>(w, "vmManagementEditButton")->setEnabled(true);
        press(w, "vmManagementEditButton");
        child<QPushButton>(w, "vmManagementApplyButton")->setEnabled(true);
        press(w, "vmManagementApplyButton");
    }) << 0 << "db"
                                                                    << "000110"
                                                                    << "-o -o -o -o -o -o" << QStringList{};
}

void TestVmTableWidget::managementPanel()
{
    QFETCH(Script, script);
    QFETCH(int, mode);
    QFETCH(QString, managerText);
    QFETCH(QString, enabled);
    QFETCH(QString, marks);
    QFETCH(QStringList, emitted);

    VmTableWidget w("", "", "");
    twoHosts(w);
    // The spy exists before the script runs, so it records every signal_updateManagementOptions
    // that the script causes.
    QSignalSpy spy(&w, &VmTableWidget::signal_updateManagementOptions);
    script(w);

    // Mode 0 is the plain overview tab, 1 viewing the management panel and 2 editing it, as these
    // cases use them.
    QCOMPARE(w.mode(), mode);
    QCOMPARE(child<QLineEdit>(w, "vmManagerLineEdit")->text(), managerText);
    QString state;
    for (const char* name : {"vmManagementTypeCombo", "vmManagerLineEdit", "vmUpsShutdownCheckBox",
                             "vmManagementEditButton", "vmManagementApplyButton", "vmManagementCancelButton"})
        state += usability(child<QWidget>(w, name));
    QCOMPARE(state, enabled);
    // The management group is visible only while viewing or editing.
    QCOMPARE(child<QGroupBox>(w, "vmManagementGroup")->isVisibleTo(&w), mode == 1 || mode == 2);
    QCOMPARE(::marks(w), marks);
    QStringList sent;
    for (const QList<QVariant>& args : qAsConst(spy))
        sent << describe(args.at(0).value<VmTableWidget::ManagementConfig>());
    QCOMPARE(sent, emitted);
    if (!emitted.isEmpty())
        QCOMPARE(describe(w.managementConfig()), emitted.last());
}

// A click on a row's box runs the slot that rebuilds the table, and with it
// deletes the very item whose change is being reported.
void TestVmTableWidget::clickingVmBoxesPicksOneManager()
{
    VmTableWidget w("", "", "");
    twoHosts(w);
    // VM 11 is the committed manager, with the UPS flag off.
    w.setManagementConfig(config(true, 1, 11));
    QSignalSpy spy(&w, &VmTableWidget::signal_updateManagementOptions);
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    tab(w, 1);
    press(w, "vmManagementEditButton");
    QCOMPARE(w.mode(), 2);

    QTableWidget* t = tableOf(w);
    auto* line = child<QLineEdit>(w, "vmManagerLineEdit");
    auto* apply = child<QPushButton>(w, "vmManagementApplyButton");
    const auto click = [t](int row) {
        // Each click hits the table's viewport at the point checkBoxCentre gives for the row, as a
        // user's click on the box would.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, checkBoxCentre(t, row));
    };

    // Marking web takes the mark off db, so only one VM is ever chosen.
    click(1); // web: the mark moves to it
    QCOMPARE(marks(w), QStringLiteral("-o x o o -o o"));
    QCOMPARE(line->text(), QStringLiteral("web"));
    QVERIFY(apply->isEnabled());

    // Clicking the checked box again leaves no manager, which empties the line edit and disables
    // Zastosuj.
    click(1); // web again: no manager chosen
    QCOMPARE(marks(w), QStringLiteral("-o o o o -o o"));
    QCOMPARE(line->text(), QString());
    QVERIFY(!apply->isEnabled());

    // Host rows stay disabled while editing, so the click changes nothing.
    click(0); // a host row's box is disabled
    QCOMPARE(marks(w), QStringLiteral("-o o o o -o o"));

    // The choice may move to a VM of another host.
    click(5); // mail on the other host
    QCOMPARE(marks(w), QStringLiteral("-o o o o -o x"));
    QCOMPARE(line->text(), QStringLiteral("mail"));
    // Picking boxes alone sends nothing; only Zastosuj does.
    QVERIFY(spy.isEmpty());

    press(w, "vmManagementApplyButton");
    QCOMPARE(spy.size(), 1);
    QCOMPARE(describe(spy.first().at(0).value<VmTableWidget::ManagementConfig>()),
             QStringLiteral("1 1:2:20 0"));
    QCOMPARE(w.mode(), 1);
    // Once applied, mail's row shows as the manager, with the prefix and the master icon.
    QCOMPARE(rows(w).at(5),
             QStringLiteral("  [MANAGER] mail{vm_mode_master} | Uruchomiona{vm_state_running} | "));
}

LX_TEST_MAIN(TestVmTableWidget)
#include "tst_vmtablewidget.moc"
