// While a question is open in the frame, what it is about cannot change under it: a second
// column file opened through DDE while the first one's "Replace it?" is on screen waits for the
// answer (strict lifetime mode stops the process at any use of a freed column), and a browser
// tab closed while its own navigation asks "Subscribe?" (Ctrl+W, the page's window.close(),
// Exit from the tray menu) goes only once the question has been answered. Every dialog and
// property sheet is such a question: a column file, Exit from the tray and a second Settings
// wait until it has closed, and the main window under it takes no input.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/EntryLifetime.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "framework/QuestionGate.h"
#include "framework/win/Bstr.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/Startup.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <algorithm>
#include <cstring>
#include <dde.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using FrameFixture::PumpUntil;

// A DDE conversation with the frame, as the shell holds it for a double-clicked file.
struct ShellClient {
    HWND hwnd = nullptr;
    int acks = 0;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ShellClient*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && msg == WM_DDE_ACK) {
            if (HIWORD(lParam) > 0 && LOWORD(lParam) > 0 && self->acks < 0) {
                ::GlobalDeleteAtom(LOWORD(lParam));
                ::GlobalDeleteAtom(HIWORD(lParam));
            } else {
                UINT_PTR status = 0, memory = 0;
                ::UnpackDDElParam(WM_DDE_ACK, lParam, &status, &memory);
                ::FreeDDElParam(WM_DDE_ACK, lParam);
                ::GlobalFree(reinterpret_cast<HGLOBAL>(memory));
            }
            ++self->acks;
            return 0;
        }
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    explicit ShellClient(HWND frame) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GpQuestionShellClient";
        ::RegisterClassA(&wc);
        hwnd = ::CreateWindowA("GpQuestionShellClient", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        acks = -1; // the initiate's answer comes first
        ATOM a = ::GlobalAddAtomA("Glimmerpost");
        ATOM t = ::GlobalAddAtomA("system");
        ::SendMessageA(frame, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(a, t));
        ::GlobalDeleteAtom(a);
        ::GlobalDeleteAtom(t);
    }
    ~ShellClient() { ::DestroyWindow(hwnd); }
    void Open(HWND frame, const std::string& path) {
        const std::string command = "[open(\"" + path + "\")]";
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
        std::memcpy(::GlobalLock(memory), command.c_str(), command.size() + 1);
        ::GlobalUnlock(memory);
        ::PostMessageA(frame, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(hwnd),
                       ::PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
    }
};

class FrameQuestionsTest : public CFrameFixture {
protected:
    void SetUp() override {
        RegisterColumnKinds();
        g_Settings.externalBrowser = false;
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CEntryLifetime::SetStrict(false);
        CFrameFixture::TearDown();
    }
    std::string ColumnFile(const char* name, const char* title, const char* url) {
        CRssColumn column;
        column.SetTitle(title);
        column.SetUrl(url);
        const std::string path = files.File(name);
        EXPECT_TRUE(CColumnSetWriter::WriteColumnFile(path, column));
        return path;
    }

    TestSupport::TempDir files;
};

// The first file's "There is already a feed with this URL. Replace it?" ran a message loop that
// dispatched the second file's DDE open: it replaced (and freed) the very column the first
// question was about, which the first then replaced and freed again.
TEST_F(FrameQuestionsTest, SecondColumnFileDuringTheReplaceQuestionWaitsForTheAnswer) {
    CEntryLifetime::SetStrict(true);
    auto* old = Add<CRssColumn>(1);
    old->SetTitle("Old");
    old->SetUrl("http://127.0.0.1:9/same.rss");
    frame.FeedsTreeView().Refill();
    const std::string first = ColumnFile("first.clm", "First", "http://127.0.0.1:9/same.rss");
    const std::string second = ColumnFile("second.clm", "Second", "http://127.0.0.1:9/same.rss");

    ShellClient shell(frame.m_hWnd);
    ASSERT_EQ(shell.acks, 0);
    std::vector<std::string> asked;
    int boxesWhileFirstOpen = -1;
    bool oldLiveWhileFirstOpen = false;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        asked.push_back(d.Text(1001 /* the message */));
        if (asked.size() == 1) {
            // The second file arrives while the first one's question is on screen.
            shell.Open(frame.m_hWnd, second);
            FrameFixture::Pump(400);
            boxesWhileFirstOpen = static_cast<int>(asked.size());
            oldLiveWhileFirstOpen = CEntryLifetime::IsLive(old);
            // (Yes on a column freed meanwhile would use it: the fault is shown above.)
            d.Click(oldLiveWhileFirstOpen ? IDYES : IDNO);
            return;
        }
        d.Click(IDYES);
    });
    shell.Open(frame.m_hWnd, first);
    ASSERT_TRUE(PumpUntil([&] { return asked.size() >= 2 && !CQuestionGate::IsOpen(); }));
    FrameFixture::Pump(100);

    EXPECT_EQ(boxesWhileFirstOpen, 1) << "the second file asked inside the first's question";
    EXPECT_TRUE(oldLiveWhileFirstOpen);
    // First replaced the old column, then Second replaced First: one column, the old id.
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    CTreeEntry* now = frame.GetRoot().GetChildren()[0];
    EXPECT_EQ(now->GetOwnTitle(), "Second");
    EXPECT_EQ(now->GetId(), 1);
    EXPECT_EQ(CQuestionGate::Pending(), 0);
    frame.Engine().StopAllUpdates(false);
}

