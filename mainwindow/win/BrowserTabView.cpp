/*
 * A browser tab: the host's browser plus the state the frame reads from it, namely the location,
 * the title, back and forward enablement, and the feed links found on the page. OnBeforeNavigate
 * filters each navigation. A subscribe link becomes a question and, if accepted, a subscription.
 * An address meant for outside goes to the external browser. Anything else goes ahead and
 * registers the tab with the frame. Windows a page opens go to a new tab or to the external
 * browser, depending on the setting. The tab never removes itself but posts a close request to the
 * frame. Feed links are gathered again after each completed load.
 */
#include "mainwindow/win/BrowserTabView.h"

#include "columns/FeedDiscovery.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/Bstr.h"
#include "mainwindow/BrowserTabs.h"
#include "mainwindow/FrameMessages.h"
#include "resources/StringIds.h"

#include <exdisp.h>

namespace {

constexpr long kCommandForward = 1; // CSC_NAVIGATEFORWARD
constexpr long kCommandBack = 2;    // CSC_NAVIGATEBACK

// The elements of the document with this tag name.
ComPtr<IHTMLElementCollection> Tags(IHTMLDocument2* document, const wchar_t* tag) {
    ComPtr<IHTMLElementCollection> found;
    ComPtr<IHTMLElementCollection> all;
    if (FAILED(document->get_all(all.Put())) || !all)
        return found;
    // `key` only borrows the string of `name`, which lives until return, so `key` is not cleared.
    Bstr name{std::wstring(tag)};
    VARIANT key;
    ::VariantInit(&key);
    key.vt = VT_BSTR;
    key.bstrVal = name.Get();
    ComPtr<IDispatch> dispatch;
    if (SUCCEEDED(all->tags(key, dispatch.Put())) && dispatch)
        dispatch.QueryInterface(IID_IHTMLElementCollection, found);
    return found;
}

// Visits each element of the collection that has interface `iid`. The element's smart-pointer type
// comes from the visitor's Element alias, and items that fail to load or lack the interface are
// skipped.
template <class T> void ForEach(IHTMLElementCollection* items, REFIID iid, T&& visit) {
    long count = 0;
    if (!items || FAILED(items->get_length(&count)))
        return;
    for (long i = 0; i < count; ++i) {
        VARIANT index;
        ::VariantInit(&index);
        index.vt = VT_I4;
        index.lVal = i;
        VARIANT none;
        ::VariantInit(&none);
        ComPtr<IDispatch> item;
        if (FAILED(items->item(index, none, item.Put())) || !item)
            continue;
        // `visit` is a forwarding reference, so decltype gives a reference type that has to be
        // stripped before ::Element can be reached.
        typename std::remove_reference_t<decltype(visit)>::Element element;
        if (SUCCEEDED(item.QueryInterface(iid, element)))
            visit(element);
    }
}

struct AnchorVisit {
    using Element = ComPtr<IHTMLAnchorElement>;
    std::vector<std::string>& feeds;
    void operator()(Element& anchor) {
        Bstr href;
        // Each anchor's href goes through SubscribeLinkToFeedUrl before AddFoundFeed sees it.
        if (SUCCEEDED(anchor->get_href(href.Put())))
            AddFoundFeed(feeds, SubscribeLinkToFeedUrl(href.ToString()));
    }
};

struct LinkVisit {
    using Element = ComPtr<IHTMLLinkElement>;
    std::vector<std::string>& feeds;
    void operator()(Element& link) {
        Bstr href, type;
        if (FAILED(link->get_href(href.Put())) || FAILED(link->get_type(type.Put())))
            return;
        const std::string address = href.ToString();
        // A link element is judged by its type together with its address.
        if (IsFeedLinkElement(type.ToString(), address))
            AddFoundFeed(feeds, address);
    }
};

} // namespace

CBrowserTabView::CBrowserTabView(HWND owner)
    : CBrowserHost(owner, CExternalDispatch::EmptyTable(), false) {}

bool CBrowserTabView::Navigate(const std::string& address, bool feedQuestionAsked) {
    // The requested address is stored first, so GetLocation has it while the browser shows nothing
    // yet. The asked address marks a question already answered for this address.
    m_location = address;
    m_feeds.clear();
    m_askedAddress = feedQuestionAsked ? address : std::string();
    return CBrowserHost::Navigate(address);
}

void CBrowserTabView::GoBack() {
    if (m_browser)
        m_browser->GoBack();
}

void CBrowserTabView::GoForward() {
    if (m_browser)
        m_browser->GoForward();
}

void CBrowserTabView::Refresh() {
    if (m_browser)
        m_browser->Refresh();
}

void CBrowserTabView::Stop() {
    if (m_browser)
        m_browser->Stop();
}

std::string CBrowserTabView::GetLocation() {
    const std::string shown = CBrowserHost::GetLocation();
    // Before the first load, LocationURL is empty or "about:blank", and the address last requested
    // stands in for it.
    if (shown.empty() || shown == "about:blank")
        return m_location;
    return shown;
}

