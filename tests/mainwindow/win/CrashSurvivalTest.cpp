// The real program killed (TerminateProcess, as kill -9) a few seconds after the user changed
// something, while a feed on 127.0.0.1 trickles its reply so an update is running the whole
// time; then started again and closed: each change is there. One row per kind of change: a
// memories folder made, all items of a feed marked read, a group made in the feed tree, a blog
// account entered in the blog editor's own Settings dialog.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"
#include "mainwindow/PeriodicSave.h"
#include "resources/BlogIds.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/mainwindow/win/ProgramDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kTrickleId = 1;
constexpr int kMarkedId = 2;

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

// The visible dialog of the process, waiting up to `ms` for one.
HWND WaitForDialog(DWORD processId, DWORD ms) {
    HWND dialog = nullptr;
    WaitFor(
        [&] {
            HWND found = nullptr;
            while ((found = ::FindWindowExA(nullptr, found, "#32770", nullptr))) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(found, &pid);
                if (pid == processId && ::IsWindowVisible(found)) {
                    dialog = found;
                    return true;
                }
            }
            return false;
        },
        ms);
    return dialog;
}

// The frame's command opens a name dialog: the name is typed and OK pressed.
::testing::AssertionResult NameThroughDialog(ProgramDriver::CProgram& program, HWND frame,
                                             int command, int editId, const char* name) {
    ::PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
    HWND dialog = WaitForDialog(program.ProcessId(), 20000);
    if (!dialog)
        return ::testing::AssertionFailure() << "no dialog for command " << command;
    if (!::SetDlgItemTextA(dialog, editId, name))
        return ::testing::AssertionFailure() << "the name box " << editId << " is missing";
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    if (!WaitFor([&] { return !::IsWindow(dialog); }, 20000))
        return ::testing::AssertionFailure() << "the dialog stayed open";
    return ::testing::AssertionSuccess();
}

// The top-level window of the process with the class, waiting up to `ms` for a visible one.
HWND WaitForWindowOfClass(DWORD processId, const char* className, DWORD ms) {
    HWND window = nullptr;
    WaitFor(
        [&] {
            HWND found = nullptr;
            while ((found = ::FindWindowExA(nullptr, found, className, nullptr))) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(found, &pid);
                if (pid == processId && ::IsWindowVisible(found)) {
                    window = found;
                    return true;
                }
            }
            return false;
        },
        ms);
    return window;
}

// The blog editor shown from the frame, its own Settings dialog filled in and OK pressed.
::testing::AssertionResult BlogAccountThroughEditor(ProgramDriver::CProgram& program, HWND frame) {
    ::PostMessageA(frame, WM_COMMAND, ID_TOOLS_BLOGGER, 0);
    HWND editor = WaitForWindowOfClass(program.ProcessId(), "BloggerFrame", 20000);
    if (!editor)
        return ::testing::AssertionFailure() << "the blog editor did not show";
    ::PostMessageA(editor, WM_COMMAND, ID_BLOG_SETTINGS, 0);
    HWND dialog = WaitForDialog(program.ProcessId(), 20000);
    if (!dialog)
        return ::testing::AssertionFailure() << "no Settings dialog in the editor";
    ::SendDlgItemMessageA(dialog, IDC_BLOG_TOOL, CB_SETCURSEL, 0, 0);    // built in
    ::SendDlgItemMessageA(dialog, IDC_BLOG_SERVICE, CB_SETCURSEL, 2, 0); // Movable Type
    const struct {
        int id;
        const char* text;
    } fields[] = {{IDC_BLOG_HOST, "blog.example.org"},
                  {IDC_BLOG_PAGE, "/mt/xmlrpc.cgi"},
                  {IDC_BLOG_USER, "editor-user"},
                  {IDC_BLOG_PASSWORD, "editor-secret"}};
    for (const auto& field : fields) {
        if (!::SetDlgItemTextA(dialog, field.id, field.text))
            return ::testing::AssertionFailure() << "the field " << field.id << " is missing";
    }
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    if (!WaitFor([&] { return !::IsWindow(dialog); }, 20000))
        return ::testing::AssertionFailure() << "the Settings dialog stayed open";
    return ::testing::AssertionSuccess();
}

