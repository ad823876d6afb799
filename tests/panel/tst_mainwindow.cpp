// The main window against the stand-in service over TCP: start-up, the display of
// the selected device, the status strip, the countdown, debug mode and the loss
// and return of the service.
#include "common/showntext.h"
#include "common/upstexts.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/base/sessionstamp.h"
#include "panel/lxstatuswidget.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "panel/upstreeelement.h"
#include "panel/upstreewidget.h"
#include "panelrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tools/sim/handlertable.h"
#include "tools/sim/replybuilder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using LxSim::ReplyBuilder;
using LxSim::SimDevice;

// Drives the main window end to end against a scripted service reached over TCP, through a
// PanelRig that init builds anew and cleanup deletes for every test function. Each test starts the
// rig with one device or the demo set, scripts replies or pushes messages on the rig's server,
// then waits with QTRY macros for labels, fields, tree rows and timers to follow, since the window
// learns of a change only on its next poll or pushed message. Modal dialogs and message boxes are
// answered inside answerNextDialog callbacks, which run while the dialog is open and before the
// triggering call returns. Counts of requests the server has seen serve as a clock: waiting for a
// few more polls shows that a state was handled more than once. The metatype declaration lets
// SimDevice::Entries travel as a QTest data column.
Q_DECLARE_METATYPE(SimDevice::Entries)

namespace {
// Waits until a device state with this history has reached the window: the
// window hears the controller before any later listener does.
bool stateWithHistoryArrives(Luminorix::UpsSocketController* controller, const QString& events)
{
    // The local context object ties the connection to this call: when it goes out of scope the
    // lambda, which captures the local flag by reference, is disconnected and cannot run later.
    QObject context;
    bool arrived = false;
    QObject::connect(controller, &Luminorix::UpsSocketController::upsDeviceState, &context,
                     [&](const QMap<QString, QString>& state) {
                         // Only a state whose events entry equals the given history exactly sets
                         // the flag; any other state arriving meanwhile is ignored and the wait
                         // goes on.
                         if (state.value(QStringLiteral("events")) == events)
                             arrived = true;
                     });
    // Gives up after 15 seconds and returns false, so the caller's QVERIFY fails instead of the
    // test hanging.
    return QTest::qWaitFor([&] { return arrived; }, 15000);
}
const QString kServiceCaption = QStringLiteral("serviceCaptionLabel");

// Every state the stand-in sends from now on.
void scriptState(PanelRig& rig, const SimDevice::Entries& entries, bool found = true)
{
    // script replaces the reply to every later get_ups_device_state with one built from these
    // entries; passing found as false makes the reply describe a device the service did not find,
    // which the watchdog test relies on.
    rig.server.responder().script(QStringLiteral("get_ups_device_state"),
                                  {ReplyBuilder::deviceState(entries, found, true)});
}
// Counts the events by which a widget works out its looks again (a style sheet
// set, also an unchanged one, re-polishes the widget).
class StyleWorkCounter : public QObject
{
public:
    // Running total over every watched widget since the filter was installed; nothing resets it,
    // so a test reads it once after removing the filter.
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Only events on widgets count, since an application-wide filter also sees events of plain
        // QObjects.
        if (watched->isWidgetType() &&
            (type == QEvent::StyleChange || type == QEvent::Polish || type == QEvent::PolishRequest))
            ++count;
        // Returning false passes every event on to its target: the filter only counts and never
        // swallows anything.
        return false;
    }
};

// Counts the paint events each widget gets.
class PaintCounter : public QObject
{
public:
    // Paint events keyed by the object that received them, filled only while the filter is
    // installed on the application.
    QHash<QObject*, int> paints;
    // Paints of `widget` and of everything inside it.
    int of(QWidget* widget) const
    {
        int count = 0;
        for (auto it = paints.constBegin(); it != paints.constEnd(); ++it) {
            // isAncestorOf lets paints of widgets nested inside a field count toward that field,
            // so a field whose inner parts repaint is not reported as untouched.
            if (it.key() == widget || widget->isAncestorOf(static_cast<QWidget*>(it.key())))
                count += it.value();
        }
        return count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events on widgets are counted; every other event passes through without being
        // recorded.
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints[watched];
        return false;
    }
};
} // namespace

// QTest runs the private slots in declaration order, wrapping each test function in init and
// cleanup; each slot ending in _data supplies the rows of the slot of the same name without that
// suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aSwitchShowsNothingOfThePreviousDevice();

    void startupShowsDevicesAndSelectsFirst();
    void sessionEndedBoxOffersTheLogIn();
    void selectingDeviceTellsServiceAndShowsItsState();
    void deviceStateFields_data();
    void deviceStateFields();
    void messagesByKindAndRedrawOnlyOnChange();
    void messagesOpenAtTheirFirstLine();
    void identicalPollsDoNoWidgetWork();
    void valueChangeRepaintsOnlyThatValue_data();
    void valueChangeRepaintsOnlyThatValue();
    void hiddenToTrayDrawsTheLastStateOnShow();
    void selectionSwitchesLabelsAndLayout_data();
    void selectionSwitchesLabelsAndLayout();
    void unusableStateArmsCommunicationWatchdog();
    void countdownFromServiceAndClock();
    void countdownMessages();
    void debugModeSuffixAndBlinking();
    void serviceLostAndRegained();
    void busyServiceDisablesWindow();
    void tabWalksThePanesInTurn();
    void serviceMessagesOpenOneBoxEach();
    void serviceMessagesOpenApart();
    void serviceMessageFloodIsCapped();
    void longServiceMessageShownBounded_data();
    void longServiceMessageShownBounded();
    void dialogsOpenFromTheirActions_data();
    void dialogsOpenFromTheirActions();
    void deviceDialogsFromTheTree_data();
    void deviceDialogsFromTheTree();
    void openSettingsFollowBusyAndLogout();
    void eventHistoryFollowsTheDeviceState();
    void eventHistoryOfADeviceWithoutOne();
    void loggingSettingsOfTheSelectedDevice();
    void upsConfigurationSavedThroughTheWindow_data();
    void upsConfigurationSavedThroughTheWindow();
    void upsConfigurationOpenOverARestart_data();
    void upsConfigurationOpenOverARestart();
    void upsConfigurationSavedAfterLoggingInAgain();
    void login_data();
    void login();
    void hostChangeEndsTheSession();

private:
    // Created in init and deleted in cleanup, so every test function starts with a fresh window,
    // controller and server.
    PanelRig* rig = nullptr;
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestMainWindow::init()
{
    rig = new PanelRig;
    watchdog = new LxTest::ModalWatchdog;
}

void TestMainWindow::cleanup()
{
    // Boxes a failing test left open are closed before the rig goes, so none outlives its window
    // into the next test function.
    LxTest::closeAllMessageBoxes();
    // The watchdog goes before the rig, the reverse of the order init creates them in.
    delete watchdog;
    delete rig;
    rig = nullptr;
}

void TestMainWindow::startupShowsDevicesAndSelectsFirst()
{
    QVERIFY(rig->startDemo());
    // Read without waiting: right after start no reply has been handled yet, so the caption still
    // shows the connecting text.
    QCOMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Trwa łączenie z usługą:"));

    // QTRY because the tree fills only when the device list reply arrives; the demo set gives four
    // top-level rows.
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    // Virtual devices first, then the others in the service's order; members only under their device.
    QCOMPARE(rig->topLevelTexts(),
             (QStringList{QStringLiteral("Wirtualny UPS"), QStringLiteral("Server room"),
                          QStringLiteral("Generator yard"), QStringLiteral("Reception")}));
    UpsTreeElement* virtualUps = rig->topLevel(0);
    QCOMPARE(virtualUps->childCount(), 2);
    // The virtual device's first member is the unit with id 2, placed under it rather than at the
    // top level.
    QCOMPARE(static_cast<UpsTreeElement*>(virtualUps->child(0))->ups.id, QStringLiteral("2"));
    // Once the status list tells its parallel address, a unit shows it first.
    QTRY_COMPARE(virtualUps->child(1)->text(0), QStringLiteral("2: Harrier RT 6000/10000 (USB)"));

    // Nothing was selected before: the first element is, and the service hears about it.
    QCOMPARE(rig->tree()->currentItem(), static_cast<QTreeWidgetItem*>(virtualUps));
    // The selected row is the virtual device, whose record carries id 4.
    QCOMPARE(rig->currentDevice().id, QStringLiteral("4"));
    // The request goes out asynchronously after the selection, hence the wait before reading the
    // first one.
    QTRY_VERIFY(!rig->requests(QStringLiteral("change_device_on_interface")).isEmpty());
    QCOMPARE(rig->requests(QStringLiteral("change_device_on_interface")).first().value(QStringLiteral("id")),
             QStringLiteral("4"));
    QCOMPARE(rig->fieldText("modelNameEdit"), QStringLiteral("Wirtualny UPS"));

    // The status list colours the rows; the master unit gets its own mark.
    QTRY_VERIFY(hasIndicator(rig->elementById(QStringLiteral("1")), QStringLiteral("green.png")));
    QVERIFY(hasIndicator(rig->elementById(QStringLiteral("2")), QStringLiteral("green_m.png")));

    // The connected texts appear only after replies arrive; the host label shows the loopback
    // address the rig's server listens on.
    QTRY_COMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Połączono z usługą:"));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    QCOMPARE(rig->labelText("serviceHostLabel"), QStringLiteral("127.0.0.1"));
}

// Every state answered late (4 s, divided by ten, on the rig's short poll),
// the previous device's answers still under way at the switch: the window
// shows none of them under the new device, then the new device's own.
void TestMainWindow::aSwitchShowsNothingOfThePreviousDevice()
{
    // Every state reply is held back 400 ms, so answers asked for device 1 are still under way
    // when the selection moves to device 6.
    rig->world.delayRequest(QStringLiteral("get_ups_device_state"), 400);
    // Replies are set to name devices 1 and 6, which lets each answer be told apart by its
    // firmware text, fw-1 or fw-6.
    rig->setDevicesNamedInReplies({QStringLiteral("1"), QStringLiteral("6")});
    QVERIFY(rig->start(rig->world.devices()));
    // Device 6 must be listed before the test selects device 1 and then switches to it.
    QTRY_VERIFY(rig->elementById(QStringLiteral("6")));
    rig->tree()->setCurrentItem(rig->elementById(QStringLiteral("1")));
    // fw-1 on screen shows that device 1's delayed state has come through before the switch.
    QTRY_COMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("fw-1"));
    QStringList shown;
    // Scopes the spying connection to this test, so it is dropped before the rig is deleted in
    // cleanup.
    QObject context;
    // Connected after the window: sees what each state left in it.
    connect(rig->controller(), &Luminorix::UpsSocketController::upsDeviceState, &context,
            [&] { shown << rig->fieldText("firmwareEdit"); });
    // The switch happens while device 1's late answers are still pending.
    rig->tree()->setCurrentItem(rig->elementById(QStringLiteral("6")));
    // Checked at once, before any new reply: the old firmware text must already be gone from the
    // field.
    QVERIFY(rig->fieldText("firmwareEdit") != QLatin1String("fw-1"));
    QTRY_COMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("fw-6"));
    // Any fw-1 recorded after a state arrived means a late answer for device 1 was drawn under
    // device 6; the failure message lists every value seen.
    QVERIFY2(!shown.contains(QStringLiteral("fw-1")), qPrintable(shown.join(QLatin1Char(' '))));
}

