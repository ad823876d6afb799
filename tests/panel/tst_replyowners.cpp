// Every reply that fills the window or a dialog answers that one's own
// question, about its own device: one reply kind by one way of going astray
// (a reply for a dialog already closed, one about another device, a question
// left unanswered and answered later), against the stand-in over TCP.
#include "common/applicationconfiguration.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/applicationconfigurationwindow.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/events/computerconfigurationwindow.h"
#include "panel/events/networkconfigurationwindow.h"
#include "panel/logs/upslogswindow.h"
#include "panel/smtptestwindow.h"
#include "panel/virtualization/virtcentwindowtabhosts.h"
#include "panel/virtualization/virtualizationcenterwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <limits>
#include <memory>

using Luminorix::AskedQuestions;
using Luminorix::UpsSocketController;

namespace {
constexpr int kWaitMs = 30000;

// Two devices whose state, configuration and Default group tell them apart:
// "Server room" (1) holds both computers in its Default group, "Reception"
// (6) only the first.
struct Link
{
    ServiceRig rig;
    UpsSocketController controller;
    DialogRelay relay;

    bool start()
    {
        rig.setDevicesNamedInReplies({QStringLiteral("1"), QStringLiteral("6")});
        rig.world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(
            {computer(0, QStringLiteral("Server"), QStringLiteral("127.0.0.1")),
             computer(1, QStringLiteral("Office"), QStringLiteral("192.168.10.60"))})));
        setGroups(QStringLiteral("1"), {0, 1});
        setGroups(QStringLiteral("6"), {0});
        if (!rig.listen() || !rig.connect(controller))
            return false;
        rig.logIn(controller);
        // The main window's part: it passes each test report on through its relay.
        QObject::connect(&controller, &UpsSocketController::smpt2TestStatus, &relay,
                         &DialogRelay::smtpTestStatus);
        return true;
    }
    void setGroups(const QString& id, const QVector<int>& members)
    {
        rig.world.setGroupsPayload(id, QString::fromUtf8(Luminorix::serializeGroups(
                                           {group(0, QStringLiteral("Default"), members)}, id)));
    }
    // Everything sent so far has been answered: the stand-in answers in order.
    bool settle()
    {
        QSignalSpy version(&controller, &UpsSocketController::serviceVersionReceived);
        controller.getServiceVersion();
        return version.wait(kWaitMs) || !version.isEmpty();
    }
    void mute(const QString& request, bool on)
    {
        rig.world.muteRequest(request, 0, on ? std::numeric_limits<qint64>::max() : 0);
    }
};

QString firmwareOf(const QSignalSpy& spy, int i)
{
    return spy.at(i).first().value<QMap<QString, QString>>().value(QStringLiteral("firmware_version"));
}

// The network dialog opened on `id`, as the window opens it.
std::unique_ptr<NetworkConfigurationWindow> openNetwork(Link& l, const QString& id)
{
    auto dialog =
        std::make_unique<NetworkConfigurationWindow>(UpsRecord(id, QStringLiteral("KitePro_USB")), l.relay);
    connectToService(dialog.get(), &l.controller, l.relay);
    dialog->requestNetworkConfiguration(id);
    dialog->show();
    return dialog;
}

QStringList networkTexts(const NetworkConfigurationWindow& dialog)
{
    const auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("networkElementsTree"));
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QPushButton* saveButton(const NetworkConfigurationWindow& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
}

// The dialog on `id` loads Default with `members` computers, and Save sends
// that, under `id`.
void networkShowsOnly(Link& l, NetworkConfigurationWindow& dialog, const QString& id, int members)
{
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<DialogSession*>()->isRead(), kWaitMs);
    // Every reply under way has come.
    QVERIFY(l.settle());
    QCOMPARE(networkTexts(dialog), QStringList{QStringLiteral("Default (%1)").arg(members)});
    const int before = l.rig.requests(QStringLiteral("groups")).size();
    // Nothing changed, nothing to save; the dialog's own accept writes the lists as read.
    QVERIFY(!saveButton(dialog)->isEnabled());
    dialog.accept();
    QTRY_COMPARE_WITH_TIMEOUT(l.rig.requests(QStringLiteral("groups")).size(), before + 1, kWaitMs);
    const LxSim::SimRequest sent = l.rig.requests(QStringLiteral("groups")).last();
    QCOMPARE(sent.value(QStringLiteral("ups_id")), id);
    QCOMPARE(sent.payload().count(QStringLiteral("<computer_configId>")), members);
}

