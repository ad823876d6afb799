/*
 * Qt Test cases for UpsEventsWindow, the dialog that lists a device's event history. setEvents
 * parses a '|'-separated list of records "code;month;day;hour;minute;second" into rows such as
 * "03-07 09:05:01 - Bypass: Start". It also shows placeholder rows while the history is still
 * being fetched and when a device has none. The helpers read rows from the "eventsList" view.
 * Opened wires a dialog to a UpsSocketController and a DialogRelay through connectToService with
 * device 1 chosen, and relayState emits a state through the relay as the answer to a DeviceState
 * request. One test uses a ServiceRig with delayed replies to check that late states of one device
 * never show in the dialog of another.
 */
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/logs/upseventswindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/pairedreply.h"
#include "tests/support/servicerig.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <memory>

using Luminorix::UpsSocketController;

namespace {
// This assumes the dialog has a QListView named "eventsList", and it reads the display text of
// column 0 in each row.
QStringList rows(const UpsEventsWindow& dialog)
{
    const QAbstractItemModel* model = dialog.findChild<QListView*>(QStringLiteral("eventsList"))->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// A null events string leaves the "events" key out, while an empty but non-null one puts in an
// empty history. The tests rely on telling these two apart.
QMap<QString, QString> stateWith(const QString& events)
{
    QMap<QString, QString> state{{QStringLiteral("isUpsFound"), QStringLiteral("1")},
                                 {QStringLiteral("isProperDevice"), QStringLiteral("1")},
                                 {QStringLiteral("device_status"), QStringLiteral("on_power_line")}};
    if (!events.isNull())
        state.insert(QStringLiteral("events"), events);
    return state;
}

QListView* listOf(const UpsEventsWindow& dialog)
{
    return dialog.findChild<QListView*>(QStringLiteral("eventsList"));
}

// The dialog wired as the window wires it, opened on device 1, chosen and
// told to the service.
struct Opened
{
    UpsSocketController controller;
    DialogRelay relay;
    // The dialog sits in a unique_ptr so a test can destroy it while the controller and relay go
    // on living.
    std::unique_ptr<UpsEventsWindow> dialog = std::make_unique<UpsEventsWindow>();

    Opened()
    {
        // Device 1 is chosen before wiring, so the dialog opens on it.
        controller.selection()->select(1, true);
        connectToService(dialog.get(), &controller, relay);
    }
    // A state the window relays, as the link read it: the answer to a question asked now.
    void relayState(const QMap<QString, QString>& state)
    {
        LxTest::pairedDeviceReply(controller, Luminorix::Protocol::DeviceState,
                                  [&] { emit relay.deviceState(state); });
    }
};

// Shown from the start until the first state arrives.
const QString fetching = QStringLiteral("Pobieranie zdarzeń...");
// Shown when a state has no "events" key or an empty one.
const QString noHistory = QStringLiteral("Brak zapisanych zdarzeń");
// The row for record "62;3;7;9;5;1": code 62, then month 3, day 7, and 09:05:01.
const QString bypass = QStringLiteral("03-07 09:05:01 - Bypass: Start");
} // namespace

class TestUpsEventsWindow : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void values_data();
    void values();
    void deviceStatesReachTheOpenDialog();
    void historyOfItsOwnDevice_data();
    void historyOfItsOwnDevice();
    void statesWithAndWithoutHistory_data();
    void statesWithAndWithoutHistory();
    void rowsCannotBeEdited();
    void anUnchangedHistoryKeepsTheSelection();
    void longEntriesShowWhole_data();
    void longEntriesShowWhole();
};

