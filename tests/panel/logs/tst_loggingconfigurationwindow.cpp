/*
 * Tests the logging configuration dialog against a simulated UPS service. The Settings fixture
 * starts a rig holding one simulated device, connects and logs in a socket controller, and wires
 * the dialog to it. Each test then fills the dialog from a UPS record built by record(), drives it
 * with clicks, keys or answers to message boxes, and checks the widgets and the requests the rig
 * recorded. Most tests end the administrator session midway by clearing the controller's password.
 */
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/logindoor.h"
#include "panel/logs/loggingconfigurationwindow.h"
#include "panel/logs/upslogswindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {
// The UPS the dialog edits, as the main window hands it over.
Luminorix::Utils::Ups record(bool compensation, const QString& params,
                             const QString& size = QStringLiteral("10"),
                             const QString& interval = QStringLiteral("60"))
{
    // Only the compensation flag and the three logging values vary. The display name holds <, &,
    // and quotes so that roundTrip can check that the sent payload escapes it.
    return UpsRecord(QStringLiteral("1"), QStringLiteral("Harrier33_SNMP"))
        .on(QStringLiteral("snmp"))
        .at(QStringLiteral("192.168.10.21"))
        .called(QStringLiteral("Serwerownia <A&B> \"1\""))
        .members({QStringLiteral("2"), QStringLiteral("3")})
        .compensation(compensation)
        .logging(params, size, interval);
}

// The dialog wired to a controller connected to the stand-in, as the window does it.
struct Settings
{
    // Members are built in this order and destroyed in reverse, so the dialog goes before the
    // relay, controller and rig it is wired to.
    ServiceRig rig;
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    LoggingConfigurationWindow dialog;

    // The device has to be in the rig's world before listen(); start() returns false when
    // listening or connecting fails, and callers wrap it in QVERIFY. The device's log_params of
    // "7" is overwritten by a successful save, which roundTrip reads back.
    bool start()
    {
        LxSim::SimDevice device =
            LxSim::SimDevice::named(QStringLiteral("1"), QStringLiteral("Harrier33_SNMP"),
                                    QStringLiteral("snmp"), QStringLiteral("Server room"));
        device.power_compensation = true;
        device.log_params = QStringLiteral("7");
        rig.world.setDevices({device});
        if (!rig.listen() || !rig.connect(controller))
            return false;
        // The controller is logged in before the dialog is wired, so every test begins with a live
        // session and ends it only on purpose.
        rig.logIn(controller);
        connectToService(&dialog, &controller, relay);
        return true;
    }
    // Returns null when the dialog has no child of that type and name; the tests dereference the
    // result directly.
    template <class W> W* find(const char* name) { return dialog.findChild<W*>(QLatin1String(name)); }
    QPushButton* button(QDialogButtonBox::StandardButton which)
    {
        return find<QDialogButtonBox>("buttonBox")->button(which);
    }
};

// "D K C" with "-" for a box that is not ticked (or a button that is off).
QString ticks(bool d, bool k, bool c)
{
    // Each flag maps to one letter, so (true, false, true) gives "D-C" and three false flags give
    // "---".
    return QStringLiteral("%1%2%3").arg(d ? 'D' : '-').arg(k ? 'K' : '-').arg(c ? 'C' : '-');
}
} // namespace

class TestLoggingConfigurationWindow : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void roundTrip_data();
    void roundTrip();
    void tickingDoesNotOpenAViewer();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void sessionEndedSaveOffersLogIn_data();
    void sessionEndedSaveOffersLogIn();
    void cancelAsksOnlyForWorkOfAnEndedSession_data();
    void cancelAsksOnlyForWorkOfAnEndedSession();
    void viewersOpenWithTheirFirstPage_data();
    void viewersOpenWithTheirFirstPage();
};

