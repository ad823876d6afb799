#pragma once

#include "common/ups.h"
#include "panel/base/dialogsession.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

class DialogRelay;
class UpsLogsWindow;
namespace Luminorix {
class UpsSocketController;
}
namespace Ui {
class LoggingConfigurationWindow;
}

// What the service logs for one UPS: which of its three logs (parameters,
// messages, power compensation), the largest log file and the interval. Edits
// the log fields of a copy of the UPS's record and sends the whole record back
// on OK; opens the viewer of each log that was on when the dialog opened.
class LoggingConfigurationWindow : public QDialog
{
    Q_OBJECT

public:
    explicit LoggingConfigurationWindow(QWidget* parent = nullptr);
    ~LoggingConfigurationWindow() override;

    // The controller (not owned) that OK and the log viewers use.
    void setSocketController(Luminorix::UpsSocketController* controller);
    void setUpsConfiguration(const Luminorix::Utils::Ups& ups);
    // The service's device records: the dialog's own, when it asked again.
    void setDeviceRecords(const QVector<Luminorix::Utils::Ups>& records);

public slots:
    // Opens the viewer of the log whose button sent the click, with its first page.
    void showLogsButtonClickHandler();
    // Sends the record with the edited log fields, then closes; no answer is awaited.
    void accept() override;
    void reject() override;

private:
    // The log fields of a record as the form would show them, or as the form holds them.
    DialogSession::Values valuesOf(const Luminorix::Utils::Ups& record) const;
    DialogSession::Values formValues() const;
    void showValues(const DialogSession::Values& values);

    Ui::LoggingConfigurationWindow* ui;
    UpsLogsWindow* upsLogsWindow = nullptr; // the viewer, while it runs
    QPointer<Luminorix::UpsSocketController> controller;
    DialogSession* session = nullptr;
    Luminorix::Utils::Ups ups;
};

// The controller for OK and the viewers, and the device records read again after a break.
void connectToService(LoggingConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay);
