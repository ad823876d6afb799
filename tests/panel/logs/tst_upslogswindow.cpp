/*
 * Qt Test cases for the UPS log viewer dialog. Each test fills the dialog in one of two ways:
 * directly, with setLogType then setLogs, or through a simulated service (ServiceRig) behind a
 * real socket controller joined by connectToService. It then reads back what the table view shows.
 * The anonymous-namespace helpers flatten the view's model into strings, build sample pages and
 * work out the pixel widths a cell or heading needs, so layout can be compared with the view's own
 * sizing. The link tests check the order and "age" of get_ups_logs requests, that the buttons are
 * disabled while a page is on the way, the retry after the page wait expires, and that one
 * clear_logs_cache is sent on close.
 */
#include "common/logpage.h"
#include "common/upstexts.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/devicecheck.h"
#include "panel/base/formfit.h"
#include "panel/logs/hierarchicalheaderview.h"
#include "panel/logs/upslogswindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/servicerig.h"
#include "tools/sim/replybuilder.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTranslator>

namespace {
// Looks the view up by its object name on every call rather than keeping a pointer, so a test
// reaches whatever view the dialog holds after each page.
QTableView* tableOf(const UpsLogsWindow& dialog)
{
    return dialog.findChild<QTableView*>(QStringLiteral("logTable"));
}

// The column headings as shown: a group as "text{child,child}" over its phases.
QString headings(const QTableView* table)
{
    // Reads only from the model the view currently has, so it always reflects the latest page
    // rather than any earlier one.
    const QAbstractItemModel* model = table->model();
    QStringList out;
    // The model carries a second, header-describing item model as a QObject in Qt::UserRole at the
    // root index; with none, the plain horizontal headings are joined instead.
    const QVariant carried = model->data(QModelIndex(), Qt::UserRole);
    const auto* header = qobject_cast<const QAbstractItemModel*>(carried.value<QObject*>());
    if (!header) {
        for (int c = 0; c < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal).toString();
        return out.join(QLatin1Char('|'));
    }
    // Row 0 of the header model holds one top heading per column, and a top heading's children are
    // its phases. A three-phase voltage group therefore prints as "Napięcie wejściowe
    // [V]{L1,L2,L3}", while a heading without children prints bare, as in "Data".
    for (int c = 0; c < header->columnCount(); ++c) {
        const QModelIndex top = header->index(0, c);
        QStringList children;
        for (int k = 0; k < header->columnCount(top); ++k)
            children << header->index(0, k, top).data().toString();
        out << top.data().toString() +
                   (children.isEmpty() ? QString() : QLatin1Char('{') + children.join(',') + '}');
    }
    return out.join(QLatin1Char('|'));
}

// Rows separated by " / ", cells by "|".
QString cells(const QTableView* table)
{
    // Reads every row and column the model reports, so a page of 300 rows is flattened whole even
    // though the view shows only part of it.
    const QAbstractItemModel* model = table->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->index(r, c).data().toString();
        // Two rows of three, for example, come out as "a|b|c / d|e|f". A model with no rows gives
        // an empty string, and the one-cell placeholder gives its sentence.
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

// A three-phase UPS that keeps all three logs, one minute apart.
LxSim::SimDevice threePhaseDevice()
{
    LxSim::SimDevice d = LxSim::SimDevice::named(QStringLiteral("1"), QStringLiteral("Harrier33_SNMP"),
                                                 QStringLiteral("snmp"), QStringLiteral("Server room"));
    // Only these fields are changed from what named() builds; the link tests below rely on the
    // logs they produce.
    d.power_compensation = true;
    d.log_params = QStringLiteral("7");
    // With these one-minute steps, a page of 20 rows spans 20 minutes, which is what the times
    // expected in pagingOverTheLink follow from.
    d.log_time_interval = QStringLiteral("60");
    return d;
}

// How wide a cell must be to show `text` whole: the text and the margins the
// view's item delegate keeps on both sides, and the grid line.
int wholeWidth(const QTableView* table, const QString& text)
{
    // The delegate's margin is the focus-frame margin plus one, on each side. For a 50 px text
    // with a 2 px focus margin and the grid shown: 50 + 2 * 3 + 1 = 57 px.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return table->fontMetrics().horizontalAdvance(text) + 2 * margin + (table->showGrid() ? 1 : 0);
}

// The width a header cell's text needs, in the bold font the header draws it in.
int headingWidth(const QHeaderView* header, const QString& text)
{
    // Measures with a bold copy of the header's font, so the needed width is not underestimated
    // when the header draws in bold.
    QFont bold = header->font();
    bold.setWeight(QFont::Bold);
    // The header margin is added once on each side of the text, matching how a header section pads
    // its label.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(bold).horizontalAdvance(text) + 2 * margin;
}

// A parameters page of `rows` rows under `keys`, every cell "1" but `cell` at (row, column).
QStringList pageWith(const QStringList& keys, int rows, int row, int column, const QString& cell)
{
    // The first line carries the keys; the rest are data rows. For example, keys {a,b}, two rows,
    // row 1, column 0 and cell "x" give "a;b", "1;1", "x;1". The cell's row index is one less than
    // its index in the returned list.
    QStringList lines{keys.join(QLatin1Char(';'))};
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < keys.size(); ++c)
            cells << (r == row && c == column ? cell : QStringLiteral("1"));
        lines << cells.join(QLatin1Char(';'));
    }
    return lines;
}
} // namespace

