#pragma once

#include "link/devicekey.h"
#include "link/upssocketcontroller.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

// A dialog of one device knows it by its id and its model, as the main window
// does: after the service restarts, the id may name another device, or none.
// What such a dialog saves or reads goes to its own device or nowhere, and the
// user is told why it went nowhere.
class DeviceCheck
{
    Q_DECLARE_TR_FUNCTIONS(DeviceCheck)

public:
    using Standing = Luminorix::UpsSocketController::DeviceStanding;

    // Whether the service of the connection lists `device` now; when not,
    // tells the user over `over` that nothing was saved, and why. Without a
    // connection or a confirmed session the sending itself refuses and says so.
    static bool confirmListed(QWidget* over, const Luminorix::UpsSocketController* controller,
                              const Luminorix::DeviceKey& device);
    // Why nothing was saved about a device standing so.
    static QString notSavedText(Standing standing);
    // Why a page of a device gone was not read.
    static QString notReadText();
};
