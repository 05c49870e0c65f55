// Keys go where the user types. One accelerator table serves every window on the frame's message
// loop, and modal dialogs pass their keys through it too; typed in the blog editor's source view,
// in a field of a page (a browser tab's, the preview's, the newspaper's), in the address box or
// anywhere in a dialog or a property sheet (modal or not), Ctrl+Delete, Ctrl+M, Ctrl+U, Ctrl+N,
// F5, the keypad's "." and the editing keys must stay with that window and leave the main
// window's tree and items alone (columns.dat stays byte for byte, no dialog opens), while the
// same keys typed in the frame's panes still reach its commands. Real keystrokes (SendInput)
// under openbox (see tests/mainwindow/CMakeTests.cmake) go through the frame's own message loop
// and, for modal dialogs, through the dialog manager's loop and the program's filter hook.
//
// Under Wine a page has no document (no HTML engine), so a page's field is stood in for by a
// windowed edit box made inside the page's host window: the frame tells it from the rest of the
// page as it tells a document's text box (CBrowserHost::HasEditableFocus).
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/ClipboardText.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTemplate.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/win/BrowserTabView.h"
#include "mainwindow/win/FrameClipboard.h"
#include "mainwindow/win/Startup.h"
#include "resources/BlogIds.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/support/TestSupport.h"

#include <Scintilla.h>
#include <dlgs.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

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
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        add(*it, true);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The frame's command handlers a key reached. `run` false: seen and not run, so no dialog of
// the frame opens (the editor's shortcuts, which pass on what is not the editor's, still run);
// true: seen and run as usual.
struct Recorder {
    HWND frame = nullptr;
    bool run = false;
    std::vector<std::string> handlers;
    static bool Hook(HWND hwnd, UINT, const char* handler, void* context) {
        auto* self = static_cast<Recorder*>(context);
        if (hwnd != self->frame)
            return false;
        self->handlers.push_back(handler);
        return !self->run && std::string(handler) != "OnBlogShortcut";
    }
};

// The key-downs the field under watch was given.
std::vector<WPARAM> g_fieldKeys;
WNDPROC g_fieldProc = nullptr;

LRESULT CALLBACK WatchFieldKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN)
        g_fieldKeys.push_back(wParam);
    return ::CallWindowProcA(g_fieldProc, hwnd, msg, wParam, lParam);
}

// A text field, whichever control it is: its text and selection.
struct Field {
    HWND hwnd = nullptr;
    bool scintilla = false;

