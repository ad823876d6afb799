#include "handlertable.h"

#include "devicehandlers.h"
#include "linkhandlers.h"
#include "loghandlers.h"
#include "networkhandlers.h"
#include "settingshandlers.h"
#include "virtualizationhandlers.h"

namespace LxSim {

QList<HandlerInstaller> handlerInstallers()
{
    return {installLinkHandlers,    installDeviceHandlers,         installSettingsHandlers,
            installNetworkHandlers, installVirtualizationHandlers, installLogHandlers};
}

} // namespace LxSim