void TestMainWindow::selectingDeviceTellsServiceAndShowsItsState()
{
    QVERIFY(rig->startDemo());
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    // The first device's own state, not the empty one shown until it comes.
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));

    // The status is set on the simulated device before the switch, so device 1's first state
    // already reports on_battery.
    rig->world.device(QStringLiteral("1"))->status = QStringLiteral("on_battery");
    // Clearing the request log makes first() below the request sent for this switch rather than
    // the one from start-up.
    rig->server.clearRequests();
    rig->tree()->setCurrentItem(rig->elementById(QStringLiteral("1")));

    QTRY_VERIFY(!rig->requests(QStringLiteral("change_device_on_interface")).isEmpty());
    QCOMPARE(rig->requests(QStringLiteral("change_device_on_interface")).first().value(QStringLiteral("id")),
             QStringLiteral("1"));
    // The record keeps the internal model name while the form shows the display name built from
    // it.
    QCOMPARE(rig->currentDevice().model_name, QStringLiteral("Harrier33_SNMP"));
    QCOMPARE(rig->fieldText("modelNameEdit"), QStringLiteral("Harrier 33 (SNMP)"));
    QTRY_COMPARE(rig->fieldText("workModeEdit"), upsStateText(QStringLiteral("on_battery")));
    // The tree row takes the yellow mark for a device running on battery, once the next status
    // list has come.
    QTRY_VERIFY(hasIndicator(rig->elementById(QStringLiteral("1")), QStringLiteral("yellow.png")));
    // Device 1 has three load bars; the third must show a percentage, not the N/D shown when no
    // load is known.
    QVERIFY(rig->fieldText("loadProgressBar_3").endsWith(QLatin1String(" %")));
    QVERIFY(rig->fieldEnabled("workModeEdit"));
}

void TestMainWindow::deviceStateFields_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<SimDevice::Entries>("state");
    // "field=text" pairs; a field of the form, or "hidden:<widget>".
    QTest::addColumn<QStringList>("expected");

    // Builds one key/value entry from UTF-8 literals, so entries with non-ASCII text and the rows
    // stay short.
    const auto e = [](const char* key, const char* value) {
        return QPair<QString, QString>(QString::fromUtf8(key), QString::fromUtf8(value));
    };
    // Three layouts used below: a three-phase model, a single-phase one and a generator set.
    const QString three = QStringLiteral("Harrier33_SNMP");
    const QString single = QStringLiteral("KitePro_USB");
    const QString genset = QStringLiteral("Ibis_SNMP");

    // Semicolons split a three-phase load into bars in order: 45 into the first, 50 into the
    // second, 47 into the third.
    QTest::newRow("three loads") << three << SimDevice::Entries{e("output_load", "45;50;47")}
                                 << QStringList{"loadProgressBar=45 %", "loadProgressBar_2=50 %",
                                                "loadProgressBar_3=47 %"};
    QTest::newRow("one load") << single << SimDevice::Entries{e("output_load", "45")}
                              << QStringList{"loadProgressBar=45 %"};
    // A slash does not split phases: the single bar shows 0 % rather than either number.
    QTest::newRow("two loads") << single << SimDevice::Entries{e("output_load", "45/50")}
                               << QStringList{"loadProgressBar=0 %"};
    // A load above 100 is shown as received, 130 %, not clamped to the bar's top.
    QTest::newRow("load over 100") << single << SimDevice::Entries{e("output_load", "130")}
                                   << QStringList{"loadProgressBar=130 %"};
    // A state with no load shows N/D in all three load bars and in the battery bar, while the
    // firmware it does carry is shown.
    QTest::newRow("no load") << three << SimDevice::Entries{e("firmware_version", "1.2")}
                             << QStringList{"loadProgressBar=N/D", "loadProgressBar_2=N/D",
                                            "loadProgressBar_3=N/D", "firmwareEdit=1.2",
                                            "batteryStateProgressBar=N/D"};
    // The three-phase model shows nominal powers in kilo units: 1500 W becomes 1 kW and 2500 VA
    // becomes 2 kVA, the fraction dropped.
    QTest::newRow("kilo") << three
                          << SimDevice::Entries{e("nominal_active_power", "1500"),
                                                e("nominal_spurious_power", "2500")}
                          << QStringList{"nominalActivePowerEdit=1 kW", "nominalSpuriousPowerEdit=2 kVA"};
    // 999 divided by 1000 truncates to 0 kW; the apparent power the state lacks shows N/D.
    QTest::newRow("kilo truncates") << QStringLiteral("Falcon_USB")
                                    << SimDevice::Entries{e("nominal_active_power", "999")}
                                    << QStringList{"nominalActivePowerEdit=0 kW",
                                                   "nominalSpuriousPowerEdit=N/D"};
    // The single-phase model keeps the same numbers in plain watts and volt-amperes.
    QTest::newRow("watts") << single
                           << SimDevice::Entries{e("nominal_active_power", "1500"),
                                                 e("nominal_spurious_power", "2500")}
                           << QStringList{"nominalActivePowerEdit=1500 W",
                                          "nominalSpuriousPowerEdit=2500 VA"};
    // For the generator set the same fields carry other data: serial number in the active-power
    // field, fuel level in the battery bar, total fuel use in litres in the autonomy field and run
    // time in hours in the temperature field.
    QTest::newRow("genset serial") << genset
                                   << SimDevice::Entries{e("serial_number", "IB-77"), e("fuel_level", "55"),
                                                         e("tot_fuel_consum", "10"), e("run_time", "12")}
                                   << QStringList{"nominalActivePowerEdit=IB-77",
                                                  "batteryStateProgressBar=55 %", "autonomyTimeEdit=10 l",
                                                  "temperatureEdit=12 h"};
    // Each value gets its unit appended: percent for the battery, minutes for autonomy, degrees
    // for temperature.
    QTest::newRow("battery and autonomy")
        << single
        << SimDevice::Entries{e("battery_capacity", "88"), e("autonomy_time", "42"), e("temperature", "31")}
        << QStringList{"batteryStateProgressBar=88 %", "autonomyTimeEdit=42 min", "temperatureEdit=31 °C"};
    // Radiator and battery temperatures together are shown as radiator first, then battery, in one
    // field.
    QTest::newRow("two temperatures")
        << single << SimDevice::Entries{e("radiator_temperature", "80"), e("battery_temperature", "30")}
        << QStringList{"temperatureEdit=80 / 30 °C"};
    // A radiator temperature alone does not fill the field: it shows N/D, like the absent autonomy
    // and firmware.
    QTest::newRow("radiator alone") << single << SimDevice::Entries{e("radiator_temperature", "80")}
                                    << QStringList{"temperatureEdit=N/D", "autonomyTimeEdit=N/D",
                                                   "firmwareEdit=N/D"};
    // A state without device_status leaves the work mode at N/D.
    QTest::newRow("no work mode") << single << SimDevice::Entries{e("temperature", "20")}
                                  << QStringList{"workModeEdit=N/D"};
    QTest::newRow("work mode") << single << SimDevice::Entries{e("device_status", "on_battery")}
                               << QStringList{QStringLiteral("workModeEdit=") +
                                              upsStateText(QStringLiteral("on_battery"))};
    // A location without a name shows a placeholder for the name and makes the name-and-location
    // label visible.
    QTest::newRow("location only") << single << SimDevice::Entries{e("snmp_sys_location", "Hall")}
                                   << QStringList{"nameAndLocalizationEdit=<nieokreślona nazwa> - Hall",
                                                  "visible:nameAndLocationLabel"};
    // The name is trimmed, so " rack7 " is shown as "rack7" before the location.
    QTest::newRow("name and location")
        << single << SimDevice::Entries{e("snmp_sys_name", " rack7 "), e("snmp_sys_location", "Hall")}
        << QStringList{"nameAndLocalizationEdit=rack7 - Hall", "visible:nameAndLocalizationEdit"};
    // A name of spaces only counts as none, and with no location the whole row, field and label,
    // stays hidden.
    QTest::newRow("blank name") << single
                                << SimDevice::Entries{e("snmp_sys_name", "  "), e("temperature", "20")}
                                << QStringList{"hidden:nameAndLocalizationEdit",
                                               "hidden:nameAndLocationLabel"};
}

void TestMainWindow::deviceStateFields()
{
    QFETCH(QString, model);
    QFETCH(SimDevice::Entries, state);
    QFETCH(QStringList, expected);

    // One device, id 1, with the row's model; the scripted state then applies to it alone.
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), model)}));
    // Scripted before any wait, so every state the window gets carries the row's entries.
    scriptState(*rig, state);
    // The model reaching the record shows the device list was applied before any field is judged.
    QTRY_COMPARE(rig->currentDevice().model_name, model);
    for (const QString& pair : expected) {
        // Position of the separator for text rows; for visibility rows it is unused.
        const int eq = pair.indexOf(QLatin1Char('='));
        if (pair.startsWith(QLatin1String("hidden:")) || pair.startsWith(QLatin1String("visible:"))) {
            const bool visible = pair.startsWith(QLatin1String("visible:"));
            // The widget's object name is everything after the first colon.
            const QByteArray name = pair.mid(pair.indexOf(QLatin1Char(':')) + 1).toUtf8();
            // Wait for the state to have been shown at all before judging visibility.
            QTRY_VERIFY(rig->widget("deviceMessages")->isVisibleTo(&rig->win()));
            // isVisibleTo judges visibility relative to the window, so the check holds although
            // the window itself is never shown here.
            QCOMPARE(rig->widget(name.constData())->isVisibleTo(&rig->win()), visible);
            continue;
        }
        const QByteArray field = pair.left(eq).toUtf8();
        // QTRY because the scripted state reaches the fields only with a later poll.
        QTRY_COMPARE(rig->fieldText(field.constData()), pair.mid(eq + 1));
    }
}

