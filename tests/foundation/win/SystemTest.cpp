/*
 * Checks the Windows system helpers against the running machine. It covers the data folder choice
 * between an own folder under the user's application data and the module folder's UserData, and a
 * registry string round trip together with the reads that must be refused. It also covers the
 * taskbar edge worked out from the taskbar and work-area rectangles.
 */
#include "foundation/Environment.h"
#include "foundation/win/Registry.h"
#include "foundation/win/Taskbar.h"

#include <gtest/gtest.h>

namespace {

TEST(System, DataFolderPrefersApplicationData) {
    // The test prefix is private to the build tree, so making the folder here is harmless.
    const std::string appData = GetShellFolder("AppData");
    ASSERT_FALSE(appData.empty());
    const std::string own = appData + "\\Glimmerpost";
    // The test removes the folder afterwards only if it made it, so an existing folder is left
    // alone and only the first branch is checked in that case.
    const bool existed = FolderExists(own);
    if (!existed) {
        ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr));
    }
    EXPECT_EQ(GetDataFolder(), own);
    if (!existed) {
        RemoveDirectoryA(own.c_str());
        // Once the own folder is gone, the expected fallback is the module folder with "UserData"
        // appended, with no separator added by the test.
        EXPECT_EQ(GetDataFolder(), GetModuleFolder() + "UserData");
    }
    EXPECT_FALSE(GetStartupFolder().empty());
    int code = 0;
    // Only the success of the call is checked; the value written to code is not compared.
    EXPECT_TRUE(GetWindowsVersionCode(code));
    EXPECT_TRUE(IsWindowsXPOrLater());
}

TEST(System, RegistryStringsRoundTrip) {
    const std::string key = "Software\\GlimmerpostTest";
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, key, "Value", "text 1"));
    std::string out;
    EXPECT_TRUE(ReadRegistryString("Value", HKEY_CURRENT_USER, key, out));
    EXPECT_EQ(out, "text 1");
    // Longer than the 260 characters the reader takes: refused, not overrun.
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, key, "Long", std::string(400, 'x')));
    // The 400-character write must succeed and its read must fail, so the false comes from the
    // reader's length limit and not from a failed write.
    EXPECT_FALSE(ReadRegistryString("Long", HKEY_CURRENT_USER, key, out));
    EXPECT_FALSE(ReadRegistryString("Missing", HKEY_CURRENT_USER, key, out));
    EXPECT_FALSE(ReadRegistryString("Value", HKEY_CURRENT_USER, key + "\\Nowhere", out));
    // The Nowhere subkey is only read, never created, so the test key has no subkeys when it is
    // deleted.
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

TEST(System, TaskbarEdgeFromItsRectangle) {
    const RECT work = {0, 0, 1280, 994};
    struct Case {
        RECT taskbar;
        RECT workArea;
        int edge;
    };
    // Each taskbar shares one side with its work area; for example, the bottom case's bar spans y
    // 994 to 1024, right under a work area that ends at 994.
    const Case cases[] = {
        {{0, 994, 1280, 1024}, {0, 0, 1280, 994}, TaskbarBottom},
        {{0, 0, 1280, 30}, {0, 30, 1280, 1024}, TaskbarTop},
        {{0, 0, 60, 1024}, {60, 0, 1280, 1024}, TaskbarLeft},
        {{1220, 0, 1280, 1024}, {0, 0, 1220, 1024}, TaskbarRight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskbarEdgeOf(c.taskbar, c.workArea), c.edge);
    RECT area{};
    EXPECT_TRUE(GetMonitorWorkArea(work, area));
    // The error is cleared first so that the check below sees the error PlaceNearTaskbar set for
    // the null window, not one left by an earlier call.
    SetLastError(0);
    EXPECT_FALSE(PlaceNearTaskbar(nullptr, true, false));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

} // namespace
