/*
 * Exercises LineEditWidget and ProgressBarWidget through one table-driven harness. Field wraps
 * either widget, finds its inner field and help button by object name, and turns short operation
 * codes into calls on them. That lets stateSequences run each comma-separated sequence on both
 * kinds and compare the shown text, the help button's visibility and the enabled state. Other
 * slots check a fresh widget, how the bar's value and text follow out-of-range percentages, and
 * the help tooltips. cleanup hides any tooltip after every test so one test's tooltip cannot
 * satisfy a later visibility check.
 */
#include "panel/lineeditwidget.h"
#include "panel/progressbarwidget.h"
#include "tests/support/lxtest.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolTip>
#include <memory>

namespace {
// The help button's default tooltip and the only one the bar gives; helpTexts compares both the
// tooltip property and the popped-up text against these exact strings.
const QString modelText = QStringLiteral("Dane niedostępne w wybranym modelu");
// Expected on the text field after setHelpToolTip(false).
const QString interfaceText =
    QStringLiteral("Dane niedostępne przy użyciu wybranego interfejsu komunikacyjnego");

// One view over either kind of value widget, so both go through the same table.
struct Field
{
    // Owns the widget, so it is destroyed when the Field goes out of scope at the end of each test
    // row.
    std::unique_ptr<QWidget> widget;
    // Non-owning view of the same object; null if the widget does not derive from AbstractWidget,
    // which freshWidgetsAreBlank checks because apply uses it for "on" and "off" without a test.
    AbstractWidget* sweep = nullptr;

    // Any kind other than "edit" builds a bar.
    explicit Field(const QString& kind)
    {
        if (kind == QLatin1String("edit")) {
            auto* w = new LineEditWidget;
            widget.reset(w);
        } else {
            auto* w = new ProgressBarWidget;
            widget.reset(w);
        }
        // The main window finds the switch by a cast from QWidget*.
        sweep = dynamic_cast<AbstractWidget*>(widget.get());
    }
    // Looked up by object name on each call; null if no such child exists, and the tests
    // dereference the result unchecked.
    QPushButton* help() const { return widget->findChild<QPushButton*>(QStringLiteral("helpButton")); }
    // The line edit is tried first, so for a bar the lookup falls through to the progress bar;
    // null if neither is found.
    QWidget* inner() const
    {
        if (auto* e = widget->findChild<QLineEdit*>(QStringLiteral("lineEdit")))
            return e;
        return widget->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    }
    // For a bar this is QProgressBar::text(), the formatted label, not the numeric value.
    QString text() const
    {
        if (auto* e = qobject_cast<QLineEdit*>(inner()))
            return e->text();
        return static_cast<QProgressBar*>(inner())->text();
    }
    // Anything other than "na", "on" or "off" is taken as a value with its first character
    // dropped: "v45" becomes "45", sent as "45 W" to the text field and as the int 45 to the bar.
    void apply(const QString& op)
    {
        if (op == QLatin1String("na")) {
            if (auto* e = qobject_cast<LineEditWidget*>(widget.get()))
                e->setNotAvailable();
            else
                static_cast<ProgressBarWidget*>(widget.get())->setNotAvailable();
        } else if (op == QLatin1String("on")) {
            sweep->setDataAvailable(true);
        } else if (op == QLatin1String("off")) {
            sweep->setDataAvailable(false);
        } else {
            // For the bar, toInt gives 0 on text that is not a number.
            const QString value = op.mid(1);
            if (auto* e = qobject_cast<LineEditWidget*>(widget.get()))
                e->setValue(value + QStringLiteral(" W"));
            else
                static_cast<ProgressBarWidget*>(widget.get())->setValue(value.toInt());
        }
    }
};
} // namespace

class TestValueWidgets : public QObject
{
    Q_OBJECT

private slots:
    void freshWidgetsAreBlank_data();
    void freshWidgetsAreBlank();
    void stateSequences_data();
    void stateSequences();
    void barValues_data();
    void barValues();
    void helpTexts();
    // Runs after every test function and data row.
    void cleanup() { QToolTip::hideText(); }
};

void TestValueWidgets::freshWidgetsAreBlank_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text field") << "edit";
    QTest::newRow("bar") << "bar";
}

void TestValueWidgets::freshWidgetsAreBlank()
{
    QFETCH(QString, kind);
    Field f(kind);
    // Must hold for both kinds, since stateSequences calls through sweep without a null check.
    QVERIFY(f.sweep);
    // The bar's form carries a design-time 24 that must never be seen.
    QCOMPARE(f.text(), QString());
    if (auto* bar = qobject_cast<QProgressBar*>(f.inner()))
        QCOMPARE(bar->value(), 0);
    // isHidden is true only when the button itself was hidden; a child of an unshown parent is not
    // visible but not hidden either, so this checks the widget hid it explicitly.
    QVERIFY(f.help()->isHidden());
    QVERIFY(f.inner()->isEnabled());
    // Its help is read from the keyboard too.
    QVERIFY(f.help()->focusPolicy() & Qt::TabFocus);
    if (auto* e = qobject_cast<QLineEdit*>(f.inner()))
        QVERIFY(e->isReadOnly());
}

