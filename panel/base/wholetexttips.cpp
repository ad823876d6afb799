/*
 * Finds the text that a line edit, a non-editable combo box or an item view cell cuts off, and
 * shows it whole as a tooltip. cutTextAt picks a helper by widget kind. Each helper measures the
 * text with the widget's font against the room its style gives it, and returns the text only when
 * it does not fit. The event filter takes the tooltip event over only when some text came back, so
 * every other tooltip goes on as before.
 */
#include "wholetexttips.h"

#include "itemwidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {

// QLineEdit's own room either side of its text.
constexpr int lineEditMargin = 2;

QString cutLineEdit(const QLineEdit* edit)
{
    // Password and other non-normal echo modes never reveal their text, and empty text has nothing
    // to cut.
    if (edit->echoMode() != QLineEdit::Normal || edit->text().isEmpty())
        return QString();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // The room is the style's contents width less the text margins and QLineEdit's own margin on
    // each side: a 120-pixel contents width with 3-pixel text margins leaves 120 - 6 - 4 = 110
    // pixels.
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                     margins.left() - margins.right() - 2 * lineEditMargin;
    return edit->fontMetrics().horizontalAdvance(edit->text()) > room ? edit->text() : QString();
}

QString cutCombo(const QComboBox* combo)
{
    // Editable combos are skipped here, because their text lies in a line edit of their own.
    if (combo->isEditable() || combo->currentText().isEmpty())
        return QString();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
    // An icon shown before the text needs its own width plus a 4-pixel gap.
    if (!combo->itemIcon(combo->currentIndex()).isNull())
        need += combo->iconSize().width() + 4;
    // The text counts as cut when it needs more than the edit field's width less 2 pixels.
    return need > field.width() - 2 ? combo->currentText() : QString();
}

QString cutItem(const QAbstractItemView* view, const QPoint& pos)
{
    const QModelIndex index = view->indexAt(pos);
    const QString text = index.data(Qt::DisplayRole).toString();
    // A cell whose model gives a tooltip of its own keeps that tooltip.
    if (!index.isValid() || text.isEmpty() || index.data(Qt::ToolTipRole).isValid())
        return QString();
    // The delegate's size hint, taken with the view's item option, is the width the whole cell
    // content needs; it is compared with the cell's visible rectangle.
    const int need = view->itemDelegate(index)->sizeHint(viewItemOption(view), index).width();
    return need > view->visualRect(index).width() ? text : QString();
}

} // namespace

WholeTextTips::WholeTextTips(QObject* parent) : QObject(parent) {}

QString WholeTextTips::cutTextAt(const QWidget* widget, const QPoint& pos)
{
    // A widget's own tooltip always wins over the whole text.
    if (!widget || !widget->toolTip().isEmpty())
        return QString();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return cutLineEdit(edit);
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return cutCombo(combo);
    // Item views get tooltip events on their viewport, so the view is found as the viewport's
    // parent; a view with its own tooltip keeps it.
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget ? widget->parentWidget() : nullptr);
        view && view->viewport() == widget && view->toolTip().isEmpty())
        return cutItem(view, pos);
    return QString();
}

bool WholeTextTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = cutTextAt(widget, help->pos());
    // Returning false lets the event reach the widget as usual.
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), text, widget);
    // Handled here, so the widget itself does not see this tooltip event.
    return true;
}
