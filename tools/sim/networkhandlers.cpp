/*
 * Registers the request handlers that keep a simulated network setup in the world: netclient
 * passwords per address, the groups and events trees per UPS id, and the list of computers. Setter
 * handlers store what the panel sent, mostly unparsed, and emit the world's `changed` signal with
 * the request name. `get_network_configuration` replays those stored trees. Every handler captures
 * a raw pointer to the world, so the world must outlive the responder's handlers.
 */
#include "networkhandlers.h"

#include "common/helpers.h"
#include "replybuilder.h"
#include "simrequest.h"
#include "simresponder.h"
#include "simworld.h"

#include <QRegularExpression>

namespace LxSim {

namespace {
// The computers as the panel stored them, less the one whose id is `id`.
QString withoutComputer(const QString& computers, int id)
{
    // Non-greedy and dot-matches-all, so each `<computer>` element matches on its own even when it
    // spans lines; a greedy match would swallow everything from the first opening tag to the last
    // closing tag.
    static const QRegularExpression entry(QStringLiteral("<computer>.*?</computer>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression idElement(
        QStringLiteral("<computer_configId>\\s*(-?\\d+)\\s*</computer_configId>"));
    // Only the matched elements are appended, so any text between them is dropped from the result.
    QString kept;
    QRegularExpressionMatchIterator it = entry.globalMatch(computers);
    while (it.hasNext()) {
        const QString one = it.next().captured(0);
        const QRegularExpressionMatch found = idElement.match(one);
        // Entries without a parseable id are kept. The comparison is on integers, so with id 3 an
        // entry holding `<computer_configId> 3 </computer_configId>` is removed, while one with id
        // 30 is kept.
        if (!found.hasMatch() || found.captured(1).toInt() != id)
            kept += one;
    }
    return kept;
}
} // namespace

void installNetworkHandlers(SimWorld& world, SimResponder& responder)
{
    SimWorld* w = &world;
    responder.setHandler(QStringLiteral("get_netclient_pass"), [w](const SimRequest& request) -> SimReplies {
        // A silent netclient gets no reply at all, which leaves the client waiting.
        if (w->netclientSilent)
            return {};
        const QString address = request.value(QStringLiteral("netclient_address"));
        // An address never set yields the container's default value, which is hashed like any
        // other.
        return {ReplyBuilder::netclientPassword(hashPassword(w->netclientPasswords.value(address)))};
    });
    responder.setHandler(QStringLiteral("change_netclient_password"),
                         [w](const SimRequest& request) -> SimReplies {
                             // Stored as sent; it is hashed only when `get_netclient_pass` reads
                             // it back.
                             w->netclientPasswords.insert(request.value(QStringLiteral("netclient_address")),
                                                          request.value(QStringLiteral("password")));
                             emit w->changed(request.name);
                             return {ReplyBuilder::netclientPasswordChanged()};
                         });
    responder.setHandler(
        QStringLiteral("get_network_configuration"), [w](const SimRequest& request) -> SimReplies {
            // Sent back as the panel stored them: the reply trees are the request trees.
            const QString id = request.value(QStringLiteral("id"));
            // The id is escaped because it is spliced into XML. This element is the body for a UPS
            // with no stored tree, so the reply still names the UPS.
            const QString idElement =
                QStringLiteral("<ups_id>%1</ups_id>").arg(QString::fromUtf8(ReplyBuilder::escape(id)));
            SimReplies replies;
            // `networkReplies` sets which replies go out and in what order. Names other than the
            // three handled are skipped, and a name listed twice is sent twice.
            for (const QString& name : w->networkReplies) {
                QString body;
                if (name == QLatin1String("groups"))
                    body = w->groupsByUps.value(id, idElement);
                else if (name == QLatin1String("events"))
                    body = w->eventsByUps.value(id, idElement);
                else if (name == QLatin1String("all_computers"))
                    body = w->computers;
                else
                    continue;
                // The body is inserted unescaped because it is already serialised XML. For
                // example, "groups" with the default body gives
                // `<groups><ups_id>2</ups_id></groups>`.
                replies.append(QStringLiteral("<%1>%2</%1>").arg(name, body).toUtf8());
            }
            return replies;
        });
    responder.setHandler(QStringLiteral("groups"), [w](const SimRequest& request) -> SimReplies {
        // Keyed by the request's `ups_id`; a later tree for the same id replaces the earlier one.
        w->groupsByUps.insert(request.value(QStringLiteral("ups_id")), request.payload());
        emit w->changed(request.name);
        return {};
    });
    responder.setHandler(QStringLiteral("events"), [w](const SimRequest& request) -> SimReplies {
        w->eventsByUps.insert(request.value(QStringLiteral("ups_id")), request.payload());
        emit w->changed(request.name);
        return {};
    });
    responder.setHandler(QStringLiteral("all_computers"), [w](const SimRequest& request) -> SimReplies {
        // Replaces the whole list; nothing is merged.
        w->computers = request.payload();
        emit w->changed(request.name);
        return {};
    });
    // The service forgets the computer at once; the groups that named it are
    // the panel's to send again.
    responder.setHandler(QStringLiteral("remove_computer"), [w](const SimRequest& request) -> SimReplies {
        // A non-numeric id converts to 0, so only entries whose id is 0 would be removed.
        w->computers = withoutComputer(w->computers, request.value(QStringLiteral("id")).toInt());
        emit w->changed(request.name);
        return {};
    });
}

} // namespace LxSim
