// Every command id of the frame's routing table, sent to a frame with a recording layer under
// its message map (the framework's command route hook): each must reach its handler, and the
// handler does not run, so no dialog opens. Then the menus as a user sees them: the context
// menus filled at run time, tool tips, the idle pass's states, the found-feeds ids, and
// screenshots of the menus, the toolbar and a context menu for review.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/ItemRef.h"
#include "columns/MemoryFolder.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "mainwindow/BrowserTabs.h"
#include "mainwindow/CommandRanges.h"
#include "mainwindow/PeriodicSave.h"
#include "resources/ContextMenuIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/TestColumn.h"
#include "tests/mainwindow/win/CommandTable.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
using FrameCommandRoutingTest = CFrameFixture;

// Collects, in call order, the handler names the command route hook reports for the frame window,
// so that one command passed along a chain reads as "First,Second".
struct Recorder {
    HWND frame = nullptr;
    std::vector<std::string> handlers;
    std::set<std::string> passingOn; // run for real: they hand the command on here
    // The hook has the function-and-context form that SetCommandRouteHook takes. The context is
    // the Recorder that RouteRecording registers.
    static bool Hook(HWND hwnd, UINT, const char* handler, void* context) {
        auto* self = static_cast<Recorder*>(context);
        // Calls for any other window are not recorded. They return false, so those messages go on
        // as usual.
        if (hwnd != self->frame)
            return false;
        self->handlers.push_back(handler);
        // Returns true for a recorded handler, which per the file header keeps it from running.
        // Returns false for names in passingOn, so those run and hand the command to the next link
        // of their chain.
        return self->passingOn.count(handler) == 0;
    }
};

// The handlers of the routing table that pass their command on: every name of a chain
// "First,Second" but the last.
std::set<std::string> HandlersPassingOn() {
    // Example: the handler text "A,B,C" first finds the comma at 1, inserts "A" and leaves "B,C".
    // It then inserts "B" and leaves "C". No comma is left, so the last name "C" is never inserted
    // and a single-name handler adds nothing.
    std::set<std::string> names;
    for (const CommandTable::Route& route : CommandTable::Routes()) {
        // Routes with a null handler are the pending ones. They name nothing to collect.
        if (!route.handler)
            continue;
        std::string chain = route.handler;
        for (size_t comma; (comma = chain.find(',')) != std::string::npos;) {
            names.insert(chain.substr(0, comma));
            chain.erase(0, comma + 1);
        }
    }
    return names;
}

