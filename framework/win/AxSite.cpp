/*
 * Implements the container side of an OLE control. Create instantiates the control, gives it this
 * site and activates it in place over the host's client area. Close reverses those steps. The
 * IOleInPlaceSite/Frame and IDocHostUIHandler methods mostly answer with fixed replies. Only the
 * window, its rectangle, the document flags, window.external, the context-menu handler and three
 * ambient properties carry real values.
 */
#include "framework/win/AxSite.h"

#include "framework/win/AxHost.h"

#include <olectl.h>

HRESULT CAxSite::Create(REFCLSID clsid) {
    // Any earlier control is closed first, so the site holds at most one.
    Close();
    ComPtr<IOleObject> object;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                    IID_IOleObject, object.PutVoid());
    if (FAILED(hr))
        return hr;
    // Kept before the next steps so that Close, on their failure, can release and detach it.
    m_control.Reset(object.Get());
    hr = object->SetClientSite(static_cast<IOleClientSite*>(this));
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    RECT rect = {0, 0, 0, 0};
    ::GetClientRect(m_host, &rect);
    // Activation uses the host's client rectangle; Resize afterwards passes the same rectangle to
    // the in-place object.
    hr = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0,
                        m_host, &rect);
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    Resize(rect);
    return S_OK;
}

void CAxSite::Close() {
    if (!m_control)
        return;
    // Deactivated in place before being closed, the reverse of activation.
    ComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(m_control.QueryInterface(IID_IOleInPlaceObject, inPlace)))
        inPlace->InPlaceDeactivate();
    ComPtr<IOleObject> object;
    if (SUCCEEDED(m_control.QueryInterface(IID_IOleObject, object))) {
        object->Close(OLECLOSE_NOSAVE);
        // Clears the control's reference to this site, breaking the site–control reference cycle.
        object->SetClientSite(nullptr);
    }
    m_control.Reset();
}

void CAxSite::Resize(const RECT& rect) {
    ComPtr<IOleInPlaceObject> inPlace;
    if (m_control && SUCCEEDED(m_control.QueryInterface(IID_IOleInPlaceObject, inPlace)))
        inPlace->SetObjectRects(&rect, &rect);
}

// IOleWindow and IOleInPlaceUIWindow are bases reached through more than one listed interface, so
// one path is picked for each.
void* CAxSite::QueryOtherInterface(REFIID iid) {
    if (iid == IID_IOleWindow)
        return static_cast<IOleInPlaceSite*>(this);
    if (iid == IID_IOleInPlaceUIWindow)
        return static_cast<IOleInPlaceFrame*>(this);
    return nullptr;
}

HRESULT CAxSite::GetWindow(HWND* hwnd) {
    if (!hwnd)
        return E_POINTER;
    *hwnd = m_host;
    return S_OK;
}

HRESULT CAxSite::GetMoniker(DWORD, DWORD, IMoniker** out) {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CAxSite::GetContainer(IOleContainer** out) {
    if (out)
        *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CAxSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, RECT* pos,
                                  RECT* clip, OLEINPLACEFRAMEINFO* info) {
    if (!frame || !doc || !pos || !clip || !info)
        return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // An interface handed out as an out parameter carries its own reference.
    AddRef();
    *doc = nullptr;
    ::GetClientRect(m_host, pos);
    *clip = *pos;
    info->fMDIApp = FALSE;
    // The top-level window stands in as the in-place frame.
    info->hwndFrame = ::GetAncestor(m_host, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT CAxSite::OnPosRectChange(LPCRECT rect) {
    if (rect)
        Resize(*rect);
    return S_OK;
}

HRESULT CAxSite::ShowContextMenu(DWORD id, POINT* point, IUnknown*, IDispatch*) {
    POINT at = point ? *point : POINT{0, 0};
    // S_OK tells the browser the view showed its own menu; a missing point is taken as (0, 0).
    if (m_handler && m_handler->OnContextMenu(id, at))
        return S_OK;
    return S_FALSE; // the browser shows its own
}

HRESULT CAxSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info)
        return E_POINTER;
    // Host flags come from m_docFlags; double clicks keep the browser's default handling.
    info->dwFlags = m_docFlags;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT CAxSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
    if (key)
        *key = nullptr;
    return S_FALSE;
}

HRESULT CAxSite::GetDropTarget(IDropTarget*, IDropTarget** out) {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CAxSite::GetExternal(IDispatch** out) {
    if (!out)
        return E_POINTER;
    *out = m_external.Get();
    if (!*out)
        return S_FALSE;
    (*out)->AddRef();
    return S_OK;
}

HRESULT CAxSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* out) {
    if (out)
        *out = nullptr;
    return S_FALSE;
}

HRESULT CAxSite::FilterDataObject(IDataObject*, IDataObject** out) {
    if (out)
        *out = nullptr;
    return S_FALSE;
}

HRESULT CAxSite::QueryService(REFGUID, REFIID, void** out) {
    if (out)
        *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CAxSite::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CAxSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return DISP_E_BADINDEX;
}

// Every requested name is marked unknown.
HRESULT CAxSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
    for (UINT i = 0; ids && i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CAxSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                        EXCEPINFO*, UINT*) {
    // Only property reads are answered; anything else, and any other ambient id, reports the
    // member as missing, so the control keeps its own default.
    if (!(flags & DISPATCH_PROPERTYGET) || !result)
        return DISP_E_MEMBERNOTFOUND;
    switch (id) {
    // User mode is on, so the control runs instead of being in design mode.
    case DISPID_AMBIENT_USERMODE:
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_TRUE;
        return S_OK;
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    // No grab handles or hatching are drawn around the in-place control.
    case DISPID_AMBIENT_SHOWHATCHING:
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_FALSE;
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}
