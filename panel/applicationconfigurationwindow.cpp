/*
 * Edits the application settings the service holds, with the SMTP part of the form built in code
 * and the rest from the designer form. Once setSocketController has given it a link, the window
 * asks the service for its settings and asks again through an AnswerWait until
 * setApplicationConfigurationFromIni fills the form; the action buttons stay disabled until then.
 * A DialogSession follows the form as a flat key/value map (formValues, showValues), sends the
 * save on OK and decides whether unsaved changes may be dropped. connectToService routes the
 * controller's replies, the test mail and the relay's busy reports to one window.
 */
#include "applicationconfigurationwindow.h"

#include "common/localsettings.h"
#include "common/widgets/messagebox.h"
#include "common/widgets/receivedtext.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogguard.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formaccess.h"
#include "panel/base/formfit.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "smtptestwindow.h"
#include "ui_applicationconfigurationwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>
#include <QVector>

namespace {
const QString exampleServer = QStringLiteral("smtp.example.com");
const QString exampleAddress = QStringLiteral("ups@example.com");
// Set on a line edit that fails validateSmtpFields and cleared again once it passes.
const QString faultyFieldStyle = QStringLiteral("background-color: red;");

// Stored as the item data of securityTypeCombo and used as indexes into smtpSecurityNames() by
// showSmtpConfig and readSmtpConfig, so the mapping relies on these values following that list's
// order.
enum SecurityData
{
    SecurityNone = 0,
    SecurityTls = 1,
    SecuritySsl = 2
};
} // namespace

ApplicationConfigurationWindow::ApplicationConfigurationWindow(
    QList<Luminorix::Utils::SerialPort>* availablePorts,
    const QList<Luminorix::Utils::Ups>& virtualDeviceMembers, const QList<Luminorix::Utils::Ups>& allUpses,
    const DialogRelay& relay, QWidget* parent)
    : QDialog(parent), ui(new Ui::ApplicationConfigurationWindow), smtpLayout(new QVBoxLayout),
      securityTypeLabel(new QLabel), securityTypeCombo(new QComboBox), serverLabel(new QLabel),
      serverEdit(new QLineEdit), portLabel(new QLabel), portEdit(new QLineEdit),
      senderAddressLabel(new QLabel), senderAddressEdit(new QLineEdit), timeoutLabel(new QLabel),
      timeoutEdit(new QLineEdit), authenticationBox(new QCheckBox), userLabel(new QLabel),
      userEdit(new QLineEdit), passwordLabel(new QLabel), passwordEdit(new QLineEdit),
      testSmtpButton(new QPushButton), securityTypeRow(new QHBoxLayout), serverRow(new QHBoxLayout),
      senderAddressRow(new QHBoxLayout), timeoutRow(new QHBoxLayout), userRow(new QHBoxLayout),
      passwordRow(new QHBoxLayout), testRow(new QHBoxLayout),
      emailExpression(QStringLiteral(R"(^[\w!#$%&'*+/=?`{|}~^-]+(?:\.[\w!#$%&'*+/=?`{|}~^-]+)*@)"
                                     R"((?:[a-zA-Z0-9-]+\.)+[a-zA-Z]{2,6}$)"),
                      Qt::CaseSensitive, QRegExp::RegExp),
      availablePorts(availablePorts), virtualDeviceMembers(virtualDeviceMembers), allUpses(allUpses),
      relay(relay), configurationWait(new AnswerWait(this, configurationAnswerMs, "configurationWait"))
{
    ui->setupUi(this);
    ReceivedText::tipWhole(ui->logDirPathEdit);
    // Both a timeout and the link coming back lead to askAgainIfUnfilled, which asks again only
    // while no settings have arrived.
    connect(configurationWait, &AnswerWait::expired, this,
            &ApplicationConfigurationWindow::askAgainIfUnfilled);
    connect(configurationWait, &AnswerWait::linkBack, this,
            &ApplicationConfigurationWindow::askAgainIfUnfilled);
    // The group box takes ownership of smtpLayout and, through it, of every widget buildSmtpLayout
    // adds.
    ui->smtpConfigurationGroup->setLayout(smtpLayout);
    buildSmtpLayout();
    // Top to bottom as the form reads: the SMTP fields, made in code, came last.
    FormAccess::setTabOrder({ui->addUpsButton, ui->addVirtualUpsButton, ui->openDirButton, ui->logDirPathEdit,
                             ui->runOnBootBox, ui->checkUpdatesBox, securityTypeCombo, serverEdit, portEdit,
                             senderAddressEdit, timeoutEdit, authenticationBox, userEdit, passwordEdit,
                             testSmtpButton, ui->buttonBox});
    fixSizeToFont(this);
    // Matches the user and password fields to the still unticked checkbox before any settings
    // arrive.
    setAuthenticationFieldsEnabled();
    // With no session yet this disables OK as well, and sets serviceBusy true until the settings
    // arrive or the relay reports a free service.
    setEnabledButtons(false);
    connect(authenticationBox, &QCheckBox::stateChanged, this,
            &ApplicationConfigurationWindow::slotSmtpAuthenticationChanged);
    connect(testSmtpButton, &QPushButton::released, this,
            &ApplicationConfigurationWindow::sendTestMailButtonClickHandler);
    // clicked and activated come from the user only, never from the form being filled.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // Only checkable buttons are recorded, since only their checked state is put back in
        // setApplicationConfigurationFromIni.
        if (button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, [this, button] { chosenByUser.insert(button); });
    }
    // A combo box counts as chosen once the user activates an item, even the item that was already
    // current.
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, QOverload<int>::of(&QComboBox::activated), this,
                [this, box] { chosenByUser.insert(box); });
}

