/*
 * Keeps one process-wide failure hook under a mutex and reports handler throws as a debug line
 * plus a call to that hook. CDispatchCore brackets every message with BeginMessage and EndMessage,
 * counting nesting so that OnFinalMessage runs only once the outermost message after WM_NCDESTROY
 * returns.
 */
#include "framework/win/DispatchCore.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace {
std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}
HandlerFailureHook& Hook() {
    static HandlerFailureHook hook;
    return hook;
}
} // namespace

HandlerFailureHook SetHandlerFailureHook(HandlerFailureHook hook) {
    std::lock_guard<std::mutex> guard(HookLock());
    HandlerFailureHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void ReportHandlerFailure(HWND hwnd, UINT message, const char* what) {
    HandlerFailure failure;
    failure.hwnd = hwnd;
    failure.message = message;
    failure.what = what ? what : "";
    // Stays empty when there is no window; longer class names are cut to 63 characters.
    char className[64] = {};
    if (hwnd)
        ::GetClassNameA(hwnd, className, sizeof(className));
    char line[512];
    std::snprintf(line, sizeof(line),
                  "Glimmerpost: handler of message 0x%04X (window %p, class %s) failed: %s\n",
                  message, static_cast<void*>(hwnd), className, failure.what.c_str());
    ::OutputDebugStringA(line);
    // The hook is copied under the lock and called without it, so it may itself call
    // SetHandlerFailureHook without deadlocking on the non-recursive mutex.
    HandlerFailureHook hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        hook = Hook();
    }
    if (!hook)
        return;
    try {
        hook(failure);
    } catch (...) {
        // The hook is at the same boundary: nothing may leave it either.
    }
}

bool CDispatchCore::BeginMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result) {
    // Counted before the handlers run, so any message sent from inside one of them sees a depth of
    // 2 or more.
    ++m_depth;
    bool handled = false;
    result = 0;
    try {
        handled = PreProcessMessage(msg, wParam, lParam, result) ||
                  ProcessWindowMessage(hwnd, msg, wParam, lParam, result, 0);
    } catch (const std::exception& e) {
        ReportHandlerFailure(hwnd, msg, e.what());
        handled = false;
    } catch (...) {
        ReportHandlerFailure(hwnd, msg, "unknown exception");
        handled = false;
    }
    // A message that no handler took, or whose handler threw, always answers 0.
    if (!handled)
        result = 0;
    if (IsReflectedMessage(msg))
        FrameworkDetail::SetReflectedHandled(handled);
    return handled;
}

bool CDispatchCore::EndMessage(HWND hwnd, UINT msg) {
    // For example, if WM_NCDESTROY arrives at depth 2 inside another handler, the pending flag is
    // set and this returns false at depth 1. The outer EndMessage, at depth 0, then runs
    // OnFinalMessage.
    --m_depth;
    if (msg == WM_NCDESTROY)
        m_finalPending = true;
    // A window destroyed inside one of its own handlers is finished when the outermost
    // message returns, so OnFinalMessage may delete the object safely.
    if (!m_finalPending || m_depth > 0)
        return false;
    m_finalPending = false;
    OnFinalMessage(hwnd);
    return true;
}
