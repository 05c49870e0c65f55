// The frame's view tabs: "Feeds" (the item list over the preview, or the newspaper) and the
// browser tabs opened from pages, the address box and commands; the messages the browser
// panes send about them; find in page and text size on the browser the user sees.
#include "mainwindow/win/FrameBrowserTabs.h"

#include "columns/FeedDiscovery.h"
#include "columns/Settings.h"
#include "controls/MenuText.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/win/Shell.h"
#include "framework/QuestionGate.h"
#include "mainwindow/BrowserTabs.h"
#include "mainwindow/EntryAddress.h"
#include "mainwindow/PageFinder.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kFeedsTabText[] = "Feeds";
constexpr int kTabContextMenu = 305;
constexpr UINT kViewTabsId = 1211; // beside the address box (1210)

std::string MessageText(const char* address) {
    return address ? std::string(address) : std::string();
}

// The tab's address as plain text on the clipboard.
void PutAddressOnClipboard(HWND owner, const std::string& text) {
    if (text.empty() || !::OpenClipboard(owner))
        return;
    ::EmptyClipboard();
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* bytes = ::GlobalLock(memory)) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            ::GlobalUnlock(memory);
            if (!::SetClipboardData(CF_TEXT, memory))
                ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

} // namespace

void CFrameBrowserTabs::Create(HWND frame, HWND parent) {
    m_frame = frame;
    m_panes = parent;
    RECT none = {0, 0, 0, 0};
    m_viewTabs.Create(parent, none, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                      kViewTabsId);
}

void CFrameBrowserTabs::SetFeedsTabView(HWND view) {
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    if (strip.GetItemCount() == 0)
        strip.AddTab(view, kFeedsTabText);
    else
        m_viewTabs.SetTabView(0, view);
}

void CFrameBrowserTabs::CloseAllBrowserTabs() {
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    if (strip.m_hWnd && strip.GetItemCount() > 1)
        strip.SetCurSel(0);
    while (!m_tabs.empty()) {
        CBrowserTabView* tab = m_tabs.back().get();
        tab->SetClosing();
        if (strip.m_hWnd)
            strip.RemoveTab(tab->GetHostWindow());
        m_tabs.pop_back();
    }
}

CBrowserTabView* CFrameBrowserTabs::GetBrowserTab(int index) const {
    if (index < 0 || index >= GetBrowserTabCount())
        return nullptr;
    return m_tabs[static_cast<std::size_t>(index)].get();
}

int CFrameBrowserTabs::GetCurrentViewTab() const {
    CTabStripCtrl& strip = const_cast<CViewTabbedWindow&>(m_viewTabs).GetStrip();
    return strip.m_hWnd ? std::max(strip.GetCurSel(), 0) : 0;
}

CBrowserTabView* CFrameBrowserTabs::CurrentBrowserTab() const {
    CTabStripCtrl& strip = const_cast<CViewTabbedWindow&>(m_viewTabs).GetStrip();
    const CTabItem* item = strip.m_hWnd ? strip.GetItem(strip.GetCurSel()) : nullptr;
    return item ? TabByHost(item->view) : nullptr;
}

CBrowserTabView* CFrameBrowserTabs::TabByHost(HWND host) const {
    if (!host)
        return nullptr;
    for (const auto& tab : m_tabs) {
        if (tab->GetHostWindow() == host)
            return tab.get();
    }
    return nullptr;
}

int CFrameBrowserTabs::ViewTabIndex(const CBrowserTabView* tab) const {
    if (!tab)
        return -1;
    CTabStripCtrl& strip = const_cast<CViewTabbedWindow&>(m_viewTabs).GetStrip();
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        if (strip.GetItem(i)->view == tab->GetHostWindow())
            return i;
    }
    return -1;
}

void CFrameBrowserTabs::SelectViewTab(int index) {
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    if (index >= 0 && index < strip.GetItemCount() && index != strip.GetCurSel())
        strip.SetCurSel(index);
}

void CFrameBrowserTabs::SelectNextViewTab() {
    SelectViewTab(NextViewTab(GetCurrentViewTab(), m_viewTabs.GetStrip().GetItemCount()));
}

CBrowserTabView* CFrameBrowserTabs::MakeBrowserTab() {
    auto tab = std::make_unique<CBrowserTabView>(m_frame);
    if (!tab->CreateHost(m_viewTabs))
        return nullptr;
    ::ShowWindow(tab->GetHostWindow(), SW_HIDE);
    // Made on a blank page, in the strip before the page has a title.
    tab->EnsureSetup();
    tab->Navigate("about:blank");
    CBrowserTabView* made = tab.get();
    m_tabs.push_back(std::move(tab));
    m_viewTabs.GetStrip().AddTab(made->GetHostWindow(), kUntitledTabText);
    made->SetRegistered(true);
    return made;
}

