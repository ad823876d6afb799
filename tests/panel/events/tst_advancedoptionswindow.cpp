// The advanced event definition dialog alone: pickers, live check, filters and
// the save checks, on the description files compiled into the program.
#include "common/localsettings.h"
#include "common/showntext.h"
#include "panel/events/advancedoptionswindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/upsrecord.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <memory>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {

// The dialog on one device, shown, with a few finders.
struct Dialog
{
    // Declared before window so that it is built first: the window receives its address in the
    // constructor, and members are constructed in declaration order.
    QVector<Event> events;
    AdvancedOptionsWindow window;

    // An empty definition opens the dialog for a new event. The existing events are copied into
    // events, and the save rows compare names against them.
    explicit Dialog(const QString& model = QStringLiteral("OspreyRT_USB"), const QStringList& definition = {},
                    const QVector<Event>& existing = {})
        : events(existing), window(UpsRecord(QString(), model), definition, &events)
    {
        window.show();
    }
    // Looks a child up by object name, and findChild gives nullptr when no child has that name, so
    // every finder below depends on the object names in the window's form.
    template <typename T> T* find(const char* name) { return window.findChild<T*>(QLatin1String(name)); }
    QTextEdit* in() { return find<QTextEdit>("expressionTextIn"); }
    QTextEdit* out() { return find<QTextEdit>("expressionTextOut"); }
    QLineEdit* name() { return find<QLineEdit>("eventNameTextEdit"); }
    // Reads every item in list order, hidden or not, so the filter test expects items that do not
    // match to be absent from the list, not merely hidden.
    QStringList texts(const char* list)
    {
        QStringList result;
        auto* widget = find<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i)
            result.append(widget->item(i)->text());
        return result;
    }
    // Emits itemActivated as a double click or Enter would, so the window's handler runs at once
    // with no event loop. A missing text fails through QVERIFY2, which returns only from this
    // helper; the failure is recorded while the calling test carries on.
    void pick(const char* list, const QString& text)
    {
        auto* widget = find<QListWidget>(list);
        const QList<QListWidgetItem*> items = widget->findItems(text, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        emit widget->itemActivated(items.first());
    }
    // The window keeps each editor's verdict in a dynamic property named valid. An editor never
    // checked has no such property, and the invalid QVariant that gives converts to false.
    static bool valid(QTextEdit* edit) { return edit->property("valid").toBool(); }
};

// Only event_state is filled, because the save rows show it is the name that a new or renamed
// event is compared against.
Event namedEvent(const QString& name)
{
    Event e;
    e.event_state = name;
    return e;
}

// Writes the language key to the local settings file. Dialogs built afterwards list their items in
// that language, as polishTexts shows.
void setLanguage(const QString& language)
{
    QSettings(LocalSettings::filePath(), QSettings::IniFormat).setValue(QStringLiteral("language"), language);
}

} // namespace

class TestAdvancedOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every test function, and in data-driven tests around every row,
    // so each row gets its own watchdog and English item texts.
    void init();
    void cleanup();
    void formAndLists();
    void enterPicksTheCurrentItem();
    void operatorsPerModel_data();
    void operatorsPerModel();
    void pickingBuildsAGreenCondition();
    void pickingInsertsTheItemsOwnKey();
    void liveCheck_data();
    void liveCheck();
    void openingADefinition();
    void illFormedStoredConditionShowsRed();
    void longStoredConditionShownCutAndKept();
    void save_data();
    void save();
    void filter_data();
    void filter();
    void missingFile();
    void brokenFile();
    void polishTexts();

private:
    // A box nobody expected fails the test instead of hanging it.
    std::unique_ptr<LxTest::ModalWatchdog> watchdog;
};

void TestAdvancedOptionsWindow::init()
{
    watchdog = std::make_unique<LxTest::ModalWatchdog>();
    // English makes the item texts match the English strings below, while the window title and the
    // warning boxes checked in these tests stay Polish under it.
    setLanguage(QStringLiteral("english"));
}

