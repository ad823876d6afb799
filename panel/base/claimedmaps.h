#pragma once

#include "dialogrelay.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

class QObject;
namespace Luminorix {
class UpsSocketController;
}

// One of the maps the window relays (DialogRelay::deviceState or
// deviceConfiguration), for a dialog of one device.
using RelayedMap = void (DialogRelay::*)(QMap<QString, QString>);

// Hands `fill` each `relayed` map that can only be the answer to a question
// asked since now about `device` (by default the one chosen now), once the
// service had been told of it: never another device's, nor one asked for
// before the dialog opened, nor one of another model that took the device's
// id after a restart (nor any while the new service has not listed its devices). The claim of
// SelectedDeviceReplies, taken as the dialog is wired; the connection ends with `dialog`.
void connectClaimed(QObject* dialog, Luminorix::UpsSocketController* controller, const DialogRelay& relay,
                    RelayedMap relayed, const std::function<void(const QMap<QString, QString>&)>& fill,
                    std::optional<int> device = std::nullopt);