bool HasBlogAccount(const std::string& data) {
    CSettings settings;
    settings.Load(data);
    const CSettings::Blogger& blog = settings.blogger;
    return blog.tool == "built in" && blog.service == "Movable Type" &&
           blog.host == "blog.example.org" && blog.page == "/mt/xmlrpc.cgi" &&
           blog.user == "editor-user" && blog.password == "editor-secret";
}

CItemRef UnreadItem(int n) {
    CItemRef item = MakeItem();
    item->SetTitle("Story " + std::to_string(n));
    item->SetLink("http://example.org/" + std::to_string(n));
    item->SetUnread(true);
    return item;
}

// A feed whose update never ends (updated at start) and a feed with three unread items that
// is never updated, selected at start; then `bulkFeeds` feeds of 100 items with 1 KB texts,
// which make a save of the tree long enough for a kill to land while it is written.
void PrepareDataFolder(const std::string& data, const CLoopbackHttpServer& server,
                       int bulkFeeds = 0) {
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    CSettings settings;
    settings.connections = 2;
    settings.lastVersionCheck = CurrentTime32(); // no version check in this run
    settings.lastId = kMarkedId;
    settings.markReadEnabled = false;
    ASSERT_TRUE(settings.Save(data));

    CColumnTree tree;
    auto* trickle = new CRssColumn;
    trickle->SetId(kTrickleId);
    trickle->SetTitle("Trickle");
    trickle->SetUrl(server.Url("/trickle.xml"));
    trickle->SetPeriod(0);
    trickle->SetUpdateOnStart(true);
    tree.GetRoot().AddChild(trickle);
    auto* marked = new CRssColumn;
    marked->SetId(kMarkedId);
    marked->SetTitle("Marked");
    marked->SetUrl(server.Url("/marked.xml"));
    marked->SetPeriod(0);
    marked->SetUpdateOnStart(false);
    marked->SetItems({UnreadItem(1), UnreadItem(2), UnreadItem(3)});
    marked->Recount();
    tree.GetRoot().AddChild(marked);
    const std::string text(1024, 'w');
    for (int f = 0; f < bulkFeeds; ++f) {
        auto* bulk = new CRssColumn;
        bulk->SetId(100 + f);
        bulk->SetTitle("Bulk " + std::to_string(f));
        bulk->SetUrl(server.Url("/bulk" + std::to_string(f) + ".xml"));
        bulk->SetPeriod(0);
        std::vector<CItemRef> items;
        for (int i = 0; i < 100; ++i) {
            CItemRef item = UnreadItem(f * 1000 + i);
            item->SetDescription(text);
            items.push_back(item);
        }
        bulk->SetItems(std::move(items));
        bulk->Recount();
        tree.GetRoot().AddChild(bulk);
    }
    ASSERT_TRUE(SaveColumns(tree, data));
}

bool HasMemoriesFolder(const std::string& data, const std::string& title) {
    CColumnGroup root;
    LoadMemories(root, data);
    std::vector<CTreeEntry*> folders;
    root.CollectColumnsOfType(ENTRY_MEMORY_FOLDER, folders);
    for (CTreeEntry* folder : folders) {
        if (folder->GetOwnTitle() == title)
            return true;
    }
    return false;
}

bool AllMarkedRead(const std::string& data) {
    CColumnTree tree;
    LoadColumns(tree, data);
    auto* marked = dynamic_cast<CRssColumn*>(tree.GetRoot().FindById(kMarkedId));
    if (!marked || marked->GetItems().size() != 3)
        return false;
    for (const CItemRef& item : marked->GetItems()) {
        if (item->IsUnread())
            return false;
    }
    return true;
}

// The tree file (or its backup) reads whole, with the marked feed in it, marked or not.
bool LoadsWhole(const std::string& data) {
    CColumnTree tree;
    const CTreeFileLoad result = LoadColumns(tree, data);
    return (result.status == CTreeFileLoad::Loaded ||
            result.status == CTreeFileLoad::LoadedBackup) &&
           !result.damaged && tree.GetRoot().FindById(kMarkedId) != nullptr;
}

