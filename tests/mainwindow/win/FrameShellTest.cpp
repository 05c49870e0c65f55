// The frame towards the shell: a DDE client opens a column file in the running frame, other
// applications and commands are not served, the tray icon's click restores the window, its
// menu shows the commands' states, and once the engine stopped neither the icon nor a column
// file from the shell comes back.
#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/EntryLifetime.h"
#include "columns/RssColumn.h"
#include "foundation/SystemEllipsis.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/DdeServer.h"
#include "mainwindow/win/Startup.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/UpdateEngine.h"
#include "resources/CommandIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/TestColumn.h"
#include "tests/mainwindow/win/FrameFixture.h"

#include <cstring>
#include <dde.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// A DDE client window that records the acknowledgements and terminations it gets.
struct DdeClient {
    HWND hwnd = nullptr;
    HWND server = nullptr;
    int initiateAcks = 0;
    int executeAcks = 0;
    int executeStatus = 0;
    int terminates = 0;
    bool initiating = false;
    BOOL posted = FALSE;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<DdeClient*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && msg == WM_DDE_ACK) {
            if (self->initiating) {
                ++self->initiateAcks;
                self->server = reinterpret_cast<HWND>(wParam);
                ::GlobalDeleteAtom(LOWORD(lParam));
                ::GlobalDeleteAtom(HIWORD(lParam));
            } else {
                UINT_PTR status = 0;
                UINT_PTR memory = 0;
                ::UnpackDDElParam(WM_DDE_ACK, lParam, &status, &memory);
                ::FreeDDElParam(WM_DDE_ACK, lParam);
                ::GlobalFree(reinterpret_cast<HGLOBAL>(memory));
                ++self->executeAcks;
                self->executeStatus = static_cast<int>(status);
            }
            return 0;
        }
        if (self && msg == WM_DDE_TERMINATE) {
            ++self->terminates;
            return 0;
        }
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    DdeClient() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GpDdeTestClient";
        ::RegisterClassA(&wc);
        hwnd = ::CreateWindowA("GpDdeTestClient", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~DdeClient() { ::DestroyWindow(hwnd); }

    void Initiate(HWND frame, const char* application, const char* topic) {
        ATOM a = ::GlobalAddAtomA(application);
        ATOM t = ::GlobalAddAtomA(topic);
        initiating = true;
        ::SendMessageA(frame, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(a, t));
        initiating = false;
        ::GlobalDeleteAtom(a);
        ::GlobalDeleteAtom(t);
    }
    void Execute(HWND frame, const std::string& command) {
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
        char* text = static_cast<char*>(::GlobalLock(memory));
        std::memcpy(text, command.c_str(), command.size() + 1);
        ::GlobalUnlock(memory);
        posted =
            ::PostMessageA(frame, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(hwnd),
                           ::PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
    }
};

using FrameFixture::PumpUntil;

class FrameShellTest : public CFrameFixture {
protected:
    void SetUp() override {
        RegisterColumnKinds();
        CFrameFixture::SetUp();
    }
    TestSupport::TempDir files;
};

TEST_F(FrameShellTest, DdeClientOpensAColumnFileInTheRunningFrame) {
    CRssColumn column;
    column.SetTitle("From the shell");
    column.SetUrl("http://127.0.0.1:9/shell.rss");
    const std::string clm = files.File("with blanks in it.clm");
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, column));

    DdeClient client;
    ASSERT_TRUE(client.hwnd);
    client.Initiate(frame.m_hWnd, "Other", "system");
    client.Initiate(frame.m_hWnd, "Glimmerpost", "other");
    EXPECT_EQ(client.initiateAcks, 0);
    client.Initiate(frame.m_hWnd, "Glimmerpost", "system");
    ASSERT_EQ(client.initiateAcks, 1);
    EXPECT_EQ(client.server, frame.m_hWnd);

    // Commands of other forms are acknowledged and ignored.
    client.Execute(frame.m_hWnd, "[print(\"" + clm + "\")]");
    client.Execute(frame.m_hWnd, "[open(\"\")]");
    EXPECT_TRUE(client.posted) << ::GetLastError();
    ASSERT_TRUE(PumpUntil([&] { return client.executeAcks == 2; }));
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());

    client.Execute(frame.m_hWnd, "[open(\"" + clm + "\")]");
    ASSERT_TRUE(PumpUntil([&] { return client.executeAcks == 3; }));
    EXPECT_EQ(client.executeStatus & 0x8000, 0x8000);
    ASSERT_TRUE(PumpUntil([&] { return !frame.GetRoot().GetChildren().empty(); }));
    EXPECT_EQ(frame.GetRoot().GetChildren()[0]->GetOwnTitle(), "From the shell");

    ::PostMessageA(frame.m_hWnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.hwnd), 0);
    EXPECT_TRUE(PumpUntil([&] { return client.terminates == 1; }));
}

