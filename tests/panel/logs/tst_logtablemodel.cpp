/*
 * Qt Test cases for LogTableModel. The model is a fixed grid built either from row and column
 * counts or from a decoded LogPage, and it answers display text from items set on cells or from
 * the page. It also holds a header model, returned under Qt::UserRole at any index and owned by
 * the model, and it names its horizontal headings from that header model's items and their
 * children. CountedItem records each destroyed item's text in a shared list, so the tests can
 * check what is freed, when, and how often. AnyIndexModel exposes createIndex, so indexes can be
 * made outside the grid and passed to data().
 */
#include "panel/logs/logtablemodel.h"
#include "tests/support/lxtest.h"

#include <QPointer>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {
// An item that writes its text into a shared list when it is destroyed.
struct CountedItem : QStandardItem
{
    // The list is not owned and must outlive the item, because the destructor writes into it.
    CountedItem(const QString& text, QStringList* gone) : QStandardItem(text), gone(gone) {}
    // The destructor records text() while the item is still whole, so each entry names the item
    // that was freed.
    ~CountedItem() override { gone->append(text()); }
    QStringList* gone;
};

// Makes indexes anywhere, also outside the grid, as a careless view might.
struct AnyIndexModel : LogTableModel
{
    using LogTableModel::createIndex;
    using LogTableModel::LogTableModel;
};
} // namespace

// Each `_data` slot fills the table of rows for the test slot of the same name, and QFETCH reads
// one row at a time.
class TestLogTableModel : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void cells_data();
    void cells();
    void headerModelAtAnyIndex();
    void columnsNamedByTheirHeadings();
    void itemsOutsideTheGridAreRefused_data();
    void itemsOutsideTheGridAreRefused();
    void refillingACellFreesTheFirstItem();
    void cellsOfADecodedPage();
    void destructionFreesEverythingOnce();
};

void TestLogTableModel::sizes_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("columnCount");

    QTest::newRow("3 x 5") << 3 << 5 << 3 << 5;
    // No rows, no columns: a page with only its header line shows nothing.
    QTest::newRow("0 x 5") << 0 << 5 << 0 << 0;
    // Unlike the zero-rows case, the rows stay when there are no columns: 2 x 0 gives a row count
    // of 2 and a column count of 0.
    QTest::newRow("2 x 0") << 2 << 0 << 2 << 0;
    // Negative counts are clamped to zero rather than kept.
    QTest::newRow("negative counts") << -1 << -4 << 0 << 0;
}

void TestLogTableModel::sizes()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, rowCount);
    QFETCH(int, columnCount);

    LogTableModel model(rows, columns);
    QCOMPARE(model.rowCount(), rowCount);
    QCOMPARE(model.columnCount(), columnCount);
    // The parent is not looked at.
    QCOMPARE(model.rowCount(model.index(0, 0)), rowCount);
}

void TestLogTableModel::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("filled") << 0 << 1 << int(Qt::DisplayRole) << QVariant(QStringLiteral("230"));
    QTest::newRow("number as text") << 1 << 2 << int(Qt::DisplayRole) << QVariant(QStringLiteral("42"));
    QTest::newRow("not filled") << 1 << 0 << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("other role") << 0 << 1 << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("edit role") << 0 << 1 << int(Qt::EditRole) << QVariant();
    QTest::newRow("row past the grid") << 2 << 0 << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("column past the grid") << 0 << 3 << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("invalid index") << -1 << -1 << int(Qt::DisplayRole) << QVariant();
}

void TestLogTableModel::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);

    // The grid is 2 x 3. Cell (0,1) holds text, cell (1,2) holds the int 42 in DisplayRole, and
    // every other cell is empty.
    AnyIndexModel model(2, 3);
    model.setItem(0, 1, new QStandardItem(QStringLiteral("230")));
    auto* number = new QStandardItem;
    number->setData(42, Qt::DisplayRole);
    model.setItem(1, 2, number);

    // Indexes outside the grid are made by hand: the model must not read past it.
    const QModelIndex index = row < 0 ? QModelIndex() : model.createIndex(row, column);
    const QVariant read = model.data(index, role);
    QCOMPARE(read, value);
    // A found value must come back as a QString, so the number 42 is handed out as the text "42",
    // not as an int.
    if (value.isValid())
        QCOMPARE(read.userType(), int(QMetaType::QString));
}

