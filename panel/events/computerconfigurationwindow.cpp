#include "computerconfigurationwindow.h"

#include "common/helpers.h"
#include "common/widgets/messagebox.h"
#include "common/widgets/receivedtext.h"
#include "link/connectiontiming.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogbuttons.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "ui_computerconfigurationwindow.h"

#include <QIcon>
#include <QMessageBox>

namespace {
const int answerTimeoutMs = 10000;
// The link keeps a silent service for as long as this waits for the digest.
static_assert(answerTimeoutMs <= Luminorix::ConnectionTiming::kBusyBoundMs, "the link gives up first");

QString withoutPort(QString address)
{
    const int colon = address.indexOf(QLatin1Char(':'));
    return colon < 0 ? address : address.left(colon);
}
} // namespace

ComputerConfigurationWindow::ComputerConfigurationWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::ComputerConfigurationWindow),
      noResponseTimer(new AnswerWait(this, answerTimeoutMs, "noResponseTimer"))
{
    ui->setupUi(this);
    giveDialogButtonIcons(ui->okButton, ui->cancelButton);
    fixSizeToFont(this);
    connect(noResponseTimer, &AnswerWait::expired, this, &ComputerConfigurationWindow::noResponseTimeout);
}

ComputerConfigurationWindow::~ComputerConfigurationWindow()
{
    delete ui;
}

void ComputerConfigurationWindow::setGroups(QStringList names)
{
    ui->groupBox->insertItems(0, names);
}

void ComputerConfigurationWindow::setConfiguredComputers(const QVector<Computer>& computers)
{
    knownAddresses.clear();
    for (const Computer& computer : computers) {
        if (!computer.computer_address.isEmpty())
            knownAddresses.append(withoutPort(computer.computer_address));
    }
}

void ComputerConfigurationWindow::setComputerAddress(QString address)
{
    ReceivedText::show(ui->computerAddressEdit, address);
}

void ComputerConfigurationWindow::lockAddressAndGroup()
{
    ui->groupBox->setEnabled(false);
    // Read-only, not disabled: a long discovered address can still be scrolled and read.
    ui->computerAddressEdit->setReadOnly(true);
    ReceivedText::tipWhole(ui->computerAddressEdit);
}

QString ComputerConfigurationWindow::computerName() const
{
    return ui->computerNameEdit->text();
}

QString ComputerConfigurationWindow::computerAddress() const
{
    return ReceivedText::of(ui->computerAddressEdit);
}

QString ComputerConfigurationWindow::password() const
{
    return ui->passwordEdit->text();
}

QString ComputerConfigurationWindow::groupName() const
{
    return ui->groupBox->currentText();
}

void ComputerConfigurationWindow::stopResponseTimer()
{
    noResponseTimer->stop();
}

void ComputerConfigurationWindow::okButtonClickHandler()
{
    // Over this dialog, which it is about, not wherever the main window lies.
    const auto refuse = [this](const QString& title, const QString& text) {
        QMessageBox box(this);
        box.setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
        box.setWindowTitle(title);
        box.setText(text);
        box.exec();
    };
    // A computer without a name cannot be told apart in the lists, one without an
    // address cannot be reached at all.
    if (computerName().trimmed().isEmpty()) {
        refuse(tr("Błędna nazwa komputera"),
               tr("Nazwa komputera nie może być pusta.\n\nWprowadź nazwę komputera i spróbuj ponownie."));
        return;
    }
    if (computerAddress().trimmed().isEmpty()) {
        refuse(tr("Błędny adres komputera"),
               tr("Adres komputera nie może być pusty.\n\nWprowadź adres komputera i spróbuj ponownie."));
        return;
    }
    // The same machine twice would get every order twice.
    if (knownAddresses.contains(withoutPort(computerAddress()))) {
        refuse(tr("Błędny adres komputera"), tr("Istnieje już komputer o podanym adresie"));
        return;
    }
    // A second OK while an answer is awaited asks again but keeps the first deadline.
    if (!noResponseTimer->isWaiting())
        noResponseTimer->start();
    emit okButtonClicked();
}

void ComputerConfigurationWindow::cancelButtonClickHandler()
{
    noResponseTimer->stop();
    emit cancelButtonClicked();
}

void ComputerConfigurationWindow::reject()
{
    noResponseTimer->stop();
    QDialog::reject();
}

void ComputerConfigurationWindow::noResponseTimeout()
{
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showMessageBox(QObject::tr("Brak odpowiedzi"), QObject::tr("Netclient jest nieosiągalny"));
}

void ComputerConfigurationWindow::netclientPasswordReceived(QString digest)
{
    // A dialog already ended (taken, or dismissed) waits only to be deleted:
    // an answer for it, or a second one, finds nothing.
    if (!isVisible())
        return;
    stopResponseTimer();
    if (hashPassword(password()) != digest) {
        showMessageBox(tr("Nieprawidłowe hasło"), tr("Podane hasło administratora jest nieprawidłowe"));
        return;
    }
    emit passwordConfirmed();
    done(QDialog::Accepted);
}

void connectToService(ComputerConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay*/)
{
    using Window = ComputerConfigurationWindow;
    QObject::connect(dialog, &Window::okButtonClicked, dialog, [dialog, controller] {
        // Another address's digest must not be checked against this one's password.
        controller->askAs(
            dialog,
            [&] {
                controller->getNetClientPassword(
                    {{QStringLiteral("netclient_address"), dialog->computerAddress()}});
            },
            QString(), dialog->computerAddress());
    });
    QObject::connect(controller, &Luminorix::UpsSocketController::netclientPass, dialog,
                     [dialog, controller](QString digest) {
                         if (controller->questions()->take(dialog))
                             dialog->netclientPasswordReceived(digest);
                     });
    QObject::connect(dialog, &Window::cancelButtonClicked, dialog,
                     [dialog] { dialog->done(QDialog::Rejected); });
}
