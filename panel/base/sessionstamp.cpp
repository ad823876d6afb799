#include "sessionstamp.h"

#include "common/widgets/messagebox.h"
#include "link/upssocketcontroller.h"

#include <QApplication>

SessionStamp::SessionStamp(Luminorix::UpsSocketController* controller)
    : controller(controller), stamp(controller ? controller->session()->stamp() : 0)
{
}

bool SessionStamp::isCurrent() const
{
    return controller && controller->session()->isCurrent(stamp);
}

bool SessionStamp::confirmCurrent() const
{
    if (isCurrent())
        return true;
    tellEnded();
    return false;
}

bool SessionStamp::send(const std::function<void()>& requests) const
{
    if (controller && controller->sendAsAdministrator(stamp, requests))
        return true;
    tellEnded();
    return false;
}

bool SessionStamp::changeDigest(const QString& digest) const
{
    return controller && controller->session()->changeDigest(stamp, digest);
}

void SessionStamp::tellEnded()
{
    // Over the dialog whose changes were not sent: the one the user is working in.
    QWidget* over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    showMessageBox(tr("Sesja zakończona"),
                   tr("Sesja administratora zakończyła się, zmiany nie zostały wysłane. Zaloguj się "
                      "ponownie, aby je wysłać."),
                   over);
}
