// Opening the frame's menus and dialogs over and over leaves no GDI or USER object behind: a
// reader that runs for weeks opens them thousands of times. Every menu of the menu bar and
// every menu at the cursor (the trees' entries of each kind, the item list and its header, a
// browser tab, the tray icon, the toolbar's drop-downs) opens with each of its submenus, and
// every dialog the frame opens from a command opens (a sheet showing each of its pages) and is
// cancelled. The counts after the first round, which makes the system's and the program's
// lasting objects, are compared with the counts after the last.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/AggregateColumn.h"
#include "columns/ColumnKinds.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "framework/win/DialogDriver.h"
#include "resources/CommandIds.h"
#include "resources/ContextMenuIds.h"
#include "resources/MainFrameIds.h"
#include "tests/support/win/GuiObjectCounter.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using TestSupport::CGuiObjectCounter;
using TestSupport::GuiObjectCount;

namespace {
// A menu opens a popup window per level and converts its items to owner-drawn ones: a few
// objects may be held by a cache of the system between two counts, never one per round.
constexpr int kSlack = 4;
constexpr int kMenuRounds = 100;
// Six menus of the bar, twenty at the cursor and the tray icon's.
constexpr int kTopMenus = 27;
// A dialog round opens some thirty dialogs and sheets with all their pages, each hundreds of
// windows under Wine: twenty rounds keep the run short and would still show a leak per open.
constexpr int kDialogRounds = 20;

bool IsVisiblePopup(HWND hwnd) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return lstrcmpA(name, "#32768") == 0 && ::IsWindowVisible(hwnd) &&
           ::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId();
}

int OpenPopups() {
    int count = 0;
    for (HWND hwnd = nullptr; (hwnd = ::FindWindowExA(nullptr, hwnd, "#32768", nullptr));)
        count += IsVisiblePopup(hwnd) ? 1 : 0;
    return count;
}

HMENU TopmostPopupMenu() {
    for (HWND hwnd = nullptr; (hwnd = ::FindWindowExA(nullptr, hwnd, "#32768", nullptr));) {
        if (IsVisiblePopup(hwnd))
            return reinterpret_cast<HMENU>(::SendMessageA(hwnd, MN_GETHMENU, 0, 0));
    }
    return nullptr;
}

int Highlighted(HMENU menu) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE)
            return i;
    }
    return -1;
}