    std::string Text() const {
        if (scintilla) {
            const LRESULT length = ::SendMessageA(hwnd, SCI_GETLENGTH, 0, 0);
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            ::SendMessageA(hwnd, SCI_GETTEXT, static_cast<WPARAM>(length) + 1,
                           reinterpret_cast<LPARAM>(&text[0]));
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        char text[256] = {};
        ::GetWindowTextA(hwnd, text, sizeof text);
        return text;
    }
    // Starts again from `text`, with the selection `from`-`to`; `edited` first replaces the
    // selection with it as an edit the field can undo.
    void Reset(const std::string& text, int from, int to, const std::string& edited = "") const {
        if (scintilla) {
            ::SendMessageA(hwnd, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            ::SendMessageA(hwnd, SCI_EMPTYUNDOBUFFER, 0, 0);
            ::SendMessageA(hwnd, SCI_SETSEL, from, to);
            if (!edited.empty()) {
                ::SendMessageA(hwnd, SCI_REPLACESEL, 0, reinterpret_cast<LPARAM>(edited.c_str()));
            }
        } else {
            ::SetWindowTextA(hwnd, text.c_str());
            ::SendMessageA(hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
            ::SendMessageA(hwnd, EM_SETSEL, from, to);
            if (!edited.empty())
                ::SendMessageA(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(edited.c_str()));
        }
    }
    std::pair<int, int> Selection() const {
        if (scintilla)
            return {static_cast<int>(::SendMessageA(hwnd, SCI_GETSELECTIONSTART, 0, 0)),
                    static_cast<int>(::SendMessageA(hwnd, SCI_GETSELECTIONEND, 0, 0))};
        DWORD from = 0;
        DWORD to = 0;
        ::SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                       reinterpret_cast<LPARAM>(&to));
        return {static_cast<int>(from), static_cast<int>(to)};
    }
};

// One key typed in a field: the text it starts from (with the selection, and an undoable edit
// made before the key), and what the field holds afterwards.
struct KeyCase {
    const char* name;
    std::vector<WORD> held;
    WORD key;
    int from;
    int to;
    const char* edited;
    const char* expected;
    // The handler the key reaches when typed in the frame's feeds tree.
    const char* frameHandler;
    // One of the blog editor's commands.
    bool editorCommand;
};

const char kText[] = "alpha beta gamma";
constexpr WORD kBareCheckBox = 100;

// Every case starts from "alpha beta gamma".
const KeyCase kKeys[] = {
    // The word (to the line's end in an edit box) after the caret goes.
    {"Ctrl+Delete", {VK_CONTROL}, VK_DELETE, 6, 6, "", nullptr, "OnClearAllItems", false},
    {"Ctrl+M", {VK_CONTROL}, 'M', 6, 6, "", nullptr, "OnMarkAllRead", false},
    {"Ctrl+N", {VK_CONTROL}, 'N', 6, 6, "", nullptr, "OnNewRssFeed", false},
    {"keypad .", {}, VK_DECIMAL, 6, 6, "", "alpha .beta gamma", "OnDeleteSelected", false},
    {"Ctrl+A", {VK_CONTROL}, 'A', 6, 6, "", kText, "OnBlogShortcut", true},
    {"Ctrl+X", {VK_CONTROL}, 'X', 6, 11, "", "alpha gamma", "OnBlogShortcut", true},
    {"Shift+Delete", {VK_SHIFT}, VK_DELETE, 6, 11, "", "alpha gamma", "OnBlogShortcut", true},
    {"Ctrl+Z", {VK_CONTROL}, 'Z', 6, 10, "BETA", kText, "OnBlogShortcut", true},
};

BOOL CALLBACK FindEditorParts(HWND child, LPARAM data) {
    auto* windows = reinterpret_cast<std::pair<HWND, HWND>*>(data);
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "GpTabbedWindow" && !windows->first)
        windows->first = child;
    if (std::string(name) == "GlimmerpostHtmlSource")
        windows->second = child;
    return TRUE;
}

// The keys that reached the main window from other windows, and the handler each reaches when
// typed in the frame's panes.
struct FrameKey {
    const char* name;
    std::vector<WORD> held;
    WORD key;
    const char* frameHandler;
};

const FrameKey kFrameKeys[] = {
    {"Ctrl+Delete", {VK_CONTROL}, VK_DELETE, "OnClearAllItems"},
    {"Ctrl+M", {VK_CONTROL}, 'M', "OnMarkAllRead"},
    {"Ctrl+U", {VK_CONTROL}, 'U', "OnMarkAllUnread"},
    {"Ctrl+N", {VK_CONTROL}, 'N', "OnNewRssFeed"},
    {"F5", {}, VK_F5, "OnUpdateSelected"},
    {"keypad .", {}, VK_DECIMAL, "OnDeleteSelected"},
};
constexpr std::size_t kFrameKeyCount = sizeof kFrameKeys / sizeof kFrameKeys[0];

// Where the focus is while the frame keys are typed: the window is opened (a modal one runs
// until the keys are typed and it is cancelled), then the focus goes to `control` before each
// key, after `reset` put the control back as it was.
struct FocusKind {
    const char* name;
    std::function<void()> open;
    // `dialog`: the first dialog that opened (none for the address box and the editor).
    std::function<HWND(HWND dialog)> control;
    std::function<void(HWND control)> reset;
    // The control's text after a key is as it should be.
    std::function<bool(const std::string& text)> textKept;
};

// What one key typed in the window did.
struct Typed {
    std::string key;
    bool focused = false;
    std::vector<std::string> handlers;
    bool treeKept = false;
    std::string treeChange;
    int dialogs = 0;
    std::string text;
};

// Types the frame keys one by one on a thread timer, so whichever loop runs (a dialog's modal
// loop or the test's) takes them as it takes a user's: each key in three ticks, the focus,
// the key, then what it did.
struct KeyTyper {
    const FocusKind* kind = nullptr;
    Recorder* recorder = nullptr;
    std::function<std::string()> snapshot;
    HWND dialog = nullptr;
    int opened = 0; // dialogs other than the one under test
    std::size_t next = 0;
    int phase = 0;
    int waits = 0;
    bool done = false;
    std::string before;
    std::vector<Typed> results;

    static std::string TextOf(HWND control) {
        if (!control)
            return std::string();
        char name[64] = {};
        ::GetClassNameA(control, name, sizeof name);
        if (std::string(name) == "GlimmerpostHtmlSource") {
            Field field;
            field.hwnd = control;
            field.scintilla = true;
            return field.Text();
        }
        char text[512] = {};
        ::GetWindowTextA(control, text, sizeof text);
        return text;
    }

    void Finish() {
        done = true;
        if (dialog && ::IsWindow(dialog))
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

    void Step() {
        if (done)
            return;
        const HWND control = kind->control(dialog);
        switch (phase) {
        case 0:
            if (!control) {
                if (++waits > 50)
                    Finish(); // the window never came
                return;
            }
            ::SetForegroundWindow(::GetAncestor(control, GA_ROOT));
            ::SetFocus(control);
            phase = 1;
            return;
        case 1: {
            Typed typed;
            typed.key = kFrameKeys[next].name;
            typed.focused = control && ::GetFocus() == control;
            results.push_back(typed);
            // After the focus came: a combo box selects its whole text as it takes it.
            if (kind->reset)
                kind->reset(control);
            before = snapshot();
            recorder->handlers.clear();
            opened = 0;
            Keys(kFrameKeys[next].held, kFrameKeys[next].key);
            phase = 2;
            return;
        }
        default: {
            Typed& typed = results.back();
            typed.handlers = recorder->handlers;
            const std::string after = snapshot();
            typed.treeKept = after == before;
            if (!typed.treeKept) {
                std::size_t at = 0;
                while (at < before.size() && at < after.size() && before[at] == after[at])
                    ++at;
                typed.treeChange = "columns.dat differs from byte " + std::to_string(at);
            }
            typed.dialogs = opened;
            typed.text = TextOf(control);
            phase = 0;
            if (++next == kFrameKeyCount)
                Finish();
            return;
        }
        }
    }
};

KeyTyper* g_typer = nullptr;

void CALLBACK TypeStep(HWND, UINT, UINT_PTR, DWORD) {
    if (g_typer)
        g_typer->Step();
}

// A bare modeless dialog: no keyboard filter of its own on the loop, and its owner stays
// enabled, so only the frame's routing keeps the frame's commands from its keys.
INT_PTR CALLBACK BareModelessProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}

// The tray menu under test is dismissed as a user does, with Escape (EndMenu if the key never
// reaches it).
int g_trayMenuTicks = 0;
// Where a click outside the menu dismisses it instead (screen coordinates), when set.
POINT g_dismissClick = {-1, -1};

void ClickAt(POINT at) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT inputs[3] = {};
    for (INPUT& in : inputs) {
        in.type = INPUT_MOUSE;
        in.mi.dx = at.x * 65535 / width;
        in.mi.dy = at.y * 65535 / height;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, inputs, sizeof(INPUT));
}

