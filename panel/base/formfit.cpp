#include "formfit.h"

#include <QFont>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace {

// The pixel size of the font the forms were drawn for.
constexpr double drawnFontPixels = 12.0;

int scaled(int length, double factor)
{
    return length >= QWIDGETSIZE_MAX ? length : qRound(length * factor);
}

QSize scaled(const QSize& size, double factor)
{
    return QSize(scaled(size.width(), factor), scaled(size.height(), factor));
}

// Children a layout does not place keep their drawn places, scaled; their limits
// were drawn for the same font.
void scaleHandPlaced(QWidget* parent, double factor)
{
    const QObjectList children = parent->children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        const bool placedByHand = !parent->layout() || parent->layout()->indexOf(child) < 0;
        const QRect place = child->geometry();
        child->setMinimumSize(scaled(child->minimumSize(), factor));
        child->setMaximumSize(scaled(child->maximumSize(), factor));
        if (placedByHand) {
            child->setGeometry(scaled(place.x(), factor), scaled(place.y(), factor),
                               scaled(place.width(), factor), scaled(place.height(), factor));
        }
        scaleHandPlaced(child, factor);
    }
}

} // namespace

QSize growToText(QWidget* holder, TextRoom room)
{
    QWidget* parent = holder ? holder->parentWidget() : nullptr;
    if (!parent || !holder->layout())
        return QSize(0, 0);
    const QSize need =
        room == TextRoom::Least ? holder->layout()->totalMinimumSize() : holder->layout()->totalSizeHint();
    const QSize missing(qMax(0, need.width() - holder->width()), qMax(0, need.height() - holder->height()));
    if (missing.isNull())
        return QSize(0, 0);
    const QRect place = holder->geometry();
    const QObjectList children = parent->children();
    for (QObject* object : children) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling->isWindow())
            continue;
        QRect other = sibling->geometry();
        if (sibling == holder)
            other.setSize(other.size() + missing);
        else if (other.left() == place.left() && other.width() == place.width())
            other.setWidth(other.width() + missing.width());
        if (sibling != holder && other.left() > place.right())
            other.translate(missing.width(), 0);
        if (sibling != holder && other.top() > place.bottom())
            other.translate(0, missing.height());
        sibling->setGeometry(other);
    }
    return missing;
}

void growWindowToText(QWidget* window, QWidget* holder, TextRoom room)
{
    if (!holder || holder->parentWidget() != window)
        return;
    const QSize missing = growToText(holder, room);
    if (missing.isNull())
        return;
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(window->size() + missing);
    else
        window->resize(window->size() + missing);
}

double fontScale(const QWidget* window)
{
    const QFont font = window->font();
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * window->logicalDpiY() / 72.0;
    const double factor = pixels / drawnFontPixels;
    // A font up to a tenth larger fits the room the forms were drawn with.
    return factor < 1.1 ? 1.0 : factor;
}

void fixSizeToFont(QWidget* window)
{
    const double factor = fontScale(window);
    if (factor > 1.0) {
        scaleHandPlaced(window, factor);
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(scaled(window->size(), factor));
    }
    window->setFixedSize(window->size());
}
