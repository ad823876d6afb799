/*
 * Qt Test cases for AddVirtualUpsWindow, a dialog that lists parallel-capable UPS units so that
 * some can be ticked to form a virtual UPS or to change one. A Fixture wires the dialog to a
 * socket controller that is logged in to a simulated service rig. Each test feeds the dialog three
 * lists: every known unit, the members of all virtual UPSes, and, in edit mode, the members of the
 * one being edited. It then reads the rows back as pipe-joined strings, checks the layout under a
 * chosen font, or presses OK and checks what the simulated service received. The tests always set
 * edit mode, the phy id and the members before setConfiguredUps and
 * displayAvailableParallelDevices, and call show last.
 */
#include "common/upsmodelcatalogue.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "panel/ups/addvirtualupswindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTreeWidget>

using Luminorix::Utils::Ups;

namespace {
// A parallel unit as the window holds it: its record with the status-list fields.
Ups unit(const QString& id, const QString& address, bool reported = true,
         const QString& model = QStringLiteral("HarrierRT_6_10_USB"))
{
    // The default model is the one whose catalogue label is harrierLabel. With reported false, the
    // row's status gains "Brak komunikacji" after the free or taken word, as rows_data shows.
    return UpsRecord(id, model).on(QStringLiteral("usb")).unit(reported, address);
}

Ups plain(const QString& id)
{
    // A record with no parallel-unit fields; noParallelUnits and "two free units" show that the
    // window gives such a unit no row.
    return UpsRecord(id, QStringLiteral("KitePro_USB"));
}

// One row as the test reads it: address, model, status, id, enabled, ticked.
QString rowText(const QTreeWidgetItem* row)
{
    // A line across the list says something of the list, not of a unit.
    if (row->isFirstColumnSpanned())
        return row->text(0);
    // Columns 1 to 3 are address, model label and status text; the id comes from the hidden
    // idColumn. For example, unit("2", "1") reads "1 | Harrier RT 6000/10000 (USB) | Dostępny | 2
    // | on | -".
    return QStringList{row->text(1),
                       row->text(2),
                       row->text(3),
                       row->text(AddVirtualUpsWindow::idColumn),
                       row->flags().testFlag(Qt::ItemIsEnabled) ? QStringLiteral("on")
                                                                : QStringLiteral("off"),
                       row->checkState(0) == Qt::Checked ? QStringLiteral("ticked") : QStringLiteral("-")}
        .join(QLatin1String(" | "));
}

// The label the catalogue gives to HarrierRT_6_10_USB, used in most expected rows.
const QString harrierLabel = QStringLiteral("Harrier RT 6000/10000 (USB)");

// Members are built in declaration order and destroyed in reverse, so the dialog goes first, while
// the relay, controller and rig it is wired to still exist.
struct Fixture
{
    ServiceRig rig;
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    AddVirtualUpsWindow dialog;

    // Opened by a logged-in administrator.
    Fixture()
    {
        // The controller is logged in through the rig before the dialog is connected to it, so
        // every test starts as an administrator.
        rig.logIn(controller);
        connectToService(&dialog, &controller, relay);
    }
    // Only tests that check what is sent call this. It returns false if the rig cannot listen or
    // the controller cannot connect, and the callers QVERIFY that result.
    bool connect()
    {
        rig.world.loadDemo();
        if (!rig.listen() || !rig.connect(controller))
            return false;
        // Requests made while connecting are dropped, so sent() sees only what the dialog itself
        // sends.
        rig.server.clearRequests();
        return true;
    }
    // Looked up by object name; the form must keep these names, or the helpers get null.
    QTreeWidget* tree() const { return dialog.findChild<QTreeWidget*>(QStringLiteral("treeWidget")); }
    QPushButton* ok() const
    {
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            out << rowText(tree()->topLevelItem(i));
        return out;
    }
    // Matches on the hidden id column with a case-sensitive comparison. Every row with that id
    // gets the state, and an id with no row changes nothing.
    void tick(const QString& id, bool on)
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tree()->topLevelItem(i);
            if (row->text(AddVirtualUpsWindow::idColumn) == id)
                row->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The first request of that name since connect(), once all sent has arrived.
    LxSim::SimRequest sent(const QString& name)
    {
        // On a failed wait or no match, a default SimRequest with an empty name comes back; tests
        // compare that name with an empty string to mean nothing was sent.
        if (!rig.waitForAllSent(controller))
            return {};
        const QList<LxSim::SimRequest> named = rig.requests(name);
        return named.isEmpty() ? LxSim::SimRequest() : named.first();
    }
};
} // namespace