void CBrowserTabView::OnStatusText(const std::string& text) {
    // A hidden tab sends no status text to the frame.
    if (::IsWindowVisible(GetHostWindow()))
        CBrowserHost::OnStatusText(text);
}

void CBrowserTabView::OnTitleChange(const std::string& title) {
    m_title = title;
    // The title is always stored, but the frame hears of it only once m_registered is set and
    // there is an owner.
    if (m_registered && GetOwner())
        ::SendMessageA(GetOwner(), UWM_SETTABTITLE, reinterpret_cast<WPARAM>(m_title.c_str()),
                       reinterpret_cast<LPARAM>(GetHostWindow()));
}

bool CBrowserTabView::AskSubscribe(const std::string& feedAddress) {
    std::string text = LoadUiString(IDS_FEED_DISCOVERED_QUESTION);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, feedAddress);
    const int answer = AppMessageBox(GetOwner(), text, LoadUiString(IDS_FEED_DISCOVERED_CAPTION),
                                     MB_YESNO | MB_ICONQUESTION | MB_DONTASKAGAIN);
    // The box's tick is not kept: Yes with it ticked is Yes.
    return (answer & 0xFFFF) == IDYES;
}

void CBrowserTabView::CloseLater() {
    // Posted: the tab goes after the browser's event has returned.
    if (GetOwner())
        ::PostMessageA(GetOwner(), UWM_CLOSEBROWSERTAB, 0,
                       reinterpret_cast<LPARAM>(GetHostWindow()));
}

bool CBrowserTabView::OnBeforeNavigate(const std::string& address) {
    const HWND owner = GetOwner();
    const LPARAM self = reinterpret_cast<LPARAM>(GetHostWindow());
    m_location = address;
    // The mark is used once: it is cleared on every navigation. After Navigate(x, true), only the
    // very next navigation to x skips the question; a redirect elsewhere is checked again.
    const bool asked = !m_askedAddress.empty() && address == m_askedAddress;
    m_askedAddress.clear();
    const std::string feed = asked ? std::string() : SubscribeLinkToFeedUrl(address);
    if (!feed.empty()) {
        // A declined subscription falls through to the ordinary case, so the page loads in the tab
        // and the tab registers.
        if (AskSubscribe(feed)) {
            if (owner) {
                ::SendMessageA(owner, UWM_SUBSCRIBETAB, reinterpret_cast<WPARAM>(feed.c_str()),
                               self);
                CloseLater();
            }
            return true;
        }
    } else if (TabNavigationGoesOutside(address, g_Settings.externalBrowser)) {
        if (owner) {
            ::SendMessageA(owner, UWM_OPENURL, reinterpret_cast<WPARAM>(address.c_str()), 0);
            CloseLater();
        }
        return true;
    }
    // Every navigation that goes ahead registers the tab again, with the host window as its key.
    if (owner)
        ::SendMessageA(owner, UWM_ADDBROWSERTAB, 0, self);
    return false;
}

std::string CBrowserTabView::ActiveLinkAddress() {
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (!document)
        return std::string();
    ComPtr<IHTMLElement> active;
    if (FAILED(document->get_activeElement(active.Put())) || !active)
        return std::string();
    Bstr name(std::wstring(L"href"));
    VARIANT value;
    ::VariantInit(&value);
    std::string address;
    // Only a string href is taken. VariantClear frees whatever getAttribute returned, string or
    // not.
    if (SUCCEEDED(active->getAttribute(name.Get(), 0, &value)) && value.vt == VT_BSTR &&
        value.bstrVal)
        address = WideToAnsi(value.bstrVal, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    return address;
}

bool CBrowserTabView::OnNewWindowFor(IDispatch** target) {
    // Suppressed windows are refused outright.
    if (m_suppressNewWindows)
        return true;
    if (!g_Settings.externalBrowser)
        return OpenNewWindowInTab(target);
    // The focused element's href goes to the external browser. True is returned either way, so no
    // browser window opens, even when the address is empty.
    const std::string address = ActiveLinkAddress();
    if (!address.empty() && GetOwner())
        ::SendMessageA(GetOwner(), UWM_OPENURL, reinterpret_cast<WPARAM>(address.c_str()), 0);
    return true;
}

void CBrowserTabView::OnDocumentComplete(const std::string&) {
    CollectFeedLinks();
}

void CBrowserTabView::CollectFeedLinks() {
    // The list is cleared first, so a page without a document leaves it empty.
    m_feeds.clear();
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (!document)
        return;
    ComPtr<IHTMLElementCollection> anchors = Tags(document.Get(), L"a");
    ForEach(anchors.Get(), IID_IHTMLAnchorElement, AnchorVisit{m_feeds});
    ComPtr<IHTMLElementCollection> links = Tags(document.Get(), L"link");
    ForEach(links.Get(), IID_IHTMLLinkElement, LinkVisit{m_feeds});
}

bool CBrowserTabView::OnWindowClosing() {
    CloseLater();
    return true;
}

void CBrowserTabView::OnCommandStateChange(long command, bool enabled) {
    // Every other command id is ignored.
    if (command == kCommandForward)
        m_canGoForward = enabled;
    else if (command == kCommandBack)
        m_canGoBack = enabled;
}