// Checks a dialog with no record and no controller: title, fixed size, spin box ranges and
// defaults, and all three show buttons off.
void TestLoggingConfigurationWindow::form()
{
    LoggingConfigurationWindow dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfiguracja logów"));
    // The form's size at least, more where the font in use needs it.
    QCOMPARE(dialog.size().expandedTo(QSize(391, 323)), dialog.size());
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("fileSizeSpinBox"));
    auto* interval = dialog.findChild<QSpinBox*>(QStringLiteral("intervalSpinBox"));
    QCOMPARE((QList<int>{size->minimum(), size->maximum(), size->value()}), (QList<int>{1, 100000, 1000}));
    QCOMPARE((QList<int>{interval->minimum(), interval->maximum(), interval->value()}),
             (QList<int>{1, 3600, 1}));
    for (const char* name : {"showDataButton", "showEventsButton", "showCompensationButton"})
        QVERIFY(!dialog.findChild<QPushButton*>(QLatin1String(name))->isEnabled());
}

// params is a bit mask: 1 data (D), 2 messages (K), 4 compensation (C). Where the record has no
// compensation, bit 4 is dropped, so "7" shows "DK-" and sends "3". "11" has bits 8, 2 and 1, so
// it also gives "DK-" and "3". Size and interval are clamped into 1..100000 and 1..3600. Zero, an
// empty text and non-numbers show the minimum 1; 250000 shows 100000 and 5000 shows 3600.
void TestLoggingConfigurationWindow::roundTrip_data()
{
    QTest::addColumn<bool>("compensation");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("ticked");   // the boxes once filled
    QTest::addColumn<QString>("viewable"); // the show buttons once filled
    QTest::addColumn<int>("shownSize");
    QTest::addColumn<int>("shownInterval");
    QTest::addColumn<QString>("sentParams");

    QTest::newRow("3 without compensation") << false << "3"
                                            << "10"
                                            << "60"
                                            << "DK-"
                                            << "DK-" << 10 << 60 << "3";
    QTest::newRow("7 without compensation drops 4") << false << "7"
                                                    << "10"
                                                    << "60"
                                                    << "DK-"
                                                    << "DK-" << 10 << 60 << "3";
    QTest::newRow("7 with compensation") << true << "7"
                                         << "10"
                                         << "60"
                                         << "DKC"
                                         << "DKC" << 10 << 60 << "7";
    QTest::newRow("5 with compensation") << true << "5"
                                         << "10"
                                         << "60"
                                         << "D-C"
                                         << "D-C" << 10 << 60 << "5";
    QTest::newRow("higher bits ignored") << true << "11"
                                         << "10"
                                         << "60"
                                         << "DK-"
                                         << "DK-" << 10 << 60 << "3";
    QTest::newRow("none") << true << "0"
                          << "10"
                          << "60"
                          << "---"
                          << "---" << 10 << 60 << "0";
    QTest::newRow("empty mask") << false << ""
                                << "10"
                                << "60"
                                << "---"
                                << "---" << 10 << 60 << "0";
    QTest::newRow("size 0 and no interval") << false << "1"
                                            << "0"
                                            << ""
                                            << "D--"
                                            << "D--" << 1 << 1 << "1";
    QTest::newRow("not numbers") << false << "1"
                                 << "abc"
                                 << "x"
                                 << "D--"
                                 << "D--" << 1 << 1 << "1";
    QTest::newRow("above the ranges") << false << "2"
                                      << "250000"
                                      << "5000"
                                      << "-K-"
                                      << "-K-" << 100000 << 3600 << "2";
}

