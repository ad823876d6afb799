#pragma once

#include <QList>

class QWidget;

// Tab through a window pane after pane, each whole before the next. A form's
// own order follows the order its widgets were made in, which jumps between panes.
class PaneTabOrder
{
public:
    // panes in the order Tab visits them, from the first pane's first widget round
    // to it again; within a pane the widgets keep their order, and those of no pane
    // come after the last pane.
    static void apply(QWidget* window, const QList<QWidget*>& panes);
};