// Each entry of rows becomes two test rows, "edit: name" and "bar: name", with the same ops and
// flags but the expected text of that kind.
void TestValueWidgets::stateSequences_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("helpShown");
    QTest::addColumn<bool>("enabled");

    // "v<n>" shows a value (n W in a text field, n % on a bar), "na" not available,
    // "on"/"off" the main window's switch.
    const struct
    {
        const char* name;
        const char* ops;
        const char* edit;
        const char* bar;
        bool help;
        bool enabled;
    } rows[] = {
        {"value", "v45", "45 W", "45 %", false, true},
        {"not available", "na", "N/D", "N/D", true, true},
        {"value hides help", "na,v45", "45 W", "45 %", false, true},
        {"not available twice", "na,na", "N/D", "N/D", true, true},
        {"switched off wipes N/D", "na,off", "", "", false, false},
        {"switched off wipes value", "v45,off", "", "", false, false},
        {"value while off", "off,v12", "12 W", "12 %", false, false},
        {"N/D while off", "off,na", "N/D", "N/D", true, false},
        {"on keeps value", "v45,on", "45 W", "45 %", false, true},
        {"back on after off", "v45,off,on,v7", "7 W", "7 %", false, true},
    };
    // In "v45,off,on,v7", off blanks the text and disables the field, on re-enables it without
    // restoring the old value, and v7 then shows "7 W" or "7 %".
    for (const auto& r : rows) {
        const QString ops = QString::fromLatin1(r.ops);
        QTest::addRow("edit: %s", r.name)
            << "edit" << ops << QString::fromUtf8(r.edit) << r.help << r.enabled;
        QTest::addRow("bar: %s", r.name) << "bar" << ops << QString::fromUtf8(r.bar) << r.help << r.enabled;
    }
}

void TestValueWidgets::stateSequences()
{
    QFETCH(QString, kind);
    QFETCH(QString, ops);
    QFETCH(QString, text);
    QFETCH(bool, helpShown);
    QFETCH(bool, enabled);

    Field f(kind);
    // Shown so the help button's isVisible reflects its own state; unshown, every child reports
    // not visible and rows expecting help would fail.
    f.widget->show();
    // Ops run in the order written, so later ones override earlier ones, as "na,v45" hiding the
    // help shows.
    for (const QString& op : ops.split(QLatin1Char(',')))
        f.apply(op);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.help()->isVisible(), helpShown);
    QCOMPARE(f.inner()->isEnabled(), enabled);
    // Only the inner field is switched; the help button stays usable.
    QVERIFY(f.widget->isEnabled());
    QVERIFY(f.help()->isEnabled());
}

void TestValueWidgets::barValues_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("barValue");
    QTest::addColumn<QString>("text");

    // before is set first so a row can show whether an out-of-range percentage moves the bar away
    // from its previous value.
    QTest::newRow("plain") << 10 << 45 << 45 << "45 %";
    QTest::newRow("zero") << 10 << 0 << 0 << "0 %";
    QTest::newRow("full") << 10 << 100 << 100 << "100 %";
    // 130 fills the bar at 100 while the text keeps the real "130 %".
    QTest::newRow("overload fills the bar") << 10 << 130 << 100 << "130 %";
    // -5 leaves the bar at the earlier 30 but the text still reads "-5 %".
    QTest::newRow("below range keeps the bar") << 30 << -5 << 30 << "-5 %";
}

void TestValueWidgets::barValues()
{
    QFETCH(int, before);
    QFETCH(int, percent);
    QFETCH(int, barValue);
    QFETCH(QString, text);

    ProgressBarWidget w;
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    w.setValue(before);
    w.setValue(percent);
    QCOMPARE(bar->value(), barValue);
    QCOMPARE(bar->text(), text);
}

void TestValueWidgets::helpTexts()
{
    LineEditWidget edit;
    ProgressBarWidget bar;
    edit.show();
    bar.show();
    edit.setNotAvailable();
    bar.setNotAvailable();
    auto* editHelp = edit.findChild<QPushButton*>(QStringLiteral("helpButton"));
    auto* barHelp = bar.findChild<QPushButton*>(QStringLiteral("helpButton"));

    QCOMPARE(editHelp->toolTip(), modelText);
    // The click pops the tooltip up; QTRY polls because it need not appear at once.
    QTest::mouseClick(editHelp, Qt::LeftButton);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), modelText);

    // false switches the help to the interface text and true back to the model text.
    edit.setHelpToolTip(false);
    QCOMPARE(editHelp->toolTip(), interfaceText);
    QTest::mouseClick(editHelp, Qt::LeftButton);
    QTRY_COMPARE(QToolTip::text(), interfaceText);

    edit.setHelpToolTip(true);
    QCOMPARE(editHelp->toolTip(), modelText);

    // The bar always blames the model.
    QToolTip::hideText();
    QTest::mouseClick(barHelp, Qt::LeftButton);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), modelText);
}

LX_TEST_MAIN(TestValueWidgets)
#include "tst_valuewidgets.moc"