void TestLogTableModel::headerModelAtAnyIndex()
{
    LogTableModel model(1, 1);
    // With no header model set, UserRole still gives a valid QObject* variant, and it holds null.
    QVariant answer = model.data(QModelIndex(), Qt::UserRole);
    QCOMPARE(answer.userType(), int(QMetaType::QObjectStar));
    QCOMPARE(answer.value<QObject*>(), nullptr);

    auto* header = new QStandardItemModel;
    // QPointer becomes null when the watched object is deleted, which shows whether the model
    // freed it.
    QPointer<QStandardItemModel> watch(header);
    model.setHeaderModel(header);
    QCOMPARE(model.data(QModelIndex(), Qt::UserRole).value<QObject*>(), header);
    // The header model is given for a valid cell index too, not only for the invalid one.
    QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).value<QObject*>(), header);

    // A second header model replaces the first, which the model owned.
    model.setHeaderModel(new QStandardItemModel);
    QVERIFY(watch.isNull());
}

// A screen reader reads a column by the model's heading: the header view paints
// its own model, whose phases stand under their heading.
void TestLogTableModel::columnsNamedByTheirHeadings()
{
    LogTableModel model(1, 4);
    // Without a header model, horizontal headings are column numbers counted from 1.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
    // The header has 3 items but the model has 4 columns. The grouped item's two children take one
    // column each, so the mapping is Data to 0, the two phases to 1 and 2, and Temperatura to 3.
    // Each child is named after its parent, then a space, then its own text.
    auto* header = new QStandardItemModel(1, 3);
    header->setItem(0, 0, new QStandardItem(QStringLiteral("Data")));
    auto* grouped = new QStandardItem(QStringLiteral("Obciążenie"));
    grouped->setChild(0, 0, new QStandardItem(QStringLiteral("L1")));
    grouped->setChild(0, 1, new QStandardItem(QStringLiteral("L2")));
    header->setItem(0, 1, grouped);
    header->setItem(0, 2, new QStandardItem(QStringLiteral("Temperatura")));
    model.setHeaderModel(header);
    QStringList names;
    for (int column = 0; column < 4; ++column)
        names << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("Data"), QStringLiteral("Obciążenie L1"),
                                 QStringLiteral("Obciążenie L2"), QStringLiteral("Temperatura")}));
    // Rows keep their numbers.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
}

void TestLogTableModel::itemsOutsideTheGridAreRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("stored");

    QTest::newRow("inside") << 1 << 2 << true;
    QTest::newRow("row past") << 2 << 0 << false;
    QTest::newRow("column past") << 0 << 3 << false;
    QTest::newRow("negative row") << -1 << 0 << false;
    QTest::newRow("negative column") << 0 << -1 << false;
}

void TestLogTableModel::itemsOutsideTheGridAreRefused()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, stored);

    QStringList gone;
    {
        LogTableModel model(2, 3);
        auto* item = new CountedItem(QStringLiteral("x"), &gone);
        QStandardItem* result = model.setItem(row, column, item);
        // setItem returns the item when it is stored and nullptr when the cell lies outside the 2
        // x 3 grid.
        QCOMPARE(result, stored ? item : nullptr);
        QCOMPARE(gone.isEmpty(), stored); // a refused item is freed at once
        if (stored)
            QCOMPARE(model.data(model.index(row, column)).toString(), QStringLiteral("x"));
    }
    // Whether it was refused or stored, the item is freed exactly once by the end of the scope: at
    // once if refused, or with the model if stored.
    QCOMPARE(gone, QStringList{QStringLiteral("x")});
}

