#include "dialogsession.h"

#include "link/upssocketcontroller.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {
// A widget through which the user edits a value, or a part of one.
bool isEditor(QWidget* widget, const QWidget* dialog)
{
    for (QWidget* w = widget; w && w != dialog; w = w->parentWidget()) {
        if (qobject_cast<QDialogButtonBox*>(w))
            return false;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractItemView*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w) || qobject_cast<QAbstractSlider*>(w))
            return true;
    }
    return false;
}

// Keys that move or close, and change nothing.
bool changesNothing(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}
} // namespace

DialogSession::DialogSession(QDialog* dialog, Luminorix::UpsSocketController* controller)
    : QObject(dialog), dialog(dialog), dialogObject(dialog), sessionStamp(controller)
{
    setObjectName(QStringLiteral("dialogSession"));
    if (controller) {
        connect(controller->session(), &Luminorix::AdminSession::begun, this, &DialogSession::sessionBegun);
        connect(controller->session(), &Luminorix::AdminSession::ended, this, &DialogSession::ended);
    }
    qApp->installEventFilter(this);
}

const SessionStamp& DialogSession::stamp() const
{
    return sessionStamp;
}

bool DialogSession::save(const std::function<void()>& requests, const QString& from)
{
    if (sessionStamp.send(requests, from))
        return true;
    refused();
    return false;
}

bool DialogSession::confirmSave()
{
    if (sessionStamp.confirmCurrent())
        return true;
    refused();
    return false;
}

bool DialogSession::send(const std::function<void()>& requests)
{
    return sessionStamp.send(requests);
}

bool DialogSession::sendAwaited(const std::function<void()>& requests)
{
    return sessionStamp.sendAwaited(requests);
}

void DialogSession::refused()
{
    // What the user pressed Save for is unsent work, whatever the form shows.
    changed = true;
    saveAgain = sessionStamp.endedHere();
}

void DialogSession::sessionBegun()
{
    if (!sessionStamp.takeUp())
        return;
    emit takenUp();
    if (!std::exchange(saveAgain, false) || !dialog)
        return;
    // After the log-in dialog has closed: the Save runs under the new session.
    QMetaObject::invokeMethod(
        dialog,
        [d = dialog] {
            if (d && d->isVisible())
                d->accept();
        },
        Qt::QueuedConnection);
}

void DialogSession::markChanged()
{
    changed = true;
}

bool DialogSession::hasChanges() const
{
    return changed;
}

bool DialogSession::mayDiscard()
{
    if (!changed || sessionStamp.isCurrent())
        return true;
    // Yes throws the work away: Enter must not.
    return QMessageBox::question(dialog, dialog ? dialog->windowTitle() : QString(),
                                 tr("Sesja administratora zakończyła się, a zmiany wprowadzone w tym oknie "
                                    "nie zostały wysłane. Czy na pewno chcesz je porzucić?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool DialogSession::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (changed || dialog.isNull() || !watched->isWidgetType() ||
        (type != QEvent::KeyPress && type != QEvent::MouseButtonPress))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    if (window != dialogObject || !isEditor(widget, window))
        return false;
    if (type == QEvent::KeyPress && changesNothing(static_cast<QKeyEvent*>(event)))
        return false;
    changed = true;
    return false;
}
