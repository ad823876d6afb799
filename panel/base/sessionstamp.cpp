/*
 * Keeps a dialog's requests tied to the administrator session stamped when the dialog was made.
 * Each send first checks the stamp against the controller's session, and it may take up a later
 * session on the same host. The request then goes through sendAsAdministrator under that stamp.
 * Whether anything actually went out is judged by comparing the controller's last-sent receipt
 * place before and after the call: a change that went out is handed to SaveReceipt, and one that
 * did not is reported. Each refusal is explained by tellRefused, which picks between a held
 * session, a changed host and an ended session, the last with a log-in offer.
 */
#include "sessionstamp.h"

#include "common/named.h"
#include "common/widgets/messagebox.h"
#include "link/upssocketcontroller.h"
#include "logindoor.h"
#include "savereceipt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Over the dialog whose changes were not sent: the one the user is working in.
QWidget* workingWindow()
{
    // The modal dialog on top comes first, so the message lies over the form whose changes were
    // refused rather than over the window behind it.
    QWidget* over = QApplication::activeModalWidget();
    return over ? over : QApplication::activeWindow();
}
} // namespace

// With no controller the stamp stays 0 and the host empty, so takeUp refuses and nothing is sent.
SessionStamp::SessionStamp(Luminorix::UpsSocketController* controller)
    : controller(controller), host(controller ? controller->host() : QString()),
      stamp(controller ? controller->session()->stamp() : 0)
{
}

bool SessionStamp::isCurrent() const
{
    // A controller that was destroyed leaves the QPointer null, which counts as not current.
    return controller && controller->session()->isCurrent(stamp);
}

bool SessionStamp::takeUp() const
{
    if (isCurrent())
        return true;
    // Never a session on another service: its devices and settings are not the ones typed for.
    if (!controller || !stamp || !controller->session()->isActive() || controller->host() != host)
        return false;
    // Reached only for a stamp that once named a session, while a session is active on the same
    // host: the newer stamp replaces the old one, and because the field is mutable, later calls
    // send under it.
    stamp = controller->session()->stamp();
    return true;
}

bool SessionStamp::confirmCurrent() const
{
    if (takeUp())
        return true;
    tellRefused();
    return false;
}

bool SessionStamp::send(const std::function<void()>& requests, const QString& from) const
{
    if (!takeUp()) {
        tellRefused();
        return false;
    }
    // If sendAsAdministrator accepts but nothing new is sent (no connection), this place stays
    // equal afterwards, and watchSent reports that.
    const Luminorix::ReadReceipts::Place before = controller->receipts()->lastSent();
    if (!controller->sendAsAdministrator(stamp, requests)) {
        tellRefused();
        return false;
    }
    return watchSent(controller->receipts()->lastSent() != before, from);
}

bool SessionStamp::sendAwaited(const std::function<void()>& requests) const
{
    // There is no receipt comparison here: the caller handles the answer itself.
    if (takeUp() && controller->sendAsAdministrator(stamp, requests))
        return true;
    tellRefused();
    return false;
}

bool SessionStamp::sendInSession(const std::function<void()>& requests, const QString& endedText,
                                 const QString& from) const
{
    // Unlike send, the stamp is never taken up, so only the stamped session can carry this change;
    // with no controller the place 0 is never compared.
    const Luminorix::ReadReceipts::Place before = controller ? controller->receipts()->lastSent() : 0;
    if (controller && controller->sendAsAdministrator(stamp, requests))
        return watchSent(controller->receipts()->lastSent() != before, from);
    // A stamp that is still current was refused only because the session is held, so the user is
    // told to send again; otherwise the caller's endedText says what did not happen.
    if (isCurrent())
        tellHeld();
    else
        showMessageBox(tr("Sesja zakończona"), endedText, workingWindow());
    return false;
}

bool SessionStamp::watchSent(bool anySent, const QString& from) const
{
    QWidget* window = workingWindow();
    if (!anySent) {
        showMessageBox(tr("Brak połączenia z usługą"),
                       tr("Panel nie jest teraz połączony z usługą: zmiany nie zostały wysłane. "
                          "Spróbuj ponownie po nawiązaniu połączenia."),
                       window);
        return false;
    }
    // The receipt is named by `from`, or by the working window's title when `from` is empty; with
    // no window, the empty `from` is passed on.
    SaveReceipt::watch(controller, !from.isEmpty() || !window ? from : window->windowTitle());
    return true;
}

bool SessionStamp::endedHere() const
{
    // A change of host is excluded here, because tellRefused reports it separately and no log-in
    // on the new host could take this stamp up.
    return controller && stamp && !isCurrent() && controller->host() == host;
}

bool SessionStamp::changeDigest(const QString& digest) const
{
    // The stamp is passed as it stands, so the session that was stamped or taken up decides
    // whether the digest is kept.
    return controller && controller->session()->changeDigest(stamp, digest);
}

void SessionStamp::tellHeld()
{
    showMessageBox(
        tr("Brak połączenia z usługą"),
        tr("Połączenie z usługą zostało przerwane i sesja administratora nie jest jeszcze "
           "potwierdzona. Zmiany nie zostały wysłane; wyślij je ponownie po odzyskaniu połączenia."),
        workingWindow());
}

void SessionStamp::tellRefused() const
{
    // The order matters: a refused stamp that is still current means a held session; a changed
    // host cannot be cured by logging in; only then is the session ended, which gets a log-in
    // offer.
    if (isCurrent()) {
        tellHeld();
        return;
    }
    if (controller && controller->host() != host) {
        showMessageBox(tr("Sesja zakończona"),
                       tr("Panel łączy się teraz z inną usługą (%1) niż ta, w której otwarto to okno (%2). "
                          "Zmiany nie zostały wysłane i nie mogą zostać wysłane z tego okna.")
                           .arg(controller->host(), host),
                       workingWindow());
        return;
    }
    tellEnded();
}

void SessionStamp::tellEnded()
{
    QMessageBox* box = showMessageBox(tr("Sesja zakończona"),
                                      tr("Sesja administratora zakończyła się, zmiany nie zostały wysłane. "
                                         "Zaloguj się ponownie, aby je wysłać."),
                                      workingWindow());
    // The log-in button is added only while LogInDoor is open; otherwise the box keeps just its
    // own buttons.
    LogInDoor* door = LogInDoor::instance();
    if (!door->isOpen())
        return;
    // Made the default button, so Enter leads to the log-in; clicking it knocks at LogInDoor.
    QPushButton* logIn = named(box->addButton(tr("Zaloguj"), QMessageBox::AcceptRole), "logInButton");
    box->setDefaultButton(logIn);
    QObject::connect(logIn, &QPushButton::clicked, door, &LogInDoor::knock);
}