void TestLogTableModel::refillingACellFreesTheFirstItem()
{
    QStringList gone;
    {
        LogTableModel model(1, 1);
        auto* first = new CountedItem(QStringLiteral("first"), &gone);
        model.setItem(0, 0, first);
        // Setting the very same pointer again must not delete it, or the cell would point at freed
        // memory.
        model.setItem(0, 0, first); // the same item again is kept, not freed
        QVERIFY(gone.isEmpty());
        // A different item replaces the first and frees it straight away.
        model.setItem(0, 0, new CountedItem(QStringLiteral("second"), &gone));
        QCOMPARE(gone, QStringList{QStringLiteral("first")});
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("second"));
    }
    QCOMPARE(gone, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

void TestLogTableModel::cellsOfADecodedPage()
{
    // The first line gives three column names, and the next two lines become the rows.
    // "d;on_battery" fills only two cells, and "e;stop;3;4" has one field more than there are
    // columns.
    const LogPage page = LogPage::decode(QStringLiteral("parameters"),
                                         {QStringLiteral("date;device_status;x"),
                                          QStringLiteral("d;on_battery"), QStringLiteral("e;stop;3;4")});
    AnyIndexModel model(page);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(model.index(0, 0)), QVariant(QStringLiteral("d")));
    // The model shows the same text the page gives for the cell.
    QCOMPARE(model.data(model.index(0, 1)), QVariant(page.cell(0, 1)));
    QCOMPARE(model.data(model.index(0, 2)), QVariant()); // past the short line
    QCOMPARE(model.data(model.index(1, 2)), QVariant(QStringLiteral("3")));
    // index() would give an invalid index for column 3, so createIndex is used to ask for the
    // fourth field anyway.
    QCOMPARE(model.data(model.createIndex(1, 3)), QVariant()); // the line's extra cell is no column
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole), QVariant());
    // An item set on a cell shows instead of the page's text.
    model.setItem(1, 0, new QStandardItem(QStringLiteral("item")));
    QCOMPARE(model.data(model.index(1, 0)), QVariant(QStringLiteral("item")));
    // Setting nullptr returns nullptr and takes the item away, so the page's own text "e" shows
    // again.
    QCOMPARE(model.setItem(1, 0, nullptr), nullptr);
    QCOMPARE(model.data(model.index(1, 0)), QVariant(QStringLiteral("e")));
}

void TestLogTableModel::destructionFreesEverythingOnce()
{
    QStringList gone;
    int headerModelsGone = 0;
    {
        // The header model gets six items: date, voltage with its three children L1 to L3, and
        // state. Two cells get items as well.
        auto* model = new LogTableModel(2, 5);
        auto* header = new QStandardItemModel;
        connect(header, &QObject::destroyed, [&] { ++headerModelsGone; });
        header->setItem(0, 0, new CountedItem(QStringLiteral("date"), &gone));
        auto* group = new CountedItem(QStringLiteral("voltage"), &gone);
        for (int c = 0; c < 3; ++c)
            group->setChild(0, c, new CountedItem(QStringLiteral("L%1").arg(c + 1), &gone));
        header->setItem(0, 1, group);
        header->setItem(0, 2, new CountedItem(QStringLiteral("state"), &gone));
        model->setHeaderModel(header);
        model->setItem(0, 0, new CountedItem(QStringLiteral("cell 0,0"), &gone));
        model->setItem(1, 4, new CountedItem(QStringLiteral("cell 1,4"), &gone));
        // Deleting the model alone must free the header model and every item in it and in the
        // grid.
        delete model;
    }
    QCOMPARE(headerModelsGone, 1);
    // Eight names in all: the six header items plus the two cell items, each recorded once.
    QCOMPARE(gone.size(), 8);
    // The header items may be freed in any order among themselves, so only their set is compared,
    // but all six come before the cells.
    QCOMPARE(QSet<QString>(gone.begin(), gone.begin() + 6),
             (QSet<QString>{"date", "voltage", "L1", "L2", "L3", "state"}));
    // Then the cells, row by row.
    QCOMPARE(gone.mid(6), (QStringList{QStringLiteral("cell 0,0"), QStringLiteral("cell 1,4")}));
}

LX_TEST_MAIN(TestLogTableModel)
#include "tst_logtablemodel.moc"
