/*
 * The main window of a UPS monitoring panel. It builds the device tree, the status pane and the
 * tray icon, and it talks to a monitoring service through a socket controller. The controller's
 * signals for device state, configuration, model and status lists and errors arrive at slots here.
 * These slots update DevicePane, LXStatusWidget and UpsTreeWidget, and they forward data to any
 * open dialog through the DialogRelay. The administratorMode flag gates the configuration buttons
 * and actions, together with whether the selected tree element has a known model; a log-in sets
 * the flag and the end of the admin session clears it. Each dialog opens modally through a
 * DialogGuard over a member pointer and is wired with connectToService before exec.
 */
#include "luminorixwindow.h"

#include "aboutwindow.h"
#include "abstractwidget.h"
#include "addupsprompt.h"
#include "applicationconfigurationwindow.h"
#include "common/devicelabeltexts.h"
#include "common/devicestatetexts.h"
#include "common/localsettings.h"
#include "common/named.h"
#include "common/upsmodelcatalogue.h"
#include "common/upstexts.h"
#include "common/widgets/messagebox.h"
#include "connectwithservicewindow.h"
#include "debugwarningwidget.h"
#include "devicepane.h"
#include "link/upssocketcontroller.h"
#include "logiinwindow.h"
#include "lxstatuswidget.h"
#include "panel/base/dialogguard.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "panel/base/logindoor.h"
#include "panel/base/passwordchangewindow.h"
#include "panel/base/sessionstamp.h"
#include "panel/core/configurationreread.h"
#include "panel/core/connectionwatchdogs.h"
#include "panel/core/countdownclock.h"
#include "panel/core/makerhost.h"
#include "panel/core/singleinstance.h"
#include "panel/core/updatechecker.h"
#include "panel/core/updatecheckerthread.h"
#include "panel/events/networkconfigurationwindow.h"
#include "panel/logs/loggingconfigurationwindow.h"
#include "panel/logs/upseventswindow.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "panel/ups/extendinformationwindow.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "panel/virtualization/virtualizationcenterwindow.h"
#include "paneltray.h"
#include "panetaborder.h"
#include "programversion.h"
#include "ui_luminorixwindow.h"
#include "updatedownloadwindow.h"
#include "updateprompt.h"
#include "upstreeelement.h"
#include "upstreesorting.h"
#include "upstreewidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMessageBox>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

using Luminorix::Utils::currentDeviceStatus;
using Luminorix::Utils::SerialPort;
using Luminorix::Utils::Ups;

