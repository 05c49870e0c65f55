// The frame's menus from the keyboard, as a user types them with a window manager running
// (the test runs under openbox, see tests/mainwindow/CMakeTests.cmake): real keystrokes
// (SendInput) go through the frame's message loop. Alt+letter and F10 open the menus, Alt
// alone selects the bar without dropping a menu, an accelerator with Alt (Alt+M) runs its
// command and opens nothing, and Shift+F5 reaches "Update All".
#include "tests/mainwindow/win/FrameFixture.h"

#include "framework/win/CommandBar.h"
#include "framework/win/MessageMap.h"
#include "tests/controls/win/ScreenShot.h"

#include <string>
#include <vector>

namespace {

// What the watch saw of a popup menu opened while the keys were handled.
struct PopupSeen {
    int menu = -1;        // the top-level menu it belongs to, -1 none
    int highlighted = -1; // the highlighted item, -1 none
};

struct PopupWatch {
    HMENU bar = nullptr;
    std::vector<PopupSeen> seen;
    int ticks = 0;
    bool shot = false;
};
PopupWatch* g_watch = nullptr;

HWND VisiblePopup() {
    HWND popup = nullptr;
    while ((popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr)))
        if (::IsWindowVisible(popup))
            return popup;
    return nullptr;
}

// Runs inside the command bar's menu loop: notes which menu is open and which item the
// keyboard highlighted (the highlight may take a few ticks to come), then closes it.
void CALLBACK WatchPopups(HWND, UINT, UINT_PTR, DWORD) {
    PopupWatch& w = *g_watch;
    HWND popup = VisiblePopup();
    if (!popup)
        return;
    auto menu = reinterpret_cast<HMENU>(::SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
    PopupSeen seen;
    for (int i = 0; i < ::GetMenuItemCount(w.bar); ++i)
        if (::GetSubMenu(w.bar, i) == menu)
            seen.menu = i;
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i)
        if (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE)
            seen.highlighted = i;
    if (seen.highlighted < 0 && ++w.ticks < 10)
        return;
    if (!w.shot) {
        w.shot = true;
        SaveScreenShot(::GetDesktopWindow(), "frame-menu-from-keyboard");
    }
    w.ticks = 0;
    w.seen.push_back(seen);
    ::EndMenu();
}

struct Recorder {
    HWND frame = nullptr;
    std::vector<std::string> handlers;
    static bool Hook(HWND hwnd, UINT, const char* handler, void* context) {
        auto* self = static_cast<Recorder*>(context);
        if (hwnd != self->frame)
            return false;
        self->handlers.push_back(handler);
        return true; // seen, not run: no dialog opens
    }
};

void Keys(const std::vector<WORD>& held, WORD key) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD h : held)
        add(h, false);
    if (key) {
        add(key, false);
        add(key, true);
    }
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        add(*it, true);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class FrameMenuKeysTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        bar = static_cast<CCommandBar*>(
            CWindowImpl::FromHandle(::GetDlgItem(frame.m_hWndReBar, 0xE801)));
        ASSERT_NE(bar, nullptr);
        watch.bar = bar->GetMenu();
        g_watch = &watch;
        timer = ::SetTimer(nullptr, 0, 60, WatchPopups);
        recorder.frame = frame;
        SetCommandRouteHook(&Recorder::Hook, &recorder);
        ::SetForegroundWindow(frame);
        ::SetFocus(frame.FeedsTreeView().GetTreeCtrl());
        Run(300);
    }
    void TearDown() override {
        SetCommandRouteHook(nullptr, nullptr);
        ::KillTimer(nullptr, timer);
        g_watch = nullptr;
        CFrameFixture::TearDown();
    }
    // The frame's own loop: the filters (the frame's PreTranslateMessage) first.
    void Run(DWORD ms) {
        const DWORD end = ::GetTickCount() + ms;
        MSG msg;
        do {
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (loop.PreTranslateMessage(&msg))
                    continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(5);
        } while (static_cast<int>(end - ::GetTickCount()) > 0);
    }
    // Types the keys and lets the frame take them; what the watch saw since.
    std::vector<PopupSeen> Type(const std::vector<WORD>& held, WORD key) {
        watch.seen.clear();
        Keys(held, key);
        Run(400);
        return watch.seen;
    }

    CCommandBar* bar = nullptr;
    PopupWatch watch;
    UINT_PTR timer = 0;
    Recorder recorder;
};

