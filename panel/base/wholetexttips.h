#pragma once

#include <QObject>

class QWidget;

// A value cut by its field or cell (a model, a computer's name, a folder) is shown
// whole in a tip where the pointer rests on it, in every window of the application;
// installed on the application by the program's start. A widget's own tip stays.
class WholeTextTips : public QObject
{
    Q_OBJECT

public:
    explicit WholeTextTips(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The whole text `widget` would tip at `pos` (its own coordinates): empty where
    // what lies there is shown whole, or the widget has a tip of its own.
    static QString cutTextAt(const QWidget* widget, const QPoint& pos);
};
