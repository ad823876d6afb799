#pragma once

#include <QRect>
#include <QStyleOptionGroupBox>

class QGroupBox;

// The option a group box is painted with (its title, alignment, lines and check
// box), for asking the style where each of its parts lies. QGroupBox keeps its own
// to itself.
QStyleOptionGroupBox groupBoxOption(const QGroupBox* box);

// The room inside a group box's lines and below its title that what it holds may
// use: the style keeps its contents 3 px inside the lines, 2 of them may be used.
QRect groupBoxRoom(const QGroupBox* box);