// How a tab is closed while its own navigation waits on "Subscribe?".
struct CloseCase {
    const char* name;
    void (*close)(CMainFrame& frame, CBrowserTabView& tab);
};

HRESULT Fire(CBrowserTabView& tab, DISPID id, std::vector<VARIANT> args) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // The browser holds its sink while it calls it.
    ComPtr<IDispatch> sink(static_cast<IDispatch*>(tab.External()));
    return sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                        nullptr, nullptr);
}

VARIANT CancelArg(VARIANT_BOOL* cancel) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BYREF | VT_BOOL;
    v.pboolVal = cancel;
    return v;
}

void CtrlW(CMainFrame& frame, CBrowserTabView&) {
    // What the frame's key table makes of Ctrl+W, reaching the frame through the box's loop.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCEL_CLOSE_TAB, 1), 0);
}

void PageClosesItself(CMainFrame&, CBrowserTabView& tab) {
    // window.close() in the page: the browser's WindowClosing (IsChildWindow, Cancel).
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_BOOL;
    child.boolVal = VARIANT_FALSE;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    Fire(tab, 263, {child, CancelArg(&cancel)});
}

void TrayExit(CMainFrame& frame, CBrowserTabView&) {
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
}

TEST_F(FrameQuestionsTest, TabClosedDuringItsSubscribeQuestionGoesAfterTheAnswer) {
    const CloseCase cases[] = {
        {"Ctrl+W", &CtrlW},
        {"window.close()", &PageClosesItself},
        {"Exit from the tray menu", &TrayExit}, // last: the frame goes
    };
    int round = 0;
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBrowserTabView* tab = frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/page.html");
        ASSERT_NE(tab, nullptr);
        FrameFixture::Pump(50);
        const int tabs = frame.BrowserTabs().GetBrowserTabCount();
        const HWND host = tab->GetHostWindow();

        int tabsWhileAsked = -1;
        bool frameWhileAsked = false;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            c.close(frame, *tab);
            FrameFixture::Pump(300);
            tabsWhileAsked = frame.IsWindow() ? frame.BrowserTabs().GetBrowserTabCount() : -1;
            frameWhileAsked = frame.IsWindow() != FALSE;
            d.Click(IDYES);
        });
        const std::string feed = "http://127.0.0.1:9/feed" + std::to_string(++round) + ".rss";
        const std::string link = "feed://127.0.0.1:9/feed" + std::to_string(round) + ".rss";
        Bstr url{link};
        VARIANT address;
        ::VariantInit(&address);
        address.vt = VT_BSTR;
        address.bstrVal = url.Get();
        VARIANT none;
        ::VariantInit(&none);
        VARIANT_BOOL cancel = VARIANT_FALSE;
        EXPECT_EQ(Fire(*tab, 250, {none, address, none, none, none, none, CancelArg(&cancel)}),
                  S_OK);
        EXPECT_EQ(driver.DialogsSeen(), 1);

        // The question kept its tab and its window until it was answered.
        EXPECT_TRUE(frameWhileAsked);
        EXPECT_EQ(tabsWhileAsked, tabs);
        EXPECT_EQ(cancel, VARIANT_TRUE); // Yes: the feed, not the page
        if (c.close == &TrayExit) {
            EXPECT_TRUE(PumpUntil([&] { return !frame.IsWindow(); }));
            EXPECT_EQ(CQuestionGate::Pending(), 0);
            return;
        }
        ASSERT_TRUE(
            PumpUntil([&] { return frame.BrowserTabs().GetBrowserTabCount() == tabs - 1; }));
        EXPECT_FALSE(::IsWindow(host));
        EXPECT_TRUE(frame.GetTree().HasRssColumnWithUrl(feed));
        EXPECT_EQ(CQuestionGate::Pending(), 0);
    }
}

