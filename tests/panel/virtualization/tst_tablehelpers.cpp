// The table helpers of the VM table: a header that carries widgets in its
// sections and keeps them there, and a delegate that indents a cell's content.
#include "panel/virtualization/customtablewidget.h"
#include "panel/virtualization/paddeditemdelegate.h"
#include "panel/virtualization/widgettableheader.h"
#include "tests/support/lxtest.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <memory>

namespace {
// The rectangle a section's widget must take.
QRect expected(QHeaderView* header, int section, int left, int top, int right, int bottom)
{
    // Offsets the section's viewport position by the left margin, and takes one pixel more than
    // both margins off the width and the height. Take a 30-pixel section in the 25-high header
    // with margins 1, 1, 1, 1 in left, top, right, bottom order. The width is 30-1-1-1 = 27 and
    // the height is 25-1-1-1 = 22, which gives the "select-all box" row's QRect(1, 1, 27, 22). The
    // position is in viewport terms, so it already includes any sideways scroll.
    return QRect(header->sectionViewportPosition(section) + left, top,
                 header->sectionSize(section) - left - right - 1, header->height() - 1 - top - bottom);
}

// The widget the header shows over a section, or null when only the header itself is there.
QWidget* widgetOver(QHeaderView* header, int section)
{
    // Samples the middle of the section, so a widget kept off the edges by its margins is still
    // hit. childAt answers with the deepest child there. The viewport stands for a section with no
    // widget, and a null result passes through as null too.
    const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
    QWidget* found = header->childAt(centre);
    return found == header->viewport() ? nullptr : found;
}

// Builds an unshown table whose header is 25 high and whose every column is 30 wide, the sizes the
// rectangles of the test rows are worked out from. The returned pointer owns the table, so each
// test's window goes when the test returns, and the header's child widgets go with it.
std::unique_ptr<CustomTableWidget> table(int columns, int rows = 3)
{
    auto t = std::make_unique<CustomTableWidget>(nullptr);
    t->setColumnCount(columns);
    t->setRowCount(rows);
    t->horizontalHeader()->setFixedHeight(25);
    t->horizontalHeader()->setMinimumSectionSize(10);
    for (int c = 0; c < columns; ++c)
        t->setColumnWidth(c, 30);
    return t;
}

// One cell painted by the delegate into an image of its own size.
QImage paintCell(QAbstractItemDelegate& delegate, const QModelIndex& index, QStyle::State extra)
{
    // The image is a fixed 100 by 20, filled white, and the option's rectangle covers all of it.
    // Enabled and active are always set, and extra adds states such as State_Selected. Palette and
    // font are the application's, the same ones the size checks and the highlight comparison use.
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | QStyle::State_Active | extra;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}
// The leftmost column with anything but white in it; -1 for a blank image.
int firstInkColumn(const QImage& image)
{
    // Scans column by column, top to bottom within each column, so the first non-white pixel found
    // lies in the leftmost inked column. For example, text whose leftmost stroke is at x = 7 gives
    // 7, whatever row that stroke is in.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                return x;
        }
    }
    return -1;
}
} // namespace

// Each slot builds its own table or model. Every _data slot feeds rows to the slot of the same
// name without the suffix.
class TestTableHelpers : public QObject
{
    Q_OBJECT

private slots:
    void sectionWidgetTakesItsMargins_data();
    void sectionWidgetTakesItsMargins();
    void everySectionHasAWidgetOnceShown();
    void resizingMovesTheSectionsFromThatOneOn();
    void sidewaysScrollingKeepsWidgetsOverTheirSections();
    void sectionsAddedAfterTheShowAreSkipped();
    void delegateWidensByTheIndentAndRoom_data();
    void delegateWidensByTheIndentAndRoom();
    void delegatePaintsTheIndentOnlyWhenSelected();
};

void TestTableHelpers::sectionWidgetTakesItsMargins_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QList<int>>("margins");
    QTest::addColumn<QRect>("rect"); // relative to the section's position
    // Margins go left, top, right, bottom, the order expected() takes them in. With this row the
    // box keeps one pixel off each side of the 30 by 25 section.
    QTest::newRow("the select-all box") << 0 << QList<int>{1, 1, 1, 1} << QRect(1, 1, 27, 22);
    QTest::newRow("no margins") << 0 << QList<int>{0, 0, 0, 0} << QRect(0, 0, 29, 24);
    // Section 1 with margins 3, 2, 5, 4 gives width 30-3-5-1 = 21 and height 25-1-2-4 = 18, placed
    // at (3, 2) from the section's start.
    QTest::newRow("uneven margins, second section") << 1 << QList<int>{3, 2, 5, 4} << QRect(3, 2, 21, 18);
}

