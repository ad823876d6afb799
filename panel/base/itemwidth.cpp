/*
 * Measures item widths with the view's own delegate instead of font metrics. The texts are put
 * into a throwaway model, and each index is sized with the options the view itself hands its
 * delegate; the largest width wins. viewItemOption builds those options, and both public overloads
 * go through widest, the font overload setting that font on every row.
 */
#include "itemwidth.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>

namespace {

int widest(const QAbstractItemView* view, const QStringList& texts, int column, const QFont* font)
{
    // The delegate reads its text (and font) from an index: a model of one row per text.
    QStandardItemModel model(texts.size(), column + 1);
    for (int row = 0; row < texts.size(); ++row) {
        model.setData(model.index(row, column), texts.at(row));
        if (font)
            model.setData(model.index(row, column), *font, Qt::FontRole);
    }
    const QStyleOptionViewItem option = viewItemOption(view);
    // A column's own delegate takes precedence over the view-wide one, as when the view draws.
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
    if (!delegate)
        delegate = view->itemDelegate();
    int width = 0;
    for (int row = 0; row < texts.size(); ++row)
        width = qMax(width, delegate->sizeHint(option, model.index(row, column)).width());
    const auto* tree = qobject_cast<const QTreeView*>(view);
    // Only the column holding the branches is indented; for example, a text sized at 100 in a
    // decorated tree with indentation 20 needs 120.
    if (tree && tree->rootIsDecorated() && column == tree->treePosition())
        width += tree->indentation();
    return width;
}

} // namespace

QStyleOptionViewItem viewItemOption(const QAbstractItemView* view)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.textElideMode = view->textElideMode();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    // An invalid icon size, one the view never set, falls back to the style's small icon size.
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    return option;
}

int widestItemWidth(const QAbstractItemView* view, const QStringList& texts, int column)
{
    return widest(view, texts, column, nullptr);
}

int widestItemWidth(const QAbstractItemView* view, const QStringList& texts, int column, const QFont& font)
{
    return widest(view, texts, column, &font);
}
