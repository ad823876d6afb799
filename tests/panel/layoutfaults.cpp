#include "layoutfaults.h"

#include "common/untranslatedtexts.h"
#include "panel/base/groupboxroom.h"
#include "panel/base/screenfit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPair>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <QWindow>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>

namespace {

QString shown(const QString& text)
{
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + oneLine + QLatin1Char('"');
}

// Widths of a text as the styles draw it: the widest line, mnemonics taken out.
int textWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.size(Qt::TextShowMnemonic, text).width();
}

// An item of `view` as its delegate is given it, before the item's own data.
QStyleOptionViewItem itemOption(const QAbstractItemView* view)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.textElideMode = view->textElideMode();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    return option;
}

// A text as the catalogue and a screen read alike: no mnemonic, one space between words.
QString plainText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

// The program's own texts, Polish and English, from its catalogue.
const QSet<QString>& fixedTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> all;
        QFile file(QStringLiteral(LX_TS_FILE));
        if (!file.open(QIODevice::ReadOnly))
            return all;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() &&
                (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation")))
                all.insert(plainText(xml.readElementText(QXmlStreamReader::IncludeChildElements)));
        }
        all.remove(QString());
        return all;
    }();
    return texts;
}

// A tip holding a cut text whole is the remedy for a value received (a model, a name,
// a path), which may run longer than any field; the program's own text is made to fit.
// Those it shows untranslated are its own too, even around an id the service sent.
bool isFixedText(const QString& text)
{
    const QString plain = plainText(text);
    return fixedTexts().contains(plain) || UntranslatedTexts::isOne(plain);
}