void TestTableHelpers::sectionWidgetTakesItsMargins()
{
    QFETCH(int, section);
    QFETCH(QList<int>, margins);
    QFETCH(QRect, rect);
    auto t = table(3);
    auto* box = new QCheckBox;
    t->setHeaderWidget(section, box);
    t->setHeaderMargins(section, margins[0], margins[1], margins[2], margins[3]);
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    QHeaderView* header = t->horizontalHeader();
    // The box is reparented into the header itself, not its viewport. Its place is the row's
    // rectangle shifted to the section's viewport position, for example 30 for section 1.
    QCOMPARE(box->parentWidget(), header);
    QVERIFY(box->isVisible());
    QCOMPARE(box->geometry(), rect.translated(header->sectionViewportPosition(section), 0));
}

void TestTableHelpers::everySectionHasAWidgetOnceShown()
{
    // Only section 1 gets a widget from the test. After the show the other two sections are
    // covered as well, each by a widget filling its section with no margins (29 by 24), and
    // section 1's widget is the given box.
    auto t = table(3);
    auto* box = new QCheckBox;
    t->setHeaderWidget(1, box);
    QHeaderView* header = t->horizontalHeader();
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    for (int section = 0; section < 3; ++section) {
        QWidget* widget = widgetOver(header, section);
        QVERIFY2(widget, qPrintable(QString::number(section)));
        QCOMPARE(widget->geometry(), expected(header, section, 0, 0, 0, 0));
    }
    QCOMPARE(widgetOver(header, 1), box);
}

void TestTableHelpers::resizingMovesTheSectionsFromThatOneOn()
{
    auto t = table(4);
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    QHeaderView* header = t->horizontalHeader();
    QList<QWidget*> widgets;
    QList<QRect> before;
    for (int section = 0; section < 4; ++section) {
        widgets << widgetOver(header, section);
        QVERIFY(widgets.last());
        before << widgets.last()->geometry();
    }

    // Column 1 goes from 30 to 70. The section before it keeps its place, section 1's widget
    // widens by the 40, and every later widget moves 40 right without changing size.
    t->setColumnWidth(1, 70);
    QCOMPARE(widgets[0]->geometry(), before[0]);
    QCOMPARE(widgets[1]->geometry(), before[1].adjusted(0, 0, 40, 0));
    QCOMPARE(widgets[2]->geometry(), before[2].translated(40, 0));
    QCOMPARE(widgets[3]->geometry(), before[3].translated(40, 0));

    // widgets is indexed by logical section. With section 3 shown first, every widget must still
    // sit over its own logical section: 30 further right for sections 0 to 2, and at 0 for section
    // 3.
    header->moveSection(3, 0); // the last section shown first
    for (int section = 0; section < 4; ++section)
        QCOMPARE(widgets[section]->geometry(), expected(header, section, 0, 0, 0, 0));
}

void TestTableHelpers::sidewaysScrollingKeepsWidgetsOverTheirSections()
{
    // Six columns of 120 make the header 720 wide inside a 300-wide table, so it scrolls sideways,
    // and 200 rows let it scroll down too. Per-pixel scrolling makes a scroll bar value of 90 an
    // offset of 90 pixels.
    auto t = table(6, 200);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int c = 0; c < 6; ++c)
        t->setColumnWidth(c, 120);
    t->resize(300, 200);
    auto* box = new QCheckBox;
    t->setHeaderWidget(2, box);
    t->setHeaderMargins(2, 1, 1, 1, 1);
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    QHeaderView* header = t->horizontalHeader();
    const QRect start = box->geometry();

    // Scrolling down moves rows only, never the header's widgets.
    t->verticalScrollBar()->setValue(50);
    QCOMPARE(box->geometry(), start);

    t->horizontalScrollBar()->setValue(90);
    QCOMPARE(header->offset(), 90);
    // Scrolled 90 to the right, the box moves left by exactly the header's offset and stays at its
    // 1-pixel margins inside section 2.
    QCOMPARE(box->geometry(), start.translated(-90, 0));
    QCOMPARE(box->geometry(), expected(header, 2, 1, 1, 1, 1));
}

