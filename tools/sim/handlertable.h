#pragma once

#include <QList>

namespace LxSim {

class SimResponder;
class SimWorld;

// Puts one subsystem's rows into a responder's table, answered from the world.
using HandlerInstaller = void (*)(SimWorld&, SimResponder&);

// Every subsystem's installer, one file each (linkhandlers, devicehandlers, ...).
// The world reaches its handlers only through this list, so it needs none of
// their headers while they use its state.
QList<HandlerInstaller> handlerInstallers();

} // namespace LxSim
