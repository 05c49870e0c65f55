/*
 * Closes the held kernel handle on destruction and before Attach takes a new one. Detach gives the
 * handle to the caller without closing it and leaves the owner empty.
 */
#include "foundation/win/HandleOwner.h"

CHandleOwner::~CHandleOwner() {
    Close();
}

bool CHandleOwner::Close() {
    if (!m_handle)
        return true;
    if (!::CloseHandle(m_handle))
        return false;
    m_handle = nullptr;
    return true;
}

void CHandleOwner::Attach(HANDLE handle) {
    Close();
    m_handle = handle;
}

HANDLE CHandleOwner::Detach() {
    HANDLE handle = m_handle;
    m_handle = nullptr;
    return handle;
}