// Builds the window in a fixed order. The UI and panes come first, then the single-instance claim;
// only the instance that wins the claim goes on to create the tray, controller, watchdogs, clock
// and update checker.
LuminorixWindow::LuminorixWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::LuminorixWindow)
{
    // The title text is kept apart from the shown title, so debugModeEnabled can add or drop its
    // suffix and showTitle can add the administrator suffix on top.
    windowTitleText = QStringLiteral("Luminorix Professional v. ") + QLatin1String(programVersion);
    // The relay exists before any dialog. Dialogs take it by reference and receive service data
    // through its signals while they are open.
    relay = named(new DialogRelay(this), "dialogRelay");
    ui->setupUi(this);

    statusLayout = named(new QVBoxLayout, "statusLayout");
    statusWidget = named(new LXStatusWidget, "statusWidget");
    ui->statusBox->setLayout(statusLayout);
    statusLayout->addWidget(statusWidget);
    // DevicePane gets the designer's Ui and the status widget, so it writes device values straight
    // into those widgets.
    devicePane = named(new DevicePane(*ui, statusWidget, this), "devicePane");

    // The add-device prompt is offered only while this flag is set. upsModelMessageReceived clears
    // it after the first model list, so it is offered at most once per run.
    showAddUpsPrompt = !LocalSettings().dontShowAddUpsPrompt();
    virtualizationCenterAvailable = false;

    // The tree gets a pointer to administratorMode, so it reads each later change of the flag
    // without being told.
    upsTree = named(new UpsTreeWidget(ui->upsTreeGroupBox, &administratorMode, false, false), "upsTree");
    upsTree->setGeometry(5, 21, 175, 500);
    upsTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PaneTabOrder::apply(this,
                        {ui->upsTreeGroupBox, ui->upsBox, ui->statusBox, ui->groupBox, ui->configurationBox});
    // Tab starts in the tree, the first pane.
    upsTree->setFocus();

    instance = named(new SingleInstance(SingleInstance::serverName(), this), "singleInstance");
    // When the claim fails, secondInstance is set and the constructor stops here. Nothing below
    // runs in that case: no tray, controller, watchdogs, clock or update checker are created.
    if (!instance->claim()) {
        secondInstance = true;
        return;
    }
    // Another local launch asks this instance to wake; newLocalInstanceConnection then shows the
    // window if it is hidden.
    connect(instance, &SingleInstance::wakeRequested, this, &LuminorixWindow::newLocalInstanceConnection);
    // The ended-session box over a modal dialog is the only way left to log in.
    connect(LogInDoor::instance(), &LogInDoor::logInRequested, this, &LuminorixWindow::logIn);

    tray = named(new PanelTray(windowTitleText, this), "tray");
    // Closing the last window must not end the application. closeEvent turns a close into a hide,
    // and only reallyClose quits.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(tray, &PanelTray::toggleRequested, this, qOverload<>(&LuminorixWindow::toggleWindow));
    connect(tray, &PanelTray::quitRequested, this, &LuminorixWindow::reallyClose);

    // A child only to be found by name; the destructor still deletes it before the rest.
    controller = named(new Luminorix::UpsSocketController, "controller");
    controller->setParent(this);
    // The watchdogs report a silent device or a lost service through the two signals connected
    // below. Those signals reach the failure slots, so the UI only marks a failure after the
    // watchdog, not at the first error.
    watchdogs = named(new ConnectionWatchdogs(3000, this), "watchdogs");
    // upsConfigurationButtonClickHandler connects the configuration dialog's saved signal to this
    // object. upsConfiguration asks it whether a configuration map is news before relaying it.
    configurationReread = named(new ConfigurationReread(controller, this), "configurationReread");
    // Must come after the watchdogs exist, because the trigger slots wired here call into them.
    connectController();
    connect(watchdogs, &ConnectionWatchdogs::deviceSilent, this, &LuminorixWindow::upsCommunicationFailed);
    connect(watchdogs, &ConnectionWatchdogs::serviceLost, this, &LuminorixWindow::socketError);

    setWindowTitle(windowTitleText);
    ui->deviceMessages->hide();
    // The messages fill their box, which takes the room the buttons leave, and
    // scroll under the mouse when a device reports more than the box holds.
    auto* messagesLayout = named(new QVBoxLayout(ui->groupBox), "messagesLayout");
    messagesLayout->setContentsMargins(6, 2, 2, 4);
    messagesLayout->addWidget(ui->deviceMessages);
    ui->deviceMessages->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Sets the stretch of the two lower layout items in the ratio 13 to 16. For example, 290 spare
    // pixels split into about 130 and 160.
    ui->verticalLayout->setStretch(1, 13);
    ui->verticalLayout->setStretch(2, 16);

    // The device buttons stay off until a usable device state or a configuration map turns them
    // on.
    setWidgetsEnabled(false, {ui->exInfoButton, ui->upsConfigurationButton, ui->upsEventsButton});
    setActionsEnabled(false, {ui->actionExtendInformation, ui->actionUpsConfiguration});
    // Nobody is logged in yet: logging out or changing the password makes no sense.
    setActionsEnabled(false, {ui->actionLogout, ui->actionChangePassword});

    // The host comes from local settings. Reconnecting starts at once, and connectingInProgress
    // shows the connecting state until the service answers.
    controller->setHost(LocalSettings().serverAddress());
    controller->startReconnecting();
    connectingInProgress();

    // Freezes the window at its designed size. It is widened again below only if a larger font
    // needs more room.
    setFixedSize(size());
    connectTree();

    clock = named(new CountdownClock(this), "countdownClock");
    connect(clock, &CountdownClock::secondsLeft, statusWidget, &LXStatusWidget::setCountdown);
    connect(clock, &CountdownClock::cancelled, statusWidget, &LXStatusWidget::clearCountdown);

    startUpdateChecker();

    ui->horizontalLayout_2->addStretch(1);
    debugWarningWidget = named(new DebugWarningWidget, "debugWarningWidget");
    ui->horizontalLayout_2->addWidget(debugWarningWidget);

    // Hidden at first. The model list and the tree selection decide later, per device, whether it
    // is visible.
    ui->upsEventsButton->hide();
    ui->loadLabel->setText(tr("Obciążenie"));
    ui->nameAndLocationLabel->setText(tr("Nazwa i lokalizacja"));

    // Queued so that the prompt runs only after upsModelMessageReceived returns. The prompt may
    // open the question box, the log-in and the add dialog, and by then the tree is filled and the
    // status list has been requested.
    connect(this, &LuminorixWindow::signalEmptyUpsList, this, &LuminorixWindow::slotEmptyUpsList,
            Qt::QueuedConnection);

    ui->upsTreeGroupBox->setMinimumWidth(186);
    ui->upsTreeGroupBox->setMaximumWidth(186);
    // The two panels are placed by hand: a larger font widens the value rows' labels
    // and lowers what lies below the panels' titles.
    const int wider = growHandPlaced(ui->upsBox).width();
    growHandPlaced(ui->upsTreeGroupBox);
    for (QGroupBox* box : {ui->upsBox, ui->upsTreeGroupBox})
        box->setMinimumHeight(qMax(box->minimumHeight(), box->childrenRect().bottom() + 6));
    // The designed widths grow by the extra width the larger font needs. With wider at 20, the box
    // becomes 485 wide and the window at least 982.
    ui->upsBox->setMinimumWidth(465 + wider);
    ui->upsBox->setMaximumWidth(465 + wider);
    setMinimumWidth(962 + wider);
    // Re-fixes the size only when the font made the box wider; otherwise the size fixed earlier
    // stands.
    if (wider > 0)
        setFixedSize(width() + wider, height());

    // When the tree wants the service's own order, the model list is requested again. The answer
    // comes back through upsModelMessageReceived.
    auto* sorting = named(new UpsTreeSorting(upsTree), "upsTreeSorting");
    connect(sorting, &UpsTreeSorting::serviceOrderWanted, controller,
            &Luminorix::UpsSocketController::getUpsModelList);
}

