#include "tests/mainwindow/win/ProgramDriver.h"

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

    ASSERT_TRUE(first.Close(frame));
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
        ASSERT_TRUE(again.Close(frame2));
        ASSERT_TRUE(again.WaitForExit(30000, code));
        EXPECT_EQ(code, 0u);
    }
}