// A section added after the header was shown has no entry: resizing and
// moving must pass over it, not make one without a widget and place that.
void TestTableHelpers::sectionsAddedAfterTheShowAreSkipped()
{
    auto t = table(2);
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    QHeaderView* header = t->horizontalHeader();
    QWidget* second = widgetOver(header, 1);
    QVERIFY(second);

    t->setColumnCount(4);
    t->setColumnWidth(2, 30);
    t->setColumnWidth(0, 50);
    // After these steps the visual order is 0, 3, 1, 2, so section 1 starts at 50 + 60 = 110. Its
    // widget must follow it there, while sections 2 and 3 get no widget at all.
    header->moveSection(3, 1);
    t->setColumnWidth(3, 60);
    QVERIFY(!widgetOver(header, 2));
    QVERIFY(!widgetOver(header, 3));
    QCOMPARE(second->geometry(), expected(header, 1, 0, 0, 0, 0));
}

void TestTableHelpers::delegateWidensByTheIndentAndRoom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("indent");
    QTest::addColumn<int>("wider");
    const QString text = QStringLiteral("virtual machine");
    // The indent is read from Qt::UserRole + 4. An int counts as pixels, and a text counts only
    // when it reads as a number: "12" gives 12, "wide" gives nothing. No value gives no indent.
    QTest::newRow("no indent") << text << QVariant() << 0;
    QTest::newRow("a VM row") << text << QVariant(20) << 20;
    QTest::newRow("a number as text") << text << QVariant(QStringLiteral("12")) << 12;
    QTest::newRow("not a number") << text << QVariant(QStringLiteral("wide")) << 0;
    // A cell holding only a check box takes neither an indent nor the text's padding.
    QTest::newRow("no text, only a box") << QString() << QVariant() << 0;
}

// A text gets one average character of room on each side, drawn too; a cell
// with no text (a box alone) stays as the style lays it out.
void TestTableHelpers::delegateWidensByTheIndentAndRoom()
{
    QFETCH(QString, text);
    QFETCH(QVariant, indent);
    QFETCH(int, wider);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), text);
    // With no text the cell gets a check state, so it still has something to lay out and paint.
    if (text.isEmpty())
        model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    model.setData(model.index(0, 0), indent, Qt::UserRole + 4);
    const QModelIndex index = model.index(0, 0);
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);

    PaddedItemDelegate padded(nullptr);
    QStyledItemDelegate plain;
    // The plain QStyledItemDelegate, given the same option and index, is the base every expected
    // size is measured from.
    const QSize base = plain.sizeHint(option, index);
    // The padding is one average character width of the option's font. With 6-pixel characters and
    // an indent of 20, for example, the hint grows by 20 + 2 * 6 = 32.
    const int padding = text.isEmpty() ? 0 : option.fontMetrics.averageCharWidth();
    QCOMPARE(padded.sizeHint(option, index), QSize(base.width() + wider + 2 * padding, base.height()));
    // Only rows without an indent are painted here; the indent's painting has a test of its own.
    if (wider != 0)
        return;
    const QImage mine = paintCell(padded, index, {});
    const QImage theirs = paintCell(plain, index, {});
    // With no padding (a box alone) both delegates must paint the same image. Otherwise the text's
    // first ink must lie exactly one padding further right.
    if (padding == 0) {
        QCOMPARE(mine, theirs);
        return;
    }
    QCOMPARE(firstInkColumn(mine), firstInkColumn(theirs) + padding);
}

void TestTableHelpers::delegatePaintsTheIndentOnlyWhenSelected()
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    // A red background shows where the content's rectangle lies. With no text there is no padding,
    // so the content starts right after the indent of 20.
    model.setData(index, QBrush(Qt::red), Qt::BackgroundRole);
    model.setData(index, 20, Qt::UserRole + 4);
    PaddedItemDelegate padded(nullptr);

    const QImage plain = paintCell(padded, index, {});
    QCOMPARE(QColor(plain.pixel(5, 10)), QColor(Qt::white)); // the indent stays as it was
    QCOMPARE(QColor(plain.pixel(25, 10)), QColor(Qt::red));  // the content moved right

    // Selected, the indent is filled with the Normal group's highlight from the same application
    // palette that paintCell hands the delegate.
    const QImage selected = paintCell(padded, index, QStyle::State_Selected);
    const QColor highlight = QApplication::palette().brush(QPalette::Normal, QPalette::Highlight).color();
    QCOMPARE(QColor(selected.pixel(5, 10)), highlight);
}

LX_TEST_MAIN(TestTableHelpers)
#include "tst_tablehelpers.moc"
