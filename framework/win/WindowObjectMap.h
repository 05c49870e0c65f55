#pragma once
// Which object answers a window's messages, by window handle. Every message of our windows
// starts with this look-up, so it stays in the process: a window property would cost a round
// trip to the window server under Wine on each one. Windows of several threads share one map
// (a window made on a worker is looked up on that worker, and anyone may ask about any
// window); the lock is held for the look-up or the change alone, never across a call out.
#include <windows.h>

#include <unordered_map>

class CWindowObjectMap {
public:
    CWindowObjectMap() = default;
    CWindowObjectMap(const CWindowObjectMap&) = delete;
    CWindowObjectMap& operator=(const CWindowObjectMap&) = delete;

    // The object bound to `hwnd`, or none.
    void* Find(HWND hwnd) const noexcept;
    // Binds `hwnd` to `object`, replacing what it was bound to: a handle the system gives out
    // again after a window that never told us of its end belongs to the new window. False when
    // there was no memory for it (the window stays unbound).
    bool Bind(HWND hwnd, void* object) noexcept;
    // Forgets `hwnd` when it is bound to `object`: an object letting go never unbinds the
    // window someone else holds now.
    void Unbind(HWND hwnd, const void* object) noexcept;

private:
    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, void*> m_objects;
};