void CALLBACK DismissTrayMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = nullptr;
    while ((popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr)))
        if (::IsWindowVisible(popup))
            break;
    if (!popup)
        return;
    if (++g_trayMenuTicks == 2) {
        if (g_dismissClick.x >= 0)
            ClickAt(g_dismissClick);
        else
            Keys({}, VK_ESCAPE);
    } else if (g_trayMenuTicks > 10)
        ::EndMenu();
}

// A question the keys did not answer is answered No after a while.
HWND g_unanswered = nullptr;

void CALLBACK AnswerNo(HWND, UINT, UINT_PTR, DWORD) {
    if (g_unanswered && ::IsWindow(g_unanswered))
        ::PostMessageA(g_unanswered, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    g_unanswered = nullptr;
}

// The shown page's multi-line pattern box of a feed's "Output Templates" page.
BOOL CALLBACK FindShownOutputPattern(HWND child, LPARAM found) {
    if (::GetDlgCtrlID(child) == IDC_OUTPUT_PATTERN && ::IsWindowVisible(child)) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

// Another program in the foreground, as the shell's tray is when the user clicks its icon: a
// window of its own thread, active until `Close`.
class OtherForegroundWindow {
public:
    OtherForegroundWindow() {
        m_thread = std::thread([this] {
            HWND window =
                ::CreateWindowExA(0, "STATIC", "Elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
            m_threadId = ::GetCurrentThreadId();
            m_window = window;
            ::SetForegroundWindow(window);
            MSG msg;
            while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
                if (msg.message == WM_APP) {
                    ::DestroyWindow(window);
                    break;
                }
                ::DispatchMessageA(&msg);
            }
        });
        for (int i = 0; i < 100 && !m_window; ++i)
            ::Sleep(10);
    }
    ~OtherForegroundWindow() { Close(); }
    HWND Window() const { return m_window; }
    void Close() {
        if (!m_thread.joinable())
            return;
        ::PostThreadMessageA(m_threadId, WM_APP, 0, 0);
        m_thread.join();
    }

private:
    std::thread m_thread;
    std::atomic<HWND> m_window{nullptr};
    std::atomic<DWORD> m_threadId{0};
};

// Runs a dialog's messages the way the dialog manager's modal loop does: the loop's filter hook
// first (the program's CModalFilterHook), then the dialog's keyboard handling.
void PumpAsModalDialog(HWND dialog, DWORD ms) {
    const DWORD end = ::GetTickCount() + ms;
    MSG msg;
    do {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (::CallMsgFilterA(&msg, MSGF_DIALOGBOX))
                continue;
            if (::IsWindow(dialog) && ::IsDialogMessageA(dialog, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

class FrameKeyRoutingTest : public CFrameFixture {
protected:
    void SetUp() override {
        g_Settings.externalBrowser = false; // pages open in the frame's tabs
        savedLayout = g_Settings.twoPaneMode;
        // The newspaper marks a shown page read after a while: only the keys may change it here.
        savedMarkRead = g_Settings.markReadEnabled;
        g_Settings.markReadEnabled = false;
        CFrameFixture::SetUp();
        feed = Add<CRssColumn>(1);
        feed->SetTitle("Typed Over");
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
        frame.FeedsTreeView().Refill();
        frame.FeedsTreeView().SelectEntry(feed);
        recorder.frame = frame;
        SetCommandRouteHook(&Recorder::Hook, &recorder);
        ::SetForegroundWindow(frame);
        Run(200);
    }
    void TearDown() override {
        SetCommandRouteHook(nullptr, nullptr);
        CFrameFixture::TearDown();
        g_Settings.twoPaneMode = savedLayout;
        g_Settings.markReadEnabled = savedMarkRead;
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
    bool FocusOn(HWND window, HWND top) {
        ::SetForegroundWindow(top);
        Run(100);
        ::SetFocus(window);
        Run(100);
        return ::GetFocus() == window;
    }

    // Types every key of the table into the field: the field gets the key and edits, the feed
    // stays as it was, no dialog opens, and no handler of the frame is reached (the editor's
    // shortcuts go to the editor itself).
    void TypeIntoField(const Field& field, HWND top, bool inEditor, const char* where) {
        recorder.run = true;
        int dialogs = 0;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            ++dialogs;
            if (d.HasItem(IDNO))
                d.Click(IDNO);
            else
                d.Click(IDCANCEL);
        });
        g_fieldProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            field.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchFieldKeys)));
        for (const KeyCase& c : kKeys) {
            ASSERT_TRUE(FocusOn(field.hwnd, top)) << where << ": the focus went elsewhere";
            field.Reset(kText, c.from, c.to, c.edited);
            Run(50);
            recorder.handlers.clear();
            g_fieldKeys.clear();
            Keys(c.held, c.key);
            Run(300);
            const std::string text = field.Text();
            // In the editor its own commands (Select All, Cut, Undo) reach the source view as
            // commands; every other key reaches the field itself.
            if (!(inEditor && c.editorCommand)) {
                EXPECT_NE(std::find(g_fieldKeys.begin(), g_fieldKeys.end(), c.key),
                          g_fieldKeys.end())
                    << where << ", " << c.name << ": the field never got the key";
            }
            if (c.expected) {
                EXPECT_EQ(text, c.expected) << where << ", " << c.name;
            } else {
                EXPECT_EQ(text.compare(0, 6, "alpha "), 0)
                    << where << ", " << c.name << ": " << text;
            }
            // Wine's edit box has no Ctrl+A of its own; the editor's source view selects all.
            if (std::string(c.name) == "Ctrl+A" && field.scintilla) {
                EXPECT_EQ(field.Selection(), std::make_pair(0, static_cast<int>(sizeof kText - 1)))
                    << where;
            }
            if (std::string(c.name) == "Ctrl+Delete") {
                EXPECT_LT(text.size(), sizeof kText - 1) << where << ": nothing deleted";
            }
            for (const std::string& handler : recorder.handlers)
                ADD_FAILURE() << where << ", " << c.name << " ran the frame's " << handler;
            EXPECT_EQ(Count(&CFeedItem::IsDeleted), 0) << where << ", " << c.name;
            EXPECT_EQ(Count(&CFeedItem::IsUnread), 3) << where << ", " << c.name;
            EXPECT_EQ(dialogs, 0) << where << ", " << c.name << " opened a dialog";
            dialogs = 0;
        }
        ::SetWindowLongPtrA(field.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_fieldProc));
        recorder.run = false;
    }

    // The same keys in the feeds tree reach the frame's commands (seen, not run).
    void TypeIntoTheFrame() {
        ASSERT_TRUE(FocusOn(frame.FeedsTreeView().GetTreeCtrl(), frame));
        for (const KeyCase& c : kKeys) {
            recorder.handlers.clear();
            Keys(c.held, c.key);
            Run(200);
            EXPECT_NE(std::find(recorder.handlers.begin(), recorder.handlers.end(),
                                std::string(c.frameHandler)),
                      recorder.handlers.end())
                << c.name;
        }
    }

    // The feed's items with the flag.
    int Count(bool (CFeedItem::*flag)() const) const {
        int count = 0;
        for (const CItemRef& item : feed->GetItems())
            count += ((*item).*flag)() ? 1 : 0;
        return count;
    }

    // A windowed edit box inside the page's host window stands for a text box of the page.
    Field PageField(HWND host) {
        Field field;
        field.hwnd =
            ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                              8, 8, 300, 24, host, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::SetWindowPos(field.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return field;
    }

    // The main window's tree with its items and marks, as saved.
    std::string Snapshot() {
        if (!frame.SaveColumns())
            return "(not saved)";
        return TestSupport::ReadFile(data.File("columns.dat"));
    }

    // Types every frame key with the focus in the kind's window: none reaches the frame's
    // commands, the saved tree stays byte for byte, no dialog opens, and the control keeps
    // what the user typed there.
    void TypeFrameKeys(const FocusKind& kind) {
        KeyTyper typer;
        typer.kind = &kind;
        typer.recorder = &recorder;
        typer.snapshot = [this] { return Snapshot(); };
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            // The window under test, when it is a dialog (its control is found only in it).
            if (!typer.dialog && !typer.done && !kind.control(nullptr) && kind.control(d.Hwnd())) {
                typer.dialog = d.Hwnd();
                return;
            }
            // Opened by a key: a question, the New Feed dialog over the sheet...
            ++typer.opened;
            d.Click(d.HasItem(IDNO) ? IDNO : IDCANCEL);
        });
        recorder.run = true;
        g_typer = &typer;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &TypeStep);
        kind.open();
        const DWORD end = ::GetTickCount() + 20000;
        while (!typer.done && static_cast<int>(end - ::GetTickCount()) > 0)
            Run(50);
        ::KillTimer(nullptr, timer);
        g_typer = nullptr;
        recorder.run = false;
        Run(200);
        EXPECT_TRUE(typer.done) << kind.name << ": the keys were not all typed";
        EXPECT_EQ(typer.results.size(), kFrameKeyCount) << kind.name;
        for (const Typed& typed : typer.results) {
            const std::string where = std::string(kind.name) + ", " + typed.key;
            EXPECT_TRUE(typed.focused) << where << ": the focus went elsewhere";
            for (const std::string& handler : typed.handlers)
                ADD_FAILURE() << where << " ran the frame's " << handler;
            EXPECT_TRUE(typed.treeKept)
                << where << " changed the main window's tree: " << typed.treeChange;
            EXPECT_EQ(typed.dialogs, 0) << where << " opened a dialog";
            if (kind.textKept) {
                EXPECT_TRUE(kind.textKept(typed.text)) << where << ": \"" << typed.text << "\"";
            }
        }
    }

    // The blog editor shown on its "Html" tab; its source view.
    HWND ShowEditorSource() {
        HWND editor = ::FindWindowA("BloggerFrame", nullptr);
        if (!editor || !::IsWindowVisible(editor)) {
            recorder.run = true;
            frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_BLOGGER, 0), 0);
            recorder.run = false;
            editor = ::FindWindowA("BloggerFrame", nullptr);
        }
        if (!editor)
            return nullptr;
        Run(100);
        std::pair<HWND, HWND> found; // the tabbed window, the source view
        ::EnumChildWindows(editor, FindEditorParts, reinterpret_cast<LPARAM>(&found));
        if (!found.first || !found.second)
            return nullptr;
        if (!::IsWindowVisible(found.second))
            ::SendMessageA(::GetDlgItem(found.first, 1), WM_KEYDOWN, VK_RIGHT, 0);
        return ::IsWindowVisible(found.second) ? found.second : nullptr;
    }

    // Modal dialogs pass their keys to the loop's filters through this hook, as in the program.
    CModalFilterHook modalHook;
    CRssColumn* feed = nullptr;
    Recorder recorder;
    int savedLayout = 0;
    bool savedMarkRead = false;
};

