#pragma once
// An advise on a COM object's connection point (an event sink), undone when the holder goes.
#include "framework/win/ComPtr.h"

#include <ocidl.h>

class CConnectionAdvise {
public:
    CConnectionAdvise() = default;
    ~CConnectionAdvise() { Unadvise(); }
    CConnectionAdvise(CConnectionAdvise&& other) noexcept;
    CConnectionAdvise& operator=(CConnectionAdvise&& other) noexcept;
    CConnectionAdvise(const CConnectionAdvise&) = delete;
    CConnectionAdvise& operator=(const CConnectionAdvise&) = delete;

    // Finds the source's connection point for `iid` and advises the sink on it.
    HRESULT Advise(IUnknown* source, REFIID iid, IUnknown* sink);
    void Unadvise();
    bool IsAdvised() const { return m_cookie != 0; }

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};