// Installs the hook for its lifetime and removes it in the destructor, so a test that leaves early
// through a failed ASSERT still unhooks. The hook keeps the address of m_recorder, so this object
// must stay where it was built while it lives.
class RouteRecording {
public:
    explicit RouteRecording(HWND frame) {
        m_recorder.frame = frame;
        // Filled before the hook is set, so the very first command routed already sees the chains.
        m_recorder.passingOn = HandlersPassingOn();
        SetCommandRouteHook(&Recorder::Hook, &m_recorder);
    }
    ~RouteRecording() { SetCommandRouteHook(nullptr, nullptr); }
    // The handlers the command reached ("" for none).
    std::string Send(HWND frame, int id) {
        // Cleared on each send so one command's handlers never mix with the last one's.
        m_recorder.handlers.clear();
        ::SendMessageA(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        // Joins the names with commas into the table's own format. For example, {"OnA","OnB"}
        // becomes "OnA,OnB", and no handlers gives "". The result can then be compared to
        // route.handler directly.
        std::string all;
        for (const std::string& h : m_recorder.handlers)
            all += (all.empty() ? "" : ",") + h;
        return all;
    }

private:
    Recorder m_recorder;
};

TEST_F(FrameCommandRoutingTest, EveryCommandReachesItsHandler) {
    RouteRecording recording(frame);
    std::string pending;
    int routed = 0;
    for (const CommandTable::Route& route : CommandTable::Routes()) {
        const std::string reached = recording.Send(frame, route.id);
        // A pending route is still sent, but what it reached is only printed ("-" for nothing) and
        // is not checked.
        if (!route.handler) {
            pending += std::to_string(route.id) + "->" + (reached.empty() ? "-" : reached) + " ";
            continue;
        }
        // The whole chain must match, so both a missing link and an extra handler fail here.
        EXPECT_EQ(reached, route.handler) << "command " << route.id;
        ++routed;
    }
    // Routed on the branches that build them; what each reaches now, for the merge.
    std::printf("routed %d; pending: %s\n", routed, pending.c_str());
    // Nothing else ran: the frame and its tree are as they were.
    EXPECT_TRUE(frame.IsWindow());
    // An empty root shows that no handler really ran and added an entry.
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
}

// Ids outside the table reach no recorded handler, so Send returns "" for each.
TEST_F(FrameCommandRoutingTest, UnknownIdsGoOnToDefaultProcessing) {
    RouteRecording recording(frame);
    for (int id : {1, 41000, 49999, 50200, 60000})
        EXPECT_EQ(recording.Send(frame, id), "") << id;
}

// Going by these checks, FoundFeedIndex returns id minus first minus 1 when that falls in [0,
// count), and -1 otherwise. With count 2: first gives -1, first+1 gives 0, first+2 gives 1,
// first+3 gives -1.
TEST_F(FrameCommandRoutingTest, FoundFeedIdsCountFrom40301And40300NamesNone) {
    // 40300 names no feed; 40301 is the first found one, ids past the list name none.
    EXPECT_EQ(FoundFeedIndex(ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_FIRST, 2), -1);
    EXPECT_EQ(FoundFeedIndex(ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_FIRST + 1, 2), 0);
    EXPECT_EQ(FoundFeedIndex(ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_FIRST + 2, 2), 1);
    EXPECT_EQ(FoundFeedIndex(ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_FIRST + 3, 2), -1);
    // Chosen from the menu: 40300 and ids past the list add nothing (no browser tab found any).
    for (int id : {ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_FIRST + 1, 40399})
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // Sent for real, without a hook: the empty root shows that none of these ids created a feed.
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
    frame.Engine().StopAllUpdates(false);
}

std::vector<std::pair<int, std::string>> Entries(HMENU menu);

TEST_F(FrameCommandRoutingTest, FoundFeedsMenuIsTheCurrentBrowserTabs) {
    // Loads a fresh copy of the menu resource on each call and fills it. The entries are read into
    // a vector before DestroyMenu frees the handles.
    auto fill = [this] {
        HMENU menu =
            ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MENU_DISCOVERED));
        HMENU popup = ::GetSubMenu(menu, 0);
        frame.FillCommandMenu(IDR_MENU_DISCOVERED, popup);
        const auto entries = Entries(popup);
        ::DestroyMenu(menu);
        return entries;
    };
    // "Feeds" is current: the placeholder stays.
    const auto feeds = fill();
    // With no browser tab, only the placeholder entry at the first found-feed id is left.
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].first, ID_DISCOVERED_FEED_FIRST);
    // A browser tab whose page named no feed: the placeholder goes.
    const bool external = g_Settings.externalBrowser;
    // Turned off so that the page opens in a tab inside the frame, which OpenInBrowserTab must
    // return. The old value is put back at the end.
    g_Settings.externalBrowser = false;
    ASSERT_NE(frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/plain"), nullptr);
    EXPECT_TRUE(fill().empty());
    frame.BrowserTabs().CloseAllBrowserTabs();
    g_Settings.externalBrowser = external;
}

// The first command of the popup menu that opens next (-1 when none opened); the menu is closed.
void ReadOpenedMenu(HWND frameWindow, std::atomic<int>* first) {
    // Polls for a visible window of the popup menu class "#32768", 200 tries 25 ms apart, so about
    // five seconds.
    HWND popup = nullptr;
    for (int i = 0; i < 200 && !popup; ++i) {
        HWND found = ::FindWindowA("#32768", nullptr);
        if (found && ::IsWindowVisible(found))
            popup = found;
        else
            ::Sleep(25);
    }
    // Returning here leaves *first at the caller's -1.
    if (!popup)
        return;
    // MN_GETHMENU gives the menu shown by the popup window. 0 is stored when no handle comes back.
    auto menu = reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
    // Escape and WM_CANCELMODE end the modal menu loop, so the click's SendMessage on the test
    // thread can return.
    first->store(menu ? static_cast<int>(::GetMenuItemID(menu, 0)) : 0);
    ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageA(frameWindow, WM_CANCELMODE, 0, 0);
}

