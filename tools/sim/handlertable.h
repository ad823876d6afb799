#pragma once

#include <QStringList>

namespace LxSim {

class SimResponder;
class SimWorld;

// The top of the stand-in's answers: the world at the bottom, one handler file
// per subsystem above it (linkhandlers, devicehandlers, ...), and this table
// above those, which puts every subsystem's rows into a responder's table,
// answered from the world and behind its gate (failures, delays, mutes).
void installHandlers(SimWorld& world, SimResponder& responder);

// Every request some subsystem answers, sorted.
QStringList handledRequests();

} // namespace LxSim