// Each private slot runs as one test. A slot ending in _data supplies the named rows that the slot
// of the same name reads with QFETCH.
class TestUpsLogsWindow : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void pages_data();
    void pages();
    void threePhaseHeaderIsHierarchical();
    void rowsAsTallAsTheirLines();
    void emptyPageOrUnknownTypeLeavesNothing_data();
    void emptyPageOrUnknownTypeLeavesNothing();
    void eachPageFreesTheOneBefore();
    void pagingOverTheLink();
    void pageAcrossARestart_data();
    void pageAcrossARestart();
    void groupsAsWideAsTheirHeadings_data();
    void groupsAsWideAsTheirHeadings();
    void widthsAndHeightsFromEveryCell_data();
    void widthsAndHeightsFromEveryCell();
    void messagesReadWhole();
    void longCellShownCutWithTheRestInItsTooltip();
    void pagingFollowsTheService_data();
    void pagingFollowsTheService();
    void lostPageIsAskedAgain_data();
    void lostPageIsAskedAgain();
    void closingClearsTheCacheOnce_data();
    void closingClearsTheCacheOnce();
};

// Checks the dialog as built, before any page: fixed size, read-only table, placeholder, captions
// and one parameter label.
void TestUpsLogsWindow::form()
{
    UpsLogsWindow dialog;
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(dialog.width() >= 640 && dialog.height() >= 450);
    // An equal minimum and maximum size means the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    const QTableView* table = tableOf(dialog);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Until the first page: one cell saying there is nothing, a sentence rather than a
    // numbered row under a column headed "1".
    QCOMPARE(cells(table), QStringLiteral("Brak logów do wyświetlenia"));
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("prevLog"))->text(), QStringLiteral("Poprzednie"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("nextLog"))->text(), QStringLiteral("Następne"));
    // parameterLabel maps a log key to the heading text, with its unit in brackets.
    QCOMPARE(UpsLogsWindow::parameterLabel(QStringLiteral("input_voltage")),
             QStringLiteral("Napięcie wejściowe [V]"));
}

// Each row gives a log type, the raw lines the service would send, the headings expected as
// headings() prints them, and the cells as cells() prints them.
void TestUpsLogsWindow::pages_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("headings");
    QTest::addColumn<QString>("cells");

    const QString volts = QStringLiteral("Napięcie wejściowe [V]");
    // The second data line is short, so its missing phase and state cells come out empty. 230.5 is
    // shown as "230,5", with a decimal comma, and the state key is shown through upsStateText.
    QTest::newRow("parameters, three-phase")
        << "parameters"
        << QStringList{"date;time;input_voltage_L1;input_voltage_L2;input_voltage_L3;device_status",
                       "01.02;10:00;230.5;231;229;on_battery", "01.02;10:01;232;233"}
        << "Data|Czas|" + volts + "{L1,L2,L3}|Tryb pracy"
        << "01.02|10:00|230,5|231|229|" + upsStateText(QStringLiteral("on_battery")) +
               " / 01.02|10:01|232|233||";
    // Columns follow the order of the keys line. Only the phases present go under the group, here
    // L1 and L3, and date stays after it.
    QTest::newRow("parameters, partial run keeps every column headed")
        << "parameters" << QStringList{"input_voltage_L1;input_voltage_L3;date", "1;3;d"}
        << volts + "{L1,L3}|Data"
        << "1|3|d";
    // A keys line with no data gives no rows, so cells() is empty and pages() skips the heading
    // check.
    QTest::newRow("parameters, header only") << "parameters" << QStringList{"date;time"} << "Data|Czas"
                                             << "";
    // Messages are split on commas rather than semicolons. A line holding only a date leaves the
    // time and message cells empty, and the code "5" is shown through upsEventText.
    QTest::newRow("messages") << "messages" << QStringList{"2025-02-01,10:00:00,5", "2025-02-01"}
                              << "Data|Czas|Komunikaty"
                              << "2025-02-01|10:00:00|" + upsEventText(QStringLiteral("5")) +
                                     " / 2025-02-01||";
    // The first line is not used for headings, which are fixed, and only the first eight values of
    // a data line get a column. Here 7 and 8 are dropped.
    QTest::newRow("compensation")
        << "compensation" << QStringList{"skipped", "d;t;1;2;3;4;5;6;7;8"}
        << "Data|Czas|Bazowy wsp. \nkompensacji L1|Bazowy wsp. \nkompensacji L2|Bazowy wsp. \nkompensacji "
           "L3|Wsp. kompensacji L1|Wsp. kompensacji L2|Wsp. kompensacji L3"
        << "d|t|1|2|3|4|5|6";
}

void TestUpsLogsWindow::pages()
{
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    QFETCH(QString, headings);
    QFETCH(QString, cells);

    UpsLogsWindow dialog;
    dialog.setLogType(type);
    dialog.show();
    dialog.setLogs(lines);
    const QTableView* table = tableOf(dialog);
    // A headings-only page has no rows, so its headings are not compared; the horizontal header
    // must still be visible.
    if (table->model()->rowCount() > 0)
        QCOMPARE(::headings(table), headings);
    QCOMPARE(::cells(table), cells);
    QVERIFY(!table->horizontalHeader()->isHidden());
}