void TestAdvancedOptionsWindow::cleanup()
{
    watchdog.reset();
    // Closes any box a test left open, so the next test starts with none open.
    LxTest::closeAllMessageBoxes();
}

void TestAdvancedOptionsWindow::formAndLists()
{
    Dialog d;
    // 936 px wide at least: wider where the longest state name needs it.
    QCOMPARE(d.window.height(), 532);
    QVERIFY(d.window.width() >= 936);
    // Equal minimum and maximum sizes fix the dialog's size.
    QCOMPARE(d.window.minimumSize(), d.window.maximumSize());
    QCOMPARE(d.window.windowTitle(), QStringLiteral("Definiowanie zdarzenia"));
    const QStringList items = d.texts("eventStatesListIn");
    // Forty-four items come from the default model's description file, and the out list repeats
    // them in the same order.
    QCOMPARE(items.size(), 44);
    QCOMPARE(items.first(), QStringLiteral("Work mode - No communication"));
    QCOMPARE(d.texts("eventStatesListOut"), items);
    QCOMPARE(d.texts("statesListIn"), QStringList({"ON", "OFF"}));
    QCOMPARE(d.texts("statesListOut"), QStringList({"ON", "OFF"}));
    QVERIFY(d.name()->text().isEmpty());
    QVERIFY(d.in()->toPlainText().isEmpty());
}

void TestAdvancedOptionsWindow::operatorsPerModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("operators");

    // Models with numeric parameters get every comparison. The others get only ==, the two logic
    // operators and the brackets.
    const QStringList all = {"==", "!=", "<", "<=", ">", ">=", "||", "&&", "( )"};
    const QStringList twoState = {"==", "||", "&&", "( )"};
    QTest::newRow("three-phase") << "Harrier33_SNMP" << all;
    // An upper-case model name still finds its file, since all operators are offered.
    QTest::newRow("any case") << "HARRIER33_usb" << all;
    QTest::newRow("plus 6-10k") << "HarrierRTPlus6_10_USB" << all;
    QTest::newRow("rack AVR") << "KitePro_Avr_Rack_USB" << all;
    QTest::newRow("no parameters") << "HarrierRT_USB" << twoState;
    QTest::newRow("generator set") << "Ibis_SNMP" << twoState;
    QTest::newRow("virtual UPS") << "Virtual_Device" << twoState;
}

void TestAdvancedOptionsWindow::operatorsPerModel()
{
    QFETCH(QString, model);
    QFETCH(QStringList, operators);
    Dialog d(model);
    // The start and end sides offer the same operators.
    QCOMPARE(d.texts("operatorListIn"), operators);
    QCOMPARE(d.texts("operatorListOut"), operators);
}

void TestAdvancedOptionsWindow::pickingBuildsAGreenCondition()
{
    Dialog d;
    // Each pick appends the item's key, not its shown text, with no space. Mains gives
    // stateNormal, then == and ON complete stateNormal==ON.
    d.pick("eventStatesListIn", "Work mode - Mains");
    d.pick("operatorListIn", "==");
    d.pick("statesListIn", "ON");
    QCOMPARE(d.in()->toPlainText(), QStringLiteral("stateNormal==ON"));
    QVERIFY(Dialog::valid(d.in()));
    QCOMPARE(d.in()->styleSheet(), QStringLiteral("color: green"));
    // Picking for the start condition leaves the end condition untouched.
    QVERIFY(d.out()->toPlainText().isEmpty());

    d.pick("eventStatesListOut", "Work mode - On battery");
    // ( ) is inserted as it stands, so a key followed by empty brackets is checked and shown red.
    d.pick("operatorListOut", "( )");
    QCOMPARE(d.out()->toPlainText(), QStringLiteral("stateBatteryBackup( )"));
    QVERIFY(!Dialog::valid(d.out()));
    QCOMPARE(d.out()->styleSheet(), QStringLiteral("color: red"));

    d.out()->setPlainText(QStringLiteral("stateNormal==OFF"));
    d.name()->setText(QStringLiteral("Mains back"));
    // Once both conditions are valid and the name is free, save as new accepts the dialog.
    d.find<QPushButton>("saveAsNewEventButton")->click();
    QCOMPARE(d.window.result(), int(QDialog::Accepted));
    // The stored form is the name, then each condition in postfix with a comma after every token:
    // stateNormal==OFF becomes stateNormal,OFF,==,.
    QCOMPARE(d.window.eventDefinition(),
             QStringList({"Mains back", "stateNormal,ON,==,", "stateNormal,OFF,==,"}));
}