// QtTest runs each private slot as one case, and each name_data slot supplies the rows for the
// slot of the same name.
class TestAddVirtualUpsWindow : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void noParallelUnits();
    void rows_data();
    void rows();
    void statusWholeBesideLongestModels();
    void noSidewaysBarWhenAllFits_data();
    void noSidewaysBarWhenAllFits();
    void sends_data();
    void sends();
    void refusesNoUnit_data();
    void refusesNoUnit();
    void okAfterLogoutRefusesAndSaysWhy();
};

void TestAddVirtualUpsWindow::form()
{
    AddVirtualUpsWindow dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("AddVirtualUpsWindow"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(dialog.width() >= 433 && dialog.height() >= 300);
    // An equal minimum and maximum size makes the dialog fixed-size.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(AddVirtualUpsWindow::modelDisplayName(QStringLiteral("HarrierRT_6_10_USB")), harrierLabel);
    // Not in the catalogue: shown as it came.
    QCOMPARE(AddVirtualUpsWindow::modelDisplayName(QStringLiteral("Harrier_Future")),
             QStringLiteral("Harrier_Future"));
}

void TestAddVirtualUpsWindow::noParallelUnits()
{
    Fixture f;
    f.dialog.setConfiguredUps({});
    // Neither the plain unit nor an unreported unit that belongs to no virtual UPS gives a row, so
    // only the spanned message line remains.
    f.dialog.displayAvailableParallelDevices({plain("1"), unit("2", "1", false)});
    f.dialog.show();
    QCOMPARE(f.tree()->topLevelItemCount(), 1);
    QCOMPARE(f.tree()->topLevelItem(0)->text(0),
             QStringLiteral("Brak urządzeń obsługujących pracę równoległą"));
    // 280 px at least, and as wide as the sentence in the font shown.
    QVERIFY(f.tree()->columnWidth(0) >= 280);
    // With no unit to list, the header is hidden and the message line spans the tree.
    QVERIFY(f.tree()->header()->isHidden());
    QVERIFY(!f.ok()->isEnabled());
}

void TestAddVirtualUpsWindow::rows_data()
{
    QTest::addColumn<QList<Ups>>("all");        // every device the window knows
    QTest::addColumn<QList<Ups>>("configured"); // members of all virtual UPSes
    QTest::addColumn<QList<Ups>>("members");    // members of the edited one; edit mode when not empty
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("tickable"); // a unit can be ticked or unticked

    QTest::newRow("two free units") << QList<Ups>{plain("1"), unit("2", "1"), unit("3", "2")} << QList<Ups>()
                                    << QList<Ups>()
                                    << QStringList{"1 | " + harrierLabel + " | Dostępny | 2 | on | -",
                                                   "2 | " + harrierLabel + " | Dostępny | 3 | on | -"}
                                    << true;
    // Unit 3 is configured but missing from all, so it still gets a row: empty address, taken and
    // unreported, and disabled. Unit 4 is free.
    QTest::newRow("units of another virtual UPS")
        << QList<Ups>{unit("2", "1"), unit("4", "3")} << QList<Ups>{unit("2", "1"), unit("3", "2")}
        << QList<Ups>()
        << QStringList{"1 | " + harrierLabel + " | Zajęty | 2 | off | -",
                       " | " + harrierLabel + " | Zajęty; Brak komunikacji | 3 | off | -",
                       "3 | " + harrierLabel + " | Dostępny | 4 | on | -"}
        << true;
    // In edit mode the edited UPS's members are ticked, enabled and shown as free, even when
    // unreported; unit 5 belongs to another UPS and stays disabled.
    QTest::newRow("editing: members ticked")
        << QList<Ups>{unit("2", "1"), unit("5", "4")}
        << QList<Ups>{unit("2", "1"), unit("3", "2", false), unit("5", "4")}
        << QList<Ups>{unit("2", "1"), unit("3", "2", false)}
        << QStringList{"1 | " + harrierLabel + " | Dostępny | 2 | on | ticked",
                       "2 | " + harrierLabel + " | Dostępny; Brak komunikacji | 3 | on | ticked",
                       "4 | " + harrierLabel + " | Zajęty | 5 | off | -"}
        << true;
    // "A1" and "a1" are treated as two units, so the configured A1 does not make a1 taken.
    QTest::newRow("ids differ in case")
        << QList<Ups>{unit("a1", "7")} << QList<Ups>{unit("A1", "1")} << QList<Ups>()
        << QStringList{" | " + harrierLabel + " | Zajęty; Brak komunikacji | A1 | off | -",
                       "7 | " + harrierLabel + " | Dostępny | a1 | on | -"}
        << true;
    QTest::newRow("model outside the catalogue")
        << QList<Ups>{unit("9", "1", true, QStringLiteral("Harrier_Future"))} << QList<Ups>() << QList<Ups>()
        << QStringList{"1 | Harrier_Future | Dostępny | 9 | on | -"} << true;
    // When every row is disabled, the no-unit message is appended after them and nothing can be
    // ticked.
    QTest::newRow("every unit taken") << QList<Ups>{unit("2", "1"), unit("3", "2")}
                                      << QList<Ups>{unit("2", "1"), unit("3", "2")} << QList<Ups>()
                                      << QStringList{"1 | " + harrierLabel + " | Zajęty | 2 | off | -",
                                                     "2 | " + harrierLabel + " | Zajęty | 3 | off | -",
                                                     "Brak urządzeń obsługujących pracę równoległą"}
                                      << false;
    QTest::newRow("only members, none reported")
        << QList<Ups>{plain("1")} << QList<Ups>{unit("2", "1")} << QList<Ups>()
        << QStringList{" | " + harrierLabel + " | Zajęty; Brak komunikacji | 2 | off | -",
                       "Brak urządzeń obsługujących pracę równoległą"}
        << false;
}

void TestAddVirtualUpsWindow::rows()
{
    QFETCH(QList<Ups>, all);
    QFETCH(QList<Ups>, configured);
    QFETCH(QList<Ups>, members);
    QFETCH(QStringList, rows);
    QFETCH(bool, tickable);

    Fixture f;
    if (!members.isEmpty()) {
        // Edit mode and members are set before the lists, so the rows are built knowing which
        // units to tick.
        f.dialog.setEditMode(true);
        f.dialog.setPhyId(QStringLiteral("40"));
        f.dialog.setMemberDevices(members);
    }
    f.dialog.setConfiguredUps(configured);
    f.dialog.displayAvailableParallelDevices(all);
    f.dialog.show();
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.tree()->headerItem()->text(1), QStringLiteral("Adres"));
    QCOMPARE(f.tree()->headerItem()->text(3), QStringLiteral("Status"));
    QVERIFY(f.tree()->isColumnHidden(AddVirtualUpsWindow::idColumn));
    // statusColumn is hidden yet holds the status number that column 3 shows as text.
    QVERIFY(f.tree()->isColumnHidden(AddVirtualUpsWindow::statusColumn));
    QVERIFY(!f.tree()->header()->isHidden());
    for (int i = 0; i < f.tree()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = f.tree()->topLevelItem(i);
        if (row->isFirstColumnSpanned())
            continue;
        QCOMPARE(row->textAlignment(1), int(Qt::AlignCenter));
        // The numeric status in DisplayRole must map through statusText to the same words shown in
        // column 3.
        QCOMPARE(AddVirtualUpsWindow::statusText(
                     row->data(AddVirtualUpsWindow::statusColumn, Qt::DisplayRole).toInt()),
                 row->text(3));
    }
    // Nothing done yet, nothing to send; a unit ticked or unticked is, until put back.
    QVERIFY(!f.ok()->isEnabled());
    // Finds the first enabled unit row; spanned message rows and taken units are skipped.
    QTreeWidgetItem* free = nullptr;
    for (int i = 0; i < f.tree()->topLevelItemCount() && !free; ++i) {
        // The line that says no unit is free is no unit.
        QTreeWidgetItem* row = f.tree()->topLevelItem(i);
        if (!row->isFirstColumnSpanned() && (row->flags() & Qt::ItemIsEnabled))
            free = row;
    }
    QCOMPARE(free != nullptr, tickable);
    if (!free)
        return;
    // OK follows whether the ticks differ from how they opened. One toggle turns it on, and
    // putting the tick back turns it off again.
    const Qt::CheckState was = free->checkState(0);
    free->setCheckState(0, was == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    QVERIFY(f.ok()->isEnabled());
    free->setCheckState(0, was);
    QVERIFY(!f.ok()->isEnabled());
}

// The model column grows to its longest name; the status column beside it still
// reads whole ("Available", not "Availabl").
void TestAddVirtualUpsWindow::statusWholeBesideLongestModels()
{
    // One unit per catalogue model: ids count from 100 and addresses cycle 1 to 8. The tenth
    // entry, for example, gets id "109" and address 9 % 8 + 1 = 2.
    QList<Ups> all;
    for (const UpsModelEntry& entry : upsModelCatalogue())
        all << unit(QString::number(100 + all.size()), QString::number(all.size() % 8 + 1), true,
                    entry.identifier());
    // The desktop's usual font, at which the form keeps its drawn size.
    const QFont before = QApplication::font();
    QFont desktop(QStringLiteral("Sans Serif"));
    desktop.setPointSizeF(9.0);
    QApplication::setFont(desktop);
    // The scope guard puts the application font back on every exit, including an early return from
    // a failed QVERIFY.
    auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    Fixture f;
    f.dialog.displayAvailableParallelDevices(all);
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    const QAbstractItemView* view = f.tree();
    // The model column is at least as wide as its longest label needs.
    QVERIFY(f.tree()->columnWidth(2) >= view->sizeHintForColumn(2));
    // In sight as the list opens, not only after scrolling sideways.
    const int statusEnd = f.tree()->header()->sectionViewportPosition(3) + view->sizeHintForColumn(3);
    QVERIFY2(statusEnd <= f.tree()->viewport()->width(),
             qPrintable(QStringLiteral("%1 in %2").arg(statusEnd).arg(f.tree()->viewport()->width())));
    QVERIFY2(
        f.tree()->columnWidth(3) >= view->sizeHintForColumn(3),
        qPrintable(QStringLiteral("%1 < %2").arg(f.tree()->columnWidth(3)).arg(view->sizeHintForColumn(3))));
}

void TestAddVirtualUpsWindow::noSidewaysBarWhenAllFits_data()
{
    QTest::addColumn<QList<Ups>>("all");
    QList<Ups> everyModel;
    // Built the same way as in statusWholeBesideLongestModels, so the widest labels are covered.
    for (const UpsModelEntry& entry : upsModelCatalogue())
        everyModel << unit(QString::number(100 + everyModel.size()),
                           QString::number(everyModel.size() % 8 + 1), true, entry.identifier());
    QTest::newRow("no parallel unit") << QList<Ups>{plain("1")};
    QTest::newRow("two units") << QList<Ups>{unit("2", "1", true), unit("3", "2", true)};
    QTest::newRow("every model") << everyModel;
}

// Hidden columns after the status: the header stretches none of the shown ones, so
// the columns ran past the list into empty room that a sideways bar scrolled to.
void TestAddVirtualUpsWindow::noSidewaysBarWhenAllFits()
{
    QFETCH(QList<Ups>, all);
    Fixture f;
    f.dialog.setConfiguredUps({});
    f.dialog.displayAvailableParallelDevices(all);
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    // Pending layout requests are handled first, so the scroll bar range matches the final column
    // widths.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bar = f.tree()->horizontalScrollBar();
    // The summed width of the shown columns is used only in the failure message.
    int columns = 0;
    for (int column = 0; column < f.tree()->columnCount(); ++column)
        columns += f.tree()->isColumnHidden(column) ? 0 : f.tree()->columnWidth(column);
    // The bar passes if it is hidden or has no range to scroll.
    QVERIFY2(!bar->isVisible() || bar->maximum() == bar->minimum(),
             qPrintable(QStringLiteral("columns %1 px in a view of %2 px")
                            .arg(columns)
                            .arg(f.tree()->viewport()->width())));
}

void TestAddVirtualUpsWindow::sends_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("payload");

    // The fixed, empty fields that come between the id and the phy_id list in both requests.
    const QString tail =
        QStringLiteral("<communication></communication><com_port></com_port><ip></ip><read></read>"
                       "<write></write><snmp_ver></snmp_ver><serial_no></serial_no>"
                       "<log_file_size></log_file_size><log_time_interval></log_time_interval>"
                       "<log_params></log_params><reset_events_request>0</reset_events_request>"
                       "<user_defined_name></user_defined_name>");
    // A new virtual UPS carries an empty id and one phy_id per ticked unit, in tick order.
    QTest::newRow("new from two free units")
        << false << QStringList{"7", "8"} << "set_new_ups"
        << "<model_name>Virtual_Device</model_name><id></id>" + tail + "<phy_id>7</phy_id><phy_id>8</phy_id>";
    // Editing sends the edited UPS's id, 4, and only the members still ticked.
    QTest::newRow("edit drops a member")
        << true << QStringList{"2"} << "change_ups"
        << "<model_name>Virtual_Device</model_name><id>4</id>" + tail + "<phy_id>2</phy_id>";
}