void TestUpsLogsWindow::threePhaseHeaderIsHierarchical()
{
    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("parameters"));
    dialog.show();
    dialog.setLogs({QStringLiteral("date;input_voltage_L1;input_voltage_L2;input_voltage_L3;time"),
                    QStringLiteral("d;1;2;3;t")});
    QTableView* table = tableOf(dialog);
    // The plain horizontal header is replaced by a hierarchical one owned by the table. Its five
    // sections are the leaf columns: date, the three phases and time.
    auto* header = qobject_cast<HierarchicalHeaderView*>(table->horizontalHeader());
    QVERIFY(header);
    QCOMPARE(header->parent(), table);
    QCOMPARE(header->count(), 5);
    // The phases lie under their group: the header is taller than one line of cells.
    QVERIFY(header->sizeHint().height() > QHeaderView(Qt::Horizontal).sizeHint().height());

    // A messages page afterwards keeps the view's header, drawn plain.
    dialog.setLogType(QStringLiteral("messages"));
    dialog.setLogs({QStringLiteral("d,t,5")});
    // Here the header object survives the change of type, whereas eachPageFreesTheOneBefore
    // expects a new parameters page to bring a new header view.
    QCOMPARE(table->horizontalHeader(), header);
    QCOMPARE(::headings(table), QStringLiteral("Data|Czas|Komunikaty"));
}

void TestUpsLogsWindow::rowsAsTallAsTheirLines()
{
    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("parameters"));
    dialog.show();
    // The four rows hold one, two, three and one line of text. The third has a missing cell, which
    // must not affect its height.
    dialog.setLogs({QStringLiteral("date;time;x"), QStringLiteral("a;b;c"), QStringLiteral("two\nlines;b;c"),
                    QStringLiteral("three\nli\nnes;b"), QStringLiteral("a;b;c")});
    QTableView* table = tableOf(dialog);
    QList<int> heights;
    for (int r = 0; r < 4; ++r)
        heights << table->rowHeight(r);
    // As the view itself would size every row to its contents, one by one.
    table->resizeRowsToContents();
    for (int r = 0; r < 4; ++r)
        QCOMPARE(heights.at(r), table->rowHeight(r));
    QVERIFY(table->rowHeight(1) > table->rowHeight(0));
    QVERIFY(table->rowHeight(2) > table->rowHeight(1));
    QCOMPARE(table->rowHeight(3), table->rowHeight(0));
}

void TestUpsLogsWindow::emptyPageOrUnknownTypeLeavesNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");

    // One row sends an empty page of a known type; the other sends well-formed lines under a type
    // the dialog does not handle.
    QTest::newRow("empty page") << "parameters" << QStringList();
    QTest::newRow("unknown type") << "history" << QStringList{"a;b", "c;d"};
}

void TestUpsLogsWindow::emptyPageOrUnknownTypeLeavesNothing()
{
    QFETCH(QString, type);
    QFETCH(QStringList, lines);

    UpsLogsWindow dialog;
    dialog.setLogType(type);
    dialog.show();
    dialog.setLogs(lines);
    const QTableView* table = tableOf(dialog);
    // Neither rows nor the placeholder: the view has no model left.
    QCOMPARE(table->model(), nullptr);
}

void TestUpsLogsWindow::eachPageFreesTheOneBefore()
{
    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("parameters"));
    dialog.show();
    // QPointer turns null once its object is destroyed. This is how each check below proves that
    // an old model or view was deleted.
    QPointer<QAbstractItemModel> placeholder(tableOf(dialog)->model());
    dialog.setLogs(
        {QStringLiteral("input_voltage_L1;input_voltage_L2;input_voltage_L3"), QStringLiteral("1;2;3")});
    QVERIFY(placeholder.isNull());
    QPointer<QAbstractItemModel> first(tableOf(dialog)->model());
    // The header model carried in Qt::UserRole must exist for a three-phase page and must go with
    // its page.
    QPointer<QObject> firstHeader(first->data(QModelIndex(), Qt::UserRole).value<QObject*>());
    QVERIFY(firstHeader);
    QPointer<QHeaderView> firstView(tableOf(dialog)->horizontalHeader());

    dialog.setLogs({QStringLiteral("date"), QStringLiteral("d")});
    QVERIFY(first.isNull());
    QVERIFY(firstHeader.isNull());
    QVERIFY(firstView.isNull()); // replaced by the new page's header view
    QCOMPARE(cells(tableOf(dialog)), QStringLiteral("d"));

    // Paging on leaves nothing of the pages before behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int objects = dialog.findChildren<QObject*>().size();
    // Ten group pages and then a plain one. The count can return to the baseline only if every
    // page's model, header model and header view are released; QTRY_COMPARE allows for deferred
    // deletion.
    for (int page = 0; page < 10; ++page)
        dialog.setLogs({QStringLiteral("a_L1;a_L2;a_L3"), QStringLiteral("1;2;3")});
    dialog.setLogs({QStringLiteral("date"), QStringLiteral("d")});
    QTRY_COMPARE(dialog.findChildren<QObject*>().size(), objects);
}