// Two items showing one text: each inserts its own key, and an item without
// a text in the language is listed empty.
void TestAdvancedOptionsWindow::pickingInsertsTheItemsOwnKey()
{
    Dialog d(QStringLiteral("Twin_Test"));
    auto* list = d.find<QListWidget>("eventStatesListIn");
    QCOMPARE(d.texts("eventStatesListIn"), QStringList({"Work mode - Mains", "Work mode - Mains", ""}));
    // Rows are activated by index because findItems would find both twins. Row 1 inserts stateEco,
    // and row 2, whose text is empty, appends stateBypass right after it.
    emit list->itemActivated(list->item(1));
    QCOMPARE(d.in()->toPlainText(), QStringLiteral("stateEco"));
    emit list->itemActivated(list->item(2));
    QCOMPARE(d.in()->toPlainText(), QStringLiteral("stateEcostateBypass"));
}

// From the keyboard: Enter on the current item picks it as a double click does,
// and the dialog stays open.
void TestAdvancedOptionsWindow::enterPicksTheCurrentItem()
{
    Dialog d(QStringLiteral("Twin_Test"));
    d.window.show();
    // Key events reach the list only once the window is exposed and the list has focus.
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    auto* list = d.find<QListWidget>("eventStatesListIn");
    list->setFocus();
    // Row 1 is the second of two items with the same text, so getting stateEco shows that the
    // current row is picked, not the first match for its text.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(d.in()->toPlainText(), QStringLiteral("stateEco"));
    // In a dialog, Return may also trigger the default button, so the test checks that the window
    // stayed visible.
    QVERIFY(d.window.isVisible());
}

void TestAdvancedOptionsWindow::liveCheck_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // Numeric parameters accept spaces around tokens and a decimal number.
    QTest::newRow("numeric, greater or equal") << "OspreyRT_USB"
                                               << "paramOutputLoad >= 80.5 && stateNormal == ON" << true;
    // A number may stand on the left of the comparison.
    QTest::newRow("numeric, number first") << "OspreyRT_USB"
                                           << "80 < paramOutputLoad" << true;
    // On a state only == passes, even on a model that offers !=.
    QTest::newRow("not equal on a state") << "OspreyRT_USB"
                                          << "stateNormal != ON" << false;
    QTest::newRow("state against a number") << "OspreyRT_USB"
                                            << "stateNormal == 1" << false;
    // This model does not know a key that is listed only in another model's file.
    QTest::newRow("key of another file") << "OspreyRT_USB"
                                         << "stateBypass == ON" << false;
    QTest::newRow("parallel item of a single unit") << "Harrier33_USB"
                                                    << "message2ParallelWorkModeMaster == ON" << false;
    QTest::newRow("generator set") << "Ibis_SNMP"
                                   << "stateGensetOn == ON || alarmSdFuelLevelA == ON" << true;
    // They convert to a double, but the service reads no such value.
    QTest::newRow("inf is no number") << "OspreyRT_USB"
                                      << "paramOutputLoad > inf" << false;
    QTest::newRow("nan is no number") << "OspreyRT_USB"
                                      << "nan < paramOutputLoad" << false;
    QTest::newRow("infinity is no number") << "OspreyRT_USB"
                                           << "paramOutputLoad < Infinity" << false;
    // What the parser refuses at save shows red at once.
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QStringLiteral("paramOutputLoad > 80") +
               QString(depth, QLatin1Char(')'));
    };
    // clauses(n) joins n copies of stateNormal==ON with ||.
    const auto clauses = [](int count) {
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << QStringLiteral("stateNormal==ON");
        return all.join(QStringLiteral("||"));
    };
    QTest::newRow("nesting at the bound") << "OspreyRT_USB" << nested(100) << true;
    QTest::newRow("nesting beyond the bound") << "OspreyRT_USB" << nested(101) << false;
    // The characters in these row names are those of the operators. 500 clauses hold 500 == and
    // 499 ||, which is 999 two-character operators or 1998 characters. 501 clauses hold 1001
    // operators, 2002 characters.
    QTest::newRow("operators at the bound (1998 characters)") << "OspreyRT_USB" << clauses(500) << true;
    QTest::newRow("operators beyond the bound (2002 characters)") << "OspreyRT_USB" << clauses(501) << false;
}