// The box's loop hands keys to the frame's key table (so a dialog's keys reach the frame); while
// a question is open none of the frame's commands may run from it: keypad "." typed into the
// "Replace it?" box would delete the very feed the question is about.
TEST_F(FrameQuestionsTest, FrameKeysTypedIntoAnOpenQuestionRunNoCommand) {
    CEntryLifetime::SetStrict(true);
    auto* old = Add<CRssColumn>(1);
    old->SetTitle("Old");
    old->SetUrl("http://127.0.0.1:9/same.rss");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(old);
    FrameFixture::Pump(50);
    const std::string file = ColumnFile("again.clm", "Again", "http://127.0.0.1:9/same.rss");

    bool taken = true;
    int boxes = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (++boxes > 1) { // a question the key raised from inside this one
            d.Click(IDNO);
            return;
        }
        MSG key = {d.Hwnd(), WM_KEYDOWN, VK_DECIMAL, 0x00530001, ::GetTickCount(), {0, 0}};
        taken = frame.PreTranslateMessage(&key);
        FrameFixture::Pump(200);
        d.Click(IDNO);
    });
    ShellClient shell(frame.m_hWnd);
    shell.Open(frame.m_hWnd, file);
    ASSERT_TRUE(PumpUntil([&] { return boxes >= 1 && !CQuestionGate::IsOpen(); }));
    FrameFixture::Pump(100);

    EXPECT_FALSE(taken);
    EXPECT_EQ(boxes, 1) << "the key asked a question of its own inside the open one";
    // The old feed is still there (No adds the file's feed beside it).
    ASSERT_TRUE(CEntryLifetime::IsLive(old));
    const auto& children = frame.GetRoot().GetChildren();
    EXPECT_NE(std::find(children.begin(), children.end(), old), children.end());
    frame.Engine().StopAllUpdates(false);
}

// A feed's property sheet is a question about that feed. A column file opened through DDE while
// it was open replaced (and freed) the feed, so OK silently applied nothing; Exit from the tray
// saved and destroyed the frame under the sheet. Both now wait for the sheet: its OK applies,
// then the file is opened (its own "Replace it?" finds the edited feed), then the frame closes.
TEST_F(FrameQuestionsTest, ColumnFileAndTrayExitDuringAPropertySheetWaitForItsOk) {
    CEntryLifetime::SetStrict(true);
    auto* old = Add<CRssColumn>(1);
    old->SetTitle("Old");
    old->SetUrl("http://127.0.0.1:9/same.rss");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(old);
    FrameFixture::Pump(50);
    const std::string file = ColumnFile("same.clm", "From the file", "http://127.0.0.1:9/same.rss");
    ShellClient shell(frame.m_hWnd);
    ASSERT_EQ(shell.acks, 0);

    int dialogs = 0;
    int dialogsWhileSheetOpen = -1;
    bool frameWhileSheetOpen = false;
    bool frameEnabledWhileSheetOpen = true;
    bool oldLiveWhileSheetOpen = false;
    bool sheetClosedWhenAsked = false;
    bool frameWhenAsked = false;
    std::string titleWhenAsked;
    HWND sheet = nullptr;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++dialogs;
        if (d.Index() == 0) { // the feed's property sheet
            sheet = d.Hwnd();
            shell.Open(frame.m_hWnd, file);
            // Exit from the tray menu: the command posts the frame its close.
            frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
            FrameFixture::Pump(400);
            dialogsWhileSheetOpen = dialogs;
            frameWhileSheetOpen = frame.IsWindow() != FALSE;
            frameEnabledWhileSheetOpen = frameWhileSheetOpen && ::IsWindowEnabled(frame.m_hWnd);
            oldLiveWhileSheetOpen = CEntryLifetime::IsLive(old);
            if (!d.Exists())
                return;
            ::SetDlgItemTextA(VisiblePage(d.Hwnd()), IDC_FEED_TITLE, "Edited in the sheet");
            d.Click(IDOK);
            return;
        }
        // "There is already a feed with this URL. Replace it?"
        sheetClosedWhenAsked = !::IsWindow(sheet);
        frameWhenAsked = frame.IsWindow() != FALSE;
        titleWhenAsked = CEntryLifetime::IsLive(old) ? old->GetOwnTitle() : "(freed)";
        d.Click(IDYES);
    });
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RSS_FEED_PROPERTIES, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return !frame.IsWindow(); }));

    EXPECT_EQ(dialogsWhileSheetOpen, 1) << "the file asked its question inside the sheet";
    EXPECT_TRUE(frameWhileSheetOpen) << "the frame was destroyed under the sheet";
    EXPECT_FALSE(frameEnabledWhileSheetOpen) << "the frame took input under the sheet";
    EXPECT_TRUE(oldLiveWhileSheetOpen);
    // The sheet's OK applied, then the file came, then the frame closed.
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(sheetClosedWhenAsked);
    EXPECT_TRUE(frameWhenAsked);
    EXPECT_EQ(titleWhenAsked, "Edited in the sheet");
    EXPECT_EQ(CQuestionGate::Pending(), 0);
}