void TestUpsLogsWindow::pagingOverTheLink()
{
    ServiceRig rig;
    rig.world.setDevices({threePhaseDevice()});
    // 45 entries, served 20 a page: the newest page starts at 12:00:00, the next older one 20
    // minutes earlier at 11:40:00, and the oldest holds the remaining 5 rows, from 11:20:00.
    rig.world.setLogLength(45, 20);
    QVERIFY(rig.listen());
    Luminorix::UpsSocketController controller;
    QVERIFY(rig.connect(controller));

    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("parameters"));
    // Done before any request, so the first page and every click go through this controller.
    connectToService(&dialog, &controller);
    // As its opener asks.
    dialog.requestFirstPage();
    dialog.show();
    const QTableView* table = tableOf(dialog);
    // The newest entries first; the three-phase values under their groups.
    QTRY_COMPARE(table->model()->rowCount(), 20);
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("12:00:00"));
    QVERIFY(headings(table).contains(QStringLiteral("Napięcie wejściowe [V]{L1,L2,L3}")));

    auto* previous = dialog.findChild<QPushButton*>(QStringLiteral("prevLog"));
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("nextLog"));
    previous->click();
    QTRY_COMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("11:40:00"));
    previous->click();
    QTRY_COMPARE(table->model()->rowCount(), 5); // the oldest, short page
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("11:20:00"));

    // A second click while the page is on the way asks for nothing more.
    next->click();
    next->click();
    QTRY_COMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("11:40:00"));
    next->click();
    QTRY_COMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("12:00:00"));
    QCOMPARE(rig.requests(QStringLiteral("get_ups_logs")).size(), 5);

    QStringList ages;
    for (const LxSim::SimRequest& request : rig.requests(QStringLiteral("get_ups_logs"))) {
        QCOMPARE(request.value(QStringLiteral("type")), QStringLiteral("parameters"));
        ages << request.value(QStringLiteral("age"));
    }
    QCOMPARE(ages, (QStringList{"first", "older", "older", "newer", "newer"}));
    // While the dialog stays open, paging must never ask the service to clear its log cache.
    QVERIFY(rig.requests(QStringLiteral("clear_logs_cache")).isEmpty());
}

void TestUpsLogsWindow::pageAcrossARestart_data()
{
    // Two cases: device 6 keeps its model across the restart, or the id now belongs to another
    // model.
    QTest::addColumn<QString>("modelAfter"); // of device 6 after the restart
    QTest::addColumn<bool>("read");
    QTest::newRow("the list late, the same device") << "KitePro_USB" << true;
    QTest::newRow("the list late, another model under the id") << "Harrier33_SNMP" << false;
}

// A viewer of Reception (device 6) open across a restart of the service whose
// model list comes late: a page asked for meanwhile waits for the list and
// comes from Reception, never from the service's first device; when the id
// now names another model, nothing is read and the user is told why.
void TestUpsLogsWindow::pageAcrossARestart()
{
    QFETCH(QString, modelAfter);
    QFETCH(bool, read);
    using Controller = Luminorix::UpsSocketController;
    const auto reception = [](const QString& model) {
        LxSim::SimDevice d = LxSim::SimDevice::named(QStringLiteral("6"), model, QStringLiteral("usb"),
                                                     QStringLiteral("Reception"));
        d.log_params = QStringLiteral("7");
        return d;
    };
    ServiceRig rig;
    rig.world.setDevices({threePhaseDevice(), reception(QStringLiteral("KitePro_USB"))});
    rig.world.setLogLength(45, 20);
    QVERIFY(rig.listen());
    Controller controller;
    QVERIFY(rig.connect(controller));
    // The service is told to work with device 6 before the dialog opens, matching the device set
    // on the dialog below.
    controller.sendChangeUpsOnInterface(6);

    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("messages"));
    connectToService(&dialog, &controller);
    // The id and model given here are what the dialog compares against the service's model list
    // after the restart.
    dialog.setDevice({QStringLiteral("6"), QStringLiteral("KitePro_USB")});
    dialog.requestFirstPage();
    dialog.show();
    auto* previous = dialog.findChild<QPushButton*>(QStringLiteral("prevLog"));
    // The first page has been answered once the button is enabled again.
    QTRY_VERIFY(previous->isEnabled());

    // Both spies are created just before the restart, so they record only signals from the
    // reconnection.
    QSignalSpy connects(&controller, &Controller::upsConnected);
    QSignalSpy lists(&controller, &Controller::upsModelMessageReceived);
    rig.server.stop();
    QTRY_VERIFY(!controller.isPolling());
    rig.world.setDevices({threePhaseDevice(), reception(modelAfter)});
    // Holding back the model list for 1.5 s leaves a window in which the controller is connected
    // but has no list.
    rig.world.delayRequest(QStringLiteral("get_ups_model_list"), 1500);
    QVERIFY(rig.server.restart());
    // Drops the requests logged before the restart, so the ordering check below sees only traffic
    // after it.
    rig.server.clearRequests();
    // The comma expression calls tryToConnect on each retry before testing the spy, for up to 20
    // s.
    QTRY_VERIFY_WITH_TIMEOUT((controller.tryToConnect(), !connects.isEmpty()), 20000);
    // Connected but still without the list: the click below lands inside the delayed window.
    QVERIFY(lists.isEmpty());
    // For the changed-model case, the next modal dialog is answered by checking that it is the
    // not-read message box and pressing OK. For the same-device case there is no handler and the
    // pointer is null.
    const auto seen = read ? QSharedPointer<LxTest::SeenBox>() : LxTest::answerNextDialog([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), DeviceCheck::notReadText());
        box->button(QMessageBox::Ok)->click();
    });
    previous->click();
    QTRY_VERIFY_WITH_TIMEOUT(!lists.isEmpty(), 20000);
    QVERIFY(rig.waitForAllSent(controller));
    if (!read) {
        QTRY_VERIFY(seen->seen);
        // When the model no longer matches, no logs request is sent at all, and paging stays
        // available.
        QVERIFY(rig.requests(QStringLiteral("get_ups_logs")).isEmpty());
        QVERIFY(previous->isEnabled());
        return;
    }
    // Asked once the service had listed its devices and been told of Reception.
    QString told;
    QStringList asked;
    // Walks the requests in the order they were logged, remembering the last id sent with
    // change_device_on_interface. Each logs request records the id current at that moment, so
    // exactly one request after "6" was told gives ["6"].
    for (const LxSim::SimRequest& r : rig.server.requests()) {
        if (r.name == QLatin1String("change_device_on_interface"))
            told = r.value(QStringLiteral("id"));
        else if (r.name == QLatin1String("get_ups_logs"))
            asked << told;
    }
    QCOMPARE(asked, QStringList{QStringLiteral("6")});
    QTRY_VERIFY(previous->isEnabled());
}