void TestAdvancedOptionsWindow::liveCheck()
{
    QFETCH(QString, model);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    Dialog d(model);
    // setPlainText alone is enough for the verdict and the colour to update.
    d.out()->setPlainText(text);
    QCOMPARE(Dialog::valid(d.out()), valid);
    QCOMPARE(d.out()->styleSheet(), valid ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    // The start editor was never edited and has no verdict at all, so only the edited field is
    // checked.
    QVERIFY(d.in()->property("valid").isNull());
}

void TestAdvancedOptionsWindow::openingADefinition()
{
    // Stored conditions are postfix, and opening turns each into infix with every operation in
    // brackets. The or of two comparisons becomes ((stateNormal==ON)||(stateWatch==ON)).
    Dialog d(QStringLiteral("OspreyRT_USB"),
             {"Mains", "stateNormal,ON,==,stateWatch,ON,==,||,", "stateNormal,OFF,==,"});
    QCOMPARE(d.name()->text(), QStringLiteral("Mains"));
    QCOMPARE(d.in()->toPlainText(), QStringLiteral("((stateNormal==ON)||(stateWatch==ON))"));
    QCOMPARE(d.out()->toPlainText(), QStringLiteral("(stateNormal==OFF)"));
    QVERIFY(Dialog::valid(d.in()));
    QVERIFY(Dialog::valid(d.out()));
    // buildEventDefinition turns the shown texts back into exactly the stored form, so the
    // conversion round-trips.
    QCOMPARE(d.window.buildEventDefinition(),
             QStringList({"Mains", "stateNormal,ON,==,stateWatch,ON,==,||,", "stateNormal,OFF,==,"}));

    // A definition holding only a name fills the name and leaves both conditions empty.
    Dialog named(QStringLiteral("OspreyRT_USB"), {"Zdarzenie 3"});
    QCOMPARE(named.name()->text(), QStringLiteral("Zdarzenie 3"));
    QVERIFY(named.in()->toPlainText().isEmpty());
}

// A stored text the service mangled opens red with what was left, and cannot be saved.
void TestAdvancedOptionsWindow::illFormedStoredConditionShowsRed()
{
    Dialog d(QStringLiteral("OspreyRT_USB"), {"Broken", "==,stateNormal,ON,", "stateNormal,ON,==,"});
    // Tokens that do not form postfix are shown joined by single spaces and marked invalid, while
    // the well-formed end condition opens green.
    QCOMPARE(d.in()->toPlainText(), QStringLiteral("== stateNormal ON"));
    QVERIFY(!Dialog::valid(d.in()));
    QVERIFY(Dialog::valid(d.out()));
}

// A stored condition of a mebibyte opens at once, shown cut and read-only; picking
// adds nothing to it, and Save gives it back as it came.
void TestAdvancedOptionsWindow::longStoredConditionShownCutAndKept()
{
    // Each round appends one term and an or, 21 characters, which keeps the postfix well formed
    // until the text reaches 1 << 20, that is 1048576 characters.
    const QString term = QStringLiteral("stateNormal,ON,==,");
    QString start = term;
    while (start.size() < (1 << 20))
        start += term + QStringLiteral("||,");
    const QStringList definition{"Mains", start, "stateNormal,OFF,==,"};
    Dialog d(QStringLiteral("OspreyRT_USB"), definition);
    // Only the oversized condition becomes read-only and is shown cut to ShownText::editor.length
    // characters. The short end condition stays editable.
    QVERIFY(d.in()->isReadOnly());
    QVERIFY(d.in()->toPlainText().size() <= ShownText::editor.length);
    QVERIFY(!d.out()->isReadOnly());
    // It opens green even though only a cut part of it is shown.
    QVERIFY(Dialog::valid(d.in()));
    const QString shown = d.in()->toPlainText();
    d.pick("operatorListIn", QStringLiteral("||"));
    QCOMPARE(d.in()->toPlainText(), shown);

    d.find<QPushButton>("saveEventButton")->click();
    QCOMPARE(d.window.result(), int(QDialog::Accepted));
    // No warning box comes from saving a condition that is shown cut.
    QVERIFY(takeMessageBoxes().isEmpty());
    QCOMPARE(d.window.eventDefinition(), definition);
}

void TestAdvancedOptionsWindow::save_data()
{
    // An empty definition opens the dialog for a new event. An empty message means the save must
    // succeed; any other message is the one warning expected.
    QTest::addColumn<QStringList>("definition");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("message");

    const QStringList existing = {"Mains", "stateNormal,ON,==,", "stateNormal,OFF,==,"};
    const QString good = QStringLiteral("stateNormal==ON");
    QTest::newRow("empty name") << QStringList() << "saveAsNewEventButton"
                                << "" << good << "Pole „Nazwa zdarzenia” nie może być puste";
    // One row per forbidden character, each named through addRow's format string.
    for (const char* bad : {"a&b", "a\"b", "a'b", "a<b", "a>b"}) {
        QTest::addRow("forbidden character in %s", bad)
            << QStringList() << "saveAsNewEventButton" << bad << good
            << "Nazwa zdarzenia zawiera niedozwolone znaki";
    }
    QTest::newRow("empty condition") << QStringList() << "saveAsNewEventButton"
                                     << "New"
                                     << ""
                                     << "Należy wprowadzić wyrażenie.";
    // != on a state shows red, and a red condition blocks the save with this message.
    QTest::newRow("invalid condition") << QStringList() << "saveAsNewEventButton"
                                       << "New"
                                       << "stateNormal != ON"
                                       << "Wprowadzone wyrażenie jest nieprawidłowe.";
    // 101 brackets on each side exceed the nesting bound of 100.
    QTest::newRow("beyond the parser's nesting bound")
        << QStringList() << "saveAsNewEventButton"
        << "New" << QString(101, QLatin1Char('(')) + good + QString(101, QLatin1Char(')'))
        << "Wprowadzone wyrażenie jest nieprawidłowe.";
    // The live check passes this text, but it fails at save time with a message different from the
    // one a red condition gets.
    QTest::newRow("green but does not parse") << QStringList() << "saveAsNewEventButton"
                                              << "New"
                                              << "stateNormal == ON ( )"
                                              << "Wystąpił błąd podczas przetwarzania wyrażenia.";
    QTest::newRow("new under a used name") << QStringList() << "saveAsNewEventButton"
                                           << "Other" << good << "Konfiguracja zawiera już zdarzenie Other";
    // Save as new also checks the name the dialog opened with, because Mains is among the existing
    // events.
    QTest::newRow("new under the name it opened with")
        << existing << "saveAsNewEventButton"
        << "Mains" << good << "Konfiguracja zawiera już zdarzenie Mains";
    // Saving under the opening name is allowed even though an event named Mains already exists.
    QTest::newRow("saved under its own name") << existing << "saveEventButton"
                                              << "Mains" << good << "";
    QTest::newRow("renamed to another's name")
        << existing << "saveEventButton"
        << "Other" << good << "Konfiguracja zawiera już zdarzenie Other";
    QTest::newRow("new under a fresh name") << QStringList() << "saveAsNewEventButton"
                                            << "Fresh" << good << "";
    // other differs from Other only in case, and it counts as free.
    QTest::newRow("names are case-sensitive") << QStringList() << "saveAsNewEventButton"
                                              << "other" << good << "";
}

void TestAdvancedOptionsWindow::save()
{
    QFETCH(QStringList, definition);
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QString, message);

    // Mains and Other are the names already in use, and the end condition is always valid, so each
    // row turns only on the name and the start condition.
    Dialog d(QStringLiteral("OspreyRT_USB"), definition, {namedEvent("Mains"), namedEvent("Other")});
    d.name()->setText(name);
    d.in()->setPlainText(start);
    d.out()->setPlainText(QStringLiteral("stateNormal == OFF"));
    // qPrintable's buffer lives until the end of this full expression, which covers the lookup it
    // is used for.
    d.find<QPushButton>(qPrintable(button))->click();

    if (message.isEmpty()) {
        // On success the dialog is accepted, and the definition holds the typed name followed by
        // both postfix conditions.
        QCOMPARE(d.window.result(), int(QDialog::Accepted));
        QCOMPARE(d.window.eventDefinition(),
                 QStringList({name, "stateNormal,ON,==,", "stateNormal,OFF,==,"}));
        QVERIFY(takeMessageBoxes().isEmpty());
        return;
    }
    // QTRY_VERIFY runs the event loop until a box is visible, for up to its default five seconds.
    QTRY_VERIFY(!LxTest::visibleMessageBoxes().isEmpty());
    const QList<ShownBox> shown = takeMessageBoxes();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("Uwaga"));
    QCOMPARE(shown.first().text, message);
    // After a refused save the dialog stays open with result Rejected, and both fields keep what
    // was typed.
    QVERIFY(d.window.isVisible());
    QCOMPARE(d.window.result(), int(QDialog::Rejected));
    QCOMPARE(d.name()->text(), name);
    QCOMPARE(d.in()->toPlainText(), start);
}