bool HasGroup(const std::string& data, const std::string& title) {
    CColumnTree tree;
    LoadColumns(tree, data);
    return tree.FindGroupByTitle(title) != nullptr;
}

} // namespace

TEST(CrashSurvival, ChangesOfAFewSecondsAgoOutliveAKill) {
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the user's own data folder exists: the program would not use ours";
    CRssColumn::RegisterKind();

    struct Case {
        const char* name;
        std::function<::testing::AssertionResult(ProgramDriver::CProgram&, HWND)> change;
        DWORD settle; // how long after the change the program is killed
        std::function<bool(const std::string&)> kept;
        int bulkFeeds = 0;
    } const cases[] = {
        {"a memories folder",
         [](ProgramDriver::CProgram& program, HWND frame) {
             return NameThroughDialog(program, frame, ID_NEW_MEMORIES_CHANNEL, IDC_MEMORIES_NAME,
                                      "Kept Across");
         },
         CPeriodicSave::kSoonDelay + 3000,
         [](const std::string& data) { return HasMemoriesFolder(data, "Kept Across"); }},
        {"a feed marked read",
         [](ProgramDriver::CProgram&, HWND frame) {
             ::PostMessageA(frame, WM_COMMAND, ID_MARK_ALL_READ, 0);
             return ::testing::AssertionSuccess();
         },
         CPeriodicSave::kMarksGap + 3000, AllMarkedRead},
        {"a group made while a feed updates",
         [](ProgramDriver::CProgram& program, HWND frame) {
             return NameThroughDialog(program, frame, ID_NEW_GROUP, IDC_NAME_TEXT,
                                      "Made While Trickling");
         },
         CPeriodicSave::kSoonDelay + 3000,
         [](const std::string& data) { return HasGroup(data, "Made While Trickling"); }},
        // The save of a large tree is written by a worker after the marks: killed around and
        // during that write, the files still hold a whole tree.
        {"a feed marked read in a large tree, killed as its save is written",
         [](ProgramDriver::CProgram&, HWND frame) {
             ::PostMessageA(frame, WM_COMMAND, ID_MARK_ALL_READ, 0);
             return ::testing::AssertionSuccess();
         },
         CPeriodicSave::kMarksGap, LoadsWhole, 200},
        {"a feed marked read in a large tree, killed a little later",
         [](ProgramDriver::CProgram&, HWND frame) {
             ::PostMessageA(frame, WM_COMMAND, ID_MARK_ALL_READ, 0);
             return ::testing::AssertionSuccess();
         },
         CPeriodicSave::kMarksGap + 700, LoadsWhole, 200},
        // Settings are written at OK whichever dialog takes them.
        {"a blog account entered in the blog editor", BlogAccountThroughEditor, 3000,
         HasBlogAccount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoopbackHttpServer server(0);
        server.AddTricklePage("/trickle.xml", "application/rss+xml");
        server.Start();
        TestSupport::TempDir dir;
        const std::string folder = WindowsPath(dir.Path());
        const std::string data = folder + "\\UserData";
        ASSERT_TRUE(ProgramDriver::InstallProgram(folder));
        PrepareDataFolder(data, server, c.bulkFeeds);
        if (::testing::Test::HasFatalFailure())
            return;

        {
            ProgramDriver::CProgram program;
            ASSERT_TRUE(program.Start(folder));
            HWND frame = program.WaitForFrame(30000);
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(WaitFor([&] { return server.Requests("/trickle.xml") > 0; }, 30000))
                << "the trickling feed was never asked for";
            ASSERT_TRUE(c.change(program, frame));
            ::Sleep(c.settle);
            program.Kill();
        }
        EXPECT_TRUE(c.kept(data)) << "lost at the kill";

        // Started again and closed: the change was read back and written out again.
        ProgramDriver::CProgram again;
        ASSERT_TRUE(again.Start(folder));
        HWND frame = again.WaitForFrame(30000);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(again.Close(frame));
        DWORD code = 99;
        ASSERT_TRUE(again.WaitForExit(30000, code));
        EXPECT_EQ(code, 0u);
        server.Stop();
        EXPECT_TRUE(c.kept(data)) << "not there after the restart";
    }
}