void TestUpsEventsWindow::form()
{
    UpsEventsWindow dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zdarzenia"));
    // At least the form's width, wider when the longest event of the table needs it.
    QCOMPARE(dialog.height(), 458);
    QVERIFY(dialog.width() >= 475);
    // Equal minimum and maximum sizes make the dialog fixed in size.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.isModal());
    QCOMPARE(rows(dialog), QStringList{fetching});
    // eventText maps a code string to the same text that ends the row.
    QCOMPARE(UpsEventsWindow::eventText(QStringLiteral("62")), QStringLiteral("Bypass: Start"));

    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // The box holds only OK, which closes the dialog as accepted.
    QCOMPARE(box->buttons().size(), 1);
    box->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestUpsEventsWindow::values_data()
{
    QTest::addColumn<QStringList>("values"); // handed over one after the other
    QTest::addColumn<QStringList>("shown");

    const QString bypass = QStringLiteral("03-07 09:05:01 - Bypass: Start");
    const QString charging = QStringLiteral("03-07 09:06:00 - Ładowanie baterii: Stop");
    // Empty values are ignored, so the fetching placeholder stays.
    QTest::newRow("empty keeps the placeholder") << QStringList{"", ""} << QStringList{fetching};
    QTest::newRow("records in order")
        << QStringList{"|62;3;7;9;5;1||49;3;7;9;6;0|"} << QStringList{bypass, charging};
    QTest::newRow("empty keeps the rows") << QStringList{"62;3;7;9;5;1", ""} << QStringList{bypass};
    QTest::newRow("a new value replaces the rows")
        << QStringList{"62;3;7;9;5;1", "49;3;7;9;6;0"} << QStringList{charging};
    // "|" is not empty but holds no valid record, so the list is emptied, placeholder and all.
    QTest::newRow("nothing valid clears everything") << QStringList{"|"} << QStringList();
    QTest::newRow("bad records skipped")
        << QStringList{"62;3;7;9;5|62;3;7;9;5;1;0|62;3;;7;9;5|62;3;7;9;5;1"} << QStringList{bypass};
    // Codes 0, 1 and the non-numeric "abc" have no text and print "----", but their dates are
    // still shown.
    QTest::newRow("unknown codes") << QStringList{"0;1;1;1;1;1|1;1;1;1;1;1|abc;1;1;1;1;1"}
                                   << QStringList{"01-01 01:01:01 - ----", "01-01 01:01:01 - ----",
                                                  "01-01 01:01:01 - ----"};
}

void TestUpsEventsWindow::values()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);

    UpsEventsWindow dialog;
    for (const QString& value : values)
        dialog.setEvents(value);
    QCOMPARE(rows(dialog), shown);
}

void TestUpsEventsWindow::deviceStatesReachTheOpenDialog()
{
    Opened o;
    o.relayState(stateWith(QString())); // no history in this state
    QCOMPARE(rows(*o.dialog), QStringList{noHistory});
    o.relayState(stateWith(QStringLiteral("62;3;7;9;5;1")));
    QCOMPARE(rows(*o.dialog), QStringList{QStringLiteral("03-07 09:05:01 - Bypass: Start")});
    // A state without the key leaves the history that is already shown.
    o.relayState(stateWith(QString()));
    QCOMPARE(rows(*o.dialog), QStringList{QStringLiteral("03-07 09:05:01 - Bypass: Start")});
    // The dialog goes while the controller and relay stay, so the next relay finds no dialog
    // listening.
    o.dialog.reset();
    // Gone with the dialog.
    o.relayState(stateWith(QStringLiteral("62;3;7;9;5;1")));
}

void TestUpsEventsWindow::historyOfItsOwnDevice_data()
{
    QTest::addColumn<int>("openedAfterMs");
    QTest::addColumn<bool>("movedWhileOpen");
    // Server room chosen for 7 s, then Reception, every state answered 4 s
    // late, the dialog opened 0.1 and 3 s after the switch while the poll goes
    // on: the times divided by ten.
    QTest::newRow("opened 0.1 s after a switch") << 10 << false;
    // All times are divided by ten, so 300 ms here stands for 3 s.
    QTest::newRow("opened 3 s after a switch") << 300 << false;
    // Opened on Server room; the choice moves to Reception under it (the
    // window follows its tree when a device goes).
    QTest::newRow("the choice moves while it is open") << -1 << true;
}

