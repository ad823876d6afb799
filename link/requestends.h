#pragma once

#include <QByteArray>

namespace Luminorix {

// Which replies end a request that the service answers more than once. The
// router, the liveness and the window that follows the request all ask here,
// so that none of them holds a request open that another has ended.
namespace RequestEnds {

// The status of a test mail's report that says it is still under way.
constexpr int kSmtpTesting = 1;

// A test mail's report ends the test unless it says "testing": a success
// (100), a failure, 200 and also 0 and negative values, which the window
// shows as a faulty configuration.
bool smtpTestEnds(int status);
// The same for the whole plain text of an smtp2_test_status reply, read as
// the router reads it.
bool smtpReportEnds(const QByteArray& plain);

} // namespace RequestEnds

} // namespace Luminorix
