/*
 * Makes a widget read-only by installing a filter object as its direct child, found again by
 * object name, so no state is kept outside the widget. set creates the filter only when turning
 * read-only on; later calls just flip its flag. The filter is deleted with the widget, its parent.
 * isReadOnly is false when there is no widget or no filter.
 */
#include "readonlychoice.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {
const char filterName[] = "readOnlyChoice";

ReadOnlyChoice* filterOf(const QWidget* choice)
{
    return choice ? choice->findChild<ReadOnlyChoice*>(QLatin1String(filterName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Keys that move the focus on or close the window: they change no value.
bool movesOn(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}
} // namespace

ReadOnlyChoice::ReadOnlyChoice(QWidget* choice) : QObject(choice)
{
    setObjectName(QLatin1String(filterName));
    choice->installEventFilter(this);
}

void ReadOnlyChoice::set(QWidget* choice, bool readOnly)
{
    ReadOnlyChoice* filter = filterOf(choice);
    if (!filter) {
        // A widget that never had a filter is already not read-only, so nothing is created.
        if (!readOnly)
            return;
        filter = new ReadOnlyChoice(choice);
    }
    // A filter switched off stays installed, and eventFilter then passes every event on.
    filter->readOnly = readOnly;
    // As a read-only line edit tells it to assistive tools and style sheets.
    choice->setProperty("readOnly", readOnly);
}

bool ReadOnlyChoice::isReadOnly(const QWidget* choice)
{
    const ReadOnlyChoice* filter = filterOf(choice);
    return filter && filter->readOnly;
}

bool ReadOnlyChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (!readOnly)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Returning true swallows the event before the widget sees it.
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Press and release are both dropped unless the key moves on, so Space or an arrow never
        // reaches the widget while Tab does.
        return !movesOn(static_cast<QKeyEvent*>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}