void TestMainWindow::messagesByKindAndRedrawOnlyOnChange()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    // The messages pane must be a QPlainTextEdit, since the test reads its document and appends to
    // it.
    auto* pane = qobject_cast<QPlainTextEdit*>(rig->widget("deviceMessages"));
    QVERIFY(pane);

    // A state with no messages entry fills the pane with the no-messages text.
    scriptState(*rig, {{QStringLiteral("temperature"), QStringLiteral("20")}});
    QTRY_COMPARE(pane->toPlainText(), QStringLiteral("Brak"));

    // Texts for three event codes, looked up through upsEventText so the test holds no wording of
    // its own.
    const QString alarm = upsEventText(QStringLiteral("5"));
    const QString notice = upsEventText(QStringLiteral("7"));
    const QString plain = upsEventText(QStringLiteral("100"));
    // The messages entry separates codes with newlines.
    scriptState(*rig, {{QStringLiteral("messages"), QStringLiteral("5\n7\n100")}});
    QTRY_VERIFY(pane->toPlainText().contains(alarm));
    const QString html = pane->document()->toHtml();
    // The colour of each kind is read from the document's HTML, where the style ends right before
    // the escaped text.
    QVERIFY(html.contains(QStringLiteral("color:#8f5c00;\">") + alarm.toHtmlEscaped()));
    QVERIFY(html.contains(QStringLiteral("color:#59595b;\">") + notice.toHtmlEscaped()));
    // The text for code 100 opens the pane although it was sent last: the pane orders by kind, not
    // as received.
    QVERIFY(pane->toPlainText().startsWith(plain));

    // The same codes again leave the pane alone: a mark put into it survives.
    pane->appendPlainText(QStringLiteral("mark"));
    // Request count as clock: more than two further state requests mean at least two identical
    // states were handled after the mark.
    const int before = rig->requestCount(QStringLiteral("get_ups_device_state"));
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_device_state")) > before + 2);
    QVERIFY(pane->toPlainText().endsWith(QLatin1String("mark")));

    // The same codes in another order are another list.
    scriptState(*rig, {{QStringLiteral("messages"), QStringLiteral("7\n5\n100")}});
    QTRY_VERIFY(!pane->toPlainText().contains(QLatin1String("mark")));
}

// More messages than the pane holds: the alarms, listed first, are what shows.
void TestMainWindow::messagesOpenAtTheirFirstLine()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    // Shown so the scroll bar gets real geometry; a hidden pane would not scroll.
    rig->win().show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->win()));
    auto* pane = qobject_cast<QPlainTextEdit*>(rig->widget("deviceMessages"));
    QVERIFY(pane);
    // Twelve codes, enough to overflow the pane; the second round drops the first code so the list
    // differs and is drawn again.
    const QStringList many{"0", "5", "10", "12", "61", "64", "83", "190", "7", "8", "27", "59"};
    for (const QStringList& codes : {many, QStringList(many.mid(1))}) {
        // Where the user left the last list does not matter.
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        scriptState(*rig, {{QStringLiteral("messages"), codes.join(QLatin1Char('\n'))}});
        // Both the first and the last code's texts present means the whole new list is in.
        QTRY_VERIFY(pane->toPlainText().contains(upsEventText(codes.last())) &&
                    pane->toPlainText().contains(upsEventText(codes.first())));
        // A pane that scrolls at all; otherwise the value 0 below would prove nothing.
        QVERIFY(pane->verticalScrollBar()->maximum() > 0);
        // Scrolled to the top, and the block under the top-left corner is the list's first line.
        QTRY_COMPARE(pane->verticalScrollBar()->value(), 0);
        QCOMPARE(pane->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
    }
}

void TestMainWindow::valueChangeRepaintsOnlyThatValue_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("load"); // before the change
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field"); // the one value widget to repaint
    QTest::addColumn<QString>("text");

    const QString single = QStringLiteral("KitePro_USB");
    const QString three = QStringLiteral("Harrier33_SNMP");
    // Every row starts from the same full state except its load; only the entry named by key then
    // takes the new value.
    QTest::newRow("load") << single << "40"
                          << "output_load"
                          << "41"
                          << "loadProgressBar"
                          << "41 %";
    // Only the second phase moves, from 50 to 52; the first and third bars must not repaint.
    QTest::newRow("one phase of three") << three << "40;50;60"
                                        << "output_load"
                                        << "40;52;60"
                                        << "loadProgressBar_2"
                                        << "52 %";
    QTest::newRow("battery") << single << "40"
                             << "battery_capacity"
                             << "89"
                             << "batteryStateProgressBar"
                             << "89 %";
    QTest::newRow("temperature") << single << "40"
                                 << "temperature"
                                 << "26"
                                 << "temperatureEdit"
                                 << "26 °C";
    QTest::newRow("autonomy") << single << "40"
                              << "autonomy_time"
                              << "43"
                              << "autonomyTimeEdit"
                              << "43 min";
}

void TestMainWindow::valueChangeRepaintsOnlyThatValue()
{
    QFETCH(QString, model);
    QFETCH(QString, load);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(QString, text);

    // One device with the row's model, shown on screen so paint events actually happen.
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), model)}));
    rig->win().show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->win()));
    // A full state so every value widget has been drawn before counting begins; the load comes
    // from the row.
    SimDevice::Entries state{{QStringLiteral("output_load"), load},
                             {QStringLiteral("battery_capacity"), QStringLiteral("90")},
                             {QStringLiteral("temperature"), QStringLiteral("25")},
                             {QStringLiteral("autonomy_time"), QStringLiteral("42")},
                             {QStringLiteral("device_status"), QStringLiteral("on_power_line")},
                             {QStringLiteral("firmware_version"), QStringLiteral("1.2")},
                             {QStringLiteral("nominal_active_power"), QStringLiteral("1500")},
                             {QStringLiteral("nominal_spurious_power"), QStringLiteral("2500")}};
    scriptState(*rig, state);
    // The autonomy text on screen shows the full state was applied.
    QTRY_COMPARE(rig->fieldText("autonomyTimeEdit"), QStringLiteral("42 min"));
    // Past the first drawing of every field.
    int polls = rig->requestCount(QStringLiteral("get_ups_device_state"));
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_device_state")) > polls + 2);
    // Delivers paints still queued from the earlier states before the counter is installed.
    QCoreApplication::processEvents();

    PaintCounter counter;
    // Installed on the application so it sees paint events of every widget in the window.
    qApp->installEventFilter(&counter);
    // Changes only the row's key in the copy; every other entry stays the same as before.
    for (auto& entry : state) {
        if (entry.first == key)
            entry.second = value;
    }
    scriptState(*rig, state);
    // The new text on screen shows the changed state arrived.
    QTRY_COMPARE(rig->fieldText(field.toLatin1().constData()), text);
    // More polls with the changed state pass, so a widget redrawn on every poll rather than on
    // change would be caught.
    polls = rig->requestCount(QStringLiteral("get_ups_device_state"));
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_device_state")) > polls + 2);
    QCoreApplication::processEvents();
    // Removed before counting, so later events do not change the totals being read.
    qApp->removeEventFilter(&counter);

    // The changed field itself must have repainted at least once.
    QVERIFY(counter.of(rig->widget(field.toLatin1().constData())) > 0);
    // Every other value widget, with everything inside it, must show no paint at all.
    for (const char* name :
         {"loadProgressBar", "loadProgressBar_2", "loadProgressBar_3", "batteryStateProgressBar",
          "workModeEdit", "nominalActivePowerEdit", "nominalSpuriousPowerEdit", "autonomyTimeEdit",
          "firmwareEdit", "temperatureEdit"}) {
        if (field != QLatin1String(name))
            QVERIFY2(
                counter.of(rig->widget(name)) == 0,
                qPrintable(
                    QStringLiteral("%1 repainted %2 times").arg(name).arg(counter.of(rig->widget(name)))));
    }
}

void TestMainWindow::selectionSwitchesLabelsAndLayout_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<bool>("generator");
    QTest::addColumn<QString>("loadLabel");
    QTest::addColumn<QString>("temperatureTip");

    // The help button's tooltip for data the model lacks; the second text names the communication
    // interface instead.
    const QString modelTip = QStringLiteral("Dane niedostępne w wybranym modelu");
    const QString interfaceTip =
        QStringLiteral("Dane niedostępne przy użyciu wybranego interfejsu komunikacyjnego");
    QTest::newRow("three-phase") << "Harrier33_SNMP" << true << false << "Obciążenie L1" << modelTip;
    QTest::newRow("single-phase") << "KitePro_USB" << false << false << "Obciążenie" << modelTip;
    QTest::newRow("generator set") << "Ibis_SNMP" << false << true << "Obciążenie" << modelTip;
    // A single-phase layout whose temperature help names the interface rather than the model.
    QTest::newRow("interface tooltip") << "OspreyRT_USB" << false << false << "Obciążenie" << interfaceTip;
}

void TestMainWindow::selectionSwitchesLabelsAndLayout()
{
    QFETCH(QString, model);
    QFETCH(bool, threePhase);
    QFETCH(bool, generator);
    QFETCH(QString, loadLabel);
    QFETCH(QString, temperatureTip);

    // One device, id 3, with the row's model; waiting for the record confirms the layout was
    // applied.
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("3"), model)}));
    QTRY_COMPARE(rig->currentDevice().model_name, model);
    LuminorixWindow& w = rig->win();
    // The second load bar and the third load label appear only for three-phase models.
    QCOMPARE(rig->widget("loadProgressBar_2")->isVisibleTo(&w), threePhase);
    QCOMPARE(rig->widget("loadLabel_3")->isVisibleTo(&w), threePhase);
    QCOMPARE(rig->labelText("loadLabel"), loadLabel);
    QCOMPARE(rig->labelText("workModeLabel"),
             generator ? QStringLiteral("Tryb pracy agregatu") : QStringLiteral("Tryb pracy UPS"));
    QCOMPARE(rig->labelText("batteryStateLabel"),
             generator ? QStringLiteral("Poziom paliwa") : QStringLiteral("Stan naładowania baterii"));
    QCOMPARE(qobject_cast<QPushButton*>(rig->widget("upsConfigurationButton"))->text(),
             generator ? QStringLiteral("Konfiguracja agregatu") : QStringLiteral("Konfiguracja UPS"));
    // The help button sits inside the temperature field, found by its object name.
    QCOMPARE(rig->widget("temperatureEdit")->findChild<QPushButton*>(QStringLiteral("helpButton"))->toolTip(),
             temperatureTip);

    // The strip names the kind of device once communication is lost.
    rig->win().upsCommunicationFailed();
    QCOMPARE(rig->labelText("deviceTextLabel"), generator ? QStringLiteral("Brak komunikacji z agregatem")
                                                          : QStringLiteral("Brak komunikacji z UPS"));
}