void TestAdvancedOptionsWindow::filter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("items");

    // Without wildcards the pattern matches anywhere in the text and ignores case, so BAT finds
    // battery and Batteries alike.
    QTest::newRow("any case") << "BAT"
                              << QStringList(
                                     {"Work mode - On battery", "Message - Low battery",
                                      "Message - Batteries need replacing", "Message - Battery overheated",
                                      "Message - Waiting for minimum battery charge",
                                      "Alarm - Battery overtemperature", "Alarm - Critical battery voltage",
                                      "Parameter - battery capacity [%]", "Parameter - battery voltage [V]",
                                      "Parameter - battery temperature [°C]"});
    QTest::newRow("wildcards") << "*load*"
                               << QStringList({"Message - Output overload", "Alarm - Output overload",
                                               "Parameter - load [%]"});
    // ? stands for one character, and no trailing * is needed for the rest of the text.
    QTest::newRow("single character") << "Parameter - l?ad" << QStringList({"Parameter - load [%]"});
    // [fv] matches one of f or v, so it catches output voltage and output frequency but not Output
    // overload.
    QTest::newRow("character set") << "output [fv]"
                                   << QStringList({"Parameter - output voltage [V]",
                                                   "Parameter - output frequency [Hz]"});
    QTest::newRow("no match") << "xyzzy" << QStringList();
}

