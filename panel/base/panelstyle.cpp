/*
 * Wraps Fusion in a proxy that changes two cases. A push button is at least its contents plus a
 * button margin and a frame width on each side. A non-editable combo box with no current index
 * paints its placeholder itself. Everything else goes to Fusion.
 */
#include "panelstyle.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

PanelStyle::PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QSize PanelStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                   const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type == CT_PushButton) {
        // For example, contents 60, margin 6 and frame 2 give 60 + 12 + 4 = 76; Fusion's width is
        // kept when it is already wider.
        const int padded = contents.width() + 2 * pixelMetric(PM_ButtonMargin, option, widget) +
                           2 * pixelMetric(PM_DefaultFrameWidth, option, widget);
        size.setWidth(qMax(size.width(), padded));
    }
    return size;
}

void PanelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (element == CE_ComboBoxLabel && combo && box && combo->currentIndex() < 0 && !box->editable &&
        !combo->placeholderText().isEmpty()) {
        const QRect field =
            subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget).adjusted(1, 0, -1, 0);
        // Saving and restoring keeps the clip and pen from leaking into the rest of the combo
        // box's painting.
        painter->save();
        painter->setClipRect(field);
        painter->setPen(box->palette.color(QPalette::PlaceholderText));
        // visualAlignment turns the left alignment into right for a right-to-left box.
        painter->drawText(field, int(visualAlignment(box->direction, Qt::AlignLeft | Qt::AlignVCenter)),
                          combo->placeholderText());
        painter->restore();
        // Fusion's own label drawing is skipped for this case.
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
