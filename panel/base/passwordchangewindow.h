#pragma once

#include "sessionstamp.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>

class DialogRelay;
class AnswerWait;
class QMessageBox;
namespace Luminorix {
class UpsSocketController;
}
namespace Ui {
class PasswordChangeWindow;
}

// Changes a password the service holds: the administrator's own, or a
// networked computer's. The opener decides which by connecting the digest
// reply to comparePasswords or to compareNetclientPassword. The old password is
// checked here against the digest; only the new one travels.
class PasswordChangeWindow : public QDialog
{
    Q_OBJECT

public:
    // Whose password: the service's administrator's, or a networked computer's.
    enum Mode
    {
        AdministratorMode,
        NetClientMode
    };

    PasswordChangeWindow(QString name, Luminorix::UpsSocketController* controller, QWidget* parent = nullptr);
    ~PasswordChangeWindow() override;

    // The new password as it stands in the form.
    QString newPassword() const;
    // Its waits follow the link the requests of `mode` go out on.
    void followLink(Mode mode);

signals:
    void changePassword(QMap<QString, QString> parameters);
    void changeNetclientPassword(QString pass);
    void getPassword();
    // The service confirmed the change this dialog made to `newPassword`.
    void changeConfirmed(QString newPassword);

public slots:
    // Asks for the current digest; the dialog stays open for the answer.
    void accept() override;
    void reject() override;
    void comparePasswords(QString password);
    void compareNetclientPassword(QString password);
    void passwordChanged();
    void noResponseTimerTimeout();
    // The change went out and no confirmation came: in its wait, or before the
    // session ended. The service may have changed the password all the same.
    void changeUnconfirmed();

private:
    bool oldPasswordMatches(const QString& digest);
    bool repetitionMatches();
    // While a change is out the dialog cannot be left: its outcome is shown here.
    void setChangeOut(bool out);
    // One outcome on screen at a time: a new one closes the one before.
    void showOutcome(const QString& title, const QString& text);

    Ui::PasswordChangeWindow* ui;
    AnswerWait* answerWait;
    AnswerWait* changeWait;
    Luminorix::UpsSocketController* controller;
    SessionStamp session;
    QString storedNewPassword;
    bool administrator = false;
    bool adminChangeSent = false;
    bool changeOut = false;
    QPointer<QMessageBox> outcome;
    // The awaited confirmation of the administrator change, while it is awaited.
    QPointer<QObject> confirmation;
};

// The dialog's links to the service controller. Administrator mode: the digest
// request, the digest, the change and its confirmation. Net-client mode: the
// digest and the confirmation only; the opener asks for the computer's digest and
// sends its new password itself, from its own slots. In both, the end of the
// session while a change is out.
void connectToService(PasswordChangeWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay,
                      PasswordChangeWindow::Mode mode = PasswordChangeWindow::AdministratorMode);