ApplicationConfigurationWindow::~ApplicationConfigurationWindow()
{
    // Only ui is freed by hand; every other widget goes with the Qt parent tree.
    delete ui;
}

// Builds the SMTP group as rows of label and field separated by 10 px, and gives each widget made
// in code an object name equal to its member's name.
void ApplicationConfigurationWindow::buildSmtpLayout()
{
    const QList<QPair<QWidget*, const char*>> names = {{securityTypeLabel, "securityTypeLabel"},
                                                       {securityTypeCombo, "securityTypeCombo"},
                                                       {serverLabel, "serverLabel"},
                                                       {serverEdit, "serverEdit"},
                                                       {portLabel, "portLabel"},
                                                       {portEdit, "portEdit"},
                                                       {senderAddressLabel, "senderAddressLabel"},
                                                       {senderAddressEdit, "senderAddressEdit"},
                                                       {timeoutLabel, "timeoutLabel"},
                                                       {timeoutEdit, "timeoutEdit"},
                                                       {authenticationBox, "authenticationBox"},
                                                       {userLabel, "userLabel"},
                                                       {userEdit, "userEdit"},
                                                       {passwordLabel, "passwordLabel"},
                                                       {passwordEdit, "passwordEdit"},
                                                       {testSmtpButton, "testSmtpButton"}};
    for (const auto& name : names)
        name.first->setObjectName(QLatin1String(name.second));

    securityTypeLabel->setText(tr("Szyfrowanie połączenia"));
    securityTypeCombo->setEditable(false);
    // The security type travels as item data, not as the index: showSmtpConfig finds it with
    // findData and readSmtpConfig reads it back with currentData.
    securityTypeCombo->addItem(tr("Brak"), int(SecurityNone));
    securityTypeCombo->addItem(tr("TLS"), int(SecurityTls));
    securityTypeCombo->addItem(tr("SSL"), int(SecuritySsl));
    securityTypeRow->addWidget(securityTypeLabel);
    securityTypeRow->addWidget(securityTypeCombo);
    securityTypeRow->addStretch(1);
    smtpLayout->addLayout(securityTypeRow);
    smtpLayout->addSpacing(10);

    serverLabel->setText(tr("Serwer SMTP"));
    serverEdit->setPlaceholderText(exampleServer);
    portLabel->setText(tr("Port"));
    // hasAcceptableInput is false for empty or out-of-range text, and validateSmtpFields then
    // shows this field's tooltip as the reason.
    portEdit->setValidator(new QIntValidator(0, 65535, portEdit));
    portEdit->setToolTip(tr("Zakres: 0-65535"));
    portEdit->setPlaceholderText(QStringLiteral("25"));
    // Five digits whole, whatever the font; the address beside it its own room.
    const int portWidth = portEdit->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + 12;
    portEdit->setMinimumWidth(portWidth);
    portEdit->setMaximumWidth(qMax(50, portWidth));
    // Keeps the server field at its hinted width when the row is squeezed.
    serverEdit->setMinimumWidth(serverEdit->sizeHint().width());
    serverRow->addWidget(serverLabel);
    serverRow->addWidget(serverEdit);
    serverRow->addSpacing(10);
    serverRow->addWidget(portLabel);
    serverRow->addWidget(portEdit);
    smtpLayout->addLayout(serverRow);
    smtpLayout->addSpacing(10);

    senderAddressLabel->setText(tr("Adres e-mail"));
    // hasAcceptableInput is true only for text that wholly matches emailExpression, so an empty
    // address also fails validateSmtpFields unless the whole form is exempt.
    senderAddressEdit->setValidator(new QRegExpValidator(emailExpression, senderAddressEdit));
    senderAddressEdit->setPlaceholderText(exampleAddress);
    senderAddressRow->addWidget(senderAddressLabel);
    senderAddressRow->addWidget(senderAddressEdit);
    smtpLayout->addLayout(senderAddressRow);
    smtpLayout->addSpacing(10);

    timeoutLabel->setText(tr("Limit czasu operacji"));
    // hasAcceptableInput is false for an empty field or for values such as 5 or 121.
    timeoutEdit->setValidator(new QIntValidator(10, 120, timeoutEdit));
    timeoutEdit->setToolTip(tr("Zakres: 10-120 [s]"));
    timeoutEdit->setPlaceholderText(QStringLiteral("30"));
    timeoutEdit->setMaximumWidth(50);
    timeoutRow->addWidget(timeoutLabel);
    timeoutRow->addWidget(timeoutEdit);
    timeoutRow->addStretch(1);
    smtpLayout->addLayout(timeoutRow);
    smtpLayout->addSpacing(10);

    authenticationBox->setText(tr("Serwer SMTP wymaga uwierzytelnienia"));
    smtpLayout->addWidget(authenticationBox);
    smtpLayout->addSpacing(10);

    userLabel->setText(tr("Nazwa użytkownika"));
    userEdit->setPlaceholderText(exampleAddress);
    // The 10 px indent sets the user and password rows under the checkbox; the label column below
    // counts the same 10 for these two labels.
    userRow->addSpacing(10);
    userRow->addWidget(userLabel);
    userRow->addWidget(userEdit);
    smtpLayout->addLayout(userRow);

    passwordLabel->setText(tr("Hasło"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setPlaceholderText(tr("hasło"));
    passwordRow->addSpacing(10);
    passwordRow->addWidget(passwordLabel);
    passwordRow->addWidget(passwordEdit);
    smtpLayout->addLayout(passwordRow);
    smtpLayout->addStretch(1);

    // The fields of the rows share their left edge only when every label takes the
    // room of the widest, whatever the language and the font make of them.
    const QVector<QPair<QLabel*, int>> column{{securityTypeLabel, 0},  {serverLabel, 0},
                                              {senderAddressLabel, 0}, {timeoutLabel, 0},
                                              {userLabel, 10},         {passwordLabel, 10}};
    // Example: if the first four labels hint 120, 90, 100 and 140 px and user and password hint 80
    // and 60, labelWidth = max(120, 90, 100, 140, 90, 70) = 140. The first four get a minimum of
    // 140 and the indented two 130, so with the 10 px indent every field starts 140 px from its
    // row's edge.
    int labelWidth = 0;
    for (const auto& label : column)
        labelWidth = qMax(labelWidth, label.first->minimumSizeHint().width() + label.second);
    for (const auto& label : column)
        label.first->setMinimumWidth(labelWidth - label.second);

    testSmtpButton->setText(tr("Testuj ustawienia SMTP"));
    // A fixed 200 px width, pushed to the right edge by the stretch in testRow.
    testSmtpButton->setMinimumWidth(200);
    testSmtpButton->setMaximumWidth(200);
    testRow->addStretch(1);
    testRow->addWidget(testSmtpButton);
    smtpLayout->addLayout(testRow);
}

namespace {
using Values = DialogSession::Values;

// Returns the list's own spelling of type, matched without regard to case, so a value from the
// service and one read back from the form are equal in the session's map.
QString securityName(const QString& type)
{
    const QStringList& names = Luminorix::Utils::smtpSecurityNames();
    for (const QString& name : names) {
        if (type.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    }
    // What the form shows for an unknown type.
    return names.at(1);
}

// Booleans travel in Values as "1" or "0"; showValues turns only "1" back into true.
QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Flattens a configuration into the map the session compares and shows. check_updates is passed in
// from the local settings, not from the service, and orvendesk_path has no key, so it never counts
// as a change.
Values valuesOf(const Luminorix::Utils::ApplicationConfiguration& configuration, bool checkUpdates)
{
    const Luminorix::Utils::SmtpConfig& smtp = configuration.smtp;
    return {{QStringLiteral("security_type"), securityName(smtp.security_type)},
            {QStringLiteral("server"), smtp.server},
            {QStringLiteral("port"), QString::number(smtp.port)},
            {QStringLiteral("sender_address"), smtp.sender_address},
            {QStringLiteral("timeout"), QString::number(smtp.timeout)},
            {QStringLiteral("authentication"), onOff(smtp.authentication)},
            {QStringLiteral("user"), smtp.user},
            {QStringLiteral("pass"), smtp.pass},
            {QStringLiteral("log_files_path"), configuration.log_files_path},
            {QStringLiteral("run_on_boot"), onOff(configuration.run_on_boot)},
            {QStringLiteral("check_updates"), onOff(checkUpdates)}};
}
} // namespace

// Reads the form into a fresh configuration, so fields the form does not show keep their defaults
// and, lacking keys, never reach the map.
DialogSession::Values ApplicationConfigurationWindow::formValues()
{
    Luminorix::Utils::ApplicationConfiguration configuration;
    readSmtpConfig(configuration.smtp);
    configuration.log_files_path = ui->logDirPathEdit->text();
    configuration.run_on_boot = ui->runOnBootBox->isChecked();
    return valuesOf(configuration, ui->checkUpdatesBox->isChecked());
}

// Starts from the last service settings, so fields the map does not cover keep their stored
// values; toInt turns a non-numeric port or timeout into 0. Ends by letting the session
// re-evaluate OK.
void ApplicationConfigurationWindow::showValues(const DialogSession::Values& values)
{
    Luminorix::Utils::ApplicationConfiguration configuration = applicationConfiguration;
    Luminorix::Utils::SmtpConfig& smtp = configuration.smtp;
    smtp.security_type = values.value(QStringLiteral("security_type"));
    smtp.server = values.value(QStringLiteral("server"));
    smtp.port = values.value(QStringLiteral("port")).toInt();
    smtp.sender_address = values.value(QStringLiteral("sender_address"));
    smtp.timeout = values.value(QStringLiteral("timeout")).toInt();
    smtp.authentication = values.value(QStringLiteral("authentication")) == QLatin1String("1");
    smtp.user = values.value(QStringLiteral("user"));
    smtp.pass = values.value(QStringLiteral("pass"));
    showSmtpConfig(smtp);
    ui->logDirPathEdit->setText(values.value(QStringLiteral("log_files_path")));
    ui->runOnBootBox->setChecked(values.value(QStringLiteral("run_on_boot")) == QLatin1String("1"));
    ui->checkUpdatesBox->setChecked(values.value(QStringLiteral("check_updates")) == QLatin1String("1"));
    enableOk();
}

// Without this call requestApplicationConfiguration does nothing and OK stays disabled. The work
// tells the session how to read the form, show values, ask the service again, and that saving is
// allowed only while serviceBusy is false.
void ApplicationConfigurationWindow::setSocketController(Luminorix::UpsSocketController* controller)
{
    socketController = controller;
    // Asked again only once the link no longer awaits the settings: a slow
    // service is not asked twice, one that went past them is.
    configurationWait->follow(controller, "application_configuration");
    // Deleting a null pointer does nothing, so the first call needs no check; later calls replace
    // the session.
    delete session;
    session = new DialogSession(this, controller);
    DialogSession::Work work;
    work.current = [this] { return formValues(); };
    work.show = [this](const DialogSession::Values& values) { showValues(values); };
    work.readAgain = [this] { requestApplicationConfiguration(); };
    work.complete = [this] { return !serviceBusy; };
    session->setWork(work);
    // By role: the label of OK differs with the translation.
    session->setSaveButton(ui->buttonBox->button(QDialogButtonBox::Ok));
}

// Without a session OK is disabled outright; with one, the session decides.
void ApplicationConfigurationWindow::enableOk()
{
    if (session)
        session->refresh();
    else if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(false);
}

// The request goes out with this window as the asker, so connectToService can match the reply to
// it; the wait is started only after the request is sent.
void ApplicationConfigurationWindow::requestApplicationConfiguration()
{
    if (!socketController)
        return;
    socketController->askAs(this, [this] { socketController->getApplicationConfiguration(); });
    configurationWait->start();
}

// Once settings have arrived, a timeout or a returning link sends nothing.
void ApplicationConfigurationWindow::askAgainIfUnfilled()
{
    if (!configurationReceived)
        requestApplicationConfiguration();
}

void ApplicationConfigurationWindow::setEnabledButtons(bool enabled)
{
    // Nothing may be sent before the service's own settings are in the form:
    // OK would overwrite them with blanks. After the session ended OK stays, and
    // offers the log-in.
    serviceBusy = !enabled;
    enableOk();
    // serviceBusy follows the argument alone, but the buttons also wait for configurationReceived,
    // so a free service reported before the reply still leaves them off.
    enabled = enabled && configurationReceived;
    for (QWidget* button :
         QList<QWidget*>{ui->addUpsButton, ui->addVirtualUpsButton, ui->openDirButton, testSmtpButton})
        button->setEnabled(enabled);
}

// Handles three cases. A repeat reply that the session awaits goes to session->read alone. The
// first reply fills the form, puts back what the user changed and reads into the session. A later
// reply does the same but resets the session's base, so the user's edits stay as changes.
void ApplicationConfigurationWindow::setApplicationConfigurationFromIni(
    Luminorix::Utils::ApplicationConfiguration appConf)
{
    // Asked again after a break in the session: the record merges it with what the user changed.
    if (configurationReceived && session && session->awaitsRead()) {
        // Stops the retries and keeps the new settings as the base that storeConfiguration and
        // showValues start from.
        configurationWait->stop();
        applicationConfiguration = appConf;
        session->read(valuesOf(appConf, LocalSettings().checkUpdates()));
        return;
    }
    // What the user typed, ticked or chose before the reply came stays.
    QList<QPair<QLineEdit*, QString>> typed;
    // setText clears a line edit's modified flag, so only text the user typed (or
    // openButtonClickHandler and the restore below marked) is kept.
    const QList<QLineEdit*> edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        if (edit->isModified())
            typed.append({edit, edit->text()});
    }
    QList<QPair<QAbstractButton*, bool>> ticked;
    QList<QPair<QComboBox*, int>> chosen;
    // chosenByUser holds only the checkable buttons and combo boxes linked in the constructor.
    for (QWidget* widget : qAsConst(chosenByUser)) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            ticked.append({button, button->isChecked()});
        else if (auto* box = qobject_cast<QComboBox*>(widget))
            chosen.append({box, box->currentIndex()});
    }
    // These setText calls clear the modified flags; the loop below restores text and flag
    // together, so a later reply keeps the user's text as well.
    showSmtpConfig(appConf.smtp);
    ui->runOnBootBox->setChecked(appConf.run_on_boot);
    ui->logDirPathEdit->setText(appConf.log_files_path);
    // check_updates is a local setting and is not part of the service reply.
    ui->checkUpdatesBox->setChecked(LocalSettings().checkUpdates());
    for (const auto& field : qAsConst(typed)) {
        field.first->setText(field.second);
        field.first->setModified(true);
    }
    for (const auto& box : qAsConst(ticked))
        box.first->setChecked(box.second);
    for (const auto& box : qAsConst(chosen))
        box.first->setCurrentIndex(box.second);
    // Matches the credential fields to the checkbox as it ends up after the restore.
    setAuthenticationFieldsEnabled();
    applicationConfiguration = appConf;
    configurationWait->stop();
    // What is typed stays a change, measured from the service's newest values.
    if (session && configurationReceived)
        session->reset(valuesOf(appConf, LocalSettings().checkUpdates()));
    else if (session)
        session->read(valuesOf(appConf, LocalSettings().checkUpdates()));
    // Set only after the session calls, so the first reply takes the read branch and later ones
    // the reset branch.
    configurationReceived = true;
    // With configurationReceived now true, this also enables the action buttons.
    setEnabledButtons(true);
}

// The dialog stays open when a session exists and refuses to drop the unsaved changes.
void ApplicationConfigurationWindow::reject()
{
    if (!session || session->mayDiscard())
        QDialog::reject();
}

// A form with all four required SMTP fields empty passes, so settings without mail can be saved;
// partly filled fields, or a failed save, keep the dialog open.
void ApplicationConfigurationWindow::accept()
{
    if (!validateSmtpFields(true))
        return;
    if (!storeConfiguration())
        return;
    QDialog::accept();
}

// A device added from here closes the settings too, without storing them: the
// base accept, not ours.
void ApplicationConfigurationWindow::addUpsButtonClickHandler()
{
    DialogGuard dialog(addUpsWindow, new AddUpsWindow(availablePorts, nullptr));
    dialog->setWindowTitle(tr("Nowy UPS"));
    connectToService(dialog.get(), socketController, relay);
    dialog->setConfiguredUps(allUpses);
    dialog->setUserDefinedName(QString());
    if (dialog->exec() == QDialog::Accepted)
        QDialog::accept();
}

void ApplicationConfigurationWindow::addVirtualUpsButtonClickHandler()
{
    DialogGuard dialog(addVirtualUpsWindow, new AddVirtualUpsWindow(nullptr));
    dialog->setConfiguredUps(virtualDeviceMembers);
    connectToService(dialog.get(), socketController, relay);
    dialog->setWindowTitle(tr("Wirtualny UPS"));
    dialog->displayAvailableParallelDevices(allUpses);
    if (dialog->exec() == QDialog::Accepted)
        QDialog::accept();
}

// A cancelled choice returns an empty string and leaves the path unchanged.
void ApplicationConfigurationWindow::openButtonClickHandler()
{
    const QString directory =
        QFileDialog::getExistingDirectory(this, tr("Wybierz katalog"), QString(), QFileDialog::ShowDirsOnly);
    if (!directory.isEmpty()) {
        ui->logDirPathEdit->setText(directory);
        // Chosen by the user: a late reply leaves it.
        ui->logDirPathEdit->setModified(true);
    }
}

// Validates strictly, so an all-empty form fails here, then sends the SMTP values now in the form,
// not the stored ones.
void ApplicationConfigurationWindow::sendTestMailButtonClickHandler()
{
    if (!validateSmtpFields(false))
        return;
    Luminorix::Utils::SmtpConfig config;
    readSmtpConfig(config);
    // The window exists before the request: the reports are its own, never a
    // closed test's.
    DialogGuard dialog(smtpTestWindow, new SmtpTestWindow(this));
    connectToService(dialog.get(), socketController, relay);
    if (!session || !socketController)
        return;
    // The test window is shown only if the session reports the request as sent.
    bool sent = false;
    socketController->askAs(
        dialog.get(), [&] { sent = session->sendAwaited([this, &config] { emit SendTestMail(config); }); });
    if (!sent)
        return;
    dialog->exec();
}

void ApplicationConfigurationWindow::slotSmtpAuthenticationChanged(int)
{
    setAuthenticationFieldsEnabled();
}

// Marks each faulty field red with a reason and clears the marks on the others; focus goes to the
// first faulty field in form order.
bool ApplicationConfigurationWindow::validateSmtpFields(bool allowAllEmpty)
{
    const bool allEmpty = serverEdit->text().isEmpty() && portEdit->text().isEmpty() &&
                          senderAddressEdit->text().isEmpty() && timeoutEdit->text().isEmpty();
    // Example: with the server filled and the port empty the form is not all empty, so the empty
    // port is marked even on OK.
    const bool exempt = allEmpty && allowAllEmpty;

    struct Check
    {
        QLineEdit* field;
        bool faulty;
        QString why;
    };
    const QList<Check> fields = {
        {serverEdit, serverEdit->text().isEmpty(), tr("Pole nie może być puste")},
        {portEdit, !portEdit->hasAcceptableInput(), portEdit->toolTip()},
        {senderAddressEdit, !senderAddressEdit->hasAcceptableInput(), tr("Nieprawidłowy adres e-mail")},
        {timeoutEdit, !timeoutEdit->hasAcceptableInput(), timeoutEdit->toolTip()}};
    QLineEdit* firstFault = nullptr;
    for (const Check& check : fields) {
        if (check.faulty && !exempt) {
            check.field->setStyleSheet(faultyFieldStyle);
            FormAccess::markInvalid(check.field, check.why);
            // Keeps the first fault in list order, so focus lands on the topmost faulty field.
            firstFault = firstFault ? firstFault : check.field;
        } else {
            check.field->setStyleSheet(QString());
            FormAccess::markInvalid(check.field, QString());
        }
    }
    if (firstFault)
        firstFault->setFocus(Qt::OtherFocusReason);
    return !firstFault;
}

// Any security type other than the None and SSL names, an unknown or empty one included, is shown
// as TLS. Port and timeout are written as numbers, so a 0 shows as "0" and not as the placeholder.
void ApplicationConfigurationWindow::showSmtpConfig(const Luminorix::Utils::SmtpConfig& config)
{
    const QStringList& names = Luminorix::Utils::smtpSecurityNames();
    int data = SecurityTls;
    if (config.security_type.compare(names.at(SecurityNone), Qt::CaseInsensitive) == 0)
        data = SecurityNone;
    else if (config.security_type.compare(names.at(SecuritySsl), Qt::CaseInsensitive) == 0)
        data = SecuritySsl;
    // findData matches the int that buildSmtpLayout stored; if nothing matches, the current choice
    // stays.
    const int index = securityTypeCombo->findData(data, Qt::UserRole);
    if (index >= 0)
        securityTypeCombo->setCurrentIndex(index);

    serverEdit->setText(config.server);
    portEdit->setText(QString::number(config.port));
    senderAddressEdit->setText(config.sender_address);
    timeoutEdit->setText(QString::number(config.timeout));
    authenticationBox->setChecked(config.authentication);
    userEdit->setText(config.user);
    passwordEdit->setText(config.pass);
    setAuthenticationFieldsEnabled();
}

// Item data that is missing or not an int gives the None name.
void ApplicationConfigurationWindow::readSmtpConfig(Luminorix::Utils::SmtpConfig& config)
{
    const QStringList& names = Luminorix::Utils::smtpSecurityNames();
    bool convertible = false;
    const int data = securityTypeCombo->currentData(Qt::UserRole).toInt(&convertible);
    if (!convertible || data == SecurityNone)
        config.security_type = names.at(SecurityNone);
    else if (data == SecuritySsl)
        config.security_type = names.at(SecuritySsl);
    else
        config.security_type = names.at(SecurityTls);

    config.server = serverEdit->text();
    // toInt gives 0 for empty or invalid text, so an all-empty form saves a port and timeout of 0.
    config.port = portEdit->text().toInt(nullptr, 10);
    config.sender_address = senderAddressEdit->text();
    config.timeout = timeoutEdit->text().toInt(nullptr, 10);
    config.authentication = authenticationBox->isChecked();
    config.user = userEdit->text();
    config.pass = passwordEdit->text();
}

// Starts from the last service settings so fields the form lacks keep their values, adds the
// program's own path and saves through the session. The new settings are kept, and the update
// check stored locally, only after the session accepts. Returns false, which keeps the dialog
// open, when there is no session or it refuses.
bool ApplicationConfigurationWindow::storeConfiguration()
{
    Luminorix::Utils::ApplicationConfiguration configuration = applicationConfiguration;
    configuration.run_on_boot = ui->runOnBootBox->isChecked();
    // toNativeSeparators gives backslashes on Windows.
    configuration.orvendesk_path = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    configuration.log_files_path = ui->logDirPathEdit->text();
    readSmtpConfig(configuration.smtp);

    // The link escapes every text field, the two paths included.
    if (!session || !session->save([this, &configuration] {
            socketController->sendApplicationConfiguration(configuration);
        }))
        return false;
    applicationConfiguration = configuration;
    LocalSettings settings;
    settings.setCheckUpdates(ui->checkUpdatesBox->isChecked());
    // A failed local save is only reported: the service settings are already sent and accept still
    // closes the dialog.
    if (!settings.save())
        showMessageBox(LocalSettings::unsavedTitle(), LocalSettings::unsavedText());
    return true;
}

// Disabled fields keep their text, and readSmtpConfig still reads it.
void ApplicationConfigurationWindow::setAuthenticationFieldsEnabled()
{
    const bool enabled = authenticationBox->isChecked();
    userEdit->setEnabled(enabled);
    passwordEdit->setEnabled(enabled);
}

// Binds one window to one controller. A settings reply reaches the window only if the controller's
// question record hands it to this window; if it was instead set aside for this window, the window
// asks again while still unfilled. Test mail goes to the controller, and the relay's busy reports
// switch the buttons.
void connectToService(ApplicationConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay)
{
    using Controller = Luminorix::UpsSocketController;
    using Window = ApplicationConfigurationWindow;
    dialog->setSocketController(controller);
    QObject::connect(controller, &Controller::appConfifuratioReceived, dialog,
                     [dialog, controller](Luminorix::Utils::ApplicationConfiguration configuration) {
                         if (controller->questions()->take(dialog))
                             dialog->setApplicationConfigurationFromIni(configuration);
                         // Perhaps its own, perhaps a closed dialog's: the next may be told apart.
                         else if (controller->questions()->setAsideFor(dialog))
                             dialog->askAgainIfUnfilled();
                     });
    QObject::connect(dialog, &Window::SendTestMail, controller, &Controller::sendTestMail);
    // busy is inverted: a busy service disables the action buttons and sets serviceBusy, which the
    // session's complete check reads.
    QObject::connect(&relay, &DialogRelay::serviceBusy, dialog,
                     [dialog](bool busy) { dialog->setEnabledButtons(!busy); });
}