TEST_F(FrameKeyRoutingTest, KeysInABrowserTabsFieldEditTheFieldAndLeaveTheFeedAlone) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    CBrowserTabView* tab = frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/form.html");
    ASSERT_NE(tab, nullptr);
    Run(100);
    Field field = PageField(tab->GetHostWindow());
    ASSERT_TRUE(field.hwnd);
    TypeIntoField(field, frame, false, "browser tab");
    ::DestroyWindow(field.hwnd);
    frame.BrowserTabs().CloseAllBrowserTabs();
    Run(100);
    TypeIntoTheFrame();
}

TEST_F(FrameKeyRoutingTest, KeysInThePreviewsFieldEditTheFieldAndLeaveTheFeedAlone) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    HWND host = frame.PreviewPane().GetHostWindow();
    ASSERT_TRUE(::IsWindowVisible(host)) << "the three panels show the preview";
    Field field = PageField(host);
    ASSERT_TRUE(field.hwnd);
    TypeIntoField(field, frame, false, "preview");
    ::DestroyWindow(field.hwnd);
    TypeIntoTheFrame();
}

TEST_F(FrameKeyRoutingTest, KeysInTheNewspapersFieldEditTheFieldAndLeaveTheFeedAlone) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    recorder.run = true;
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_NEWSPAPER, 0), 0);
    recorder.run = false;
    Run(100);
    HWND host = frame.NewspaperPane().GetHostWindow();
    ASSERT_TRUE(::IsWindowVisible(host)) << "the newspaper layout shows the newspaper";
    Field field = PageField(host);
    ASSERT_TRUE(field.hwnd);
    TypeIntoField(field, frame, false, "newspaper");
    ::DestroyWindow(field.hwnd);
    TypeIntoTheFrame();
}