// Fills the dialog, checks what it shows, changes the interval to enable OK, saves, and checks the
// change_log_config request and the service's stored mask.
void TestLoggingConfigurationWindow::roundTrip()
{
    QFETCH(bool, compensation);
    QFETCH(QString, params);
    QFETCH(QString, size);
    QFETCH(QString, interval);
    QFETCH(QString, ticked);
    QFETCH(QString, viewable);
    QFETCH(int, shownSize);
    QFETCH(int, shownInterval);
    QFETCH(QString, sentParams);

    Settings s;
    QVERIFY(s.start());
    const Luminorix::Utils::Ups ups = record(compensation, params, size, interval);
    s.dialog.setUpsConfiguration(ups);
    s.dialog.show();

    QCOMPARE(ticks(s.find<QCheckBox>("parametersCheckBox")->isChecked(),
                   s.find<QCheckBox>("messagesCheckBox")->isChecked(),
                   s.find<QCheckBox>("compensationCheckBox")->isChecked()),
             ticked);
    QCOMPARE(ticks(s.find<QPushButton>("showDataButton")->isEnabled(),
                   s.find<QPushButton>("showEventsButton")->isEnabled(),
                   s.find<QPushButton>("showCompensationButton")->isEnabled()),
             viewable);
    // No power compensation, no compensation row.
    QCOMPARE(s.find<QCheckBox>("compensationCheckBox")->isVisible(), compensation);
    QCOMPARE(s.find<QPushButton>("showCompensationButton")->isVisible(), compensation);
    QCOMPARE(s.find<QSpinBox>("fileSizeSpinBox")->value(), shownSize);
    QCOMPARE(s.find<QSpinBox>("intervalSpinBox")->value(), shownInterval);

    // As read, even where the form shows the service's values clamped: nothing to save
    // until the user changes a value.
    QVERIFY(!s.button(QDialogButtonBox::Ok)->isEnabled());
    // The new value must differ from the shown one or OK stays off. At the 3600 maximum it steps
    // down to 3599, otherwise up, for example 60 becomes 61.
    const int typedInterval = shownInterval == 3600 ? 3599 : shownInterval + 1;
    s.find<QSpinBox>("intervalSpinBox")->setValue(typedInterval);
    QVERIFY(s.button(QDialogButtonBox::Ok)->isEnabled());
    s.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!s.dialog.isVisible());
    // The request travels over the socket after the dialog closes, so the count is polled rather
    // than read once.
    QTRY_COMPARE(s.rig.requests(QStringLiteral("change_log_config")).size(), 1);
    const LxSim::SimRequest sent = s.rig.requests(QStringLiteral("change_log_config")).first();
    QCOMPARE(sent.value(QStringLiteral("log_params")), sentParams);
    QCOMPARE(sent.value(QStringLiteral("log_file_size")), QString::number(shownSize));
    // The size goes out as shown (clamped), not as the record held it: 250000 is sent as 100000.
    QCOMPARE(sent.value(QStringLiteral("log_time_interval")), QString::number(typedInterval));
    // The rest of the record goes back as it came, its texts escaped.
    QCOMPARE(sent.value(QStringLiteral("user_defined_name")), ups.user_defined_name);
    // The decoded name equals the record's, while the raw message carries it entity-escaped.
    QVERIFY(sent.raw.contains(QLatin1String("Serwerownia &lt;A&amp;B&gt; &quot;1&quot;")));
    QCOMPARE(sent.values(QStringLiteral("phy_id")), ups.phy_ids);
    QCOMPARE(sent.value(QStringLiteral("ip")), ups.ip);
    // The service keeps what was sent.
    QCOMPARE(s.rig.world.device(QStringLiteral("1"))->log_params, sentParams);
}

// With no controller, ticking every box still leaves the show buttons off; they follow the
// record's mask "0", not the boxes.
void TestLoggingConfigurationWindow::tickingDoesNotOpenAViewer()
{
    LoggingConfigurationWindow dialog;
    dialog.setUpsConfiguration(record(true, QStringLiteral("0")));
    for (const char* box : {"parametersCheckBox", "messagesCheckBox", "compensationCheckBox"})
        dialog.findChild<QCheckBox*>(QLatin1String(box))->setChecked(true);
    for (const char* name : {"showDataButton", "showEventsButton", "showCompensationButton"})
        QVERIFY(!dialog.findChild<QPushButton*>(QLatin1String(name))->isEnabled());
}

void TestLoggingConfigurationWindow::cancelSendsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close button") << "close";
}

