/*
 * Hosts one control through a CAxSite created lazily on the window. CreateControl and the setters
 * all create the site if it is missing and then reuse it, so flags, window.external and the UI
 * handler set before CreateControl stay in effect. Window messages are passed to the site or the
 * in-place control, and DestroyControl undoes everything on WM_DESTROY or destruction.
 */
#include "framework/win/AxHost.h"

#include "framework/win/AxSite.h"

CAxHostWindow::CAxHostWindow() = default;

CAxHostWindow::~CAxHostWindow() {
    DestroyControl();
}

// Needs the window to exist, since the site is bound to m_hWnd; a repeated call replaces the
// control on the same site.
HRESULT CAxHostWindow::CreateControl(REFCLSID clsid) {
    if (!m_hWnd)
        return E_UNEXPECTED;
    if (!m_site)
        m_site = MakeComObject<CAxSite>(m_hWnd);
    return m_site->Create(clsid);
}

void CAxHostWindow::DestroyControl() {
    // Drops external and the handler so the released site no longer refers to objects the view
    // owns.
    if (m_site) {
        m_site->Close();
        m_site->SetExternal(nullptr);
        m_site->SetUIHandler(nullptr);
    }
    m_site.Reset();
}

bool CAxHostWindow::HasControl() const {
    return m_site && m_site->Control();
}

// The out pointer is cleared first, so callers see null on every failure.
HRESULT CAxHostWindow::QueryControlVoid(REFIID iid, void** out) const {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!HasControl())
        return E_NOINTERFACE;
    return m_site->Control()->QueryInterface(iid, out);
}

void CAxHostWindow::SetExternalDispatch(IDispatch* external) {
    if (!m_site && m_hWnd)
        m_site = MakeComObject<CAxSite>(m_hWnd);
    if (m_site)
        m_site->SetExternal(external);
}

void CAxHostWindow::SetUIHandler(CAxUIHandler* handler) {
    if (!m_site && m_hWnd)
        m_site = MakeComObject<CAxSite>(m_hWnd);
    if (m_site)
        m_site->SetUIHandler(handler);
}

void CAxHostWindow::SetDocHostFlags(DWORD flags) {
    if (!m_site && m_hWnd)
        m_site = MakeComObject<CAxSite>(m_hWnd);
    if (m_site)
        m_site->m_docFlags = flags;
}

DWORD CAxHostWindow::GetDocHostFlags() const {
    return m_site ? m_site->m_docFlags : kDefaultDocFlags;
}

// Asks the in-place active object for its accelerators; without a control the message is left to
// the frame (0).
LRESULT CAxHostWindow::OnForwardMessage(UINT, WPARAM, LPARAM lParam, bool&) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (!msg)
        return 0;
    ComPtr<IOleInPlaceActiveObject> active;
    if (FAILED(QueryControl(IID_IOleInPlaceActiveObject, active)) || !active)
        return 0;
    return active->TranslateAccelerator(msg) == S_OK ? 1 : 0;
}

LRESULT CAxHostWindow::OnSize(UINT, WPARAM, LPARAM lParam, bool&) {
    if (m_site) {
        // The WM_SIZE lParam carries the new client width and height.
        RECT rect = {0, 0, LOWORD(lParam), HIWORD(lParam)};
        m_site->Resize(rect);
    }
    return 0;
}

LRESULT CAxHostWindow::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    DestroyControl();
    // Left unhandled so the window's default destroy processing still runs after the control has
    // closed.
    handled = false;
    return 0;
}

LRESULT CAxHostWindow::OnEraseBackground(UINT, WPARAM, LPARAM, bool&) {
    // The control paints the whole client area; without one the pane stays plain.
    return HasControl() ? 1 : DefWindowProc();
}
