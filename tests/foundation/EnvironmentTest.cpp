/*
 * Checks the folder lookups. The program's own folder ends in a separator and exists. The data
 * folder is the program's folder under AppData when that exists, and otherwise UserData beside the
 * program. On POSIX the shell folder and Windows version queries report nothing.
 */
#include "foundation/Environment.h"
#include "foundation/FileHandle.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(Environment, ModuleFolderHoldsThisProgram) {
    const std::string folder = GetModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), kPathSeparator);
    EXPECT_TRUE(FolderExists(folder));
#ifdef _WIN32
    CFileHandle self;
    EXPECT_TRUE(self.OpenForRead(folder + "EnvironmentTest.exe"));
#endif
}

TEST(Environment, DataFolderFallsBackBesideTheProgram) {
    const std::string appData = GetShellFolder("AppData");
    const std::string own = appData + kPathSeparator + "Glimmerpost";
    if (appData.empty() || !FolderExists(own)) {
        EXPECT_EQ(GetDataFolder(), GetModuleFolder() + "UserData");
    } else {
        EXPECT_EQ(GetDataFolder(), own);
    }
}

#ifndef _WIN32
TEST(Environment, PosixHasNoShellFolders) {
    EXPECT_EQ(GetShellFolder("AppData"), "");
    int code = 0;
    EXPECT_FALSE(GetWindowsVersionCode(code));
    EXPECT_FALSE(IsWindowsXPOrLater());
}
#endif

} // namespace
