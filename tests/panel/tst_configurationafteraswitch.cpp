// The UPS configuration opened through the window soon after a switch, while
// the service answers the device state and the configuration seconds late, at
// the link's own one-second poll: the steps and times of the runs that once
// saved one device's settings into another. The previous device's answers are
// still under way at the switch, and every answer has been late long enough
// for the poll to ask again before it came.
//
// Each entry of this program runs one lateness (LX_ANSWERS_LATE_MS, by default
// 4000), so that ctest spreads the slow rows.
#include "link/connectiontiming.h"
#include "link/upssocketcontroller.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "panel/upstreeelement.h"
#include "panel/upstreewidget.h"
#include "panelrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using Luminorix::UpsSocketController;
using Map = QMap<QString, QString>;

namespace {
// Generous: the rows wait on conditions, and the machine may be busy.
constexpr int kWaitMs = 90000;
// How long the user stays on the first device before switching.
constexpr int kFirstDeviceMs = 7000;
const QString kServerRoom = QStringLiteral("1"); // three-phase
const QString kReception = QStringLiteral("6");  // single-phase

int answersLateMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("LX_ANSWERS_LATE_MS", &ok);
    return ok && ms > 0 ? ms : 4000;
}

UPSConfigurationWindow* openConfiguration()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<UPSConfigurationWindow*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QString keysOf(const Map& map)
{
    return map.keys().join(QLatin1Char(' '));
}

// Closes the dialog however the steps inside it end, so that a failed check
// lets the window's exec() return.
struct ClosedOnExit
{
    QPointer<QDialog> dialog;
    ~ClosedOnExit()
    {
        if (dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
};
} // namespace

class TestConfigurationAfterASwitch : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndSaveAreTheNewDevices_data();
    void rowsAndSaveAreTheNewDevices();
};

void TestConfigurationAfterASwitch::rowsAndSaveAreTheNewDevices_data()
{
    QTest::addColumn<int>("openedAfterMs");
    const int late = answersLateMs();
    // An entry may take one of the rows, so that the slowest lateness spreads too.
    bool one = false;
    const int only = qEnvironmentVariableIntValue("LX_OPENED_AFTER_MS", &one);
    for (const int after : {100, 1500, 3000}) {
        if (one && after != only)
            continue;
        const QByteArray name = QStringLiteral("answers %1 ms late, opened %2 ms after the switch")
                                    .arg(QString::number(late), QString::number(after))
                                    .toUtf8();
        QTest::newRow(name.constData()) << after;
    }
}

