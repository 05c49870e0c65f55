/*
 * Open and Cancel race to move kWaiting once; the winner's state then stays for good.
 */
#include "blog/PostingGate.h"

bool CPostingGate::Open() {
    int expected = kWaiting;
    return m_state.compare_exchange_strong(expected, kSent) || expected == kSent;
}

bool CPostingGate::Cancel() {
    int expected = kWaiting;
    return m_state.compare_exchange_strong(expected, kCancelled) || expected == kCancelled;
}
