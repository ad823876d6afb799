/*
 * Shows the download of a program update as a percentage bar, and closes the dialog on each
 * outcome. connectToChecker wires the checker's progress, finish and error signals in, and the
 * dialog's cancel signal out. Only reject, the path a user's cancel takes, emits that signal.
 * Finish and error close through QDialog::reject directly, so they cancel nothing.
 */
#include "updatedownloadwindow.h"

#include "common/widgets/messagebox.h"
#include "panel/core/updatechecker.h"
#include "ui_updatedownloadwindow.h"

UpdateDownloadWindow::UpdateDownloadWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::UpdateDownloadWindow)
{
    ui->setupUi(this);
    setWindowTitle(tr("Trwa pobieranie aktualizacji"));
    // The percent sign stands apart from its number, as everywhere else in the panel.
    ui->downloadProgressBar->setFormat(QStringLiteral("%p %"));
}

UpdateDownloadWindow::~UpdateDownloadWindow()
{
    delete ui;
}

void UpdateDownloadWindow::updateDownloadProgress(int val)
{
    ui->downloadProgressBar->setValue(val);
}

void UpdateDownloadWindow::updateDownloadFinished()
{
    // The download is over: closing must not cancel anything.
    QDialog::reject();
}

// Resets the bar and shows the error in a box before closing, again without the cancel signal.
void UpdateDownloadWindow::updateDownlaodError(QString text)
{
    ui->downloadProgressBar->setValue(0);
    showMessageBox(tr("Błąd"), text);
    QDialog::reject();
}

// Every close by the user, through Escape or the title bar, goes through here and asks the checker
// to cancel.
void UpdateDownloadWindow::reject()
{
    emit downloadUpdateCanceled();
    QDialog::reject();
}

void connectToChecker(UpdateDownloadWindow* dialog, UpdateChecker* checker)
{
    QObject::connect(checker, &UpdateChecker::updateDownloadProgress, dialog,
                     &UpdateDownloadWindow::updateDownloadProgress);
    QObject::connect(checker, &UpdateChecker::updateDownloadFinished, dialog,
                     &UpdateDownloadWindow::updateDownloadFinished);
    QObject::connect(checker, &UpdateChecker::updateDownloadError, dialog,
                     &UpdateDownloadWindow::updateDownlaodError);
    QObject::connect(dialog, &UpdateDownloadWindow::downloadUpdateCanceled, checker,
                     &UpdateChecker::cancelDownloadingNewVersion);
}
