/*
 * Edits the logging settings of one UPS record: the interval, the file size and which of three
 * logs are on, kept in log_params as a bit mask. setSocketController must come first to create the
 * DialogSession; setUpsConfiguration then fills the form and gives the session its baseline, and
 * later device lists refresh it through setDeviceRecords. valuesOf and formValues turn record and
 * form into the same keyed texts so the session can tell edits apart. accept saves a changed copy
 * of the record through the session, and each log's button opens a viewer for that log type.
 */
#include "loggingconfigurationwindow.h"

#include "link/upssocketcontroller.h"
#include "panel/base/devicecheck.h"
#include "panel/base/dialogguard.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "ui_loggingconfigurationwindow.h"
#include "upslogswindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The bits of log_params; any other bit is ignored and never written.
const int parametersLog = 1;
const int messagesLog = 2;
// Counts only when the record has power_compensation; otherwise it is neither shown nor written.
const int compensationLog = 4;

struct LogKind
{
    const char* button;
    const char* title;
    const char* type;
};

// Matched against the clicked button's object name; the title is translated in this class's
// context and the type goes to the viewer.
const LogKind logKinds[] = {
    {"showDataButton", QT_TRANSLATE_NOOP("LoggingConfigurationWindow", "Przegląd danych"), "parameters"},
    {"showEventsButton", QT_TRANSLATE_NOOP("LoggingConfigurationWindow", "Przegląd komunikatów"), "messages"},
    {"showCompensationButton", QT_TRANSLATE_NOOP("LoggingConfigurationWindow", "Przegląd kompensacji"),
     "compensation"},
};
} // namespace

LoggingConfigurationWindow::LoggingConfigurationWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::LoggingConfigurationWindow)
{
    ui->setupUi(this);
    fixSizeToFont(this);
    // Larger fonts need wider rows than the form's.
    growWindowToText(this, ui->groupBox);
}

LoggingConfigurationWindow::~LoggingConfigurationWindow()
{
    delete ui;
}

// Replaces any earlier session. The session reads the form through formValues, shows values
// through showValues, and to read again asks for the model list, whose answer reaches
// setDeviceRecords.
void LoggingConfigurationWindow::setSocketController(Luminorix::UpsSocketController* socketController)
{
    controller = socketController;
    delete session;
    session = new DialogSession(this, socketController);
    DialogSession::Work work;
    work.current = [this] { return formValues(); };
    work.show = [this](const DialogSession::Values& values) { showValues(values); };
    work.readAgain = [this] {
        if (controller)
            controller->getUpsModelList();
    };
    session->setWork(work);
    session->setSaveButton(ui->buttonBox->button(QDialogButtonBox::Ok));
}

// Turns a record into what the form would show, so an untouched form compares equal. Example:
// log_params "5" gives parameters 1, messages 0 and compensation 1, or 0 when power_compensation
// is off; a non-number interval reads as 0 and is raised to the spin box minimum.
DialogSession::Values LoggingConfigurationWindow::valuesOf(const Luminorix::Utils::Ups& record) const
{
    const int mask = record.log_params.toInt();
    const auto clamped = [](const QSpinBox* box, const QString& text) {
        return QString::number(qBound(box->minimum(), text.toInt(), box->maximum()));
    };
    const auto bit = [mask](int log) { return QString::number((mask & log) ? 1 : 0); };
    return {{QStringLiteral("log_time_interval"), clamped(ui->intervalSpinBox, record.log_time_interval)},
            {QStringLiteral("log_file_size"), clamped(ui->fileSizeSpinBox, record.log_file_size)},
            {QStringLiteral("parameters"), bit(parametersLog)},
            {QStringLiteral("messages"), bit(messagesLog)},
            {QStringLiteral("compensation"),
             record.power_compensation ? bit(compensationLog) : QStringLiteral("0")}};
}

// Same keys and number forms as valuesOf, with compensation fixed at 0 on a device without it.
DialogSession::Values LoggingConfigurationWindow::formValues() const
{
    const auto on = [](const QCheckBox* box) { return QString::number(box->isChecked() ? 1 : 0); };
    return {{QStringLiteral("log_time_interval"), QString::number(ui->intervalSpinBox->value())},
            {QStringLiteral("log_file_size"), QString::number(ui->fileSizeSpinBox->value())},
            {QStringLiteral("parameters"), on(ui->parametersCheckBox)},
            {QStringLiteral("messages"), on(ui->messagesCheckBox)},
            {QStringLiteral("compensation"),
             ups.power_compensation ? on(ui->compensationCheckBox) : QStringLiteral("0")}};
}

