#include "logiinwindow.h"

#include "common/helpers.h"
#include "common/widgets/messagebox.h"
#include "link/upssocketcontroller.h"
#include "panel/base/administratordigest.h"
#include "panel/base/answerwait.h"
#include "panel/base/formfit.h"
#include "ui_logiinwindow.h"

#include <QMessageBox>
#include <QToolTip>

namespace {
const int answerTimeoutMs = 5000;
const int hintDurationMs = 5000;
} // namespace

LogiInWindow::LogiInWindow(Luminorix::UpsSocketController* controller, QWidget* parent)
    : QDialog(parent), ui(new Ui::LogiInWindow),
      answerWait(new AnswerWait(this, answerTimeoutMs, "answerWait")), controller(controller)
{
    ui->setupUi(this);
    fixSizeToFont(this);
    answerWait->follow(controller, "get_password");
    connect(answerWait, &AnswerWait::expired, this, &LogiInWindow::noResponseTimeout);
    connect(answerWait, &AnswerWait::lost, this, &LogiInWindow::noResponseTimeout);
    connect(answerWait, &AnswerWait::outlasted, this, &LogiInWindow::serviceBusy);
    ui->passwordEdit->setFocus(Qt::OtherFocusReason);
    ui->helpButton->setStyleSheet(
        QStringLiteral("* {border-image: none; outline: none; min-width: 20;min-height: 20;} "));
}

LogiInWindow::~LogiInWindow()
{
    delete ui;
}

void LogiInWindow::accept()
{
    // One question at a time: a second OK while waiting sends nothing.
    if (answerWait->isWaiting())
        return;
    givenUp = false;
    answerWait->start();
    emit getPassword();
}

void LogiInWindow::comparePasswords(QString pass)
{
    // The user was told the service could not check it: asking again is theirs.
    if (givenUp && !answerWait->isWaiting())
        return;
    answerWait->stop();
    if (hashPassword(ui->passwordEdit->text()) == pass) {
        if (controller)
            controller->setPassword(pass);
        if (noAnswerBox)
            noAnswerBox->close();
        emit enableAdminButtons();
        QDialog::accept();
        return;
    }
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showMessageBox(QObject::tr("Nieprawidłowe hasło"),
                   QObject::tr("Podane hasło administratora jest nieprawidłowe"));
}

void LogiInWindow::noResponseTimeout()
{
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    answerWait->stop();
    noAnswerBox = showMessageBox(QObject::tr("Błąd połączenia"), QObject::tr("Brak połączenia z usługą"));
}

void LogiInWindow::serviceBusy()
{
    // Silent, not busy: the link ends the connection soon if it is gone.
    if (!controller || !controller->liveness()->isBusy())
        return;
    answerWait->stop();
    givenUp = true;
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    showMessageBox(QObject::tr("Usługa zajęta"),
                   QObject::tr("Usługa jest zajęta i nie sprawdziła hasła. Zaloguj się ponownie, gdy usługa "
                               "będzie gotowa."));
}

void LogiInWindow::displayHint()
{
    // QObject::tr on purpose: the context of these texts is "QObject", not the class.
    QToolTip::showText(ui->helpButton->mapToGlobal(QPoint(0, 0)),
                       QObject::tr("Domyślne hasło: \n„Quillmarberon”"), ui->helpButton, QRect(),
                       hintDurationMs);
}

void connectToService(LogiInWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay*/)
{
    connectAdministratorDigest(dialog, controller);
}