// Tears down in an explicit order. The single instance and tray go first, then the Ui, then the
// tree with its signals blocked. The controller's connections in both directions are cut before
// the controller is deleted, and the update thread object is released last.
LuminorixWindow::~LuminorixWindow()
{
    delete instance;
    delete tray;
    delete ui;
    ui = nullptr;

    // With signals blocked, removing the items emits no currentItemChanged into slots that read
    // the tree and ui while they are being destroyed.
    upsTree->blockSignals(true);
    upsTree->deleteAllItems();
    delete upsTree;
    upsTree = nullptr;

    // Drops the window's connections to itself, such as the queued signalEmptyUpsList, so nothing
    // still queued reaches a slot now.
    disconnect(this, nullptr, this, nullptr);
    if (controller) {
        disconnect(controller, nullptr, this, nullptr);
        disconnect(this, nullptr, controller, nullptr);
    }
    delete controller;

    // updateChecker was taken from this thread object, so the pointer is cleared together with it.
    updateThread.reset();
    updateChecker = nullptr;
    delete debugWarningWidget;
}

// Holds the device pane and the tree so that they stop showing new values while the window is out
// of sight. showEvent releases both holds.
void LuminorixWindow::startHidden()
{
    devicePane->hold(true);
    // Nobody sees the tree in the tray: it catches up when the window shows.
    upsTree->holdStatuses(true);
}

// Until this runs, updateChecker is null, and checkForUpdates and displayAvailableUpdateInfo
// return without doing anything.
void LuminorixWindow::startUpdateChecker()
{
    updateThread = std::make_unique<UpdateCheckerThread>();
    updateChecker = updateThread->checker();
    connect(updateChecker, &UpdateChecker::updateAvailable, this,
            &LuminorixWindow::displayAvailableUpdateInfo);
    connect(updateChecker, &UpdateChecker::networkUnavailable, this, &LuminorixWindow::networkUnavailable);
}

void LuminorixWindow::connectController()
{
    using Controller = Luminorix::UpsSocketController;
    // Connecting to the service only arms the device watchdog. A usable device state reaches
    // upsConnected, which stops it; if no such state arrives, the watchdog reports the device
    // silent and upsCommunicationFailed runs.
    connect(controller, &Controller::upsConnected, this, &LuminorixWindow::upsCommunicationFailedTrigger);
    connect(controller, &Controller::upsDeviceState, this, &LuminorixWindow::upsDeviceState);
    connect(controller, &Controller::upsConfiguration, this, &LuminorixWindow::upsConfiguration);
    connect(controller, &Controller::showMessage, this, &LuminorixWindow::showMessage);
    // A socket error only arms the service watchdog. socketError runs when that watchdog reports
    // the service lost, unless a usable device state stops the watchdogs first.
    connect(controller, &Controller::socketError, this, &LuminorixWindow::socketErrorTrigger);
    connect(controller, &Controller::discoveredComputer, this, &LuminorixWindow::discoveredComputer);
    connect(controller, &Controller::smpt2TestStatus, this, &LuminorixWindow::displaySmtp2TestStatus);
    connect(controller, &Controller::daemonIsBusy, this, &LuminorixWindow::displayDaemonBusy);
    connect(controller, &Controller::debugModeEnabled, this, &LuminorixWindow::debugModeEnabled);
    // A log-out, a lost connection and another host all end it here.
    connect(controller->session(), &Luminorix::AdminSession::ended, this,
            &LuminorixWindow::disableAdministratorButtons);
    connect(controller->session(), &Luminorix::AdminSession::endedByOtherPassword, this,
            &LuminorixWindow::administratorPasswordChangedOnService);
    connect(controller, &Controller::showCountdownTimer, this, &LuminorixWindow::showCountdownTimer);
    connect(controller, &Controller::virtualizationCenterVersionReceived, this,
            &LuminorixWindow::slot_virtualizationCenterVersion);
    // On each new connection, a busy state left from the earlier service is cleared, so the tree
    // and the central widget are not kept disabled.
    connect(controller, &Controller::upsConnected, this, &LuminorixWindow::clearServiceBusy);
    // Nothing arrives before the event loop runs, so these need not wait for the host.
    connect(controller, &Controller::upsModelMessageReceived, this,
            &LuminorixWindow::upsModelMessageReceived);
    connect(controller, &Controller::upsCurrentStatusListReceived, this,
            &LuminorixWindow::upsCurrentStatusListMessageReceived);
    connect(controller, &Controller::availablePortsReceived, this,
            &LuminorixWindow::availablePortsMessageReceived);
    connect(controller, &Controller::serviceVersionReceived, this, &LuminorixWindow::serviceVersionReceived);
}

void LuminorixWindow::connectTree()
{
    connect(upsTree, &UpsTreeWidget::editActionTriggered, this, &LuminorixWindow::editActionHandler);
    connect(upsTree, &UpsTreeWidget::deleteActionTriggered, this, &LuminorixWindow::deleteActionHandler);
    connect(upsTree, &UpsTreeWidget::addUpsActionTriggered, this, &LuminorixWindow::addUpsActionHandler);
    connect(upsTree, &QTreeWidget::currentItemChanged, this,
            &LuminorixWindow::upsTreeCurrentIndexChangedHandler);
    connect(upsTree, &UpsTreeWidget::currentDeviceStatusApplied, this, &LuminorixWindow::showElementRecord);
}

