/*
 * Hosts the web browser control for every pane and wraps the page operations the panes share. The
 * browser is made lazily: EnsureSetup does its work once, the first time a call needs the browser
 * after CreateHost made the window, and later calls read the outcome from m_browser.
 * Document-level calls all go through GetDocument, which yields null without a browser or an HTML
 * document, so each caller ends early. Browser events reach the pane through the external dispatch
 * object, which also serves as window.external when the UI handler is on. Find-in-page keeps its
 * text and position in m_finder across calls.
 */
#include "mainwindow/win/BrowserHost.h"

#include "blog/win/BlogTasks.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/Bstr.h"
#include "framework/win/Variant.h"
#include "mainwindow/BrowserRules.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/PageElement.h"
#include "mainwindow/win/HtmlPageElement.h"
#include "mainwindow/win/HtmlSearchSurface.h"
#include "resources/StringIds.h"

#include <mshtmhst.h>

namespace {
constexpr UINT kSelectionMenu = 341;
} // namespace

// The dispatch object holds a pointer back to this host, which the destructor cuts with Detach.
CBrowserHost::CBrowserHost(HWND owner, const CDispatchTable<CExternalDispatch>& table,
                           bool uiHandler)
    : m_owner(owner), m_external(MakeComObject<CExternalDispatch>(this, table)),
      m_uiHandler(uiHandler) {}

CBrowserHost::~CBrowserHost() {
    // The order matters: the sink loses its host and the event connection is dropped before the
    // browser is released, so no event reaches a host being destroyed. The control then goes
    // before its window.
    m_external->Detach();
    m_advise.Unadvise();
    m_browser.Reset();
    m_host.DestroyControl();
    if (m_host.m_hWnd && ::IsWindow(m_host.m_hWnd))
        ::DestroyWindow(m_host.m_hWnd);
}

HWND CBrowserHost::CreateHost(HWND parent, UINT id) {
    // Made with a zero size; the window has to be sized from outside before anything shows.
    RECT rect = {0, 0, 0, 0};
    return m_host.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, id);
}

bool CBrowserHost::EnsureSetup() {
    // m_setup is set before the control is made, so a failed creation is never retried: later
    // calls answer from m_browser, which was reset to null.
    if (m_setup)
        return static_cast<bool>(m_browser);
    // Called before CreateHost, nothing is marked as set up, so a later call can still succeed.
    if (!m_host.m_hWnd)
        return false;
    m_setup = true;
    m_host.SetDocHostFlags(CAxHostWindow::kDefaultDocFlags);
    if (m_uiHandler) {
        // Both are given to the host before the control is created.
        m_host.SetUIHandler(this);
        m_host.SetExternalDispatch(m_external.Get());
    }
    if (FAILED(m_host.CreateControl(CLSID_WebBrowser)) ||
        FAILED(m_host.QueryControl(IID_IWebBrowser2, m_browser))) {
        m_browser.Reset();
        return false;
    }
    m_advise.Advise(m_browser.Get(), DIID_DWebBrowserEvents2,
                    static_cast<IDispatch*>(m_external.Get()));
    // The browser is kept out of the shell's window list and away from drag and drop, has no
    // address bar, and shows no dialogs of its own.
    m_browser->put_RegisterAsBrowser(VARIANT_FALSE);
    m_browser->put_RegisterAsDropTarget(VARIANT_FALSE);
    m_browser->put_AddressBar(VARIANT_FALSE);
    m_browser->put_Silent(VARIANT_TRUE);
    return true;
}

ComPtr<IHTMLDocument2> CBrowserHost::GetDocument() {
    ComPtr<IHTMLDocument2> document;
    if (!EnsureSetup())
        return document;
    ComPtr<IDispatch> dispatch;
    if (FAILED(m_browser->get_Document(dispatch.Put())) || !dispatch)
        return document;
    dispatch.QueryInterface(IID_IHTMLDocument2, document);
    return document;
}

