/*
 * Runs a thread's GetMessage loop. Each message is offered to the registered filters, newest
 * first, before it is translated and dispatched, and idle handlers are called while the queue is
 * empty. Construction and destruction keep a per-thread chain of loops through t_current and
 * m_previous, so a nested loop is Current() while it lives and then hands back to the outer one.
 * m_walking counts walks in progress, since a filter may start a nested loop that walks again.
 * While it is above zero, removal only nulls a slot, and Compact squeezes out the nulls once the
 * outermost walk ends.
 */
#include "framework/win/MessageLoop.h"

#include "framework/win/DispatchCore.h"

#include <algorithm>
#include <exception>

namespace {
// Per thread, so each user-interface thread sees only its own loop.
thread_local CMessageLoop* t_current = nullptr;

template <class T> void RemoveEntry(std::vector<T*>& list, T* entry, bool walking) {
    auto found = std::find(list.begin(), list.end(), entry);
    if (found == list.end())
        return;
    // While a walk is under way the slot is only emptied, so indexes stay valid.
    if (walking)
        *found = nullptr;
    else
        list.erase(found);
}
} // namespace

CMessageLoop::CMessageLoop() : m_previous(t_current) {
    t_current = this;
}

CMessageLoop::~CMessageLoop() {
    // Only the current loop unlinks itself; one destroyed out of order leaves t_current untouched.
    if (t_current == this)
        t_current = m_previous;
}

CMessageLoop* CMessageLoop::Current() {
    return t_current;
}

void CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    // Null and duplicate registrations are ignored, so a filter added twice is still asked once
    // per message.
    if (filter && std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end())
        m_filters.push_back(filter);
}

void CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    RemoveEntry(m_filters, filter, m_walking > 0);
}

void CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
    if (handler &&
        std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler) == m_idleHandlers.end())
        m_idleHandlers.push_back(handler);
}

void CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) {
    RemoveEntry(m_idleHandlers, handler, m_walking > 0);
}

void CMessageLoop::Compact() {
    // A walk is still running further up the stack, and erasing now would shift the indexes under
    // it.
    if (m_walking)
        return;
    m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), nullptr), m_filters.end());
    m_idleHandlers.erase(std::remove(m_idleHandlers.begin(), m_idleHandlers.end(), nullptr),
                         m_idleHandlers.end());
}

bool CMessageLoop::PreTranslateMessage(MSG* msg) {
    bool consumed = false;
    ++m_walking;
    try {
        // Counting down from the size at the start means a filter added during the walk sits above
        // i and first sees the next message.
        for (size_t i = m_filters.size(); i-- > 0 && !consumed;) {
            if (i < m_filters.size() && m_filters[i])
                consumed = m_filters[i]->PreTranslateMessage(msg);
        }
    } catch (const std::exception& e) {
        ReportHandlerFailure(msg->hwnd, msg->message, e.what());
        consumed = false;
    } catch (...) {
        ReportHandlerFailure(msg->hwnd, msg->message, "unknown exception");
        consumed = false;
    }
    --m_walking;
    Compact();
    return consumed;
}

bool CMessageLoop::OnIdle() {
    bool more = false;
    ++m_walking;
    // Counts up against the live size, so a handler added during the pass is called in the same
    // pass.
    for (size_t i = 0; i < m_idleHandlers.size(); ++i) {
        if (!m_idleHandlers[i])
            continue;
        try {
            // The call comes before ||, so every handler runs even after an earlier one has asked
            // for more.
            more = m_idleHandlers[i]->OnIdle() || more;
        } catch (const std::exception& e) {
            ReportHandlerFailure(nullptr, 0, e.what());
        } catch (...) {
            ReportHandlerFailure(nullptr, 0, "unknown exception");
        }
    }
    --m_walking;
    Compact();
    return more;
}

bool CMessageLoop::IsIdleMessage(const MSG& msg) {
    // Messages that come in streams on their own would keep the idle pass running forever.
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_PAINT:
    case 0x0118: // the system's caret-blink timer
        return false;
    default:
        return true;
    }
}

int CMessageLoop::Run() {
    MSG msg = {};
    bool idle = true;
    for (;;) {
        // Keeps calling the idle handlers while the queue is empty and some handler wants more;
        // the first pass in which none does ends idling until an idle-counting message arrives.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle())
                idle = false;
        }
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // An error return of -1 is skipped and the loop waits again.
        if (got == -1)
            continue;
        // Zero means WM_QUIT was retrieved.
        if (!got)
            break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (IsIdleMessage(msg))
            idle = true;
    }
    // msg still holds WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}