CBrowserTabView* CFrameBrowserTabs::OpenInBrowserTab(const std::string& address,
                                                     bool feedQuestionAsked) {
    if (address.empty())
        return nullptr;
    switch (ChooseAddressTarget(address, g_Settings.externalBrowser)) {
    case AddressTarget::InPlace:
        SelectViewTab(0);
        return nullptr;
    case AddressTarget::ExternalBrowser:
        OpenInBrowser(address);
        return nullptr;
    case AddressTarget::NewTab:
        break;
    }
    CBrowserTabView* tab = MakeBrowserTab();
    if (!tab)
        return nullptr;
    SelectViewTab(ViewTabIndex(tab));
    tab->Navigate(address, feedQuestionAsked);
    return tab;
}

void CFrameBrowserTabs::CloseBrowserTab(CBrowserTabView* tab) {
    const auto owned = std::find_if(m_tabs.begin(), m_tabs.end(),
                                    [tab](const auto& each) { return each.get() == tab; });
    if (!tab || owned == m_tabs.end() || tab->IsClosing())
        return;
    // A tab may be asking about its own navigation ("Subscribe?"): it goes once the question
    // has been answered and its event has returned, found again by its window.
    if (CQuestionGate::IsOpen()) {
        const HWND host = tab->GetHostWindow();
        CQuestionGate::RunWhenClosed(m_frame, [this, host] { CloseBrowserTab(TabByHost(host)); });
        return;
    }
    tab->SetClosing();
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    const int index = ViewTabIndex(tab);
    if (index > 0) {
        const int current = strip.GetCurSel();
        if (index == current)
            strip.SetCurSel(ViewTabAfterClose(index, current, strip.GetItemCount()));
        strip.DeleteItem(index, true, true);
    }
    // Its window goes with it.
    m_tabs.erase(std::find_if(m_tabs.begin(), m_tabs.end(),
                              [tab](const auto& each) { return each.get() == tab; }));
}

CBrowserHost& CFrameBrowserTabs::ShownBrowser() {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        return *tab;
    return m_host.FeedsBrowser();
}

void CFrameBrowserTabs::FindInPage(const std::string& text, long flags) {
    m_findText = text;
    m_findFlags = flags;
    ShownBrowser().FindPageText(text, flags);
}

void CFrameBrowserTabs::FindNextInPage() {
    // The last text on the browser shown now: onwards from its last match there.
    if (!m_findText.empty())
        ShownBrowser().FindPageText(m_findText, m_findFlags);
}

// Messages of the browser panes.

LRESULT CFrameBrowserTabs::OnOpenUrl(UINT, WPARAM wParam, LPARAM, bool&) {
    const std::string address = MessageText(reinterpret_cast<const char*>(wParam));
    const std::string feed = SubscribeLinkToFeedUrl(address);
    if (!feed.empty()) {
        std::string text = LoadUiString(IDS_FEED_DISCOVERED_QUESTION);
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, feed);
        const int answer = AppMessageBox(m_frame, text, LoadUiString(IDS_FEED_DISCOVERED_CAPTION),
                                         MB_YESNO | MB_ICONQUESTION | MB_DONTASKAGAIN);
        // The tick is not kept: Yes with the box ticked is Yes, and subscribes.
        if ((answer & 0xFFFF) == IDYES) {
            m_host.SubscribeFeed(feed);
            return 0;
        }
        OpenInBrowserTab(address, true);
        return 0;
    }
    OpenInBrowserTab(address);
    return 0;
}

LRESULT CFrameBrowserTabs::OnNewBrowserTab(UINT, WPARAM, LPARAM lParam, bool&) {
    CBrowserTabView* tab = MakeBrowserTab();
    if (!tab)
        return 0;
    SelectViewTab(ViewTabIndex(tab));
    if (auto** target = reinterpret_cast<IDispatch**>(lParam)) {
        ComPtr<IDispatch> browser = tab->GetBrowserDispatch();
        *target = browser.Detach();
    }
    return 1;
}

LRESULT CFrameBrowserTabs::OnSetTabTitle(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    CBrowserTabView* tab = TabByHost(reinterpret_cast<HWND>(lParam));
    if (!tab)
        return 0;
    const std::string text = BrowserTabText(MessageText(reinterpret_cast<const char*>(wParam)));
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        if (strip.GetItem(i)->view == tab->GetHostWindow())
            strip.GetItem(i)->text = text;
    }
    strip.UpdateLayout();
    strip.Invalidate();
    return 0;
}

