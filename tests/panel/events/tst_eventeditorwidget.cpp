// The event editor alone, on a configuration of its own: what it does to the
// events and what it tells its dialog, without the dialog around it.
#include "panel/events/core/eventdefinitions.h"
#include "panel/events/core/networkconfiguration.h"
#include "panel/events/eventeditor.h"
#include "tests/panel/layoutfaults.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/upsrecord.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTreeWidget>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {

// Group 0 holds the service's own machine, group 1 another computer; one
// "stateNormal" event in each.
struct Editor
{
    // The editor is built on this object, and every check of stored events reads it back from
    // here. It is declared before editor, so it is destroyed after it, and the editor never
    // outlives the configuration it was given.
    NetworkConfiguration configuration;
    Luminorix::Utils::Ups ups;
    // Declared after ups and configuration, so it is destroyed before both of them.
    std::unique_ptr<EventEditor> editor;
    // Declared last, so it is destroyed first, before the editor whose signal it watches.
    std::unique_ptr<QSignalSpy> editing;

    // By default each of the two groups gets one "stateNormal" event, numbered 1 and 2. A test may
    // pass another model or its own events instead.
    explicit Editor(const QString& model = QStringLiteral("Kite_600"),
                    const QVector<Event>& events = {stored(QStringLiteral("stateNormal"), 0, 1),
                                                    stored(QStringLiteral("stateNormal"), 1, 2)})
    {
        ups = UpsRecord(QStringLiteral("1"), model);
        // Group 0 holds computer 1 and group 1 holds computer 2, matching the computers set below.
        configuration.setGroups(
            {group(0, QStringLiteral("Serwerownia"), {1}), group(1, QStringLiteral("Biuro"), {2})});
        configuration.setEvents(events);
        configuration.setComputers({computer(1, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1")),
                                    computer(2, QStringLiteral("Biuro-1"), QStringLiteral("192.168.1.7"))});
        // Built only after groups, events and computers are all set, so the editor sees a complete
        // configuration from the start.
        editor.reset(new EventEditor(ups, configuration));
        // The spy is attached after construction, so told() lists only the changes the test
        // causes, never any made while the editor was being built.
        editing.reset(new QSignalSpy(editor.get(), &EventEditor::editingChanged));
        editor->show();
    }
    // Looks the button up by object name, so the tests depend on the editor keeping these names.
    void click(const char* name) { editor->findChild<QPushButton*>(QLatin1String(name))->click(); }
    void chooseKey(const QString& key)
    {
        auto* box = editor->findChild<QComboBox*>(QStringLiteral("workModeBox"));
        // Chooses by item data, the state key, and not by the shown text. A key the box lacks
        // gives findData -1, which leaves no item current.
        box->setCurrentIndex(box->findData(key));
    }
    int rows() const
    {
        // Counts the rows of the group currently shown, which is zero when no group is shown.
        return editor->findChild<QTreeWidget*>(QStringLiteral("eventsTree"))->topLevelItemCount();
    }
    // One bool per editingChanged emission, in order: opening and then saving an editor reads
    // {true, false}.
    QList<bool> told() const
    {
        QList<bool> out;
        for (const QList<QVariant>& emission : *editing)
            out << emission.at(0).toBool();
        return out;
    }
    // The state keys of the events the configuration holds for that group, in the order
    // groupEvents returns them.
    QStringList keysOf(int groupId) const
    {
        QStringList keys;
        for (const Event& e : configuration.groupEvents(groupId))
            keys << e.event_state;
        return keys;
    }
};
} // namespace

class TestEventEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    // Closes boxes that a failed row left open, so they cannot answer or disturb the next row.
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void listsTheShownGroup();
    void everyStateNameWhole_data();
    void everyStateNameWhole();
    void addNeedsAGroup();
    void advancedListSaysWhereEventsAreMade_data();
    void advancedListSaysWhereEventsAreMade();
    void closing_data();
    void closing();
};