void TestMainWindow::unusableStateArmsCommunicationWatchdog()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    // A usable state shown: the watchdog stays idle.
    scriptState(*rig, {{QStringLiteral("firmware_version"), QStringLiteral("7.1")}});
    QTRY_COMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("7.1"));
    QVERIFY(!rig->timer("communicationWatchdog")->isActive());

    // A device the service cannot find: nothing changes until the watchdog expires.
    scriptState(*rig, {{QStringLiteral("firmware_version"), QStringLiteral("9.9")}}, false);
    // QTRY because the unusable reply arrives only with the next poll.
    QTRY_VERIFY(rig->timer("communicationWatchdog")->isActive());
    // The watchdog runs for 3000 ms before communication is counted as lost.
    QCOMPARE(rig->timer("communicationWatchdog")->interval(), 3000);
    // While it runs, the last usable values and the connected text stay on screen.
    QCOMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("7.1"));
    QCOMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));

    // Called directly rather than waiting out the three-second interval.
    w.upsCommunicationFailed();
    // Only the device side is marked lost: the service caption stays connected, the fields are
    // cleared and disabled and the messages pane is hidden.
    QCOMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Połączono z usługą:"));
    QCOMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Brak komunikacji z UPS"));
    QCOMPARE(rig->fieldText("firmwareEdit"), QString());
    QVERIFY(!rig->fieldEnabled("firmwareEdit"));
    QVERIFY(!rig->widget("deviceMessages")->isVisibleTo(&w));

    // A usable state again stops the watchdog and brings the values back.
    scriptState(*rig, {{QStringLiteral("firmware_version"), QStringLiteral("7.2")}});
    QTRY_COMPARE(rig->fieldText("firmwareEdit"), QStringLiteral("7.2"));
    QVERIFY(rig->fieldEnabled("firmwareEdit"));
    QVERIFY(!rig->timer("communicationWatchdog")->isActive());
    QCOMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
}

void TestMainWindow::countdownFromServiceAndClock()
{
    // One shutdown timer, id 7, with 30 seconds left, reported by the service from the start.
    rig->world.setShutdownTimers({{7, 30}});
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    // The countdown line shows only while the service is connected with a device.
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // 30 seconds are shown as 29: the figure on the line is always one less than the count
    // received, so 100 becomes 99 and 50 becomes 49 below.
    QTRY_COMPARE(rig->labelText("countdownTextLabel"), QStringLiteral("Wyłączenie za 29 s"));
    QVERIFY(rig->timer("clockTimer")->isActive());
    // The clock ticks once a second.
    QCOMPARE(rig->timer("clockTimer")->interval(), 1000);
    QVERIFY(rig->label("countdownTextLabel")->isVisibleTo(&w));

    // Stopped so the only tick comes from the direct call: 29 becomes 28.
    rig->timer("clockTimer")->stop();
    w.clockUpdate();
    QCOMPARE(rig->labelText("countdownTextLabel"), QStringLiteral("Wyłączenie za 28 s"));
}

void TestMainWindow::countdownMessages()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    QLabel* line = rig->label("countdownTextLabel");

    // Two timers, 30 and 10 seconds: the line shows the smaller, 10 less one, 9.
    w.showCountdownTimer({{7, 30}, {8, 10}});
    QCOMPARE(line->text(), QStringLiteral("Wyłączenie za 9 s"));
    // A countdown already running keeps its own count.
    w.showCountdownTimer({{8, 60}});
    // The line steps from 9 to 8 rather than jumping to the 60 just received.
    QCOMPARE(line->text(), QStringLiteral("Wyłączenie za 8 s"));
    // Seven ticks take the line from 8 to 1.
    for (int i = 0; i < 7; ++i)
        w.clockUpdate();
    QCOMPARE(line->text(), QStringLiteral("Wyłączenie za 1 s"));
    // Reaching zero drops every countdown, also the one with time left.
    w.clockUpdate();
    QVERIFY(!line->isVisibleTo(&w));
    QVERIFY(!rig->timer("clockTimer")->isActive());
    // None is kept: 7 comes back with the time it is given now.
    w.showCountdownTimer({{7, 100}});
    // 100 is shown as 99, as if the timer were new.
    QCOMPARE(line->text(), QStringLiteral("Wyłączenie za 99 s"));
    // An empty list clears the line before the next case.
    w.showCountdownTimer({});

    // A cancellation ends the message: 9 is not added, and the next tick finds nothing.
    w.showCountdownTimer({{7, 30}});
    w.showCountdownTimer({{7, -1}, {9, 20}});
    // Right after the cancellation the clock still runs; the next tick finds no countdown and
    // stops it.
    QVERIFY(rig->timer("clockTimer")->isActive());
    w.clockUpdate(); // with 9 among the countdowns the clock would go on
    QVERIFY(!rig->timer("clockTimer")->isActive());
    QVERIFY(!line->isVisibleTo(&w));

    // A fresh timer after all others are gone: 120 is shown as 119.
    w.showCountdownTimer({{3, 120}});
    QCOMPARE(line->text(), QStringLiteral("Wyłączenie za 119 s"));
    // An empty list stops the clock and hides the line.
    w.showCountdownTimer({});
    QVERIFY(!rig->timer("clockTimer")->isActive());
    QVERIFY(!line->isVisibleTo(&w));

    // Pushed by the service, like the shutdown timers it starts.
    rig->server.push(ReplyBuilder::showCountdown({{4, 50}}));
    // QTRY because the pushed message reaches the window over TCP.
    QTRY_COMPARE(line->text(), QStringLiteral("Wyłączenie za 49 s"));
}

void TestMainWindow::debugModeSuffixAndBlinking()
{
    // The service starts in debug mode, so the suffix and the blinking are there from the first
    // reply.
    rig->world.setDebugging(true);
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    const QString base = QStringLiteral("Luminorix Professional v. 2.6.0");
    QTRY_COMPARE(w.windowTitle(), base + QStringLiteral(" [TRYB DEBUGOWANIA]"));
    // The blink timer is taken as the first QTimer child of the warning label's parent.
    auto* blinkTimer = rig->widget("warningTextLabel")->parentWidget()->findChild<QTimer*>();
    QVERIFY(blinkTimer && blinkTimer->isActive());

    // Debug mode reported again and a service version equal to the panel's own: no service
    // warning, and the suffix is not added twice.
    rig->server.push(ReplyBuilder::debugging(true));
    rig->server.push(ReplyBuilder::serviceVersion(QStringLiteral("2.6.0")));
    QTRY_COMPARE(rig->labelText("serviceWarningLabel"), QString());
    QCOMPARE(w.windowTitle(), base + QStringLiteral(" [TRYB DEBUGOWANIA]"));

    // Debug mode off: plain title, blinking stopped and the warning label hidden.
    rig->server.push(ReplyBuilder::debugging(false));
    QTRY_COMPARE(w.windowTitle(), base);
    QVERIFY(!blinkTimer->isActive());
    QVERIFY(!rig->widget("warningTextLabel")->isVisibleTo(&w));
}

void TestMainWindow::serviceLostAndRegained()
{
    // Debug mode and a long countdown running, so the drop can be seen to clear both.
    rig->world.setDebugging(true);
    rig->world.setShutdownTimers({{7, 300}});
    QVERIFY(rig->startDemo());
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    QTRY_VERIFY(w.windowTitle().contains(QLatin1String("[TRYB DEBUGOWANIA]")));
    // Logged in before the drop, so the session's fate across the drop can be checked.
    rig->logIn();
    QVERIFY(w.windowTitle().endsWith(QLatin1String(" (Administrator)")));

    // Stopping the server arms the socket watchdog rather than failing at once.
    rig->server.stop();
    QTRY_VERIFY(rig->timer("socketWatchdog")->isActive());
    // Nothing shows before the watchdog has expired.
    QCOMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Połączono z usługą:"));
    // Called directly rather than waiting for the socket watchdog.
    w.socketError();

    QCOMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Błąd połączenia z usługą:"));
    QCOMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Komunikacja z UPS nieznana"));
    // The session is held for a service back on the same host, not logged out.
    QCOMPARE(w.windowTitle(), QStringLiteral("Luminorix Professional v. 2.6.0 (Administrator)"));
    QVERIFY(rig->administrator());
    // The controller still holds the administrator digest across the drop, while the session is no
    // longer confirmed.
    QCOMPARE(rig->controller()->password(), rig->world.adminDigest());
    QVERIFY(!rig->controller()->session()->isConfirmed());
    // The countdown is stopped and hidden while the service is unreachable.
    QVERIFY(!rig->timer("clockTimer")->isActive());
    QVERIFY(!rig->label("countdownTextLabel")->isVisibleTo(&w));
    QVERIFY(!rig->fieldEnabled("workModeEdit"));
    // Every row, top-level and member alike, takes the red mark.
    for (QTreeWidgetItemIterator it(rig->tree()); *it; ++it)
        QVERIFY2(hasIndicator(*it, QStringLiteral("red.png")), qPrintable((*it)->text(0)));
    QVERIFY(rig->tree()->currentItem());
    // The selected row's text, kept to check the selection after the tree is rebuilt.
    const QString selected = rig->tree()->currentItem()->text(0);

    // The same server comes back on the same host.
    QVERIFY(rig->server.restart());
    QTRY_COMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Połączono z usługą:"));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // A working connection stops the socket watchdog and enables the fields again.
    QVERIFY(!rig->timer("socketWatchdog")->isActive());
    QVERIFY(rig->fieldEnabled("workModeEdit"));
    // The rebuilt tree selects the same device again.
    QTRY_COMPARE(rig->tree()->currentItem()->text(0), selected);
    // Back with the same password: the session goes on, with no box.
    QTRY_VERIFY(rig->controller()->session()->isConfirmed());
    QVERIFY(rig->administrator());
    // No message box appeared at any point over the drop and return.
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

void TestMainWindow::busyServiceDisablesWindow()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // A pushed busy flag disables the central widget and the tree together and shows the busy
    // label; false restores both and hides the label.
    rig->server.push(ReplyBuilder::daemonBusy(true));
    QTRY_VERIFY(!w.centralWidget()->isEnabled());
    QVERIFY(!rig->tree()->isEnabled());
    QVERIFY(rig->label("busyLabel")->isVisibleTo(&w));
    rig->server.push(ReplyBuilder::daemonBusy(false));
    QTRY_VERIFY(w.centralWidget()->isEnabled());
    QVERIFY(rig->tree()->isEnabled());
    QVERIFY(!rig->label("busyLabel")->isVisibleTo(&w));
}