// A click on the body of the two split buttons that stand for a menu (the feeds a page named,
// the styles) drops that menu down, as a click on the arrow does.
TEST_F(FrameCommandRoutingTest, SplitButtonBodiesDropTheirMenus) {
    // Shown and placed so the toolbar has a laid-out button rectangle and the menu can open on
    // screen.
    frame.SetWindowPos(HWND_TOP, 40, 40, 760, 560, SWP_SHOWWINDOW);
    FrameFixture::Pump(50);
    HWND toolbar = ::GetDlgItem(frame.m_hWndReBar, ID_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    // Each case pairs a split button's command with the id the dropped menu's first entry must
    // have.
    const struct {
        int command;
        int firstEntry;
    } cases[] = {{ID_DISCOVERED_FEEDS, ID_DISCOVERED_FEED_FIRST},
                 {ID_STYLE_MENU, ID_STYLE_DEFAULT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Enabled as a page that named feeds, or the three-panel layout, enables it.
        ::SendMessageA(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(c.command), TRUE);
        RECT button = {};
        // TB_GETRECT looks the button up by command id and returns zero when there is no such
        // button.
        ASSERT_TRUE(::SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(c.command),
                                   reinterpret_cast<LPARAM>(&button)));
        // Well left of the arrow.
        const LPARAM at = MAKELPARAM(button.left + 4, (button.top + button.bottom) / 2);
        // -1 means no menu was seen at all; 0 means a menu was seen but its handle was not.
        std::atomic<int> first{-1};
        // Started before the click, because the button-down does not return while the menu's modal
        // loop runs.
        std::thread reader(ReadOpenedMenu, frame.m_hWnd, &first);
        ::SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(toolbar, WM_LBUTTONUP, 0, at);
        // Joined after the button-up, so first is final when it is read.
        reader.join();
        EXPECT_EQ(first.load(), c.firstEntry);
        FrameFixture::Pump(30);
    }
}

// Lists each position's id and text. GetMenuItemID gives -1 for a submenu entry. Text longer than
// the 255-character buffer is cut.
std::vector<std::pair<int, std::string>> Entries(HMENU menu) {
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[256] = "";
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        out.emplace_back(static_cast<int>(::GetMenuItemID(menu, i)), text);
    }
    return out;
}

// Tech sits at the root and Later sits inside the group Saved. Both menus must list the two
// folders at consecutive ids in tree order, with the group itself left out. Only positions 2 and 3
// are checked.
TEST_F(FrameCommandRoutingTest, ToMemoriesMenusListTheFoldersFromTheirFirstIds) {
    auto* tech = new CMemoryFolder;
    tech->SetId(7);
    tech->SetTitle("Tech");
    auto* group = new CColumnGroup;
    group->SetId(8);
    group->SetTitle("Saved");
    auto* later = new CMemoryFolder;
    later->SetId(9);
    later->SetTitle("Later");
    group->AddChild(later);
    frame.GetMemoriesRoot().AddChild(tech);
    frame.GetMemoriesRoot().AddChild(group);

    struct Case {
        int menu;
        int position;
        int first;
    };
    for (const Case& c :
         {Case{IDR_MENU_ITEM, POS_ITEM_MEMORIES, ID_ITEM_TO_MEMORIES_FIRST},
          Case{IDR_MENU_PAGE_SELECTION, POS_SELECTION_MEMORIES, ID_SELECTION_TO_MEMORIES_FIRST}}) {
        HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.menu));
        HMENU popup = ::GetSubMenu(menu, 0);
        // The menu is filled by its resource id, so the same code serves both the item menu and
        // the page-selection menu.
        frame.FillCommandMenu(c.menu, popup);
        const auto entries = Entries(::GetSubMenu(popup, c.position));
        ASSERT_EQ(entries.size(), 4u) << c.menu;
        EXPECT_EQ(entries[2], std::make_pair(c.first, std::string("Tech")));
        EXPECT_EQ(entries[3], std::make_pair(c.first + 1, std::string("Later")));
        ::DestroyMenu(menu);
    }
}

