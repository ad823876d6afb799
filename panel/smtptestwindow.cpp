/*
 * Shows the progress and verdict of one SMTP configuration test: a status icon and headline above
 * a read-only log of the service's messages. Two waits run. noCommunicationWait starts in the
 * constructor and expires if no report comes within its time. resultWait is restarted by each
 * report that does not end the test, and bounds how long the result may take. connectToService
 * feeds reports in only when the link's question record hands them to this dialog, and routes
 * socket errors to connectionLost. The finished flag, taken from the latest report, keeps the
 * timeout and connection-lost paths from overwriting a verdict already shown.
 */
#include "smtptestwindow.h"

#include "common/showntext.h"
#include "link/connectiontiming.h"
#include "link/requestends.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/core/serviceversion.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Milliseconds the window waits for any first report before noCommunicationTimeout judges the
// silence.
const int noCommunicationMs = 10000;
// The only status shown as success; any status other than this and kSmtpTesting shows the error
// view.
const int statusSuccess = 100;
// Status the window passes to displayTestStatus itself when it gives a verdict of its own: the
// version hint, no result in time, or a lost connection.
const int noAnswerStatus = 200;

// Values that setStatusView switches on; 0 or any other value shows the blank view.
enum ViewState
{
    ViewError = 1,
    ViewBusy = 2,
    ViewSuccess = 3
};
} // namespace

// The layout is built by hand here. resultWait starts with the link timing's busy bound, and
// setController may later replace that with the link's own busy time.
SmtpTestWindow::SmtpTestWindow(QWidget* parent)
    : QDialog(parent), mainLayout(new QVBoxLayout), statusLayout(new QHBoxLayout),
      statusIconLabel(new QLabel), statusTextLabel(new QLabel), messagesGroup(new QGroupBox),
      messagesEdit(new QTextEdit), buttonLayout(new QHBoxLayout),
      buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok)),
      noCommunicationWait(new AnswerWait(this, noCommunicationMs, "noCommunicationWait")),
      resultWait(new AnswerWait(this, Luminorix::ConnectionTiming::kBusyBoundMs, "resultWait")),
      okPixmap(QStringLiteral(":/images/images/status_ok_48.png")),
      errorPixmap(QStringLiteral(":/images/images/status_err_48.png")),
      busyMovie(new QMovie(QStringLiteral(":/images/images/spinner_2_48.gif")))
{
    statusIconLabel->setObjectName(QStringLiteral("statusIconLabel"));
    statusTextLabel->setObjectName(QStringLiteral("statusTextLabel"));
    messagesGroup->setObjectName(QStringLiteral("messagesGroup"));
    messagesEdit->setObjectName(QStringLiteral("messagesEdit"));
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    setWindowTitle(tr("Test konfiguracji SMTP"));
    setLayout(mainLayout);

    // Fixed at 48 by 48 so that switching between the spinner and the pixmaps never resizes the
    // header.
    statusIconLabel->setMinimumSize(48, 48);
    statusIconLabel->setMaximumSize(48, 48);
    statusIconLabel->setPixmap(QPixmap());
    statusTextLabel->setText(QString());
    statusTextLabel->setStyleSheet(QStringLiteral("font: bold; font-size: 16px;"));
    statusTextLabel->setMinimumWidth(21);

    statusLayout->addStretch(1);
    statusLayout->addWidget(statusIconLabel);
    statusLayout->addWidget(statusTextLabel);
    statusLayout->addStretch(1);
    mainLayout->addLayout(statusLayout);

    messagesGroup->setTitle(tr("Test konfiguracji SMTP"));
    auto* groupLayout = new QVBoxLayout(messagesGroup);
    messagesEdit->clear();
    messagesEdit->setReadOnly(true);
    messagesEdit->setMinimumSize(400, 200);
    messagesEdit->setMaximumSize(400, 200);
    groupLayout->addWidget(messagesEdit);
    mainLayout->addWidget(messagesGroup);

    buttonLayout->addStretch(1);
    buttonLayout->addWidget(buttonBox);
    buttonLayout->addStretch(1);
    mainLayout->addLayout(buttonLayout);

    setStatusView(0, QString());

    connect(buttonBox, &QDialogButtonBox::accepted, this, &SmtpTestWindow::accept);
    connect(noCommunicationWait, &AnswerWait::expired, this, &SmtpTestWindow::noCommunicationTimeout);
    connect(resultWait, &AnswerWait::expired, this, &SmtpTestWindow::noResultTimeout);
    // Only the silence wait runs from construction; resultWait starts with the first non-ending
    // report, or when noCommunicationTimeout finds the link still connected.
    noCommunicationWait->start();

    setStatusView(ViewBusy, tr("Inicjalizacja testu..."));
}

SmtpTestWindow::~SmtpTestWindow()
{
    // The label only borrows the movie.
    statusIconLabel->setMovie(nullptr);
    // The movie was created without a parent, so it is deleted here; detaching it first keeps the
    // label from pointing at a deleted movie.
    delete busyMovie;
}