// The demo world: a virtual UPS 4 of units 2 and 3; here two more free units join.
void TestAddVirtualUpsWindow::sends()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, ticked);
    QFETCH(QString, request);
    QFETCH(QString, payload);

    Fixture f;
    QVERIFY(f.connect());
    const QList<Ups> members{unit("2", "1"), unit("3", "2")};
    const QList<Ups> all{unit("2", "1"), unit("3", "2"), unit("7", "3"), unit("8", "4")};
    if (edit) {
        f.dialog.setEditMode(true);
        f.dialog.setPhyId(QStringLiteral("4"));
        f.dialog.setMemberDevices(members);
    }
    f.dialog.setConfiguredUps(members);
    f.dialog.displayAvailableParallelDevices(all);
    f.dialog.show();
    // Every unit is set explicitly, so in edit mode unit 3 starts ticked as a member and is
    // unticked here, leaving only 2.
    for (const QString& id : QStringList{"2", "3", "7", "8"})
        f.tick(id, ticked.contains(id));
    f.ok()->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    const LxSim::SimRequest sent = f.sent(request);
    QCOMPARE(sent.name, request);
    QCOMPARE(sent.payload(), payload);
    // The stand-in's world follows.
    const LxSim::SimDevice* device = edit ? f.rig.world.device(QStringLiteral("4")) : nullptr;
    if (!edit) {
        const QList<LxSim::SimDevice> devices = f.rig.world.devices();
        device = f.rig.world.device(devices.last().id);
    }
    QVERIFY(device);
    QCOMPARE(device->model_name, QStringLiteral("Virtual_Device"));
    // The rig keeps the phy ids in the order the payload listed them.
    QCOMPARE(device->phy_ids, ticked);
}

