#pragma once
// Owns one kernel handle (null when none) and closes it when it goes.
#include <windows.h>

class CHandleOwner {
public:
    CHandleOwner() = default;
    explicit CHandleOwner(HANDLE handle) : m_handle(handle) {}
    virtual ~CHandleOwner();
    CHandleOwner(const CHandleOwner&) = delete;
    CHandleOwner& operator=(const CHandleOwner&) = delete;

    // True when nothing was held or the close succeeded; on failure the handle stays held.
    bool Close();
    // Closes a handle already held, then takes the new one.
    void Attach(HANDLE handle);
    HANDLE Detach();
    HANDLE Get() const { return m_handle; }
    bool IsHeld() const { return m_handle != nullptr; }

private:
    HANDLE m_handle = nullptr;
};