void TestUpsLogsWindow::closingClearsTheCacheOnce_data()
{
    QTest::addColumn<QString>("how");

    // Four ways to close: the button named pushButton_3, the Escape key, close(), and deleting the
    // dialog while it is shown.
    QTest::newRow("Anuluj") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close button") << "close";
    QTest::newRow("deleted while open") << "delete";
}

void TestUpsLogsWindow::closingClearsTheCacheOnce()
{
    QFETCH(QString, how);

    ServiceRig rig;
    rig.world.setDevices({threePhaseDevice()});
    QVERIFY(rig.listen());
    Luminorix::UpsSocketController controller;
    QVERIFY(rig.connect(controller));

    // Built on the heap so that the "delete" row can destroy it while it is still visible.
    auto* dialog = new UpsLogsWindow;
    dialog->setLogType(QStringLiteral("messages"));
    connectToService(dialog, &controller);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (how == QLatin1String("cancel"))
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_3"))->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        dialog->close();
    if (how != QLatin1String("delete"))
        QVERIFY(!dialog->isVisible());
    // Every row ends by deleting the dialog, so a close followed by destruction must still produce
    // only one clear.
    delete dialog;
    // A page that comes later reaches nothing.
    emit controller.upsLogs({QStringLiteral("d,t,5")});

    QTRY_COMPARE(rig.world.logsCacheClearCount(), 1);
    // Anything sent after the close arrives after every clear it sent.
    controller.sendCommand(QStringLiteral("get_service_version"));
    QTRY_VERIFY(!rig.requests(QStringLiteral("get_service_version")).isEmpty());
    QCOMPARE(rig.world.logsCacheClearCount(), 1);
    const QList<LxSim::SimRequest> clears = rig.requests(QStringLiteral("clear_logs_cache"));
    QCOMPARE(clears.size(), 1);
    // The clear is sent without child values and carries the pass.
    QVERIFY(clears.first().children.isEmpty()); // the bare command
    QVERIFY(clears.first().hasPass);
}

void TestUpsLogsWindow::groupsAsWideAsTheirHeadings_data()
{
    QTest::addColumn<QString>("language");
    // An empty path leaves the Polish texts the code is written in; the other row loads the
    // English catalogue from the resources.
    QTest::newRow("Polish") << QString();
    QTest::newRow("English") << QStringLiteral(":/translation/luminorix_en_US.qm");
}

void TestUpsLogsWindow::groupsAsWideAsTheirHeadings()
{
    QFETCH(QString, language);
    QTranslator english;
    if (!language.isEmpty()) {
        QVERIFY(english.load(language));
        QCoreApplication::installTranslator(&english);
    }
    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("parameters"));
    dialog.show();
    // Short values: the phases alone are far narrower than their headings.
    dialog.setLogs(
        {QStringLiteral("date;input_voltage_L1;input_voltage_L2;input_voltage_L3;"
                        "output_spurious_power_L1;output_spurious_power_L2;output_spurious_power_L3;time"),
         QStringLiteral("d;1;2;3;4;5;6;t")});
    // The translator is removed right after setLogs, so the check reads the headings in the
    // language that was loaded when the page was built.
    QCoreApplication::removeTranslator(&english);
    const QTableView* table = tableOf(dialog);
    const QHeaderView* header = table->horizontalHeader();
    const QAbstractItemModel* headerModel = qobject_cast<QAbstractItemModel*>(
        table->model()->data(QModelIndex(), Qt::UserRole).value<QObject*>());
    QVERIFY(headerModel);
    // Four top columns: date, the voltage group, the power group, and time.
    QCOMPARE(headerModel->columnCount(), 4);
    for (int group = 1; group <= 2; ++group) {
        const QString text = headerModel->index(0, group).data().toString();
        // A heading starts with a Polish word only when no translator was loaded.
        QCOMPARE(text.startsWith(QStringLiteral("Napięcie")) || text.startsWith(QStringLiteral("Moc")),
                 language.isEmpty());
        int span = 0;
        int narrowest = INT_MAX;
        int widest = 0;
        // Group g covers sections 3g-2 to 3g: sections 1-3 for the first group and 4-6 for the
        // second. Section 0 is the date.
        for (int s = 1 + 3 * (group - 1); s < 4 + 3 * (group - 1); ++s) {
            span += header->sectionSize(s);
            narrowest = qMin(narrowest, header->sectionSize(s));
            widest = qMax(widest, header->sectionSize(s));
        }
        // The three phase widths together must hold the group heading in bold, including its
        // margins.
        QVERIFY2(
            span >= headingWidth(header, text),
            qPrintable(QStringLiteral("%1: %2 < %3").arg(text).arg(span).arg(headingWidth(header, text))));
        // Widths within 1 px of each other show the extra width was shared evenly, leaving only a
        // rounding remainder.
        QVERIFY(widest - narrowest <= 1); // widened together
    }
}

