/*
 * Gives each tree row the height its name needs at the width it is actually drawn in. sizeHint
 * works out that width and keeps measured sizes by name, width and icon size. It drops them all
 * when the column width, the wrapping, the font or the decoration size changes. Only an unseen
 * combination goes to measure, which asks the base delegate at that width.
 */
#include "upstreenamedelegate.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeView>

UpsTreeNameDelegate::UpsTreeNameDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree(tree) {}

QSize UpsTreeNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A decorated root indents top-level rows too, and each ancestor adds one more step. For
    // example, a member under a top-level device in a 300-pixel column with an indentation of 20
    // has depth 2 and gets 260.
    int depth = tree->rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    const int columnWidth = tree->columnWidth(index.column());
    const int width = index.column() == 0 ? columnWidth - depth * tree->indentation() : columnWidth;

    if (columnWidth != measuredColumnWidth || tree->wordWrap() != measuredWrapped ||
        option.font != measuredFont || option.decorationSize != measuredDecoration) {
        measured.clear();
        measuredColumnWidth = columnWidth;
        measuredWrapped = tree->wordWrap();
        measuredFont = option.font;
        measuredDecoration = option.decorationSize;
    }
    // The status shows as the icon, whose size alone counts.
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const Key key{index.data(Qt::DisplayRole).toString(), width,
                  icon.isNull() ? QSize() : icon.actualSize(option.decorationSize)};
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    const QSize size = measure(option, index, width);
    measured.insert(key, size);
    return size;
}

QSize UpsTreeNameDelegate::measure(const QStyleOptionViewItem& option, const QModelIndex& index,
                                   int width) const
{
    QStyleOptionViewItem drawn = option;
    // The style wraps only within a valid rectangle, and only when told to.
    drawn.rect = QRect(0, 0, qMax(1, width), qMax(1, option.rect.height()));
    if (tree->wordWrap())
        drawn.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(drawn, index);
}
