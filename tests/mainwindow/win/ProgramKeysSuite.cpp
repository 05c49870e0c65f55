// The frame's keys in the real program, typed as a user types them (SendInput, under openbox:
// see tests/mainwindow/CMakeTests.cmake): with a feed of three unread items selected, Ctrl+Delete,
// Ctrl+M, Ctrl+U, Ctrl+N, F5 and the keypad's "." typed on the settings sheet's page list or in
// the address box with an address typed in it open nothing, leave the typed address alone, and
// the tree the program saves at close is the tree it was given, byte for byte.
#include "columns/ColumnTree.h"
#include "columns/ItemRef.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "controls/win/PropertySheetDlg.h"
#include "foundation/Environment.h"
#include "foundation/UnixTime.h"
#include "resources/CommandIds.h"
#include "tests/mainwindow/win/ProgramDriver.h"
#include "tests/support/TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string WindowsPath(std::string path) {
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
    const DWORD end = ::GetTickCount() + ms;
    while (!done()) {
        if (static_cast<int>(end - ::GetTickCount()) <= 0)
            return false;
        ::Sleep(50);
    }
    return true;
}

void Input(std::vector<INPUT> inputs) {
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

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
    add(key, false);
    add(key, true);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        add(*it, true);
    Input(inputs);
}

// A left click in the middle of the window, as the mouse gives it.
void Click(HWND window, int dy = 0) {
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    const int x = (rc.left + rc.right) / 2;
    const int y = dy ? rc.top + dy : (rc.top + rc.bottom) / 2;
    const int w = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int h = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    std::vector<INPUT> inputs(3);
    for (INPUT& in : inputs) {
        in.type = INPUT_MOUSE;
        in.mi.dx = x * 65535 / w;
        in.mi.dy = y * 65535 / h;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    Input(inputs);
}

struct WindowWalk {
    DWORD process;
    std::vector<std::string> captions;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM data) {
    auto* walk = reinterpret_cast<WindowWalk*>(data);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == walk->process && ::IsWindowVisible(hwnd)) {
        char caption[256] = {};
        ::GetWindowTextA(hwnd, caption, sizeof caption);
        walk->captions.push_back(caption);
    }
    return TRUE;
}

// The visible top-level windows of the process, by their captions.
std::vector<std::string> WindowsOf(DWORD process) {
    WindowWalk walk{process, {}};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&walk));
    return walk.captions;
}

BOOL CALLBACK FindAddressBox(HWND child, LPARAM out) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (std::string(name) != "ComboBoxEx32")
        return TRUE;
    *reinterpret_cast<HWND*>(out) = child;
    return FALSE;
}

HWND WindowOf(DWORD process, const std::string& caption) {
    HWND found = nullptr;
    while ((found = ::FindWindowExA(nullptr, found, nullptr, caption.c_str()))) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(found, &pid);
        if (pid == process && ::IsWindowVisible(found))
            return found;
    }
    return nullptr;
}

struct FrameKey {
    const char* name;
    std::vector<WORD> held;
    WORD key;
};

const FrameKey kFrameKeys[] = {
    {"Ctrl+Delete", {VK_CONTROL}, VK_DELETE},
    {"Ctrl+M", {VK_CONTROL}, 'M'},
    {"Ctrl+U", {VK_CONTROL}, 'U'},
    {"Ctrl+N", {VK_CONTROL}, 'N'},
    {"F5", {}, VK_F5},
    {"keypad .", {}, VK_DECIMAL},
};

std::string Text(HWND window) {
    // Another process's edit box answers WM_GETTEXT; its caption is not its text.
    char text[512] = {};
    ::SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

} // namespace