LRESULT CFrameBrowserTabs::OnCloseBrowserTabMessage(UINT, WPARAM, LPARAM lParam, bool&) {
    // Posted by the tab itself: a tab closed meanwhile is no longer found.
    CloseBrowserTab(TabByHost(reinterpret_cast<HWND>(lParam)));
    return 0;
}

LRESULT CFrameBrowserTabs::OnAddBrowserTab(UINT, WPARAM, LPARAM lParam, bool&) {
    CBrowserTabView* tab = TabByHost(reinterpret_cast<HWND>(lParam));
    if (tab && !tab->IsClosing() && ViewTabIndex(tab) < 0) {
        m_viewTabs.GetStrip().AddTab(
            tab->GetHostWindow(),
            BrowserTabText(tab->GetTitle().empty() ? kUntitledTabText : tab->GetTitle()));
        tab->SetRegistered(true);
    }
    return 0;
}

LRESULT CFrameBrowserTabs::OnSubscribeTab(UINT, WPARAM wParam, LPARAM, bool&) {
    const std::string address = MessageText(reinterpret_cast<const char*>(wParam));
    if (address.empty())
        return 0;
    m_host.SubscribeFeed(address);
    return 0;
}

LRESULT CFrameBrowserTabs::OnViewTabNotify(UINT, WPARAM, LPARAM lParam, bool& handled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    if (!header || !strip.m_hWnd || header->hwndFrom != strip.m_hWnd) {
        handled = false;
        return 0;
    }
    const auto* click = reinterpret_cast<const NMTABSTRIP*>(lParam);
    switch (static_cast<int>(header->code)) {
    case kTabNotifyRClick:
        // The tab under the mouse is selected first (reply 0), then its menu.
        if (click->item > 0)
            ::PostMessageA(m_frame, UWM_SHOWCONTEXTMENU, kTabContextMenu, 0);
        return 0;
    case kTabNotifyDblClick:
    case kTabNotifyClose: {
        const CTabItem* item = strip.GetItem(click->item);
        CloseBrowserTab(item ? TabByHost(item->view) : nullptr);
        return 0;
    }
    case kTabNotifySelChange:
        // The tabbed window has shown the tab's view already; the panes follow.
        m_host.ShowViewTab(CurrentBrowserTab());
        return 0;
    default:
        return 0;
    }
}

LRESULT CFrameBrowserTabs::OnFindDialogEvent(UINT, WPARAM, LPARAM lParam, bool&) {
    CFindDialog* dialog = CFindDialog::FromMessage(lParam);
    if (!dialog || dialog != m_findDialog.get())
        return 0;
    if (dialog->FindNext())
        FindInPage(dialog->GetFindString(),
                   PageFindFlags(dialog->MatchCase(), dialog->MatchWholeWord()));
    // Closing needs nothing: the next Find makes the dialog again.
    return 0;
}

// Commands.

LRESULT CFrameBrowserTabs::OnCloseTab(WORD, WORD, HWND, bool&) {
    // "Close Window": the tab under the mouse, else the current one (its context menu selected
    // it).
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(strip.m_hWnd, &cursor);
    const CTabItem* item = strip.GetItem(strip.HitTest(cursor));
    CBrowserTabView* tab = item ? TabByHost(item->view) : nullptr;
    CloseBrowserTab(tab ? tab : CurrentBrowserTab());
    return 0;
}

LRESULT CFrameBrowserTabs::OnCloseCurrentTab(WORD, WORD, HWND, bool&) {
    // Ctrl+W: the tab the user is looking at, wherever the mouse is.
    CloseBrowserTab(CurrentBrowserTab());
    return 0;
}

LRESULT CFrameBrowserTabs::OnCloseAllTabs(WORD, WORD, HWND, bool&) {
    CQuestionGate::RunWhenClosed(m_frame, [this] { CloseAllBrowserTabs(); });
    return 0;
}

LRESULT CFrameBrowserTabs::OnCopyTabAddress(WORD, WORD, HWND, bool&) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        PutAddressOnClipboard(m_frame, tab->GetLocation());
    return 0;
}

LRESULT CFrameBrowserTabs::OnOpenTabExternal(WORD, WORD, HWND, bool&) {
    // Only web and mail addresses are handed to the shell.
    if (CBrowserTabView* tab = CurrentBrowserTab()) {
        const std::string address = tab->GetLocation();
        if (TabNavigationGoesOutside(address, true))
            OpenInBrowser(address);
    }
    return 0;
}