void TestAdvancedOptionsWindow::filter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, items);
    Dialog d;
    // The full out list is kept to check that clearing the filter restores it in its original
    // order.
    const QStringList all = d.texts("eventStatesListOut");
    d.find<QLineEdit>("filterOut")->setText(pattern);
    QCOMPARE(d.texts("eventStatesListOut"), items);
    // Only the out list is filtered; the in list is untouched.
    QCOMPARE(d.texts("eventStatesListIn"), all);

    // A filtered item still inserts its own key.
    if (!items.isEmpty()) {
        auto* list = d.find<QListWidget>("eventStatesListOut");
        emit list->itemActivated(list->item(0));
        QVERIFY(!d.out()->toPlainText().isEmpty());
        // The absence of a space shows that a key was inserted, since every shown text in these
        // rows contains spaces.
        QVERIFY(!d.out()->toPlainText().contains(QLatin1Char(' ')));
    }
    d.find<QLineEdit>("filterOut")->clear();
    QCOMPARE(d.texts("eventStatesListOut"), all);
}

// The critical box comes during construction; then nothing is offered and nothing turns green.
void TestAdvancedOptionsWindow::missingFile()
{
    // The box opens modally inside the constructor, so its answer must be arranged before the
    // Dialog is built.
    const auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok);
    Dialog d(QStringLiteral("Orbiter_USB"), {"Mains", "stateNormal,ON,==,", "stateNormal,OFF,==,"});
    QVERIFY(seen->seen);
    QCOMPARE(seen->windowTitle, QStringLiteral("Błąd ładowania pliku"));
    QCOMPARE(seen->text,
             QStringLiteral("Nie można odnaleźć pliku z parametrami :/data/data/Orbiter_USB.xml"));
    // Without the file the given definition is not loaded, so even the name stays empty.
    QVERIFY(d.name()->text().isEmpty());
    QVERIFY(d.in()->toPlainText().isEmpty());
    QCOMPARE(d.texts("eventStatesListIn"), QStringList());
    QCOMPARE(d.texts("operatorListIn"), QStringList());
    QCOMPARE(d.texts("statesListOut"), QStringList());
    // With no keys known, even a well-formed condition is invalid.
    d.in()->setPlainText(QStringLiteral("stateNormal == ON"));
    QVERIFY(!Dialog::valid(d.in()));
}