// Tab goes through the panes left to right, each whole before the next, and
// never back into a pane it has left.
void TestMainWindow::tabWalksThePanesInTurn()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    LuminorixWindow& w = rig->win();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The panes in the order Tab must reach them, named by object name.
    const QStringList panes{QStringLiteral("upsTreeGroupBox"), QStringLiteral("upsBox"),
                            QStringLiteral("statusBox"), QStringLiteral("groupBox"),
                            QStringLiteral("configurationBox")};
    // Walks up the parent chain to the nearest listed pane; widgets outside every pane, such as
    // the strip, give an empty name.
    const auto paneOf = [&panes](QWidget* widget) {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (panes.contains(w->objectName()))
                return w->objectName();
        }
        return QString();
    };
    // From the widget the window opens with, once round.
    QWidget* const first = w.focusWidget();
    // The window opens with focus in the tree.
    QVERIFY(first);
    QCOMPARE(first->objectName(), QStringLiteral("upsTree"));
    QStringList stops;
    QStringList walked;
    QWidget* widget = first;
    do {
        // Only widgets Tab can stop on count: tab-focusable, visible within the window and
        // enabled.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&w) && widget->isEnabled()) {
            const QString pane = paneOf(widget);
            walked << pane + QLatin1Char('/') + widget->objectName();
            // A pane is recorded each time the walk enters it, so a pane entered twice shows up
            // twice and breaks the comparison below.
            if (!pane.isEmpty() && (stops.isEmpty() || stops.last() != pane))
                stops << pane;
        }
        // Follows the focus chain until it comes back to the starting widget, one full round.
        widget = widget->nextInFocusChain();
    } while (widget != first);
    // The expected order is the panes list without panes that have no tab stop; a repeat or a swap
    // makes stops differ from it.
    QStringList inTurn = panes;
    inTurn.erase(std::remove_if(inTurn.begin(), inTurn.end(),
                                [&stops](const QString& pane) { return !stops.contains(pane); }),
                 inTurn.end());
    // The failure message lists every stop, with its pane, in walk order.
    QVERIFY2(stops == inTurn, qPrintable(walked.join(QLatin1Char('\n'))));
    // Both ends of the walk must be reached, so an empty or one-pane walk does not pass.
    QVERIFY(stops.contains(QStringLiteral("upsTreeGroupBox")));
    QVERIFY(stops.contains(QStringLiteral("configurationBox")));
}

void TestMainWindow::serviceMessagesOpenOneBoxEach()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // One push with two texts opens two boxes, each with one text and the same title.
    rig->server.push(ReplyBuilder::showMessage({QStringLiteral("Pierwszy"), QStringLiteral("Drugi")}));
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 2);
    QStringList texts;
    for (QMessageBox* box : LxTest::visibleMessageBoxes()) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Komunikat"));
        texts.append(box->text());
    }
    // Sorted because the order in which boxes are listed is not fixed.
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Drugi"), QStringLiteral("Pierwszy")}));
}

// Boxes that waited on one another at one spot looked like a single message.
void TestMainWindow::serviceMessagesOpenApart()
{
    // Every pair of boxes must lie at least 20 pixels apart on both axes; boxes offset by (30, 10)
    // fail on the vertical axis.
    const auto apart = [](const QList<QMessageBox*>& boxes) {
        for (int i = 0; i < boxes.size(); ++i) {
            for (int j = i + 1; j < boxes.size(); ++j) {
                const QPoint step = boxes.at(i)->pos() - boxes.at(j)->pos();
                if (qAbs(step.x()) < 20 || qAbs(step.y()) < 20)
                    return false;
            }
        }
        return true;
    };
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    // Shown so the boxes are placed around a visible window.
    rig->win().show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->win()));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    rig->server.push(
        ReplyBuilder::showMessage({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 3);
    QVERIFY(apart(LxTest::visibleMessageBoxes()));

    // A closed box frees its spot; the next box does not land on one still open.
    LxTest::visibleMessageBoxes().at(1)->close();
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 2);
    // The new box must not land on either box still open.
    rig->server.push(ReplyBuilder::showMessage({QStringLiteral("D")}));
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 3);
    QVERIFY(apart(LxTest::visibleMessageBoxes()));
}

// A service that floods messages gets a few boxes; the rest joins the newest and is counted.
void TestMainWindow::serviceMessageFloodIsCapped()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    QStringList flood;
    // 200 texts sent in two pushes of 100.
    for (int i = 1; i <= 200; ++i)
        flood.append(QStringLiteral("Komunikat nr %1").arg(i));
    rig->server.push(ReplyBuilder::showMessage(flood.mid(0, 100)));
    rig->server.push(ReplyBuilder::showMessage(flood.mid(100)));
    // The count appears once both pushes have been handled: 1 + 1 + 10 = 12 texts shown, 200 - 12
    // = 188 counted.
    const auto counted = [] {
        for (QMessageBox* box : LxTest::visibleMessageBoxes()) {
            if (box->informativeText().endsWith(QLatin1String(": 188")))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(counted());
    QMap<QString, QMessageBox*> boxes;
    for (QMessageBox* box : LxTest::visibleMessageBoxes())
        boxes.insert(box->text().section(QLatin1Char('\n'), 0, 0), box);
    QCOMPARE(boxes.keys(), (QStringList{QStringLiteral("Komunikat nr 1"), QStringLiteral("Komunikat nr 2"),
                                        QStringLiteral("Komunikat nr 3")}));
    // The oldest box holds one text and no count.
    QCOMPARE(boxes.first()->text(), QStringLiteral("Komunikat nr 1"));
    QCOMPARE(boxes.first()->informativeText(), QString());
    // The newest holds ten texts and counts the others.
    QMessageBox* newest = boxes.last();
    // The newest holds texts 3 to 12, flood.mid(2, 10), separated by blank lines.
    QCOMPARE(newest->text(), flood.mid(2, 10).join(QLatin1String("\n\n")));
    QCOMPARE(newest->informativeText(),
             QStringLiteral("Dalsze komunikaty usługi, których nie pokazano: 188"));
}

void TestMainWindow::longServiceMessageShownBounded_data()
{
    QTest::addColumn<QString>("text");
    // 1 << 20 is 1,048,576 characters on one line.
    QTest::newRow("one long line") << QString(1 << 20, QLatin1Char('x'));
    // "Y\n" repeated 1 << 19 = 524,288 times, also 1,048,576 characters.
    QTest::newRow("many short lines") << QStringLiteral("Y\n").repeated(1 << 19);
}

// A message of a mebibyte: its box shows the start of it, marked as cut.
void TestMainWindow::longServiceMessageShownBounded()
{
    QFETCH(QString, text);
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    rig->server.push(ReplyBuilder::showMessage({text}));
    QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
    const QString shown = LxTest::visibleMessageBoxes().first()->text();
    // At most ShownText::box.length characters of text plus one for the ellipsis, U+2026.
    QVERIFY(shown.size() <= ShownText::box.length + 1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // With the ellipsis chopped, what remains is the start of the message as sent.
    QVERIFY(text.startsWith(shown.chopped(1)));
}

void TestMainWindow::dialogsOpenFromTheirActions_data()
{
    // action names a QAction or, where none exists, a push button; administrator asks for a log-in
    // first; a non-empty request must be seen while the dialog is open.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("request");

    QTest::newRow("about") << "actionAbout" << false << "AboutWindow" << QString();
    QTest::newRow("login") << "actionActAsAdministrator" << false << "LogiInWindow" << QString();
    QTest::newRow("service host") << "actionConnectWithService" << false << "ConnectWithServiceWindow"
                                  << QString();
    QTest::newRow("password") << "actionChangePassword" << true << "PasswordChangeWindow" << QString();
    QTest::newRow("settings") << "actionApplicationConfiguration" << true << "ApplicationConfigurationWindow"
                              << "get_application_configuration";
    QTest::newRow("virtualization centre")
        << "actionVirtualizationCenter" << true << "VirtualizationCenterWindow"
        << "get_virtualization_center_settings";
    QTest::newRow("events") << "actionNetworkConfiguration" << true << "NetworkConfigurationWindow"
                            << "get_network_configuration";
    QTest::newRow("logging") << "actionLoggingConfiguration" << true << "LoggingConfigurationWindow"
                             << QString();
    QTest::newRow("logging button") << "loggingConfigurationButton" << true << "LoggingConfigurationWindow"
                                    << QString();
    QTest::newRow("extended information")
        << "actionExtendInformation" << false << "ExtendInformationWindow" << QString();
    QTest::newRow("ups configuration") << "actionUpsConfiguration" << true << "UPSConfigurationWindow"
                                       << "get_ups_configuration";
    QTest::newRow("event history") << "upsEventsButton" << false << "UpsEventsWindow" << QString();
}

void TestMainWindow::dialogsOpenFromTheirActions()
{
    QFETCH(QString, action);
    QFETCH(bool, administrator);
    QFETCH(QString, dialogClass);
    QFETCH(QString, request);

    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // Administrator dialogs are only reachable after a log-in.
    if (administrator)
        rig->logIn();
    // An action, or a button where the window has no action for the dialog.
    QAction* trigger = w.findChild<QAction*>(action);
    QPushButton* button = trigger ? nullptr : w.findChild<QPushButton*>(action);
    // QTRY because the trigger enables only after the connection and state are in.
    QTRY_VERIFY(trigger ? trigger->isEnabled() : button->isEnabled());

    QString seenClass;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        // The request must arrive while the dialog is still open, so it is sent as the dialog
        // loads, not on closing.
        if (!request.isEmpty())
            QTRY_VERIFY(rig->requestCount(request) > 0);
        // Rejected so nothing is saved and the window's state is left unchanged.
        qobject_cast<QDialog*>(dialog)->reject();
    });
    if (trigger)
        trigger->trigger();
    else
        button->click();
    // The dialog class name, read from the meta-object, ties the trigger to its dialog.
    QCOMPARE(seenClass, dialogClass);
    // Cancelled, the connection is left as it was.
    QCOMPARE(rig->labelText("serviceCaptionLabel"), QStringLiteral("Połączono z usługą:"));
}