void TestAddVirtualUpsWindow::refusesNoUnit_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("taken");
    // The taken ids become configured units, so in the second case units 7 and 8 are disabled and
    // only members 2 and 3 could be ticked.
    QTest::newRow("new, free units left unticked") << false << QStringList();
    QTest::newRow("new, every unit taken") << false << QStringList{"7", "8"};
    QTest::newRow("edit, every member unticked") << true << QStringList();
}

// OK with no unit ticked says why and stays open; nothing reaches the service.
void TestAddVirtualUpsWindow::refusesNoUnit()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, taken);

    Fixture f;
    QVERIFY(f.connect());
    QList<Ups> configured;
    for (const QString& id : taken)
        configured << unit(id, id);
    const QList<Ups> members{unit("2", "1"), unit("3", "2")};
    if (edit) {
        f.dialog.setEditMode(true);
        f.dialog.setPhyId(QStringLiteral("4"));
        f.dialog.setMemberDevices(members);
        // In edit mode the configured list is exactly the edited UPS's members.
        configured = members;
    }
    f.dialog.setConfiguredUps(configured);
    f.dialog.displayAvailableParallelDevices(
        {unit("2", "1"), unit("3", "2"), unit("7", "3"), unit("8", "4")});
    f.dialog.show();
    if (!edit) {
        // Nothing ticked in a new one is nothing to send: a unit ticked and put back
        // leaves OK off, and Enter sends nothing.
        f.tick("2", true);
        QVERIFY(f.ok()->isEnabled());
        f.tick("2", false);
        QVERIFY(!f.ok()->isEnabled());
        // Enter with OK off leaves the dialog open and sends no request.
        QTest::keyClick(&f.dialog, Qt::Key_Return);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.sent(QStringLiteral("set_new_ups")).name, QString());
        return;
    }
    // Every member unticked is a change: OK says why it refuses it.
    for (const QString& id : QStringList{"2", "3", "7", "8"})
        f.tick(id, false);
    QVERIFY(f.ok()->isEnabled());
    // The answerer is set up before the click because the message box is modal and would otherwise
    // block the test.
    const auto box = LxTest::answerNextMessageBox(QMessageBox::Ok);
    f.ok()->click();
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->windowTitle, QStringLiteral("Wirtualny UPS"));
    QVERIFY2(box->text.startsWith(QStringLiteral("Nie zaznaczono żadnej jednostki UPS.")),
             qPrintable(box->text));
    // After the refusal the dialog stays open and no request reaches the rig.
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(f.sent(edit ? QStringLiteral("change_ups") : QStringLiteral("set_new_ups")).name, QString());
}

void TestAddVirtualUpsWindow::okAfterLogoutRefusesAndSaysWhy()
{
    Fixture f;
    QVERIFY(f.connect());
    f.dialog.setConfiguredUps({});
    f.dialog.displayAvailableParallelDevices({unit("7", "1")});
    f.dialog.show();
    f.tick("7", true);
    QVERIFY(f.ok()->isEnabled());
    // An empty password ends the controller's session, which the message box at the click reports.
    f.controller.setPassword(QString());
    // OK stays: pressed, it sends nothing and says why.
    QVERIFY(f.ok()->isEnabled());
    f.ok()->click();
    QVERIFY(f.dialog.isVisible());
    // Exactly one message box was shown between the click and here.
    QCOMPARE(LxTest::takeMessageBoxes().size(), 1); // the session has ended
    QCOMPARE(f.sent(QStringLiteral("set_new_ups")).name, QString());
}

// The test class is declared in this .cpp with Q_OBJECT, so its generated moc file is included at
// the end.
LX_TEST_MAIN(TestAddVirtualUpsWindow)
#include "tst_addvirtualupswindow.moc"
