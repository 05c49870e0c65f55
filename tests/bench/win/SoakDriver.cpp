// Reads as a user does while the memory soak runs (scripts/soak-memory.sh -d), and measures how
// long the window leaves the user waiting (a benchmark's tool, not a test). It finds the
// program's frame and, until the minutes given are over, goes round one reader's session with
// real input (clicks and keys sent through the system's input queue to the foreground window):
// the "Watched" group in the newspaper layout (which marks it read) and back to the list, rows
// read, marked unread, kept and let go, deleted and copied to memories, Find Items and back to
// a feed, Mark All Read of a feed, and every few rounds Settings -> OK. A watcher thread keeps
// asking the frame for an answer (WM_NULL every 20 ms) meanwhile. Each minute it writes a line
// to the log: the longest wait for the window in that minute and what the reader was doing then.
//   wine SoakDriver.exe <minutes> <log file>
#include "mainwindow/win/MainFrame.h"
#include "resources/CommandIds.h"

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> g_stop{false};
std::atomic<DWORD> g_worstMs{0};
std::atomic<int> g_worstAction{0};
std::atomic<int> g_action{0};

const char* const kActions[] = {"idle",         "tree click",    "newspaper",   "list click",
                                "marks",        "delete",        "to memories", "find items",
                                "leave search", "mark all read", "settings ok"};

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

HWND FindFrame(DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    do {
        HWND found = nullptr;
        while ((found = ::FindWindowExA(nullptr, found, kMainFrameClassName, nullptr)))
            if (::IsWindowVisible(found))
                return found;
        ::Sleep(200);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
    return nullptr;
}

void Probe(HWND frame) {
    while (!g_stop) {
        double asked = NowMs();
        DWORD_PTR result = 0;
        ::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
        DWORD waited = static_cast<DWORD>(NowMs() - asked);
        DWORD worst = g_worstMs;
        while (waited > worst && !g_worstMs.compare_exchange_weak(worst, waited)) {
        }
        if (waited >= worst)
            g_worstAction = g_action.load();
        ::Sleep(20);
    }
}

struct ChildSearch {
    const char* className;
    HWND found;
};

BOOL CALLBACK CheckChild(HWND child, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, s->className) == 0 && ::IsWindowVisible(child)) {
        s->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindChild(HWND parent, const char* className) {
    ChildSearch search{className, nullptr};
    ::EnumChildWindows(parent, CheckChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Foreground(HWND window) {
    HWND top = ::GetAncestor(window, GA_ROOT);
    if (::GetForegroundWindow() != top)
        ::SetForegroundWindow(top);
}

void Click(int x, int y) {
    int w = ::GetSystemMetrics(SM_CXSCREEN);
    int h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = x * 65535 / (w - 1);
        i.mi.dy = y * 65535 / (h - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, in, sizeof(INPUT));
}

// Presses the keys in order and lets them go in reverse: {VK_MENU, '1'} is Alt+1.
void Keys(std::vector<WORD> keys) {
    std::vector<INPUT> in;
    for (WORD k : keys) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        in.push_back(i);
    }
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *k;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(i);
    }
    ::SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
        SHORT vk = ::VkKeyScanA(*c);
        Keys({static_cast<WORD>(vk & 0xFF)});
        ::Sleep(30);
    }
}