// Each of the three ways of leaving must reject the dialog and send no change_log_config request.
void TestLoggingConfigurationWindow::cancelSendsNothing()
{
    QFETCH(QString, how);

    Settings s;
    QVERIFY(s.start());
    s.dialog.setUpsConfiguration(record(true, QStringLiteral("7")));
    s.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.dialog));
    if (how == QLatin1String("cancel"))
        s.button(QDialogButtonBox::Cancel)->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&s.dialog, Qt::Key_Escape);
    else
        s.dialog.close();
    QVERIFY(!s.dialog.isVisible());
    QCOMPARE(s.dialog.result(), int(QDialog::Rejected));
    s.controller.sendCommand(QStringLiteral("get_service_version")); // a marker after anything the close sent
    // Waiting for the marker instead of a fixed delay means the emptiness check below runs only
    // after the requests sent before it have reached the rig.
    QTRY_VERIFY(!s.rig.requests(QStringLiteral("get_service_version")).isEmpty());
    QVERIFY(s.rig.requests(QStringLiteral("change_log_config")).isEmpty());
}

void TestLoggingConfigurationWindow::sessionEndedSaveOffersLogIn_data()
{
    QTest::addColumn<bool>("logIn"); // the box's "Zaloguj", or its OK
    QTest::newRow("logged in again") << true;
    QTest::newRow("box closed") << false;
}

// The session ends while the administrator edits: OK stays, says why nothing
// went out and offers the log-in; after it, what was typed is sent.
void TestLoggingConfigurationWindow::sessionEndedSaveOffersLogIn()
{
    // In the "box closed" row the message box's OK is pressed, nothing is sent and the dialog
    // stays open. In the other row its log-in button triggers a fresh log-in, and the pending save
    // goes out and closes the dialog.
    QFETCH(bool, logIn);
    Settings s;
    QVERIFY(s.start());
    // door is the receiver context, so the lambda is disconnected from the LogInDoor singleton
    // when door is destroyed at the end of the test and cannot reach a destroyed Settings later.
    QObject door;
    QObject::connect(LogInDoor::instance(), &LogInDoor::logInRequested, &door,
                     [&s] { s.rig.logIn(s.controller); });
    s.dialog.setUpsConfiguration(record(true, QStringLiteral("7")));
    s.dialog.show();
    // An edit is made while the session is live, so OK is enabled before the session ends.
    s.find<QSpinBox>("intervalSpinBox")->setValue(120);
    // An empty password is how these tests end the session.
    s.controller.setPassword(QString());

    QPushButton* ok = s.button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    ok->click();
    const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0)->windowTitle(), QStringLiteral("Sesja zakończona"));
    auto* logInButton = boxes.at(0)->findChild<QPushButton*>(QStringLiteral("logInButton"));
    QVERIFY(logInButton);
    QVERIFY(s.dialog.isVisible());
    if (!logIn) {
        boxes.at(0)->button(QMessageBox::Ok)->click();
        // Waiting until the controller has sent everything queued makes the empty request list
        // mean nothing was sent, not that it has not arrived yet.
        QVERIFY(s.rig.waitForAllSent(s.controller));
        QVERIFY(s.rig.requests(QStringLiteral("change_log_config")).isEmpty());
        QVERIFY(s.dialog.isVisible());
        return;
    }
    logInButton->click();
    QTRY_VERIFY(!s.dialog.isVisible());
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(s.rig.requests(QStringLiteral("change_log_config")).size(), 1);
    QVERIFY(s.rig.requests(QStringLiteral("change_log_config"))
                .first()
                .payload()
                .contains(QStringLiteral("<log_time_interval>120</log_time_interval>")));
}

// A question is expected only when the box was edited and the session ended before Anuluj.
// Answering No keeps the dialog open; Yes closes it. In every row nothing is sent.
void TestLoggingConfigurationWindow::cancelAsksOnlyForWorkOfAnEndedSession_data()
{
    QTest::addColumn<bool>("edited");    // a box ticked by the user
    QTest::addColumn<bool>("ended");     // the session ended before Anuluj
    QTest::addColumn<QString>("answer"); // to the question, when one comes
    QTest::addColumn<bool>("closes");

    QTest::newRow("untouched, ended") << false << true << QString() << true;
    QTest::newRow("edited, session on") << true << false << QString() << true;
    QTest::newRow("edited, ended, No") << true << true << "no" << false;
    QTest::newRow("edited, ended, Yes") << true << true << "yes" << true;
}

