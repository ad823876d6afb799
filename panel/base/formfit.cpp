#include "formfit.h"

#include "panel/base/groupboxroom.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

namespace {

bool isBareText(const QWidget* child)
{
    auto* label = qobject_cast<const QLabel*>(child);
    return label && !label->wordWrap() && !Qt::mightBeRichText(label->text()) && !label->text().isEmpty();
}

// Where a hand-placed item draws: a plain label only where its text lies.
QRect drawnPlace(const QWidget* child)
{
    auto* label = qobject_cast<const QLabel*>(child);
    if (!isBareText(child))
        return child->geometry();
    const QRect text =
        label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                                     label->isEnabled(), label->text());
    return text.intersected(label->rect()).translated(label->pos());
}

bool isControl(const QWidget* child)
{
    return qobject_cast<const QLabel*>(child) || qobject_cast<const QAbstractButton*>(child) ||
           qobject_cast<const QComboBox*>(child) || qobject_cast<const QLineEdit*>(child) ||
           qobject_cast<const QAbstractSpinBox*>(child);
}

// How far what a group box holds must move down to clear its title and lines. Pushed
// down, items go where the style puts contents, not to the edge of the room that drawn
// forms may use: a larger font's glyphs otherwise graze the line; a label's text goes
// lower still, where a text without a frame of its own may begin.
int belowTitle(QGroupBox* box)
{
    int down = 0;
    QList<QWidget*> inside{box};
    while (!inside.isEmpty()) {
        QWidget* parent = inside.takeFirst();
        if (parent != box && parent->layout())
            parent->layout()->activate();
        for (QObject* object : parent->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow() || child->isHidden())
                continue;
            // A bare holder of a layout: what it holds counts, not its margins.
            if (child->metaObject() == &QWidget::staticMetaObject && child->layout()) {
                inside << child;
                continue;
            }
            const int top = drawnPlace(child).translated(parent->mapTo(box, QPoint())).top();
            const bool text = isBareText(child);
            if (text && top < groupBoxTextTop(box))
                down = qMax(down, groupBoxTextTop(box) - top);
            else if (!text && top < groupBoxRoom(box).top())
                down = qMax(down, groupBoxContents(box).top() - top);
        }
    }
    return down;
}

// The form was drawn for a 9 pt font at 96 dpi.
constexpr int drawnFontPixels = 12;

// How many times wider the font in use writes than the one the form was drawn for.
double widthOfFontInUse(const QWidget* widget)
{
    QFont drawn = widget->font();
    drawn.setPixelSize(drawnFontPixels);
    const int before = QFontMetrics(drawn).averageCharWidth();
    return before > 0 ? qMax(1.0, double(widget->fontMetrics().averageCharWidth()) / before) : 1.0;
}

// What a hand-placed control needs of the font in use: its texts whole, its height;
// a field as many characters as it was drawn for.
QSize needOf(const QWidget* child)
{
    if (qobject_cast<const QLineEdit*>(child) || qobject_cast<const QAbstractSpinBox*>(child))
        return QSize(qRound(child->width() * widthOfFontInUse(child)), child->sizeHint().height());
    if (auto* label = qobject_cast<const QLabel*>(child); label && label->wordWrap())
        return QSize(0, label->heightForWidth(label->width()));
    return child->sizeHint();
}

bool holdsHandPlaced(const QWidget* child)
{
    return !child->layout() && !isControl(child) &&
           !child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty() &&
           (qobject_cast<const QGroupBox*>(child) || child->metaObject() == &QWidget::staticMetaObject ||
            child->metaObject() == &QFrame::staticMetaObject);
}

QSize grownLayoutSize(QWidget* holder, TextRoom room);

// The widgets of a row laid out left to right, or nothing when it holds anything else.
QList<QWidget*> rowWidgets(const QLayout* layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    if (!box || box->direction() != QBoxLayout::LeftToRight)
        return {};
    QList<QWidget*> widgets;
    for (int i = 0; i < box->count(); ++i) {
        QLayoutItem* item = box->itemAt(i);
        if (item->spacerItem())
            continue;
        if (!item->widget() || item->widget()->isHidden())
            return {};
        widgets << item->widget();
    }
    return widgets;
}

// Rows of one column are rows of the same kinds of widgets in the same order.
QString rowShape(const QList<QWidget*>& widgets)
{
    QStringList kinds;
    for (const QWidget* widget : widgets)
        kinds << QLatin1String(widget->metaObject()->className());
    return kinds.join(QLatin1Char(','));
}

