#include "panelstyle.h"

#include <QStyleFactory>

PanelStyle::PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QSize PanelStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                   const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type == CT_PushButton) {
        const int padded = contents.width() + 2 * pixelMetric(PM_ButtonMargin, option, widget) +
                           2 * pixelMetric(PM_DefaultFrameWidth, option, widget);
        size.setWidth(qMax(size.width(), padded));
    }
    return size;
}
