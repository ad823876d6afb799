#include "formaccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace {

// Marks the button a dialog opened with as its default: the one Enter may press.
const char* const enterButtonProperty = "lxEnterButton";
// Marks a window in whose fields the user typed or clicked.
const char* const workProperty = "lxUserWork";
// Marks an accessible name taken from the tip, which follows the tip.
const char* const tipNameProperty = "lxNameFromTip";
// The label of the value an icon button sits beside.
const char* const rowCaptionProperty = "lxRowCaption";

bool isTextArea(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// What a label may name: a field, or a value shown in a control of its own.
bool isNameable(const QWidget* widget)
{
    if (qobject_cast<const QProgressBar*>(widget))
        return true;
    // A check box without a text of its own is named by the label before it.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button && button->isCheckable() && button->text().isEmpty())
        return true;
    return FormAccess::isField(widget) && !button;
}

// The control a label beside `widget` names: the widget itself, or the one
// control inside a widget made of several (a value field with its help button).
QWidget* nameableIn(QWidget* widget)
{
    if (!widget || qobject_cast<QLabel*>(widget))
        return nullptr;
    if (isNameable(widget))
        return widget;
    if (widget->focusProxy() && isNameable(widget->focusProxy()))
        return widget->focusProxy();
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (isNameable(child))
            return child;
    }
    return nullptr;
}

QWidget* nameableIn(QLayoutItem* item);

QWidget* nameableIn(QLayout* layout)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (QWidget* found = nameableIn(layout->itemAt(i)))
            return found;
    }
    return nullptr;
}

QWidget* nameableIn(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    // A hidden field too: a row's label and field are shown together, one first.
    if (item->widget())
        return nameableIn(item->widget());
    return nameableIn(item->layout());
}

QLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

// The item after the label in its layout: the field of its form row, the cell to
// its right in a grid, the next item of a row or column.
QLayoutItem* itemAfter(QLayout* layout, QWidget* label)
{
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getWidgetPosition(label, &row, &role);
        return role == QFormLayout::LabelRole ? form->itemAt(row, QFormLayout::FieldRole) : nullptr;
    }
    const int index = layout->indexOf(label);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = column + columnSpan; c < grid->columnCount(); ++c) {
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                return item;
        }
        return nullptr;
    }
    for (int i = index + 1; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item->spacerItem())
            return item;
    }
    return nullptr;
}

// A form placed by hand: the nearest control to the label's right on its line,
// else the one just below it.
QWidget* placedBeside(QLabel* label)
{
    QWidget* holder = label->parentWidget();
    if (!holder)
        return nullptr;
    const QRect place = label->geometry();
    QWidget* best = nullptr;
    int bestDistance = 0;
    for (QObject* object : holder->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget == label || widget->isWindow() || widget->isHidden())
            continue;
        const QRect other = widget->geometry();
        int distance = -1;
        if (other.left() >= place.right() - 2 && other.center().y() >= place.top() &&
            other.center().y() <= place.bottom())
            distance = other.left() - place.right();
        else if (other.top() >= place.bottom() - 2 && other.top() - place.bottom() <= place.height() &&
                 other.left() <= place.left() + place.height() && other.right() >= place.left())
            distance = 10000 + other.top() - place.bottom();
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = widget;
            bestDistance = distance;
        }
    }
    return best;
}

QString captionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return FormAccess::spokenText(label);
    // A check box heads what it turns on; another button is a choice beside.
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return FormAccess::spokenText(box->text());
    return QString();
}

QLayout* parentLayout(QLayout* root, QLayout* child)
{
    for (int i = 0; root && i < root->count(); ++i) {
        QLayout* inner = root->itemAt(i)->layout();
        if (inner == child)
            return root;
        if (QLayout* found = parentLayout(inner, child))
            return found;
    }
    return nullptr;
}