// The page's first row, every cell.
QString logCell(const UpsLogsWindow& viewer)
{
    const QAbstractItemModel* model = viewer.findChild<QTableView*>()->model();
    QStringList cells;
    for (int c = 0; model && model->rowCount() > 0 && c < model->columnCount(); ++c)
        cells << model->index(0, c).data().toString();
    return cells.join(QLatin1Char('|'));
}

// A viewer of the `type` log, as the logging dialog opens it.
std::unique_ptr<UpsLogsWindow> openViewer(Link& l, const QString& type)
{
    auto viewer = std::make_unique<UpsLogsWindow>();
    viewer->setLogType(type);
    connectToService(viewer.get(), &l.controller);
    viewer->requestFirstPage();
    viewer->show();
    return viewer;
}

void fillSmtp(ApplicationConfigurationWindow& dialog, const QString& server)
{
    const auto set = [&dialog](const char* name, const QString& text) {
        dialog.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    };
    set("serverEdit", server);
    set("portEdit", QStringLiteral("25"));
    set("senderAddressEdit", QStringLiteral("ups@example.org"));
    set("timeoutEdit", QStringLiteral("30"));
}

// The virtualization centre, as the window opens it.
std::unique_ptr<VirtualizationCenterWindow> openCentre(Link& l)
{
    auto window = std::make_unique<VirtualizationCenterWindow>(&l.controller);
    connectToService(window.get(), &l.controller, l.relay);
    window->requestStartup();
    window->show();
    return window;
}

QString hostTestText(const VirtualizationCenterWindow& window)
{
    return window.hostsTab()->findChild<QTextEdit*>(QStringLiteral("te_test_result"))->toPlainText();
}
} // namespace

class TestReplyOwners : public QObject
{
    Q_OBJECT

private slots:
    void replyReachesOnlyItsQuestion_data();
    void replyReachesOnlyItsQuestion();

private:
    void stateOrConfigurationAfterAnUnansweredQuestion(bool configuration);
    void networkOfAClosedDialog();
    void networkOfAnotherDevice();
    void networkAnsweredLate();
    void logsOfAClosedViewer();
    void smtpTestOfAClosedWindow();
    void settingsOfAClosedDialog();
    void netclientPasswordOfAClosedDialog();
    void hostTestOfAClosedCentre();
    void logsAfterAMute();
    void settingsAfterAMute(bool ownSkipped);
    void networkAfterAMute();
};

void TestReplyOwners::replyReachesOnlyItsQuestion_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("device state: question left unanswered, then answered") << 0;
    QTest::newRow("configuration: question left unanswered, then answered") << 1;
    QTest::newRow("groups, events, computers: reply for a dialog already closed") << 2;
    QTest::newRow("groups, events, computers: reply about another device") << 3;
    QTest::newRow("groups, events, computers: question left unanswered, then answered") << 4;
    QTest::newRow("log page: reply for a viewer already closed") << 5;
    QTest::newRow("SMTP test report: reply for a window already closed") << 6;
    QTest::newRow("application settings: reply for a dialog already closed") << 7;
    QTest::newRow("net-client password: reply for a dialog already closed") << 8;
    QTest::newRow("centre's SSH host test: result for a window already closed") << 9;
    QTest::newRow("log page: a viewer closed during a mute, the next on another device") << 10;
    QTest::newRow("application settings: a dialog closed during a mute, then the next") << 11;
    QTest::newRow("application settings: its own question skipped, asked again after its wait") << 12;
    QTest::newRow("groups, events, computers: a dialog closed during a mute, then the same device's") << 13;
}

