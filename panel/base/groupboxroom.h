#pragma once

#include <QRect>
#include <QStyleOptionGroupBox>

class QGroupBox;

// The option a group box is painted with (its title, alignment, lines and check
// box), for asking the style where each of its parts lies. QGroupBox keeps its own
// to itself.
QStyleOptionGroupBox groupBoxOption(const QGroupBox* box);

// Where the style puts a group box's contents: 3 px inside its lines, below its title.
QRect groupBoxContents(const QGroupBox* box);

// The room inside a group box's lines and below its title that what it holds may
// use: 2 of the 3 px the style keeps inside the lines may be used.
QRect groupBoxRoom(const QGroupBox* box);

// Where a text without a frame of its own (a label) may begin in a group box: a field's
// frame sets it apart from the line, a bare text keeps 2 px more below the contents' top
// or reads as written on the line.
int groupBoxTextTop(const QGroupBox* box);