LRESULT CFrameBrowserTabs::OnTabBack(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->GoBack();
    else
        handled = false; // the previous unread item
    return 0;
}

LRESULT CFrameBrowserTabs::OnTabForward(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->GoForward();
    else
        handled = false; // the next unread item
    return 0;
}

LRESULT CFrameBrowserTabs::OnTabStop(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->Stop();
    else
        handled = false; // the selection's updates
    return 0;
}

LRESULT CFrameBrowserTabs::OnTabRefresh(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->Refresh();
    else
        handled = false; // the selection's updates
    return 0;
}

LRESULT CFrameBrowserTabs::OnFind(WORD, WORD, HWND, bool&) {
    if (!m_findDialog)
        m_findDialog = std::make_unique<CFindDialog>();
    if (m_findDialog->Hwnd() && ::IsWindow(m_findDialog->Hwnd()))
        m_findDialog->Present();
    else
        m_findDialog->Create(m_frame, m_findText, FR_DOWN | FR_HIDEUPDOWN);
    return 0;
}

LRESULT CFrameBrowserTabs::OnFindNext(WORD, WORD, HWND, bool&) {
    FindNextInPage();
    return 0;
}

LRESULT CFrameBrowserTabs::OnTextLarger(WORD, WORD, HWND, bool&) {
    ShownBrowser().ZoomIn();
    return 0;
}

LRESULT CFrameBrowserTabs::OnTextSmaller(WORD, WORD, HWND, bool&) {
    ShownBrowser().ZoomOut();
    return 0;
}

namespace {
bool IsWithin(HWND window, HWND part) {
    return window && part && (part == window || ::IsChild(window, part));
}
} // namespace

bool CFrameBrowserTabs::PreTranslateBrowserKeys(MSG* msg) {
    const HWND focus = ::GetFocus();
    if (!msg || !IsWithin(m_panes, focus))
        return false; // the address box and dialogs keep their keys
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        SelectNextViewTab();
        return true;
    }
    if (IsWithin(m_host.NewspaperBrowser().GetHostWindow(), focus))
        return m_host.NewspaperBrowser().ForwardMessageToBrowser(msg);
    CBrowserTabView* tab = CurrentBrowserTab();
    if (tab && IsWithin(m_viewTabs, focus))
        return tab->ForwardMessageToBrowser(msg);
    return false;
}

void CFrameBrowserTabs::FillFoundFeedsMenu(HMENU menu) {
    CBrowserTabView* tab = CurrentBrowserTab();
    if (!menu || !tab)
        return; // "Feeds": the menu as it is
    const std::vector<std::string>& feeds = tab->GetFoundFeeds();
    const std::size_t count = std::min(feeds.size(), kMaxOfferedFeeds);
    for (std::size_t i = 0; i < count; ++i)
        ::InsertMenuA(menu, static_cast<UINT>(i + 1), MF_BYPOSITION | MF_STRING,
                      static_cast<UINT_PTR>(FoundFeedCommand(ID_DISCOVERED_FEED_FIRST, i)),
                      LiteralMenuText(feeds[i]).c_str());
    // The placeholder goes also when the page named none (the menu is then empty).
    ::DeleteMenu(menu, 0, MF_BYPOSITION);
}

LRESULT CFrameBrowserTabs::OnFoundFeed(WORD, WORD id, HWND, bool&) {
    CBrowserTabView* tab = CurrentBrowserTab();
    if (!tab)
        return 0;
    const std::vector<std::string>& feeds = tab->GetFoundFeeds();
    const int index = FoundFeedIndex(ID_DISCOVERED_FEED_FIRST, id, feeds.size());
    if (index < 0)
        return 0;
    // A copy: the tab's list may change while the column is added.
    const std::string address = feeds[static_cast<std::size_t>(index)];
    ::SendMessageA(m_frame, UWM_SUBSCRIBETAB, reinterpret_cast<WPARAM>(address.c_str()),
                   reinterpret_cast<LPARAM>(tab->GetHostWindow()));
    return 0;
}

LRESULT CFrameBrowserTabs::OnBrowserStatus(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // Only the browser the user sees speaks in the status bar.
    if (reinterpret_cast<HWND>(lParam) == ShownBrowser().GetHostWindow())
        m_host.ShowInfoText(MessageText(reinterpret_cast<const char*>(wParam)));
    return 0;
}
