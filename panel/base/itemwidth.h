#pragma once

#include <QStringList>
#include <QStyleOptionViewItem>

class QAbstractItemView;
class QFont;

// The options `view` gives its delegate for an item: its font, elision and icon
// size. Measured with other options, a text the view draws whole may seem cut.
QStyleOptionViewItem viewItemOption(const QAbstractItemView* view);

// The width `view`'s delegate needs to draw the widest of `texts` whole in a
// top-level row of `column`: the text and the margins the style draws it with, and
// in a tree's first column the room its branches take. A column or a list sized
// from the font's advance alone is short of the delegate by its margins and by the
// rounding of the advance, and the style then elides a word.
int widestItemWidth(const QAbstractItemView* view, const QStringList& texts, int column = 0);
// The same for items drawn in `font` (a bold heading row).
int widestItemWidth(const QAbstractItemView* view, const QStringList& texts, int column, const QFont& font);