// Each device has a history of its own, the states come late and the poll
// goes on: the dialog shows its own device's history only, never another's.
void TestUpsEventsWindow::historyOfItsOwnDevice()
{
    QFETCH(int, openedAfterMs);
    QFETCH(bool, movedWhileOpen);
    ServiceRig rig;
    // Devices 1 and 6 each get their own one-record history, so a row tells which device it came
    // from.
    rig.setDevicesNamedInReplies({QStringLiteral("1"), QStringLiteral("6")});
    rig.world.device(QStringLiteral("1"))->events = QStringLiteral("62;3;7;9;5;1");
    rig.world.device(QStringLiteral("6"))->events = QStringLiteral("49;3;7;9;6;0");
    const QString serverRoom = bypass;
    const QString reception = QStringLiteral("03-07 09:06:00 - Ładowanie baterii: Stop");
    QVERIFY(rig.listen());
    UpsSocketController controller;
    QVERIFY(rig.connect(controller));
    DialogRelay relay;
    // The window's part: each state it shows goes on through its relay.
    connect(&controller, &UpsSocketController::upsDeviceState, &relay, &DialogRelay::deviceState);
    // State replies come 400 ms late while the poll runs every 100 ms. Several requests are then
    // in flight at once, and answers for device 1 can still arrive after the switch to 6.
    rig.world.delayRequest(QStringLiteral("get_ups_device_state"), 400);
    auto timing = controller.timing();
    timing.pollMs = 100;
    controller.setTiming(timing);
    QSignalSpy states(&controller, &UpsSocketController::upsDeviceState);
    // A state is matched to its device by firmware_version, which is "fw-" followed by the device
    // id.
    const auto statesOf = [&states](const QString& id) {
        int count = 0;
        for (const QList<QVariant>& state : qAsConst(states))
            count += state.first().value<QMap<QString, QString>>().value(
                         QStringLiteral("firmware_version")) == QStringLiteral("fw-") + id;
        return count;
    };

    controller.sendChangeUpsOnInterface(1);
    // Device 1 stays chosen for 700 ms, so several of its late states are still pending when the
    // switch comes.
    QTest::qWait(700);
    if (!movedWhileOpen) {
        controller.sendChangeUpsOnInterface(6);
        QTest::qWait(openedAfterMs);
    }
    UpsEventsWindow dialog;
    connectToService(&dialog, &controller, relay);
    dialog.show();
    // Every history the dialog shows on its way.
    QStringList shown;
    // Each reset of the list model records the rows it shows, joined with '/', so any moment of
    // the other device's history would be caught.
    connect(listOf(dialog)->model(), &QAbstractItemModel::modelReset, &dialog,
            [&] { shown << rows(dialog).join(QLatin1Char('/')); });
    const QString own = movedWhileOpen ? serverRoom : reception;
    QTRY_COMPARE_WITH_TIMEOUT(rows(dialog), QStringList{own}, 30000);
    if (movedWhileOpen) {
        // Once it has been opened on Server room, the choice moves to Reception. The test then
        // waits for at least two more Reception states to be relayed.
        controller.sendChangeUpsOnInterface(6);
        const int before = statesOf(QStringLiteral("6"));
        // Two of Reception's states relayed under it.
        QTRY_VERIFY_WITH_TIMEOUT(statesOf(QStringLiteral("6")) >= before + 2, 30000);
    }
    QCOMPARE(rows(dialog), QStringList{own});
    // No reset at any point showed the other device's history.
    QCOMPARE(shown.filter(movedWhileOpen ? reception : serverRoom), QStringList());
}

