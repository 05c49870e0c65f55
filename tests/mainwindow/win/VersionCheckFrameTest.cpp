// The version check end to end inside the frame: the worker downloads the text from a server
// on 127.0.0.1, the frame offers the new version in a message box, and ticking "Don't tell me
// again" clears the setting.
#include <winsock2.h>

#include "columns/Settings.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/MainFrame.h"

#include <commctrl.h>
#include "tests/mainwindow/win/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The version file as the maker's server would serve it.
constexpr const char* kVersionPath = "/gpversion.txt";

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    MSG msg;
    while (!done()) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (static_cast<int>(end - ::GetTickCount()) <= 0)
            return false;
        ::Sleep(10);
    }
    return true;
}

class VersionCheckFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        g_Settings.warnNewVersion = true;
        g_Settings.lastVersionCheck = 0;
        frame.SetDataFolder(data.Path());
        RECT rc = {125, 80, 888, 671};
        ASSERT_TRUE(frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW));
    }
    void TearDown() override {
        if (frame.IsWindow())
            frame.DestroyWindow();
    }
    // Nothing a test saves may land in the user's own data folder.
    TestSupport::TempDir data;
    CMessageLoop loop;
    CMainFrame frame;
};

} // namespace

TEST_F(VersionCheckFrameTest, NewVersionIsOfferedAndCanBeSilenced) {
    CLoopbackHttpServer server(0);
    server.AddPage(kVersionPath, "text/plain", "2.6\r\nbuild 700\r\nFaster feeds\r\n");
    server.Start();
    frame.SetVersionAddress(server.Url(kVersionPath));
    std::string shown;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        shown = d.Text(IDMBTEXT);
        d.SetCheck(IDMBCHECK, true);
        d.Click(IDOK);
    });
    frame.StartVersionCheck();
    ASSERT_TRUE(
        PumpUntil([&] { return driver.DialogsSeen() > 0 && !g_Settings.warnNewVersion; }, 20000));
    EXPECT_EQ(server.Requests(kVersionPath), 1);
    EXPECT_NE(shown.find("Version: 2.6 build 700"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Faster feeds"), std::string::npos);
    EXPECT_GT(g_Settings.lastVersionCheck, 0);

    // Silenced: the next check asks nobody.
    frame.StartVersionCheck();
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(server.Requests(kVersionPath), 1);
}

TEST_F(VersionCheckFrameTest, SameVersionShowsNothing) {
    CLoopbackHttpServer server(0);
    server.AddPage(kVersionPath, "text/plain", "2.5.3\r\nbuild 646\r\nnothing\r\n");
    server.Start();
    frame.SetVersionAddress(server.Url(kVersionPath));
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDOK); });
    frame.StartVersionCheck();
    ASSERT_TRUE(PumpUntil([&] { return g_Settings.lastVersionCheck > 0; }, 20000));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(driver.DialogsSeen(), 0);
    EXPECT_TRUE(g_Settings.warnNewVersion);
}

// A version server that keeps the program waiting does not hold its closing: the window goes
// within a moment and the tree is written.
TEST_F(VersionCheckFrameTest, CloseDoesNotWaitForTheVersionServer) {
    CLoopbackHttpServer server(12000);
    server.AddPage(kVersionPath, "text/plain", "2.6\r\nbuild 700\r\nFaster feeds\r\n");
    server.Start();
    frame.SetVersionAddress(server.Url(kVersionPath));
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDOK); });
    frame.StartVersionCheck();
    ASSERT_TRUE(PumpUntil([&] { return server.MaxConcurrent() > 0; }, 20000));
    PumpUntil([] { return false; }, 500);
    const DWORD start = ::GetTickCount();
    frame.SendMessage(WM_CLOSE);
    const DWORD took = ::GetTickCount() - start;
    EXPECT_FALSE(frame.IsWindow());
    EXPECT_LT(took, 5000u);
    EXPECT_NE(::GetFileAttributesA(data.File("columns.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(driver.DialogsSeen(), 0);
}