void TestEventEditorWidget::listsTheShownGroup()
{
    Editor e;
    // No group is shown yet, so the tree starts empty.
    QCOMPARE(e.rows(), 0);
    e.editor->showGroup(1);
    // Group 1 has exactly one event, so there is one row.
    QCOMPARE(e.rows(), 1);
    e.editor->showGroup(std::nullopt);
    // std::nullopt clears the shown group and, with it, the rows.
    QCOMPARE(e.rows(), 0);
}

void TestEventEditorWidget::everyStateNameWhole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    // The advance of a name rounds differently at each size: sized from it alone,
    // the column is a pixel short at some of them and the style elides a word.
    for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
        // Two families times five sizes gives ten rows, each named after its family and size.
        for (double points : {9.0, 9.75, 10.5, 11.25, 12.0})
            QTest::addRow("%s %.2f pt", family, points) << QString::fromLatin1(family) << points;
    }
}

// The event column holds every state name the device offers whole, in any font.
void TestEventEditorWidget::everyStateNameWhole()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    // The font is set application-wide before the editor exists, so the editor lays out in it from
    // the start.
    const QFont before = QApplication::font();
    QFont font(family);
    font.setPointSizeF(points);
    QApplication::setFont(font);
    // Restores the font when the function returns, including the early return that a failed
    // QCOMPARE makes.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    // One event of each state either table names, the longest names among them.
    QVector<Event> events;
    for (const QVector<EventDefinition>* table :
         {&defaultEventDefinitionTable(), &avrEventDefinitionTable()}) {
        // events.size() + 1 numbers the events 1, 2, 3 and on across both tables, so no two share
        // a number.
        for (const EventDefinition& row : *table)
            events << stored(QLatin1String(row.key), 0, events.size() + 1);
    }
    NetworkConfiguration configuration;
    configuration.setGroups({group(0, QStringLiteral("Serwerownia"), {1})});
    configuration.setEvents(events);
    configuration.setComputers({computer(1, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1"))});
    const Luminorix::Utils::Ups ups = UpsRecord(QStringLiteral("1"), QStringLiteral("Kite_600"));
    EventEditor editor(ups, configuration);
    editor.show();
    editor.showGroup(0);
    // Every stored event must have its own row before the layout is checked.
    QCOMPARE(editor.findChild<QTreeWidget*>(QStringLiteral("eventsTree"))->topLevelItemCount(),
             events.size());
    // Geometry is only final once the window is exposed; checking earlier could miss a clipped
    // item.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Only faults on items of eventsTree count; the filter leaves out faults reported on other
    // widgets.
    const QStringList cut = layoutFaults(&editor).filter(QStringLiteral("eventsTree: item"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestEventEditorWidget::addNeedsAGroup()
{
    Editor e;
    // The selection cleared after a group was shown: the buttons stay on.
    e.editor->showGroup(0);
    e.editor->showGroup(std::nullopt);
    e.click("addEventButton");
    QCOMPARE(takeMessageBoxes(),
             (QList<ShownBox>{{"Uwaga!", "Wybierz grupę do której chcesz dodać zdarzenie"}}));
    // The warning stops Add before the editor opens: no editing, no editingChanged at all, and the
    // two events are still there.
    QVERIFY(!e.editor->isEditing());
    QCOMPARE(e.told(), QList<bool>());
    QCOMPARE(e.configuration.events().size(), 2);
}

void TestEventEditorWidget::advancedListSaysWhereEventsAreMade_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVector<Event>>("events");
    QTest::addColumn<bool>("choosable");

    // An advanced model with no events in group 0, so the list is empty and nothing can be chosen
    // from it.
    QTest::newRow("advanced, none defined") << "Falcon_3000" << QVector<Event>{} << false;
    QTest::newRow("advanced, one defined")
        << "Falcon_3000" << QVector<Event>{stored(QStringLiteral("Zdarzenie 1"), 0, 1)} << true;
    // A plain model lists its states even with no events stored.
    QTest::newRow("plain model, no events") << "Kite_600" << QVector<Event>{} << true;
}

// An advanced model's events are its own definitions: with none yet, Add opens an
// empty list, which is disabled and names the button where an event is defined.
void TestEventEditorWidget::advancedListSaysWhereEventsAreMade()
{
    QFETCH(QString, model);
    QFETCH(QVector<Event>, events);
    QFETCH(bool, choosable);
    Editor e(model, events);
    // Tells the editor the events are in before a group is shown, the order a dialog would follow.
    e.editor->eventsLoaded();
    e.editor->showGroup(0);
    e.click("addEventButton");
    QVERIFY(e.editor->isEditing());
    auto* box = e.editor->findChild<QComboBox*>(QStringLiteral("workModeBox"));
    QCOMPARE(box->isEnabled(), choosable);
    // Enabled exactly when the list has items; an empty list is never enabled.
    QCOMPARE(box->count() > 0, choosable);
    if (choosable) {
        QCOMPARE(box->placeholderText(), QString());
        QCOMPARE(box->toolTip(), QString());
    } else {
        QCOMPARE(box->placeholderText(), QStringLiteral("Brak zdefiniowanych zdarzeń"));
        QCOMPARE(box->toolTip(), QStringLiteral("Zdarzenie definiuje się przyciskiem „Zaawansowane”."));
        // The button the tooltip names stays usable, so there is a way out of the empty list.
        QVERIFY(
            e.editor->findChild<QPushButton*>(QStringLiteral("advancedConfigurationButton"))->isEnabled());
    }
}

void TestEventEditorWidget::closing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<bool>>("told");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("refusal");

    // Saved: the editor opens and then closes, and group 0 gains the chosen key after its own
    // event.
    QTest::newRow("saved") << "stateBatteryBackup"
                           << "saveEventButton" << QList<bool>{true, false}
                           << QStringList{"stateNormal", "stateBatteryBackup"} << QString();
    // Cancelled: opening reports true, then closing reports false twice, and group 0 keeps only
    // its own event.
    QTest::newRow("cancelled") << "stateBatteryBackup"
                               << "cancelEventButton" << QList<bool>{true, false, false}
                               << QStringList{"stateNormal"} << QString();
    // A refused save leaves the dialog locked: the editor is still open.
    QTest::newRow("refused") << "stateNormal"
                             << "saveEventButton" << QList<bool>{true} << QStringList{"stateNormal"}
                             << "Konfiguracja zawiera już zdarzenie Praca w trybie sieciowym";
}

void TestEventEditorWidget::closing()
{
    QFETCH(QString, key);
    QFETCH(QString, button);
    QFETCH(QList<bool>, told);
    QFETCH(QStringList, keys);
    QFETCH(QString, refusal);

    Editor e;
    e.editor->showGroup(0);
    e.click("addEventButton");
    QVERIFY(e.editor->isEditing());
    e.chooseKey(key);
    // The temporary QByteArray lives until the end of the statement, which covers the whole click.
    e.click(button.toLatin1().constData());
    QCOMPARE(e.told(), told);
    // The editor is still open only when the save was refused.
    QCOMPARE(e.editor->isEditing(), !refusal.isEmpty());
    QCOMPARE(takeMessageBoxes(),
             refusal.isEmpty() ? QList<ShownBox>() : (QList<ShownBox>{{"Uwaga!", refusal}}));
    // The other group's event of the same kind is untouched.
    QCOMPARE(e.keysOf(1), QStringList{"stateNormal"});
    // After a refusal the stored keys of group 0 are not compared; only the other group is checked
    // above.
    if (refusal.isEmpty()) {
        QCOMPARE(e.keysOf(0), keys);
        // The tree shows exactly the stored events of group 0, one row each.
        QCOMPARE(e.rows(), keys.size());
    }
}

LX_TEST_MAIN(TestEventEditorWidget)
#include "tst_eventeditorwidget.moc"
