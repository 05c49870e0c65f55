#include "tests/mainwindow/win/ProgramDriver.h"

#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string WindowsPath(std::string path) {
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int CountFrames() {
    int count = 0;
    HWND found = nullptr;
    while ((found = ::FindWindowExA(nullptr, found, kMainFrameClassName, nullptr)))
        ++count;
    return count;
}

// The visible dialog of the process (a message box or a dialog), waiting up to `ms` for one.
HWND WaitForDialog(DWORD processId, DWORD ms) {
    const DWORD end = ::GetTickCount() + ms;
    do {
        HWND found = nullptr;
        while ((found = ::FindWindowExA(nullptr, found, "#32770", nullptr))) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(found, &pid);
            if (pid == processId && ::IsWindowVisible(found))
                return found;
        }
        ::Sleep(50);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
    return nullptr;
}

// A close that comes while the first run's offer of feeds is open waits for the offer: the
// frame is neither saved nor destroyed under its dialog. Cancel then lets the close go on.
void CloseThroughTheFirstRunOffer(ProgramDriver::CProgram& program, HWND frame) {
    HWND offer = WaitForDialog(program.ProcessId(), 10000);
    ASSERT_TRUE(program.Close(frame));
    if (!offer)
        return;
    ::Sleep(1000);
    EXPECT_FALSE(program.HasEnded()) << "the frame closed under its open dialog";
    EXPECT_TRUE(::IsWindow(offer));
    ::PostMessageA(offer, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

// One start with an empty data folder: the frame appears at its place, a second start ends at
// once without a second window, WM_CLOSE ends the program and leaves its folders and settings.
TEST(Startup, SingleInstanceShowsTheFrameAndClosesCleanly) {
    ASSERT_EQ(CountFrames(), 0) << "another copy is running in this prefix";
    // Data goes beside the program only while the user's own data folder does not exist.
    std::string appData = GetShellFolder("AppData");
    bool besideProgram = appData.empty() || !FolderExists(appData + "\\Glimmerpost");

    TestSupport::TempDir dir;
    std::string folder = WindowsPath(dir.Path());
    ASSERT_TRUE(ProgramDriver::InstallProgram(folder));

    ProgramDriver::CProgram first;
    ASSERT_TRUE(first.Start(folder));
    HWND frame = first.WaitForFrame(30000);
    ASSERT_NE(frame, nullptr);
    RECT rc;
    ::GetWindowRect(frame, &rc);
    EXPECT_EQ(rc.left, 125);
    EXPECT_EQ(rc.top, 80);
    EXPECT_EQ(rc.right, 888);
    EXPECT_EQ(rc.bottom, 671);
    char title[64] = {};
    ::GetWindowTextA(frame, title, sizeof(title));
    EXPECT_STREQ(title, "Glimmerpost 2.5.3 build 646");

    ::Sleep(500); // let it paint
    ProgramDriver::SaveWindowShot(frame, WindowsPath(GP_SHOT_DIR) + "\\mainframe.bmp");

    ProgramDriver::CProgram second;
    ASSERT_TRUE(second.Start(folder));
    DWORD code = 99;
    ASSERT_TRUE(second.WaitForExit(10000, code)) << "the second copy kept running";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(CountFrames(), 1);
    EXPECT_FALSE(first.HasEnded());

    CloseThroughTheFirstRunOffer(first, frame);
    ASSERT_TRUE(first.WaitForExit(30000, code)) << "WM_CLOSE did not end the program";
    EXPECT_EQ(code, 0u);

    EXPECT_TRUE(Exists(folder + "\\Feeds"));
    if (besideProgram) {
        EXPECT_TRUE(Exists(folder + "\\UserData\\Cache"));
        EXPECT_TRUE(Exists(folder + "\\UserData\\IconCache"));
        EXPECT_TRUE(Exists(folder + "\\UserData\\settings.xml"));
        // The trees are written on close, empty as they are.
        EXPECT_TRUE(Exists(folder + "\\UserData\\columns.dat"));
        EXPECT_TRUE(Exists(folder + "\\UserData\\memories.dat"));

        // And read back by the next start, which closes cleanly again.
        ProgramDriver::CProgram again;
        ASSERT_TRUE(again.Start(folder));
        HWND frame2 = again.WaitForFrame(30000);
        ASSERT_NE(frame2, nullptr);
        CloseThroughTheFirstRunOffer(again, frame2);
        ASSERT_TRUE(again.WaitForExit(30000, code));
        EXPECT_EQ(code, 0u);
    }
}

namespace {

// Every text of the dialog's controls, one after the other.
std::string DialogText(HWND dialog) {
    std::string text;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char buffer[1024] = {};
        ::GetWindowTextA(child, buffer, sizeof(buffer));
        text += buffer;
        text += '\n';
    }
    return text;
}

std::string FileBytes(const std::string& path) {
    return TestSupport::ReadFile(path);
}

} // namespace

// Another program held "columns.dat" while the program started: the empty tree was taken for
// a first run and written over both copies. Now the start says so, the user may go on without
// the tree, and neither copy is written over.
TEST(Startup, HeldTreeFileIsReportedAndNeverSavedOver) {
    ASSERT_EQ(CountFrames(), 0) << "another copy is running in this prefix";
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the data folder of this prefix is not beside the program";

    TestSupport::TempDir dir;
    const std::string folder = WindowsPath(dir.Path());
    ASSERT_TRUE(ProgramDriver::InstallProgram(folder));
    const std::string data = folder + "\\UserData";
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    // Whatever the two copies hold, only a read may change them.
    const std::string columns = data + "\\columns.dat";
    const std::string backup = data + "\\columns.bak";
    ASSERT_TRUE(TestSupport::WriteFile(columns, "the user's tree, six columns and thirty items"));
    ASSERT_TRUE(TestSupport::WriteFile(backup, "the tree before it"));

    ProgramDriver::CProgram program;
    DWORD code = 99;
    {
        // Held without sharing, as a scanner or a copy program may hold it.
        HANDLE held = ::CreateFileA(columns.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(program.Start(folder));
        HWND box = WaitForDialog(program.ProcessId(), 30000);
        if (!box)
            ::CloseHandle(held);
        ASSERT_NE(box, nullptr) << "the start said nothing of the held file";
        const std::string text = DialogText(box);
        EXPECT_NE(text.find("cannot be read"), std::string::npos) << text;
        EXPECT_NE(text.find("columns.dat"), std::string::npos) << text;
        ::Sleep(300); // let it paint
        ProgramDriver::SaveWindowShot(box, WindowsPath(GP_SHOT_DIR) + "\\held-tree-file.bmp");
        // Retry while it is still held asks again; Cancel goes on without the tree.
        ::PostMessageA(box, WM_COMMAND, IDRETRY, 0);
        ::Sleep(500);
        HWND again = WaitForDialog(program.ProcessId(), 30000);
        ASSERT_NE(again, nullptr);
        ::PostMessageA(again, WM_COMMAND, IDCANCEL, 0);

        HWND frame = program.WaitForFrame(30000);
        ASSERT_NE(frame, nullptr);
        // No first-run offer follows: the tree is on disk, only unreadable now.
        ::Sleep(1000);
        HWND offer = WaitForDialog(program.ProcessId(), 1000);
        EXPECT_EQ(offer, nullptr) << DialogText(offer);
        if (offer)
            ::PostMessageA(offer, WM_COMMAND, IDCANCEL, 0);

        // Closing still held: the save is refused and said to be.
        ASSERT_TRUE(program.Close(frame));
        HWND failed = WaitForDialog(program.ProcessId(), 30000);
        ASSERT_NE(failed, nullptr);
        EXPECT_NE(DialogText(failed).find("columns.dat"), std::string::npos);
        ::PostMessageA(failed, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(program.WaitForExit(30000, code));
        ::CloseHandle(held);
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(FileBytes(columns), "the user's tree, six columns and thirty items");
    EXPECT_EQ(FileBytes(backup), "the tree before it");
    EXPECT_FALSE(Exists(data + "\\columns.damaged"));
    EXPECT_FALSE(Exists(data + "\\columnstemp.dat"));
}

// "Open with" starts a second copy with the column file while the program runs: the running
// copy opens it as it opens one the shell sends, asking first about the program the column
// would start; the second copy ends without a window of its own.
TEST(Startup, SecondCopyHandsItsColumnFileToTheRunningOne) {
    ASSERT_EQ(CountFrames(), 0) << "another copy is running in this prefix";
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the data folder of this prefix is not beside the program";
    CRssColumn::RegisterKind();

    TestSupport::TempDir dir;
    const std::string folder = WindowsPath(dir.Path());
    ASSERT_TRUE(ProgramDriver::InstallProgram(folder));
    const std::string data = folder + "\\UserData";
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    {
        // A feed already there (no first-run offer) and no version check in this run.
        CSettings settings;
        settings.lastVersionCheck = CurrentTime32();
        ASSERT_TRUE(settings.Save(data));
        CColumnTree tree;
        auto* there = new CRssColumn;
        there->SetId(1);
        there->SetTitle("Already There");
        there->SetUrl("http://127.0.0.1:9/there.rss");
        there->SetUpdateOnStart(false);
        tree.GetRoot().AddChild(there);
        ASSERT_TRUE(SaveColumns(tree, data));
    }
    CRssColumn column;
    column.SetTitle("Handed Over");
    column.SetUrl("http://127.0.0.1:9/handed.rss");
    column.SetActions(false, true, false, false);
    column.SetProgramPath("C:\\windows\\system32\\cmd.exe /c echo handed");
    const std::string clm = folder + "\\handed over.clm";
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, column));

    ProgramDriver::CProgram first;
    ASSERT_TRUE(first.Start(folder));
    HWND frame = first.WaitForFrame(30000);
    ASSERT_NE(frame, nullptr);

    ProgramDriver::CProgram second;
    ASSERT_TRUE(second.Start(folder, "\"" + clm + "\""));
    DWORD code = 99;
    ASSERT_TRUE(second.WaitForExit(30000, code)) << "the second copy kept running";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(CountFrames(), 1);

    // The question the shell's road asks, in the running copy; No adds the feed without it.
    HWND box = WaitForDialog(first.ProcessId(), 30000);
    ASSERT_NE(box, nullptr) << "the running copy did not take the file";
    const std::string text = DialogText(box);
    EXPECT_NE(text.find("Starts the program: C:\\windows\\system32\\cmd.exe /c echo handed"),
              std::string::npos)
        << text;
    ::PostMessageA(box, WM_COMMAND, IDNO, 0);
    ::Sleep(1000);
    ASSERT_TRUE(first.Close(frame));
    ASSERT_TRUE(first.WaitForExit(30000, code));
    EXPECT_EQ(code, 0u);

    CColumnTree tree;
    LoadColumns(tree, data);
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 2u);
    const auto* added = dynamic_cast<const CRssColumn*>(tree.GetRoot().GetChildren()[1]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetOwnTitle(), "Handed Over");
    EXPECT_TRUE(added->GetProgramPath().empty());
}

// A start on an entry that shows the other layout (the newspaper, as script columns and
// columns set to it do) happens while the frame is made, before its splitters have their size:
// the item list's width the user set survives that start and the next ones.
TEST(Startup, TheItemListKeepsItsWidthThroughStartsOnANewspaperEntry) {
    ASSERT_EQ(CountFrames(), 0) << "another copy is running in this prefix";
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the data folder of this prefix is not beside the program";

    TestSupport::TempDir dir;
    const std::string folder = WindowsPath(dir.Path());
    ASSERT_TRUE(ProgramDriver::InstallProgram(folder));
    const std::string data = folder + "\\UserData";
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    {
        CSettings settings;
        settings.lastVersionCheck = CurrentTime32();
        settings.twoPaneMode = 1;
        settings.columnItemsPos = 250;
        settings.lastId = 1;
        ASSERT_TRUE(settings.Save(data));
        CColumnTree tree;
        auto* paper = new CRssColumn;
        paper->SetId(1);
        paper->SetTitle("Read As A Newspaper");
        paper->SetUrl("http://127.0.0.1:9/paper.rss");
        paper->SetUpdateOnStart(false);
        paper->SetViewMode(0);
        tree.GetRoot().AddChild(paper);
        ASSERT_TRUE(SaveColumns(tree, data));
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramDriver::CProgram program;
        ASSERT_TRUE(program.Start(folder));
        HWND frame = program.WaitForFrame(30000);
        ASSERT_NE(frame, nullptr);
        ::Sleep(1500);
        ASSERT_TRUE(program.Close(frame));
        DWORD code = 99;
        ASSERT_TRUE(program.WaitForExit(30000, code));
        EXPECT_EQ(code, 0u);
        CSettings saved;
        saved.Load(data);
        EXPECT_EQ(saved.columnItemsPos, 250);
        EXPECT_EQ(saved.lastId, 1);
    }
}
