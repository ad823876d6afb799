#include "claimedmaps.h"

#include "link/upssocketcontroller.h"

#include <QObject>

void connectClaimed(QObject* dialog, Luminorix::UpsSocketController* controller, const DialogRelay& relay,
                    RelayedMap relayed, const std::function<void(const QMap<QString, QString>&)>& fill,
                    std::optional<int> device)
{
    const Luminorix::SelectedDeviceReplies::Claim claim =
        device ? controller->selection()->claim(*device) : controller->selection()->claim();
    QObject::connect(&relay, relayed, dialog, [controller, claim, fill](const QMap<QString, QString>& map) {
        if (controller->selection()->answers(claim))
            fill(map);
    });
}
