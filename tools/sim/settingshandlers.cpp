/*
 * Registers the handlers for the admin password, the flat application configuration and the SMTP
 * test mail. Password and configuration handlers read or update fields of the world and emit
 * `changed` when they write. The test-mail replies are scripted from the world's chosen outcome,
 * its end status and any failure text set for the request name.
 */
#include "settingshandlers.h"

#include "common/helpers.h"
#include "replybuilder.h"
#include "simrequest.h"
#include "simresponder.h"
#include "simworld.h"

namespace LxSim {

namespace {
// Builds the reply sequence: an immediate status 1 "Connecting" report, then one final report
// delayed by `smtpTestReportDelayMs`. Non-empty failure text overrides every outcome.
SimReplies testMailReports(SimWorld::SmtpTestOutcome outcome, int endStatus, const SimRequest& request,
                           const QString& failure)
{
    // Silence with a failure set does not return here; it falls through to the failure report.
    if (outcome == SimWorld::SmtpTestOutcome::Silence && failure.isEmpty())
        return {};
    const QString server = request.value(QStringLiteral("smtp2_server"));
    const QString port = request.value(QStringLiteral("smtp2_port"));
    const SimReply testing =
        ReplyBuilder::smtpTestStatus(1, {QStringLiteral("Connecting to %1:%2").arg(server, port)});
    // Success ends with status 100 and names the sender address from the request.
    if (outcome == SimWorld::SmtpTestOutcome::Success && failure.isEmpty()) {
        const QString sender = request.value(QStringLiteral("smtp2_sender_address"));
        return {testing,
                SimReply(ReplyBuilder::smtpTestStatus(
                             100, {QStringLiteral("250 2.0.0 OK: test message sent to %1").arg(sender)}),
                         SimWorld::smtpTestReportDelayMs)};
    }
    // The end status is passed through unchanged, as both the code and the message text.
    if (outcome == SimWorld::SmtpTestOutcome::Status && failure.isEmpty())
        return {testing,
                SimReply(ReplyBuilder::smtpTestStatus(
                             endStatus, {QStringLiteral("Test ended with status %1").arg(endStatus)}),
                         SimWorld::smtpTestReportDelayMs)};
    // Any other outcome, or any failure text, ends with status 3. For example, Success plus the
    // failure "timeout" gives status 1, then status 3 "timeout".
    const QString reason =
        failure.isEmpty() ? QStringLiteral("535 5.7.8 Authentication credentials invalid") : failure;
    return {testing, SimReply(ReplyBuilder::smtpTestStatus(3, {reason}), SimWorld::smtpTestReportDelayMs)};
}
} // namespace

void installSettingsHandlers(SimWorld& world, SimResponder& responder)
{
    SimWorld* w = &world;
    responder.setHandler(QStringLiteral("get_password"), [w](const SimRequest&) -> SimReplies {
        // The stored digest is returned, never a plain password.
        return {ReplyBuilder::password(w->adminPasswordDigest)};
    });
    responder.setHandler(QStringLiteral("change_password"), [w](const SimRequest& request) -> SimReplies {
        // Hashed before storing, so `get_password` hands back the digest.
        w->adminPasswordDigest = hashPassword(request.value(QStringLiteral("new_password")));
        emit w->changed(request.name);
        return {ReplyBuilder::adminPasswordChanged()};
    });
    responder.setHandler(
        QStringLiteral("get_application_configuration"), [w](const SimRequest&) -> SimReplies {
            return {ReplyBuilder::flat(QStringLiteral("application_configuration"), w->appConfiguration)};
        });
    responder.setHandler(QStringLiteral("application_configuration"),
                         [w](const SimRequest& request) -> SimReplies {
                             // Only keys already present are updated. Keys the request adds are
                             // ignored, unsent keys keep their value, and a key sent twice takes
                             // its last value.
                             for (auto& entry : w->appConfiguration) {
                                 const QStringList sent = request.values(entry.first);
                                 if (!sent.isEmpty())
                                     entry.second = sent.last();
                             }
                             // Emitted even when no entry changed.
                             emit w->changed(request.name);
                             return {};
                         });
    responder.setHandler(QStringLiteral("smtp2_send_test_mail"),
                         [w](const SimRequest& request) -> SimReplies {
                             return testMailReports(w->smtpOutcome, w->smtpEndStatus, request,
                                                    w->requestFailure(request.name));
                         });
}

} // namespace LxSim
