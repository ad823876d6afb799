/*
 * Reorders a window's Tab chain by grouping its stops by the pane that holds them.
 */
#include "panetaborder.h"

#include <QWidget>
#include <algorithm>

void PaneTabOrder::apply(QWidget* window, const QList<QWidget*>& panes)
{
    // Walks up from the widget to the nearest ancestor that is a pane; a widget inside no pane
    // gets panes.size(), which sorts it after every pane.
    const auto paneOf = [&panes](QWidget* widget) {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            const int index = int(panes.indexOf(w));
            if (index >= 0)
                return index;
        }
        return int(panes.size());
    };
    // Every widget Tab may stop at, also those hidden or disabled for now.
    QList<QPair<int, QWidget*>> stops;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // Widgets with a focus proxy pass their focus on to it and are left out, as are widgets of
        // other top-level windows.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == window)
            stops.append({paneOf(w), w});
    }
    // A stable sort keeps each pane's widgets in their existing chain order.
    std::stable_sort(
        stops.begin(), stops.end(),
        [](const QPair<int, QWidget*>& a, const QPair<int, QWidget*>& b) { return a.first < b.first; });
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1).second, stops.at(i).second);
}
