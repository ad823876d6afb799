/*
 * Asks the box's own style where a group box's contents lie, using an option filled in from the
 * box the way its painting would be; the room and the text top are fixed pixel offsets from that
 * rectangle.
 */
#include "groupboxroom.h"

#include <QGroupBox>
#include <QStyle>

QStyleOptionGroupBox groupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(box->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return option;
}

QRect groupBoxContents(const QGroupBox* box)
{
    const QStyleOptionGroupBox option = groupBoxOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
}

QRect groupBoxRoom(const QGroupBox* box)
{
    // E.g. contents at top 20, left 3 give room from top 18, left 1.
    return groupBoxContents(box).adjusted(-2, -2, 2, 2);
}

int groupBoxTextTop(const QGroupBox* box)
{
    // E.g. contents top 20 gives 22.
    return groupBoxContents(box).top() + 2;
}
