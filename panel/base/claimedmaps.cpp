/*
 * Wires a dialog to one relayed map through a claim taken at wiring time. Each later map reaches
 * fill only when the selection says it answers that claim and, for a device the controller knew by
 * key, that key is still listed.
 */
#include "claimedmaps.h"

#include "link/upssocketcontroller.h"

#include <QObject>

void connectClaimed(QObject* dialog, Luminorix::UpsSocketController* controller, const DialogRelay& relay,
                    RelayedMap relayed, const std::function<void(const QMap<QString, QString>&)>& fill,
                    std::optional<int> device)
{
    const Luminorix::SelectedDeviceReplies::Claim claim =
        device ? controller->selection()->claim(*device) : controller->selection()->claim();
    // Known by id and model: after a restart the id may name another device.
    const std::optional<Luminorix::DeviceKey> key =
        claim.device ? controller->listedDevice(QString::number(*claim.device)) : std::nullopt;
    QObject::connect(&relay, relayed, dialog,
                     [controller, claim, key, fill](const QMap<QString, QString>& map) {
                         using Standing = Luminorix::UpsSocketController::DeviceStanding;
                         // Without a key, because the claim names no device or the controller had
                         // not listed it, the standing is not checked.
                         if (key && controller->standing(*key) != Standing::Listed)
                             return;
                         if (controller->selection()->answers(claim))
                             fill(map);
                     });
}
