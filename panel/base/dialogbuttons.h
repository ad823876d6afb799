#pragma once

class QPushButton;

// OK and Cancel made as plain buttons look as those of a dialog button box: with
// the icons the style gives a box's buttons, where it gives them any.
void giveDialogButtonIcons(QPushButton* ok, QPushButton* cancel);
