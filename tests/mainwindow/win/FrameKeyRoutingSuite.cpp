// Keys go where the user types. One accelerator table serves every window on the frame's message
// loop; typed in the blog editor's source view or in a field of a page (a browser tab's, the
// preview's, the newspaper's), Ctrl+Delete, Ctrl+M, Ctrl+N, the keypad's "." and the editing keys
// must edit the field and leave the feed selected in the frame alone (its items stay, they stay
// unread, no dialog opens), while the same keys typed in the frame's feeds tree still reach its
// commands. Real keystrokes (SendInput) under openbox (see tests/mainwindow/CMakeTests.cmake) go
// through the frame's own message loop.
//
// Under Wine a page has no document (no HTML engine), so a page's field is stood in for by a
// windowed edit box made inside the page's host window: the frame tells it from the rest of the
// page as it tells a document's text box (CBrowserHost::HasEditableFocus).
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/win/BrowserTabView.h"
#include "resources/CommandIds.h"

#include <Scintilla.h>

#include <algorithm>
#include <string>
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
    // stays as it was, no dialog opens, and no handler of the frame is reached but the editor's
    // shortcuts (in the editor).
    void TypeIntoField(const Field& field, HWND top, bool inEditor, const char* where) {
        // The editor's shortcuts pass through the frame's table; in a page nothing does.
        const std::vector<std::string> allowed =
            inEditor ? std::vector<std::string>{"OnBlogShortcut"} : std::vector<std::string>{};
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
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), handler), allowed.end())
                    << where << ", " << c.name << " ran the frame's " << handler;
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

} // namespace