// Settles the waits first, then picks the view from the status, then appends the messages to the
// log.
void SmtpTestWindow::displayTestStatus(int status, QStringList messages)
{
    // Any report answers; the link ends the test on the same rule, so a test
    // it has ended is never waited for here.
    const bool ends = Luminorix::RequestEnds::smtpTestEnds(status);
    // Any report at all ends the first silence wait, whatever its status.
    noCommunicationWait->stop();
    // Each "testing" gives the service its whole wait again.
    if (ends)
        resultWait->stop();
    else
        resultWait->start();
    // finished follows the latest report, so the timeout and connection-lost handlers see whether
    // the test has ended.
    finished = ends;

    if (status == Luminorix::RequestEnds::kSmtpTesting)
        setStatusView(ViewBusy, tr("Testowanie konfiguracji..."));
    else if (status == statusSuccess)
        setStatusView(ViewSuccess, tr("Konfiguracja prawidłowa"));
    else
        setStatusView(ViewError, tr("Konfiguracja błędna"));

    // The service's texts are shown as they are, never as markup.
    QTextCursor cursor(messagesEdit->document());
    // Messages are appended at the end so earlier ones stay. firstMessage lets the very first
    // message fill the document's initial empty block; each later one opens a new block.
    cursor.movePosition(QTextCursor::End);
    for (const QString& message : messages) {
        if (!firstMessage)
            cursor.insertBlock();
        // Each message is cut to the editor's bound before insertion.
        cursor.insertText(ShownText::bounded(message, ShownText::editor));
        firstMessage = false;
    }
}

// Sets the headline text, then the icon and colour for the state. The busy case hands the label
// the movie and starts it. Every other case stops the movie and gives the label a pixmap instead,
// an empty one for the blank view.
void SmtpTestWindow::setStatusView(int viewState, QString text)
{
    statusTextLabel->setText(text);
    switch (viewState) {
    case ViewBusy:
        statusIconLabel->setMovie(busyMovie);
        busyMovie->start();
        statusTextLabel->setStyleSheet(QStringLiteral("color: #59595B; font: bold; font-size: 16px;"));
        break;
    case ViewError:
        busyMovie->stop();
        statusIconLabel->setPixmap(errorPixmap);
        statusTextLabel->setStyleSheet(QStringLiteral("color: #c00d0d; font: bold; font-size: 16px;"));
        break;
    case ViewSuccess:
        busyMovie->stop();
        statusIconLabel->setPixmap(okPixmap);
        statusTextLabel->setStyleSheet(QStringLiteral("color: #11753a; font: bold; font-size: 16px;"));
        break;
    default:
        busyMovie->stop();
        statusIconLabel->setPixmap(QPixmap());
        statusTextLabel->setStyleSheet(QStringLiteral("color: #59595B; font: bold; font-size: 16px;"));
        break;
    }
}

void SmtpTestWindow::accept()
{
    QDialog::accept();
}

// Judges the silence in three steps, checked in this order. A service version that differs gives a
// verdict with the version hint. A missing or disconnected link ends the test unfinished.
// Otherwise the window keeps waiting for the result.
void SmtpTestWindow::noCommunicationTimeout()
{
    if (controller && serviceVersionDiffers(controller->serviceVersion())) {
        displayTestStatus(
            noAnswerStatus,
            {tr("Usługa nie odpowiada. Czy wersja usługi jest zgodna z wersją panelu kontrolnego "
                "Luminorix?")});
        return;
    }
    // A null controller also ends here, since the version check above needs a link.
    if (!controller || controller->socket()->state() != QAbstractSocket::ConnectedState) {
        connectionLost();
        return;
    }
    // A service working on something else first answers late: no verdict yet.
    setStatusView(ViewBusy, tr("Oczekiwanie na odpowiedź usługi..."));
    // A resultWait already running keeps its own deadline and is not restarted.
    if (!resultWait->isWaiting())
        resultWait->start();
}

// Stores the link and lets resultWait follow it for the smtp2_test_status answer. With a link, the
// link's busy time replaces the default bound; with none, the default stays.
void SmtpTestWindow::setController(Luminorix::UpsSocketController* link)
{
    controller = link;
    // The link waits for the result as long as the mail server's time-out asks.
    resultWait->follow(link, "smtp2_test_status");
    if (link)
        resultWait->setTimeoutMs(link->timing().busyMs);
}

// Does nothing once a report has ended the test. Otherwise it logs its own verdict, then forces
// the error view with the unfinished headline, whatever view displayTestStatus picked.
void SmtpTestWindow::noResultTimeout()
{
    if (finished)
        return;
    displayTestStatus(noAnswerStatus, {tr("Usługa nie podała wyniku testu w oczekiwanym czasie. Nie wiadomo, "
                                          "czy wiadomość testowa została wysłana.")});
    setStatusView(ViewError, tr("Test nieukończony"));
}

// Same shape as noResultTimeout, for the socket errors that connectToService routes here.
void SmtpTestWindow::connectionLost()
{
    if (finished)
        return;
    noCommunicationWait->stop();
    displayTestStatus(noAnswerStatus, {tr("Połączenie z usługą zostało przerwane przed końcem testu. Nie "
                                          "wiadomo, czy wiadomość testowa została wysłana.")});
    setStatusView(ViewError, tr("Test nieukończony"));
}

// The relay's reports reach the dialog only while the link exists and
// controller->questions()->take(dialog) succeeds. Holding the controller as a QPointer means
// reports arriving after the link is destroyed are dropped.
void connectToService(SmtpTestWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay)
{
    // Only the reports of this window's own test.
    QObject::connect(&relay, &DialogRelay::smtpTestStatus, dialog,
                     [dialog, controller = QPointer<Luminorix::UpsSocketController>(controller)](
                         int status, QStringList messages) {
                         if (controller && controller->questions()->take(dialog))
                             dialog->displayTestStatus(status, messages);
                     });
    dialog->setController(controller);
    // Without a link, no socket error can arrive; the test then ends through
    // noCommunicationTimeout.
    if (controller)
        QObject::connect(controller, &Luminorix::UpsSocketController::socketError, dialog,
                         &SmtpTestWindow::connectionLost);
}
