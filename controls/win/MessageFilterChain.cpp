/*
 * Keeps one ordered, process-wide list of message filters and offers each message to them in turn
 * until one takes it. A count of walks in progress lets a filter be removed during Dispatch: its
 * slot is nulled, and the outermost walk's end compacts the list, so indices stay valid through
 * nested dispatches.
 */
#include "controls/win/MessageFilterChain.h"

#include <algorithm>

CMessageFilterChain& CMessageFilterChain::Instance() {
    static CMessageFilterChain chain;
    return chain;
}

void CMessageFilterChain::Add(CChainedMessageFilter* filter) {
    // Null and duplicate filters are ignored; a filter added during a walk is reached by it, since
    // the loop rereads the size.
    if (filter && std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end())
        m_filters.push_back(filter);
}

void CMessageFilterChain::Remove(CChainedMessageFilter* filter) {
    auto found = std::find(m_filters.begin(), m_filters.end(), filter);
    if (found == m_filters.end())
        return;
    if (m_walking)
        *found = nullptr; // compacted when the walk ends
    else
        m_filters.erase(found);
}

size_t CMessageFilterChain::Size() const {
    return static_cast<size_t>(
        std::count_if(m_filters.begin(), m_filters.end(), [](auto* f) { return f != nullptr; }));
}

LRESULT CMessageFilterChain::Dispatch(MSG* msg, LPARAM extra, bool& handled) {
    handled = false;
    LRESULT result = 0;
    ++m_walking;
    // The walk stops at the first filter that reports taken, and that filter's answer becomes the
    // result.
    for (size_t i = 0; i < m_filters.size() && !handled; ++i) {
        CChainedMessageFilter* filter = m_filters[i];
        if (!filter)
            continue;
        bool taken = false;
        LRESULT answer = 0;
        try {
            answer = filter->FilterMessage(msg, extra, taken);
        } catch (...) {
            // A filter that throws counts as not taking the message, and the walk goes on.
            taken = false; // the hook that called us must not be unwound
        }
        if (taken) {
            handled = true;
            result = answer;
        }
    }
    // Only the outermost walk compacts the list.
    if (--m_walking == 0)
        m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), nullptr), m_filters.end());
    return result;
}