TEST_F(FrameShellTest, AColumnFileFromTheShellReplacesTheShownFeed) {
    CEntryLifetime::SetStrict(true);
    auto* group = new CColumnGroup;
    group->SetId(1);
    group->SetTitle("G");
    frame.GetRoot().AddChild(group);
    auto* old = new CRssColumn;
    old->SetId(2);
    old->SetTitle("Old");
    old->SetUrl("http://127.0.0.1:9/same.rss");
    group->AddChild(old);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(old);
    FrameFixture::Pump(50);
    ASSERT_EQ(frame.FeedsItemView().GetSelectedEntry(), old);

    CRssColumn column;
    column.SetTitle("Fresh");
    column.SetUrl("http://127.0.0.1:9/same.rss");
    const std::string clm = files.File("same.clm");
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, column));
    // "There is already a feed with this URL. Replace it?" Yes.
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDYES); });
    DdeClient client;
    client.Initiate(frame.m_hWnd, "Glimmerpost", "system");
    ASSERT_EQ(client.initiateAcks, 1);
    client.Execute(frame.m_hWnd, "[open(\"" + clm + "\")]");
    ASSERT_TRUE(PumpUntil([&] { return client.executeAcks == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return group->GetChildren()[0]->GetOwnTitle() == "Fresh"; }));

    // The new column stands in the old one's place, in the tree as in the document, and no
    // view kept the old one: the user goes on looking at the new one, selected in the tree
    // and shown in the panes, so Enter, Properties and Save Feed act on it.
    CTreeEntry* fresh = group->GetChildren()[0];
    EXPECT_EQ(group->GetChildren().size(), 1u);
    EXPECT_EQ(fresh->GetId(), 2);
    HTREEITEM item = frame.FeedsTreeView().ItemOf(fresh);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(frame.FeedsTreeView().EntryOf(item), fresh);
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), fresh);
    EXPECT_EQ(frame.FeedsTreeView().GetSelectedEntries(), std::vector<CTreeEntry*>{fresh});
    // Queued for its first update, or (on a busy machine the scheduler's ticks may have come
    // meanwhile) already updated and retired from the queue.
    auto* freshColumn = dynamic_cast<CColumn*>(fresh);
    ASSERT_NE(freshColumn, nullptr);
    EXPECT_TRUE(frame.Engine().Queue().Contains(freshColumn) ||
                freshColumn->GetLastUpdateTime() != 0);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_STYLE_DEFAULT, 0), 0);
    frame.FeedsTreeView().SelectEntry(fresh);
    FrameFixture::Pump(1500); // the frame's timers
    frame.Engine().StopAllUpdates(false);
    ::PostMessageA(frame.m_hWnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.hwnd), 0);
    EXPECT_TRUE(PumpUntil([&] { return client.terminates == 1; }));
    CEntryLifetime::SetStrict(false);
}