void TestUpsLogsWindow::widthsAndHeightsFromEveryCell_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");

    // Twenty-three keys in all, so later columns start beyond the visible width.
    QStringList keys{QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("device_status")};
    for (int i = 0; i < 20; ++i)
        keys << QStringLiteral("value%1").arg(i);
    const QString lowBattery = upsStateText(QStringLiteral("low_battery"));
    // The state sits in row 280 of 300 and must be shown through upsStateText like any other state
    // cell.
    QTest::newRow("state far below the first screen")
        << "parameters" << pageWith(keys, 300, 280, 2, QStringLiteral("low_battery")) << 280 << 2
        << lowBattery;
    QTest::newRow("value far below") << "parameters"
                                     << pageWith(keys, 300, 250, 5, QStringLiteral("12345678901234567890"))
                                     << 250 << 5 << "12345678901234567890";
    // Column 21 is near the right end of 23 columns, so its two lines must still make row 1
    // taller.
    QTest::newRow("line break far to the right")
        << "parameters" << pageWith(keys, 30, 1, 21, QStringLiteral("two\nlines")) << 1 << 21 << "two\nlines";
    // Two lines that together are longer than the widest one-line cell, each shorter.
    QStringList wide = pageWith(keys, 300, 250, 5, QStringLiteral("WWWWWW"));
    // Index 6 of the list is data row 5, one line below the keys. Its two four-letter lines total
    // eight letters, more than the six in row 250, yet each line is shorter. So the width must
    // follow the widest line, not the longest text.
    QStringList cells = wide[6].split(QLatin1Char(';'));
    cells[5] = QStringLiteral("WWWW\nWWWW");
    wide[6] = cells.join(QLatin1Char(';'));
    QTest::newRow("widest line, not the longest text") << "parameters" << wide << 250 << 5 << "WWWWWW";
    QStringList compensation{QStringLiteral("header")};
    // Past the 1,000 rows a plain header measures.
    for (int r = 0; r < 1600; ++r)
        compensation << (r == 1500 ? QStringLiteral("d;t;0.123456789012345;2;3;4;5;6")
                                   : QStringLiteral("d;t;1;2;3;4;5;6"));
    // Row 1500 is shown with a decimal comma and must set column 2's width although it lies far
    // past the first rows.
    QTest::newRow("compensation far below")
        << "compensation" << compensation << 1500 << 2 << "0,123456789012345";
}

void TestUpsLogsWindow::widthsAndHeightsFromEveryCell()
{
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);

    UpsLogsWindow dialog;
    dialog.setLogType(type);
    dialog.show();
    dialog.setLogs(lines);
    QTableView* table = tableOf(dialog);
    QCOMPARE(table->model()->index(row, column).data().toString(), shown);
    // Out of sight, both ways, when the page is shown.
    QVERIFY(table->rowViewportPosition(row) > table->viewport()->height() ||
            table->columnViewportPosition(column) > table->viewport()->width());
    // Each line of a multi-line cell must fit whole in the column's width.
    for (const QString& line : shown.split(QLatin1Char('\n')))
        QVERIFY(table->columnWidth(column) >= wholeWidth(table, line));
    const int lineCount = shown.count(QLatin1Char('\n')) + 1;
    // The row compared against is row 0, unless the checked cell is itself in row 0, in which case
    // row 1 is used.
    const int other = row == 0 ? 1 : 0;
    const int height = table->rowHeight(row);
    if (lineCount == 1) {
        QCOMPARE(height, table->rowHeight(other));
        return;
    }
    QVERIFY(height > table->rowHeight(other));
    // As tall as the view makes it measuring every column.
    table->verticalHeader()->setResizeContentsPrecision(-1);
    table->resizeRowToContents(row);
    QCOMPARE(height, table->rowHeight(row));
}

