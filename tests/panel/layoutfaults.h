#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// What a person cannot read in `window` as it is laid out now: texts of labels, buttons, check
// and radio boxes, group-box titles, combo items, header sections and view items wider than the
// room they get (a push button's text also when it comes closer to its frame than the style's
// button margin; a field's value or an item's text cut short passes where the tip the application
// shows for it holds it whole, unless it is one of the program's own texts), a combo box's placeholder that
// is set but not drawn, visible children that reach outside their visible parent or that a frame further up
// cuts, scroll bars with nothing to scroll (a sideways one too where all it scrolls to is empty room), rows
// and content below the bottom of a view that does not scroll, a pane that cannot be clicked into holding
// more than it shows, a text pane scrolled away from its first line, a line edit whose text is wider than the
// field, a combo box showing none of its entries, a label's text that runs into the label or field beside it,
// fields stacked in one column a few pixels out of line, coloured words, labels and a bar's value below 4.5:1
// contrast with what lies behind them, and a bar's value in two colours. Also items lying over the frame or
// title of the group box or framed panel that holds them (a label's text also where it
// begins closer under a group box's line than `groupBoxTextTop`), and a text a scroll area's bottom edge cuts
// through at its opening where the window could be taller on `screen` (by default the window's screen's
// available room). An item's text is measured by what its ellipsis hides. Each fault reads "path: what", the
// path being the object names from the window down ("upsBox/firmwareLabel").
QStringList layoutFaults(QWidget* window, const QRect& screen = QRect());

// The object-name path of `widget` below `window`.
QString widgetPath(const QWidget* window, const QWidget* widget);
