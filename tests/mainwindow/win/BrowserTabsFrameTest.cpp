// The frame's browser tabs under Wine (a browser control without an HTML engine): tabs opened
// from addresses and from pages' new windows, titles cut for the strip, the tab left current
// after a close, middle clicks and stale posted closes, Ctrl+Tab wrapping to "Feeds", the
// address box's choice of tab, the feed question of a clicked subscribe link, addresses never
// handed to the shell, and find in page without a document. A screenshot shows several tabs.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/BrowserTabs.h"
#include "mainwindow/win/Startup.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/controls/win/ScreenShot.h"

#include <string>

namespace {

class BrowserTabsFrameTest : public CFrameFixture {
protected:
    void SetUp() override {
        RegisterColumnKinds(); // subscribing makes RSS columns
        g_Settings.externalBrowser = false;
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.externalBrowser = false;
    }

    CTabStripCtrl& Strip() { return frame.BrowserTabs().ViewTabs().GetStrip(); }
    std::string TabText(int index) {
        const CTabItem* item = Strip().GetItem(index);
        return item ? item->text : std::string("<none>");
    }
    void OpenUrl(const char* address) {
        frame.SendMessage(UWM_OPENURL, reinterpret_cast<WPARAM>(address), 0);
    }
    void Command(int id) { frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    void SetTitle(CBrowserTabView* tab, const std::string& title) {
        frame.SendMessage(UWM_SETTABTITLE, reinterpret_cast<WPARAM>(title.c_str()),
                          reinterpret_cast<LPARAM>(tab->GetHostWindow()));
    }
};

TEST_F(BrowserTabsFrameTest, TabsOpenTakeTitlesAndShowInTheStrip) {
    ASSERT_EQ(Strip().GetItemCount(), 1);
    EXPECT_EQ(TabText(0), "Feeds");
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), nullptr);

    CBrowserTabView* first = frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/first.html");
    CBrowserTabView* second =
        frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/second.html");
    OpenUrl("http://127.0.0.1:9/third.html");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 3);
    ASSERT_EQ(Strip().GetItemCount(), 4);
    // The newest is current, and its browser is the one the commands reach.
    EXPECT_EQ(frame.BrowserTabs().GetCurrentViewTab(), 3);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), frame.BrowserTabs().GetBrowserTab(2));
    EXPECT_EQ(&frame.BrowserTabs().ShownBrowser(), frame.BrowserTabs().GetBrowserTab(2));
    EXPECT_TRUE(::IsWindowVisible(frame.BrowserTabs().GetBrowserTab(2)->GetHostWindow()));
    EXPECT_FALSE(::IsWindowVisible(first->GetHostWindow()));
    EXPECT_EQ(TabText(1), kUntitledTabText);
    // Without a document the tab keeps the address it was sent to.
    EXPECT_EQ(second->GetLocation(), "http://127.0.0.1:9/second.html");

    const std::string exact(35, 'e');
    SetTitle(first, "Glimmerpost news");
    SetTitle(second, exact);
    SetTitle(frame.BrowserTabs().GetBrowserTab(2),
             "A page whose title is much longer than the tab may show");
    EXPECT_EQ(TabText(1), "Glimmerpost news");
    EXPECT_EQ(TabText(2), exact);
    EXPECT_EQ(TabText(3), "A page whose title is much longer t...");

    FrameFixture::Pump(100);
    EXPECT_TRUE(SaveScreenShot(frame, "frame-browser-tabs"));

    // Ctrl+Tab after the last tab goes to "Feeds", whose panes come back.
    ::SetFocus(frame.BrowserTabs().GetBrowserTab(2)->GetHostWindow());
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG tabKey = {::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(frame.BrowserTabs().PreTranslateBrowserKeys(&tabKey));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(frame.BrowserTabs().GetCurrentViewTab(), 0);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(frame.BrowserTabs().GetBrowserTab(2)->GetHostWindow()));
    frame.BrowserTabs().SelectNextViewTab();
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), first);
}