void TestUpsLogsWindow::messagesReadWhole()
{
    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("messages"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList codes{"5", "27", "28", "29", "30", "31", "32", "33"};
    QStringList texts;
    for (const QString& code : codes)
        texts << upsEventText(code);
    const QString whole = texts.join(QStringLiteral(", "));
    QStringList lines;
    for (int r = 0; r < 40; ++r)
        lines << QStringLiteral("2025-02-01,10:%1:00,5").arg(r, 2, 10, QLatin1Char('0'));
    // Row 40 carries all eight codes, which are shown as their texts joined by ", ".
    lines << QStringLiteral("2025-02-01,11:00:00,") + codes.join(QLatin1Char(','));
    dialog.setLogs(lines);

    QTableView* table = tableOf(dialog);
    const QModelIndex cell = table->model()->index(40, 2);
    QCOMPARE(cell.data().toString(), whole);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), whole);
    // In a messages page even a short cell carries its text as a tooltip.
    QCOMPARE(table->model()->index(0, 2).data(Qt::ToolTipRole).toString(), upsEventText(QStringLiteral("5")));
    // The column is as wide as the longest line, past the viewport, and scrolls.
    QVERIFY(wholeWidth(table, whole) > table->viewport()->width());
    QVERIFY(table->columnWidth(2) >= wholeWidth(table, whole));
    QTRY_VERIFY(table->horizontalScrollBar()->maximum() > 0);
    // Scrolled fully to the right, the column's right edge must lie within the viewport, allowing
    // 1 px.
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QVERIFY(table->columnViewportPosition(2) + table->columnWidth(2) <= table->viewport()->width() + 1);
}

void TestUpsLogsWindow::longCellShownCutWithTheRestInItsTooltip()
{
    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("parameters"));
    dialog.show();
    // Three times the tooltip length, so both cuts below apply.
    const QString huge(LogPage::tipLength * 3, QLatin1Char('7'));
    dialog.setLogs(
        {QStringLiteral("date;input_voltage"), QStringLiteral("d;") + huge, QStringLiteral("d;230")});
    const QTableView* table = tableOf(dialog);
    const QModelIndex cut = table->model()->index(0, 1);
    // The cell shows shownLength characters plus an ellipsis, and the tooltip shows tipLength
    // characters plus an ellipsis.
    QCOMPARE(cut.data().toString(), huge.left(LogPage::shownLength) + QChar(0x2026));
    QCOMPARE(cut.data(Qt::ToolTipRole).toString(), huge.left(LogPage::tipLength) + QChar(0x2026));
    // In a parameters page a short cell, here "230", has no tooltip at all.
    QCOMPARE(table->model()->index(1, 1).data(Qt::ToolTipRole), QVariant());
    // Measured as shown, not as sent.
    QVERIFY(table->columnWidth(1) < wholeWidth(table, huge.left(LogPage::shownLength * 2)));
}

void TestUpsLogsWindow::pagingFollowsTheService_data()
{
    // Each step: the button clicked ("" for the opener's first page) and the page
    // the service answers with, one line a page ("" for an empty page).
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("answers");

    // The service answers 09:00 first, and again when asked for an older page; the buttons must
    // stay usable whatever it returns.
    QTest::newRow("first page is the oldest")
        << QStringList{"", "prevLog", "nextLog", "nextLog"}
        << QStringList{"2025-02-01,09:00:00,5", "2025-02-01,09:00:00,5", "2025-02-01,10:00:00,5",
                       "2025-02-01,11:00:00,5"};
    // An older page that repeats the previous one must not disable either direction.
    QTest::newRow("a page repeated on the way")
        << QStringList{"", "prevLog", "prevLog", "prevLog"}
        << QStringList{"2025-02-01,12:00:00,5", "2025-02-01,11:00:00,5", "2025-02-01,11:00:00,5",
                       "2025-02-01,10:00:00,5"};
    QTest::newRow("an empty log") << QStringList{"", "prevLog", "nextLog"} << QStringList{"", "", ""};
}

// Where a page lies is the service's to say: whatever it answers, both ways stay
// open, and each is closed only while its page is on the way.
void TestUpsLogsWindow::pagingFollowsTheService()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, answers);

    ServiceRig rig;
    rig.world.setDevices({threePhaseDevice()});
    // scriptOnce queues one reply per call, so the answers are served in order, one per
    // get_ups_logs request.
    for (const QString& answer : answers) {
        const QStringList lines = answer.isEmpty() ? QStringList() : QStringList{answer};
        rig.server.responder().scriptOnce(QStringLiteral("get_ups_logs"),
                                          {LxSim::ReplyBuilder::upsLogs(lines)});
    }
    QVERIFY(rig.listen());
    Luminorix::UpsSocketController controller;
    QVERIFY(rig.connect(controller));

    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("messages"));
    connectToService(&dialog, &controller);
    QSignalSpy pages(&controller, &Luminorix::UpsSocketController::upsLogs);
    dialog.requestFirstPage();
    // Asked, the log is not yet known to be empty: no answer is shown before it comes.
    QCOMPARE(cells(tableOf(dialog)), QString());
    dialog.show();
    auto* older = dialog.findChild<QPushButton*>(QStringLiteral("prevLog"));
    auto* newer = dialog.findChild<QPushButton*>(QStringLiteral("nextLog"));
    const QTableView* table = tableOf(dialog);
    for (int step = 0; step < clicks.size(); ++step) {
        if (!clicks.at(step).isEmpty()) {
            dialog.findChild<QPushButton*>(clicks.at(step))->click();
            // Asked for: no second request until the page is here.
            QVERIFY(!older->isEnabled());
            QVERIFY(!newer->isEnabled());
        }
        // The spy counts answered pages, so after step s there must be s + 1.
        QTRY_COMPARE(pages.count(), step + 1);
        QVERIFY2(older->isEnabled() && newer->isEnabled(), qPrintable(QString::number(step)));
        // The second comma field of an answer is its time, shown in the second cell. An empty
        // answer gives an empty string on both sides.
        const QString shown = table->model() ? cells(table).section(QLatin1Char('|'), 1, 1) : QString();
        QCOMPARE(shown, answers.at(step).section(QLatin1Char(','), 1, 1));
    }
    QStringList ages;
    for (const LxSim::SimRequest& request : rig.requests(QStringLiteral("get_ups_logs")))
        ages << request.value(QStringLiteral("age"));
    // The expected ages are "first" for the opener's page, then "older" or "newer" for each click,
    // in order.
    QStringList asked{"first"};
    for (const QString& click : clicks.mid(1))
        asked << (click == QLatin1String("prevLog") ? "older" : "newer");
    QCOMPARE(ages, asked);
}

