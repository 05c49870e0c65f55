#pragma once
// Tests against real servers: a request that was stopped leaves its call behind until the
// server lets go, and its host takes no new request meanwhile. A test that goes on with the
// same server waits for those calls to end first.
#include "foundation/GuardedTransport.h"

#include <chrono>
#include <thread>

namespace TestSupport {

inline bool WaitNoCallLeftBehind(int seconds = 40) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (HTTP::CGuardedTransport::GetLeftBehindCount() != 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace TestSupport
