/*
 * Picks the replies for each request by name: one-shot scripts come first, then standing scripts,
 * then the installed handler, which the optional gate may wrap. Scripts and handlers live in
 * separate tables, so clearing a script brings back the handler's answers.
 */
#include "simresponder.h"

namespace LxSim {

void SimResponder::setHandler(const QString& request, Handler handler)
{
    // insert replaces any earlier handler for the same name.
    handlers.insert(request, std::move(handler));
}

QStringList SimResponder::handledRequests() const
{
    QStringList names = handlers.keys();
    // Sorted because QHash returns its keys in no fixed order.
    names.sort();
    return names;
}

void SimResponder::script(const QString& request, const SimReplies& replies)
{
    standing.insert(request, replies);
}

void SimResponder::scriptOnce(const QString& request, const SimReplies& replies)
{
    once[request].enqueue(replies);
}

void SimResponder::clearScript(const QString& request)
{
    standing.remove(request);
    once.remove(request);
}

void SimResponder::clearScripts()
{
    standing.clear();
    once.clear();
}

SimReplies SimResponder::respond(const SimRequest& request)
{
    if (!request.wellFormed)
        return {};
    auto queued = once.find(request.name);
    if (queued != once.end() && !queued->isEmpty()) {
        const SimReplies replies = queued->dequeue();
        // An emptied queue is erased, so `once` holds only names with replies still pending.
        if (queued->isEmpty())
            once.erase(queued);
        return replies;
    }
    const auto scripted = standing.constFind(request.name);
    if (scripted != standing.constEnd())
        return scripted.value();
    const auto handler = handlers.constFind(request.name);
    if (handler == handlers.constEnd())
        return {};
    // Only handler answers pass through the gate; scripted replies skip it.
    return gateway ? gateway(request, handler.value()) : handler.value()(request);
}

} // namespace LxSim
