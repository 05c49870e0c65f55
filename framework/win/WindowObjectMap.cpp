/*
 * Guards the handle-to-object table with a slim reader/writer lock: look-ups share it, while
 * binding and unbinding take it alone.
 */
#include "framework/win/WindowObjectMap.h"

#include <new>

void* CWindowObjectMap::Find(HWND hwnd) const noexcept {
    if (!hwnd)
        return nullptr;
    ::AcquireSRWLockShared(&m_lock);
    auto found = m_objects.find(hwnd);
    void* object = found != m_objects.end() ? found->second : nullptr;
    ::ReleaseSRWLockShared(&m_lock);
    return object;
}

bool CWindowObjectMap::Bind(HWND hwnd, void* object) noexcept {
    if (!hwnd || !object)
        return false;
    bool bound = true;
    ::AcquireSRWLockExclusive(&m_lock);
    // operator[] may allocate; catching bad_alloc keeps the function noexcept and the lock
    // released on failure.
    try {
        m_objects[hwnd] = object;
    } catch (const std::bad_alloc&) {
        bound = false;
    }
    ::ReleaseSRWLockExclusive(&m_lock);
    return bound;
}

void CWindowObjectMap::Unbind(HWND hwnd, const void* object) noexcept {
    if (!hwnd)
        return;
    ::AcquireSRWLockExclusive(&m_lock);
    auto found = m_objects.find(hwnd);
    // Erasing only a matching entry leaves a newer binding of a reused handle in place.
    if (found != m_objects.end() && found->second == object)
        m_objects.erase(found);
    ::ReleaseSRWLockExclusive(&m_lock);
}
