// The frame's view tabs: "Feeds" (the item list over the preview, or the newspaper) and the
// browser tabs opened from pages, the address box and commands; the messages the browser
// panes send about them; find in page and text size on the browser the user sees.
#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnTree.h"
#include "columns/FeedDiscovery.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/win/Shell.h"
#include "mainwindow/BrowserTabs.h"
#include "mainwindow/EntryAddress.h"
#include "mainwindow/PageFinder.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cstring>

namespace {

// Text of view tab 0. SetFeedsTabView adds it only when the strip has no tabs yet, so browser tabs
// always come after it.
constexpr char kFeedsTabText[] = "Feeds";
// Sent as the wParam of UWM_SHOWCONTEXTMENU when a browser tab is right-clicked.
constexpr int kTabContextMenu = 305;
constexpr UINT kViewTabsId = 1211; // beside the address box (1210)

// A null text pointer from a message becomes an empty string, which OpenInBrowserTab and
// OnSubscribeTab then reject.
std::string MessageText(const char* address) {
    return address ? std::string(address) : std::string();
}

// The tab's address as plain text on the clipboard.
void PutAddressOnClipboard(HWND owner, const std::string& text) {
    // Empty text returns before the clipboard is opened or emptied, so what was on it stays.
    if (text.empty() || !::OpenClipboard(owner))
        return;
    ::EmptyClipboard();
    // One byte more than the text for the terminating NUL that CF_TEXT needs; memcpy copies it
    // from c_str().
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* bytes = ::GlobalLock(memory)) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            ::GlobalUnlock(memory);
            // Once SetClipboardData succeeds the clipboard owns the memory; only on failure is it
            // freed here.
            if (!::SetClipboardData(CF_TEXT, memory))
                ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

} // namespace

void CMainFrame::CreateViewTabs() {
    RECT none = {0, 0, 0, 0};
    // A child of the main splitter with an empty rectangle; it gets its size from whoever lays it
    // out.
    m_viewTabs.Create(m_mainSplitter, none, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                      kViewTabsId);
}

// The first call adds the Feeds tab at index 0; later calls only swap that tab's view, such as the
// right splitter and the newspaper host.
void CMainFrame::SetFeedsTabView(HWND view) {
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    if (strip.GetItemCount() == 0)
        strip.AddTab(view, kFeedsTabText);
    else
        m_viewTabs.SetTabView(0, view);
}

void CMainFrame::DestroyBrowserTabs() {
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    // The selection goes back to Feeds before any browser tab leaves, so the strip never has a
    // removed tab selected.
    if (strip.m_hWnd && strip.GetItemCount() > 1)
        strip.SetCurSel(0);
    while (!m_browserTabs.empty()) {
        CBrowserTabView* tab = m_browserTabs.back().get();
        // Marked as closing before its strip tab goes, so a close request that arrives meanwhile
        // returns early in CloseBrowserTab. pop_back then destroys the tab.
        tab->SetClosing();
        if (strip.m_hWnd)
            strip.RemoveTab(tab->GetHostWindow());
        m_browserTabs.pop_back();
    }
}

// Any index outside 0 to count-1 gives null.
CBrowserTabView* CMainFrame::GetBrowserTab(int index) const {
    if (index < 0 || index >= GetBrowserTabCount())
        return nullptr;
    return m_browserTabs[static_cast<std::size_t>(index)].get();
}

int CMainFrame::GetCurrentViewTab() const {
    CTabStripCtrl& strip = const_cast<CViewTabbedWindow&>(m_viewTabs).GetStrip();
    // GetCurSel gives -1 when nothing is selected. That case, and a strip with no window, both
    // count as tab 0.
    return strip.m_hWnd ? std::max(strip.GetCurSel(), 0) : 0;
}

CBrowserTabView* CMainFrame::CurrentBrowserTab() const {
    CTabStripCtrl& strip = const_cast<CViewTabbedWindow&>(m_viewTabs).GetStrip();
    // Null means the Feeds tab is current: its view is not the host window of any tab in
    // m_browserTabs.
    const CTabItem* item = strip.m_hWnd ? strip.GetItem(strip.GetCurSel()) : nullptr;
    return item ? TabByHost(item->view) : nullptr;
}

CBrowserTabView* CMainFrame::TabByHost(HWND host) const {
    if (!host)
        return nullptr;
    for (const auto& tab : m_browserTabs) {
        if (tab->GetHostWindow() == host)
            return tab.get();
    }
    return nullptr;
}

