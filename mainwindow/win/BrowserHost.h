#pragma once
// Base of every browser pane (preview, newspaper, browser tabs): the host window with the web
// browser control, the browser, its event sink (the pane's CExternalDispatch) and the page
// operations they share. Everything degrades quietly: a browser without an HTML document
// (Wine has no HTML engine) renders nothing and reports no error.
#include "framework/win/AxHost.h"
#include "framework/win/ComPtr.h"
#include "framework/win/ConnectionPoint.h"
#include "mainwindow/win/ExternalDispatch.h"

#include <exdisp.h>
#include <mshtml.h>

#include <string>

class CBrowserHost : public CBrowserEventTarget, public CAxUIHandler {
public:
    CBrowserHost(HWND owner, const CDispatchTable<CExternalDispatch>& table, bool uiHandler);
    ~CBrowserHost() override;
    CBrowserHost(const CBrowserHost&) = delete;
    CBrowserHost& operator=(const CBrowserHost&) = delete;

    // The host window, a child of `parent` (the browser is made on first use).
    HWND CreateHost(HWND parent, UINT id = 0);
    HWND GetHostWindow() const { return m_host.m_hWnd; }
    void SetOwner(HWND owner) { m_owner = owner; }
    HWND GetOwner() const { return m_owner; }

    // Makes the browser, connects the sink and sets the host's flags; false without a browser.
    bool EnsureSetup();
    // The page's document; none while there is no HTML document.
    ComPtr<IHTMLDocument2> GetDocument();
    bool Navigate(const std::string& address);
    std::string GetLocation();
    // The text size one step larger (at most 4) or smaller (at least 0).
    void ZoomIn();
    void ZoomOut();
    // The selected text of the page in the system code page; empty without a selection.
    std::string GetSelectedText();
    // The browser's own command (OLECMDID_COPY, OLECMDID_PASTE, ...): false without a browser
    // or when it refuses (BrowserHostCommands.cpp).
    bool RunCommand(OLECMDID command);
    // A key the page's in-place object takes (its accelerators: arrows, Ctrl+A, ...): true
    // when it took it.
    bool TranslateKey(MSG* msg);
    // The object the page reaches as window.external (and the event sink).
    CExternalDispatch* External() const { return m_external.Get(); }

    // The text-selection menu goes to the frame as UWM_SHOWCONTEXTMENU (menu 341); other
    // menus are the browser's.
    bool OnContextMenu(DWORD id, POINT screen) override;
    void OnStatusText(const std::string& text) override;

protected:
    HWND m_owner;
    CAxHostWindow m_host;
    ComPtr<IWebBrowser2> m_browser;

private:
    void Zoom(int step);

    ComPtr<CExternalDispatch> m_external;
    CConnectionAdvise m_advise;
    std::wstring m_address;
    bool m_uiHandler;
    bool m_setup = false;
};