// The small dialogs hold the gate too, and their owner takes no input while they are open: a
// column file opened while the "Feeds Group" title box is up waits for its answer, and the
// frame's keys typed into the box run nothing.
TEST_F(FrameQuestionsTest, TheGroupTitleBoxHoldsTheFrameAndTheFileWaits) {
    const std::string file = ColumnFile("later.clm", "Later", "http://127.0.0.1:9/later.rss");
    ShellClient shell(frame.m_hWnd);
    bool enabledWhileOpen = true;
    bool openWhileOpen = false;
    bool keyTaken = true;
    std::size_t feedsWhileOpen = 99;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        shell.Open(frame.m_hWnd, file);
        // The box's loop hands its keys to the frame's key table: keypad "." (delete the
        // selected feed) typed into the title box runs no frame command.
        MSG key = {d.Item(IDC_NAME_TEXT), WM_KEYDOWN, VK_DECIMAL, 0x00530001,
                   ::GetTickCount(),      {0, 0}};
        keyTaken = frame.PreTranslateMessage(&key);
        FrameFixture::Pump(300);
        enabledWhileOpen = ::IsWindowEnabled(frame.m_hWnd) != FALSE;
        openWhileOpen = CQuestionGate::IsOpen();
        feedsWhileOpen = frame.GetRoot().GetChildren().size();
        d.SetText(IDC_NAME_TEXT, "Group");
        d.Click(IDOK);
    });
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_NEW_GROUP, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return frame.GetRoot().GetChildren().size() == 2; }));

    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(openWhileOpen);
    EXPECT_FALSE(keyTaken);
    EXPECT_EQ(feedsWhileOpen, 0u);
    // The group first (its OK), then the file's feed.
    EXPECT_EQ(frame.GetRoot().GetChildren()[0]->GetOwnTitle(), "Group");
    EXPECT_EQ(frame.GetRoot().GetChildren()[1]->GetOwnTitle(), "Later");
    EXPECT_TRUE(::IsWindowEnabled(frame.m_hWnd));
    frame.Engine().StopAllUpdates(false);
}

// Settings from the tray menu while a dialog is open: a second Settings sheet would write its
// copy of the settings over the first one's OK. The open sheet is only brought forward; over
// another dialog, the Settings sheet opens once that one has closed.
TEST_F(FrameQuestionsTest, SettingsFromTheTrayWaitsForTheOpenDialog) {
    auto* feed = Add<CRssColumn>(1);
    feed->SetTitle("Feed");
    feed->SetUrl("http://127.0.0.1:9/feed.rss");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(feed);
    FrameFixture::Pump(50);

    struct Seen {
        std::string caption;
        int openBefore; // dialogs already open when it came
    };
    std::vector<Seen> seen;
    int open = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen.push_back({d.Caption(), open});
        ++open;
        if (seen.size() == 1 || seen.size() == 2) {
            // Settings again, from the tray, while this one is open.
            frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_SETTINGS, 0), 0);
            FrameFixture::Pump(300);
        }
        --open;
        d.Click(IDCANCEL);
    });
    // The Settings sheet itself is open: nothing more opens, then or later.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_SETTINGS, 0), 0);
    FrameFixture::Pump(300);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Program Settings");

    // A feed's sheet is open: Settings opens after it, alone.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RSS_FEED_PROPERTIES, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 3; }));
    FrameFixture::Pump(300);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].caption, "RSS Feed Properties");
    EXPECT_EQ(seen[2].caption, "Program Settings");
    for (const Seen& s : seen)
        EXPECT_EQ(s.openBefore, 0) << s.caption;
    EXPECT_EQ(CQuestionGate::Pending(), 0);
}

} // namespace