// Going by these checks, the index counts folders in tree order: 0 is Tech and 1 is Later. Index 2
// and index -1 fail without copying anything.
TEST_F(FrameCommandRoutingTest, AnItemGoesToTheMemoriesFolderItsMenuEntryNames) {
    auto* tech = new CMemoryFolder;
    tech->SetId(7);
    auto* later = new CMemoryFolder;
    later->SetId(9);
    frame.GetMemoriesRoot().AddChild(tech);
    frame.GetMemoriesRoot().AddChild(later);
    CItemRef item = MakeItem();
    item->SetTitle("<b>Bold</b> news of a page that goes on and on past fifty characters");
    item->SetLink("http://127.0.0.1/a");
    auto* web = Add<CTestColumn>(1, ENTRY_WEB_COLUMN);
    auto* rss = Add<CTestColumn>(2, ENTRY_RSS_COLUMN);

    EXPECT_FALSE(frame.Memories().CopyItemToMemories(*item, rss, 2)); // no third folder
    EXPECT_FALSE(frame.Memories().CopyItemToMemories(*item, rss, -1));
    // Copied from the RSS column, the title stays whole; the last check compares it with the
    // source.
    ASSERT_TRUE(frame.Memories().CopyItemToMemories(*item, rss, 1));
    ASSERT_EQ(later->GetItemCount(), 1);
    EXPECT_EQ(tech->GetItemCount(), 0);
    // Copied from the web column, the title loses its tags and is cut. "Bold news ... past fifty"
    // is exactly 50 characters.
    ASSERT_TRUE(frame.Memories().CopyItemToMemories(*item, web, 0));
    ASSERT_EQ(tech->GetItemCount(), 1);
    const CItemRef kept = tech->GetItems().front();
    // Different pointers show that a new item was stored, not the same one shared.
    EXPECT_NE(kept.Get(), item.Get()); // a copy
    EXPECT_EQ(kept->GetTitle(), std::string("Bold news of a page that goes on and on past fifty"));
    EXPECT_EQ(kept->GetLink(), "http://127.0.0.1/a");
    EXPECT_EQ(later->GetItems().front()->GetTitle(), item->GetTitle());
}

// An item stored into a memories folder is written to "memories.dat" soon after, not only at
// close: the first tick two seconds on saves it.
TEST_F(FrameCommandRoutingTest, AnItemStoredIntoMemoriesIsSavedSoon) {
    auto* folder = new CMemoryFolder;
    folder->SetId(7);
    folder->SetTitle("Kept");
    frame.GetMemoriesRoot().AddChild(folder);
    CItemRef item = MakeItem();
    item->SetTitle("Worth keeping");
    auto* rss = Add<CTestColumn>(2, ENTRY_RSS_COLUMN);
    const std::uint32_t now = ::GetTickCount();
    // A first tick starts the save clock, so the copy that follows is measured from it.
    frame.Engine().OnSecondTick(now, 4); // the save clock has started
    ASSERT_TRUE(frame.Memories().CopyItemToMemories(*item, rss, 0));
    const std::string file = data.File("memories.dat");
    ::DeleteFileA(file.c_str());
    // The tick is set 100 ms past kSoonDelay from now, so the soon-save is due.
    frame.Engine().OnSecondTick(::GetTickCount() + CPeriodicSave::kSoonDelay + 100, 4);
    ASSERT_NE(::GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);

    CColumnGroup saved;
    // Read back into a fresh group: one folder holding one item shows the copy was written.
    LoadMemories(saved, data.Path());
    ASSERT_EQ(saved.GetChildren().size(), 1u);
    EXPECT_EQ(saved.GetChildren()[0]->GetItemCount(), 1);
}

TEST_F(FrameCommandRoutingTest, ServicesMenusListTheScriptsFrom40800) {
    // The scripts beside the program take the greyed placeholder's place, in both menus.
    const CScriptList& scripts = frame.Services().Scripts();
    // Needs at least one script beside the program; otherwise the loop below would check nothing.
    ASSERT_GT(scripts.GetCount(), 0);
    struct Case {
        int menu;
        std::vector<int> path;
    };
    // In the group menu the services list sits under New; in the New drop-down it is a direct
    // child. The path lists the submenu positions to walk.
    for (const Case& c : {Case{IDR_MENU_GROUP, {POS_GROUP_NEW, POS_GROUP_NEW_SERVICES}},
                          Case{IDR_MENU_NEW_DROPDOWN, {POS_NEW_DROPDOWN_SERVICES}}}) {
        HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.menu));
        HMENU popup = ::GetSubMenu(menu, 0);
        frame.FillCommandMenu(c.menu, popup);
        HMENU services = popup;
        for (int position : c.path)
            services = ::GetSubMenu(services, position);
        const auto entries = Entries(services);
        ASSERT_EQ(static_cast<int>(entries.size()), scripts.GetCount()) << c.menu;
        for (int i = 0; i < scripts.GetCount(); ++i) {
            EXPECT_EQ(entries[static_cast<size_t>(i)],
                      std::make_pair(ID_SERVICE_FIRST + i,
                                     scripts.GetFiles()[static_cast<size_t>(i)].title));
            // The placeholder was greyed, so each script entry must be enabled.
            EXPECT_FALSE(::GetMenuState(services, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED);
        }
        ::DestroyMenu(menu);
    }
}

