/*
 * Defines only the constructor, which hands the parent to QObject.
 */
#include "replysignals.h"

namespace Luminorix {

ReplySignals::ReplySignals(QObject* parent) : QObject(parent) {}

} // namespace Luminorix