// Value widgets derived from AbstractWidget are marked as having or lacking data instead of being
// disabled. Every other widget is simply enabled or disabled; dynamic_cast yields null for those.
void LuminorixWindow::setWidgetsEnabled(bool enabled, QList<QWidget*> widgets)
{
    for (QWidget* widget : widgets) {
        if (auto* valueWidget = dynamic_cast<AbstractWidget*>(widget))
            valueWidget->setDataAvailable(enabled);
        else
            widget->setEnabled(enabled);
    }
}

void LuminorixWindow::setActionsEnabled(bool enabled, QList<QAction*> actions)
{
    for (QAction* action : actions)
        action->setEnabled(enabled);
}

// These are the buttons that depend on a live device. The connection failure slots switch them off
// together with deviceActions.
QList<QWidget*> LuminorixWindow::deviceButtons() const
{
    return {ui->exInfoButton, ui->upsConfigurationButton, ui->upsEventsButton};
}

QList<QAction*> LuminorixWindow::deviceActions() const
{
    return {ui->actionExtendInformation, ui->actionUpsConfiguration};
}

// ---- showing, hiding and quitting

void LuminorixWindow::closeEvent(QCloseEvent* event)
{
    // A close is accepted only after reallyClose or when the window is already hidden. Otherwise
    // it is ignored and becomes a hide to the tray.
    if (reallyCloseRequested || isHidden()) {
        event->accept();
        return;
    }
    event->ignore();
    // Hidden without a tray there is no way back to the window: closing it ends the panel.
    if (!PanelTray::isAvailable()) {
        reallyClose();
        return;
    }
    hide();
    // The tray is told, so its own shown or hidden state matches the window.
    if (tray)
        tray->setWindowShown(false);
}

void LuminorixWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first. Then the holds set in startHidden are released, so the tree and
    // the pane catch up with what arrived while hidden.
    QMainWindow::showEvent(event);
    upsTree->holdStatuses(false);
    devicePane->hold(false);
}

void LuminorixWindow::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Minimising is not hiding: the window stays in the task bar and may be looked at.
    if (!event->spontaneous())
        startHidden();
}

void LuminorixWindow::toggleWindow()
{
    // The state is read before the change, so the tray is told the new state. For example, a
    // hidden window gives true, is shown, and the tray hears true.
    const bool showing = isHidden();
    if (showing)
        show();
    else
        hide();
    if (tray)
        tray->setWindowShown(showing);
}

void LuminorixWindow::toggleWindow(QSystemTrayIcon::ActivationReason reason)
{
    // Passes the activation reason on to the tray; the window itself does nothing here.
    if (tray)
        tray->activate(reason);
}

void LuminorixWindow::reallyClose()
{
    // The flag is set before quitting, so any close event that arrives afterwards is accepted in
    // closeEvent instead of being turned into a hide.
    reallyCloseRequested = true;
    QCoreApplication::quit();
}

void LuminorixWindow::exitWithDesktop()
{
    // Brings the window to the front by showing it minimised, then normally, then activating and
    // raising it. After that it quits the same way reallyClose does.
    showMinimized();
    show();
    activateWindow();
    raise();
    reallyClose();
}

void LuminorixWindow::newLocalInstanceConnection()
{
    // A second launch only ever shows this window; it never hides a visible one.
    if (isHidden())
        toggleWindow();
}

// ---- connection health

void LuminorixWindow::upsCommunicationFailedTrigger()
{
    watchdogs->armDevice();
}

void LuminorixWindow::socketErrorTrigger()
{
    watchdogs->armService();
}

void LuminorixWindow::upsConnected()
{
    // Runs for each usable device state. It stops both watchdogs and marks the service and device
    // connected. It does not turn the device buttons back on; upsDeviceState and upsConfiguration
    // decide those.
    watchdogs->stop();
    statusWidget->setServiceState(LXStatusWidget::ServiceConnected, controller->host());
    devicePane->setValuesAvailable(true);
    statusWidget->setUpsCommunicationState(LXStatusWidget::DeviceConnected);
}

void LuminorixWindow::upsCommunicationFailed()
{
    // The system completes the handshake of a service that hangs, or of one
    // stopped behind a listening socket: connected means it has answered.
    const bool answered = controller->liveness()->isOpen() && controller->liveness()->hasAnswered();
    statusWidget->setServiceState(
        answered ? LXStatusWidget::ServiceConnected : LXStatusWidget::ServiceConnecting, controller->host());
    statusWidget->setUpsCommunicationState(LXStatusWidget::DeviceNoCommunication);
    setWidgetsEnabled(false, deviceButtons());
    setActionsEnabled(false, deviceActions());
    // The pane is told that the device was lost, while the service itself may still be marked
    // connected.
    devicePane->lose();
}

void LuminorixWindow::socketError()
{
    // Reached through the watchdog's serviceLost signal, not at the first socket error.
    statusWidget->setServiceState(LXStatusWidget::ServiceError, controller->host());
    statusWidget->setUpsCommunicationState(LXStatusWidget::DeviceNoCommunication);
    statusWidget->clearCountdown();
    // A service that comes back reports its virtualization version again; until then the
    // virtualization action stays off for the administrator.
    virtualizationCenterAvailable = false;
    setWidgetsEnabled(false, deviceButtons());
    setActionsEnabled(false, deviceActions());
    // The service can no longer clear its busy state, so the UI unlocks itself here.
    clearServiceBusy();
    // The session is held, not ended: a service back on the same host with the
    // same password takes it up again, and open dialogs keep their work.
    devicePane->lose();

    upsTree->showUnreachable();

    // A service that comes back tells its mode again.
    debugModeEnabled(false);
    // Stops any shutdown countdown the lost service had started.
    clockCancel();
}