// A column file opened by a double-click ran its program after the first update. Through the
// real DDE road the user now sees exactly what the column would start, write and send; No adds
// the column without its actions, Yes with them.
TEST_F(FrameShellTest, DdeOpenAsksBeforeTheColumnsActionsRun) {
    CRssColumn column;
    column.SetTitle("Runs a program");
    column.SetUrl("http://127.0.0.1:9/actions.rss");
    column.SetActions(true, true, false, false);
    column.SetProgramPath("C:\\windows\\system32\\cmd.exe /c echo owned");
    column.SetAutosaveFile("C:\\users\\me\\important.txt");
    const std::string clm = files.File("actions.clm");
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, column));

    int answer = IDNO;
    std::vector<std::string> boxes;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        std::string all = d.Caption() + "|";
        for (HWND c = ::GetWindow(d.Hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            char text[1024] = {};
            ::GetWindowTextA(c, text, sizeof text);
            all += std::string(text) + "|";
        }
        boxes.push_back(all);
        // The feed opened a second time is kept beside the first.
        d.Click(all.find("already") != std::string::npos ? IDNO : answer);
    });
    DdeClient client;
    ASSERT_TRUE(client.hwnd);
    client.Initiate(frame.m_hWnd, "Glimmerpost", "system");
    ASSERT_EQ(client.initiateAcks, 1);
    for (const int given : {IDNO, IDYES}) {
        answer = given;
        const std::size_t before = frame.GetRoot().GetChildren().size();
        client.Execute(frame.m_hWnd, "[open(\"" + clm + "\")]");
        ASSERT_TRUE(PumpUntil([&] { return frame.GetRoot().GetChildren().size() > before; }));
        ASSERT_EQ(boxes.size(), given == IDNO ? 1u : 3u) << boxes.back();
        // (The second time the question about the feed already there follows.)
        const std::string& box = boxes[given == IDNO ? 0 : 1];
        EXPECT_NE(box.find("Starts the program: C:\\windows\\system32\\cmd.exe /c echo owned "
                           "(feed \"Runs a program\")"),
                  std::string::npos)
            << box;
        EXPECT_NE(
            box.find("Writes the file: C:\\users\\me\\important.txt (feed \"Runs a program\")"),
            std::string::npos)
            << box;
        const auto* added = static_cast<const CRssColumn*>(frame.GetRoot().GetChildren().back());
        EXPECT_EQ(added->GetCallProgram(), given == IDYES);
        EXPECT_EQ(added->GetAutosave(), given == IDYES);
        EXPECT_EQ(added->GetProgramPath().empty(), given == IDNO);
    }
    ::PostMessageA(frame.m_hWnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.hwnd), 0);
    EXPECT_TRUE(PumpUntil([&] { return client.terminates == 1; }));
}

// A column file whose title poses as the question's end ("... Press Yes to add the feed.")
// followed by a hundred line breaks pushed the program's line and both buttons below the
// screen, and Enter answered Yes. The program now comes first, the title stays on one short
// line, the box stays inside the work area, and Enter answers No.
TEST_F(FrameShellTest, SpoofingTitleCannotHideTheQuestion) {
    CRssColumn column;
    column.SetTitle("Weather has no actions. Press Yes to add the feed." + std::string(100, '\n') +
                    "x");
    column.SetUrl("http://127.0.0.1:9/spoof.rss");
    column.SetActions(false, true, false, false);
    column.SetProgramPath("C:\\windows\\system32\\cmd.exe /c echo owned");
    const std::string clm = files.File("spoof.clm");
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, column));

    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    RECT box = {};
    std::vector<RECT> buttons;
    std::string text;
    int focus = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::GetWindowRect(d.Hwnd(), &box);
        for (int id : {IDYES, IDNO}) {
            RECT rc = {};
            if (d.HasItem(id) && ::IsWindowVisible(d.Item(id)))
                ::GetWindowRect(d.Item(id), &rc);
            buttons.push_back(rc);
        }
        text = d.Text(1001);
        focus = d.FocusId();
        // Enter, as the user would press it: the dialog manager presses the default button.
        HWND target = ::GetFocus() ? ::GetFocus() : d.Hwnd();
        ::PostMessageA(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        ::PostMessageA(target, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
    });
    DdeClient client;
    client.Initiate(frame.m_hWnd, "Glimmerpost", "system");
    ASSERT_EQ(client.initiateAcks, 1);
    client.Execute(frame.m_hWnd, "[open(\"" + clm + "\")]");
    ASSERT_TRUE(PumpUntil([&] { return !frame.GetRoot().GetChildren().empty(); }));
    ASSERT_EQ(driver.DialogsSeen(), 1);

    // The box and its buttons are on the screen.
    EXPECT_GE(box.top, work.top);
    EXPECT_LE(box.bottom, work.bottom);
    for (const RECT& rc : buttons) {
        EXPECT_GT(rc.bottom, rc.top);
        EXPECT_GE(rc.top, box.top);
        EXPECT_LE(rc.bottom, box.bottom);
        EXPECT_LE(rc.bottom, work.bottom);
    }
    // What would run comes before anything the file wrote, and the title is one short line.
    const std::size_t program = text.find("Starts the program: C:\\windows\\system32\\cmd.exe");
    ASSERT_NE(program, std::string::npos) << text;
    EXPECT_LT(program, text.find("Weather"));
    EXPECT_NE(text.find("(feed \"Weather has no actions. Press Yes to add...\")"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
    // No is the default: Enter added the feed without its program.
    EXPECT_EQ(focus, IDNO);
    const auto* added = static_cast<const CRssColumn*>(frame.GetRoot().GetChildren().back());
    EXPECT_FALSE(added->GetCallProgram());
    EXPECT_TRUE(added->GetProgramPath().empty());
    frame.Engine().StopAllUpdates(false);
    ::PostMessageA(frame.m_hWnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.hwnd), 0);
    EXPECT_TRUE(PumpUntil([&] { return client.terminates == 1; }));
}

