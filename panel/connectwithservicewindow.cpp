/*
 * Dialog for the service address. It opens on the controller's host. Accepting a non-blank address
 * stores it in the local settings and switches the controller to it at once by disconnecting and
 * reconnecting. If the save fails, the new address is still used for this run, and the user is
 * told that the next start goes back to the old one.
 */
#include "connectwithservicewindow.h"

#include "common/localsettings.h"
#include "common/widgets/messagebox.h"
#include "link/upssocketcontroller.h"
#include "panel/base/formfit.h"
#include "ui_connectwithservicewindow.h"

#include <QRegularExpression>

ConnectWithServiceWindow::ConnectWithServiceWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::ConnectWithServiceWindow)
{
    ui->setupUi(this);
    fixSizeToFont(this);
}

ConnectWithServiceWindow::~ConnectWithServiceWindow()
{
    delete ui;
}

void ConnectWithServiceWindow::setSocketController(Luminorix::UpsSocketController* controller)
{
    this->controller = controller;
    // Opens on the host in use, so that a small change needs no retyping.
    if (controller) {
        ui->ipEdit->setText(controller->host());
        ui->ipEdit->selectAll();
    }
}

void ConnectWithServiceWindow::accept()
{
    const QString host = ui->ipEdit->text();
    // Matches an empty address or one made of whitespace only.
    static const QRegularExpression blank(QStringLiteral("^\\s+$|^$"));
    if (blank.match(host).hasMatch()) {
        showMessageBox(tr("Uwaga"), tr("Należy podać adres IP lub nazwę domenową komputera"));
        return;
    }
    // Taken as typed: a name the resolver rejects shows up in the connection state.
    LocalSettings settings;
    settings.setServerAddress(host);
    // The save result is only reported later: the controller switches hosts even when the save
    // failed.
    const bool saved = settings.save();
    if (controller) {
        controller->setHost(host);
        // The controller disconnects first, so the reconnect starts on the new host instead of
        // keeping the old connection.
        controller->disconnectFromService();
        controller->startReconnecting();
    }
    if (!saved)
        showMessageBox(LocalSettings::unsavedTitle(),
                       LocalSettings::unsavedText() + QLatin1Char('\n') +
                           tr("Adres %1 jest używany teraz, ale przy następnym uruchomieniu program połączy "
                              "się z poprzednim adresem.")
                               .arg(host));
    QDialog::accept();
}

void connectToService(ConnectWithServiceWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay*/)
{
    dialog->setSocketController(controller);
}
