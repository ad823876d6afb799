#include "upstreenamedelegate.h"

#include <QHeaderView>
#include <QTreeView>

UpsTreeNameDelegate::UpsTreeNameDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree(tree) {}

QSize UpsTreeNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem drawn = option;
    int depth = tree->rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    const int width = index.column() == 0 ? tree->columnWidth(0) - depth * tree->indentation()
                                          : tree->columnWidth(index.column());
    // The style wraps only within a valid rectangle, and only when told to.
    drawn.rect = QRect(0, 0, qMax(1, width), qMax(1, option.rect.height()));
    if (tree->wordWrap())
        drawn.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(drawn, index);
}