void TestLoggingConfigurationWindow::cancelAsksOnlyForWorkOfAnEndedSession()
{
    QFETCH(bool, edited);
    QFETCH(bool, ended);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    Settings s;
    QVERIFY(s.start());
    s.dialog.setUpsConfiguration(record(true, QStringLiteral("7")));
    s.dialog.show();
    if (edited)
        QTest::mouseClick(s.find<QCheckBox>("messagesCheckBox"), Qt::LeftButton);
    if (ended)
        s.controller.setPassword(QString());

    QSharedPointer<LxTest::SeenBox> seen;
    bool defaultNo = false;
    if (!answer.isEmpty()) {
        // The handler runs on the next dialog that opens, while Cancel's click is still in
        // progress. It records whether No is the default button and answers with the row's choice.
        seen = LxTest::answerNextDialog([&answer, &defaultNo](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            defaultNo = box->defaultButton() == box->button(QMessageBox::No);
            box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    }
    s.button(QDialogButtonBox::Cancel)->click();
    // seen is set only in rows with an answer, so rows without a question skip these checks.
    if (seen) {
        QVERIFY(seen->seen);
        QCOMPARE(seen->text, QStringLiteral("Sesja administratora zakończyła się, a zmiany wprowadzone w tym "
                                            "oknie nie zostały wysłane. Czy na pewno chcesz je porzucić?"));
        // No must be the default, so Enter on the question keeps the edits.
        QVERIFY(defaultNo);
    }
    QCOMPARE(s.dialog.isVisible(), !closes);
    QVERIFY(s.rig.requests(QStringLiteral("change_log_config")).isEmpty());
}

void TestLoggingConfigurationWindow::viewersOpenWithTheirFirstPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("type");

    QTest::newRow("data") << "showDataButton"
                          << "Przegląd danych"
                          << "parameters";
    QTest::newRow("messages") << "showEventsButton"
                              << "Przegląd komunikatów"
                              << "messages";
    QTest::newRow("compensation") << "showCompensationButton"
                                  << "Przegląd kompensacji"
                                  << "compensation";
}

// Each show button opens its viewer, which requests one first page of its log type from the
// service. The viewer shows 20 rows and is rejected from inside the handler, leaving the settings
// dialog open.
void TestLoggingConfigurationWindow::viewersOpenWithTheirFirstPage()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, type);

    Settings s;
    QVERIFY(s.start());
    s.dialog.setUpsConfiguration(record(true, QStringLiteral("7")));
    s.dialog.show();
    LxTest::ModalWatchdog watchdog(60000);

    QString seenTitle;
    int rows = 0;
    // The handler runs while the viewer is open, inside its own event loop; rejecting it is what
    // lets the button's click return.
    LxTest::answerNextDialog([&](QWidget* viewer) {
        seenTitle = viewer->windowTitle();
        auto* table = viewer->findChild<QTableView*>(QStringLiteral("logTable"));
        // The first page was asked for before the viewer showed; it arrives in its loop.
        QTRY_VERIFY(table->model() && table->model()->rowCount() > 1);
        rows = table->model()->rowCount();
        qobject_cast<QDialog*>(viewer)->reject();
    });
    s.find<QPushButton>(button.toLatin1().constData())->click();

    QCOMPARE(seenTitle, title);
    QCOMPARE(rows, 20);
    const QList<LxSim::SimRequest> pages = s.rig.requests(QStringLiteral("get_ups_logs"));
    // Exactly one get_ups_logs request: only the first page was fetched, with age "first".
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().value(QStringLiteral("type")), type);
    QCOMPARE(pages.first().value(QStringLiteral("age")), QStringLiteral("first"));
    // After the viewer closes, the rig's log cache must have been cleared exactly once.
    QTRY_COMPARE(s.rig.world.logsCacheClearCount(), 1);
    // The viewer is gone, the settings dialog still open.
    QVERIFY(s.dialog.isVisible());
    // No UpsLogsWindow may remain among the top-level widgets once the viewer has been rejected.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<UpsLogsWindow*>(widget));
}

LX_TEST_MAIN(TestLoggingConfigurationWindow)
#include "tst_loggingconfigurationwindow.moc"
