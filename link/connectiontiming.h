#pragma once

namespace Luminorix {

// The intervals of the connection cycle and of its liveness. The program keeps
// the defaults; tests shorten them.
struct ConnectionTiming
{
    int reconnectMs = 5000;
    int pollMs = 1000;
    int startupPauseMs = 200;
    // How long a fresh connection may go without any reply before it counts as
    // a failed attempt. As long as the silence below: a service whose every
    // answer is a few seconds late is slow, not gone.
    int answerMs = 15000;
    // How long an answering service may leave the requests sent since its last
    // complete reply unanswered before the connection counts as lost. With one
    // poll period before it and the window's 3 s grace after it, a hung service
    // is shown lost within 20 s. Bytes of a reply still coming do not count: a
    // reply that never ends is silence too.
    int silenceMs = 15000;
    // After "busy" and before "ready" the service is at work, not hung; it is
    // given this long before its silence counts again.
    int busyMs = 120000;
    // A service that works one request at a time says nothing while it runs a
    // long job. Its silence does not count while it owes the answer to one of
    // these, up to the wait the panel itself gives that job.
    int hostTestMs = 60000;
    int actionRunMs = 30000;
    int smtpTestMs = 60000;
    int netclientPasswordMs = 10000;
};

} // namespace Luminorix