TEST_F(FrameCommandRoutingTest, ToolTipsAreTheTextAfterTheLineBreak) {
    EXPECT_EQ(CMainFrame::CommandToolTip(ID_FILE_NEW), "Create a new feed");
    // The C++ literal holds one backslash, and the tip keeps it as written.
    EXPECT_EQ(CMainFrame::CommandToolTip(ID_STOP_OR_STOP_LOADING), "Stop update\\Stop Loading");
    EXPECT_EQ(CMainFrame::CommandToolTip(ID_REFILTER), "ReFilter");
    // An id with no string gives an empty tip.
    EXPECT_EQ(CMainFrame::CommandToolTip(1), "");
    // Asked by the toolbar's tool tip control.
    HWND toolbar =
        ::GetDlgItem(::FindWindowExA(frame, nullptr, "ReBarWindow32", nullptr), ID_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    NMTTDISPINFOA info = {};
    // The notification is built as the toolbar's tool tip control would send it. idFrom is the
    // command, and the frame fills lpszText.
    info.hdr.hwndFrom = reinterpret_cast<HWND>(::SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = ID_GO_TO_URL;
    info.hdr.code = TTN_GETDISPINFOA;
    frame.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Go to url");
}

TEST_F(FrameCommandRoutingTest, RightClickOnAnItemAsksForTheItemMenu) {
    HWND list = frame.ItemListView().m_hWnd;
    ASSERT_NE(list, nullptr);
    // Row -1 (no row under the click) must post nothing; row 0 must post the item menu.
    for (int row : {-1, 0}) {
        NMITEMLIST info = {};
        info.hdr = {list, static_cast<UINT_PTR>(::GetDlgCtrlID(list)),
                    static_cast<UINT>(ILN_RBUTTONDOWN)};
        info.row = row;
        EXPECT_EQ(frame.SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info)),
                  0);
        MSG msg = {};
        // The menu is only posted, not shown, so taking the message off the queue here keeps it
        // from opening.
        const bool posted =
            ::PeekMessageA(&msg, frame, UWM_SHOWCONTEXTMENU, UWM_SHOWCONTEXTMENU, PM_REMOVE);
        EXPECT_EQ(posted, row >= 0) << row;
        if (posted) {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(IDR_MENU_ITEM));
        }
    }
}