void TestReplyOwners::replyReachesOnlyItsQuestion()
{
    QFETCH(int, scenario);
    const std::function<void()> scenarios[] = {
        [this] { stateOrConfigurationAfterAnUnansweredQuestion(false); },
        [this] { stateOrConfigurationAfterAnUnansweredQuestion(true); },
        [this] { networkOfAClosedDialog(); },
        [this] { networkOfAnotherDevice(); },
        [this] { networkAnsweredLate(); },
        [this] { logsOfAClosedViewer(); },
        [this] { smtpTestOfAClosedWindow(); },
        [this] { settingsOfAClosedDialog(); },
        [this] { netclientPasswordOfAClosedDialog(); },
        [this] { hostTestOfAClosedCentre(); },
        [this] { logsAfterAMute(); },
        [this] { settingsAfterAMute(false); },
        [this] { settingsAfterAMute(true); },
        [this] { networkAfterAMute(); },
    };
    scenarios[scenario]();
}

// The service skips a few questions and then answers again; the next device
// chosen shows its own data as soon as it can be told apart, and nothing of
// the previous device's in between.
void TestReplyOwners::stateOrConfigurationAfterAnUnansweredQuestion(bool configuration)
{
    Link l;
    QVERIFY(l.start());
    QSignalSpy replies(&l.controller, configuration ? &UpsSocketController::upsConfiguration
                                                    : &UpsSocketController::upsDeviceState);
    const auto ask = [&] {
        if (configuration) {
            l.controller.getUpsConfiguration();
        } else {
            // Two ticks in three ask for the state.
            l.controller.getUpsDeviceData();
            l.controller.getUpsDeviceData();
        }
    };
    l.controller.sendChangeUpsOnInterface(1);
    const QString request =
        configuration ? QStringLiteral("get_ups_configuration") : QStringLiteral("get_ups_device_state");
    l.mute(request, true);
    for (int i = 0; i < 3; ++i)
        ask();
    QVERIFY(l.settle());
    l.mute(request, false);
    replies.clear();
    ask();
    QVERIFY(l.settle());
    QVERIFY(!replies.isEmpty());
    QCOMPARE(firmwareOf(replies, replies.count() - 1), QStringLiteral("fw-1"));

    l.controller.sendChangeUpsOnInterface(6);
    replies.clear();
    // Nothing tells a skipped question from a late one, so the link adds none
    // beside an open one: the poll's own questions close the skipped ones.
    for (int tick = 0; tick < 20 && replies.isEmpty(); ++tick) {
        ask();
        QVERIFY(l.settle());
    }
    QVERIFY(!replies.isEmpty());
    for (int i = 0; i < replies.count(); ++i)
        QCOMPARE(firmwareOf(replies, i), QStringLiteral("fw-6"));
}

// Opened on Server room, closed before its answer, opened on Reception.
void TestReplyOwners::networkOfAClosedDialog()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("get_network_configuration"), 600);
    QSignalSpy groups(&l.controller, &UpsSocketController::groupReceived);
    openNetwork(l, QStringLiteral("1")).reset();
    auto reception = openNetwork(l, QStringLiteral("6"));
    QTRY_COMPARE_WITH_TIMEOUT(groups.count(), 2, kWaitMs);
    networkShowsOnly(l, *reception, QStringLiteral("6"), 1);
}

// Someone else asked about Server room just before the dialog on Reception.
void TestReplyOwners::networkOfAnotherDevice()
{
    Link l;
    QVERIFY(l.start());
    QSignalSpy groups(&l.controller, &UpsSocketController::groupReceived);
    l.controller.getNetworkConfiguration(QStringLiteral("1"));
    auto reception = openNetwork(l, QStringLiteral("6"));
    QTRY_COMPARE_WITH_TIMEOUT(groups.count(), 2, kWaitMs);
    networkShowsOnly(l, *reception, QStringLiteral("6"), 1);
}

