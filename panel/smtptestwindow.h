#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMovie;
class QTextEdit;
class AnswerWait;
class DialogRelay;
class QVBoxLayout;
namespace Luminorix {
class UpsSocketController;
}

// Follows one test mail the service sends: the service's progress reports
// arrive through displayTestStatus. Ten seconds without a report give no
// verdict while the link still awaits the result: the window says it is still
// waiting, and the result is awaited as long as the link excuses a service's
// silence for it; without it, or once the connection is lost, the test ends
// unfinished. Only a service whose reported version differs from the panel's
// gets the version hint then.
class SmtpTestWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SmtpTestWindow(QWidget* parent = nullptr);
    ~SmtpTestWindow() override;

    void displayTestStatus(int status, QStringList messages);
    // 2 busy, 1 error, 3 success, anything else blank.
    void setStatusView(int viewState, QString text);

    // The connection to the service was lost: a test still running ends unfinished.
    void connectionLost();
    // The link the test went out on: whether it still waits, and the service's version.
    void setController(Luminorix::UpsSocketController* controller);

private slots:
    void accept() override;
    void noCommunicationTimeout();
    void noResultTimeout();

private:
    QVBoxLayout* mainLayout;
    QHBoxLayout* statusLayout;
    QLabel* statusIconLabel;
    QLabel* statusTextLabel;
    QGroupBox* messagesGroup;
    QTextEdit* messagesEdit;
    QHBoxLayout* buttonLayout;
    QDialogButtonBox* buttonBox;
    AnswerWait* noCommunicationWait;
    AnswerWait* resultWait;
    QPixmap okPixmap;
    QPixmap errorPixmap;
    QMovie* busyMovie;
    bool firstMessage = true;
    bool finished = false;
    QPointer<Luminorix::UpsSocketController> controller;
};

// The service's reports of the test mail, as the window forwards them.
void connectToService(SmtpTestWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay);