// A row of a pane: the tree's rows by the control's item height, the list's below its header.
void ClickTreeRow(HWND frame, int row) {
    HWND pane = FindChild(frame, "GpFeedTreeView");
    HWND tree = pane ? FindChild(pane, "SysTreeView32") : nullptr;
    if (!tree)
        return;
    RECT rc;
    ::GetWindowRect(tree, &rc);
    int height = static_cast<int>(::SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    if (height <= 0)
        height = 16;
    Foreground(tree);
    Click(rc.left + 48, rc.top + 2 + height * row + height / 2);
}

// The window of the frame's thread that has the keyboard focus.
HWND FocusIn(HWND frame) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    const DWORD thread = ::GetWindowThreadProcessId(frame, nullptr);
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

bool IsOfClass(HWND window, const char* className) {
    char name[64] = {};
    return window && ::GetClassNameA(window, name, sizeof(name)) && lstrcmpiA(name, className) == 0;
}

void ClickListRow(HWND frame, int row) {
    HWND list = FindChild(frame, "GpItemListView");
    if (!list)
        return;
    RECT rc;
    ::GetWindowRect(list, &rc);
    Foreground(list);
    Click(rc.left + 80, rc.top + 30 + 18 * row);
}

// A dialog of the program that has come up: a visible "#32770" window that is enabled.
HWND WaitForDialog(DWORD processId, DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    do {
        HWND found = nullptr;
        while ((found = ::FindWindowExA(nullptr, found, "#32770", nullptr))) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(found, &pid);
            if (pid == processId && ::IsWindowVisible(found) && ::IsWindowEnabled(found))
                return found;
        }
        ::Sleep(100);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
    return nullptr;
}

// Enter in the dialog, as its default button; a dialog still there is cancelled.
void Answer(HWND dialog) {
    if (!dialog)
        return;
    Foreground(dialog);
    ::Sleep(300);
    Keys({VK_RETURN});
    for (int i = 0; i < 50 && ::IsWindow(dialog) && ::IsWindowVisible(dialog); ++i)
        ::Sleep(100);
    if (::IsWindow(dialog) && ::IsWindowVisible(dialog))
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

class CSession {
public:
    CSession(HWND frame, double endMs, FILE* log) : m_frame(frame), m_end(endMs), m_log(log) {
        ::GetWindowThreadProcessId(frame, &m_processId);
        m_minuteStart = NowMs();
    }

    bool Over() const { return NowMs() >= m_end || !::IsWindow(m_frame); }

    // Waits, writing the minute's line when one has passed.
    void Wait(DWORD ms) {
        double until = NowMs() + ms;
        while (NowMs() < until && !Over()) {
            ::Sleep(50);
            if (NowMs() - m_minuteStart >= 60000.0)
                EndMinute();
        }
    }

    void Act(int action) {
        g_action = action;
        ++m_done[action];
    }

    // The tree's own keys find the group wherever the tree is scrolled: Home, then its first
    // letter; then `down` rows further, into its feeds.
    void SelectWatched(int down) {
        ClickTreeRow(m_frame, 0);
        Wait(300);
        Keys({VK_HOME});
        Wait(300);
        Keys({'W'});
        for (int i = 0; i < down; ++i) {
            Wait(200);
            Keys({VK_DOWN});
        }
    }

    void Round(int round) {
        Act(1);
        SelectWatched(0);
        Wait(2000);
        Act(2);
        Keys({VK_MENU, '1'});
        Wait(7000);
        Keys({VK_MENU, '2'});
        Wait(2000);
        Act(3);
        ClickListRow(m_frame, round % 8);
        Wait(2500);
        Act(4);
        Keys({VK_MENU, 'U'});
        Wait(500);
        Keys({VK_MENU, 'M'});
        Wait(500);
        Keys({VK_MENU, 'P'});
        Wait(500);
        Keys({VK_MENU, 'P'});
        Wait(1000);
        Act(6);
        ::PostMessageA(m_frame, WM_COMMAND, ID_ITEM_TO_MEMORIES_FIRST, 0);
        Wait(1000);
        Act(5);
        ClickListRow(m_frame, 1 + round % 5);
        Wait(500);
        // Delete acts where the focus is: a click that missed the list would leave it on the
        // feeds tree, and the group selected there would go, with everything read after it.
        const HWND focus = FocusIn(m_frame);
        if (IsOfClass(focus, "GpItemListView")) {
            Keys({VK_DELETE});
            Answer(WaitForDialog(m_processId, 500));
        } else {
            ++m_deletesSkipped;
            m_focusInstead[0] = 0;
            if (focus)
                ::GetClassNameA(focus, m_focusInstead, sizeof(m_focusInstead));
        }
        Wait(1500);
        Act(7);
        Foreground(m_frame);
        Keys({VK_CONTROL, VK_SHIFT, 'F'});
        if (HWND find = WaitForDialog(m_processId, 5000)) {
            ::Sleep(300);
            Type(round % 2 ? "reader" : "zzznothing");
            Answer(find);
        }
        Wait(4000);
        Act(8);
        SelectWatched(1 + round % 6);
        Wait(2500);
        Act(9);
        Keys({VK_CONTROL, 'M'});
        Wait(1500);
        if (round % 4 == 3) {
            Act(10);
            ::PostMessageA(m_frame, WM_COMMAND, ID_TOOLS_SETTINGS, 0);
            Answer(WaitForDialog(m_processId, 10000));
            Wait(2000);
        }
        Act(0);
    }

    void EndMinute() {
        ++m_minute;
        DWORD worst = g_worstMs.exchange(0);
        int during = g_worstAction.exchange(0);
        std::string done;
        for (int i = 1; i < 11; ++i)
            if (m_done[i])
                done += std::string(done.empty() ? "" : ", ") + kActions[i] + " " +
                        std::to_string(m_done[i]);
        if (m_deletesSkipped)
            done += ", delete skipped (focus on \"" + std::string(m_focusInstead) +
                    "\", not the list) " + std::to_string(m_deletesSkipped);
        m_deletesSkipped = 0;
        std::fprintf(m_log, "minute %d: longest wait %lu ms (during %s); %s\n", m_minute,
                     static_cast<unsigned long>(worst), kActions[during], done.c_str());
        std::fflush(m_log);
        for (int& d : m_done)
            d = 0;
        m_minuteStart += 60000.0;
    }

private:
    HWND m_frame;
    DWORD m_processId = 0;
    double m_end;
    FILE* m_log;
    double m_minuteStart;
    int m_minute = 0;
    int m_done[11] = {};
    int m_deletesSkipped = 0;
    char m_focusInstead[64] = {};
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: SoakDriver <minutes> <log file>\n");
        return 2;
    }
    int minutes = std::atoi(argv[1]);
    FILE* log = std::fopen(argv[2], "w");
    if (!log)
        return 1;
    HWND frame = FindFrame(120000);
    if (!frame) {
        std::fprintf(log, "no frame\n");
        std::fclose(log);
        return 1;
    }
    std::thread probe(Probe, frame);
    CSession session(frame, NowMs() + minutes * 60000.0, log);
    // The feeds have their first items before the reader starts.
    session.Wait(30000);
    for (int round = 0; !session.Over(); ++round)
        session.Round(round);
    g_stop = true;
    probe.join();
    std::fclose(log);
    return 0;
}