// Walks an open menu from inside its modal loop the way a user does with the keyboard: down
// to each item that opens a submenu, Right to open it (and the submenus in it), Escape to
// close it, and ends the menu when all were seen. Each key is posted with a step message
// behind it, so the next step sees what the key did.
class CMenuWalker {
public:
    CMenuWalker() {
        m_window = ::CreateWindowExA(0, "STATIC", "walker", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_proc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CMenuWalker() { ::DestroyWindow(m_window); }
    CMenuWalker(const CMenuWalker&) = delete;
    CMenuWalker& operator=(const CMenuWalker&) = delete;

    // Arms the walk for the next menu `open` shows; answers the number of popups opened.
    // Without `submenus`, the menu only has its first item highlighted before it closes.
    int Walk(HWND keys, const std::function<void()>& open) {
        m_keys = keys;
        m_levels.clear();
        m_popupsSeen = 0;
        m_steps = 0;
        ::PostMessageA(m_window, kStep, 0, 0);
        open();
        // A menu that never opened leaves the step message behind.
        MSG msg;
        while (::PeekMessageA(&msg, m_window, kStep, kStep, PM_REMOVE)) {
        }
        return m_popupsSeen;
    }

private:
    static constexpr UINT kStep = WM_APP + 7;
    struct Level {
        HMENU menu;
        int next; // the first position not yet looked at
    };

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CMenuWalker*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (msg == kStep && self) {
            self->Step();
            return 0;
        }
        return ::CallWindowProcA(self ? self->m_proc : ::DefWindowProcA, hwnd, msg, wParam, lParam);
    }

    void Key(WPARAM key) {
        ::PostMessageA(m_keys, WM_KEYDOWN, key, 0);
        ::PostMessageA(m_window, kStep, 0, 0);
    }

    void Step() {
        const int open = OpenPopups();
        if (open == 0) {
            // Not shown yet (or already gone): look again, for a while.
            if (++m_steps < 2000 && m_levels.empty())
                ::PostMessageA(m_window, kStep, 0, 0);
            return;
        }
        if (++m_steps > 5000) {
            ::EndMenu();
            return;
        }
        if (open > static_cast<int>(m_levels.size())) {
            m_levels.push_back(Level{TopmostPopupMenu(), 0});
            ++m_popupsSeen;
        }
        Level& level = m_levels.back();
        if (!m_submenus) {
            if (Highlighted(level.menu) < 0)
                Key(VK_DOWN); // drawn as the user sees it move
            else
                ::EndMenu();
            return;
        }
        const int count = ::GetMenuItemCount(level.menu);
        int target = level.next;
        while (target < count &&
               (!::GetSubMenu(level.menu, target) ||
                (::GetMenuState(level.menu, static_cast<UINT>(target), MF_BYPOSITION) &
                 (MF_GRAYED | MF_DISABLED))))
            ++target;
        if (target >= count) {
            m_levels.pop_back();
            if (m_levels.empty())
                ::EndMenu();
            else
                Key(VK_ESCAPE); // closes this submenu only
            return;
        }
        const int at = Highlighted(level.menu);
        if (at == target) {
            level.next = target + 1;
            Key(VK_RIGHT);
        } else {
            Key(at < target ? VK_DOWN : VK_UP);
        }
    }

    HWND m_window = nullptr;
    WNDPROC m_proc = nullptr;
    HWND m_keys = nullptr;
    std::vector<Level> m_levels;
    int m_popupsSeen = 0;
    int m_steps = 0;

public:
    bool m_submenus = true;
};

class FrameGuiObjectsTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        CRssColumn::RegisterKind();
        CWebColumn::RegisterKind();
        frame.Engine().SetConnectionProbe([] { return false; });
        news = Add<CColumnGroup>(1);
        news->SetTitle("News");
        rss = AddColumn(ENTRY_RSS_COLUMN, 2, "Feed", "http://127.0.0.1:9/feed.xml");
        web = AddColumn(ENTRY_WEB_COLUMN, 3, "Page", "http://127.0.0.1:9/page.html");
        auto* filter = new CAggregateColumn;
        filter->SetId(4);
        filter->SetTitle("Filter");
        news->AddChild(filter);
        this->filter = filter;
        spare = Add<CColumnGroup>(5);
        spare->SetTitle("Spare");
        memoriesGroup = new CColumnGroup;
        memoriesGroup->SetId(20);
        memoriesGroup->SetTitle("Saved");
        frame.GetMemoriesRoot().AddChild(memoriesGroup);
        memoriesChannel = new CMemoryFolder;
        memoriesChannel->SetId(21);
        memoriesChannel->SetTitle("Later");
        frame.GetMemoriesRoot().AddChild(memoriesChannel);
        frame.FeedsTreeView().Refill();
        frame.MemoriesTreeView().Fill();
        FrameFixture::Pump(50);
    }

    CTreeEntry* AddColumn(int type, int id, const char* title, const char* url) {
        CTreeEntry* column = CColumnKinds::Make(type, title, url);
        column->SetId(id);
        news->AddChild(column);
        return column;
    }

    void Select(CTreeEntry* entry) {
        frame.FeedsTreeView().SelectEntry(entry);
        FrameFixture::Pump(10);
    }

    void Command(int id) { frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // One round of every menu; answers the popups opened.
    int OpenEveryMenu(CMenuWalker& walker) {
        int popups = 0;
        HWND rebar = ::FindWindowExA(frame, nullptr, "ReBarWindow32", nullptr);
        HWND bar = ::GetDlgItem(rebar, 0xE801);
        const int buttons = static_cast<int>(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < buttons; ++i) {
            RECT button = {};
            ::SendMessageA(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&button));
            popups += walker.Walk(frame, [&] {
                ::SendMessageA(
                    bar, WM_LBUTTONDOWN, MK_LBUTTON,
                    MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
                ::SendMessageA(
                    bar, WM_LBUTTONUP, 0,
                    MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
            });
        }
        struct Context {
            int menu;
            CTreeEntry* selected;
        };
        // Grouped by the entry they need selected: selecting one takes a pass of the loop.
        const Context menus[] = {{IDR_MENU_GROUP, news},
                                 {IDR_MENU_RSS_FEED, rss},
                                 {IDR_MENU_SELECTED_FEEDS, rss},
                                 {IDR_MENU_STOP_UPDATE, rss},
                                 {IDR_MENU_SCRIPT_COLUMN, rss},
                                 {IDR_MENU_PLUGIN_FEED, rss},
                                 {IDR_MENU_ITEM, rss},
                                 {IDR_MENU_ITEM_HEADER, rss},
                                 {IDR_MENU_WEB_FEED, web},
                                 {IDR_MENU_FILTER, filter},
                                 {IDR_MENU_TREE_EMPTY, nullptr},
                                 {IDR_MENU_MEMORIES_EMPTY, nullptr},
                                 {IDR_MENU_MEMORIES_GROUP, nullptr},
                                 {IDR_MENU_MEMORIES_CHANNEL, nullptr},
                                 {IDR_MENU_BROWSER_TAB, nullptr},
                                 {IDR_MENU_PAGE_SELECTION, nullptr},
                                 {IDR_MENU_NEW_DROPDOWN, nullptr},
                                 {IDR_MENU_OPEN_DROPDOWN, nullptr},
                                 {IDR_MENU_STYLES, nullptr},
                                 {IDR_MENU_DISCOVERED, nullptr}};
        RECT rc = {};
        ::GetWindowRect(frame, &rc);
        CTreeEntry* selected = nullptr;
        for (const Context& c : menus) {
            if (c.selected && c.selected != selected)
                Select(selected = c.selected);
            popups += walker.Walk(frame, [&] {
                frame.ShowCommandMenu(c.menu, POINT{rc.left + 80, rc.top + 140},
                                      TPM_LEFTALIGN | TPM_RIGHTBUTTON);
            });
        }
        // The tray icon's menu, as the shell asks for it.
        popups += walker.Walk(frame, [&] {
            frame.SendMessage(frame.Shell().TrayIcon().CallbackMessage(), CTrayIcon::kIconId,
                              WM_RBUTTONDOWN);
        });
        FrameFixture::Pump(5);
        return popups;
    }

    // Cancels every dialog the driver sees; a sheet first shows each of its pages.
    static void CancelShowingEveryPage(CDialogDriver::Dialog& d) {
        if (HWND tabs = ::FindWindowExA(d.Hwnd(), nullptr, "SysTabControl32", nullptr)) {
            const int pages = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
            for (int i = 1; i < pages; ++i)
                ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 0, 0);
        }
        if (d.HasItem(IDCANCEL))
            d.Click(IDCANCEL);
        else if (d.HasItem(IDNO))
            d.Click(IDNO);
        else
            d.PressEscape();
    }

    struct DialogCommand {
        const char* name;
        int command;
        CTreeEntry* selected;
        bool picker = false; // the system's file dialog
    };

    std::vector<DialogCommand> DialogCommands() {
        return {
            {"new group", ID_NEW_GROUP, nullptr},
            {"new RSS feed", ID_NEW_RSS_FEED, nullptr},
            {"new web feed", ID_NEW_WEB_FEED, nullptr},
            {"new journal feed", ID_NEW_LJ_USER_FEED, nullptr},
            {"new mailing-list feed", ID_NEW_YAHOO_GROUP_FEED, nullptr},
            {"new search feed", ID_SUBSCRIBE_FEEDSTER, nullptr},
            {"new filter", ID_NEW_FEEDS_FILTER, nullptr},
            {"new memories group", ID_NEW_MEMORIES_GROUP, nullptr},
            {"new memories channel", ID_NEW_MEMORIES_CHANNEL, nullptr},
            {"open feed list", ID_OPML_LOAD_FILE, nullptr, true},
            {"feed list from address", ID_OPML_LOAD_URL, nullptr},
            {"save feed list", ID_OPML_SAVE, nullptr, true},
            {"export feeds", ID_EXPORT_FEEDS, nullptr, true},
            {"import feeds", ID_IMPORT_FEEDS, nullptr, true},
            {"open column file", ID_OPEN_COLUMN_FILE, nullptr, true},
            {"save column file", ID_SAVE_FEED, rss, true},
            {"export group", ID_EXPORT_GROUP_OPML, news, true},
            {"update interval", ID_SET_UPDATE_INTERVAL, rss},
            {"archiving", ID_SET_ARCHIVING, rss},
            {"group properties", ID_GROUP_PROPERTIES, news},
            {"RSS properties", ID_RSS_FEED_PROPERTIES, rss},
            {"web properties", ID_WEB_FEED_PROPERTIES, web},
            {"filter properties", ID_FILTER_PROPERTIES, filter},
            {"delete question", ID_DELETE_GROUP, spare},
            {"find", ID_FIND, nullptr},
            {"find items", ID_FIND_ITEMS, nullptr},
            {"settings", ID_TOOLS_SETTINGS, nullptr},
            {"about", ID_APP_ABOUT, nullptr},
        };
    }

    // One round of every dialog; answers the names of the commands that opened none. With
    // `moved`, the objects each dialog left behind are listed there.
    std::string OpenEveryDialog(std::string* moved = nullptr) {
        std::string silent;
        for (const DialogCommand& c : DialogCommands()) {
            if (c.selected)
                Select(c.selected);
            const GuiObjectCount before = moved ? CGuiObjectCounter::Count() : GuiObjectCount();
            {
                CDialogDriver driver(&CancelShowingEveryPage);
                Command(c.command);
                if (driver.DialogsSeen() == 0)
                    silent += std::string(silent.empty() ? "" : ", ") + c.name;
            }
            if (moved) {
                FrameFixture::Pump(5);
                GuiObjectCount after = CGuiObjectCounter::Count();
                if (c.picker)
                    ForgetPickerAccelerators(after, 1);
                if (after.gdi != before.gdi || after.user != before.user)
                    *moved += std::string(c.name) + ": " +
                              CGuiObjectCounter::Difference(before, after) + "\n";
            }
        }
        // The memories entries' own dialogs.
        for (CTreeEntry* entry :
             std::initializer_list<CTreeEntry*>{memoriesGroup, memoriesChannel}) {
            frame.MemoriesTreeView().SelectEntry(entry);
            CDialogDriver driver(&CancelShowingEveryPage);
            Command(entry == memoriesGroup ? ID_MEMORIES_GROUP_PROPERTIES
                                           : ID_MEMORIES_CHANNEL_PROPERTIES);
            if (driver.DialogsSeen() == 0)
                silent += std::string(silent.empty() ? "" : ", ") + "memories properties";
        }
        FrameFixture::Pump(5);
        return silent;
    }

    // Wine's file dialog loads its folder view's accelerator table each time it opens and
    // never frees it (the system's own code, not the program's): those are not counted.
    static void ForgetPickerAccelerators(GuiObjectCount& count, int opened) {
        const int known = std::min(opened, count.kinds["accelerators"]);
        count.kinds["accelerators"] -= known;
        if (!count.systemUser)
            count.user -= known;
    }

    int PickerCount() {
        int pickers = 0;
        for (const DialogCommand& c : DialogCommands())
            pickers += c.picker ? 1 : 0;
        return pickers;
    }

    void ExpectFlat(const GuiObjectCount& first, const GuiObjectCount& last, const char* what,
                    const std::string& detail = std::string()) {
        std::printf("%s: first round %s\n%s: last round  %s\n", what,
                    CGuiObjectCounter::Describe(first).c_str(), what,
                    CGuiObjectCounter::Describe(last).c_str());
        EXPECT_LE(last.gdi, first.gdi + kSlack)
            << CGuiObjectCounter::Difference(first, last) << "\n"
            << detail;
        EXPECT_LE(last.user, first.user + kSlack)
            << CGuiObjectCounter::Difference(first, last) << "\n"
            << detail;
    }

    CColumnGroup* news = nullptr;
    CColumnGroup* spare = nullptr; // empty, so never busy with an update
    CTreeEntry* rss = nullptr;
    CTreeEntry* web = nullptr;
    CTreeEntry* filter = nullptr;
    CColumnGroup* memoriesGroup = nullptr;
    CMemoryFolder* memoriesChannel = nullptr;
};
} // namespace