TEST_F(FrameKeyRoutingTest, KeysInTheBlogEditorEditItsSourceAndLeaveTheFeedAlone) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    recorder.run = true;
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_BLOGGER, 0), 0);
    recorder.run = false;
    HWND editor = ::FindWindowA("BloggerFrame", nullptr);
    ASSERT_NE(editor, nullptr);
    Run(100);
    // The "Html" tab, then its source view.
    std::pair<HWND, HWND> found; // the tabbed window, the source view
    ::EnumChildWindows(editor, FindEditorParts, reinterpret_cast<LPARAM>(&found));
    const HWND tabs = found.first;
    const HWND source = found.second;
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(source, nullptr);
    ::SendMessageA(::GetDlgItem(tabs, 1), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(::IsWindowVisible(source));
    Field field;
    field.hwnd = source;
    field.scintilla = true;
    TypeIntoField(field, editor, true, "blog editor");
    TypeIntoTheFrame();
}

TEST_F(FrameKeyRoutingTest, FrameKeysTypedOutsideTheFramesPanesStayInTheirWindow) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    // Only the keys may change the tree: no update is started on its own meanwhile.
    struct Offline {
        Offline() { CUpdateEngine::SetOffline(true); }
        ~Offline() { CUpdateEngine::SetOffline(false); }
    } offline;
    auto command = [this](int id) {
        return [this, id] { frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    };
    auto item = [](int id) { return [id](HWND dialog) { return ::GetDlgItem(dialog, id); }; };
    // An edit box keeps what was typed in it: its text starts as it was left.
    auto keeps = [](const char* start) {
        return [start](const std::string& text) {
            const bool control = std::any_of(text.begin(), text.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            });
            return !control && text.compare(0, std::string(start).size(), start) == 0;
        };
    };
    auto typedText = [](const char* text) {
        return [text](HWND edit) {
            ::SetWindowTextA(edit, text);
            const int end = ::GetWindowTextLengthA(edit);
            ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
        };
    };
    const HWND addressEdit = frame.AddressBox().AddressBoxEdit();
    ASSERT_NE(addressEdit, nullptr);
    HWND source = nullptr;
    const FocusKind kinds[] = {
        {"New Feed dialog, check box", command(ID_NEW_RSS_FEED), item(IDC_NEWFEED_RSS_TITLE),
         nullptr, nullptr},
        {"Find Entries, check box", command(ID_FIND_ITEMS), item(IDC_FIND_UNREAD), nullptr,
         nullptr},
        {"Find Entries, edit box", command(ID_FIND_ITEMS), item(IDC_FIND_TEXT),
         typedText("granite"), keeps("granite")},
        {"Program Settings, page list", command(ID_TOOLS_SETTINGS), item(kSheetListId), nullptr,
         nullptr},
        {"the feed's property sheet, page list", [this] { frame.FeedCommands().EditSelected(); },
         item(kSheetListId), nullptr, nullptr},
        // Modeless, and the frame stays enabled under it.
        {"Find in page (modeless), check box", command(ID_FIND), item(chx2), nullptr, nullptr},
        {"a bare modeless dialog, check box",
         [this] {
             CDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT, 0, 20,
                               20, 160, 50, "Modeless", "MS Shell Dlg", 8);
             t.AddControl(CDialogTemplate::Button, kBareCheckBox,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 140, 10,
                          "Check");
             ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), frame,
                                          BareModelessProc, 0);
         },
         item(kBareCheckBox), nullptr, nullptr},
        {"address box with typed text", [] {}, [addressEdit](HWND) { return addressEdit; },
         typedText("http://example.org/typed"), keeps("http://example.org/typed")},
        {"blog editor, Html view", [&] { source = ShowEditorSource(); },
         [&](HWND) { return source; },
         [](HWND view) {
             Field field;
             field.hwnd = view;
             field.scintilla = true;
             field.Reset(kText, 6, 6);
         },
         keeps("alpha ")},
        {"blog editor's Insert Link dialog, address box",
         [] {
             if (HWND editor = ::FindWindowA("BloggerFrame", nullptr))
                 ::SendMessageA(editor, WM_COMMAND, MAKEWPARAM(ID_BLOG_INSERT_LINK, 0), 0);
         },
         item(IDC_LINK_URL), typedText("http://example.org/link"),
         keeps("http://example.org/link")},
        // A question holds the gate: keys typed in it answer it, and nothing else runs.
        {"a question over the blog editor, its OK button",
         [] {
             AppMessageBox(::FindWindowA("BloggerFrame", nullptr), "Replace the entry?", "Question",
                           MB_OKCANCEL | MB_ICONQUESTION);
         },
         item(IDOK), nullptr, nullptr},
    };
    for (const FocusKind& kind : kinds)
        TypeFrameKeys(kind);
    ASSERT_NE(source, nullptr) << "the editor's source view";
    EXPECT_EQ(Count(&CFeedItem::IsDeleted), 0);
    EXPECT_EQ(Count(&CFeedItem::IsUnread), 3);
}

