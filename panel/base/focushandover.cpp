#include "focushandover.h"

#include <QApplication>
#include <QWidget>

FocusHandOver::FocusHandOver(const QWidget* scope)
{
    const QWidget* focused = QApplication::focusWidget();
    held = scope && focused && (focused == scope || scope->isAncestorOf(focused));
}

void FocusHandOver::to(QWidget* next) const
{
    if (!held || !next)
        return;
    // A first field that is off (an event list with nothing defined yet) hands on
    // to what Tab reaches from it: the control that makes something to choose.
    QWidget* taker = next;
    while (!taker->isEnabled() || !taker->isVisible() || !(taker->focusPolicy() & Qt::TabFocus)) {
        taker = taker->nextInFocusChain();
        if (taker == next || taker->window() != next->window())
            return;
    }
    taker->setFocus(Qt::OtherFocusReason);
}