TEST_F(FrameGuiObjectsTest, EveryMenuOpenedAHundredTimesKeepsTheCountsFlat) {
    CMenuWalker walker;
    const int popups = OpenEveryMenu(walker);
    EXPECT_GT(popups, kTopMenus + 10); // and their submenus
    const GuiObjectCount first = CGuiObjectCounter::Count();
    for (int round = 1; round < kMenuRounds; ++round) {
        // Every submenu opens in one round of ten (each is a window of its own under Wine,
        // slow to show); the others open every menu and draw its first item highlighted.
        walker.m_submenus = round % 10 == 0;
        const int opened = OpenEveryMenu(walker);
        if (walker.m_submenus)
            ASSERT_EQ(opened, popups) << "round " << round;
        else
            ASSERT_EQ(opened, kTopMenus) << "round " << round;
    }
    ExpectFlat(first, CGuiObjectCounter::Count(), "menus");
}

TEST_F(FrameGuiObjectsTest, EveryDialogOpenedOverAndOverKeepsTheCountsFlat) {
    EXPECT_EQ(OpenEveryDialog(), ""); // each command opened its dialog
    // The second round says which dialog leaves what behind, should one do.
    std::string moved;
    OpenEveryDialog(&moved);
    const GuiObjectCount first = CGuiObjectCounter::Count();
    for (int round = 2; round < kDialogRounds; ++round)
        OpenEveryDialog();
    GuiObjectCount last = CGuiObjectCounter::Count();
    ForgetPickerAccelerators(last, PickerCount() * (kDialogRounds - 2));
    ExpectFlat(first, last, "dialogs", "left behind in the second round:\n" + moved);
    // Nothing was added or removed by the cancelled dialogs.
    EXPECT_EQ(news->GetChildren().size(), 3u);
}