// Over a modal dialog the window's log-in cannot be reached: the box that says
// the session ended is the door to it, and the log-in begins a new session.
void TestMainWindow::sessionEndedBoxOffersTheLogIn()
{
    QVERIFY(rig->startDemo());
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    QVERIFY(!rig->administrator());
    // The box opens synchronously, so it is counted at once without waiting.
    SessionStamp::tellEnded();
    const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    // The box carries its own log-in button, found by object name.
    auto* logIn = boxes.at(0)->findChild<QPushButton*>(QStringLiteral("logInButton"));
    QVERIFY(logIn);
    QString seenClass;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))
            ->setText(QStringLiteral("Quillmarberon"));
        // Accepting the typed password starts the log-in from within the box.
        qobject_cast<QDialog*>(dialog)->accept();
    });
    logIn->click();
    QTRY_COMPARE(seenClass, QStringLiteral("LogiInWindow"));
    // The log-in completes asynchronously, after the service answers.
    QTRY_VERIFY(rig->administrator());
    QVERIFY(rig->controller()->session()->isActive());
}

void TestMainWindow::deviceDialogsFromTheTree_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("request");

    QTest::newRow("add") << "Reception"
                         << "Dodaj"
                         << "AddUpsWindow"
                         << "Nowy UPS"
                         << "set_new_ups";
    QTest::newRow("edit a UPS") << "Reception"
                                << "Edytuj"
                                << "AddUpsWindow"
                                << "Edycja UPS"
                                << "change_ups";
    QTest::newRow("edit the virtual UPS") << "Wirtualny UPS"
                                          << "Edytuj"
                                          << "AddVirtualUpsWindow"
                                          << "Edycja wirtualny UPS"
                                          << "change_ups";
}

// The tree's entries open the device dialogs filled from the window's records;
// what the dialog sends reaches the stand-in, whose new list the tree shows.
void TestMainWindow::deviceDialogsFromTheTree()
{
    QFETCH(QString, element);
    QFETCH(QString, entry);
    QFETCH(QString, dialogClass);
    QFETCH(QString, title);
    QFETCH(QString, request);

    QVERIFY(rig->startDemo());
    QTRY_COMPARE(rig->tree()->topLevelItemCount(), 4);
    // The members' addresses come with the status list.
    QTRY_COMPARE(rig->elementById(QStringLiteral("3"))->ups.unit_address, QStringLiteral("2"));
    rig->logIn();
    UpsTreeWidget* tree = rig->tree();
    // Shown so visualItemRect returns a real rectangle for placing the menu.
    tree->show();
    tree->setCurrentItem(rig->elementByText(element));
    // The menu is built at the centre of the current row and owned here, deleted at the end of the
    // test.
    std::unique_ptr<QMenu> menu(tree->buildContextMenu(tree->visualItemRect(tree->currentItem()).center()));
    QAction* trigger = nullptr;
    // The entry is found by its text; the last match wins.
    for (QAction* action : menu->actions()) {
        if (action->text() == entry)
            trigger = action;
    }
    QVERIFY(trigger && trigger->isEnabled());

    QString seenClass;
    QString seenTitle;
    QStringList seenState;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        seenTitle = dialog->windowTitle();
        // Only the virtual device dialog has the units tree; the other branch fills the plain
        // device dialog.
        if (auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("treeWidget"))) {
            // Units 2 and 3 are the edited device's, reported: ticked and free. Drop 3.
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = tree->topLevelItem(i);
                // Records each unit's columns 1 and 3 and its check state as a number, 2 being
                // Qt::Checked.
                seenState << row->text(1) + QLatin1Char(' ') + row->text(3) + QLatin1Char(' ') +
                                 QString::number(row->checkState(0));
                // Column 4 holds the unit's id; unit 3 is unticked.
                if (row->text(4) == QLatin1String("3"))
                    row->setCheckState(0, Qt::Unchecked);
            }
        } else {
            auto* model = dialog->findChild<QComboBox*>(QStringLiteral("upsModelBox"));
            auto* port = dialog->findChild<QComboBox*>(QStringLiteral("communicationPortBox"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("upsNameEdit"));
            seenState << model->currentText() << port->currentText() << name->text();
            // An empty name marks a new device, which gets a model chosen; an edit keeps its own
            // model.
            if (name->text().isEmpty())
                model->setCurrentIndex(model->findText(QStringLiteral("KITE PRO RACK")));
            port->setCurrentIndex(port->findText(QStringLiteral("COM1")));
            name->selectAll();
            // keyClicks types over the selected text like a user, ampersand included.
            QTest::keyClicks(name, QStringLiteral("R&D room"));
        }
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    trigger->trigger();
    QCOMPARE(seenClass, dialogClass);
    QCOMPARE(seenTitle, title);
    QTRY_COMPARE(rig->requestCount(request), 1);
    const LxSim::SimRequest sent = rig->requests(request).first();
    if (dialogClass == QLatin1String("AddVirtualUpsWindow")) {
        // Both units listed as available and ticked.
        QCOMPARE(seenState, (QStringList{"1 Dostępny 2", "2 Dostępny 2"}));
        QCOMPARE(sent.value(QStringLiteral("id")), QStringLiteral("4"));
        // With unit 3 unticked only unit 2 is sent, and the tree then shows one member under the
        // virtual device.
        QCOMPARE(sent.values(QStringLiteral("phy_id")), QStringList{QStringLiteral("2")});
        QTRY_COMPARE(rig->topLevel(0)->childCount(), 1);
        return;
    }
    // The edit rows send change_ups; the add row sends set_new_ups without an id.
    const bool edit = request == QLatin1String("change_ups");
    // A new device starts on the first model with no port chosen; an edit on its own busy port.
    QCOMPARE(seenState,
             edit ? (QStringList{"KITE PRO RACK", "COM3", "Reception"}) : (QStringList{"WREN PRO", "", ""}));
    QCOMPARE(sent.value(QStringLiteral("id")), edit ? QStringLiteral("6") : QString());
    QCOMPARE(sent.value(QStringLiteral("model_name")), QStringLiteral("KitePro_Rack_RS232"));
    QCOMPARE(sent.value(QStringLiteral("com_port")), QStringLiteral("COM1"));
    // The raw XML carries the ampersand escaped as &amp;.
    QVERIFY(sent.raw.contains(QLatin1String("<user_defined_name>R&amp;D room</user_defined_name>")));
    // The new name appears in the tree once the service's new list comes back.
    QTRY_VERIFY(rig->elementByText(QStringLiteral("R&D room")));
    // The port list is asked for again after the change.
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_available_ports")) > 1);
}

void TestMainWindow::eventHistoryFollowsTheDeviceState()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // The history the first state must carry when the dialog opens.
    rig->world.device(QStringLiteral("1"))->events = QStringLiteral("62;3;7;9;5;1");
    auto* button = w.findChild<QPushButton*>(QStringLiteral("upsEventsButton"));
    QTRY_VERIFY(button->isEnabled());
    // The state the window holds when the dialog opens, then each new one.
    QVERIFY(stateWithHistoryArrives(rig->controller(), QStringLiteral("62;3;7;9;5;1")));

    QStringList opened;
    QStringList updated;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        // Reads the first column of every row of the dialog's list model.
        const auto rows = [dialog] {
            QStringList out;
            const QAbstractItemModel* model =
                dialog->findChild<QListView*>(QStringLiteral("eventsList"))->model();
            for (int r = 0; r < model->rowCount(); ++r)
                out << model->index(r, 0).data().toString();
            return out;
        };
        opened = rows();
        // Changed while the dialog is open; the next poll must update its list.
        rig->world.device(QStringLiteral("1"))->events = QStringLiteral("49;3;7;9;6;0");
        // QTRY inside the callback keeps the dialog open while polls come in.
        QTRY_COMPARE(rows(), QStringList{QStringLiteral("03-07 09:06:00 - Ładowanie baterii: Stop")});
        updated = rows();
        qobject_cast<QDialog*>(dialog)->accept();
    });
    button->click();
    // The dialog opened with the history of the state the window already held.
    QCOMPARE(opened, QStringList{QStringLiteral("03-07 09:05:01 - Bypass: Start")});
    QCOMPARE(updated.size(), 1);
}

// A state without history says so as the dialog opens, not a poll later.
void TestMainWindow::eventHistoryOfADeviceWithoutOne()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    // No history at all on the device before the first state is sent.
    rig->world.device(QStringLiteral("1"))->events.clear();
    auto* button = w.findChild<QPushButton*>(QStringLiteral("upsEventsButton"));
    QTRY_VERIFY(button->isEnabled());
    // Waits for a state whose history is empty before the dialog opens.
    QVERIFY(stateWithHistoryArrives(rig->controller(), QString()));

    QStringList opened;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        const QAbstractItemModel* model =
            dialog->findChild<QListView*>(QStringLiteral("eventsList"))->model();
        for (int r = 0; r < model->rowCount(); ++r)
            opened << model->index(r, 0).data().toString();
        qobject_cast<QDialog*>(dialog)->accept();
    });
    button->click();
    // The empty history is shown as a single placeholder row at once.
    QCOMPARE(opened, QStringList{QStringLiteral("Brak zapisanych zdarzeń")});
}

void TestMainWindow::loggingSettingsOfTheSelectedDevice()
{
    SimDevice device = PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"));
    // Log settings set on the device before start, so the first records carry them.
    device.log_params = QStringLiteral("2");
    device.log_file_size = QStringLiteral("250");
    QVERIFY(rig->start({device}));
    LuminorixWindow& w = rig->win();
    // The record carrying 250 shows the device's log settings have arrived.
    QTRY_COMPARE(rig->currentDevice().log_file_size, QStringLiteral("250"));
    rig->logIn();

    QList<bool> okEnabled;
    int shownSize = 0;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        // The spin box opens with the device's file size.
        shownSize = dialog->findChild<QSpinBox*>(QStringLiteral("fileSizeSpinBox"))->value();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Nothing to save as read; a change is.
        okEnabled.append(ok->isEnabled());
        // One more than the value read: OK becomes enabled.
        dialog->findChild<QSpinBox*>(QStringLiteral("fileSizeSpinBox"))->setValue(251);
        okEnabled.append(ok->isEnabled());
        // Logging out while the dialog is open.
        w.findChild<QAction*>(QStringLiteral("actionLogout"))->trigger();
        okEnabled.append(ok->isEnabled());
        // Answers Yes to the box raised when the dialog closes with an unsaved change.
        LxTest::answerNextMessageBox(QMessageBox::Yes);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    w.findChild<QAction*>(QStringLiteral("actionLoggingConfiguration"))->trigger();
    QCOMPARE(shownSize, 250);
    // After the log-out OK stays: pressed, it offers the log-in.
    QCOMPARE(okEnabled, (QList<bool>{false, true, true}));
    // Nothing was sent: the change was never saved.
    QCOMPARE(rig->requestCount(QStringLiteral("change_log_config")), 0);
}

