#pragma once

#include <QSize>

class QWidget;

// A form placed by hand is drawn for one font. When the font in use is larger, the
// layout in `holder` needs more room than the form gave it: the holder grows by
// what is missing, siblings of the same place and width widen with it, those to
// its right or below move along. Returns the room added (nothing when it fits).
// `Least` grows only by what the layout cannot do without, so that a form keeps its
// drawn size wherever its fields may give up room to their labels.
enum class TextRoom
{
    Wanted,
    Least
};

QSize growToText(QWidget* holder, TextRoom room = TextRoom::Wanted);

// The same for a holder placed directly in `window`, which grows by as much,
// keeping a fixed size fixed.
void growWindowToText(QWidget* window, QWidget* holder, TextRoom room = TextRoom::Wanted);

// Lays out a form placed by hand (`container` and what it holds, deepest first)
// again for the font in use: each item grows to what its text and its layout need,
// a group box's items move down off its larger title, and what lies to the right
// of or below a grown item moves along. Nothing shrinks and empty room is not
// scaled. Returns how much further right and down the items now reach.
QSize growHandPlaced(QWidget* container, TextRoom room = TextRoom::Wanted);

// Fixes the size of a window whose form is placed by hand: the form was drawn for a
// 9 pt font at 96 dpi, and it grows by what its content needs of the font in use.
void fixSizeToFont(QWidget* window);
