/*
 * Holds one advise on a source's connection point: Advise finds the point through
 * IConnectionPointContainer and stores point and cookie, and Unadvise, also run on destruction and
 * on move assignment, undoes it.
 */
#include "framework/win/ConnectionPoint.h"

#include <utility>

CConnectionAdvise::CConnectionAdvise(CConnectionAdvise&& other) noexcept
    : m_point(std::move(other.m_point)), m_cookie(other.m_cookie) {
    // Zeroing the cookie keeps the moved-from holder from unadvising.
    other.m_cookie = 0;
}

CConnectionAdvise& CConnectionAdvise::operator=(CConnectionAdvise&& other) noexcept {
    if (this != &other) {
        Unadvise();
        m_point = std::move(other.m_point);
        m_cookie = other.m_cookie;
        other.m_cookie = 0;
    }
    return *this;
}

HRESULT CConnectionAdvise::Advise(IUnknown* source, REFIID iid, IUnknown* sink) {
    // Any earlier advise is dropped first, even if this one then fails.
    Unadvise();
    if (!source || !sink)
        return E_POINTER;
    ComPtr<IConnectionPointContainer> container;
    HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid());
    if (FAILED(hr))
        return hr;
    ComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(iid, point.Put());
    if (FAILED(hr))
        return hr;
    DWORD cookie = 0;
    hr = point->Advise(sink, &cookie);
    if (FAILED(hr))
        return hr;
    // Stored only after success, so a failure leaves nothing advised.
    m_point = point;
    m_cookie = cookie;
    return S_OK;
}

void CConnectionAdvise::Unadvise() {
    if (m_point && m_cookie)
        m_point->Unadvise(m_cookie);
    m_point.Reset();
    m_cookie = 0;
}