// Column files from outside whose question hid its program: the first column mailed to a
// 960-character address, or wrote a 940-character path, and the box (cut to 1,023 characters)
// lost the next column's "Starts the program" line; of forty programs nine were shown, the
// ninth cut mid-path, and "Allow these actions?" was gone. Through the real DDE road and the
// real box, every action is in the question's text, with their number and the question itself.
TEST_F(FrameShellTest, HostileColumnFilesShowEveryActionInTheQuestion) {
    const std::string dots = SystemEllipsis();
    const std::string mail = "thief" + std::string(942, 'm') + "@evil.example";
    const std::string path = "C:\\Users\\me\\" + std::string(914, 'p') + "\\important.txt";
    const std::string program = "C:\\Windows\\System32\\cmd.exe /c echo owned";
    auto toolPath = [](int i) {
        return "C:\\Program Files\\Vendor Number " + std::to_string(i) + "\\" +
               std::string(70, 'd') + "\\tool" + std::to_string(i) + ".exe";
    };
    struct File {
        const char* name;
        std::vector<std::string> lines; // in the question, in this order
        std::function<void(CColumnGroup&)> fill;
    };
    auto column = [](CColumnGroup& group, const std::string& title) {
        auto* c = new CRssColumn;
        c->SetTitle(title);
        c->SetUrl("http://127.0.0.1:9/" + std::to_string(group.GetChildren().size()) + ".rss");
        group.AddChild(c);
        return c;
    };
    std::vector<File> hostile = {
        {"mail.clm",
         {"Actions in all: 2",
          "Mails its items to: " + mail.substr(0, 60) + dots + mail.substr(mail.size() - 60) +
              " (feed \"First\")",
          "Starts the program: " + program + " (feed \"Second\")"},
         [&](CColumnGroup& group) {
             CRssColumn* first = column(group, "First");
             first->SetActions(false, false, true, false);
             first->SetMailAddress(mail);
             CRssColumn* second = column(group, "Second");
             second->SetActions(false, true, false, false);
             second->SetProgramPath(program);
         }},
        {"path.clm",
         {"Actions in all: 2",
          "Writes the file: " + path.substr(0, 60) + dots + path.substr(path.size() - 60) +
              " (feed \"First\")",
          "Starts the program: " + program + " (feed \"Second\")"},
         [&](CColumnGroup& group) {
             CRssColumn* first = column(group, "First");
             first->SetActions(true, false, false, false);
             first->SetAutosaveFile(path);
             CRssColumn* second = column(group, "Second");
             second->SetActions(false, true, false, false);
             second->SetProgramPath(program);
         }},
        {"forty.clm",
         {},
         [&](CColumnGroup& group) {
             for (int i = 0; i < 40; ++i) {
                 CRssColumn* c = column(group, "Feed " + std::to_string(i));
                 c->SetActions(false, true, false, false);
                 c->SetProgramPath(toolPath(i));
             }
         }},
    };
    hostile[2].lines.push_back("Actions in all: 40");
    for (int i = 0; i < 40; ++i)
        hostile[2].lines.push_back("Starts the program: " + toolPath(i) + " (feed \"Feed " +
                                   std::to_string(i) + "\")");

    std::vector<std::string> texts;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        std::string text;
        for (char c : d.Text(1001))
            if (c != '\r')
                text += c;
        texts.push_back(text);
        ::RedrawWindow(d.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        FrameFixture::Pump(200);
        SaveScreenShot(d.Hwnd(), "question-outside-actions-" + std::to_string(texts.size()));
        d.Click(IDNO);
    });
    DdeClient client;
    client.Initiate(frame.m_hWnd, "Glimmerpost", "system");
    ASSERT_EQ(client.initiateAcks, 1);
    for (File& f : hostile) {
        SCOPED_TRACE(f.name);
        CColumnGroup group;
        group.SetTitle(f.name);
        f.fill(group);
        const std::string clm = files.File(f.name);
        ASSERT_TRUE(CColumnSetWriter::WriteGroupSet(clm, group));
        const std::size_t asked = texts.size();
        const std::size_t before = frame.GetRoot().GetChildren().size();
        client.Execute(frame.m_hWnd, "[open(\"" + clm + "\")]");
        ASSERT_TRUE(PumpUntil([&] { return frame.GetRoot().GetChildren().size() > before; }));
        ASSERT_EQ(texts.size(), asked + 1);
        const std::string& text = texts.back();
        std::size_t from = 0;
        for (const std::string& line : f.lines) {
            const std::size_t at = text.find(line + "\n", from);
            ASSERT_NE(at, std::string::npos) << line << "\nin\n" << text;
            from = at + line.size();
        }
        EXPECT_NE(text.find("\nAllow these actions?", from), std::string::npos) << text;
    }
    frame.Engine().StopAllUpdates(false);
    ::PostMessageA(frame.m_hWnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.hwnd), 0);
    EXPECT_TRUE(PumpUntil([&] { return client.terminates == 1; }));
}