// The text a view without a label stands under: its group's title or its tab's.
QString viewCaption(QAbstractItemView* view)
{
    for (QWidget* w = view->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty())
            return FormAccess::spokenText(box->title());
        QWidget* stack = w->parentWidget();
        auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(w) >= 0)
            return FormAccess::spokenText(tabs->tabText(tabs->indexOf(w)));
    }
    // The view the window is about: the window's title.
    return view->window()->windowTitle();
}

// The caption that heads the row `layout` of `holder`: the one above it in the
// column the row stands in.
QString headingOver(QWidget* holder, QLayout* layout)
{
    QLayout* around = parentLayout(holder->layout(), layout);
    for (int i = around ? around->indexOf(layout) - 1 : -1; i >= 0; --i) {
        QLayoutItem* item = around->itemAt(i);
        const QString caption = item->widget() ? captionOf(item->widget()) : QString();
        if (!caption.isEmpty())
            return caption;
    }
    return QString();
}

// What the row of `button` shows first: its label or its check box.
QString rowCaption(QAbstractButton* button)
{
    QWidget* holder = button->parentWidget();
    QLayout* layout = holder ? layoutHolding(holder->layout(), button) : nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        for (int c = 0; c < column; ++c) {
            QLayoutItem* item = grid->itemAtPosition(row, c);
            const QString caption = item && item->widget() ? captionOf(item->widget()) : QString();
            if (!caption.isEmpty())
                return caption;
        }
    } else if (qobject_cast<QBoxLayout*>(layout)) {
        for (int i = 0; i < layout->indexOf(button); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            const QString caption = item->widget() ? captionOf(item->widget()) : QString();
            if (!caption.isEmpty())
                return caption;
        }
        // A row of choices under the box that heads them.
        return headingOver(holder, layout);
    }
    return QString();
}

// A field the user fills in (not a view, nothing read-only).
bool isEditable(const QWidget* widget)
{
    if (!FormAccess::isField(widget) || qobject_cast<const QAbstractItemView*>(widget))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return true;
}

} // namespace

FormAccess::FormAccess(QObject* parent) : QObject(parent) {}

bool FormAccess::isField(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isCheckable() && !qobject_cast<const QPushButton*>(widget);
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || isTextArea(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

QString FormAccess::spokenText(const QLabel* label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return spokenText(text);
}

QString FormAccess::spokenText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // A picture in rich text stands as an object mark, which reads as nothing.
    text.remove(QChar::ObjectReplacementCharacter);
    return text.simplified();
}

QString FormAccess::onlyLink(const QLabel* label)
{
    if (!(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard))
        return QString();
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']([^\"']+)[\"']"));
    QRegularExpressionMatchIterator links = href.globalMatch(label->text());
    if (!links.hasNext())
        return QString();
    const QString first = links.next().captured(1);
    return links.hasNext() ? QString() : first;
}

void FormAccess::namePictureLink(QLabel* label)
{
    if (!label->accessibleName().isEmpty() || !spokenText(label).isEmpty())
        return;
    // A link shown as a picture alone (the maker's logo) is a Tab stop that would be
    // read as an empty mark: it is named by where it leads, as a pointer shows it.
    const QString link = onlyLink(label);
    if (link.isEmpty())
        return;
    const QUrl url(link);
    label->setAccessibleName(url.host().isEmpty() ? link : url.host());
}

void FormAccess::linkLabel(QLabel* label)
{
    if (label->buddy() || spokenText(label).isEmpty())
        return;
    QWidget* holder = label->parentWidget();
    QLayout* layout = holder ? layoutHolding(holder->layout(), label) : nullptr;
    QWidget* field = layout ? nameableIn(itemAfter(layout, label)) : nameableIn(placedBeside(label));
    if (!field)
        return;
    // A screen reader takes a label of the same parent as the field's name; a
    // field inside a widget of its own is named directly.
    if (field->parentWidget() == holder) {
        label->setBuddy(field);
        return;
    }
    QWidget* outer = field;
    while (outer->parentWidget() && outer->parentWidget() != holder)
        outer = outer->parentWidget();
    if (outer->focusProxy() == field || outer->focusPolicy() != Qt::NoFocus)
        label->setBuddy(outer);
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(spokenText(label));
    // A help button beside the value says which value it is about.
    for (QAbstractButton* button : outer->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) {
            button->setProperty(rowCaptionProperty, spokenText(label));
            nameIconButton(button);
        }
    }
}