// The first dialog's question is answered only after the second asked, and
// Server room changed in between: the second shows the answer to its own.
void TestReplyOwners::networkAnsweredLate()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("get_network_configuration"), 600);
    QSignalSpy groups(&l.controller, &UpsSocketController::groupReceived);
    openNetwork(l, QStringLiteral("1")).reset();
    QVERIFY(l.rig.waitForAllSent(l.controller));
    l.setGroups(QStringLiteral("1"), {0});
    auto again = openNetwork(l, QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(groups.count(), 2, kWaitMs);
    networkShowsOnly(l, *again, QStringLiteral("1"), 1);
}

// The parameter log asked for and closed at once; the message log opened next
// shows none of its page.
void TestReplyOwners::logsOfAClosedViewer()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.setLogLength(45, 20);
    l.rig.world.delayRequest(QStringLiteral("get_ups_logs"), 600);
    l.controller.sendChangeUpsOnInterface(1);
    openViewer(l, QStringLiteral("parameters")).reset();
    auto messages = openViewer(l, QStringLiteral("messages"));
    // What the viewer shows while it waits: its own cell, kept until its page comes
    // (an empty page leaves no table at all).
    const QAbstractItemModel* waiting = messages->findChild<QTableView*>()->model();
    const QString empty = logCell(*messages);
    QList<bool> kept;
    QObject context;
    // Connected after the viewer: sees what each page left in it.
    QObject::connect(&l.controller, &UpsSocketController::upsLogs, &context, [&] {
        kept << (messages->findChild<QTableView*>()->model() == waiting && logCell(*messages) == empty);
    });
    QTRY_COMPARE_WITH_TIMEOUT(kept.size(), 2, kWaitMs);
    QVERIFY(kept.first());
    QVERIFY(!kept.last());
}

// A test whose window was closed before its report; the next test's window
// lists only its own lines.
void TestReplyOwners::smtpTestOfAClosedWindow()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("smtp2_send_test_mail"), 600);
    QList<Luminorix::Utils::SerialPort> ports;
    ApplicationConfigurationWindow settings(&ports, {}, {}, l.relay);
    connectToService(&settings, &l.controller, l.relay);
    settings.requestApplicationConfiguration();
    settings.show();
    auto* test = settings.findChild<QPushButton*>(QStringLiteral("testSmtpButton"));
    QTRY_VERIFY_WITH_TIMEOUT(test->isEnabled(), kWaitMs);
    QSignalSpy reports(&l.controller, &UpsSocketController::smpt2TestStatus);

    fillSmtp(settings, QStringLiteral("first.example.org"));
    LxTest::answerNextDialog([](QWidget* window) { window->close(); });
    test->click();
    fillSmtp(settings, QStringLiteral("second.example.org"));
    // The first test's reports, all of them, come while the second's window
    // is open, before its own.
    l.rig.world.delayRequest(QStringLiteral("smtp2_send_test_mail"),
                             600 + LxSim::SimWorld::smtpTestReportDelayMs + 600);
    QString lines;
    LxTest::answerNextDialog(
        [&](QWidget* window) {
            // Both tests' reports, the first test's before the second's.
            QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 4, kWaitMs);
            lines = window->findChild<QTextEdit*>()->toPlainText();
            window->close();
        },
        kWaitMs);
    test->click();
    QVERIFY(lines.contains(QLatin1String("second.example.org")));
    QVERIFY2(!lines.contains(QLatin1String("first.example.org")), qPrintable(lines));
}

// The settings opened and closed before their answer; those opened next,
// where the user is already typing, take neither that answer nor, over the
// typing, their own.
void TestReplyOwners::settingsOfAClosedDialog()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.delayRequest(QStringLiteral("get_application_configuration"), 600);
    QList<Luminorix::Utils::SerialPort> ports;
    const auto open = [&] {
        auto dialog = std::make_unique<ApplicationConfigurationWindow>(
            &ports, QList<Luminorix::Utils::Ups>(), QList<Luminorix::Utils::Ups>(), l.relay);
        connectToService(dialog.get(), &l.controller, l.relay);
        dialog->requestApplicationConfiguration();
        dialog->show();
        return dialog;
    };
    open().reset();
    auto settings = open();
    auto* server = settings->findChild<QLineEdit*>(QStringLiteral("serverEdit"));
    auto* ok =
        settings->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    server->clear();
    QTest::keyClicks(server, QStringLiteral("typed.example.org"));

    // Connected after the dialog: sees what each reply left in it.
    QStringList seen;
    QObject context;
    QObject::connect(&l.controller, &UpsSocketController::appConfifuratioReceived, &context, [&] {
        seen << QStringLiteral("%1 %2").arg(ok->isEnabled() ? "on" : "off", server->text());
    });
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, kWaitMs);
    // Not its answer: the form stays as it was, and OK stays off; then its own
    // fills the rest.
    QCOMPARE(seen,
             (QStringList{QStringLiteral("off typed.example.org"), QStringLiteral("on typed.example.org")}));
    QCOMPARE(server->text(), QStringLiteral("typed.example.org"));
}