TEST_F(FrameMenuKeysTest, AltLetterF10AndAltOpenTheMenusAsAMenuBarDoes) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";

    // Alt and a mnemonic: that menu drops open with its first item highlighted.
    struct Case {
        WORD key;
        int menu;
    } cases[] = {{'F', 0}, {'E', 1}, {'L', 2}, {'V', 3}, {'T', 4}, {'H', 5}};
    for (const Case& c : cases) {
        const std::vector<PopupSeen> seen = Type({VK_MENU}, c.key);
        ASSERT_EQ(seen.size(), 1u) << "Alt+" << static_cast<char>(c.key);
        EXPECT_EQ(seen[0].menu, c.menu) << "Alt+" << static_cast<char>(c.key);
        EXPECT_EQ(seen[0].highlighted, 0) << "Alt+" << static_cast<char>(c.key);
        EXPECT_FALSE(bar->IsBarSelected());
    }

    // F10 selects the bar; Right moves along it; Down opens the highlighted menu.
    EXPECT_TRUE(Type({}, VK_F10).empty());
    EXPECT_TRUE(bar->IsBarSelected());
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    SaveScreenShot(frame, "frame-menu-bar-selected");
    EXPECT_TRUE(Type({}, VK_RIGHT).empty());
    EXPECT_TRUE(Type({}, VK_RIGHT).empty());
    EXPECT_EQ(bar->GetSelectedIndex(), 2);
    std::vector<PopupSeen> seen = Type({}, VK_DOWN);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].menu, 2);
    EXPECT_FALSE(bar->IsBarSelected());

    // Alt alone selects the bar and opens nothing; Escape leaves it; typing goes on.
    EXPECT_TRUE(Type({VK_MENU}, 0).empty());
    EXPECT_TRUE(bar->IsBarSelected());
    seen = Type({}, 'V'); // a letter while selected opens that menu
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].menu, 3);
    EXPECT_TRUE(Type({VK_MENU}, 0).empty());
    EXPECT_TRUE(Type({}, VK_ESCAPE).empty());
    EXPECT_FALSE(bar->IsBarSelected());
    EXPECT_TRUE(recorder.handlers.empty());
}

TEST_F(FrameMenuKeysTest, AcceleratorsWithAltAndShiftF5RunTheirCommandsAndOpenNoMenu) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    struct Case {
        std::vector<WORD> held;
        WORD key;
        const char* handler;
    } cases[] = {
        {{VK_MENU}, 'M', "OnMarkItemRead"},   // Alt+M: "Mark Item Read"
        {{VK_MENU}, 'U', "OnMarkItemUnread"}, // Alt+U
        {{VK_SHIFT}, VK_F5, "OnUpdateAll"},   // Shift+F5: "Update All"
        {{}, VK_F5, "OnUpdateSelected"},      // F5
    };
    for (const Case& c : cases) {
        recorder.handlers.clear();
        const std::vector<PopupSeen> seen = Type(c.held, c.key);
        EXPECT_TRUE(seen.empty()) << c.handler << ": a menu dropped open";
        EXPECT_FALSE(bar->IsBarSelected()) << c.handler;
        EXPECT_EQ(recorder.handlers, std::vector<std::string>{c.handler}) << c.handler;
        // The arrows that follow move in the pane, not in a menu.
        EXPECT_TRUE(Type({}, VK_DOWN).empty()) << c.handler;
    }
}

} // namespace