void TestUpsEventsWindow::statesWithAndWithoutHistory_data()
{
    QTest::addColumn<QStringList>("values"); // "events" of each state; null: a state without the key
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("a state without history says so") << QStringList{QString()} << QStringList{noHistory};
    // An empty, non-null history gives the same answer as a missing key.
    QTest::newRow("an empty history says so") << QStringList{QLatin1String("")} << QStringList{noHistory};
    QTest::newRow("then a history") << QStringList{QString(), "62;3;7;9;5;1"} << QStringList{bypass};
    QTest::newRow("a history stays when the next state has none")
        << QStringList{"62;3;7;9;5;1", QString()} << QStringList{bypass};
    // "|" yields no valid record, so not even the no-history row shows.
    QTest::newRow("nothing valid shows nothing") << QStringList{"|"} << QStringList();
}

void TestUpsEventsWindow::statesWithAndWithoutHistory()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);

    Opened o;
    // Until the first state, the history is on its way.
    QCOMPARE(rows(*o.dialog), QStringList{fetching});
    for (const QString& value : values)
        o.relayState(stateWith(value));
    QCOMPARE(rows(*o.dialog), shown);
}

void TestUpsEventsWindow::rowsCannotBeEdited()
{
    UpsEventsWindow dialog;
    // Two records, so row 1 is the battery-charging stop.
    dialog.setEvents(QStringLiteral("62;3;7;9;5;1|49;3;7;9;6;0"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView* list = listOf(dialog);
    const QModelIndex row = list->model()->index(1, 0);
    QVERIFY(!(row.flags() & Qt::ItemIsEditable));
    const QPoint at = list->visualRect(row).center();
    // A click, a double-click and F2 are the usual edit triggers of a view. None of them may open
    // a QLineEdit editor.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::keyClick(list, Qt::Key_F2);
    QCOMPARE(list->findChildren<QLineEdit*>().size(), 0);
    QCOMPARE(row.data().toString(), QStringLiteral("03-07 09:06:00 - Ładowanie baterii: Stop"));
}

void TestUpsEventsWindow::anUnchangedHistoryKeepsTheSelection()
{
    Opened o;
    // Three records, so there are three rows.
    const QString history = QStringLiteral("62;3;7;9;5;1|49;3;7;9;6;0|16;1;2;3;4;5");
    o.relayState(stateWith(history));
    QListView* list = listOf(*o.dialog);
    const QAbstractItemModel* model = list->model();
    list->setCurrentIndex(model->index(1, 0));
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);

    // Every poll brings the same history again, in a text of its own.
    QString again = history;
    // detach gives the copy its own buffer, so the new text matches the last one only by content,
    // as a fresh reply would.
    again.detach();
    o.relayState(stateWith(again));
    // An equal history causes no reset, so the current row and the selection stay on row 1.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(list->currentIndex().row(), 1);
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{model->index(1, 0)});

    // A new record is shown.
    o.relayState(stateWith(history + QStringLiteral("|63;3;7;9;7;0")));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model->rowCount(), 4);
}

void TestUpsEventsWindow::longEntriesShowWhole_data()
{
    QTest::addColumn<QString>("history");
    QTest::newRow("compensation start and stop") << "78;2026;12;10;15;59|79;2026;12;10;16;2";
    QTest::newRow("phase order of the main line") << "76;3;7;9;5;1|77;3;7;9;6;0";
    QTest::newRow("one of each length") << "62;3;7;9;5;1|52;3;7;9;5;2|64;3;7;9;5;3";
}

// Their ends (": Start", ": Stop") are what tell two rows apart.
void TestUpsEventsWindow::longEntriesShowWhole()
{
    QFETCH(QString, history);
    UpsEventsWindow dialog;
    dialog.setEvents(history);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QListView*>(QStringLiteral("eventsList"));
    // A maximum of 0 means the list never scrolls sideways.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString text = index.data().toString();
        // Each row's text, measured in the list's font, fits in the viewport, so its ending stays
        // visible.
        QVERIFY2(list->fontMetrics().horizontalAdvance(text) < list->viewport()->width(), qPrintable(text));
        // The tooltip repeats the full row text.
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), text);
    }
}

LX_TEST_MAIN(TestUpsEventsWindow)
#include "tst_upseventswindow.moc"