void LuminorixWindow::connectingInProgress()
{
    statusWidget->setServiceState(LXStatusWidget::ServiceConnecting, controller->host());
    statusWidget->setUpsCommunicationState(LXStatusWidget::DeviceNoCommunication);
    statusWidget->clearCountdown();
}

// ---- service events

void LuminorixWindow::showMessage(QVector<QString> texts)
{
    serviceMessages.show(texts);
}

void LuminorixWindow::availablePortsMessageReceived(QList<SerialPort> ports)
{
    // Dialogs are given a pointer to this list, so they read the latest ports, including a list
    // that arrives while they are open.
    availablePorts = ports;
}

void LuminorixWindow::displayDaemonBusy(bool busy)
{
    // While the service is busy, the tree and the central widget are disabled, and every open
    // dialog hears it through the relay.
    upsTree->setEnabled(!busy);
    ui->centralWidget->setEnabled(!busy);
    ui->busyLabel->setBusy(busy);
    emit relay->serviceBusy(busy);
}

void LuminorixWindow::clearServiceBusy()
{
    // Only acts when the label is actually busy, so a connection that is not busy does not emit
    // serviceBusy(false) to the dialogs.
    if (ui->busyLabel->isBusy())
        displayDaemonBusy(false);
}

void LuminorixWindow::debugModeEnabled(bool enabled)
{
    const QString suffix = tr(" [TRYB DEBUGOWANIA]");
    if (enabled) {
        if (debugWarningWidget)
            debugWarningWidget->startBlinking();
        // The suffix is appended at most once. Enabling twice leaves one suffix, and
        // QString::remove drops every copy when disabling.
        if (!windowTitleText.contains(suffix)) {
            windowTitleText.append(suffix);
            showTitle();
        }
    } else {
        if (debugWarningWidget)
            debugWarningWidget->stopBlinking();
        windowTitleText.remove(suffix);
        showTitle();
    }
}

void LuminorixWindow::showTitle()
{
    // The suffix is neither translated nor kept in windowTitleText.
    setWindowTitle(controller->session()->isActive() ? windowTitleText + QStringLiteral(" (Administrator)")
                                                     : windowTitleText);
}

void LuminorixWindow::serviceVersionReceived(QString service_version)
{
    statusWidget->setServiceVersion(service_version);
}

void LuminorixWindow::slot_virtualizationCenterVersion(QString version)
{
    bool ok = false;
    // Only a decimal integer above zero counts as available. "3" gives true, while "0" and "2.1"
    // give false, because toInt fails on "2.1".
    const int number = version.toInt(&ok, 10);
    virtualizationCenterAvailable = ok && number > 0;
    // The version may come after the log-in, which opened the other doors.
    if (administratorMode)
        setActionsEnabled(virtualizationCenterAvailable, {ui->actionVirtualizationCenter});
}

void LuminorixWindow::displaySmtp2TestStatus(int status, QStringList messages)
{
    emit relay->smtpTestStatus(status, messages);
}

void LuminorixWindow::discoveredComputer(QString ip)
{
    emit relay->computerDiscovered(ip);
}

void LuminorixWindow::networkUnavailable()
{
    showMessageBox(tr("Błąd połączenia"), tr("Nie można połączyć się z witryną %1").arg(makerWebHost()));
}

// ---- administrator mode

void LuminorixWindow::logIn()
{
    // The dialog has no parent. The guard keeps it reachable through the logInWindow member while
    // exec blocks. A successful log-in emits enableAdminButtons, which turns on administrator
    // mode.
    DialogGuard dialog(logInWindow, new LogiInWindow(controller, nullptr));
    connectToService(dialog.get(), controller, *relay);
    connect(dialog.get(), &LogiInWindow::enableAdminButtons, this,
            &LuminorixWindow::enableAdministratorButtons);
    dialog->exec();
}

void LuminorixWindow::enableAdministratorButtons()
{
    // Network and logging configuration are turned on through enableDeviceRecordDoors, which also
    // checks the selected model. UPS configuration waits for the next configuration map in
    // upsConfiguration.
    administratorMode = true;
    setWidgetsEnabled(true, {ui->aplicationConfigurationButton});
    setActionsEnabled(true, {ui->actionApplicationConfiguration, ui->actionChangePassword, ui->actionLogout});
    enableDeviceRecordDoors();
    setActionsEnabled(false, {ui->actionActAsAdministrator});
    setActionsEnabled(virtualizationCenterAvailable, {ui->actionVirtualizationCenter});
    showTitle();
}

