/*
 * Serves a fixed grid of log cells to a table view, taking each cell's text from an item set into
 * it or, lacking one, from the decoded page read when asked for. The header model travels under
 * Qt::UserRole, and headerData flattens its two levels into one text per column. Items sit in a
 * sparse map keyed by (row, column) and, like the header model, are deleted by this model.
 */
#include "logtablemodel.h"

#include <QStandardItem>
#include <QStandardItemModel>

// Negative sizes become 0, so the grid never reports a negative count.
LogTableModel::LogTableModel(int rows, int columns, QObject* parent)
    : QAbstractTableModel(parent), rows(qMax(0, rows)), columns(qMax(0, columns))
{
}

LogTableModel::LogTableModel(const LogPage& page, QObject* parent)
    : QAbstractTableModel(parent), page(page), rows(page.rowCount()), columns(page.columnCount)
{
}

LogTableModel::~LogTableModel()
{
    delete headerModel;            // with every header item, once each
    for (const auto& cell : items) // row by row, left to right
        delete cell.second;
}

int LogTableModel::rowCount(const QModelIndex&) const
{
    return rows;
}

int LogTableModel::columnCount(const QModelIndex&) const
{
    return rows == 0 ? 0 : columns;
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !headerModel)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A heading with sub-headings stands over one column of each.
    int first = 0;
    // Example: heading A with three children, then B with none: sections 0 to 2 give "A" plus each
    // sub-heading, section 3 gives "B" alone.
    for (int p = 0; p < headerModel->columnCount(); ++p) {
        const QStandardItem* heading = headerModel->item(0, p);
        if (!heading)
            continue;
        // A heading without children still covers one column.
        const int span = qMax(1, heading->columnCount());
        if (section < first + span) {
            const QStandardItem* sub = heading->child(0, section - first);
            return sub ? QStringLiteral("%1 %2").arg(heading->text(), sub->text()) : heading->text();
        }
        first += span;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::UserRole)
        return QVariant::fromValue<QObject*>(headerModel);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return QVariant();
    // An item outranks the page's cell and answers only the display role: it gives no tooltip.
    if (!items.empty()) {
        const auto found = items.find({row, column});
        if (found != items.end())
            return role == Qt::DisplayRole ? found->second->data(Qt::DisplayRole).toString() : QVariant();
    }
    // A grid made with explicit sizes may have more rows than its page; those rows show nothing.
    if (row >= page.rowCount())
        return QVariant();
    if (role == Qt::ToolTipRole) {
        // Only a cell shown cut has more to tell.
        if (page.cellLength(row, column) <= LogPage::shownLength)
            return QVariant();
        return page.cell(row, column, LogPage::tipLength);
    }
    const QString text = page.shownCell(row, column);
    if (!text.isNull())
        return text;
    return QVariant();
}

void LogTableModel::setHeaderModel(QStandardItemModel* model)
{
    if (model == headerModel)
        return;
    delete headerModel;
    headerModel = model;
}

QStandardItem* LogTableModel::setItem(int row, int column, QStandardItem* item)
{
    if (row < 0 || row >= rows || column < 0 || column >= columns) {
        delete item;
        return nullptr;
    }
    if (!item) { // an empty cell
        const auto found = items.find({row, column});
        if (found != items.end()) {
            delete found->second;
            items.erase(found);
        }
        return nullptr;
    }
    // The subscript inserts a null slot for a new cell, and deleting null does nothing.
    QStandardItem*& cell = items[{row, column}];
    if (cell != item) {
        delete cell; // a cell is filled once; a second item replaces the first
        cell = item;
    }
    return item;
}
