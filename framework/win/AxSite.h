/*
 * Declares the COM object a hosted control talks to. A single object implements the client site,
 * in-place site and frame, document host UI handler, service provider and ambient-property
 * dispatch. It holds the control, the object offered as window.external and a borrowed UI-handler
 * pointer. CAxHostWindow owns one and drives it through Create, Resize and Close, while the
 * control calls back through the interface methods.
 */
#pragma once
// The site of a control in a CAxHostWindow: what the control asks of its container.
#include "framework/win/ComObject.h"

#include <mshtmhst.h>
#include <ole2.h>
#include <servprov.h>

class CAxUIHandler;

// The listed interfaces are the ones the control can reach; QueryOtherInterface adds their shared
// bases.
class CAxSite : public CComObject<IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame,
                                  IDocHostUIHandler, IServiceProvider, IDispatch> {
public:
    // The host window is only used as parent and for its client rectangle; the site never destroys
    // it.
    explicit CAxSite(HWND host) : m_host(host) {}

    HRESULT Create(REFCLSID clsid);
    void Close();
    void Resize(const RECT& rect);
    // A plain pointer without its own reference; null before Create succeeds and after Close.
    IUnknown* Control() const { return m_control.Get(); }

    // Null clears the object, after which GetExternal reports none.
    void SetExternal(IDispatch* external) { m_external.Reset(external); }
    // Borrowed, not owned: it must stay valid until it is cleared, which
    // CAxHostWindow::DestroyControl does.
    void SetUIHandler(CAxUIHandler* handler) { m_handler = handler; }
    // Read by GetHostInfo; it starts at the same value as CAxHostWindow::kDefaultDocFlags, so
    // GetDocHostFlags reports the same flags before a site exists.
    DWORD m_docFlags = 7;

    // IOleWindow (through both the in-place site and the frame)
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                               RECT* pos, RECT* clip,
                                               OLEINPLACEFRAMEINFO* info) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT rect) override;
    // IOleInPlaceUIWindow / IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override {
        return INPLACE_E_NOTOOLSPACE;
    }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    // The active object is not kept; CAxHostWindow queries the control for it on each forwarded
    // message.
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override {
        return S_OK;
    }
    // Menu merging is accepted but ignored, so the frame's menu never changes.
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE: the frame has no accelerators for the control.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }
    // IDocHostUIHandler
    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD id, POINT* point, IUnknown*,
                                              IDispatch*) override;
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override;
    // S_FALSE leaves the browser to show its own UI.
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                     IOleInPlaceFrame*, IOleInPlaceUIWindow*) override {
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE HideUI() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UpdateUI() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override {
        return S_OK;
    }
    // S_FALSE lets the browser handle the key itself.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, const GUID*, DWORD) override {
        return S_FALSE;
    }
    // GetOptionKeyPath and TranslateUrl return S_FALSE with null, keeping the browser's settings
    // and URLs; GetDropTarget keeps its drop target.
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** out) override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR* out) override;
    // S_FALSE with null leaves clipboard and drag data unfiltered.
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** out) override;
    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID, REFIID, void** out) override;
    // IDispatch: the ambient properties
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

protected:
    void* QueryOtherInterface(REFIID iid) override;

private:
    HWND m_host;
    // The site's own reference to the control; Close releases it.
    ComPtr<IUnknown> m_control;
    ComPtr<IDispatch> m_external;
    CAxUIHandler* m_handler = nullptr;
};
