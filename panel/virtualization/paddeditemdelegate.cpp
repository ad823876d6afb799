/*
 * Draws and sizes item-view cells: the content is shifted right by the pixel indent the item holds
 * in the indent role, and cells with display text get one average character of room on each side.
 * The selection fill and focus frame are painted over the full, unshifted cell. paint and sizeHint
 * use the same two helpers, so a column sized from sizeHint has room for exactly what paint takes
 * away.
 */
#include "paddeditemdelegate.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {
// Pixels to indent, 0 when the cell holds no number there.
int indentOf(const QModelIndex& index)
{
    // An index without a model gets no indent.
    if (!index.model())
        return 0;
    bool ok = false;
    // A value that is not a number, or is zero or negative, gives no indent; for example, 16
    // shifts the content 16 pixels right.
    const int indent = index.model()->data(index, PaddedItemDelegate::IndentRole).toInt(&ok);
    return ok && indent > 0 ? indent : 0;
}

// Room on each side of a cell's text, so that a column fitted to its widest
// text does not put it against the grid. Cells with only a box keep the style's place.
int paddingOf(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A cell with empty display text, such as one holding only a check box, gets no padding, so
    // the box stays where the style puts it.
    if (!index.model() || index.model()->data(index, Qt::DisplayRole).toString().isEmpty())
        return 0;
    return option.fontMetrics.averageCharWidth();
}
} // namespace

PaddedItemDelegate::PaddedItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

PaddedItemDelegate::~PaddedItemDelegate() = default;

void PaddedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem moved(option);
    const int indent = indentOf(index);
    if (indent > 0)
        moved.rect.setLeft(moved.rect.left() + indent);
    const int padding = paddingOf(option, index);
    moved.rect.adjust(padding, 0, -padding, 0);

    // The highlight is filled here over the full option.rect because the base class would paint it
    // only inside the shrunken rect. The colour group follows the item's enabled and active state.
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                   : QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }

    QStyledItemDelegate::paint(painter, moved, index);

    // The focus frame also covers the whole cell; without a widget there is no style to draw it
    // with.
    if ((option.state & QStyle::State_HasFocus) && option.widget) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QSize PaddedItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Grows by exactly what paint takes away: the indent plus the padding on both sides. For
    // example, an indent of 16 and an average character width of 7 add 30 pixels.
    size.rwidth() += indentOf(index) + 2 * paddingOf(option, index);
    return size;
}