// The part before the error is offered.
void TestAdvancedOptionsWindow::brokenFile()
{
    const auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok);
    // Both keys in this definition come from the part read before the error, so both conditions
    // open green.
    Dialog d(QStringLiteral("Broken_Test"), {"Mains", "stateNormal,ON,==,", "messageCharging,OFF,==,"});
    QVERIFY(seen->seen);
    QCOMPARE(seen->windowTitle, QStringLiteral("Błąd odczytu pliku"));
    QCOMPARE(seen->text, QStringLiteral("Plik :/data/data/Broken_Test.xml zawiera błędy"));
    QCOMPARE(d.texts("eventStatesListIn"),
             QStringList({"Work mode - Mains", "Work mode - On battery", "Message - Charging"}));
    QCOMPARE(d.name()->text(), QStringLiteral("Mains"));
    QVERIFY(Dialog::valid(d.in()));
    QVERIFY(Dialog::valid(d.out()));
}

void TestAdvancedOptionsWindow::polishTexts()
{
    // The setting is in place before the dialog is built, so the items come out in Polish.
    setLanguage(QStringLiteral("polish"));
    Dialog d(QStringLiteral("Ibis_SNMP"));
    QStringList items = d.texts("eventStatesListIn");
    QVERIFY(items.contains(QStringLiteral("Komunikat - Nadmierny wzrost temperatury")));
    QCOMPARE(items.first(), QStringLiteral("Tryb pracy - Brak komunikacji"));

    setLanguage(QStringLiteral("english"));
    Dialog english(QStringLiteral("Ibis_SNMP"));
    items = english.texts("eventStatesListIn");
    // Under English, exactly one item of this model is listed with an empty text.
    QCOMPARE(items.count(QString()), 1);
}

// The test class declares Q_OBJECT in this source file, so its generated meta-object code is
// included right after the main function.
LX_TEST_MAIN(TestAdvancedOptionsWindow)
#include "tst_advancedoptionswindow.moc"
