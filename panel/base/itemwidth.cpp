#include "itemwidth.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

int widestItemWidth(const QAbstractItemView* view, const QStringList& texts, int column)
{
    // The delegate reads its text from an index: a model of one row per text.
    QStandardItemModel model(texts.size(), column + 1);
    for (int row = 0; row < texts.size(); ++row)
        model.setData(model.index(row, column), texts.at(row));
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.textElideMode = view->textElideMode();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
    if (!delegate)
        delegate = view->itemDelegate();
    int widest = 0;
    for (int row = 0; row < texts.size(); ++row)
        widest = qMax(widest, delegate->sizeHint(option, model.index(row, column)).width());
    const auto* tree = qobject_cast<const QTreeView*>(view);
    if (tree && tree->rootIsDecorated() && column == tree->treePosition())
        widest += tree->indentation();
    return widest;
}