TEST_F(FrameKeyRoutingTest, FrameKeysTypedInTheFramesPanesRunItsCommands) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    const HWND panes[] = {frame.FeedsTreeView().GetTreeCtrl(), frame.ItemListView().m_hWnd};
    for (HWND pane : panes) {
        ASSERT_TRUE(FocusOn(pane, frame)) << "the focus went elsewhere";
        for (const FrameKey& key : kFrameKeys) {
            recorder.handlers.clear();
            Keys(key.held, key.key);
            Run(200);
            EXPECT_NE(std::find(recorder.handlers.begin(), recorder.handlers.end(),
                                std::string(key.frameHandler)),
                      recorder.handlers.end())
                << key.name << " in " << (pane == panes[0] ? "the feeds tree" : "the item list");
        }
    }
}

TEST_F(FrameKeyRoutingTest, ClipboardKeysInTheBlogEditorsHtmlViewPasteAndCopyThere) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    const HWND source = ShowEditorSource();
    ASSERT_NE(source, nullptr);
    Field field;
    field.hwnd = source;
    field.scintilla = true;
    const HWND editor = ::GetAncestor(source, GA_ROOT);

    ASSERT_TRUE(CFrameClipboard::CopyTextToClipboard(frame, "pasted words"));
    ASSERT_TRUE(FocusOn(source, editor));
    field.Reset("alpha ", 6, 6);
    Keys({VK_CONTROL}, 'V');
    Run(300);
    EXPECT_EQ(field.Text(), "alpha pasted words");

    field.Reset(kText, 6, 10);
    Keys({VK_CONTROL}, VK_INSERT);
    Run(300);
    EXPECT_EQ(ReadClipboardText(frame), "beta");
    EXPECT_EQ(field.Text(), kText);
}