// Marking all on the group reaches its RSS and web children. It does not reach the aggregate child
// or the feed outside the group.
TEST_F(FrameCommandRoutingTest, MarkAllAndClearAllActOnTheFeedsTreesSelection) {
    auto* group = Add<CColumnGroup>(1);
    auto* rss = new CTestColumn(ENTRY_RSS_COLUMN);
    rss->SetId(2);
    auto* web = new CTestColumn(ENTRY_WEB_COLUMN);
    web->SetId(3);
    auto* filter = new CTestColumn(ENTRY_AGGREGATE_COLUMN);
    filter->SetId(4);
    group->AddChild(rss);
    group->AddChild(web);
    group->AddChild(filter);
    auto* outside = Add<CTestColumn>(5, ENTRY_RSS_COLUMN);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    FrameFixture::Pump(20);

    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MARK_ALL_READ, 0), 0);
    // The accelerator's id acts just like the menu's, which is why the first two hints match.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCEL_MARK_ALL_READ, 0), 0);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MARK_ALL_UNREAD, 0), 0);
    const std::vector<int> expected = {HINT_ALL_READ, HINT_ALL_READ, HINT_ALL_UNREAD};
    EXPECT_EQ(rss->hints, expected);
    EXPECT_EQ(web->hints, expected);
    EXPECT_TRUE(filter->hints.empty());
    EXPECT_TRUE(outside->hints.empty());

    // One feed selected: only that one.
    frame.FeedsTreeView().SelectEntry(outside);
    FrameFixture::Pump(20);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MARK_ALL_READ, 0), 0);
    EXPECT_EQ(outside->hints, std::vector<int>{HINT_ALL_READ});
    // rss still holds its three hints: marking the single feed reached only that feed.
    EXPECT_EQ(rss->hints.size(), 3u);

    // Clearing: the selected feed only, never while it updates, never a group.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CLEAR_ALL_ITEMS, 0), 0);
    EXPECT_EQ(outside->hints, (std::vector<int>{HINT_ALL_READ, HINT_ITEMS_CLEARED}));
    outside->Update(); // running
    // Ignored while outside is updating: its hint count stays at two.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCEL_CLEAR_ALL_ITEMS, 0), 0);
    EXPECT_EQ(outside->hints.size(), 2u);
    outside->CancelUpdate();
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCEL_CLEAR_ALL_ITEMS, 0), 0);
    EXPECT_EQ(outside->hints.size(), 3u);
    frame.FeedsTreeView().SelectEntry(group);
    FrameFixture::Pump(20);
    // With the group selected, clearing does nothing: rss stays at three hints.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CLEAR_ALL_ITEMS, 0), 0);
    EXPECT_EQ(rss->hints.size(), 3u);
}

// Reads the state flags of the item with that command id anywhere in the menu.
UINT MenuState(HMENU bar, int command) {
    return ::GetMenuState(bar, static_cast<UINT>(command), MF_BYCOMMAND);
}

TEST_F(FrameCommandRoutingTest, IdlePassSetsTheChecksAndEnablesOfMenusAndToolbar) {
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    // Registered so that OnIdle's update pass writes checks and enables into this menu.
    frame.UIAddMenu(menu);
    // The two global settings are saved here and put back at the end, since the idle pass reads
    // them.
    const bool memories = g_Settings.memoriesVisible;
    const std::string style = g_Settings.xslStyle;
    g_Settings.memoriesVisible = true;
    g_Settings.xslStyle = "default";
    frame.OnIdle();
    EXPECT_TRUE(MenuState(menu, ID_VIEW_MEMORIES) & MF_CHECKED);
    // Set by the fixture's own layout, not by this test.
    EXPECT_TRUE(MenuState(menu, ID_VIEW_THREE_PANEL) & MF_CHECKED); // the fixture's layout
    EXPECT_FALSE(MenuState(menu, ID_VIEW_NEWSPAPER) & MF_CHECKED);
    EXPECT_FALSE(frame.UIIsEnabled(ID_DISCOVERED_FEEDS)); // no browser tab shown
    EXPECT_TRUE(frame.UIIsEnabled(ID_STYLE_MENU));
    EXPECT_TRUE(frame.UIIsChecked(ID_STYLE_DEFAULT));
    HWND toolbar =
        ::GetDlgItem(::FindWindowExA(frame, nullptr, "ReBarWindow32", nullptr), ID_TOOLBAR);
    EXPECT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_DISCOVERED_FEEDS, 0));

    g_Settings.memoriesVisible = false;
    // A group is added and selected, then a second idle pass sees the new selection.
    Add<CColumnGroup>(1);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(frame.FindEntryById(1));
    FrameFixture::Pump(20);
    frame.OnIdle();
    EXPECT_FALSE(MenuState(menu, ID_VIEW_MEMORIES) & MF_CHECKED);
    EXPECT_TRUE(frame.UIIsEnabled(ID_GO_BACK));
    // The toolbar button's enable state follows the same pass as the menu's.
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_GO_FORWARD, 0));
    g_Settings.memoriesVisible = memories;
    g_Settings.xslStyle = style;
    ::DestroyMenu(menu);
}

// ---- Screenshots for review.

std::atomic<bool> g_shot{false};