void LuminorixWindow::disableAdministratorButtons()
{
    // Ending the session comes back here through its ended().
    if (controller->session()->isActive()) {
        // The first pass ends an active session and returns. The ended signal brings control back
        // here with the session inactive, and that second pass clears the mode, buttons and
        // actions.
        controller->session()->end();
        return;
    }
    administratorMode = false;
    setWidgetsEnabled(false, {ui->aplicationConfigurationButton, ui->networkConfigurationButton,
                              ui->upsConfigurationButton, ui->loggingConfigurationButton});
    setActionsEnabled(false, {ui->actionApplicationConfiguration, ui->actionChangePassword,
                              ui->actionNetworkConfiguration, ui->actionUpsConfiguration, ui->actionLogout,
                              ui->actionLoggingConfiguration, ui->actionVirtualizationCenter});
    setActionsEnabled(true, {ui->actionActAsAdministrator});
    showTitle();
}

void LuminorixWindow::administratorPasswordChangedOnService()
{
    // Over the dialog the administrator was working in, whose work was not sent.
    QWidget* over = QApplication::activeModalWidget();
    showMessageBox(tr("Sesja zakończona"),
                   tr("Po przerwie w połączeniu usługa ma inne hasło administratora niż to, którym się "
                      "zalogowano. Sesja administratora zakończyła się; zaloguj się ponownie."),
                   over ? over : this);
}

void LuminorixWindow::changeAdminPass()
{
    DialogGuard dialog(passwordChangeWindow,
                       new PasswordChangeWindow(LocalSettings().serverAddress(), controller, nullptr));
    connectToService(dialog.get(), controller, *relay);
    dialog->exec();
}

void LuminorixWindow::slotEmptyUpsList()
{
    // exec in logIn blocks, so administratorMode is read again after it. The add dialog opens only
    // if the log-in actually succeeded or the user was already logged in.
    if (!AddUpsPrompt::ask(this))
        return;
    if (!administratorMode)
        logIn();
    if (administratorMode)
        addUpsActionHandler();
}

// ---- service host and dialogs

void LuminorixWindow::connectWithService()
{
    DialogGuard dialog(connectWithServiceWindow, new ConnectWithServiceWindow(nullptr));
    connectToService(dialog.get(), controller, *relay);
    // On OK the dialog has stored the host and restarted the connection itself.
    if (dialog->exec() == QDialog::Accepted) {
        virtualizationCenterAvailable = false;
        connectingInProgress();
    }
}

void LuminorixWindow::aboutButtonClickHandler()
{
    AboutWindow about(nullptr);
    about.exec();
}

void LuminorixWindow::onlineHelpButtonClickHandler()
{
    // Only the stored language "polish" picks the Polish manual; any other value picks the English
    // one.
    const bool polish = LocalSettings().language() == QLatin1String("polish");
    const QString path =
        polish ? QStringLiteral("/LX/user_manual_pl.pdf") : QStringLiteral("/LX/user_manual_en.pdf");
    QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + makerWebHost() + path));
}

void LuminorixWindow::applicationConfigurationButtonClickHandler()
{
    DialogGuard dialog(applicationConfigurationWindow,
                       new ApplicationConfigurationWindow(&availablePorts, virtualDeviceMembers(),
                                                          allDeviceRecords(), *relay, nullptr));
    connectToService(dialog.get(), controller, *relay);
    // The configuration is requested before the modal loop starts, so the reply reaches the dialog
    // through the relay while it is open.
    dialog->requestApplicationConfiguration();
    dialog->exec();
}

void LuminorixWindow::networkConfigurationButtonClickHandler()
{
    DialogGuard dialog(networkConfigurationWindow,
                       new NetworkConfigurationWindow(currentUps, *relay, nullptr));
    connectToService(dialog.get(), controller, *relay);
    dialog->requestNetworkConfiguration(currentUps.id);
    dialog->exec();
}

void LuminorixWindow::loggingConfigurationButtonClickHandler()
{
    DialogGuard dialog(loggingConfigurationWindow, new LoggingConfigurationWindow(nullptr));
    connectToService(dialog.get(), controller, *relay);
    dialog->setUpsConfiguration(currentUps);
    dialog->exec();
}

void LuminorixWindow::upsEventsButtonClickHandler()
{
    DialogGuard dialog(upsEventsWindow, new UpsEventsWindow(nullptr));
    connectToService(dialog.get(), controller, *relay);
    dialog->setDeviceState(devicePane->lastState());
    dialog->exec();
}

void LuminorixWindow::checkForUpdates()
{
    if (!updateChecker)
        return;
    // Only a check the user asked for reports silence and "no update".
    const bool asked = qobject_cast<QAction*>(sender()) != nullptr;
    // The pointer is copied so the lambda does not capture this. invokeMethod with a context
    // object runs the lambda in the checker's thread.
    UpdateChecker* checker = updateChecker;
    QMetaObject::invokeMethod(checker, [checker, asked] { checker->checkForUpdate(asked); });
}

void LuminorixWindow::extendInformationButtonClickHandler()
{
    DialogGuard dialog(extendInformationWindow,
                       new ExtendInformationWindow(isGeneratorSetModel(currentUps.model_name), nullptr));
    connectToService(dialog.get(), controller, *relay);
    dialog->setParameters(devicePane->lastState());
    dialog->exec();
}

void LuminorixWindow::upsConfigurationButtonClickHandler()
{
    DialogGuard dialog(upsConfigurationWindow, new UPSConfigurationWindow(currentUps, nullptr));
    connectToService(dialog.get(), controller, *relay);
    if (titlesConfigurationAsGeneratorSet(currentUps.model_name))
        dialog->setWindowTitle(tr("Konfiguracja agregatu"));
    connect(dialog.get(), &UPSConfigurationWindow::saved, configurationReread, &ConfigurationReread::saved);
    controller->getUpsConfiguration();
    dialog->exec();
}