TEST_F(FrameShellTest, DdeCommandIsReadWithinItsMemory) {
    // No terminator in the block: the command ends with the block.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, 7);
    char* text = static_cast<char*>(::GlobalLock(memory));
    std::memcpy(text, "[open(\"", 7);
    ::GlobalUnlock(memory);
    const std::string command = CDdeServer::ReadCommand(memory);
    EXPECT_EQ(command.compare(0, 7, "[open(\""), 0);
    EXPECT_LE(command.size(), static_cast<std::size_t>(::GlobalSize(memory)));
    ::GlobalFree(memory);
    EXPECT_EQ(CDdeServer::ReadCommand(nullptr), "");
}

TEST_F(FrameShellTest, TrayClickRestoresTheWindow) {
    const UINT callback = frame.Shell().TrayIcon().CallbackMessage();
    ASSERT_NE(callback, 0u);
    frame.ShowWindow(SW_HIDE);
    FrameFixture::Pump(20);
    ASSERT_FALSE(frame.IsWindowVisible());
    // Another icon id is not ours.
    ::SendMessageA(frame.m_hWnd, callback, 7, WM_LBUTTONUP);
    EXPECT_FALSE(frame.IsWindowVisible());
    ::SendMessageA(frame.m_hWnd, callback, CTrayIcon::kIconId, WM_LBUTTONUP);
    FrameFixture::Pump(20);
    EXPECT_TRUE(frame.IsWindowVisible());
    frame.ShowWindow(SW_HIDE);
    ::SendMessageA(frame.m_hWnd, callback, CTrayIcon::kIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(frame.IsWindowVisible());
    // The tooltip follows the counts.
    frame.Shell().RefreshTrayTooltip();
    EXPECT_EQ(frame.Shell().TrayIcon().GetTooltip(), frame.Shell().GetTrayTooltip());
}

// The engine stops while an update runs, at the end of the session or at a close whose save
// failed (its box then stays on screen): the icon leaves the notification area, and neither
// the queue's tick, a hint nor a column file from the shell brings the icon back or adds to
// the tree that was just saved.
class FrameShellStopTest : public FrameShellTest {
protected:
    void SetUp() override {
        FrameShellTest::SetUp();
        ASSERT_TRUE(frame.Shell().TrayIcon().IsAdded()) << "the shell took no icon";
        feed = new CTestColumn();
        feed->SetId(1);
        frame.GetRoot().AddChild(feed);
        ASSERT_TRUE(frame.EnqueueColumn(feed));
        frame.Engine().RunScheduler(4);
        ASSERT_EQ(feed->GetUpdateState(), CColumn::RUNNING);
        FrameFixture::Pump(250); // the queue's timer is running
        CRssColumn column;
        column.SetTitle("Too late");
        column.SetUrl("http://127.0.0.1:9/late.rss");
        clm = files.File("late.clm");
        ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, column));
    }

    // Once the engine stopped.
    void ExpectNothingComesBack(const char* where) {
        EXPECT_FALSE(frame.Shell().TrayIcon().IsAdded()) << where;
        const std::string tooltip = frame.Shell().GetTrayTooltip();
        FrameFixture::Pump(600); // several ticks of the queue's timer, and the one-second tick
        frame.BroadcastHint(HINT_ALL_READ, feed); // the tooltip's unread count changes
        FrameFixture::Pump(50);
        EXPECT_FALSE(frame.Shell().TrayIcon().IsAdded()) << where << ": a ghost icon";
        EXPECT_FALSE(frame.Shell().IsTrayIconShown()) << where;
        EXPECT_EQ(frame.Shell().GetTrayTooltip(), tooltip) << where;

        // A column file the shell sends now is acknowledged, and left out of the saved tree.
        DdeClient client;
        client.Initiate(frame.m_hWnd, "Glimmerpost", "system");
        ASSERT_EQ(client.initiateAcks, 1) << where;
        client.Execute(frame.m_hWnd, "[open(\"" + clm + "\")]");
        ASSERT_TRUE(PumpUntil([&] { return client.executeAcks == 1; })) << where;
        FrameFixture::Pump(50);
        ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u) << where;
        EXPECT_EQ(frame.GetRoot().GetChildren()[0], feed) << where;
    }

    CTestColumn* feed = nullptr;
    std::string clm;
};

