// A form placed by hand grows to its texts at a larger font, and what lies beside
// or below its holder moves out of the way.
#include "panel/base/formfit.h"
#include "tests/support/lxtest.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

class TestFormFit : public QObject
{
    Q_OBJECT

private slots:
    void holderGrowsToItsText_data();
    void holderGrowsToItsText();
    void handPlacedFormScalesWithItsFont_data();
    void handPlacedFormScalesWithItsFont();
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

void TestFormFit::handPlacedFormScalesWithItsFont_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("scale");
    QTest::newRow("the font drawn for") << 12 << 1.0;
    QTest::newRow("a little larger fits as drawn") << 13 << 1.0;
    QTest::newRow("120 dpi") << 15 << 1.25;
    QTest::newRow("a smaller font") << 10 << 1.0;
}

// Places, sizes and limits drawn for the 96 dpi font grow with a larger one; what a
// layout places follows its holder.
void TestFormFit::handPlacedFormScalesWithItsFont()
{
    QFETCH(int, pixels);
    QFETCH(double, scale);
    QDialog dialog;
    QFont font = dialog.font();
    font.setPixelSize(pixels);
    dialog.setFont(font);
    dialog.resize(400, 200);
    auto* field = new QLabel(QStringLiteral("Serwer SMTP"), &dialog);
    field->setGeometry(20, 40, 160, 20);
    field->setMinimumWidth(120);
    auto* holder = new QWidget(&dialog);
    holder->setGeometry(20, 80, 200, 30);
    auto* row = new QHBoxLayout(holder);
    auto* button = new QPushButton(QStringLiteral("Testuj"), holder);
    row->addWidget(button);

    fixSizeToFont(&dialog);
    QCOMPARE(fontScale(&dialog), scale);
    QCOMPARE(dialog.size(), QSize(400, 200) * scale);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(field->geometry(), QRect(QPoint(20, 40) * scale, QSize(160, 20) * scale));
    QCOMPARE(field->minimumWidth(), qRound(120 * scale));
    QCOMPARE(holder->geometry(), QRect(QPoint(20, 80) * scale, QSize(200, 30) * scale));
    QCOMPARE(row->indexOf(button), 0);
}

LX_TEST_MAIN(TestFormFit)
#include "tst_formfit.moc"