void FormAccess::markInvalid(QWidget* field, const QString& why)
{
    // A change is announced (QWidget tells the screen reader); the same text again is not.
    if (field->accessibleDescription() != why)
        field->setAccessibleDescription(why);
}

void FormAccess::setTabOrder(std::initializer_list<QWidget*> widgets)
{
    // QWidget::setTabOrder moves one widget that takes the focus: the parts of a
    // widget made of several are moved one by one, in their own order.
    const auto parts = [](QWidget* widget) {
        QList<QWidget*> chain;
        if (widget->focusPolicy() != Qt::NoFocus)
            chain.append(widget);
        for (QWidget* w = widget->nextInFocusChain(); w && w != widget; w = w->nextInFocusChain()) {
            if (widget->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
                chain.append(w);
        }
        return chain;
    };
    QWidget* last = nullptr;
    for (QWidget* widget : widgets) {
        const QList<QWidget*> chain = parts(widget);
        // The first widget's parts keep their order; each later one's follow it.
        if (!last) {
            last = chain.isEmpty() ? nullptr : chain.last();
            continue;
        }
        for (QWidget* part : chain) {
            QWidget::setTabOrder(last, part);
            last = part;
        }
    }
}

void FormAccess::focusFirstField(QWidget* window)
{
    const QWidget* focused = window->focusWidget();
    if (focused && isField(focused) && focused->isVisible() && focused->isEnabled())
        return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || !isField(w) || w->focusProxy())
            continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(w); edit && edit->isReadOnly())
            continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}

bool FormAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // A table's Tab walks its cells and a text area's writes a tab: either
        // keeps a keyboard user inside for good.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            view->setTabKeyNavigation(false);
        // A form's scroll area is a stop with nothing in it: its fields scroll
        // into sight as they take the focus.
        else if (auto* scroll = qobject_cast<QScrollArea*>(widget))
            scroll->setFocusPolicy(Qt::NoFocus);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            plain->setTabChangesFocus(true);
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            rich->setTabChangesFocus(true);
        else if (auto* label = qobject_cast<QLabel*>(widget)) {
            linkLabel(label);
            namePictureLink(label);
        }
        nameIconButton(widget);
        break;
    case QEvent::ToolTipChange:
        nameIconButton(widget);
        break;
    case QEvent::Show:
        if (widget->isWindow() && (qobject_cast<QDialog*>(widget) || qobject_cast<QMainWindow*>(widget)))
            windowShown(widget);
        break;
    case QEvent::KeyPress: {
        auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (stepsAsOneLink(widget, press))
            return true;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QDialog*>(widget) &&
            enterSurprises(widget)) {
            event->accept();
            return true;
        }
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape && key != Qt::Key_Return &&
            key != Qt::Key_Enter &&
            (!press->text().isEmpty() || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
             key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown))
            noteWork(widget);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        noteWork(widget);
        break;
    default:
        break;
    }
    return false;
}

void FormAccess::nameIconButton(QWidget* widget)
{
    // A button that shows a picture alone says in its tip what it does or tells.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || !button->text().isEmpty())
        return;
    if (!button->accessibleName().isEmpty() && !button->property(tipNameProperty).toBool())
        return;
    const QString caption = button->property(rowCaptionProperty).toString();
    button->setAccessibleName(caption.isEmpty() || button->toolTip().isEmpty()
                                  ? button->toolTip()
                                  : QStringLiteral("%1 (%2)").arg(button->toolTip(), caption));
    button->setProperty(tipNameProperty, true);
}

