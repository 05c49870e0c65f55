#pragma once
// Decides once, between a posting task's worker and the user's Cancel, whether an entry goes
// out: the worker opens the gate just before the request that publishes; Cancel closes it.
// Whichever comes first wins, so either the entry is never sent after Cancel, or Cancel
// learns that it had already been sent.
#include <atomic>

class CPostingGate {
public:
    // The worker, before sending: true when the entry may go out (and from now on counts as
    // sent), false after Cancel.
    bool Open();
    // The user's Cancel: true when nothing had been sent (and now never will be), false when
    // the entry had already gone out.
    bool Cancel();
    bool WasSent() const { return m_state.load() == kSent; }

private:
    enum State : int { kWaiting = 0, kSent = 1, kCancelled = 2 };
    std::atomic<int> m_state{kWaiting};
};