// Each row sizes its items to its own texts: at a font where one row's text needs
// more than the row's share, its items move off the column the others keep. Every
// item is made at least as wide as the widest of its column, so the rows split alike.
void lineUpRows(const QList<QLayout*>& rows)
{
    QHash<QString, QList<QList<QWidget*>>> columns;
    QStringList shapes;
    for (QLayout* row : rows) {
        const QList<QWidget*> widgets = rowWidgets(row);
        if (widgets.size() < 2)
            continue;
        const QString shape = rowShape(widgets);
        if (!columns.contains(shape))
            shapes << shape;
        columns[shape] << widgets;
    }
    for (const QString& shape : qAsConst(shapes)) {
        const QList<QList<QWidget*>>& alike = columns.value(shape);
        if (alike.size() < 2)
            continue;
        for (int column = 0; column < alike.first().size(); ++column) {
            int widest = 0;
            for (const QList<QWidget*>& widgets : alike)
                widest = qMax(widest, widgets.at(column)->sizeHint().width());
            for (const QList<QWidget*>& widgets : alike)
                widgets.at(column)->setMinimumWidth(qMax(widgets.at(column)->minimumWidth(), widest));
        }
    }
}

// The rows stacked in each vertical layout of `layout`, lined up.
void lineUpNestedRows(QLayout* layout)
{
    QList<QLayout*> rows;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout()) {
            rows << inner;
            lineUpNestedRows(inner);
        }
    }
    const auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box && box->direction() == QBoxLayout::TopToBottom)
        lineUpRows(rows);
}

// Hand-placed containers inside a layout: each laid out again, and its new size
// made the least its layout gives it.
void growInsideLayout(QWidget* holder, TextRoom room)
{
    const QObjectList children = holder->children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (child->layout()) {
            growInsideLayout(child, room);
        } else if (holdsHandPlaced(child)) {
            const QSize grown = growHandPlaced(child, room);
            if (!grown.isNull()) {
                child->setMaximumSize(child->maximumSize().expandedTo(child->size() + grown));
                child->resize(child->size() + grown);
                child->setMinimumSize(child->minimumSize().expandedTo(child->size()));
            }
        }
    }
    lineUpNestedRows(holder->layout());
    holder->layout()->invalidate();
}

QSize grownLayoutSize(QWidget* holder, TextRoom room)
{
    growInsideLayout(holder, room);
    return room == TextRoom::Least ? holder->layout()->totalMinimumSize() : holder->layout()->totalSizeHint();
}

// Grows `child` of a hand-placed parent by `missing`: what lies to its right or
// below moves along, siblings of the same place and width widen with it.
void growInPlace(QWidget* child, const QSize& missing)
{
    QWidget* parent = child->parentWidget();
    const QRect place = child->geometry();
    const QObjectList children = parent->children();
    for (QObject* object : children) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling->isWindow())
            continue;
        QRect other = sibling->geometry();
        if (sibling == child)
            other.setSize(other.size() + missing);
        else if (other.left() == place.left() && other.width() == place.width())
            other.setWidth(other.width() + missing.width());
        if (sibling != child && other.left() > place.right())
            other.translate(missing.width(), 0);
        if (sibling != child && other.top() > place.bottom())
            other.translate(0, missing.height());
        sibling->setMaximumSize(sibling->maximumSize().expandedTo(other.size()));
        sibling->setGeometry(other);
    }
}

} // namespace

QSize growHandPlaced(QWidget* container, TextRoom room)
{
    const QRect drawn = container->childrenRect();
    if (drawn.isNull())
        return QSize(0, 0);
    const QObjectList children = container->children();
    // Holders of a row placed one above the other at one left edge and width.
    QHash<QPair<int, int>, QList<QLayout*>> stacked;
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && child->layout())
            stacked[{child->x(), child->width()}] << child->layout();
    }
    for (const QList<QLayout*>& rows : qAsConst(stacked))
        lineUpRows(rows);
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        QSize need;
        if (child->layout())
            need = grownLayoutSize(child, room);
        else if (holdsHandPlaced(child))
            need = child->size() + growHandPlaced(child, room);
        else if (isControl(child))
            need = needOf(child);
        const QSize missing(qMax(0, need.width() - child->width()), qMax(0, need.height() - child->height()));
        if (!missing.isNull())
            growInPlace(child, missing);
    }
    // A larger title pushes what a group box holds down, off its lines.
    if (auto* box = qobject_cast<QGroupBox*>(container)) {
        const int down = belowTitle(box);
        if (down > 0) {
            for (QObject* object : container->children()) {
                if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow())
                    child->move(child->x(), child->y() + down);
            }
        }
    }
    const QRect now = container->childrenRect();
    return QSize(qMax(0, now.right() - drawn.right()), qMax(0, now.bottom() - drawn.bottom()));
}

QSize growToText(QWidget* holder, TextRoom room)
{
    QWidget* parent = holder ? holder->parentWidget() : nullptr;
    if (!parent || !holder->layout())
        return QSize(0, 0);
    const QSize need = grownLayoutSize(holder, room);
    const QSize missing(qMax(0, need.width() - holder->width()), qMax(0, need.height() - holder->height()));
    if (!missing.isNull())
        growInPlace(holder, missing);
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

void fixSizeToFont(QWidget* window)
{
    if (!window->layout()) {
        const QSize grown = growHandPlaced(window);
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(window->size() + grown);
    } else {
        growInsideLayout(window, TextRoom::Wanted);
        window->resize(window->size().expandedTo(window->layout()->totalSizeHint()));
    }
    window->setFixedSize(window->size());
}