void TestMainWindow::openSettingsFollowBusyAndLogout()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    rig->logIn();

    QList<bool> okEnabled;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The service's settings are in; a change makes something to save.
        QTRY_VERIFY(dialog->findChild<DialogSession*>()->isRead());
        // OK starts disabled: nothing has been changed yet.
        QVERIFY(!ok->isEnabled());
        dialog->findChild<QCheckBox*>(QStringLiteral("checkUpdatesBox"))->click();
        QVERIFY(ok->isEnabled());
        // A busy service disables OK while the dialog is open, and leaving the busy state enables
        // it again.
        rig->server.push(ReplyBuilder::daemonBusy(true));
        QTRY_VERIFY(!ok->isEnabled());
        okEnabled.append(ok->isEnabled());
        rig->server.push(ReplyBuilder::daemonBusy(false));
        QTRY_VERIFY(ok->isEnabled());
        okEnabled.append(ok->isEnabled());
        // The log-out comes while a change is pending.
        w.findChild<QAction*>(QStringLiteral("actionLogout"))->trigger();
        okEnabled.append(ok->isEnabled());
        // After the log-out they stay: pressed, they offer the log-in.
        rig->server.push(ReplyBuilder::daemonBusy(true));
        // Waits for both busy transitions, so the dialog has handled them too.
        QTRY_VERIFY(!w.centralWidget()->isEnabled());
        rig->server.push(ReplyBuilder::daemonBusy(false));
        QTRY_VERIFY(w.centralWidget()->isEnabled());
        // True if OK or any of the four buttons is still enabled after the log-out and a busy
        // cycle.
        bool anyEnabled = ok->isEnabled();
        for (const char* name : {"addUpsButton", "addVirtualUpsButton", "openDirButton", "testSmtpButton"})
            anyEnabled = anyEnabled || dialog->findChild<QPushButton*>(QLatin1String(name))->isEnabled();
        okEnabled.append(anyEnabled);
        // The change cannot go out now: closing asks first.
        LxTest::answerNextMessageBox(QMessageBox::Yes);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    w.findChild<QAction*>(QStringLiteral("actionApplicationConfiguration"))->trigger();
    // Disabled on reading, enabled by the change, back after busy, and still enabled after the
    // log-out.
    QCOMPARE(okEnabled, (QList<bool>{false, true, true, true}));
    // Closed, the dialog hears nothing more.
    rig->server.push(ReplyBuilder::daemonBusy(true));
    // The window still follows busy after the dialog is gone.
    QTRY_VERIFY(!w.centralWidget()->isEnabled());
}

void TestMainWindow::upsConfigurationSavedThroughTheWindow_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("UPS") << "OspreyRT_SNMP"
                         << "Konfiguracja UPS"
                         << "snmp_syslocation"
                         << "R&D room 2";
    QTest::newRow("generator set") << "Ibis_SNMP"
                                   << "Konfiguracja agregatu"
                                   << "shutdown_delay"
                                   << "7";
}

void TestMainWindow::upsConfigurationSavedThroughTheWindow()
{
    QFETCH(QString, model);
    QFETCH(QString, title);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), model)}));
    QTRY_VERIFY(
        rig->labelText("deviceTextLabel").startsWith(QStringLiteral("Połączono z "))); // UPS, agregatem
    rig->logIn();
    QTRY_VERIFY(rig->widget("upsConfigurationButton")->isEnabled());
    // The expected map is the device's configuration with the one key changed.
    QMap<QString, QString> expected = rig->world.device(QStringLiteral("1"))->configuration;
    expected.insert(key, value);

    // In the order they happen: each map the link reads, each the window relays to
    // the dialogs (before the link's signal reaches the test), and the Save.
    QStringList events;
    QObject context;
    // The relay is found by its object name inside the window.
    connect(rig->win().findChild<DialogRelay*>(QStringLiteral("dialogRelay")),
            &DialogRelay::deviceConfiguration, &context, [&events] { events << QStringLiteral("relayed"); });
    connect(rig->controller(), &Luminorix::UpsSocketController::upsConfiguration, &context,
            [&events] { events << QStringLiteral("map"); });

    QString seenTitle;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        seenTitle = dialog->windowTitle();
        // Connected to the dialog's saved signal, with the same context as the other spies.
        connect(qobject_cast<UPSConfigurationWindow*>(dialog), &UPSConfigurationWindow::saved, &context,
                [&events] { events << QStringLiteral("saved"); });
        QLineEdit* edit = nullptr;
        // The assignment inside QTRY_VERIFY is retried until the edit named by the key exists.
        QTRY_VERIFY((edit = dialog->findChild<QLineEdit*>(key))); // built from the service's map
        edit->setText(value);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    qobject_cast<QPushButton*>(rig->widget("upsConfigurationButton"))->click();
    QCOMPARE(seenTitle, title);
    QTRY_COMPARE(rig->requestCount(QStringLiteral("set_ups_configuration")), 1);
    // The request carries the whole map, not only the changed key, and the simulated device keeps
    // it.
    QCOMPARE(rig->requests(QStringLiteral("set_ups_configuration")).first().toMap(), expected);
    QCOMPARE(rig->world.device(QStringLiteral("1"))->configuration, expected);

    // The first map after the Save is its echo, which no dialog hears; the next is news.
    QTRY_VERIFY_WITH_TIMEOUT(
        events.indexOf(QStringLiteral("saved")) >= 0 &&
            events.mid(events.indexOf(QStringLiteral("saved"))).count(QStringLiteral("map")) >= 2,
        30000);
    // A relayed map shows as relayed then map, the relay coming before the test's own slot; the
    // echo after Save shows as a bare map.
    QCOMPARE(events.mid(events.indexOf(QStringLiteral("saved")), 4),
             (QStringList{QStringLiteral("saved"), QStringLiteral("map"), QStringLiteral("relayed"),
                          QStringLiteral("map")}));
}

void TestMainWindow::upsConfigurationOpenOverARestart_data()
{
    QTest::addColumn<QString>("passwordOnReturn");
    QTest::newRow("the same password") << QString();
    QTest::newRow("password changed meanwhile") << QStringLiteral("Nowe hasło");
}

// The service restarts while the administrator types in the UPS configuration:
// with the same password the session goes on and Save sends what was typed;
// with another one the session ends, a box says why, and nothing is sent.
void TestMainWindow::upsConfigurationOpenOverARestart()
{
    QFETCH(QString, passwordOnReturn);
    // An empty password in the row means the service keeps the old one.
    const bool goesOn = passwordOnReturn.isEmpty();
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    rig->logIn();
    QTRY_VERIFY(rig->widget("upsConfigurationButton")->isEnabled());
    Luminorix::AdminSession* session = rig->controller()->session();
    // Counts every end of the session over the restart.
    QSignalSpy ended(session, &Luminorix::AdminSession::ended);
    const QString key = QStringLiteral("shutdown_delay");

    bool restarted = false;
    LxTest::answerNextDialog(
        [&](QWidget* dialog) {
            QLineEdit* edit = nullptr;
            QTRY_VERIFY((edit = dialog->findChild<QLineEdit*>(key)));
            edit->setText(QStringLiteral("7"));
            // The server stops and the test waits until polling halts, so the restart is a real
            // return and not a short gap.
            rig->server.stop();
            QTRY_VERIFY(!rig->controller()->isPolling());
            // The administrator password changes while the service is down.
            if (!goesOn)
                rig->world.setAdminPassword(passwordOnReturn);
            QVERIFY(rig->server.restart());
            // Waits up to 20 seconds for either outcome: the session confirmed again or ended.
            QTRY_VERIFY_WITH_TIMEOUT(session->isConfirmed() || !ended.isEmpty(), 20000);
            restarted = true;
            // Save is pressed after the return, with the typed value still in the edit.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            // A dialog whose session ended keeps its work open: closed here, unsent.
            if (dialog->isVisible())
                qobject_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        },
        30000);
    // The callback may wait through the whole restart, hence its 30-second allowance.
    qobject_cast<QPushButton*>(rig->widget("upsConfigurationButton"))->click();
    QVERIFY(restarted);
    QCOMPARE(ended.count(), goesOn ? 0 : 1);
    QCOMPARE(rig->administrator(), goesOn);
    // Every queued request must have gone out before counting, so an unsent save is not taken for
    // none.
    QVERIFY(rig->waitForAllSent(*rig->controller()));
    QCOMPARE(rig->requestCount(QStringLiteral("set_ups_configuration")), goesOn ? 1 : 0);
    const QList<LxTest::ShownBox> boxes = LxTest::takeMessageBoxes();
    const LxTest::ShownBox why{
        QStringLiteral("Sesja zakończona"),
        QStringLiteral("Po przerwie w połączeniu usługa ma inne hasło administratora niż "
                       "to, którym się zalogowano. Sesja administratora zakończyła się; "
                       "zaloguj się ponownie.")};
    // The box explaining the end appears only when the password changed; otherwise no box appears
    // at all.
    QCOMPARE(boxes.contains(why), !goesOn);
    if (goesOn)
        QCOMPARE(boxes, QList<LxTest::ShownBox>());
}

