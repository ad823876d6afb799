/*
 * Gives plain OK and Cancel buttons the style's standard dialog icons, but only where the style's
 * hint says box buttons have icons.
 */
#include "dialogbuttons.h"

#include <QPushButton>
#include <QStyle>

void giveDialogButtonIcons(QPushButton* ok, QPushButton* cancel)
{
    QStyle* style = ok->style();
    if (!style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, ok))
        return;
    ok->setIcon(style->standardIcon(QStyle::SP_DialogOkButton, nullptr, ok));
    cancel->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton, nullptr, cancel));
}