// A computer's dialog asked for its net-client's digest and was cancelled; the
// next one, for another computer, checks its password against its own digest.
void TestReplyOwners::netclientPasswordOfAClosedDialog()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.setNetclientPassword(QStringLiteral("10.0.0.1"), QStringLiteral("alpha"));
    l.rig.world.setNetclientPassword(QStringLiteral("10.0.0.2"), QStringLiteral("beta"));
    l.rig.world.delayRequest(QStringLiteral("get_netclient_pass"), 600);
    QSignalSpy digests(&l.controller, &UpsSocketController::netclientPass);
    const auto open = [&l](const QString& address, const QString& password) {
        auto dialog = std::make_unique<ComputerConfigurationWindow>();
        connectToService(dialog.get(), &l.controller, l.relay);
        dialog->setGroups({QStringLiteral("Default")});
        dialog->findChild<QLineEdit*>(QStringLiteral("computerNameEdit"))->setText(address);
        dialog->findChild<QLineEdit*>(QStringLiteral("computerAddressEdit"))->setText(address);
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(password);
        dialog->show();
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        return dialog;
    };
    open(QStringLiteral("10.0.0.1"), QStringLiteral("alpha")).reset();
    auto second = open(QStringLiteral("10.0.0.2"), QStringLiteral("beta"));
    QSignalSpy confirmed(second.get(), &ComputerConfigurationWindow::passwordConfirmed);
    QTRY_COMPARE_WITH_TIMEOUT(digests.count(), 2, kWaitMs);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

// The centre tests a host and is closed before the result; the centre opened
// next, which tested nothing, shows no result.
void TestReplyOwners::hostTestOfAClosedCentre()
{
    Link l;
    QVERIFY(l.start());
    const QString test = QStringLiteral("set_virtualization_center_test_esxisshhost");
    auto first = openCentre(l);
    QTRY_COMPARE_WITH_TIMEOUT(first->hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown), kWaitMs);
    l.rig.world.delayRequest(test, 600);
    first->hostsTab()->findChild<QPushButton*>(QStringLiteral("btn_test_connection"))->click();
    QVERIFY(l.rig.waitForAllSent(l.controller));
    QCOMPARE(l.rig.requests(test).size(), 1);
    first.reset();

    QSignalSpy results(&l.controller,
                       &UpsSocketController::virtualizationCenterEsxiSshHostTestResultReceived);
    auto second = openCentre(l);
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(second->hostsTab()->mode(), int(VirtCentWindowTabHosts::HostShown), kWaitMs);
    QVERIFY(l.settle());
    QCOMPARE(hostTestText(*second), QString());
}