void LuminorixWindow::displayAvailableUpdateInfo(bool displayUnavailableUpdateWindow, QString ver)
{
    if (!updateChecker)
        return;
    // The flag from the checker decides whether offerUpdate also reports that no update exists.
    // The download window is kept in the updateDownloadWindow member.
    offerUpdate(updateChecker, displayUnavailableUpdateWindow, ver, updateDownloadWindow);
}

// ---- device state

void LuminorixWindow::upsDeviceState(QMap<QString, QString> parameters)
{
    // The extended buttons follow each state: they are on only for a known model whose parameters
    // include extended ones.
    const bool extended = !showsUnknownModel() && ExtendInformationWindow::hasExtendedParameters(parameters);
    setWidgetsEnabled(extended, {ui->exInfoButton, ui->upsEventsButton});
    setActionsEnabled(extended, {ui->actionExtendInformation});

    // An unusable state does not mark the device connected. It arms the device watchdog, so
    // repeated unusable states end in upsCommunicationFailed.
    if (!DeviceStateTexts::isUsable(parameters)) {
        upsCommunicationFailedTrigger();
        return;
    }
    upsConnected();
    // The pane digests the parameters, and the result goes to any open dialog through the relay.
    emit relay->deviceState(devicePane->takeState(parameters));
}

void LuminorixWindow::followShownDevice()
{
    // When devicePane->follow returns true for currentUps, the extended buttons go off until the
    // next device state decides them again.
    if (!devicePane->follow(currentUps))
        return;
    setWidgetsEnabled(false, {ui->exInfoButton, ui->upsEventsButton});
    setActionsEnabled(false, {ui->actionExtendInformation});
}

void LuminorixWindow::upsConfiguration(QMap<QString, QString> parameters)
{
    // An empty map turns UPS configuration off.
    if (parameters.isEmpty()) {
        setWidgetsEnabled(false, {ui->upsConfigurationButton});
        setActionsEnabled(false, {ui->actionUpsConfiguration});
        return;
    }
    // A non-empty map turns UPS configuration on only for an administrator on a known model that
    // allows it. It never turns it off here.
    if (administratorMode && !showsUnknownModel() && allowsUpsConfiguration(currentUps.model_name)) {
        setWidgetsEnabled(true, {ui->upsConfigurationButton});
        setActionsEnabled(true, {ui->actionUpsConfiguration});
    }
    // Open dialogs get the map only when the reread object calls it news.
    if (configurationReread->mapIsNews())
        emit relay->deviceConfiguration(parameters);
}

void LuminorixWindow::upsTreeCurrentIndexChangedHandler()
{
    UpsTreeElement* element = upsTree->currentElement();
    if (!element)
        return;

    // The order matters. The record is shown first, the doors are rechecked for the new model, the
    // service is told which device the interface shows, and then the labels change and the pane
    // follows.
    currentUps = element->ups;
    devicePane->showRecord(element->modelLabel, currentUps.model_name);
    enableDeviceRecordDoors();
    // QString::toInt yields 0 when the id is not a number.
    controller->sendChangeUpsOnInterface(currentUps.id.toInt());

    const DeviceLabelTexts labels = DeviceLabelTexts::forModel(currentUps.model_name);
    devicePane->showLabels(labels);
    ui->upsEventsButton->setVisible(labels.threePhase);
    ui->upsConfigurationButton->setText(labels.upsConfigurationButton);
    followShownDevice();
}

// ---- device tree

void LuminorixWindow::upsModelMessageReceived(QVector<Ups> models)
{
    upsTree->showModels(models, upsModelCatalogue());
    // The events button depends on the selected model after each model list.
    ui->upsEventsButton->setVisible(isHarrier33Model(currentUps.model_name));

    if (models.isEmpty())
        devicePane->showRecord(QString(), QString());
    // The tree returns the elements to reselect for the current id, and each one becomes the
    // current selection again.
    for (UpsTreeElement* element : upsTree->reselection(currentUps.id.toInt()))
        selectTreeElement(element);

    // Each model list is followed by a request for current statuses, which arrive at
    // upsCurrentStatusListMessageReceived.
    controller->getUpsCurrentStatusList();

    // The queued signal runs the prompt only for an empty list while the flag is still set. The
    // flag is cleared after any list, so later empty lists do not prompt.
    if (models.isEmpty() && showAddUpsPrompt)
        emit signalEmptyUpsList();
    showAddUpsPrompt = false;
}

void LuminorixWindow::selectTreeElement(UpsTreeElement* element)
{
    showElementRecord(element);
    // setCurrentItem is skipped when the element is already current, so currentItemChanged does
    // not fire again for the same element.
    if (upsTree->currentItem() != element)
        upsTree->setCurrentItem(element);
    enableDeviceRecordDoors();
}

