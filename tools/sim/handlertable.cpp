/*
 * Fills a responder with each subsystem's handlers, then puts the world's gate over them.
 * handledRequests repeats this on a throwaway world and responder only to read back the names.
 */
#include "handlertable.h"

#include "devicehandlers.h"
#include "linkhandlers.h"
#include "loghandlers.h"
#include "networkhandlers.h"
#include "settingshandlers.h"
#include "simresponder.h"
#include "simworld.h"
#include "virtualizationhandlers.h"

namespace LxSim {

void installHandlers(SimWorld& world, SimResponder& responder)
{
    // A new subsystem is one more entry here.
    for (auto install : {installLinkHandlers, installDeviceHandlers, installSettingsHandlers,
                         installNetworkHandlers, installVirtualizationHandlers, installLogHandlers})
        install(world, responder);
    // Runs after all the installers, once every handler is in the table.
    world.gateAnswers(responder);
}

QStringList handledRequests()
{
    SimWorld world;
    SimResponder responder;
    installHandlers(world, responder);
    return responder.handledRequests();
}

} // namespace LxSim