// Gives -1 for a null tab or for one not in the strip yet; OnAddBrowserTab relies on this to add a
// tab only once.
int CMainFrame::ViewTabIndex(const CBrowserTabView* tab) const {
    if (!tab)
        return -1;
    CTabStripCtrl& strip = const_cast<CViewTabbedWindow&>(m_viewTabs).GetStrip();
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        if (strip.GetItem(i)->view == tab->GetHostWindow())
            return i;
    }
    return -1;
}

void CMainFrame::SelectViewTab(int index) {
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    // An out-of-range index or the current one is ignored, so SetCurSel is not called needlessly.
    if (index >= 0 && index < strip.GetItemCount() && index != strip.GetCurSel())
        strip.SetCurSel(index);
}

void CMainFrame::SelectNextViewTab() {
    SelectViewTab(NextViewTab(GetCurrentViewTab(), m_viewTabs.GetStrip().GetItemCount()));
}

CBrowserTabView* CMainFrame::MakeBrowserTab() {
    // If the host cannot be created, null is returned and the unique_ptr frees the half-made tab.
    auto tab = std::make_unique<CBrowserTabView>(m_hWnd);
    if (!tab->CreateHost(m_viewTabs))
        return nullptr;
    ::ShowWindow(tab->GetHostWindow(), SW_HIDE);
    // Made on a blank page, in the strip before the page has a title.
    tab->EnsureSetup();
    tab->Navigate("about:blank");
    // The raw pointer is taken before the move. The list then owns the tab, and the strip only
    // refers to its host window.
    CBrowserTabView* made = tab.get();
    m_browserTabs.push_back(std::move(tab));
    m_viewTabs.GetStrip().AddTab(made->GetHostWindow(), kUntitledTabText);
    // Marks a tab the strip knows about; OnAddBrowserTab does the same for a tab added later.
    made->SetRegistered(true);
    return made;
}

CBrowserTabView* CMainFrame::OpenInBrowserTab(const std::string& address, bool feedQuestionAsked) {
    if (address.empty())
        return nullptr;
    // Only the NewTab choice makes a tab. InPlace shows Feeds and External hands the address to
    // the shell, and both return null, as a failed MakeBrowserTab does.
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
    // The tab is in front before it navigates. OnOpenUrl passes feedQuestionAsked as true after
    // the user declined to subscribe.
    SelectViewTab(ViewTabIndex(tab));
    tab->Navigate(address, feedQuestionAsked);
    return tab;
}

void CMainFrame::CloseBrowserTab(CBrowserTabView* tab) {
    const auto owned = std::find_if(m_browserTabs.begin(), m_browserTabs.end(),
                                    [tab](const auto& each) { return each.get() == tab; });
    // A null tab, one this frame does not own, or one already closing is ignored, so a second
    // close request for the same tab stops here.
    if (!tab || owned == m_browserTabs.end() || tab->IsClosing())
        return;
    tab->SetClosing();
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    const int index = ViewTabIndex(tab);
    // Index 0 is Feeds and is never deleted here. A tab not in the strip (-1) is only dropped from
    // the list. A current tab first hands the selection to ViewTabAfterClose's pick.
    if (index > 0) {
        const int current = strip.GetCurSel();
        if (index == current)
            strip.SetCurSel(ViewTabAfterClose(index, current, strip.GetItemCount()));
        strip.DeleteItem(index, true, true);
    }
    // Its window goes with it.
    m_browserTabs.erase(std::find_if(m_browserTabs.begin(), m_browserTabs.end(),
                                     [tab](const auto& each) { return each.get() == tab; }));
}

void CMainFrame::CloseAllBrowserTabs() {
    DestroyBrowserTabs();
}

// The current browser tab; under Feeds, the preview in the three-panel layout, else the newspaper.
// Find, zoom and the status text all go to this one.
CBrowserHost& CMainFrame::ShownBrowser() {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        return *tab;
    if (m_layout.IsThreePanel())
        return m_preview;
    return m_newspaper;
}

void CMainFrame::FindInPage(const std::string& text, long flags) {
    // Text and flags are kept so Find Next repeats the search on whatever browser is shown then.
    m_findText = text;
    m_findFlags = flags;
    ShownBrowser().FindPageText(text, flags);
}

void CMainFrame::FindNextInPage() {
    // The last text on the browser shown now: onwards from its last match there.
    if (!m_findText.empty())
        ShownBrowser().FindPageText(m_findText, m_findFlags);
}