TEST_F(BrowserTabsFrameTest, ClosingLeavesTheLeftNeighbourAndIgnoresStaleTabs) {
    for (const char* address : {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b",
                                "http://127.0.0.1:9/c", "http://127.0.0.1:9/d"})
        frame.BrowserTabs().OpenInBrowserTab(address);
    ASSERT_EQ(Strip().GetItemCount(), 5);
    CBrowserTabView* a = frame.BrowserTabs().GetBrowserTab(0);
    CBrowserTabView* b = frame.BrowserTabs().GetBrowserTab(1);
    CBrowserTabView* c = frame.BrowserTabs().GetBrowserTab(2);
    const HWND dHost = frame.BrowserTabs().GetBrowserTab(3)->GetHostWindow();

    frame.BrowserTabs().SelectViewTab(3); // c
    Command(ID_ACCEL_CLOSE_TAB);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 3);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), b);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTab(2)->GetHostWindow(), dHost);

    // A middle click closes the tab under the mouse, not the current one.
    NMTABSTRIP click = {};
    click.hdr.hwndFrom = Strip().m_hWnd;
    click.hdr.code = static_cast<UINT>(kTabNotifyClose);
    click.item = 1; // a
    ::SendMessageA(frame.BrowserTabs().ViewTabs().m_hWnd, WM_NOTIFY, 1,
                   reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 2);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), b);
    EXPECT_NE(frame.BrowserTabs().GetBrowserTab(0), a);
    (void)c;

    // A tab's posted close that arrives after the tab went does nothing.
    frame.PostMessage(UWM_CLOSEBROWSERTAB, 0, reinterpret_cast<LPARAM>(dHost));
    FrameFixture::Pump(30);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 1);
    frame.PostMessage(UWM_CLOSEBROWSERTAB, 0, reinterpret_cast<LPARAM>(dHost));
    FrameFixture::Pump(30);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 1);
    // "Feeds" is never closed.
    click.item = 0;
    ::SendMessageA(frame.BrowserTabs().ViewTabs().m_hWnd, WM_NOTIFY, 1,
                   reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Strip().GetItemCount(), 2);

    // "Close Window" from a tab's menu closes the tab under the mouse; Ctrl+W the current one.
    CBrowserTabView* e = frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/e");
    const RECT r = Strip().GetItem(1)->rect; // b's tab
    POINT over = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(Strip().m_hWnd, &over);
    ::SetCursorPos(over.x, over.y);
    Command(ID_TAB_CLOSE);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 1);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), e);
    ::SetCursorPos(0, 0);
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/f");
    Command(ID_TAB_CLOSE_ALL);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 0);
    EXPECT_EQ(Strip().GetItemCount(), 1);
    EXPECT_EQ(frame.BrowserTabs().GetCurrentViewTab(), 0);
    Command(ID_TAB_CLOSE); // nothing to close
    EXPECT_EQ(Strip().GetItemCount(), 1);
}

TEST_F(BrowserTabsFrameTest, PagesNewWindowsGetATabAndItsBrowser) {
    IDispatch* browser = nullptr;
    EXPECT_EQ(frame.SendMessage(UWM_NEWBROWSERTAB, 0, reinterpret_cast<LPARAM>(&browser)), 1);
    ASSERT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 1);
    EXPECT_EQ(TabText(1), "untitled");
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), frame.BrowserTabs().GetBrowserTab(0));
    ASSERT_NE(browser, nullptr); // the page opens into the tab's browser
    IWebBrowser2* web = nullptr;
    EXPECT_EQ(browser->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&web)), S_OK);
    if (web)
        web->Release();
    browser->Release();
    // Without a place for the browser the tab is still made.
    EXPECT_EQ(frame.SendMessage(UWM_NEWBROWSERTAB, 0, 0), 1);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 2);
}

TEST_F(BrowserTabsFrameTest, AddressBoxSelectsTheTabShowingTheAddress) {
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/one");
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/two");
    frame.AddressBox().GoToAddress("http://127.0.0.1:9/one");
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 2);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), frame.BrowserTabs().GetBrowserTab(0));
    frame.AddressBox().GoToAddress("http://127.0.0.1:9/one/");
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 3);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), frame.BrowserTabs().GetBrowserTab(2));
}

TEST_F(BrowserTabsFrameTest, SubscribeLinksAskAndAddressesStayOutOfTheShell) {
    std::vector<std::string> asked;
    int answer = IDNO;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        asked.push_back(d.Caption());
        d.SetCheck(IDMBCHECK, true); // ticked: still read as the button
        d.Click(answer);
    });

    // No: the clicked address opens in a tab, which does not ask again.
    OpenUrl("feed://127.0.0.1:9/news.rss");
    FrameFixture::Pump(50);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "RSS feed discovered");
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 1);
    EXPECT_FALSE(frame.GetTree().HasRssColumnWithUrl("http://127.0.0.1:9/news.rss"));

    // Yes: the feed is subscribed and no tab opens.
    answer = IDYES;
    OpenUrl("feed://127.0.0.1:9/other.rss");
    FrameFixture::Pump(50);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 1);
    EXPECT_TRUE(frame.GetTree().HasRssColumnWithUrl("http://127.0.0.1:9/other.rss"));

    // With the system's browser chosen, an address the shell would run stays in a tab.
    g_Settings.externalBrowser = true;
    OpenUrl("file:///Z:/nowhere/setup.exe");
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 2);
    OpenUrl("C:\\nowhere\\Theme\\onepanel.html"); // the newspaper's page: in place
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), 2);
    EXPECT_EQ(frame.BrowserTabs().GetCurrentViewTab(), 0);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(BrowserTabsFrameTest, FindWithoutADocumentSaysNothing) {
    int boxes = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++boxes;
        d.Click(IDOK);
    });
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/page");
    frame.BrowserTabs().FindInPage("needle", 0);
    Command(ID_ACCEL_FIND_NEXT);
    EXPECT_FALSE(frame.BrowserTabs().CurrentBrowserTab()->Finder().HasBookmark());
    frame.BrowserTabs().SelectViewTab(0);
    Command(ID_FIND_NEXT); // the preview has no document either
    Command(ID_TEXT_LARGER);
    Command(ID_TEXT_SMALLER);
    FrameFixture::Pump(30);
    EXPECT_EQ(boxes, 0);
    // Back and Forward outside a browser tab go on to the item commands.
    Command(ID_GO_BACK);
    Command(ID_GO_FORWARD);
}

} // namespace