bool isViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// Qt's own parts of a widget (a spin box's line edit, a scroll area's bars) are
// laid out by the widget itself.
bool isInternal(const QWidget* widget)
{
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

class Audit
{
public:
    Audit(QWidget* window, const QRect& screen) : window(window), screen(screen) {}

    QStringList run()
    {
        if (fixedTexts().isEmpty())
            return {QStringLiteral("no texts read from the catalogue %1").arg(QStringLiteral(LX_TS_FILE))};
        const QList<QWidget*> widgets = window->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (widget->window() != window || !widget->isVisibleTo(window))
                continue;
            checkPlace(widget);
            if (auto* label = qobject_cast<QLabel*>(widget))
                checkLabel(label);
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                checkButton(button);
            else if (auto* box = qobject_cast<QGroupBox*>(widget))
                checkGroupBox(box);
            else if (auto* combo = qobject_cast<QComboBox*>(widget))
                checkCombo(combo);
            else if (auto* header = qobject_cast<QHeaderView*>(widget))
                checkHeader(header);
            else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
                checkItems(view);
            else if (auto* area = qobject_cast<QScrollArea*>(widget))
                checkSideways(area);
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                checkLineEdit(edit);
            else if (auto* bar = qobject_cast<QProgressBar*>(widget))
                checkBar(bar);
            if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
                checkScrolling(area);
            checkShown(widget);
            checkFrameContents(widget);
            checkSqueezed(widget);
            checkContrast(widget);
            if (auto* label = qobject_cast<QLabel*>(widget))
                checkLabelContrast(label);
        }
        checkOverlaps(widgets);
        return faults;
    }

private:
    void fault(const QWidget* widget, const QString& what)
    {
        faults << widgetPath(window, widget) + QLatin1String(": ") + what;
    }

    void checkPlace(QWidget* widget)
    {
        QWidget* parent = widget->parentWidget();
        if (!parent || widget->isWindow() || isViewport(parent) || isInternal(widget))
            return;
        if (!parent->rect().contains(widget->geometry()))
            fault(widget, QStringLiteral("reaches outside its parent (%1,%2 %3x%4 in %5x%6)")
                              .arg(widget->x())
                              .arg(widget->y())
                              .arg(widget->width())
                              .arg(widget->height())
                              .arg(parent->width())
                              .arg(parent->height()));
    }

    // A form in a scroll area is read down, not across: content wider than the
    // view hides its right side at the opening size. A whole window the screen fit
    // wrapped too: its controls are reached by scrolling down only.
    void checkSideways(QScrollArea* area)
    {
        QWidget* content = area->widget();
        if (content && content->isVisibleTo(window) && content->width() > area->viewport()->width())
            fault(area, QStringLiteral("its content is %1 px wide, the view %2 px")
                            .arg(content->width())
                            .arg(area->viewport()->width()));
    }

    // A bar is shown only where there is something to scroll to, and what lies
    // below the bottom of a view can be scrolled to.
    void checkScrolling(QAbstractScrollArea* area)
    {
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (bar->isVisibleTo(window) && bar->maximum() == bar->minimum())
                fault(area, QStringLiteral("shows a %1 scroll bar with nothing to scroll")
                                .arg(bar->orientation() == Qt::Vertical ? QStringLiteral("vertical")
                                                                        : QStringLiteral("horizontal")));
        }
        const bool scrollsDown = area->verticalScrollBar()->isVisibleTo(window) &&
                                 area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum();
        const int bottom = area->viewport()->height();
        if (auto* scroll = qobject_cast<QScrollArea*>(area)) {
            QWidget* content = scroll->widget();
            if (!scrollsDown && content && content->isVisibleTo(window) &&
                content->y() + content->height() > bottom)
                fault(area, QStringLiteral("content %1 px high in a view of %2 px that does not scroll")
                                .arg(content->height())
                                .arg(bottom));
            if (content && content->isVisibleTo(window) && !atScreenHeight())
                checkRowsCutAtBottom(scroll);
        }
        // A pane the user cannot click into is read at a glance: it shows all it holds.
        QTextDocument* document = nullptr;
        Qt::TextInteractionFlags interaction = Qt::TextSelectableByMouse;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(area)) {
            document = plain->document();
            interaction = plain->textInteractionFlags();
        } else if (auto* rich = qobject_cast<QTextEdit*>(area)) {
            document = rich->document();
            interaction = rich->textInteractionFlags();
        }
        if (document && interaction == Qt::NoTextInteraction && !document->isEmpty() &&
            area->verticalScrollBar()->maximum() > 0)
            fault(area, QStringLiteral("shows part of its %1 lines, and cannot be clicked into")
                            .arg(document->lineCount()));
        // A pane is read from its first line: what lies above the view is not looked for.
        if (document && !document->isEmpty() &&
            area->verticalScrollBar()->value() > area->verticalScrollBar()->minimum())
            fault(area, QStringLiteral("opens scrolled down (%1 of %2) its %3 lines, the first out of view")
                            .arg(area->verticalScrollBar()->value() - area->verticalScrollBar()->minimum())
                            .arg(area->verticalScrollBar()->maximum() - area->verticalScrollBar()->minimum())
                            .arg(document->lineCount()));
        if (auto* view = qobject_cast<QAbstractItemView*>(area)) {
            if (view->horizontalScrollBar()->isVisibleTo(window) &&
                view->horizontalScrollBar()->maximum() > view->horizontalScrollBar()->minimum())
                checkSidewaysInView(view);
            if (scrollsDown || !view->model())
                return;
            const int rows = view->model()->rowCount(view->rootIndex());
            for (int row = 0; row < rows; ++row) {
                const QRect rect = view->visualRect(view->model()->index(row, 0, view->rootIndex()));
                if (!rect.isEmpty() && rect.bottom() >= bottom) {
                    fault(view,
                          QStringLiteral("row %1 of %2 is cut at the bottom, and the view does not scroll")
                              .arg(row)
                              .arg(rows));
                    break;
                }
            }
        }
    }

    // A sideways bar whose scrolling shows only empty columns: every item and heading
    // is whole in view, and the view is wider only by room nothing is drawn in.
    void checkSidewaysInView(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        QStyleOptionViewItem option = itemOption(view);
        const int width = view->viewport()->width();
        int left = 0;
        int right = 0;
        const auto reach = [&](int from, int to) {
            left = qMin(left, from);
            right = qMax(right, to);
        };
        const bool wholeWalk = visitItems(view, [&](const QModelIndex& index) {
            const QRect rect = view->visualRect(index);
            const bool drawn = !index.data(Qt::DisplayRole).toString().isEmpty() ||
                               index.data(Qt::DecorationRole).isValid() ||
                               index.data(Qt::CheckStateRole).isValid() || view->indexWidget(index);
            if (rect.isEmpty() || !drawn)
                return false;
            const int need = view->itemDelegate(index)->sizeHint(option, index).width();
            reach(rect.left(), rect.left() + qMin(need, rect.width()));
            return true;
        });
        QHeaderView* header = nullptr;
        if (auto* tree = qobject_cast<QTreeView*>(view))
            header = tree->header();
        else if (auto* table = qobject_cast<QTableView*>(view))
            header = table->horizontalHeader();
        if (header && header->isVisibleTo(window)) {
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                const QString text = model->headerData(i, Qt::Horizontal).toString();
                if (header->isSectionHidden(i) || text.isEmpty())
                    continue;
                const int from = header->sectionViewportPosition(i);
                reach(from, from + qMin(header->sectionSize(i),
                                        textWidth(header->fontMetrics(), text) + 2 * margin));
            }
        }
        if (wholeWalk && left >= 0 && right <= width)
            fault(view, QStringLiteral("shows a horizontal scroll bar, but all it holds is in view "
                                       "(%1 px of %2)")
                            .arg(right)
                            .arg(width));
    }

    // A control a layout gave less height than it needs is drawn over by its
    // neighbours and cut through its letters.
    void checkSqueezed(QWidget* widget)
    {
        if (isInternal(widget) ||
            !(qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
              qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)))
            return;
        const int need = widget->minimumSizeHint().height();
        if (need > 0 && widget->height() < need)
            fault(widget, QStringLiteral("squeezed to %1 px high, needs %2").arg(widget->height()).arg(need));
    }

    // The window is as tall as the screen lets it be: a view in it may have to cut.
    bool atScreenHeight() const
    {
        const QRect area =
            screen.isEmpty() && window->screen() ? window->screen()->availableGeometry() : screen;
        // Without a window manager the frame is the one the screen fit assumes.
        const QMargins frame = assumedFrame();
        // The window's own frame height may lag the window manager's (it is read at a move).
        const int height = window->windowHandle() ? window->windowHandle()->frameGeometry().height()
                                                  : window->frameGeometry().height();
        return area.isEmpty() || height >= area.height() - frame.top() - frame.bottom();
    }

    // A form that opens with its bottom edge through a row of text reads as a half
    // line: the window was left lower than what it holds, where the screen had room.
    void checkRowsCutAtBottom(QScrollArea* area)
    {
        QWidget* viewport = area->viewport();
        const int bottom = viewport->height();
        for (QWidget* widget : area->widget()->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window) || !bearsText(widget) || isInternal(widget))
                continue;
            const QRect place(widget->mapTo(viewport, QPoint()), widget->size());
            if (place.top() < bottom && place.bottom() >= bottom) {
                fault(widget, QStringLiteral("cut through its letters by the bottom of %1: %2 of %3 px shown")
                                  .arg(widgetPath(window, area))
                                  .arg(bottom - place.top())
                                  .arg(place.height()));
                return;
            }
        }
    }

    // The room inside a group box's or a framed panel's lines, below the title.
    static QRect frameContents(const QWidget* widget)
    {
        if (auto* box = qobject_cast<const QGroupBox*>(widget))
            return groupBoxRoom(box);
        auto* frame = qobject_cast<const QFrame*>(widget);
        if (!frame || frame->frameWidth() <= 0 || qobject_cast<const QAbstractScrollArea*>(frame) ||
            qobject_cast<const QLabel*>(frame))
            return QRect();
        return frame->contentsRect();
    }

    // What a frame holds stays inside it: an item over its title or its lines was
    // placed for a smaller font (or the frame was not grown with it).
    void checkFrameContents(QWidget* holder)
    {
        const QRect room = frameContents(holder);
        if (room.isNull())
            return;
        QList<QWidget*> inside{holder};
        while (!inside.isEmpty()) {
            QWidget* parent = inside.takeFirst();
            for (QObject* object : parent->children()) {
                auto* child = qobject_cast<QWidget*>(object);
                if (!child || child->isWindow() || !child->isVisibleTo(window) || isInternal(child))
                    continue;
                const bool control = bearsText(child) || qobject_cast<QAbstractScrollArea*>(child) ||
                                     qobject_cast<QProgressBar*>(child) || qobject_cast<QGroupBox*>(child) ||
                                     !frameContents(child).isNull();
                if (!control) {
                    // A bare holder of a layout: what it holds counts, not its margins.
                    inside << child;
                    continue;
                }
                QRect place(child->mapTo(holder, QPoint()), child->size());
                // A label draws its text where its alignment puts it: the rest is empty.
                auto* label = qobject_cast<QLabel*>(child);
                const bool bareText = label && !label->wordWrap() && !Qt::mightBeRichText(label->text()) &&
                                      label->pixmap(Qt::ReturnByValue).isNull();
                if (bareText) {
                    const QRect text = label->style()->itemTextRect(
                        label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                        label->isEnabled(), label->text());
                    place = text.intersected(label->rect()).translated(place.topLeft());
                }
                auto* box = qobject_cast<QGroupBox*>(holder);
                if (bareText && box && room.contains(place) && place.top() < groupBoxTextTop(box))
                    fault(child, QStringLiteral("%1 lies against the line of %2 (its text from %3 px, "
                                                "a text without a frame from %4)")
                                     .arg(shown(label->text()), widgetPath(window, holder))
                                     .arg(place.top())
                                     .arg(groupBoxTextTop(box)));
                if (!room.contains(place))
                    fault(child, QStringLiteral("lies over the frame of %1 (%2,%3 %4x%5, inside %6,%7 %8x%9)")
                                     .arg(widgetPath(window, holder))
                                     .arg(place.x())
                                     .arg(place.y())
                                     .arg(place.width())
                                     .arg(place.height())
                                     .arg(room.x())
                                     .arg(room.y())
                                     .arg(room.width())
                                     .arg(room.height()));
            }
        }
    }

    // A text that some frame around it cuts off, outside any view that scrolls.
    void checkShown(QWidget* widget)
    {
        if (!bearsText(widget) || isInternal(widget))
            return;
        QRect rect = widget->rect();
        for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
            QWidget* parent = w->parentWidget();
            if (!parent || isViewport(parent))
                return;
            rect.translate(w->pos());
            const QRect clipped = rect.intersected(parent->rect());
            if (clipped != rect) {
                if (w != widget) // the direct parent's cut is "reaches outside its parent"
                    fault(widget, QStringLiteral("shows %1 of %2 px in %3")
                                      .arg(clipped.width() * clipped.height())
                                      .arg(rect.width() * rect.height())
                                      .arg(widgetPath(window, parent)));
                return;
            }
        }
    }

    static double luminance(const QColor& colour)
    {
        const auto channel = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    }

    static double contrast(const QColor& a, const QColor& b)
    {
        const double one = luminance(a) + 0.05;
        const double two = luminance(b) + 0.05;
        return one > two ? one / two : two / one;
    }

    // Coloured words of a text pane against what shows behind them.
    void checkContrast(QWidget* widget)
    {
        QTextDocument* document = nullptr;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            document = plain->document();
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            document = rich->document();
        if (!document)
            return;
        auto* area = static_cast<QAbstractScrollArea*>(widget);
        const QWidget* behind =
            area->viewport()->autoFillBackground() ? area->viewport() : widget->parentWidget();
        const QColor background =
            behind ? behind->palette().color(behind->backgroundRole()) : QColor(Qt::white);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                if (!format.hasProperty(QTextFormat::ForegroundBrush) || fragment.text().trimmed().isEmpty())
                    continue;
                const QColor colour = format.foreground().color();
                const double ratio = contrast(colour, background);
                if (ratio < 4.5)
                    fault(widget, QStringLiteral("%1 in %2 on %3 at %4:1")
                                      .arg(shown(fragment.text()), colour.name(), background.name())
                                      .arg(ratio, 0, 'f', 2));
            }
        }
    }

    // The colour a widget's text is drawn on: its own or the first filled one behind it.
    QColor backgroundOf(const QWidget* widget) const
    {
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->autoFillBackground() || w->isWindow() || w->testAttribute(Qt::WA_StyledBackground))
                return w->palette().color(w->backgroundRole());
            if (isViewport(w))
                return w->palette().color(QPalette::Base);
        }
        return QColor(Qt::white);
    }

    void checkLabelContrast(QLabel* label)
    {
        // A switched-off label is greyed on purpose.
        if (label->text().isEmpty() || !label->isEnabled() || !label->pixmap(Qt::ReturnByValue).isNull() ||
            label->movie())
            return;
        const QColor colour = label->palette().color(label->foregroundRole());
        const QColor background = backgroundOf(label);
        const double ratio = contrast(colour, background);
        if (ratio < 4.5)
            fault(label, QStringLiteral("%1 in %2 on %3 at %4:1")
                             .arg(shown(label->text()), colour.name(), background.name())
                             .arg(ratio, 0, 'f', 2));
    }

    // A value written over a bar: both its parts readable, and in one colour.
    void checkBar(QProgressBar* bar)
    {
        if (!bar->isTextVisible() || bar->text().isEmpty() || !bar->isEnabled())
            return;
        const QPalette palette = bar->palette();
        const QColor onBar = palette.color(QPalette::HighlightedText);
        const QColor onGroove = palette.color(QPalette::Text);
        const QColor chunk = palette.color(QPalette::Highlight);
        const QColor groove = palette.color(QPalette::Base);
        const int range = bar->maximum() - bar->minimum();
        const double share = range > 0 ? double(bar->value() - bar->minimum()) / range : 0;
        const int edge = int(bar->width() * share);
        const int textWidth = bar->fontMetrics().horizontalAdvance(bar->text());
        const int textLeft = (bar->width() - textWidth) / 2;
        const bool overBar = edge > textLeft;
        const bool overGroove = edge < textLeft + textWidth;
        if (overBar && contrast(onBar, chunk) < 4.5)
            fault(bar, QStringLiteral("value %1 in %2 on the bar's %3 at %4:1")
                           .arg(shown(bar->text()), onBar.name(), chunk.name())
                           .arg(contrast(onBar, chunk), 0, 'f', 2));
        if (overGroove && contrast(onGroove, groove) < 4.5)
            fault(bar, QStringLiteral("value %1 in %2 on %3 at %4:1")
                           .arg(shown(bar->text()), onGroove.name(), groove.name())
                           .arg(contrast(onGroove, groove), 0, 'f', 2));
        if (overBar && overGroove && onBar != onGroove)
            fault(bar, QStringLiteral("value %1 split at the bar's end, %2 on the bar and %3 beside it")
                           .arg(shown(bar->text()), onBar.name(), onGroove.name()));
    }

    // A value the field received, wider than the field: its start scrolled out of view.
    void checkLineEdit(QLineEdit* edit)
    {
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal || isInternal(edit))
            return;
        // A value longer than any field (a folder, an address) is read whole where the
        // field can be clicked into and scrolled, and its tip holds it.
        if (edit->isEnabled() && !isFixedText(edit->text()) &&
            (edit->toolTip().contains(edit->text()) || tipAt(edit, edit->rect().center()) == edit->text()))
            return;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (edit->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        const QMargins margins = edit->textMargins();
        const int horizontalMargin = 2; // QLineEdit's own, either side of the text
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                         margins.left() - margins.right() - 2 * horizontalMargin;
        const int need = edit->fontMetrics().horizontalAdvance(edit->text());
        if (need > room)
            fault(edit,
                  QStringLiteral("%1 needs %2 px, has %3").arg(shown(edit->text())).arg(need).arg(room));
    }

    // The tip a pointer resting at `pos` brings up, as the application's filters give it.
    static QString tipAt(QWidget* widget, const QPoint& pos)
    {
        QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        QCoreApplication::sendEvent(widget, &help);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    }

    void checkLabel(QLabel* label)
    {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() || label->movie())
            return;
        if (label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            if (need > label->height())
                fault(label, QStringLiteral("%1 needs %2 px of height, has %3")
                                 .arg(shown(label->text()))
                                 .arg(need)
                                 .arg(label->height()));
            return;
        }
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height())
            fault(label, QStringLiteral("%1 needs %2x%3, has %4x%5")
                             .arg(shown(label->text()))
                             .arg(need.width())
                             .arg(need.height())
                             .arg(label->width())
                             .arg(label->height()));
    }

    void checkButton(QAbstractButton* button)
    {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(button))
            return;
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
            if (push->menu())
                option.features |= QStyleOptionButton::HasMenu;
        }
        const QRect room = button->style()->subElementRect(contents, &option, button);
        int need = textWidth(button->fontMetrics(), button->text());
        if (!option.icon.isNull())
            need += option.iconSize.width() + 4;
        // A push button's text less than the style's margin off its frame reads as cut;
        // a style sheet's padding is already outside the room.
        if (qobject_cast<QPushButton*>(button) && !option.features.testFlag(QStyleOptionButton::Flat) &&
            button->styleSheet().isEmpty())
            need += 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        if (need > room.width())
            fault(button, QStringLiteral("%1 needs %2 px, has %3")
                              .arg(shown(button->text()))
                              .arg(need)
                              .arg(room.width()));
    }

    void checkGroupBox(QGroupBox* box)
    {
        if (box->title().isEmpty())
            return;
        const QStyleOptionGroupBox option = groupBoxOption(box);
        const QRect label =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        if (label.left() < 0 || label.right() > box->rect().right())
            fault(box, QStringLiteral("title %1 needs %2 px from %3, the box is %4 px wide")
                           .arg(shown(box->title()))
                           .arg(label.width())
                           .arg(label.left())
                           .arg(box->width()));
    }

    void checkCombo(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.iconSize = combo->iconSize();
        option.subControls = QStyle::SC_All;
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        if (combo->count() > 0 && combo->currentIndex() < 0 && !combo->isEditable())
            fault(combo, QStringLiteral("shows none of its %1 entries").arg(combo->count()));
        // A hint in place of a choice is drawn, not only set.
        if (combo->currentIndex() < 0 && !combo->isEditable() && !combo->placeholderText().isEmpty()) {
            const QString hint = combo->placeholderText();
            const QImage with = combo->grab().toImage();
            combo->setPlaceholderText(QString());
            const QImage without = combo->grab().toImage();
            combo->setPlaceholderText(hint);
            if (with == without)
                fault(combo, QStringLiteral("draws no placeholder %1").arg(shown(hint)));
        }
        // The label is drawn one pixel in from either side of the field.
        const int room = field.width() - 2;
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            const QVariant itemFont = combo->itemData(i, Qt::FontRole);
            QFont font = combo->font();
            if (itemFont.canConvert<QFont>()) {
                // The popup list draws the item in that font as it is, unmerged with the
                // box's: one of another size stands out.
                font = itemFont.value<QFont>();
                if (QFontInfo(font).pixelSize() != QFontInfo(combo->font()).pixelSize())
                    fault(combo, QStringLiteral("item %1 at %2 px in a list at %3 px")
                                     .arg(shown(text))
                                     .arg(QFontInfo(font).pixelSize())
                                     .arg(QFontInfo(combo->font()).pixelSize()));
            }
            int need = QFontMetrics(font).horizontalAdvance(text);
            if (!combo->itemIcon(i).isNull())
                need += combo->iconSize().width() + 4;
            if (need > room)
                fault(combo,
                      QStringLiteral("item %1 needs %2 px, has %3").arg(shown(text)).arg(need).arg(room));
        }
    }

    void checkHeader(QHeaderView* header)
    {
        // A header that paints the cells of a header model of its own shows none of
        // the names its view's model gives the columns (for a screen reader).
        if (header->orientation() != Qt::Horizontal || !header->model() ||
            header->inherits("HierarchicalHeaderView"))
            return;
        QStyle* style = header->style();
        const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) == 0)
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            if (text.isEmpty())
                continue;
            QFont font = header->font();
            const QVariant fontData = header->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
            if (fontData.canConvert<QFont>())
                font = fontData.value<QFont>();
            int need = textWidth(QFontMetrics(font), text) + 2 * margin;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
                need += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
            if (need > header->sectionSize(i))
                faults << widgetPath(window, header) + QStringLiteral(": section %1 %2 needs %3 px, has %4")
                                                           .arg(i)
                                                           .arg(shown(text))
                                                           .arg(need)
                                                           .arg(header->sectionSize(i));
        }
    }

    // Visits the items of `view` in its shown columns, breadth first, until
    // `visit` has counted 400 of them (it says whether it counted one). Whether
    // every item was visited.
    bool visitItems(QAbstractItemView* view, const std::function<bool(const QModelIndex&)>& visit) const
    {
        const QAbstractItemModel* model = view->model();
        int budget = 400;
        QList<QModelIndex> parents{view->rootIndex()};
        while (!parents.isEmpty() && budget > 0) {
            const QModelIndex parent = parents.takeFirst();
            for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    if (column == 0 && model->hasChildren(index))
                        parents << index;
                    if (!columnHidden(view, column) && visit(index))
                        --budget;
                }
            }
        }
        return budget > 0;
    }

    bool columnHidden(QAbstractItemView* view, int column) const
    {
        if (auto* tree = qobject_cast<QTreeView*>(view))
            return tree->isColumnHidden(column);
        if (auto* table = qobject_cast<QTableView*>(view))
            return table->isColumnHidden(column);
        return column > 0;
    }

    bool wraps(QAbstractItemView* view) const
    {
        if (auto* tree = qobject_cast<QTreeView*>(view))
            return tree->wordWrap();
        if (auto* table = qobject_cast<QTableView*>(view))
            return table->wordWrap();
        return false;
    }

    // What the delegate shows of an item's text where it does not wrap: the room the
    // style gives the text inside the cell, less the margins it draws with, and the
    // text elided to that room as the style draws it.
    struct Shown
    {
        QString text;
        int hidden = 0; // px of the whole text the ellipsis hides
    };

    static Shown shownOfItem(QAbstractItemView* view, const QStyleOptionViewItem& base,
                             const QModelIndex& index, const QRect& rect)
    {
        QStyleOptionViewItem option = base;
        option.rect = rect;
        option.index = index;
        option.text = index.data(Qt::DisplayRole).toString();
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QVariant font = index.data(Qt::FontRole);
        if (font.canConvert<QFont>())
            option.font = font.value<QFont>().resolve(option.font);
        option.fontMetrics = QFontMetrics(option.font);
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        if (alignment.isValid())
            option.displayAlignment = Qt::Alignment(alignment.toInt());
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (decoration.isValid() && !decoration.isNull())
            option.features |= QStyleOptionViewItem::HasDecoration;
        if (index.data(Qt::CheckStateRole).isValid())
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        QStyle* style = view->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room =
            style->subElementRect(QStyle::SE_ItemViewItemText, &option, view).width() - 2 * margin;
        const QFontMetrics metrics(option.font);
        const QString elided = metrics.elidedText(option.text, option.textElideMode, room);
        if (elided == option.text)
            return {option.text, 0};
        QString kept = elided;
        kept.remove(QChar(0x2026));
        return {elided, metrics.horizontalAdvance(option.text) - metrics.horizontalAdvance(kept)};
    }

    void checkItems(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        QStyleOptionViewItem option = itemOption(view);
        const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const bool noSideScroll = view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        const auto* list = qobject_cast<QListView*>(view);
        // A tree of one column reads as a list too.
        const bool isList = (list && list->viewMode() == QListView::ListMode) ||
                            (qobject_cast<QTreeView*>(view) && model->columnCount() == 1);
        visitItems(view, [&](const QModelIndex& index) {
            const int row = index.row();
            const int column = index.column();
            const QString text = index.data().toString();
            if (text.isEmpty() || view->indexWidget(index))
                return false;
            const QRect rect = view->visualRect(index);
            if (rect.isEmpty())
                return false;
            const int need = view->itemDelegate(index)->sizeHint(option, index).width();
            const QString where = widgetPath(window, view) +
                                  QStringLiteral(": item %1 (%2, %3) ").arg(shown(text)).arg(row).arg(column);
            if (wraps(view) && text.contains(QLatin1Char(' '))) {
                if (need <= rect.width())
                    return true;
                const QRect wrapped = QFontMetrics(option.font)
                                          .boundingRect(QRect(0, 0, rect.width() - 2 * textMargin, 10000),
                                                        Qt::TextWordWrap, text);
                if (wrapped.width() > rect.width() - 2 * textMargin || wrapped.height() > rect.height())
                    faults << where + QStringLiteral("needs %1 px, has %2").arg(need).arg(rect.width());
                return true;
            }
            // Measured by what the ellipsis hides, as drawn: a size hint a pixel
            // over the cell may hide a whole word, or nothing.
            const Shown drawn = shownOfItem(view, option, index, rect);
            // A value that may run longer than any list (a received name) is read in its tip.
            if (drawn.hidden > 0 && !isFixedText(text) && tipAt(view->viewport(), rect.center()) == text)
                return true;
            if (drawn.hidden > 0) {
                faults << where + QStringLiteral("shows %1, %2 px of it hidden")
                                      .arg(shown(drawn.text))
                                      .arg(drawn.hidden);
                return true;
            }
            // Whole in its cell, but the cell reaches past the view's edge.
            const int right = rect.left() + qMin(need, rect.width());
            if ((noSideScroll && rect.right() > view->viewport()->width()) ||
                (isList && right > view->viewport()->width()))
                faults << where + QStringLiteral("reaches %1 px past the view's edge")
                                      .arg(qMax(rect.right() + 1, right) - view->viewport()->width());
            return true;
        });
    }

    // Texts of siblings drawn over each other: a label running into its neighbour.
    static bool bearsText(const QWidget* widget)
    {
        if (auto* label = qobject_cast<const QLabel*>(widget))
            return !label->text().isEmpty() && !label->movie() && label->pixmap(Qt::ReturnByValue).isNull();
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            return !button->text().isEmpty();
        return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
               qobject_cast<const QAbstractSpinBox*>(widget);
    }

    void checkOverlaps(const QList<QWidget*>& widgets)
    {
        QList<QWidget*> texts;
        for (QWidget* widget : widgets) {
            if (widget->window() == window && widget->isVisibleTo(window) && !isInternal(widget) &&
                bearsText(widget) && widget->parentWidget() && !isViewport(widget->parentWidget()))
                texts << widget;
        }
        for (int i = 0; i < texts.size(); ++i) {
            for (int j = i + 1; j < texts.size(); ++j) {
                if (texts[i]->parentWidget() != texts[j]->parentWidget())
                    continue;
                if (texts[i]->geometry().intersects(texts[j]->geometry()))
                    fault(texts[i], QStringLiteral("overlaps %1").arg(widgetPath(window, texts[j])));
                else
                    checkGap(texts[i], texts[j]);
                checkInLine(texts[i], texts[j]);
            }
        }
    }

    // Fields stacked in one column share an edge: one a few pixels off it reads as
    // out of line, where fields of several widths would share the other.
    void checkInLine(QWidget* a, QWidget* b)
    {
        if (!isField(a) || !isField(b))
            return;
        const QRect one = a->geometry();
        const QRect two = b->geometry();
        const bool stacked = one.bottom() < two.top() || two.bottom() < one.top();
        const bool sameColumn = one.left() <= two.right() && two.left() <= one.right();
        if (!stacked || !sameColumn)
            return;
        const int left = qAbs(one.left() - two.left());
        const int right = qAbs(one.right() - two.right());
        const int nearly = 8;
        if (left == 0 || right == 0 || (left > nearly && right > nearly))
            return;
        fault(a, QStringLiteral("out of line with %1 by %2 px")
                     .arg(widgetPath(window, b))
                     .arg(left <= nearly ? left : right));
    }

    // Where a plain label's text runs from and to, in its parent.
    static QPair<int, int> textSpan(const QLabel* label)
    {
        const QRect room = label->contentsRect().translated(label->pos());
        const int width = qMin(room.width(), textWidth(label->fontMetrics(), label->text()));
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        int left = room.left();
        if (align & Qt::AlignRight)
            left = room.right() + 1 - width;
        else if (align & Qt::AlignHCenter)
            left = room.left() + (room.width() - width) / 2;
        return {left, left + width};
    }

    static bool isPlainLabel(const QLabel* label)
    {
        return label && !label->wordWrap() && !Qt::mightBeRichText(label->text());
    }

    static bool isField(const QWidget* widget)
    {
        return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
               qobject_cast<const QAbstractSpinBox*>(widget);
    }

    // Two labels of one row whose texts nearly touch read as one; a label's text that
    // touches the field beside it reads as part of its value.
    void checkGap(QWidget* a, QWidget* b)
    {
        auto* first = qobject_cast<QLabel*>(a);
        auto* second = qobject_cast<QLabel*>(b);
        if (isPlainLabel(first) != isPlainLabel(second)) {
            QLabel* label = isPlainLabel(first) ? first : second;
            QWidget* field = label == first ? b : a;
            if (isField(field))
                checkGapToField(label, field);
            return;
        }
        if (!isPlainLabel(first) || !isPlainLabel(second))
            return;
        const QRect one = first->geometry();
        const QRect two = second->geometry();
        if (one.bottom() < two.top() || two.bottom() < one.top())
            return;
        const QPair<int, int> left = one.left() <= two.left() ? textSpan(first) : textSpan(second);
        const QPair<int, int> right = one.left() <= two.left() ? textSpan(second) : textSpan(first);
        const int gap = right.first - left.second;
        const int least = first->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2;
        if (gap < least)
            fault(a, QStringLiteral("%1 runs into %2 (%3 px apart)")
                         .arg(shown(first->text()), shown(second->text()))
                         .arg(gap));
    }

    void checkGapToField(QLabel* label, QWidget* field)
    {
        const QRect one = label->geometry();
        const QRect two = field->geometry();
        if (one.bottom() < two.top() || two.bottom() < one.top())
            return;
        const QPair<int, int> text = textSpan(label);
        const int gap = one.left() <= two.left() ? two.left() - text.second : text.first - (two.right() + 1);
        const int least = label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        if (gap < least)
            fault(label, QStringLiteral("%1 runs into %2 (%3 px apart)")
                             .arg(shown(label->text()), widgetPath(window, field))
                             .arg(gap));
    }

    QWidget* window;
    QRect screen;
    QStringList faults;
};

} // namespace

QString widgetPath(const QWidget* window, const QWidget* widget)
{
    QStringList names;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (isViewport(w) || isInternal(w))
            continue;
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    }
    return names.join(QLatin1Char('/'));
}

QStringList layoutFaults(QWidget* window, const QRect& screen)
{
    return Audit(window, screen).run();
}