// Messages of the browser panes.

LRESULT CMainFrame::OnOpenUrl(UINT, WPARAM wParam, LPARAM, bool&) {
    const std::string address = MessageText(reinterpret_cast<const char*>(wParam));
    // Non-empty only when the address is a subscribe link; it is then the feed's address.
    const std::string feed = SubscribeLinkToFeedUrl(address);
    if (!feed.empty()) {
        std::string text = LoadUiString(IDS_FEED_DISCOVERED_QUESTION);
        // The first "%s" of the question takes the feed address; a text without one is shown as it
        // is.
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, feed);
        const int answer = AppMessageBox(m_hWnd, text, LoadUiString(IDS_FEED_DISCOVERED_CAPTION),
                                         MB_YESNO | MB_ICONQUESTION | MB_DONTASKAGAIN);
        // The tick is not kept: Yes with the box ticked is Yes, and subscribes.
        if ((answer & 0xFFFF) == IDYES) {
            // The feed address is passed as both arguments, and the hint goes out only when a
            // column was added.
            if (CTreeEntry* column = m_tree->AddRssColumn(feed, feed))
                BroadcastHint(HINT_RSS_ADDED, column);
            return 0;
        }
        // No opens the link itself in a tab, telling it the feed question was already asked.
        OpenInBrowserTab(address, true);
        return 0;
    }
    OpenInBrowserTab(address);
    return 0;
}

LRESULT CMainFrame::OnNewBrowserTab(UINT, WPARAM, LPARAM lParam, bool&) {
    CBrowserTabView* tab = MakeBrowserTab();
    if (!tab)
        return 0;
    SelectViewTab(ViewTabIndex(tab));
    // lParam, when not null, takes the new browser's IDispatch. Detach hands its reference to the
    // caller. The reply is 1 only when a tab was made.
    if (auto** target = reinterpret_cast<IDispatch**>(lParam)) {
        ComPtr<IDispatch> browser = tab->GetBrowserDispatch();
        *target = browser.Detach();
    }
    return 1;
}

LRESULT CMainFrame::OnSetTabTitle(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // lParam is the tab's host and wParam its title; an unknown host is ignored.
    CBrowserTabView* tab = TabByHost(reinterpret_cast<HWND>(lParam));
    if (!tab)
        return 0;
    const std::string text = BrowserTabText(MessageText(reinterpret_cast<const char*>(wParam)));
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        if (strip.GetItem(i)->view == tab->GetHostWindow())
            strip.GetItem(i)->text = text;
    }
    // A new title can change tab widths, so the strip is laid out again and repainted.
    strip.UpdateLayout();
    strip.Invalidate();
    return 0;
}

LRESULT CMainFrame::OnCloseBrowserTabMessage(UINT, WPARAM, LPARAM lParam, bool&) {
    // Posted by the tab itself: a tab closed meanwhile is no longer found.
    CloseBrowserTab(TabByHost(reinterpret_cast<HWND>(lParam)));
    return 0;
}

LRESULT CMainFrame::OnAddBrowserTab(UINT, WPARAM, LPARAM lParam, bool&) {
    CBrowserTabView* tab = TabByHost(reinterpret_cast<HWND>(lParam));
    // Adds a tab the strip lacks, unless it is closing, with the untitled text while its page has
    // no title.
    if (tab && !tab->IsClosing() && ViewTabIndex(tab) < 0) {
        m_viewTabs.GetStrip().AddTab(
            tab->GetHostWindow(),
            BrowserTabText(tab->GetTitle().empty() ? kUntitledTabText : tab->GetTitle()));
        tab->SetRegistered(true);
    }
    return 0;
}

LRESULT CMainFrame::OnSubscribeTab(UINT, WPARAM wParam, LPARAM, bool&) {
    const std::string address = MessageText(reinterpret_cast<const char*>(wParam));
    if (address.empty())
        return 0;
    // OnFoundFeed sends this with a pointer to its own copy of the address, which is valid only
    // during the call.
    if (CTreeEntry* column = m_tree->AddRssColumn(address, address))
        BroadcastHint(HINT_RSS_ADDED, column);
    return 0;
}