bool CBrowserHost::ScrollToTop() {
    ComPtr<IHTMLDocument2> document = GetDocument();
    ComPtr<IHTMLWindow2> window;
    if (!document || FAILED(document->get_parentWindow(window.Put())) || !window)
        return false;
    return SUCCEEDED(window->scrollTo(0, 0));
}

bool CBrowserHost::Navigate(const std::string& address) {
    if (!EnsureSetup())
        return false;
    // The ANSI address is widened and stored. Every optional argument of Navigate is an empty
    // VARIANT.
    m_address = AnsiToWide(address);
    Bstr url(m_address);
    VARIANT empty;
    ::VariantInit(&empty);
    return SUCCEEDED(m_browser->Navigate(url.Get(), &empty, &empty, &empty, &empty));
}

std::string CBrowserHost::GetLocation() {
    if (!EnsureSetup())
        return std::string();
    Bstr location;
    if (FAILED(m_browser->get_LocationURL(location.Put())))
        return std::string();
    return location.ToString();
}

void CBrowserHost::Zoom(int step) {
    if (!EnsureSetup())
        return;
    VARIANT size;
    ::VariantInit(&size);
    // The current level is read first, and anything but a VT_I4 answer stops. Level 5 plus 1 gives
    // 6, which is out of range, so nothing changes; level 2 minus 1 gives 1, which is set.
    if (FAILED(m_browser->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &size)) ||
        size.vt != VT_I4)
        return;
    const long next = size.lVal + step;
    if (next < 0 || next > 5)
        return;
    VARIANT in;
    ::VariantInit(&in);
    in.vt = VT_I4;
    in.lVal = next;
    m_browser->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr);
}

int CBrowserHost::ShowPostReplyDialog(const CFeedItem& item) {
    return PostReplyToItem(m_owner, item);
}

void CBrowserHost::ZoomIn() {
    Zoom(1);
}

void CBrowserHost::ZoomOut() {
    Zoom(-1);
}

namespace {

// The text range of the document's selection, or null.
ComPtr<IHTMLTxtRange> SelectionRange(IHTMLDocument2* document) {
    ComPtr<IHTMLSelectionObject> selection;
    if (!document || FAILED(document->get_selection(selection.Put())) || !selection)
        return ComPtr<IHTMLTxtRange>();
    ComPtr<IDispatch> range;
    if (FAILED(selection->createRange(range.Put())) || !range)
        return ComPtr<IHTMLTxtRange>();
    ComPtr<IHTMLTxtRange> text;
    if (FAILED(range.QueryInterface(IID_IHTMLTxtRange, text)))
        return ComPtr<IHTMLTxtRange>();
    return text;
}

} // namespace

std::string CBrowserHost::GetSelectedText() {
    ComPtr<IHTMLDocument2> document = GetDocument();
    ComPtr<IHTMLTxtRange> range = SelectionRange(document.Get());
    Bstr value;
    if (!range || FAILED(range->get_text(value.Put())))
        return std::string();
    return value.ToString();
}

std::string CBrowserHost::GetSelectedHtml(bool utf8) {
    ComPtr<IHTMLDocument2> document = GetDocument();
    ComPtr<IHTMLTxtRange> range = SelectionRange(document.Get());
    Bstr value;
    if (!range || FAILED(range->get_htmlText(value.Put())))
        return std::string();
    return utf8 ? value.ToUtf8() : value.ToString();
}

std::string CBrowserHost::GetDocumentTitle(bool utf8) {
    ComPtr<IHTMLDocument2> document = GetDocument();
    Bstr value;
    if (!document || FAILED(document->get_title(value.Put())))
        return std::string();
    return utf8 ? value.ToUtf8() : value.ToString();
}

bool CBrowserHost::OnContextMenu(DWORD id, POINT screen) {
    // False leaves every other menu, and every menu of an ownerless host, to the browser.
    if (id != CONTEXT_MENU_TEXTSELECT || !m_owner)
        return false;
    ::PostMessageA(m_owner, UWM_SHOWCONTEXTMENU, kSelectionMenu,
                   MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y)));
    return true;
}

