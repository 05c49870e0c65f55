#pragma once
// Base of every browser pane (preview, newspaper, browser tabs): the host window with the web
// browser control, the browser, its event sink (the pane's CExternalDispatch) and the page
// operations they share. Everything degrades quietly: a browser without an HTML document
// (Wine has no HTML engine) renders nothing and reports no error.
#include "framework/win/AxHost.h"
#include "framework/win/ComPtr.h"
#include "framework/win/ConnectionPoint.h"
#include "mainwindow/PageFinder.h"
#include "mainwindow/win/ExternalDispatch.h"

#include <exdisp.h>
#include <mshtml.h>

#include <string>

class CFeedItem;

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
    // The page scrolled back to its top (the document window's scrollTo(0, 0)); false without
    // a document.
    bool ScrollToTop();
    std::string GetLocation();
    // The text size one step larger (at most 5) or smaller (at least 0).
    void ZoomIn();
    void ZoomOut();
    // The selected text of the page in the system code page; empty without a selection.
    std::string GetSelectedText();
    // The selection as HTML, and the document's title; empty without a document.
    // In the ANSI code page, or as UTF-8 (every character of the page kept).
    std::string GetSelectedHtml(bool utf8 = false);
    std::string GetDocumentTitle(bool utf8 = false);
    // Find in page: a new text (or the same one again) and the stored one after its last
    // match, wrapping once to the top; a text the page does not hold is told in a message box
    // ("Cannot find the string: '%s'"). Without a document nothing happens.
    CPageFinder::Result FindPageText(const std::string& text, long flags);
    CPageFinder::Result FindNext();
    const CPageFinder& Finder() const { return m_finder; }
    // Keyboard and mouse messages offered to the browser's own accelerators before the frame
    // dispatches them: true when the browser used the message.
    bool ForwardMessageToBrowser(MSG* msg);
    // True when `focus` is in this page and in a field that takes typing: a text box or an
    // editable element of the document, or a windowed edit box the page holds.
    bool HasEditableFocus(HWND focus);
    // The browser as the object a page's new window may be handed (none without a browser).
    ComPtr<IDispatch> GetBrowserDispatch();
    // The browser's own command (OLECMDID_COPY, OLECMDID_PASTE, ...): false without a browser
    // or when it refuses (BrowserHostCommands.cpp).
    bool RunCommand(OLECMDID command);
    // The modal "Post Reply" dialog for the item and, on "Post...", the reply sent to its
    // comment-post address behind a progress dialog; 0 when nothing was sent.
    int ShowPostReplyDialog(const CFeedItem& item);
    // The object the page reaches as window.external (and the event sink).
    CExternalDispatch* External() const { return m_external.Get(); }

    // The text-selection menu goes to the frame as UWM_SHOWCONTEXTMENU (menu 341); other
    // menus are the browser's.
    bool OnContextMenu(DWORD id, POINT screen) override;
    void OnStatusText(const std::string& text) override;

protected:
    // A window opened by the page goes to a new browser tab of the frame (UWM_NEWBROWSERTAB):
    // when the frame hands back the tab's browser through `target` the page opens there;
    // when it took the window without one the browser's own window is cancelled (true).
    bool OpenNewWindowInTab(IDispatch** target);
    // The find failure's message box; tests replace it.
    virtual void ShowFindFailure(const std::string& text);

    HWND m_owner;
    CAxHostWindow m_host;
    ComPtr<IWebBrowser2> m_browser;

private:
    void Zoom(int step);
    CPageFinder::Result ReportFind(CPageFinder::Result result);

    ComPtr<CExternalDispatch> m_external;
    CConnectionAdvise m_advise;
    std::wstring m_address;
    bool m_uiHandler;
    bool m_setup = false;
    CPageFinder m_finder;
};