// Waits for a popup menu, saves the screen around the frame and the menu, closes the menu.
void ShootMenu(HWND frameWindow, std::string name) {
    HWND popup = nullptr;
    // Waits longer than ReadOpenedMenu: 400 tries 25 ms apart, about ten seconds.
    for (int i = 0; i < 400 && !popup; ++i) {
        HWND found = ::FindWindowA("#32768", nullptr);
        if (found && ::IsWindowVisible(found))
            popup = found;
        else
            ::Sleep(25);
    }
    // Returning leaves g_shot false, so the caller's check fails with the menu's name.
    if (!popup)
        return;
    ::Sleep(300);
    // The capture is the union of the frame and the popup, so a menu that hangs past the frame is
    // kept whole. The 300 ms pause before it lets the menu draw.
    RECT area = {}, menu = {};
    ::GetWindowRect(frameWindow, &area);
    ::GetWindowRect(popup, &menu);
    ::UnionRect(&area, &area, &menu);
    // Stored in an atomic, because the main thread reads it after join.
    g_shot = SaveScreenArea(area, name);
    ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageA(frameWindow, WM_CANCELMODE, 0, 0);
}

TEST_F(FrameCommandRoutingTest, ScreenshotsOfTheMenusToolbarAndAContextMenu) {
    auto* news = Add<CColumnGroup>(1);
    news->SetTitle("News");
    frame.FeedsTreeView().Refill();
    frame.SetWindowPos(HWND_TOP, 40, 40, 760, 560, SWP_SHOWWINDOW);
    FrameFixture::Pump(100);
    RECT rc = {};
    ::GetWindowRect(frame, &rc);
    // The first shot: the frame with its toolbar and nothing dropped down.
    SaveScreenArea(rc, "frame-toolbar");

    HWND rebar = ::FindWindowExA(frame, nullptr, "ReBarWindow32", nullptr);
    // The six buttons of this bar are clicked by index and named in order by names.
    HWND bar = ::GetDlgItem(rebar, 0xE801);
    ASSERT_NE(bar, nullptr);
    const char* names[] = {"menu-file", "menu-edit",  "menu-plugins",
                           "menu-view", "menu-tools", "menu-help"};
    for (int i = 0; i < 6; ++i) {
        RECT button = {};
        ::SendMessageA(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&button));
        g_shot = false;
        // Started before the click, because the button-down blocks in the menu loop until the
        // shooter closes the menu.
        std::thread shooter(ShootMenu, frame.m_hWnd, std::string(names[i]));
        ::SendMessageA(
            bar, WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
        shooter.join();
        EXPECT_TRUE(g_shot.load()) << names[i];
        FrameFixture::Pump(30);
    }
    // The group's context menu at a point of the tree, and the toolbar's "New" drop-down.
    for (auto [menuId, name] : {std::pair<int, const char*>{IDR_MENU_GROUP, "context-group"},
                                {IDR_MENU_ITEM, "context-item"}}) {
        g_shot = false;
        std::thread shooter(ShootMenu, frame.m_hWnd, std::string(name));
        // Shown at a point inside the window. After the menu closes, ShownMenu must be back at 0.
        frame.ShowCommandMenu(menuId, POINT{rc.left + 80, rc.top + 140},
                              TPM_LEFTALIGN | TPM_RIGHTBUTTON);
        shooter.join();
        EXPECT_TRUE(g_shot.load()) << name;
        EXPECT_EQ(frame.ShownMenu(), 0);
        FrameFixture::Pump(30);
    }
    // The toolbar's "New" and "Open" buttons drop their menus down under them.
    HWND toolbar = ::GetDlgItem(rebar, ID_TOOLBAR);
    for (auto [command, name] : {std::pair<int, const char*>{ID_FILE_NEW, "dropdown-new"},
                                 {ID_FILE_OPEN, "dropdown-open"}}) {
        // The drop-down notification is built by hand, as the toolbar would send it for the
        // button's arrow.
        NMTOOLBARA info = {};
        info.hdr.hwndFrom = toolbar;
        info.hdr.idFrom = ID_TOOLBAR;
        info.hdr.code = TBN_DROPDOWN;
        info.iItem = command;
        g_shot = false;
        std::thread shooter(ShootMenu, frame.m_hWnd, std::string(name));
        // The frame shows the menu inside this call, then answers TBDDRET_DEFAULT.
        EXPECT_EQ(frame.SendMessage(WM_NOTIFY, ID_TOOLBAR, reinterpret_cast<LPARAM>(&info)),
                  TBDDRET_DEFAULT);
        shooter.join();
        EXPECT_TRUE(g_shot.load()) << name;
        FrameFixture::Pump(30);
    }
}
} // namespace
