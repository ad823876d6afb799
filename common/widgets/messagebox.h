#pragma once

#include <QString>

class QWidget;

// Shows a self-deleting, non-modal information box and returns at once.
// Belongs to the GUI thread.
void showMessageBox(const QString& title, const QString& text);
// The same, centred over the window of `over` (when there is one), which it concerns.
void showMessageBox(const QString& title, const QString& text, QWidget* over);
