#pragma once
// A window that hosts one ActiveX control (the web browser for our HTML panes), registered as
// "AtlAxWin71". The host window owns the site the control talks to: client site, in-place site
// and frame, the document host's UI handler (host flags, window.external, context menus) and
// the ambient properties; the control is in-place active over the whole client area.
//
//   CAxHostWindow host;
//   host.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE);
//   host.CreateControl(CLSID_WebBrowser);
//   ComPtr<IWebBrowser2> browser; host.QueryControl(IID_IWebBrowser2, browser);
#include "framework/win/ComPtr.h"
#include "framework/win/WindowImpl.h"

#include <ole2.h>

class CAxSite;

// What a view answers for the document host (a pane that shows pages).
class CAxUIHandler {
public:
    virtual ~CAxUIHandler() = default;
    // True when the view showed its own menu for the browser's context menu `id` (the browser
    // then shows none).
    virtual bool OnContextMenu(DWORD id, POINT screen) = 0;
};

class CAxHostWindow : public CWindowImpl {
    DECLARE_WND_CLASS("AtlAxWin71")
public:
    // DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_DISABLE_HELP_MENU | DOCHOSTUIFLAG_NO3DBORDER
    static constexpr DWORD kDefaultDocFlags = 7;

    CAxHostWindow();
    ~CAxHostWindow() override;

    // Creates the control, sets this window as its site and activates it in place.
    HRESULT CreateControl(REFCLSID clsid);
    // Closes and releases the control (also done when the window goes).
    void DestroyControl();
    bool HasControl() const;
    template <class T> HRESULT QueryControl(REFIID iid, ComPtr<T>& out) const {
        return QueryControlVoid(iid, out.PutVoid());
    }

    // The object pages reach as window.external (none: scripts see null).
    void SetExternalDispatch(IDispatch* external);
    void SetUIHandler(CAxUIHandler* handler);
    void SetDocHostFlags(DWORD flags);
    DWORD GetDocHostFlags() const;

    // WM_FORWARDMSG: a message (lParam, a MSG*) offered to the control's accelerators before
    // the frame dispatches it; non-zero when the control used it.
    static constexpr UINT kForwardMessage = 0x037F;

    BEGIN_MSG_MAP(CAxHostWindow)
    MESSAGE_HANDLER(kForwardMessage, OnForwardMessage)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    END_MSG_MAP()

private:
    HRESULT QueryControlVoid(REFIID iid, void** out) const;
    LRESULT OnForwardMessage(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&);

    ComPtr<CAxSite> m_site;
};
