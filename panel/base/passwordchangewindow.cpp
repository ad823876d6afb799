#include "passwordchangewindow.h"

#include "administratordigest.h"
#include "answerwait.h"
#include "common/helpers.h"
#include "common/widgets/messagebox.h"
#include "formfit.h"
#include "link/upssocketcontroller.h"
#include "ui_passwordchangewindow.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>

namespace {
const int answerTimeoutMs = 5000;
// Longer than the link's silence, so a service that went away is usually
// reported as such before this runs out.
const int changeTimeoutMs = 20000;

// The confirmation of an administrator password change, awaited as long as
// the session lasts, also after the dialog has closed: the service may take
// the new password after the dialog gave up on it, and the requests that follow
// must then carry it or be refused.
class AwaitedConfirmation : public QObject
{
public:
    AwaitedConfirmation(Luminorix::UpsSocketController* controller, PasswordChangeWindow* dialog,
                        const SessionStamp& session, const QString& digest)
        : QObject(controller), dialog(dialog)
    {
        setObjectName(QStringLiteral("awaitedPasswordConfirmation"));
        connect(controller, &Luminorix::UpsSocketController::passwordChanged, this,
                [this, controller, session, digest] {
                    if (!controller->questions()->take(this))
                        return;
                    session.changeDigest(digest);
                    if (this->dialog) {
                        this->dialog->passwordChanged();
                    } else {
                        // The dialog is gone: the box that said "may have" says it no more.
                        delete unconfirmedBox;
                        // QObject::tr on purpose: the context of these texts is "QObject".
                        showMessageBox(QObject::tr("Zmiana hasła"), QObject::tr("Hasło zostało zmienione"));
                    }
                    deleteLater();
                });
        // A later session has its own digest: nothing is switched any more.
        connect(controller->session(), &Luminorix::AdminSession::ended, this, &QObject::deleteLater);
    }

    QPointer<PasswordChangeWindow> dialog;
    QPointer<QMessageBox> unconfirmedBox;
};
} // namespace

PasswordChangeWindow::PasswordChangeWindow(QString name, Luminorix::UpsSocketController* controller,
                                           QWidget* parent)
    : QDialog(parent), ui(new Ui::PasswordChangeWindow),
      answerWait(new AnswerWait(this, answerTimeoutMs, "answerWait")),
      changeWait(new AnswerWait(this, changeTimeoutMs, "changeWait")), controller(controller),
      session(controller)
{
    ui->setupUi(this);
    connect(answerWait, &AnswerWait::expired, this, &PasswordChangeWindow::noResponseTimerTimeout);
    connect(changeWait, &AnswerWait::expired, this, &PasswordChangeWindow::changeUnconfirmed);
    ui->passEdit->setFocus(Qt::OtherFocusReason);
    fixSizeToFont(this);
    // The labels of a larger font need a wider form.
    growWindowToText(this, ui->groupBox, TextRoom::Least);
    setWindowTitle(tr("Zmień hasło dla ") + name);
}

PasswordChangeWindow::~PasswordChangeWindow()
{
    delete ui;
}

QString PasswordChangeWindow::newPassword() const
{
    return ui->newPassEdit->text();
}

void PasswordChangeWindow::followLink(Mode mode)
{
    const bool admin = mode == AdministratorMode;
    answerWait->follow(controller, admin ? "get_password" : "netclient_password");
    changeWait->follow(controller, admin ? "admin_password_changed" : "netclient_password_changed");
    // Gone with the connection, each says so now: the user asks again.
    connect(answerWait, &AnswerWait::lost, this, &PasswordChangeWindow::noResponseTimerTimeout,
            Qt::UniqueConnection);
    connect(changeWait, &AnswerWait::lost, this, &PasswordChangeWindow::changeUnconfirmed,
            Qt::UniqueConnection);
}

void PasswordChangeWindow::accept()
{
    if (changeOut)
        return;
    if (!session.sendAwaited([this] { emit getPassword(); }))
        return;
    // A second OK while waiting keeps the first wait's clock.
    if (!answerWait->isWaiting())
        answerWait->start();
}

void PasswordChangeWindow::reject()
{
    // Escape or the title bar's close while a change is out: its outcome comes here.
    if (changeOut)
        return;
    answerWait->stop();
    QDialog::reject();
}

bool PasswordChangeWindow::oldPasswordMatches(const QString& digest)
{
    if (hashPassword(ui->passEdit->text()) == digest)
        return true;
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showMessageBox(QObject::tr("Nieprawidłowe hasło"),
                   QObject::tr("Wprowadzono nieprawidłowe hasło administratora"));
    return false;
}

