#pragma once

#include "link/upssocketcontroller.h"

#include <QObject>
#include <QString>

// The administrator's digest for a dialog that compares what was typed with
// it: asked for by the dialog, handed only to the dialog that asked.
template <typename Dialog>
void connectAdministratorDigest(Dialog* dialog, Luminorix::UpsSocketController* controller)
{
    QObject::connect(dialog, &Dialog::getPassword, controller, [dialog, controller] {
        controller->askAs(dialog, [controller] { controller->getPassword(); });
    });
    QObject::connect(controller, &Luminorix::UpsSocketController::adminPassFromConfig, dialog,
                     [dialog, controller](QString digest) {
                         if (controller->questions()->take(dialog))
                             dialog->comparePasswords(digest);
                     });
}