// The viewer of one device closed while the service left its page
// unanswered; the viewer opened next, on another device, shows its first page
// (its answer could be either's, so it asks again at once), and the page
// before it comes as the second.
void TestReplyOwners::logsAfterAMute()
{
    Link l;
    QVERIFY(l.start());
    l.rig.world.setLogLength(45, 20);
    // Both keep every log.
    for (const QString& id : {QStringLiteral("1"), QStringLiteral("6")})
        l.rig.world.device(id)->log_params = QStringLiteral("255");
    const auto filled = [](const UpsLogsWindow& viewer) {
        return viewer.findChild<QPushButton*>(QStringLiteral("prevLog"))->isEnabled();
    };
    // The first page of the message log as a viewer on a sound connection shows it.
    l.controller.sendChangeUpsOnInterface(6);
    auto reference = openViewer(l, QStringLiteral("messages"));
    QTRY_VERIFY_WITH_TIMEOUT(filled(*reference), kWaitMs);
    const QString first = logCell(*reference);
    reference.reset();
    QVERIFY(!first.isEmpty());

    l.mute(QStringLiteral("get_ups_logs"), true);
    l.controller.sendChangeUpsOnInterface(1);
    openViewer(l, QStringLiteral("parameters")).reset();
    QVERIFY(l.settle());
    l.mute(QStringLiteral("get_ups_logs"), false);
    l.controller.sendChangeUpsOnInterface(6);
    auto viewer = openViewer(l, QStringLiteral("messages"));
    auto* older = viewer->findChild<QPushButton*>(QStringLiteral("prevLog"));
    QTRY_VERIFY_WITH_TIMEOUT(filled(*viewer), kWaitMs);
    QVERIFY(l.settle());
    QCOMPARE(logCell(*viewer), first);
    older->click();
    QVERIFY(l.settle());
    // That first page may have been asked for twice: the answer to "older"
    // could be the first page again, and is set aside. After the wait paging is
    // the user's again (an older page asked again would move twice), and the
    // user tries once more.
    if (!filled(*viewer)) {
        viewer->findChild<AnswerWait*>(QStringLiteral("pageWait"))->expireNow();
        QVERIFY(filled(*viewer));
        older->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(filled(*viewer), kWaitMs);
    QVERIFY(l.settle());
    QVERIFY(logCell(*viewer) != first);
    QStringList ages;
    for (const LxSim::SimRequest& request : l.rig.requests(QStringLiteral("get_ups_logs")))
        ages << request.value(QStringLiteral("age"));
    QCOMPARE(ages.last(), QStringLiteral("older"));
}

// The settings opened and closed while the service left them unanswered (or,
// `ownSkipped`, the next dialog's own question unanswered too): the dialog
// opened next fills all the same, and OK is offered.
void TestReplyOwners::settingsAfterAMute(bool ownSkipped)
{
    Link l;
    QVERIFY(l.start());
    QList<Luminorix::Utils::SerialPort> ports;
    const auto open = [&] {
        auto dialog = std::make_unique<ApplicationConfigurationWindow>(
            &ports, QList<Luminorix::Utils::Ups>(), QList<Luminorix::Utils::Ups>(), l.relay);
        connectToService(dialog.get(), &l.controller, l.relay);
        dialog->requestApplicationConfiguration();
        dialog->show();
        return dialog;
    };
    const QString request = QStringLiteral("get_application_configuration");
    l.mute(request, true);
    open().reset();
    QVERIFY(l.settle());
    if (!ownSkipped)
        l.mute(request, false);
    auto settings = open();
    auto* ok =
        settings->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    if (ownSkipped) {
        QVERIFY(l.settle());
        QVERIFY(!ok->isEnabled());
        l.mute(request, false);
        settings->findChild<AnswerWait*>(QStringLiteral("configurationWait"))->expireNow();
    }
    QTRY_VERIFY_WITH_TIMEOUT(settings->findChild<DialogSession*>()->isRead(), kWaitMs);
    // Read, nothing changed: nothing to save.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

// Opened on Server room and closed while the service left it unanswered;
// opened on Server room again, its lists could be either dialog's answer: it
// asks again at once and loads its own, with no "not read" box.
void TestReplyOwners::networkAfterAMute()
{
    Link l;
    QVERIFY(l.start());
    const QString request = QStringLiteral("get_network_configuration");
    l.mute(request, true);
    openNetwork(l, QStringLiteral("1")).reset();
    QVERIFY(l.settle());
    l.mute(request, false);
    auto again = openNetwork(l, QStringLiteral("1"));
    networkShowsOnly(l, *again, QStringLiteral("1"), 2);
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

LX_TEST_MAIN(TestReplyOwners)
#include "tst_replyowners.moc"
