#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// Shows a self-deleting, non-modal information box and returns at once, with
// the box, for a caller that may have to close it when what it said is over.
// Belongs to the GUI thread.
QMessageBox* showMessageBox(const QString& title, const QString& text);
// The same, centred over the window of `over` (when there is one), which it concerns.
QMessageBox* showMessageBox(const QString& title, const QString& text, QWidget* over);