LRESULT CMainFrame::OnViewTabNotify(UINT, WPARAM, LPARAM lParam, bool& handled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    // Notifications from any other control are left for other handlers (handled = false).
    if (!header || !strip.m_hWnd || header->hwndFrom != strip.m_hWnd) {
        handled = false;
        return 0;
    }
    const auto* click = reinterpret_cast<const NMTABSTRIP*>(lParam);
    switch (static_cast<int>(header->code)) {
    case kTabNotifyRClick:
        // The tab under the mouse is selected first (reply 0), then its menu.
        if (click->item > 0)
            PostMessage(UWM_SHOWCONTEXTMENU, kTabContextMenu, 0);
        return 0;
    case kTabNotifyDblClick:
    case kTabNotifyClose: {
        const CTabItem* item = strip.GetItem(click->item);
        // Double click and the close button both close. For the Feeds item TabByHost gives null,
        // so nothing closes.
        CloseBrowserTab(item ? TabByHost(item->view) : nullptr);
        return 0;
    }
    case kTabNotifySelChange:
        // The tabbed window has shown the tab's view already; the panes follow.
        ShowViewTabChange();
        return 0;
    default:
        return 0;
    }
}

void CMainFrame::ShowViewTabChange() {
    CBrowserTabView* tab = CurrentBrowserTab();
    const bool browsing = tab != nullptr;
    // The address box names what the tab shows: the page, or for "Feeds" the selected entry's.
    SetAddressText(browsing ? tab->GetLocation() : EntryPageAddress(m_selected));
    if (m_layout.IsBrowserTabCurrent() == browsing)
        return;
    m_layout.SetBrowserTabCurrent(browsing);
    ApplyLayout();
}

LRESULT CMainFrame::OnFindDialogEvent(UINT, WPARAM, LPARAM lParam, bool&) {
    CFindDialog* dialog = CFindDialog::FromMessage(lParam);
    // Only events of the dialog this frame keeps are handled.
    if (!dialog || dialog != m_findDialog.get())
        return 0;
    if (dialog->FindNext())
        FindInPage(dialog->GetFindString(),
                   PageFindFlags(dialog->MatchCase(), dialog->MatchWholeWord()));
    // Closing needs nothing: the next Find makes the dialog again.
    return 0;
}

// Commands.

LRESULT CMainFrame::OnCloseTab(WORD, WORD, HWND, bool&) {
    // "Close Window": the tab under the mouse, else the current one (its context menu selected
    // it).
    CTabStripCtrl& strip = m_viewTabs.GetStrip();
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(strip.m_hWnd, &cursor);
    // The tab under the cursor, else the current browser tab. When Feeds is current and no browser
    // tab is under the cursor, nothing closes.
    const CTabItem* item = strip.GetItem(strip.HitTest(cursor));
    CBrowserTabView* tab = item ? TabByHost(item->view) : nullptr;
    CloseBrowserTab(tab ? tab : CurrentBrowserTab());
    return 0;
}

LRESULT CMainFrame::OnCloseCurrentTab(WORD, WORD, HWND, bool&) {
    // Ctrl+W: the tab the user is looking at, wherever the mouse is.
    CloseBrowserTab(CurrentBrowserTab());
    return 0;
}

LRESULT CMainFrame::OnCloseAllTabs(WORD, WORD, HWND, bool&) {
    CloseAllBrowserTabs();
    return 0;
}

LRESULT CMainFrame::OnCopyTabAddress(WORD, WORD, HWND, bool&) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        PutAddressOnClipboard(m_hWnd, tab->GetLocation());
    return 0;
}

LRESULT CMainFrame::OnOpenTabExternal(WORD, WORD, HWND, bool&) {
    // Only web and mail addresses are handed to the shell.
    if (CBrowserTabView* tab = CurrentBrowserTab()) {
        const std::string address = tab->GetLocation();
        if (TabNavigationGoesOutside(address, true))
            OpenInBrowser(address);
    }
    return 0;
}

LRESULT CMainFrame::OnTabBack(WORD, WORD, HWND, bool& handled) {
    // Under Feeds handled is false, so the command goes on to another handler, as the trailing
    // comments name.
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->GoBack();
    else
        handled = false; // the previous unread item
    return 0;
}

LRESULT CMainFrame::OnTabForward(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->GoForward();
    else
        handled = false; // the next unread item
    return 0;
}

LRESULT CMainFrame::OnTabStop(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->Stop();
    else
        handled = false; // the selection's updates
    return 0;
}

LRESULT CMainFrame::OnTabRefresh(WORD, WORD, HWND, bool& handled) {
    if (CBrowserTabView* tab = CurrentBrowserTab())
        tab->Refresh();
    else
        handled = false; // the selection's updates
    return 0;
}