bool PasswordChangeWindow::repetitionMatches()
{
    if (ui->newPassEdit->text() == ui->newPassRepeatedEdit->text())
        return true;
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showMessageBox(QObject::tr("Błąd"), QObject::tr("Proszę sprawdzić nowe hasło"));
    return false;
}

void PasswordChangeWindow::comparePasswords(QString password)
{
    answerWait->stop();
    administrator = true;
    if (!oldPasswordMatches(password))
        return;
    if (ui->newPassEdit->text().isEmpty()) {
        // QObject::tr on purpose: the context of these texts is "QObject", not the class.
        showMessageBox(QObject::tr("Uwaga"), QObject::tr("Proszę wprowadzić nowe hasło"));
        return;
    }
    if (!repetitionMatches())
        return;
    QMap<QString, QString> parameters;
    parameters.insert(QStringLiteral("new_password"), ui->newPassEdit->text());
    storedNewPassword = ui->newPassEdit->text();
    if (!controller)
        return;
    // It asks: the confirmation goes to it, beyond the dialog's life.
    auto* awaited = new AwaitedConfirmation(controller, this, session, hashPassword(storedNewPassword));
    adminChangeSent =
        session.sendAwaited([&] { controller->askAs(awaited, [&] { emit changePassword(parameters); }); });
    if (!adminChangeSent) {
        delete awaited;
        return;
    }
    confirmation = awaited;
    setChangeOut(true);
}

void PasswordChangeWindow::compareNetclientPassword(QString password)
{
    answerWait->stop();
    administrator = false;
    if (!oldPasswordMatches(password))
        return;
    if (!repetitionMatches())
        return;
    if (session.sendAwaited([this] { emit changeNetclientPassword(ui->newPassEdit->text()); }))
        setChangeOut(true);
}

void PasswordChangeWindow::setChangeOut(bool out)
{
    changeOut = out;
    if (out)
        changeWait->start();
    else
        changeWait->stop();
    for (QAbstractButton* button : ui->buttonBox->buttons())
        button->setEnabled(!out);
}

void PasswordChangeWindow::changeUnconfirmed()
{
    if (!changeOut)
        return;
    setChangeOut(false);
    showOutcome(tr("Zmiana hasła"),
                tr("Usługa nie potwierdziła zmiany hasła. Hasło mogło zostać zmienione mimo to."));
    // A confirmation after the dialog closed takes this box away.
    if (auto* awaited = static_cast<AwaitedConfirmation*>(confirmation.data()))
        awaited->unconfirmedBox = outcome;
}

void PasswordChangeWindow::showOutcome(const QString& title, const QString& text)
{
    delete outcome;
    outcome = showMessageBox(title, text);
}

void PasswordChangeWindow::passwordChanged()
{
    setChangeOut(false);
    close();
    // Later requests must carry the new credential, or the service refuses them.
    // A confirmation without a change of ours sent must not replace it, nor one
    // that comes after the session ended.
    if (administrator && adminChangeSent)
        session.changeDigest(hashPassword(storedNewPassword));
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showOutcome(QObject::tr("Zmiana hasła"), QObject::tr("Hasło zostało zmienione"));
    emit changeConfirmed(newPassword());
}

void PasswordChangeWindow::noResponseTimerTimeout()
{
    answerWait->stop();
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showMessageBox(QObject::tr("Brak odpowiedzi"), QObject::tr("Usługa Luminorix jest nieosiągalna"));
}

void connectToService(PasswordChangeWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay*/, PasswordChangeWindow::Mode mode)
{
    using Controller = Luminorix::UpsSocketController;
    dialog->followLink(mode);
    if (mode == PasswordChangeWindow::AdministratorMode) {
        connectAdministratorDigest(dialog, controller);
        // The dialog awaits the confirmation itself, beyond its own life.
        QObject::connect(dialog, &PasswordChangeWindow::changePassword, controller,
                         &Controller::changePassword);
    } else {
        // The network dialog asks for this one.
        QObject::connect(controller, &Controller::netclientPass, dialog,
                         [dialog, controller](QString digest) {
                             if (controller->questions()->take(dialog))
                                 dialog->compareNetclientPassword(digest);
                         });
    }
    QObject::connect(controller, &Controller::passwordChanged, dialog, [dialog, controller] {
        if (controller->questions()->isFor(dialog))
            dialog->passwordChanged();
    });
    QObject::connect(controller->session(), &Luminorix::AdminSession::ended, dialog,
                     &PasswordChangeWindow::changeUnconfirmed);
}