namespace {

TEST_F(BrowserTabsFrameTest, DiscoveredMenuListsTheCurrentTabsFeeds) {
    auto fresh = [] {
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuA(menu, MF_STRING, ID_DISCOVERED_FEEDS, "No Items Discovered");
        return menu;
    };
    // "Feeds": the menu as it is.
    HMENU menu = fresh();
    frame.BrowserTabs().FillFoundFeedsMenu(menu);
    EXPECT_EQ(::GetMenuItemCount(menu), 1);
    ::DestroyMenu(menu);
    // A tab whose page named no feed (no document here): the placeholder goes all the same.
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/plain");
    menu = fresh();
    frame.BrowserTabs().FillFoundFeedsMenu(menu);
    EXPECT_EQ(::GetMenuItemCount(menu), 0);
    ::DestroyMenu(menu);
    // Status texts: only from the browser shown.
    CBrowserTabView* shown = frame.BrowserTabs().CurrentBrowserTab();
    CBrowserTabView* hidden = frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/other");
    frame.BrowserTabs().SelectViewTab(1);
    auto status = [&](CBrowserTabView* tab, const char* text) {
        frame.SendMessage(UWM_BROWSERSTATUS, reinterpret_cast<WPARAM>(text),
                          reinterpret_cast<LPARAM>(tab->GetHostWindow()));
    };
    status(shown, "Opening the shown page");
    status(hidden, "Opening a hidden page");
    EXPECT_EQ(frame.StatusBar().GetPaneText(ID_PANE_INFO), "Opening the shown page");
    // Commands of the range that stand for no found feed add nothing.
    Command(ID_DISCOVERED_FEED_FIRST);
    Command(ID_DISCOVERED_FEED_FIRST + 1);
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
}

} // namespace

// Switching view tabs puts the shown page's address in the address box: a tab's location, or
// for "Feeds" the selected feed's site.
TEST_F(BrowserTabsFrameTest, SwitchingTabsShowsTheirAddressInTheBox) {
    auto* feed = Add<CWebColumn>(1);
    feed->SetTitle("Site");
    feed->SetUrl("http://127.0.0.1:9/site/");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(feed);
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/one");
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/two");
    frame.BrowserTabs().SelectViewTab(1);
    EXPECT_EQ(frame.AddressBox().GetAddressText(), "http://127.0.0.1:9/one");
    frame.BrowserTabs().SelectViewTab(2);
    EXPECT_EQ(frame.AddressBox().GetAddressText(), "http://127.0.0.1:9/two");
    frame.BrowserTabs().SelectViewTab(0);
    EXPECT_EQ(frame.AddressBox().GetAddressText(), "http://127.0.0.1:9/site/");
}

// A view filter and Find Items show their results under "Feeds", which comes to the front.
TEST_F(BrowserTabsFrameTest, ViewFiltersAndFindItemsBringFeedsBack) {
    frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/one");
    ASSERT_NE(frame.BrowserTabs().CurrentBrowserTab(), nullptr);
    Command(ID_FILTER_FLAGGED);
    EXPECT_EQ(frame.BrowserTabs().GetCurrentViewTab(), 0);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame.ItemListView()));

    frame.BrowserTabs().SelectViewTab(1);
    ASSERT_NE(frame.BrowserTabs().CurrentBrowserTab(), nullptr);
    CDialogDriver driver([](CDialogDriver::Dialog& d) {
        d.SetText(IDC_FIND_TEXT, "anything");
        d.Click(IDOK);
    });
    Command(ID_FIND_ITEMS);
    EXPECT_EQ(frame.BrowserTabs().GetCurrentViewTab(), 0);
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), nullptr);
}