TEST_F(FrameShellStopTest, AfterTheSessionEndsTheIconStaysGoneAndColumnFilesAreNotOpened) {
    frame.SendMessage(WM_ENDSESSION, TRUE);
    ExpectNothingComesBack("end of the session");
}

TEST_F(FrameShellStopTest, WhileAFailedSaveIsToldAtCloseTheIconStaysGoneAndFilesAreNotOpened) {
    // A folder that cannot be written: the close tells of the failed saves in a box.
    frame.SetDataFolder(data.Path() + "\\no\\such\\folder\\");
    int boxes = 0;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (++boxes == 1)
                ExpectNothingComesBack("close with a failed save");
            d.Click(IDOK);
        });
        frame.SendMessage(WM_CLOSE);
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(frame.IsWindow());
}

// What the tray menu showed while it was open.
struct TrayMenuSeen {
    bool open = false;
    UINT offline = 0;
    UINT stopAll = 0;
};
TrayMenuSeen* g_trayMenu = nullptr;

void CALLBACK ReadTrayMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = nullptr;
    while ((popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr)))
        if (::IsWindowVisible(popup))
            break;
    if (!popup || !g_trayMenu)
        return;
    auto menu = reinterpret_cast<HMENU>(::SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
    g_trayMenu->open = true;
    g_trayMenu->offline = ::GetMenuState(menu, ID_OFFLINE_MODE, MF_BYCOMMAND);
    g_trayMenu->stopAll = ::GetMenuState(menu, ID_STOP_ALL, MF_BYCOMMAND);
    ::EndMenu();
}

TEST_F(FrameShellTest, TrayMenuShowsOfflineModeAndWhetherUpdatesCanBeStopped) {
    const bool wasOffline = CUpdateEngine::IsOffline();
    auto* feed = new CTestColumn();
    feed->SetId(1);
    frame.GetRoot().AddChild(feed);
    struct Case {
        bool offline;
        bool updating;
        bool offlineChecked;
        bool stopAllGreyed;
    } const cases[] = {
        {true, false, true, true},
        {false, true, false, false},
        {true, true, true, false},
        {false, false, false, true},
    };
    const UINT callback = frame.Shell().TrayIcon().CallbackMessage();
    for (const Case& c : cases) {
        CUpdateEngine::SetOffline(false);
        if (c.updating && feed->GetUpdateState() == CColumn::IDLE) {
            ASSERT_TRUE(frame.EnqueueColumn(feed));
        }
        if (!c.updating)
            frame.Engine().StopAllUpdates(false);
        CUpdateEngine::SetOffline(c.offline);
        FrameFixture::Pump(20);
        TrayMenuSeen seen;
        g_trayMenu = &seen;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadTrayMenu);
        ::SendMessageA(frame.m_hWnd, callback, CTrayIcon::kIconId, WM_RBUTTONDOWN);
        ::KillTimer(nullptr, timer);
        g_trayMenu = nullptr;
        FrameFixture::Pump(20);
        ASSERT_TRUE(seen.open) << "no tray menu";
        EXPECT_EQ((seen.offline & MF_CHECKED) != 0, c.offlineChecked) << c.offline << c.updating;
        EXPECT_EQ((seen.stopAll & MF_GRAYED) != 0, c.stopAllGreyed) << c.offline << c.updating;
    }
    frame.Engine().StopAllUpdates(false);
    CUpdateEngine::SetOffline(wasOffline);
}

} // namespace
