/*
 * Drives a real main frame window through its messages, commands and engine calls. The fixture
 * creates the frame over a temporary data folder, shows it and pumps messages; TearDown destroys
 * the window if a test has not already closed it. Most tests add CTestColumn entries to the
 * frame's root, queue or hint them, and check the recorded hints, cancels and update states, or
 * the files written into the data folder. Several tests change g_Settings or CUpdateEngine's
 * offline flag, which outlive a single test, and set them back at the end.
 */
#include "mainwindow/win/MainFrame.h"

#include "columns/CachePaths.h"
#include "columns/ColumnGroup.h"
#include "columns/EntryLifetime.h"
#include "columns/Settings.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTemplate.h"
#include "mainwindow/win/Startup.h"
#include "mainwindow/win/WindowPlacement.h"
#include "resources/DialogIds.h"
#include "resources/MainFrameIds.h"
#include "tests/mainwindow/TestColumn.h"

#include <commctrl.h>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

void Pump(DWORD ms) {
    // The tick difference is cast to int so the loop still ends when GetTickCount wraps; do-while
    // guarantees at least one pass even for ms of 0.
    DWORD end = ::GetTickCount() + ms;
    MSG msg;
    do {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

// data is declared before frame, so it is built first and its path exists when SetUp runs. Members
// are destroyed in reverse order, so the frame goes before the folder.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        frame.SetDataFolder(data.Path());
        RECT rc = {125, 80, 888, 671};
        // The rect is 763 by 591 pixels; tests that check placement or status bar parts resize the
        // window themselves.
        HWND made = frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs against
        // a frame that was never made.
        ASSERT_TRUE(made) << ::GetLastError();
        frame.ShowWindow(SW_SHOWNORMAL);
        Pump(50);
    }
    void TearDown() override {
        if (frame.IsWindow())
            frame.DestroyWindow();
        Pump(20);
    }

    // Nothing a test saves may land in the user's own data folder.
    TestSupport::TempDir data;
    CMessageLoop loop;
    CMainFrame frame;
};

} // namespace

