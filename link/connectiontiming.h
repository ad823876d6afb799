#pragma once

namespace Luminorix {

// The intervals of the connection cycle and of its liveness. The program keeps
// the defaults; tests shorten them.
struct ConnectionTiming
{
    // The longest a working service may stay silent: after "busy" and before
    // "ready", or while it owes the answer to a job. Every wait for a slow
    // service (the link's, a dialog's, the reply pairing's) rests on it.
    static constexpr int kBusyBoundMs = 120000;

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
    // The busy bound as this link keeps it.
    int busyMs = kBusyBoundMs;
    // A time-out the panel sends the service (the test mail's) is in seconds,
    // each this long here.
    int sentSecondMs = 1000;
};

} // namespace Luminorix
