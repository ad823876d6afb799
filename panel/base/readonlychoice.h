#pragma once

#include <QObject>

class QWidget;

// A choice (a combo box, a check box) that shows a value the user may not change
// there. It stays enabled, so it is drawn in the text's own colour, takes the
// focus and is read out; only what would change it is dropped: clicks, the wheel
// and the keys that pick or toggle. Tab, Escape and Enter still move on or close.
// Qt gives only line edits and text panes a read-only mode of their own.
class ReadOnlyChoice : public QObject
{
    Q_OBJECT

public:
    static void set(QWidget* choice, bool readOnly);
    static bool isReadOnly(const QWidget* choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ReadOnlyChoice(QWidget* choice);

    bool readOnly = false;
};