// Server room (three-phase: bypass, EPO and the input phases among its 14
// settings) chosen for 7 s, then Reception (single-phase), then "Konfiguracja
// UPS" opened through the window's action. From its first row to Save, the
// dialog holds Reception's settings and never Server room's; Save sends
// Reception's, after the service was told of Reception, and Server room's
// stored settings stay as they were. The window never shows Server room's
// state under Reception either.
void TestConfigurationAfterASwitch::rowsAndSaveAreTheNewDevices()
{
    QFETCH(int, openedAfterMs);
    const int late = answersLateMs();
    PanelRig rig;
    QVERIFY(rig.startDemo());
    // The link's own intervals, but no verdict of silence on a loaded machine.
    UpsSocketController::Timing timing = ServiceRig::shortTiming();
    timing.pollMs = Luminorix::ConnectionTiming().pollMs;
    rig.controller()->setTiming(timing);
    rig.world.delayRequest(QStringLiteral("get_ups_device_state"), late);
    rig.world.delayRequest(QStringLiteral("get_ups_configuration"), late);
    const Map serverRoom = rig.world.device(kServerRoom)->configuration;
    const Map reception = rig.world.device(kReception)->configuration;
    QVERIFY(serverRoom.contains(QStringLiteral("epo")) && !reception.contains(QStringLiteral("epo")));
    const QString serverRoomFirmware = QStringLiteral("03.1.1");

    QTRY_VERIFY_WITH_TIMEOUT(rig.elementById(kReception), kWaitMs);
    rig.logIn();
    QElapsedTimer onFirst;
    onFirst.start();
    rig.tree()->setCurrentItem(rig.elementById(kServerRoom));
    QTRY_COMPARE_WITH_TIMEOUT(rig.fieldText("firmwareEdit"), serverRoomFirmware, kWaitMs);
    QAction* action = rig.win().findChild<QAction*>(QStringLiteral("actionUpsConfiguration"));
    QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), kWaitMs);
    // The user's pace, not a wait for something: the poll goes on meanwhile.
    QTest::qWait(qMax<qint64>(0, kFirstDeviceMs - onFirst.elapsed()));

    // Right after the poll asked for the configuration: Server room's answer
    // is then under way for as long as the service is late.
    const int configurationsAsked = rig.requestCount(QStringLiteral("get_ups_configuration"));
    QVERIFY(QTest::qWaitFor(
        [&] { return rig.requestCount(QStringLiteral("get_ups_configuration")) > configurationsAsked; },
        kWaitMs));

    // Connected after the window: each sees what a reply left in the window
    // and in the dialog.
    QObject context;
    QStringList dialogRows;
    QStringList shownFirmware;
    connect(rig.controller(), &UpsSocketController::upsConfiguration, &context, [&] {
        // Until a reply can only be its own, the dialog stays empty.
        UPSConfigurationWindow* dialog = openConfiguration();
        if (dialog && !dialog->currentConfiguration().isEmpty())
            dialogRows << keysOf(dialog->currentConfiguration());
    });
    connect(rig.controller(), &UpsSocketController::upsDeviceState, &context,
            [&] { shownFirmware << rig.fieldText("firmwareEdit"); });

    rig.tree()->setCurrentItem(rig.elementById(kReception));
    QTest::qWait(openedAfterMs); // the user's pace again
    QVERIFY(action->isEnabled());

    bool saved = false;
    LxTest::answerNextDialog(
        [&](QWidget* w) {
            auto* dialog = qobject_cast<UPSConfigurationWindow*>(w);
            const ClosedOnExit closer{qobject_cast<QDialog*>(w)};
            QVERIFY(dialog);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->currentConfiguration().isEmpty(), kWaitMs);
            // "Czas wyłączenia komputera", the one setting changed; whatever the
            // rows, Save goes on as the user's did, so that what it sends shows.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("shutdown_delay"));
            QVERIFY(edit);
            edit->setText(QStringLiteral("7"));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            saved = !dialog->isVisible();
        },
        kWaitMs);
    action->trigger();
    QVERIFY(saved);
    QVERIFY(rig.waitForAllSent(*rig.controller()));

    // What reached the service: Reception's settings, one changed, to Reception.
    Map expected = reception;
    expected.insert(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
    const QList<LxSim::SimRequest> log = rig.server.requests();
    int setAt = -1;
    for (int i = 0; i < log.size(); ++i) {
        if (log.at(i).name == QLatin1String("set_ups_configuration")) {
            QCOMPARE(setAt, -1); // one save, sent once
            setAt = i;
        }
    }
    QVERIFY(setAt >= 0);
    QString toldBefore;
    for (int i = 0; i < setAt; ++i) {
        if (log.at(i).name == QLatin1String("change_device_on_interface"))
            toldBefore = log.at(i).value(QStringLiteral("id"));
    }
    QCOMPARE(toldBefore, kReception);
    QCOMPARE(keysOf(log.at(setAt).toMap()), keysOf(expected));
    QCOMPARE(log.at(setAt).toMap(), expected);
    QCOMPARE(rig.world.device(kReception)->configuration, expected);
    QCOMPARE(rig.world.device(kServerRoom)->configuration, serverRoom);

    // What the user saw on the way, and Reception's own state in the end.
    QTRY_COMPARE_WITH_TIMEOUT(rig.fieldText("firmwareEdit"), QStringLiteral("03.6.1"), kWaitMs);
    QVERIFY(!dialogRows.isEmpty());
    for (const QString& rows : qAsConst(dialogRows))
        QCOMPARE(rows, keysOf(reception));
    QVERIFY2(!shownFirmware.contains(serverRoomFirmware), qPrintable(shownFirmware.join(QLatin1Char(' '))));
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

LX_TEST_MAIN(TestConfigurationAfterASwitch)
#include "tst_configurationafteraswitch.moc"