LRESULT CMainFrame::OnFind(WORD, WORD, HWND, bool&) {
    // The dialog object is made once and kept. Its window is made again, with the last find text,
    // whenever it is gone; FR_DOWN with FR_HIDEUPDOWN searches down and hides the direction
    // buttons.
    if (!m_findDialog)
        m_findDialog = std::make_unique<CFindDialog>();
    if (m_findDialog->Hwnd() && ::IsWindow(m_findDialog->Hwnd()))
        m_findDialog->Present();
    else
        m_findDialog->Create(m_hWnd, m_findText, FR_DOWN | FR_HIDEUPDOWN);
    return 0;
}

LRESULT CMainFrame::OnFindNext(WORD, WORD, HWND, bool&) {
    FindNextInPage();
    return 0;
}

LRESULT CMainFrame::OnTextLarger(WORD, WORD, HWND, bool&) {
    // Zooms only the browser the user sees, as ShownBrowser picks it.
    ShownBrowser().ZoomIn();
    return 0;
}

LRESULT CMainFrame::OnTextSmaller(WORD, WORD, HWND, bool&) {
    ShownBrowser().ZoomOut();
    return 0;
}

namespace {
bool IsWithin(HWND window, HWND part) {
    // True for the window itself or any descendant; a null window or part is never within.
    return window && part && (part == window || ::IsChild(window, part));
}
} // namespace

bool CMainFrame::PreTranslateBrowserKeys(MSG* msg) {
    const HWND focus = ::GetFocus();
    if (!msg || !IsWithin(m_mainSplitter, focus))
        return false; // the address box and dialogs keep their keys
    // GetKeyState is negative while a key is down: Ctrl+Tab without Alt moves to the next view
    // tab.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        SelectNextViewTab();
        return true;
    }
    // The newspaper's host is checked first because it is a child of the view tabs, so the
    // view-tabs test below would also match it.
    if (IsWithin(m_newspaper.GetHostWindow(), focus))
        return m_newspaper.ForwardMessageToBrowser(msg);
    CBrowserTabView* tab = CurrentBrowserTab();
    if (tab && IsWithin(m_viewTabs, focus))
        return tab->ForwardMessageToBrowser(msg);
    // False lets the message go on to the frame's usual handling.
    return false;
}

void CMainFrame::FillFoundFeedsMenu(HMENU menu) {
    CBrowserTabView* tab = CurrentBrowserTab();
    if (!menu || !tab)
        return; // "Feeds": the menu as it is
    const std::vector<std::string>& feeds = tab->GetFoundFeeds();
    // At most kMaxOfferedFeeds entries, inserted from position 1, after the placeholder at
    // position 0.
    const std::size_t count = std::min(feeds.size(), kMaxOfferedFeeds);
    for (std::size_t i = 0; i < count; ++i)
        ::InsertMenuA(menu, static_cast<UINT>(i + 1), MF_BYPOSITION | MF_STRING,
                      static_cast<UINT_PTR>(FoundFeedCommand(ID_DISCOVERED_FEED_FIRST, i)),
                      feeds[i].c_str());
    // The placeholder goes also when the page named none (the menu is then empty).
    ::DeleteMenu(menu, 0, MF_BYPOSITION);
}

LRESULT CMainFrame::OnFoundFeed(WORD, WORD id, HWND, bool&) {
    CBrowserTabView* tab = CurrentBrowserTab();
    if (!tab)
        return 0;
    const std::vector<std::string>& feeds = tab->GetFoundFeeds();
    // A negative index means the command id falls outside the tab's current list, and nothing is
    // done.
    const int index = FoundFeedIndex(ID_DISCOVERED_FEED_FIRST, id, feeds.size());
    if (index < 0)
        return 0;
    // A copy: the tab's list may change while the column is added.
    const std::string address = feeds[static_cast<std::size_t>(index)];
    // SendMessage runs the handler before returning, so the copy's pointer stays valid for the
    // whole call.
    SendMessage(UWM_SUBSCRIBETAB, reinterpret_cast<WPARAM>(address.c_str()),
                reinterpret_cast<LPARAM>(tab->GetHostWindow()));
    return 0;
}

LRESULT CMainFrame::OnBrowserStatus(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // Only the browser the user sees speaks in the status bar.
    if (reinterpret_cast<HWND>(lParam) == ShownBrowser().GetHostWindow())
        m_status.SetPaneText(ID_PANE_INFO, MessageText(reinterpret_cast<const char*>(wParam)));
    return 0;
}