// The administrator logs out while the UPS configuration is open: Save says
// the session ended and offers the log-in over the dialog; after it, what was
// typed is saved under the new session.
void TestMainWindow::upsConfigurationSavedAfterLoggingInAgain()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    rig->logIn();
    QTRY_VERIFY(rig->widget("upsConfigurationButton")->isEnabled());
    const QString key = QStringLiteral("shutdown_delay");

    QString loggedInFrom;
    bool closedAfterLogIn = false;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        QLineEdit* edit = nullptr;
        QTRY_VERIFY((edit = dialog->findChild<QLineEdit*>(key)));
        edit->setText(QStringLiteral("17"));
        // Logged out after typing, with the dialog still open.
        w.findChild<QAction*>(QStringLiteral("actionLogout"))->trigger();
        QPushButton* save = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        // Save stays enabled after the log-out, so the change can still be pressed.
        QVERIFY(save->isEnabled());
        save->click();
        // The dialog stays open after Save: the change was not sent.
        QVERIFY(dialog->isVisible());
        const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
        QCOMPARE(boxes.size(), 1);
        auto* logIn = boxes.first()->findChild<QPushButton*>(QStringLiteral("logInButton"));
        QVERIFY(logIn);
        // A second answer for the log-in dialog the box opens, nested inside the first.
        LxTest::answerNextDialog([&](QWidget* login) {
            loggedInFrom = QString::fromLatin1(login->metaObject()->className());
            login->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))
                ->setText(LxSim::SimWorld::defaultAdminPassword);
            login->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        logIn->click();
        // The dialog closes once the log-in succeeds, having saved under the new session.
        QTRY_VERIFY(!dialog->isVisible());
        closedAfterLogIn = true;
    });
    qobject_cast<QPushButton*>(rig->widget("upsConfigurationButton"))->click();
    QCOMPARE(loggedInFrom, QStringLiteral("LogiInWindow"));
    QVERIFY(closedAfterLogIn);
    QVERIFY(rig->administrator());
    // One request, and it holds the value typed before the log-out.
    QTRY_COMPARE(rig->requestCount(QStringLiteral("set_ups_configuration")), 1);
    QCOMPARE(rig->requests(QStringLiteral("set_ups_configuration")).first().toMap().value(key),
             QStringLiteral("17"));
}

void TestMainWindow::login_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("serviceAnswers");
    QTest::addColumn<QString>("boxTitle");

    QTest::newRow("right password") << LxSim::SimWorld::defaultAdminPassword << true << QString();
    // The typed text is not the administrator password, so the service answers but nothing
    // matches.
    QTest::newRow("wrong password") << "Quillmarberon " << true << "Nieprawidłowe hasło";
    // The right password, but the service never replies to the check.
    QTest::newRow("no answer") << LxSim::SimWorld::defaultAdminPassword << false << "Błąd połączenia";
}

void TestMainWindow::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, serviceAnswers);
    QFETCH(QString, boxTitle);

    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    if (!serviceAnswers)
        rig->server.responder().script(QStringLiteral("get_password"), {});

    QString seenBox;
    bool stayedOpen = false;
    LxTest::answerNextDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), QStringLiteral("LogiInWindow"));
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(typed);
        // Counted before OK, so the +1 below is the request from this click.
        const int asked = rig->requestCount(QStringLiteral("get_password"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QTRY_COMPARE(rig->requestCount(QStringLiteral("get_password")), asked + 1);
        if (boxTitle.isEmpty())
            return; // the matching answer closes the dialog
        if (!serviceAnswers)
            QVERIFY(QMetaObject::invokeMethod(dialog, "noResponseTimeout"));
        QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
        seenBox = LxTest::visibleMessageBoxes().first()->windowTitle();
        // The log-in dialog must still be open behind the box.
        stayedOpen = dialog->isVisible();
        LxTest::closeAllMessageBoxes();
        dialog->reject();
    });
    w.findChild<QAction*>(QStringLiteral("actionActAsAdministrator"))->trigger();

    // The digest the service expects, compared with what the controller sends.
    const QString digest = rig->world.adminDigest();
    if (boxTitle.isEmpty()) {
        QVERIFY(rig->administrator());
        QCOMPARE(rig->controller()->password(), digest);
        QVERIFY(w.windowTitle().endsWith(QLatin1String(" (Administrator)")));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("actionLogout"))->isEnabled());
        // Later requests carry the credential.
        const int sent = rig->server.requests().size();
        QTRY_VERIFY(rig->server.requests().size() > sent + 2);
        QCOMPARE(rig->server.requests().last().pass, digest);

        // Logging out forgets it.
        w.findChild<QAction*>(QStringLiteral("actionLogout"))->trigger();
        QVERIFY(!rig->administrator());
        QCOMPARE(rig->controller()->password(), QString());
        const int after = rig->server.requests().size();
        QTRY_VERIFY(rig->server.requests().size() > after + 2);
        QCOMPARE(rig->server.requests().last().pass, QString());
        QVERIFY(!w.windowTitle().contains(QLatin1String("Administrator")));
    } else {
        QCOMPARE(seenBox, boxTitle);
        // A failed log-in keeps the dialog open and leaves no password behind.
        QVERIFY(stayedOpen);
        QVERIFY(!rig->administrator());
        QCOMPARE(rig->controller()->password(), QString());
    }
}

// Two services with different passwords: once the host changes, no request to
// the second carries the first one's digest, and the window shows no session
// until the user logs in there.
void TestMainWindow::hostChangeEndsTheSession()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    rig->logIn();
    const QString first = rig->world.adminDigest();
    // A report of the debug mode during the session leaves the session in the title.
    rig->server.push(ReplyBuilder::debugging(true));
    QTRY_VERIFY(w.windowTitle().contains(QLatin1String("[TRYB DEBUGOWANIA]")));
    QVERIFY(w.windowTitle().endsWith(QLatin1String(" (Administrator)")));

    // A second service with another password, reached on a different loopback address.
    ServiceRig second;
    second.world.setAdminPassword(QStringLiteral("inne hasło"));
    LxSim::installHandlers(second.world, second.server.responder());
    if (!second.server.listen(QHostAddress(QStringLiteral("127.0.0.2")), rig->server.port()))
        QSKIP("127.0.0.2 is not usable here");
    LxTest::answerNextDialog([](QWidget* dialog) {
        // The host dialog is pointed at the second service.
        dialog->findChild<QLineEdit*>(QStringLiteral("ipEdit"))->setText(QStringLiteral("127.0.0.2"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    w.findChild<QAction*>(QStringLiteral("actionConnectWithService"))->trigger();

    // Checked at once: the session is ended when the host changes, before any reply from the new
    // host.
    QVERIFY(!rig->administrator());
    QCOMPARE(rig->controller()->password(), QString());
    QVERIFY(!w.windowTitle().contains(QLatin1String("Administrator")));
    // Every administrator action is disabled, while the log-in one stays enabled.
    for (const char* name :
         {"actionChangePassword", "actionApplicationConfiguration", "actionNetworkConfiguration",
          "actionLoggingConfiguration", "actionVirtualizationCenter"})
        QVERIFY2(!w.findChild<QAction*>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(w.findChild<QAction*>(QStringLiteral("actionActAsAdministrator"))->isEnabled());
    // The start-up series and some polls.
    QTRY_VERIFY(second.server.requests().size() > 10);
    // None of them carries the first service's digest.
    for (const LxSim::SimRequest& request : second.server.requests())
        QVERIFY2(request.pass != first, qPrintable(request.name));
}

void TestMainWindow::identicalPollsDoNoWidgetWork()
{
    QVERIFY(rig->startDemo());
    LuminorixWindow& w = rig->win();
    QTRY_COMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));
    // Fields filled and no service warning before the marks are set.
    QTRY_VERIFY(!rig->fieldText("workModeEdit").isEmpty());
    QTRY_COMPARE(rig->labelText("serviceWarningLabel"), QString());
    // Past the first status list, which colours the rows.
    const int statusListsBefore = rig->requestCount(QStringLiteral("get_ups_current_status_list"));
    // Request count as clock: more than one further status list passes first.
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_current_status_list")) > statusListsBefore + 1);

    // Marks that any new set of the same value would wipe.
    QList<QLineEdit*> edits;
    // Every non-empty line edit is fully selected; setText, even of the same text, clears a
    // QLineEdit's selection, so a surviving selection shows no set happened.
    for (QLineEdit* edit : w.findChildren<QLineEdit*>()) {
        if (edit->text().isEmpty())
            continue;
        edit->selectAll();
        edits.append(edit);
    }
    // At least six edits marked, so the check covers the form.
    QVERIFY(edits.size() >= 6);
    auto* pane = qobject_cast<QPlainTextEdit*>(rig->widget("deviceMessages"));
    QVERIFY(pane);
    pane->appendPlainText(QStringLiteral("mark"));
    // Counts any change to a tree row during the polls.
    QSignalSpy rowChanges(rig->tree(), &QTreeWidget::itemChanged);
    StyleWorkCounter styleWork;
    // Installed on the application so style work on any widget is counted.
    qApp->installEventFilter(&styleWork);

    const int statesBefore = rig->requestCount(QStringLiteral("get_ups_device_state"));
    const int listsBefore = rig->requestCount(QStringLiteral("get_ups_current_status_list"));
    // At least four more states and three more status lists, all identical to the last.
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_device_state")) > statesBefore + 3 &&
                rig->requestCount(QStringLiteral("get_ups_current_status_list")) > listsBefore + 2);
    qApp->removeEventFilter(&styleWork);

    // No style work, no row change, every selection kept and the mark still at the end of the
    // pane.
    QCOMPARE(styleWork.count, 0);
    QCOMPARE(rowChanges.count(), 0);
    for (QLineEdit* edit : qAsConst(edits))
        QVERIFY2(edit->hasSelectedText(), qPrintable(edit->parentWidget()->objectName()));
    QVERIFY(pane->toPlainText().endsWith(QLatin1String("mark")));
}

void TestMainWindow::hiddenToTrayDrawsTheLastStateOnShow()
{
    QVERIFY(rig->start({PanelRig::device(QStringLiteral("1"), QStringLiteral("KitePro_USB"))}));
    LuminorixWindow& w = rig->win();
    scriptState(*rig, {{QStringLiteral("temperature"), QStringLiteral("20")}});
    // toggleWindow shows the hidden window first.
    w.toggleWindow();
    QVERIFY(w.isVisible());
    QTRY_COMPARE(rig->fieldText("temperatureEdit"), QStringLiteral("20 °C"));

    // The window goes to the tray, hidden.
    w.toggleWindow();
    QVERIFY(w.isHidden());
    // A new state scripted while the window is hidden.
    scriptState(*rig, {{QStringLiteral("temperature"), QStringLiteral("31")}});
    const int before = rig->requestCount(QStringLiteral("get_ups_device_state"));
    // Some polls pass while hidden, so the new state has arrived.
    QTRY_VERIFY(rig->requestCount(QStringLiteral("get_ups_device_state")) > before + 2);
    // Nobody looks at the fields in the tray; the state is still taken.
    QCOMPARE(rig->fieldText("temperatureEdit"), QStringLiteral("20 °C"));
    QCOMPARE(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"));

    // Shown again, the window has the newest state at once, not a poll later.
    w.toggleWindow();
    // Read without waiting: the state held while hidden is drawn as the window is shown.
    QCOMPARE(rig->fieldText("temperatureEdit"), QStringLiteral("31 °C"));
}

LX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