// A question is open over the frame and the user opens the tray menu, then dismisses it (with
// Escape, or with a click on the main window): the program comes forward as the question, and
// the Enter typed next answers it. Nothing reaches the frame under it: no sheet opens over the
// question, and the feed stays as it was.
TEST_F(FrameKeyRoutingTest, EnterAfterTheTrayMenuAnswersTheOpenQuestionNotTheFrame) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    const UINT callback = frame.Shell().TrayIcon().CallbackMessage();
    RECT tree = {};
    ::GetWindowRect(frame.FeedsTreeView().GetTreeCtrl(), &tree);
    struct Dismissal {
        const char* name;
        POINT click; // (-1, -1): Escape
    } const dismissals[] = {
        {"Escape", {-1, -1}},
        {"a click on the main window", {tree.left + 8, tree.bottom - 8}},
    };
    for (const Dismissal& dismissal : dismissals) {
        ASSERT_TRUE(FocusOn(frame.FeedsTreeView().GetTreeCtrl(), frame));
        // The menu opens at the cursor, away from where the click dismisses it.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 20, ::GetSystemMetrics(SM_CYSCREEN) / 2);
        HWND question = nullptr;
        HWND foreground = nullptr;
        bool menuShown = false;
        int otherDialogs = 0;
        recorder.run = true;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() > 0) { // a sheet over the question
                ++otherDialogs;
                d.Click(IDCANCEL);
                return;
            }
            question = d.Hwnd();
            // The user clicks the tray icon: the shell is in the foreground.
            OtherForegroundWindow elsewhere;
            for (int i = 0; i < 20 && ::GetForegroundWindow() != elsewhere.Window(); ++i)
                PumpAsModalDialog(question, 50);
            g_trayMenuTicks = 0;
            g_dismissClick = dismissal.click;
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DismissTrayMenu);
            ::SendMessageA(frame.m_hWnd, callback, CTrayIcon::kIconId, WM_RBUTTONDOWN);
            ::KillTimer(nullptr, timer);
            menuShown = g_trayMenuTicks > 0;
            // What the click or the menu's end activated, as the user sees it.
            PumpAsModalDialog(question, 300);
            foreground = ::GetForegroundWindow();
            Keys({}, VK_RETURN);
            g_unanswered = question;
        });
        const UINT_PTR fallback = ::SetTimer(nullptr, 0, 2000, AnswerNo);
        const int answer = AppMessageBox(frame, "Delete the feed \"Typed Over\"?", "Question",
                                         MB_YESNO | MB_ICONQUESTION);
        ::KillTimer(nullptr, fallback);
        g_unanswered = nullptr;
        g_dismissClick = {-1, -1};
        Run(200);
        recorder.run = false;
        EXPECT_TRUE(menuShown) << dismissal.name << ": no tray menu";
        EXPECT_EQ(foreground, question) << dismissal.name << ": the frame came forward";
        EXPECT_EQ(answer, IDYES) << dismissal.name << ": Enter did not answer the question";
        EXPECT_EQ(otherDialogs, 0) << dismissal.name << ": Enter reached the frame";
        EXPECT_EQ(frame.FeedsTreeView().GetSelectedEntries(), std::vector<CTreeEntry*>{feed});
        EXPECT_EQ(Count(&CFeedItem::IsDeleted), 0);
        EXPECT_EQ(Count(&CFeedItem::IsUnread), 3);
    }
}

// While a question is open, a key that lands in the main window runs nothing there: in the
// enabled frame under a question of the blog editor, Enter on the selected feed opens no sheet;
// in the frame disabled under its own question, a key put there reaches not even the pane.
TEST_F(FrameKeyRoutingTest, KeysInTheFrameUnderAnOpenQuestionRunNothing) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    const HWND tree = frame.FeedsTreeView().GetTreeCtrl();
    HWND editor = nullptr;
    {
        recorder.run = true;
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_BLOGGER, 0), 0);
        editor = ::FindWindowA("BloggerFrame", nullptr);
        Run(100);
    }
    ASSERT_NE(editor, nullptr);
    struct Case {
        const char* name;
        HWND owner;
        bool paneGetsKeys; // the enabled frame's pane still takes its own keys
    } const cases[] = {
        {"a question of the blog editor", editor, true},
        {"a question of the main window", frame.m_hWnd, false},
    };
    for (const Case& c : cases) {
        int otherDialogs = 0;
        int questions = 0;
        std::vector<WPARAM> treeKeys;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() > 0) {
                ++otherDialogs;
                d.Click(IDCANCEL);
                return;
            }
            ++questions;
            // The user puts the focus into the main window's tree and types.
            ::SetForegroundWindow(frame);
            PumpAsModalDialog(d.Hwnd(), 100);
            ::SetFocus(tree);
            g_fieldKeys.clear();
            g_fieldProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
                tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchFieldKeys)));
            Keys({}, VK_RETURN);
            Keys({}, VK_SPACE);
            Keys({}, VK_TAB);
            PumpAsModalDialog(d.Hwnd(), 400);
            ::SetWindowLongPtrA(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_fieldProc));
            treeKeys = g_fieldKeys;
            ::PostMessageA(d.Hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        AppMessageBox(c.owner, "Replace the entry?", "Question", MB_OKCANCEL | MB_ICONQUESTION);
        Run(200);
        EXPECT_EQ(questions, 1) << c.name;
        EXPECT_EQ(otherDialogs, 0) << c.name << ": a key opened a dialog over the question";
        if (!c.paneGetsKeys) {
            EXPECT_TRUE(treeKeys.empty()) << c.name << ": the disabled frame took a key";
        }
        EXPECT_EQ(Count(&CFeedItem::IsUnread), 3) << c.name;
    }
    recorder.run = false;
}

