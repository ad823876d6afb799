/*
 * Edits the four texts of a mail action in a form dialog: showAction copies sender, receipent,
 * subject and body into the edits, writeAction copies them back, and editAction runs the two
 * around a modal exec.
 */
#include "sendemailwindow.h"

#include "common/sendmailaction.h"
#include "common/widgets/receivedtext.h"
#include "panel/base/formfit.h"
#include "ui_sendemailwindow.h"

SendEmailWindow::SendEmailWindow(QWidget* parent) : QDialog(parent), ui(new Ui::SendEmailWindow)
{
    ui->setupUi(this);
    fixSizeToFont(this);
}

SendEmailWindow::~SendEmailWindow()
{
    delete ui;
}

// With no action the dialog opens on the form's defaults; OK then creates the record, while Cancel
// leaves the pointer and any record it holds untouched.
bool SendEmailWindow::editAction(QSharedPointer<SendMailAction>& action)
{
    SendEmailWindow dialog;
    if (action)
        dialog.showAction(*action);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!action)
        action.reset(new SendMailAction);
    dialog.writeAction(*action);
    return true;
}

void SendEmailWindow::setSenderText(const QString& text)
{
    // Each setter and its getter go through ReceivedText on the same edit, so what showAction puts
    // in is read back by writeAction the same way.
    ReceivedText::show(ui->senderEdit, text);
}

QString SendEmailWindow::senderText() const
{
    return ReceivedText::of(ui->senderEdit);
}

void SendEmailWindow::setReceiverText(const QString& text)
{
    ReceivedText::show(ui->receiverEdit, text);
}

QString SendEmailWindow::receiverText() const
{
    return ReceivedText::of(ui->receiverEdit);
}

void SendEmailWindow::setSubjectText(const QString& text)
{
    ReceivedText::show(ui->subjectEdit, text);
}

QString SendEmailWindow::subjectText() const
{
    return ReceivedText::of(ui->subjectEdit);
}

void SendEmailWindow::setContentText(const QString& text)
{
    ReceivedText::show(ui->contentEdit, text);
}

QString SendEmailWindow::contentText() const
{
    return ReceivedText::of(ui->contentEdit);
}

void SendEmailWindow::showAction(const SendMailAction& action)
{
    setSenderText(action.sender);
    setReceiverText(action.receipent);
    setSubjectText(action.subject);
    setContentText(action.body);
}

void SendEmailWindow::writeAction(SendMailAction& action) const
{
    action.sender = senderText();
    action.receipent = receiverText();
    action.subject = subjectText();
    action.body = contentText();
}