void FormAccess::nameRowButtons(QWidget* window)
{
    // Buttons of one text each acting on their own row ("Zapisz" beside each
    // setting) are told apart by what their row shows first.
    QHash<QString, QList<QAbstractButton*>> byText;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && !button->text().isEmpty() && button->accessibleName().isEmpty())
            byText[button->text()].append(button);
    }
    for (const QList<QAbstractButton*>& alike : qAsConst(byText)) {
        if (alike.size() < 2)
            continue;
        for (QAbstractButton* button : alike) {
            const QString caption = rowCaption(button);
            if (!caption.isEmpty())
                button->setAccessibleName(QStringLiteral("%1 (%2)").arg(spokenText(button->text()), caption));
        }
    }
}

void FormAccess::nameRowFields(QWidget* window)
{
    // Fields of one label repeated in each section ("Czas, po którym…" under each
    // socket) are told apart by what heads their section.
    QHash<QString, QList<QLabel*>> byText;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() == window && label->buddy() && label->buddy()->accessibleName().isEmpty())
            byText[spokenText(label)].append(label);
    }
    for (auto alike = byText.cbegin(); alike != byText.cend(); ++alike) {
        if (alike.value().size() < 2)
            continue;
        for (QLabel* label : alike.value()) {
            QWidget* holder = label->parentWidget();
            QLayout* row = holder ? layoutHolding(holder->layout(), label) : nullptr;
            const QString caption = row ? headingOver(holder, row) : QString();
            if (!caption.isEmpty())
                label->buddy()->setAccessibleName(QStringLiteral("%1 (%2)").arg(alike.key(), caption));
        }
    }
}

void FormAccess::nameViews(QWidget* window)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (view->window() != window || !view->accessibleName().isEmpty() ||
            qobject_cast<QComboBox*>(view->parentWidget()))
            continue;
        // A view's own name is all a screen reader reads of it, its label's too.
        QString name = viewCaption(view);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->buddy() == view)
                name = spokenText(label);
        }
        view->setAccessibleName(name);
    }
}

void FormAccess::windowShown(QWidget* window)
{
    nameRowButtons(window);
    nameRowFields(window);
    nameViews(window);
    // Shown, the button box has made its accept button the default; a dialog that
    // has none gets the first button that takes the focus once the show is over.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->window() == window)
            button->setProperty(enterButtonProperty, button->isDefault());
    }
    QTimer::singleShot(0, window, [window] { focusFirstField(window); });
}

bool FormAccess::stepsAsOneLink(QWidget* widget, const QKeyEvent* press)
{
    auto* label = qobject_cast<QLabel*>(widget);
    const QString link = label ? onlyLink(label) : QString();
    if (link.isEmpty() || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int key = press->key();
    // Qt stops at the label and then again at its link, which a screen reader reads
    // as nothing; asked for the link before one at the label's very start it finds
    // that link again, so Shift+Tab would never leave. The window takes each step.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const bool back = key == Qt::Key_Backtab || press->modifiers().testFlag(Qt::ShiftModifier);
        QKeyEvent step(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, press->modifiers());
        QCoreApplication::sendEvent(label->window(), &step);
        return true;
    }
    // The stop is the link itself: its keys open it, as a button's press it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select) {
        if (label->openExternalLinks())
            QDesktopServices::openUrl(QUrl(link));
        else
            emit label->linkActivated(link);
        return true;
    }
    return false;
}

void FormAccess::noteWork(QWidget* widget)
{
    // A key or a click in one of the window's fields: the user's own work.
    QWidget* field = widget;
    while (field && !field->isWindow() && !isEditable(field))
        field = field->parentWidget();
    if (field && !field->isWindow())
        field->window()->setProperty(workProperty, true);
}

bool FormAccess::enterSurprises(QWidget* dialog) const
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->window() != dialog || !button->isDefault() || !button->isVisible())
            continue;
        if (!button->property(enterButtonProperty).toBool())
            return true;
        // The default saves what the user typed: with nothing typed in a window of
        // fields (a list to choose in too) it would send what the service sent.
        if (dialog->property(workProperty).toBool())
            return false;
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (w->window() == dialog && w->isVisible() && w->isEnabled() && isField(w))
                return true;
        }
        return false;
    }
    return false;
}