// The focus is the user's: after a question or a sheet closes, it is back in the pane it was
// in, and the arrows work there at once.
TEST_F(FrameKeyRoutingTest, TheFocusComesBackToItsPaneAfterADialogCloses) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    ASSERT_GE(frame.ItemListView().GetRowCount(), 3);
    struct Pane {
        const char* name;
        HWND hwnd;
    } const panes[] = {
        {"the feeds tree", frame.FeedsTreeView().GetTreeCtrl()},
        {"the item list", frame.ItemListView().m_hWnd},
    };
    struct Dialog {
        const char* name;
        std::function<void()> open;
    } const dialogs[] = {
        {"a question",
         [this] { AppMessageBox(frame, "Go on?", "Question", MB_OKCANCEL | MB_ICONQUESTION); }},
        // Enter on a selected feed opens its sheet, from either pane.
        {"the feed's sheet", [] { Keys({}, VK_RETURN); }},
    };
    recorder.run = true;
    for (const Pane& pane : panes) {
        for (const Dialog& dialog : dialogs) {
            ASSERT_TRUE(FocusOn(pane.hwnd, frame)) << pane.name;
            int seen = 0;
            {
                CDialogDriver driver([&](CDialogDriver::Dialog& d) {
                    ++seen;
                    d.PressEscape();
                });
                dialog.open();
                Run(500);
            }
            EXPECT_EQ(seen, 1) << pane.name << ", " << dialog.name;
            EXPECT_EQ(::GetFocus(), pane.hwnd) << pane.name << ", " << dialog.name;
            // The arrows work there as soon as the dialog has gone.
            g_fieldKeys.clear();
            g_fieldProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
                pane.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchFieldKeys)));
            Keys({}, VK_DOWN);
            Run(200);
            ::SetWindowLongPtrA(pane.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_fieldProc));
            EXPECT_NE(std::find(g_fieldKeys.begin(), g_fieldKeys.end(), VK_DOWN), g_fieldKeys.end())
                << pane.name << ", " << dialog.name << ": the arrow went elsewhere";
        }
    }
    recorder.run = false;
}

// Ctrl+A selects the whole text of an edit box in the program's dialogs, one line or many,
// modal or modeless; the key is the dialog's and reaches none of the frame's commands.
TEST_F(FrameKeyRoutingTest, CtrlASelectsAllInTheEditBoxesOfTheProgramsDialogs) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    const std::string text = "first line\r\nsecond line";
    struct Seen {
        bool focused = false;
        DWORD from = 1;
        DWORD to = 0;
        std::string text;
    };
    auto typeCtrlA = [&](HWND edit, bool modal, Seen& seen) {
        ::SetForegroundWindow(::GetAncestor(edit, GA_ROOT));
        ::SetFocus(edit);
        ::SetWindowTextA(edit, text.c_str());
        ::SendMessageA(edit, EM_SETSEL, 3, 3);
        seen.focused = ::GetFocus() == edit;
        recorder.handlers.clear();
        Keys({VK_CONTROL}, 'A');
        if (modal)
            PumpAsModalDialog(::GetAncestor(edit, GA_ROOT), 300);
        else
            Run(300);
        ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&seen.from),
                       reinterpret_cast<LPARAM>(&seen.to));
        char buffer[256] = {};
        ::GetWindowTextA(edit, buffer, sizeof buffer);
        seen.text = buffer;
    };
    struct Case {
        const char* name;
        bool modal;
        std::function<void()> open;
        std::function<HWND(HWND dialog)> edit;
        bool multiLine;
    } const cases[] = {
        {"Find Entries, one line", true,
         [this] { frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FIND_ITEMS, 0), 0); },
         [](HWND dialog) { return ::GetDlgItem(dialog, IDC_FIND_TEXT); }, false},
        {"the feed's sheet, Output Templates, many lines", true,
         [this] { frame.FeedCommands().EditSelected(); },
         [](HWND sheet) {
             // The page is shown as a click on its name in the list shows it.
             const HWND list = ::GetDlgItem(sheet, kSheetListId);
             const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
             for (int i = 0; i < count; ++i) {
                 ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
                 ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(kSheetListId, LBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(list));
                 HWND edit = nullptr;
                 ::EnumChildWindows(sheet, FindShownOutputPattern, reinterpret_cast<LPARAM>(&edit));
                 if (edit)
                     return edit;
             }
             return static_cast<HWND>(nullptr);
         },
         true},
        {"Find in page (modeless), one line", false,
         [this] { frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FIND, 0), 0); },
         [](HWND dialog) { return ::GetDlgItem(dialog, edt1); }, false},
    };
    recorder.run = true;
    for (const Case& c : cases) {
        Seen seen;
        bool found = false;
        if (c.modal) {
            CDialogDriver driver([&](CDialogDriver::Dialog& d) {
                if (d.Index() == 0) {
                    if (HWND edit = c.edit(d.Hwnd())) {
                        found = true;
                        typeCtrlA(edit, true, seen);
                    }
                }
                d.Click(IDCANCEL); // a multi-line box keeps Escape for itself
            });
            c.open();
            Run(200);
        } else {
            c.open();
            Run(200);
            HWND dialog = nullptr;
            while ((dialog = ::FindWindowExA(nullptr, dialog, "#32770", nullptr)))
                if (::IsWindowVisible(dialog) && c.edit(dialog))
                    break;
            if (HWND edit = dialog ? c.edit(dialog) : nullptr) {
                found = true;
                typeCtrlA(edit, false, seen);
            }
            if (dialog)
                ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            Run(200);
        }
        ASSERT_TRUE(found) << c.name << ": no edit box";
        EXPECT_TRUE(seen.focused) << c.name;
        const std::string expected = c.multiLine ? text : text.substr(0, text.find('\r'));
        EXPECT_EQ(seen.text.substr(0, expected.size()), expected) << c.name << ": text changed";
        EXPECT_EQ(seen.from, 0u) << c.name;
        EXPECT_EQ(seen.to, static_cast<DWORD>(seen.text.size())) << c.name;
        for (const std::string& handler : recorder.handlers)
            ADD_FAILURE() << c.name << ": Ctrl+A ran the frame's " << handler;
    }
    recorder.run = false;
}

} // namespace