void LoggingConfigurationWindow::showValues(const DialogSession::Values& values)
{
    ui->intervalSpinBox->setValue(values.value(QStringLiteral("log_time_interval")).toInt());
    ui->fileSizeSpinBox->setValue(values.value(QStringLiteral("log_file_size")).toInt());
    // Only the exact text 1 ticks a box; anything else unticks it.
    ui->parametersCheckBox->setChecked(values.value(QStringLiteral("parameters")) == QLatin1String("1"));
    ui->messagesCheckBox->setChecked(values.value(QStringLiteral("messages")) == QLatin1String("1"));
    ui->compensationCheckBox->setChecked(values.value(QStringLiteral("compensation")) == QLatin1String("1"));
    session->refresh();
}

// Ignored until the session has read a baseline; only the first record with the dialog's id is
// taken, and a list without it changes nothing.
void LoggingConfigurationWindow::setDeviceRecords(const QVector<Luminorix::Utils::Ups>& records)
{
    if (!session || !session->isRead())
        return;
    for (const Luminorix::Utils::Ups& record : records) {
        if (record.id != ups.id)
            continue;
        // Every other field goes back as the service holds it now.
        ups = record;
        session->read(valuesOf(record));
        return;
    }
}

void LoggingConfigurationWindow::setUpsConfiguration(const Luminorix::Utils::Ups& record)
{
    ups = record;
    // Not a number reads as 0; the spin boxes clamp into their ranges.
    ui->fileSizeSpinBox->setValue(ups.log_file_size.toInt());
    ui->intervalSpinBox->setValue(ups.log_time_interval.toInt());

    const bool compensation = ups.power_compensation;
    ui->compensationCheckBox->setVisible(compensation);
    ui->showCompensationButton->setVisible(compensation);

    // A set bit ticks its box; a clear bit leaves the box as it stands.
    const int mask = ups.log_params.toInt();
    if (mask & parametersLog)
        ui->parametersCheckBox->setChecked(true);
    if (mask & messagesLog)
        ui->messagesCheckBox->setChecked(true);
    if (compensation && (mask & compensationLog))
        ui->compensationCheckBox->setChecked(true);

    // A log can be viewed only if it was on when the dialog opened: ticking a
    // box later does not open its viewer.
    ui->showDataButton->setEnabled(ui->parametersCheckBox->isChecked());
    ui->showEventsButton->setEnabled(ui->messagesCheckBox->isChecked());
    ui->showCompensationButton->setEnabled(ui->compensationCheckBox->isChecked());
    // With no session yet the form is filled but no baseline is read, so setSocketController must
    // come first.
    if (session)
        session->read(valuesOf(ups));
}

void LoggingConfigurationWindow::accept()
{
    // Built from the held record so every field but the log ones goes back unchanged. Example:
    // parameters and compensation ticked on a device with compensation give mask 1 | 4 = 5.
    Luminorix::Utils::Ups record = ups;
    record.log_time_interval = QString::number(ui->intervalSpinBox->value());
    record.log_file_size = QString::number(ui->fileSizeSpinBox->value());
    int mask = 0;
    if (ui->parametersCheckBox->isChecked())
        mask |= parametersLog;
    if (ui->messagesCheckBox->isChecked())
        mask |= messagesLog;
    if (record.power_compensation && ui->compensationCheckBox->isChecked())
        mask |= compensationLog;
    record.log_params = QString::number(mask);
    // The record names its device by id, which after a restart may be another's.
    if (!DeviceCheck::confirmListed(this, controller, {ups.id, ups.model_name}))
        return;
    // When there is no session or its save returns false the dialog stays open; on success the
    // saved record becomes the held one for later comparisons.
    if (!session || !session->save([this, &record] { controller->changeLogConfig(record); }))
        return;
    ups = record;
    QDialog::accept();
}

void LoggingConfigurationWindow::reject()
{
    // Closes only when there is no session or the session allows dropping the edits.
    if (!session || session->mayDiscard())
        QDialog::reject();
}

void LoggingConfigurationWindow::showLogsButtonClickHandler()
{
    // Called other than from a button, the name is empty and matches no kind, so nothing opens.
    const QString button = sender() ? sender()->objectName() : QString();
    for (const LogKind& kind : logKinds) {
        if (button != QLatin1String(kind.button))
            continue;
        DialogGuard<UpsLogsWindow> viewer(upsLogsWindow, new UpsLogsWindow(nullptr));
        viewer->setWindowTitle(tr(kind.title));
        viewer->setLogType(QLatin1String(kind.type));
        connectToService(viewer.get(), controller);
        viewer->setDevice({ups.id, ups.model_name});
        // The first page is asked for before the viewer shows; it arrives in its loop.
        viewer->requestFirstPage();
        viewer->exec();
        return;
    }
}

void connectToService(LoggingConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay: it hears nothing the window forwards*/)
{
    // The session exists before the list answers are connected, as setDeviceRecords needs one.
    dialog->setSocketController(controller);
    QObject::connect(controller, &Luminorix::UpsSocketController::upsModelMessageReceived, dialog,
                     &LoggingConfigurationWindow::setDeviceRecords);
}
