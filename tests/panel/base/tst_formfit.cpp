// A form placed by hand grows to its texts at a larger font, and what lies beside
// or below its holder moves out of the way.
#include "panel/base/formfit.h"
#include "tests/support/lxtest.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <memory>

namespace {
// The font a larger screen setting gives, `pixels` high.
void setFontPixels(QWidget& widget, int pixels)
{
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}
} // namespace

class TestFormFit : public QObject
{
    Q_OBJECT

private slots:
    void holderGrowsToItsText_data();
    void holderGrowsToItsText();
    void handPlacedFormGrowsByItsContent_data();
    void handPlacedFormGrowsByItsContent();
    void rowsOfOneColumnLineUp_data();
    void rowsOfOneColumnLineUp();
};

void TestFormFit::holderGrowsToItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grows");
    QTest::newRow("a text that fits") << "Dane" << false;
    QTest::newRow("a text longer than the holder")
        << "Maksymalna wielkość pliku (1kB-100000 kB), dłuższa niż pole formularza" << true;
    QTest::newRow("two lines") << "Numer seryjny\nsterownika\nmodułu" << true;
}

void TestFormFit::holderGrowsToItsText()
{
    QFETCH(QString, text);
    QFETCH(bool, grows);
    auto dialog = std::make_unique<QDialog>();
    auto* holder = new QWidget(dialog.get());
    holder->setGeometry(10, 10, 150, 30);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, holder);
    row->addWidget(label);
    auto* beside = new QPushButton(QStringLiteral("Przegląd"), dialog.get());
    beside->setGeometry(170, 10, 80, 20);
    auto* below = new QPushButton(QStringLiteral("OK"), dialog.get());
    below->setGeometry(10, 50, 80, 20);
    auto* sameColumn = new QWidget(dialog.get());
    sameColumn->setGeometry(10, 80, 150, 20);
    dialog->setFixedSize(260, 110);

    const QSize before = dialog->size();
    growWindowToText(dialog.get(), holder);

    const QSize need = label->sizeHint();
    QVERIFY(holder->width() >= need.width() && holder->height() >= need.height());
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    const int wider = holder->width() - 150;
    const int taller = holder->height() - 30;
    QCOMPARE(wider > 0 || taller > 0, grows);
    QCOMPARE(dialog->size(), before + QSize(wider, taller));
    QCOMPARE(beside->pos(), QPoint(170 + wider, 10));
    QCOMPARE(below->pos(), QPoint(10, 50 + taller));
    QCOMPARE(sameColumn->geometry(), QRect(10, 80 + taller, 150 + wider, 20));
}

void TestFormFit::handPlacedFormGrowsByItsContent_data()
{
    QTest::addColumn<int>("pixels");
    QTest::newRow("the font drawn for") << 12;
    QTest::newRow("120 dpi") << 15;
    QTest::newRow("a much larger font") << 20;
    QTest::newRow("a smaller font") << 10;
}

// A form drawn for the 96 dpi font grows by what its texts need of a larger one,
// its empty room unscaled; a group box's items move down off its larger title.
void TestFormFit::handPlacedFormGrowsByItsContent()
{
    QFETCH(int, pixels);
    QDialog dialog;
    setFontPixels(dialog, pixels);
    dialog.resize(400, 200);
    auto* box = new QGroupBox(QStringLiteral("Konfiguracja podstawowa"), &dialog);
    box->setGeometry(10, 10, 300, 80);
    auto* button = new QPushButton(QStringLiteral("Lokalizacja logów"), box);
    button->setGeometry(10, 20, 110, 23);
    auto* label = new QLabel(QStringLiteral("Serwer SMTP"), &dialog);
    label->setGeometry(20, 110, 80, 20);
    auto* beside = new QLabel(QStringLiteral("Port"), &dialog);
    beside->setGeometry(110, 110, 40, 20);
    auto* holder = new QWidget(&dialog);
    holder->setGeometry(20, 150, 200, 30);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QPushButton(QStringLiteral("Testuj ustawienia SMTP"), holder));

    fixSizeToFont(&dialog);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    for (QWidget* text : {static_cast<QWidget*>(button), static_cast<QWidget*>(label)}) {
        QVERIFY2(text->width() >= text->sizeHint().width() && text->height() >= text->sizeHint().height(),
                 qPrintable(text->metaObject()->className()));
    }
    QVERIFY(holder->width() >= row->sizeHint().width());
    // What lies beside a grown label moves along with it, keeping its gap.
    QCOMPARE(beside->x() - label->geometry().right(), 110 - (20 + 80 - 1));
    // Off the title: below the room the style keeps for it, and where moved, as far in as
    // the style puts contents (not grazing the line).
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    const QRect room =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    QVERIFY2(button->y() >= room.top() - 2, qPrintable(QString::number(button->y())));
    QVERIFY2(button->y() == 20 || button->y() >= room.top(),
             qPrintable(QStringLiteral("%1, contents from %2").arg(button->y()).arg(room.top())));
    QVERIFY(box->geometry().contains(button->geometry().translated(box->pos())));
    // Grown by what the items reach further, not by a factor: the room right of and
    // below them stays as drawn.
    const QRect reach = dialog.childrenRect();
    QCOMPARE(dialog.size(), QSize(400 + qMax(0, reach.right() - 309), 200 + qMax(0, reach.bottom() - 179)));
}

void TestFormFit::rowsOfOneColumnLineUp_data()
{
    QTest::addColumn<bool>("handPlaced"); // holders placed by hand, or rows of one layout
    QTest::addColumn<int>("pixels");
    QTest::newRow("placed by hand, the font drawn for") << true << 12;
    QTest::newRow("placed by hand, 120 dpi") << true << 15;
    QTest::newRow("one layout, the font drawn for") << false << 12;
    QTest::newRow("one layout, 120 dpi") << false << 15;
}

// A row whose text needs more than its share moves its box off the column the
// other rows keep, unless rows of one column grow together.
void TestFormFit::rowsOfOneColumnLineUp()
{
    QFETCH(bool, handPlaced);
    QFETCH(int, pixels);
    QDialog dialog;
    setFontPixels(dialog, pixels);
    dialog.resize(440, 140);
    const QStringList texts{QStringLiteral("Uruchom przy starcie systemu"),
                            QStringLiteral("Automatycznie sprawdzaj dostępność aktualizacji")};
    QList<QWidget*> boxes;
    auto* box = new QGroupBox(QStringLiteral("Konfiguracja podstawowa"), &dialog);
    box->setGeometry(10, 10, 420, 110);
    auto* column = handPlaced ? nullptr : new QVBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* row = new QHBoxLayout;
        if (handPlaced) {
            auto* holder = new QWidget(box);
            holder->setGeometry(10, 30 + 30 * i, 340, 25);
            holder->setLayout(row);
            row->setContentsMargins(0, 0, 0, 0);
        } else {
            column->addLayout(row);
        }
        row->addWidget(new QLabel(texts.at(i)), 9);
        boxes << new QPushButton(QStringLiteral("Przegląd"));
        row->addWidget(boxes.last(), 3);
    }

    fixSizeToFont(&dialog);
    if (handPlaced)
        box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first()->layout()->activate();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect first(boxes.at(0)->mapTo(&dialog, QPoint()), boxes.at(0)->size());
    const QRect second(boxes.at(1)->mapTo(&dialog, QPoint()), boxes.at(1)->size());
    QCOMPARE(second.left(), first.left());
    QCOMPARE(second.width(), first.width());
}

LX_TEST_MAIN(TestFormFit)
#include "tst_formfit.moc"