void TestUpsLogsWindow::lostPageIsAskedAgain_data()
{
    // "first" chooses the opener's page rather than an older one; "late" chooses a slow answer
    // over no answer.
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("late");
    QTest::newRow("first page lost") << true << false;
    QTest::newRow("older page lost") << false << false;
    QTest::newRow("older page answered after the wait") << false << true;
}

// Past the wait a lost first page is asked for again: it moves no position. An
// older page is not, since a slow service would then move its position twice:
// paging is the user's again, and a late answer still fills the viewer.
void TestUpsLogsWindow::lostPageIsAskedAgain()
{
    QFETCH(bool, first);
    QFETCH(bool, late);
    ServiceRig rig;
    rig.world.setDevices({threePhaseDevice()});
    QVERIFY(rig.listen());
    Luminorix::UpsSocketController controller;
    QVERIFY(rig.connect(controller));

    UpsLogsWindow dialog;
    dialog.setLogType(QStringLiteral("messages"));
    connectToService(&dialog, &controller);
    dialog.show();
    // The page wait belongs to the dialog, and its timeout must equal pageAnswerMs.
    auto* wait = dialog.findChild<AnswerWait*>(QStringLiteral("pageWait"));
    QCOMPARE(wait->timeoutMs(), UpsLogsWindow::pageAnswerMs);
    // A late row delays the answer by 500 ms; the other rows script get_ups_logs with no reply, so
    // the page is lost.
    if (late)
        rig.world.delayRequest(QStringLiteral("get_ups_logs"), 500);
    else
        rig.server.responder().script(QStringLiteral("get_ups_logs"), {});
    auto* older = dialog.findChild<QPushButton*>(QStringLiteral("prevLog"));
    auto* newer = dialog.findChild<QPushButton*>(QStringLiteral("nextLog"));
    const QString age = first ? QStringLiteral("first") : QStringLiteral("older");
    if (first) {
        dialog.requestFirstPage();
    } else {
        // Two clicks while the first request is pending must still send only one request, as
        // checked next.
        older->click();
        older->click();
    }
    QTRY_COMPARE(rig.requests(QStringLiteral("get_ups_logs")).size(), 1);
    QVERIFY(!older->isEnabled());
    QVERIFY(rig.waitForAllSent(controller));
    // Removing the script lets the next request be answered normally.
    if (!late)
        rig.server.responder().clearScript(QStringLiteral("get_ups_logs"));
    // Ends the wait at once instead of waiting pageAnswerMs.
    wait->expireNow();
    if (first) {
        // A lost first page is requested again automatically, with the same "first" age.
        QTRY_COMPARE(rig.requests(QStringLiteral("get_ups_logs")).size(), 2);
        QCOMPARE(rig.requests(QStringLiteral("get_ups_logs")).last().value(QStringLiteral("age")), age);
    } else {
        // After an older page times out, both buttons are enabled again and nothing is resent
        // automatically.
        QVERIFY(older->isEnabled() && newer->isEnabled());
        if (!late)
            older->click(); // the user's own second try
    }
    // The opener's page starts with the newest entry; the older page starts 20 one-minute rows
    // earlier.
    const QString page = first ? QStringLiteral("12:00:00") : QStringLiteral("11:40:00");
    QTRY_COMPARE(tableOf(dialog)->model()->index(0, 1).data().toString(), page);
    QVERIFY(!wait->isWaiting() && newer->isEnabled() && older->isEnabled());
    // One page a request: a late answer is never asked for twice.
    QVERIFY(rig.waitForAllSent(controller));
    QStringList ages;
    for (const LxSim::SimRequest& request : rig.requests(QStringLiteral("get_ups_logs")))
        ages << request.value(QStringLiteral("age"));
    // A late answer leaves a single request. A lost one leaves two with the same age: the
    // automatic retry for the first page, or the user's own click for an older one.
    const QStringList asked = late ? QStringList{age} : QStringList{age, age};
    QCOMPARE(ages, asked);
}

LX_TEST_MAIN(TestUpsLogsWindow)
#include "tst_upslogswindow.moc"