TEST_F(MainFrameTest, BarsAndPanes) {
    ASSERT_NE(frame.m_hWndReBar, nullptr);
    // Two rebar bands are expected, and the toolbar is looked up as a rebar child by ID_TOOLBAR.
    EXPECT_EQ(::SendMessageA(frame.m_hWndReBar, RB_GETBANDCOUNT, 0, 0), 2);
    HWND toolbar = ::GetDlgItem(frame.m_hWndReBar, ID_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    // The resource's 17, the place the address box takes before "Go to url", and the "Style"
    // and "NewsPaper" text buttons.
    EXPECT_EQ(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 20);
    EXPECT_TRUE(::IsWindowVisible(toolbar));
    RECT rc;
    ::GetWindowRect(toolbar, &rc);
    EXPECT_GT(rc.bottom - rc.top, 10);
    EXPECT_GT(rc.right - rc.left, 100);

    // The menu lives in the command bar, not on the window.
    EXPECT_EQ(::GetMenu(frame), nullptr);
    HWND commandBar = ::GetDlgItem(frame.m_hWndReBar, 0xE801);
    ASSERT_NE(commandBar, nullptr);
    // The command bar is found as the rebar's child with this id and is expected to hold 6
    // top-level menu buttons.
    EXPECT_EQ(::SendMessageA(commandBar, TB_BUTTONCOUNT, 0, 0), 6);

    // The status bar: two panes, the second for the update counts.
    EXPECT_EQ(frame.StatusBar().PaneIndex(ID_PANE_INFO), 0);
    EXPECT_EQ(frame.StatusBar().PaneIndex(ID_PANE_UPDATES), 1);

    EXPECT_EQ(frame.GetWindowText(), "Glimmerpost 2.5.3 build 646");
    ASSERT_NE(frame.m_hWndClient, nullptr);
    RECT client = frame.GetClientRect();
    RECT view = CWindow(frame.m_hWndClient).GetRectInParent();
    RECT bar;
    ::GetWindowRect(frame.m_hWndReBar, &bar);
    // The client view must start right under the rebar and span the whole client width.
    EXPECT_EQ(view.top, bar.bottom - bar.top);
    EXPECT_EQ(view.right - view.left, client.right - client.left);
}

namespace {
// The column joins the frame's root. Tests that delete a column themselves take it out of the root
// with RemoveChild first.
CTestColumn* AddColumn(CMainFrame& frame, int id, std::int32_t type = ENTRY_RSS_COLUMN,
                       std::int32_t period = 0, bool canUpdate = true) {
    auto* column = new CTestColumn(type, period, 0, canUpdate);
    column->SetId(id);
    frame.GetRoot().AddChild(column);
    return column;
}
} // namespace

TEST_F(MainFrameTest, SchedulerKeepsTheConnectionsLimitAndShowsCounts) {
    // With a limit of 2, at most two columns may run; the rest wait in the queue.
    g_Settings.connections = 2;
    std::vector<CTestColumn*> columns;
    for (int i = 0; i < 5; ++i)
        columns.push_back(AddColumn(frame, i + 1));
    for (CTestColumn* c : columns)
        EXPECT_TRUE(frame.EnqueueColumn(c));
    EXPECT_FALSE(frame.EnqueueColumn(columns[0]));    // queued twice stays once
    EXPECT_EQ(columns[0]->hints, std::vector<int>{}); // hint 23 goes to the feeds tree only

    // Columns 1 and 2 start (columns[0] and [1]), columns 3 to 5 wait: "Updating: 2 In queue: 3".
    frame.Engine().RunScheduler(g_Settings.connections);
    frame.Engine().UpdateStatusCounts();
    EXPECT_EQ(frame.StatusBar().GetPaneText(ID_PANE_UPDATES), "Updating: 2 In queue: 3");
    EXPECT_EQ(columns[0]->hints, std::vector<int>{HINT_UPDATE_STARTED});
    EXPECT_EQ(columns[2]->updates, 0);

    // Finishing columns[1] frees a slot. The next run starts columns[2], leaving [0] and [2]
    // running and [3] and [4] queued: "Updating: 2 In queue: 2".
    columns[1]->Finish();
    frame.Engine().RunScheduler(g_Settings.connections);
    frame.Engine().UpdateStatusCounts();
    EXPECT_EQ(columns[1]->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(columns[1]->hints.back(), HINT_UPDATE_FINISHED);
    EXPECT_EQ(columns[2]->updates, 1);
    EXPECT_EQ(frame.StatusBar().GetPaneText(ID_PANE_UPDATES), "Updating: 2 In queue: 2");

    frame.Engine().StopAllUpdates(true);
    EXPECT_TRUE(frame.Engine().Queue().IsEmpty());
    for (CTestColumn* c : columns)
        EXPECT_EQ(c->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(columns[0]->cancels, 1);
    EXPECT_EQ(columns[4]->cancels, 1); // queued only: still cancelled
    // The global outlives this test, so it is set back after the test has used 2.
    g_Settings.connections = 4;
}

TEST_F(MainFrameTest, DueCheckHonoursOfflineAndKinds) {
    CTestColumn* due = AddColumn(frame, 1, ENTRY_RSS_COLUMN, 600);
    CTestColumn* noPeriod = AddColumn(frame, 2, ENTRY_RSS_COLUMN, 0);
    CTestColumn* plugin = AddColumn(frame, 3, ENTRY_PLUGIN_COLUMN, 600);
    // Offline, no column is queued even if due. Online, only the RSS column with a 600 period
    // qualifies; period 0 and the plugin kind are skipped.
    CUpdateEngine::SetOffline(true);
    frame.Engine().CheckDueColumns(CurrentTime32());
    EXPECT_TRUE(frame.Engine().Queue().IsEmpty());
    CUpdateEngine::SetOffline(false);
    frame.Engine().CheckDueColumns(CurrentTime32());
    EXPECT_TRUE(frame.Engine().Queue().Contains(due));
    EXPECT_FALSE(frame.Engine().Queue().Contains(noPeriod));
    EXPECT_FALSE(frame.Engine().Queue().Contains(plugin));
}

TEST_F(MainFrameTest, ARetiredColumnLeavesTheQueueBeforeItIsFreed) {
    CTestColumn* a = AddColumn(frame, 1);
    CTestColumn* b = AddColumn(frame, 2);
    frame.EnqueueColumn(a);
    frame.EnqueueColumn(b);
    frame.Engine().RunScheduler(g_Settings.connections);
    // The column leaves the tree before it is retired and deleted. The later RunScheduler checks
    // that nothing in the engine still holds the freed pointer.
    frame.GetRoot().RemoveChild(a);
    CEntryLifetime::Retire(a); // the one road out: updates stopped, every holder told
    EXPECT_FALSE(frame.Engine().Queue().Contains(a));
    EXPECT_EQ(a->cancels, 1);
    delete a;
    frame.Engine().RunScheduler(g_Settings.connections); // must not touch the deleted column
    EXPECT_TRUE(frame.Engine().Queue().Contains(b));
}

TEST_F(MainFrameTest, PostedHintsForGoneEntriesAreDropped) {
    CTestColumn* a = AddColumn(frame, 7);
    // Sent with a live pointer: broadcast.
    frame.SendMessage(UWM_ENTRYCHANGED, HINT_ALL_READ, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(a->hints, std::vector<int>{HINT_ALL_READ});
    // Posted by id: the entry is looked up when it arrives.
    frame.PostMessage(UWM_ENTRYCHANGEDBYID, HINT_ITEMS_CLEARED, 7);
    Pump(30);
    EXPECT_EQ(a->hints.back(), HINT_ITEMS_CLEARED);

    // Posted, and the entry deleted before the message is handled: nothing is called on it.
    frame.PostMessage(UWM_ENTRYCHANGED, HINT_ALL_UNREAD, reinterpret_cast<LPARAM>(a));
    frame.PostMessage(UWM_ENTRYCHANGEDBYID, HINT_ALL_UNREAD, 7);
    frame.GetRoot().RemoveChild(a);
    delete a;
    Pump(30);
    EXPECT_TRUE(frame.Engine().Queue().IsEmpty());
}

TEST_F(MainFrameTest, HintsThatQueue) {
    CTestColumn* a = AddColumn(frame, 1);
    // An aggregate column made with canUpdate false must not be queued by "update all", while
    // HINT_RSS_ADDED queues an RSS column at once.
    CTestColumn* filter = AddColumn(frame, 2, ENTRY_AGGREGATE_COLUMN, 0, false);
    frame.SendMessage(UWM_ENTRYCHANGED, HINT_RSS_ADDED, reinterpret_cast<LPARAM>(a));
    EXPECT_TRUE(frame.Engine().Queue().Contains(a));
    frame.SendMessage(WM_COMMAND, ID_UPDATE_ALL);
    EXPECT_FALSE(frame.Engine().Queue().Contains(filter));
}

TEST_F(MainFrameTest, CloseStopsEveryUpdate) {
    CTestColumn* a = AddColumn(frame, 1);
    frame.EnqueueColumn(a);
    frame.Engine().RunScheduler(g_Settings.connections);
    ASSERT_EQ(a->GetUpdateState(), CColumn::RUNNING);
    // Closing must cancel the running update and destroy the window.
    frame.SendMessage(WM_CLOSE);
    EXPECT_FALSE(frame.IsWindow());
    EXPECT_EQ(a->cancels, 1);
    EXPECT_EQ(a->GetUpdateState(), CColumn::IDLE);
    // The loop was told to end.
    MSG msg;
    bool quit = false;
    // The loop drains the thread's queue because WM_QUIT arrives as a thread message, not one for
    // the window.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        quit = quit || msg.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

namespace {
// What a timer saw of the open popups while the command bar's menu loop ran.
struct MenuWatch {
    std::vector<int> itemCounts;
    int ticks = 0;
};
// TIMERPROC has no user-data parameter, so the callback reaches the test's record through this
// global while OpenMenuByMnemonic runs its menu loop.
MenuWatch* g_watch = nullptr;

HWND OpenPopup() {
    HWND popup = nullptr;
    // "#32768" is the system class of popup menu windows. The visible one is the menu the command
    // bar opened.
    while ((popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr))) {
        if (::IsWindowVisible(popup))
            return popup;
    }
    return nullptr;
}

void CALLBACK WatchMenus(HWND, UINT, UINT_PTR, DWORD) {
    MenuWatch& w = *g_watch;
    ++w.ticks;
    HWND popup = OpenPopup();
    HMENU menu =
        popup ? reinterpret_cast<HMENU>(::SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0))
              : nullptr;
    w.itemCounts.push_back(menu ? ::GetMenuItemCount(menu) : -1);
    // On the first tick the open popup is recorded and a Right arrow moves to the next menu. Any
    // later tick records again and ends the menu loop, so the first two counts belong to menus 0
    // and 1.
    if (w.ticks == 1 && popup)
        ::PostMessageA(popup, WM_KEYDOWN, VK_RIGHT, 0); // on to the next menu
    else
        ::EndMenu();
}
} // namespace

TEST_F(MainFrameTest, CommandBarOpensMenusAndMovesAlong) {
    HWND bar = ::GetDlgItem(frame.m_hWndReBar, 0xE801);
    auto* commandBar = static_cast<CCommandBar*>(CWindowImpl::FromHandle(bar));
    ASSERT_NE(commandBar, nullptr);
    MenuWatch watch;
    g_watch = &watch;
    // The 150 ms timer fires inside the menu loop that OpenMenuByMnemonic runs. The timer is
    // killed only after that call returns.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 150, WatchMenus);
    EXPECT_TRUE(commandBar->OpenMenuByMnemonic('f')); // "&File"
    ::KillTimer(nullptr, timer);
    g_watch = nullptr;
    ASSERT_GE(watch.itemCounts.size(), 2u);
    EXPECT_EQ(watch.itemCounts[0], ::GetMenuItemCount(::GetSubMenu(commandBar->GetMenu(), 0)));
    EXPECT_EQ(watch.itemCounts[1], ::GetMenuItemCount(::GetSubMenu(commandBar->GetMenu(), 1)));
    EXPECT_FALSE(commandBar->IsMenuOpen());
    // An unknown mnemonic must return false without opening a menu.
    EXPECT_FALSE(commandBar->OpenMenuByMnemonic('q')); // no such menu
}

TEST_F(MainFrameTest, IdlePassPushesCommandStates) {
    HMENU menu =
        static_cast<CCommandBar*>(CWindowImpl::FromHandle(::GetDlgItem(frame.m_hWndReBar, 0xE801)))
            ->GetMenu();
    CUpdateEngine::SetOffline(true);
    // OnIdle pushes command states into the command bar's menu. Offline mode shows a check, and
    // Stop All is grayed while nothing is queued.
    frame.OnIdle();
    EXPECT_TRUE(::GetMenuState(menu, ID_OFFLINE_MODE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(menu, ID_STOP_ALL, MF_BYCOMMAND) & MF_GRAYED); // nothing queued
    CUpdateEngine::SetOffline(false);
    frame.OnIdle();
    EXPECT_FALSE(::GetMenuState(menu, ID_OFFLINE_MODE, MF_BYCOMMAND) & MF_CHECKED);
    // The toolbar follows the same table.
    frame.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    frame.OnIdle();
    EXPECT_FALSE(::GetMenuState(menu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    frame.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    frame.OnIdle();
    EXPECT_TRUE(::GetMenuState(menu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MainFrameTest, EndSessionActsOnlyWhenTheSessionEnds) {
    CTestColumn* a = AddColumn(frame, 1);
    frame.EnqueueColumn(a);
    frame.Engine().RunScheduler(g_Settings.connections);
    // WM_ENDSESSION with FALSE must leave the running update and the data folder untouched.
    frame.SendMessage(WM_ENDSESSION, FALSE); // log-off cancelled: keep going
    EXPECT_EQ(a->GetUpdateState(), CColumn::RUNNING);
    EXPECT_EQ(a->cancels, 0);
    for (const char* name : {"columns.dat", "memories.dat"})
        EXPECT_TRUE(TestSupport::ReadFile(data.File(name)).empty()) << name;
    frame.SendMessage(WM_ENDSESSION, TRUE);
    EXPECT_EQ(a->cancels, 1);
    EXPECT_TRUE(frame.Engine().Queue().IsEmpty());
    // The session's end writes both trees: saved items too, not only the feed tree.
    for (const char* name : {"settings.xml", "columns.dat", "memories.dat"})
        EXPECT_FALSE(TestSupport::ReadFile(data.File(name)).empty()) << name;
}

TEST_F(MainFrameTest, CloseBoxMinimisesWhenAskedButNeverHidesWithoutATrayIcon) {
    bool saved = g_Settings.minimizeOnClose;
    g_Settings.minimizeOnClose = true;
    // With its tray icon the window hides in the tray, and a click on the icon brings it back.
    if (frame.Shell().TrayIcon().IsAdded()) {
        frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        Pump(100);
        EXPECT_TRUE(frame.IsWindow());
        EXPECT_FALSE(frame.IsWindowVisible());
        frame.SendMessage(frame.Shell().TrayIcon().CallbackMessage(), CTrayIcon::kIconId,
                          WM_LBUTTONUP);
        EXPECT_TRUE(frame.IsWindowVisible());
    }
    frame.Shell().RemoveTrayIcon();
    ASSERT_FALSE(frame.Shell().TrayIcon().IsAdded());
    frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    Pump(100);
    EXPECT_TRUE(frame.IsWindow());
    EXPECT_TRUE(::IsIconic(frame)); // on the taskbar, not lost
    frame.ShowWindow(SW_RESTORE);
    // With the option off, the close box closes the window for real.
    g_Settings.minimizeOnClose = false;
    frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    Pump(50);
    EXPECT_FALSE(frame.IsWindow());
    // Set back only after the window is gone, so the earlier branches all see minimizeOnClose
    // true.
    g_Settings.minimizeOnClose = saved;
}

TEST_F(MainFrameTest, CloseWritesSettingsAndTreesIntoItsDataFolder) {
    AddColumn(frame, 1);
    frame.SendMessage(WM_CLOSE);
    for (const char* name : {"settings.xml", "columns.dat", "memories.dat"})
        EXPECT_FALSE(TestSupport::ReadFile(data.File(name)).empty()) << name;
}

TEST_F(MainFrameTest, StartupSettingsPointTheUpdateRoadAtItsDataFolder) {
    ASSERT_TRUE(TestSupport::WriteFile(data.File("settings.xml"),
                                       "<settings>\n<agent>Reader%2F7</agent>\n</settings>\n"));
    const std::string savedAgent = g_Settings.agent;
    frame.LoadStartupSettings();
    // Downloads go to the cache of the folder the frame reads, and requests carry the agent.
    EXPECT_EQ(GetCacheDataFolder(), data.Path());
    EXPECT_EQ(HTTP::GetUserAgent(), "Reader/7");
    g_Settings.agent = savedAgent;
    // Applying the restored agent makes the HTTP layer carry the value the other tests expect
    // again.
    g_Settings.ApplyUserAgent();
}

TEST_F(MainFrameTest, PlacementIsRestoredAtStartAndSavedAtClose) {
    const std::string savedPlacement = g_Settings.placement;
    ASSERT_TRUE(TestSupport::WriteFile(
        data.File("settings.xml"),
        "<settings>\n<placement>0 1 (-1,-1) (-1,-1) (210,120,810,560)</placement>\n</settings>\n"));
    frame.LoadStartupSettings();
    frame.RestoreLayout();
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    ASSERT_TRUE(::GetWindowPlacement(frame, &placement));
    EXPECT_EQ(placement.rcNormalPosition.left, 210);
    EXPECT_EQ(placement.rcNormalPosition.top, 120);
    EXPECT_EQ(placement.rcNormalPosition.right, 810);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 560);

    // Moved, then closed while minimised: the next start gets the moved window, not minimised.
    frame.SetWindowPos(nullptr, 150, 90, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    frame.ShowWindow(SW_MINIMIZE);
    Pump(30);
    frame.SendMessage(WM_CLOSE);
    CSettings reread;
    // Cleared before Load, so only the value read from the file can pass the checks below.
    reread.placement.clear();
    ASSERT_EQ(reread.Load(data.Path()), CSettings::Loaded);
    WindowPlacementValues saved;
    ASSERT_TRUE(WindowPlacementFromString(reread.placement, saved)) << reread.placement;
    EXPECT_EQ(saved.showCommand, SW_SHOWNORMAL) << reread.placement;
    EXPECT_EQ(saved.left, 150) << reread.placement;
    EXPECT_EQ(saved.top, 90) << reread.placement;
    EXPECT_EQ(saved.right, 650) << reread.placement;
    EXPECT_EQ(saved.bottom, 490) << reread.placement;
    g_Settings.placement = savedPlacement;
}

TEST_F(MainFrameTest, PlacementOffTheScreenIsNotApplied) {
    const std::string savedPlacement = g_Settings.placement;
    RECT before = frame.GetWindowRect();
    // One rect lies far off any screen and one string cannot be parsed; in both cases the window
    // must keep the rect it had.
    for (const char* text : {"0 1 (-1,-1) (-1,-1) (9000,9000,9600,9400)", "not a placement"}) {
        g_Settings.placement = text;
        ASSERT_TRUE(TestSupport::WriteFile(data.File("settings.xml"),
                                           "<settings>\n<placement>" + std::string(text) +
                                               "</placement>\n</settings>\n"));
        frame.LoadStartupSettings();
        frame.RestoreLayout();
        RECT after = frame.GetWindowRect();
        EXPECT_TRUE(::EqualRect(&before, &after)) << text;
    }
    g_Settings.placement = savedPlacement;
}

TEST_F(MainFrameTest, StatusBarPanesFollowTheFrameSize) {
    if (!frame.StatusBar().IsWindowVisible())
        frame.SendMessage(WM_COMMAND, 59393);
    ASSERT_TRUE(frame.StatusBar().IsWindowVisible());
    auto edges = [&] {
        int parts[4] = {};
        // SB_GETPARTS fills at most 4 edges and returns how many parts exist; only that many are
        // kept.
        int count = static_cast<int>(
            frame.StatusBar().SendMessage(SB_GETPARTS, 4, reinterpret_cast<LPARAM>(parts)));
        return std::vector<int>(parts, parts + count);
    };
    auto barWidth = [&] {
        RECT rc = frame.StatusBar().GetClientRect();
        return static_cast<int>(rc.right - rc.left);
    };
    // Wide: the first pane has its 380 pixels and the second the rest; narrow: the first
    // gives way; wide again: back to 380.
    for (int width : {900, 260, 1000}) {
        frame.SetWindowPos(nullptr, 0, 0, width, 500, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Pump(20);
        std::vector<int> parts = edges();
        ASSERT_EQ(parts.size(), 2u) << width;
        EXPECT_EQ(parts[0], std::min(380, barWidth())) << width;
        EXPECT_EQ(parts[1], -1) << width;
    }
    frame.SendMessage(WM_COMMAND, 59393); // as the settings had it
}

namespace {

// A modal dialog with one edit box, driven by its own timer from inside the dialog
// manager's modal loop: each step types real keystrokes (SendInput) and the next waits
// until the edit box shows their effect.
constexpr int kEditId = 100;
// At the 20 ms timer this allows about six seconds for a step's keys to show their effect.
constexpr int kMaxTicksPerStep = 300; // a step that never completes ends the dialog

struct KeyScript {
    int step = 0;
    int ticks = 0;
    // -1 means no step failed; otherwise it holds the step whose expected text or clipboard never
    // appeared.
    int failedStep = -1;
    std::vector<std::string> texts; // the edit box after each step
};
KeyScript* g_keys = nullptr;

void Keys(std::initializer_list<WORD> held, WORD key) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    // Modifiers go down in order, the key is pressed and released, and the modifiers come up in
    // reverse, so no modifier is left held for the next step.
    for (WORD h : held)
        add(h, false);
    add(key, false);
    add(key, true);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        add(*it, true);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::string EditText(HWND dialog) {
    char text[256] = {};
    ::GetDlgItemTextA(dialog, kEditId, text, sizeof text);
    return text;
}

INT_PTR CALLBACK KeyDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        ::SetDlgItemTextA(dialog, kEditId, "hello world");
        ::SetTimer(dialog, 1, 20, nullptr);
        return TRUE;
    }
    if (msg != WM_TIMER)
        return FALSE;
    KeyScript& s = *g_keys;
    HWND edit = ::GetDlgItem(dialog, kEditId);
    // What each step waits for, then the keys of the next step.
    static const char* const kExpected[] = {nullptr,
                                            "hello world",       // Ctrl+C copied "hello"
                                            "hello worldhello",  // Ctrl+V pasted it
                                            "",                  // Shift+Delete cut all
                                            "hello worldhello",  // Ctrl+Z undid the cut
                                            "",                  // Ctrl+X cut all
                                            "hello worldhello",  // Shift+Insert pasted
                                            "hello worldhello.", // numpad "." typed
                                            nullptr};
    // Until the text matches, each tick only counts toward the limit and returns; the next keys
    // are sent only once it matches.
    if (s.step > 0 && kExpected[s.step]) {
        if (EditText(dialog) != kExpected[s.step]) {
            if (++s.ticks > kMaxTicksPerStep) {
                s.failedStep = s.step;
                ::EndDialog(dialog, IDABORT);
            }
            return TRUE;
        }
        // Ctrl+C leaves the text alone: the clipboard shows whether it was copied.
        if (s.step == 1) {
            std::string clip;
            if (::OpenClipboard(dialog)) {
                if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
                    clip = static_cast<const char*>(::GlobalLock(data));
                    ::GlobalUnlock(data);
                }
                ::CloseClipboard();
            }
            if (clip != "hello") {
                if (++s.ticks > kMaxTicksPerStep) {
                    s.failedStep = s.step;
                    ::EndDialog(dialog, IDABORT);
                }
                return TRUE;
            }
        }
        // One text is recorded for each of steps 1 to 7, giving the seven the test expects.
        s.texts.push_back(EditText(dialog));
    }
    s.ticks = 0;
    ::SetForegroundWindow(dialog);
    ::SetFocus(edit);
    switch (s.step++) {
    case 0:
        ::SendMessageA(edit, EM_SETSEL, 0, 5);
        Keys({VK_CONTROL}, 'C');
        break;
    case 1:
        ::SendMessageA(edit, EM_SETSEL, 11, 11);
        Keys({VK_CONTROL}, 'V');
        break;
    case 2:
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        Keys({VK_SHIFT}, VK_DELETE);
        break;
    case 3:
        Keys({VK_CONTROL}, 'Z');
        break;
    case 4:
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        Keys({VK_CONTROL}, 'X');
        break;
    case 5:
        // The clipboard now holds the text cut by Ctrl+X, so Shift+Insert restores "hello
        // worldhello".
        Keys({VK_SHIFT}, VK_INSERT);
        break;
    case 6:
        ::SendMessageA(edit, EM_SETSEL, 16, 16);
        Keys({}, VK_DECIMAL);
        break;
    default:
        ::EndDialog(dialog, IDOK);
        break;
    }
    return TRUE;
}

} // namespace

TEST_F(MainFrameTest, ModalDialogEditBoxesKeepTheirEditingKeys) {
    // Modal dialogs' keys pass the frame's filters (its Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z,
    // Shift+Delete and numpad "." among its accelerators); an edit box there gets those keys.
    CModalFilterHook hook;
    KeyScript script;
    g_keys = &script;
    // The dialog is built in memory with one edit box and is owned by the frame, so its modal loop
    // runs while the frame's key handling is in place.
    CDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 10, 10,
                      200, 60, "Keys", "MS Shell Dlg", 8);
    t.AddControl(CDialogTemplate::Edit, kEditId,
                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 180, 12,
                 "");
    const INT_PTR result =
        ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), frame, KeyDialogProc, 0);
    g_keys = nullptr;
    EXPECT_EQ(result, IDOK);
    // On a failure, the texts recorded up to the failing step are printed with it.
    EXPECT_EQ(script.failedStep, -1) << "texts so far: " << ::testing::PrintToString(script.texts);
    EXPECT_EQ(script.texts.size(), 7u);
}

// OK in "Program Settings" writes settings.xml at once: a crash later keeps the edits.
TEST_F(MainFrameTest, SettingsAreWrittenWhenTheSheetIsClosedWithOk) {
    // The file must not exist yet, so the "123" found afterward can only come from the OK click.
    ASSERT_TRUE(TestSupport::ReadFile(data.File("settings.xml")).empty());
    const int delay = g_Settings.popupDelay;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            ::SetDlgItemTextA(::FindWindowExA(d.Hwnd(), nullptr, "#32770", nullptr),
                              IDC_GENERAL_POPUP_DELAY, "123");
            d.Click(IDOK);
        });
        frame.Help().EditProgramSettings();
    }
    const std::string saved = TestSupport::ReadFile(data.File("settings.xml"));
    EXPECT_NE(saved.find("123"), std::string::npos) << saved;
    // popupDelay is a global setting, so the value changed through the sheet is set back for later
    // tests.
    g_Settings.popupDelay = delay;
}
