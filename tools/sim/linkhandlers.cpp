/*
 * Registers the simulated answers to the start-up series, the poll and the choice of device. Every
 * handler captures a pointer to the world, so the world must outlive the responder that calls
 * them. change_device_on_interface records a device per connection, and currentDevice then uses
 * that record to decide which device the state and configuration replies describe.
 */
#include "linkhandlers.h"

#include "replybuilder.h"
#include "simrequest.h"
#include "simresponder.h"
#include "simworld.h"

namespace LxSim {

void installLinkHandlers(SimWorld& world, SimResponder& responder)
{
    // Captured by value in every lambda; replies are built from the world as it is at the moment
    // each request is answered.
    SimWorld* w = &world;
    // Start-up series.
    responder.setHandler(QStringLiteral("get_ups_model_list"), [w](const SimRequest&) -> SimReplies {
        return {ReplyBuilder::modelList(w->deviceList)};
    });
    responder.setHandler(QStringLiteral("get_available_ports"), [w](const SimRequest&) -> SimReplies {
        return {ReplyBuilder::availablePorts(w->ports())};
    });
    responder.setHandler(QStringLiteral("get_debugging_status"), [w](const SimRequest&) -> SimReplies {
        return {ReplyBuilder::debugging(w->debugging)};
    });
    responder.setHandler(QStringLiteral("get_service_version"), [w](const SimRequest&) -> SimReplies {
        return {ReplyBuilder::serviceVersion(w->serviceVersionText)};
    });
    responder.setHandler(QStringLiteral("get_shutdown_timers"), [w](const SimRequest&) -> SimReplies {
        return {ReplyBuilder::showCountdown(w->shutdownTimers)};
    });

    // Poll.
    responder.setHandler(
        QStringLiteral("get_ups_configuration"), [w](const SimRequest& request) -> SimReplies {
            SimDevice::Entries entries;
            // With no current device the reply is still sent, only with no entries.
            if (const SimDevice* d = w->currentDevice(request)) {
                for (auto it = d->configuration.constBegin(); it != d->configuration.constEnd(); ++it)
                    entries.append({it.key(), it.value()});
                // The about entry comes after the device's own configuration entries and carries
                // its id.
                if (w->aboutInReplies)
                    entries.append({SimWorld::aboutKey, d->id});
            }
            return {ReplyBuilder::configuration(entries, w->parameterLayout)};
        });
    responder.setHandler(QStringLiteral("get_ups_current_status_list"), [w](const SimRequest&) -> SimReplies {
        // Statuses change before the list is built, so each poll can already see the churn it
        // caused.
        w->churnStatuses();
        return {ReplyBuilder::statusList(w->deviceList)};
    });
    responder.setHandler(
        QStringLiteral("get_ups_device_state"), [w](const SimRequest& request) -> SimReplies {
            const SimDevice* d = w->currentDevice(request);
            // With no device the reply is an empty state with both flags false.
            if (!d)
                return {ReplyBuilder::deviceState({}, false, false, w->parameterLayout)};
            SimDevice::Entries entries = d->deviceState();
            if (w->aboutInReplies)
                entries.append({SimWorld::aboutKey, d->id});
            return {ReplyBuilder::deviceState(entries, d->connected, true, w->parameterLayout)};
        });

    // Which device the state and the configuration are about, per client.
    responder.setHandler(QStringLiteral("change_device_on_interface"),
                         [w](const SimRequest& request) -> SimReplies {
                             const QString id = request.value(QStringLiteral("id"));
                             // An unknown id is ignored and leaves the connection's earlier choice
                             // in place; a known id replaces it. No reply is sent either way.
                             if (w->device(id))
                                 w->selections.insert(request.connection, id);
                             return {};
                         });
}

} // namespace LxSim