TEST(ProgramKeys, FrameKeysOnASheetsPageListAndInTheAddressBoxLeaveTheTreeAlone) {
    const std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the user's own data folder exists: the program would not use ours";

    TestSupport::TempDir dir;
    const std::string folder = WindowsPath(dir.Path());
    const std::string data = folder + "\\UserData";
    ASSERT_TRUE(ProgramDriver::InstallProgram(folder));
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));

    // One feed of three unread items, selected at start; it is not due for an update.
    const UnixTime32 now = ToUnixTime32(static_cast<std::int64_t>(std::time(nullptr)));
    CSettings settings;
    settings.lastVersionCheck = now;
    settings.lastId = 1;
    // Only the keys may change the items: a shown item is not marked read after a while.
    settings.markReadEnabled = false;
    ASSERT_TRUE(settings.Save(data));
    CRssColumn::RegisterKind();
    {
        CColumnTree tree;
        auto* feed = new CRssColumn;
        feed->SetTitle("Granite Weekly");
        feed->SetUrl("http://127.0.0.1:9/granite.xml");
        feed->SetId(1);
        feed->SetPeriod(86400);
        feed->SetLastUpdateTime(now);
        std::vector<CItemRef> items;
        for (const char* title : {"one", "two", "three"}) {
            CItemRef item = MakeItem();
            item->SetTitle(title);
            item->SetUnread(true);
            item->SetPublished(1700000000);
            items.push_back(item);
        }
        feed->SetItems(items);
        feed->Recount();
        tree.GetRoot().AddChild(feed);
        ASSERT_TRUE(SaveColumns(tree, data));
    }

    ProgramDriver::CProgram program;
    ASSERT_TRUE(program.Start(folder));
    const HWND frame = program.WaitForFrame(30000);
    ASSERT_NE(frame, nullptr);
    ::Sleep(1500);
    // What the program itself saves of the tree it was given, before any key.
    ASSERT_TRUE(program.Close(frame));
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(30000, code));
    const std::string given = TestSupport::ReadFile(data + "\\columns.dat");
    ASSERT_FALSE(given.empty());

    ASSERT_TRUE(program.Start(folder));
    const HWND again = program.WaitForFrame(30000);
    ASSERT_NE(again, nullptr);
    const DWORD process = program.ProcessId();
    ::Sleep(1500);

    // Each key typed where `focus` puts the focus: nothing but `windows` is on screen after it,
    // and `check` holds.
    auto typeKeys = [&](const char* where, const std::function<void()>& focus,
                        const std::vector<std::string>& windows,
                        const std::function<void(const std::string&)>& check) {
        for (const FrameKey& key : kFrameKeys) {
            focus();
            ::Sleep(300);
            Keys(key.held, key.key);
            ::Sleep(700);
            EXPECT_EQ(WindowsOf(process), windows) << where << ", " << key.name;
            if (check)
                check(std::string(where) + ", " + key.name);
            // A window a leaked key opened is shut before the next key.
            for (const std::string& caption : WindowsOf(process)) {
                if (std::find(windows.begin(), windows.end(), caption) == windows.end())
                    if (HWND extra = WindowOf(process, caption))
                        ::PostMessageA(extra, WM_COMMAND,
                                       MAKEWPARAM(::GetDlgItem(extra, IDNO) ? IDNO : IDCANCEL, 0),
                                       0);
            }
            ::Sleep(300);
        }
    };

    // The settings sheet's page list.
    ::PostMessageA(again, WM_COMMAND, MAKEWPARAM(ID_TOOLS_SETTINGS, 0), 0);
    HWND sheet = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (sheet = WindowOf(process, "Program Settings")); }, 10000));
    const HWND list = ::GetDlgItem(sheet, kSheetListId);
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> withSheet = WindowsOf(process);
    typeKeys(
        "settings page list",
        [&] {
            ::SetForegroundWindow(sheet);
            Click(list, 8);
        },
        withSheet, nullptr);
    ::PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(sheet); }, 10000));

    // The address box, with an address typed in it.
    HWND address = nullptr;
    ::EnumChildWindows(again, FindAddressBox, reinterpret_cast<LPARAM>(&address));
    ASSERT_NE(address, nullptr);
    const HWND edit = reinterpret_cast<HWND>(::SendMessageA(address, CBEM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    const std::vector<std::string> alone = WindowsOf(process);
    typeKeys(
        "address box",
        [&] {
            ::SetForegroundWindow(again);
            Click(edit);
            ::Sleep(200);
            // Typed as a user types: the end of the box, then the letters.
            Keys({}, VK_END);
            for (char c : std::string("GRANITE"))
                Keys({VK_SHIFT}, static_cast<WORD>(c));
        },
        alone,
        [&](const std::string& where) {
            EXPECT_NE(Text(edit).find("GRANITE"), std::string::npos) << where << ": " << Text(edit);
        });

    ASSERT_TRUE(program.Close(again));
    ASSERT_TRUE(program.WaitForExit(30000, code));
    EXPECT_EQ(code, 0u);
    const std::string kept = TestSupport::ReadFile(data + "\\columns.dat");
    EXPECT_TRUE(kept == given) << "the tree saved at close is not the tree the program was given";
    CColumnTree saved;
    LoadColumns(saved, data);
    std::vector<CTreeEntry*> columns;
    saved.GetRoot().CollectColumns(columns);
    ASSERT_EQ(columns.size(), 1u);
    auto* feed = dynamic_cast<CRssColumn*>(columns[0]);
    ASSERT_NE(feed, nullptr);
    int unread = 0;
    for (const CItemRef& item : feed->GetItems())
        unread += item->IsUnread() && !item->IsDeleted() ? 1 : 0;
    EXPECT_EQ(unread, 3);
}
