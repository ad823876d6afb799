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
    if (held && next && next->isEnabled())
        next->setFocus(Qt::OtherFocusReason);
}