void CBrowserHost::OnStatusText(const std::string& text) {
    // Sent, not posted, so `text` is still alive while the owner reads it. lParam tells the owner
    // which host window spoke.
    if (m_owner && IsForwardedStatusText(text))
        ::SendMessageA(m_owner, UWM_BROWSERSTATUS, reinterpret_cast<WPARAM>(text.c_str()),
                       reinterpret_cast<LPARAM>(m_host.m_hWnd));
}

CPageFinder::Result CBrowserHost::FindPageText(const std::string& text, long flags) {
    CHtmlSearchSurface page(GetDocument());
    // A search surface is made over the current document on every call; only m_finder carries
    // state between calls.
    return ReportFind(m_finder.FindPageText(page, text, flags));
}

CPageFinder::Result CBrowserHost::FindNext() {
    CHtmlSearchSurface page(GetDocument());
    return ReportFind(m_finder.FindNext(page));
}

CPageFinder::Result CBrowserHost::ReportFind(CPageFinder::Result result) {
    // Only NotFound raises the message; every result is returned unchanged.
    if (result == CPageFinder::NotFound)
        ShowFindFailure(m_finder.GetText());
    return result;
}

void CBrowserHost::ShowFindFailure(const std::string& text) {
    std::string message = LoadUiString(IDS_CANNOT_FIND_STRING);
    // Only the first "%s" is replaced; a string without one is shown as loaded.
    const std::size_t at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, text);
    // The box is parented to the owner, or to the host window when there is no owner.
    AppMessageBox(m_owner ? m_owner : m_host.m_hWnd, message, std::string(),
                  MB_OK | MB_ICONEXCLAMATION);
}

bool CBrowserHost::ForwardMessageToBrowser(MSG* msg) {
    if (!msg || !m_browser || !m_host.m_hWnd)
        return false;
    // Only messages in these keyboard and mouse ranges are offered. The host window's nonzero
    // answer means the browser used the message.
    const bool keyboard = msg->message >= WM_KEYFIRST && msg->message <= 265;
    const bool mouse = msg->message >= 512 && msg->message <= 525;
    if (!keyboard && !mouse)
        return false;
    return ::SendMessageA(m_host.m_hWnd, CAxHostWindow::kForwardMessage, 0,
                          reinterpret_cast<LPARAM>(msg)) != 0;
}

bool CBrowserHost::HasEditableFocus(HWND focus) {
    const HWND host = m_host.m_hWnd;
    // `focus` must be the host window itself or one of its descendants; any other window is never
    // this page's field.
    if (!host || !focus || (focus != host && !::IsChild(host, focus)))
        return false;
    // A windowed edit box inside the page takes a selection as any edit box does.
    if (focus != host && (::SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        return true;
    if (!m_browser)
        return false; // no browser yet: no document and no field
    // The document's focused element, and through frames and iframes the one inside them.
    ComPtr<IHTMLDocument2> document = GetDocument();
    const std::unique_ptr<CHtmlPageElement> focused = CHtmlPageElement::FocusedIn(document.Get());
    return IsEditablePageFocus(focused.get());
}

ComPtr<IDispatch> CBrowserHost::GetBrowserDispatch() {
    ComPtr<IDispatch> dispatch;
    if (EnsureSetup())
        m_browser.QueryInterface(IID_IDispatch, dispatch);
    return dispatch;
}

bool CBrowserHost::OpenNewWindowInTab(IDispatch** target) {
    if (!m_owner)
        return false;
    // A zero answer means the frame opened no tab, and the browser then opens its own window
    // (false).
    if (::SendMessageA(m_owner, UWM_NEWBROWSERTAB, 0, reinterpret_cast<LPARAM>(target)) == 0)
        return false;
    // A browser handed back takes the page; without one the window is cancelled.
    return !(target && *target);
}