void LuminorixWindow::enableDeviceRecordDoors()
{
    // Network and logging configuration need administrator mode and a known model. A selected
    // element with an empty id also shuts them; with nothing selected, only the first two
    // conditions count.
    const bool named =
        administratorMode && !showsUnknownModel() && !(upsTree->currentElement() && currentUps.id.isEmpty());
    setWidgetsEnabled(named, {ui->networkConfigurationButton, ui->loggingConfigurationButton});
    setActionsEnabled(named, {ui->actionNetworkConfiguration, ui->actionLoggingConfiguration});
    // The doors the service's maps open shut at once, not at the next map.
    if (showsUnknownModel()) {
        setWidgetsEnabled(false, {ui->upsConfigurationButton, ui->exInfoButton, ui->upsEventsButton});
        setActionsEnabled(false, {ui->actionUpsConfiguration, ui->actionExtendInformation});
    }
}

bool LuminorixWindow::showsUnknownModel() const
{
    const UpsTreeElement* element = upsTree->currentElement();
    // With no element selected this is false, so an empty tree does not count as an unknown model.
    return element && !element->knownModel;
}

void LuminorixWindow::showElementRecord(UpsTreeElement* element)
{
    currentUps = element->ups;
    devicePane->showRecord(element->modelLabel, currentUps.model_name);
    followShownDevice();
}

void LuminorixWindow::upsCurrentStatusListMessageReceived(QVector<currentDeviceStatus> statuses,
                                                          Luminorix::StatusListChanges changes)
{
    // The current id is passed so the tree can treat the shown device's status apart from the
    // rest.
    upsTree->applyStatuses(statuses, currentUps.id.toInt(), changes);
}

void LuminorixWindow::deleteActionHandler(int row)
{
    Q_UNUSED(row)
    const SessionStamp session(controller);
    // Yes removes the device: Enter must not.
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, tr("Usuwanie UPS"), tr("Potwierdź usunięcie urządzenia"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // A model list may have rebuilt the tree while the question was open.
    const UpsTreeElement* element = upsTree->currentElement();
    // An element with an unknown model or an empty id is never removed.
    if (!element || !element->knownModel || element->ups.id.isEmpty())
        return;
    const QString id = element->ups.id;
    // Confirmed in that session only; no later one removes it.
    session.sendInSession(
        [this, id] {
            controller->removeUps(id);
            // The ports are requested again after removal, so the stored availablePorts that add
            // dialogs read is refreshed.
            controller->getAvailablePorts();
        },
        tr("Sesja administratora zakończyła się, urządzenie nie zostało usunięte."), tr("Usuwanie UPS"));
}

QList<Ups> LuminorixWindow::virtualDeviceMembers() const
{
    return upsTree->virtualDeviceMembers();
}

QList<Ups> LuminorixWindow::allDeviceRecords() const
{
    return upsTree->allDeviceRecords();
}

// ---- shutdown countdown

void LuminorixWindow::showCountdownTimer(QList<QPair<int, int>> list)
{
    // The pairs go to the clock, which emits secondsLeft and cancelled to the status widget, as
    // wired in the constructor.
    clock->take(list);
}

void LuminorixWindow::clockUpdate()
{
    clock->tick();
}

void LuminorixWindow::clockCancel()
{
    clock->cancel();
}

// ---- device and virtualization dialogs

void LuminorixWindow::on_actionVirtualizationCenter_triggered()
{
    // Unlike the other dialogs, this one gets the window as its parent. It asks for its starting
    // data before the modal loop.
    DialogGuard dialog(virtualizationCenterWindow, new VirtualizationCenterWindow(controller, this));
    connectToService(dialog.get(), controller, *relay);
    dialog->requestStartup();
    dialog->exec();
}

void LuminorixWindow::addUpsActionHandler()
{
    DialogGuard dialog(addUpsWindow, new AddUpsWindow(&availablePorts, nullptr));
    dialog->setWindowTitle(tr("Nowy UPS"));
    connectToService(dialog.get(), controller, *relay);
    // The dialog is given every device record, so it can check the new device against those
    // already configured.
    dialog->setConfiguredUps(allDeviceRecords());
    dialog->exec();
}

void LuminorixWindow::editActionHandler(int)
{
    const UpsTreeElement* element = upsTree->currentElement();
    if (!element)
        return;
    const Ups ups = element->ups;
    // An ordinary device reuses the add dialog in edit mode, through the same addUpsWindow member.
    if (!isVirtualDeviceModel(ups.model_name)) {
        DialogGuard dialog(addUpsWindow, new AddUpsWindow(&availablePorts, nullptr));
        dialog->setWindowTitle(tr("Edycja UPS"));
        connectToService(dialog.get(), controller, *relay);
        dialog->editDevice(ups);
        dialog->setConfiguredUps(allDeviceRecords());
        dialog->exec();
        return;
    }
    QList<Ups> members;
    // A virtual device's members are the children of its tree element, read in tree order.
    for (int c = 0; c < element->childCount(); ++c)
        members.append(static_cast<const UpsTreeElement*>(element->child(c))->ups);
    DialogGuard dialog(addVirtualUpsWindow, new AddVirtualUpsWindow(nullptr));
    dialog->setWindowTitle(tr("Edycja wirtualny UPS"));
    connectToService(dialog.get(), controller, *relay);
    dialog->setEditMode(true);
    dialog->setPhyId(ups.id);
    dialog->setMemberDevices(members);
    // Devices already in some virtual device and all device records go to the dialog, so it can
    // offer the parallel devices that are available.
    dialog->setConfiguredUps(virtualDeviceMembers());
    dialog->displayAvailableParallelDevices(allDeviceRecords());
    dialog->exec();
}
