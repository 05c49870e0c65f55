// The folder a user copies, started as a user starts it: a copy of build/package/Glimmerpost
// (GP_PACKAGE_DIR names it) in a folder of its own, with a feed tree whose one column points
// at a server on 127.0.0.1. The window shows, the three plug-ins from its "Plugins" folder
// are loaded and kept, and the column's items are saved on close. Run by scripts/package.sh
// --start-check (and so by scripts/test.sh), not by ctest: it needs the package built first.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"
#include "tests/mainwindow/win/ProgramDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string WindowsPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string PackageFolder() {
    const char* given = std::getenv("GP_PACKAGE_DIR");
    return WindowsPath(given && *given ? given : GP_PACKAGE_DIR);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Full paths of the modules loaded in the process, lower-cased.
std::vector<std::string> LoadedModules(DWORD processId) {
    std::vector<std::string> names;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return names;
    HMODULE modules[512];
    DWORD needed = 0;
    if (::EnumProcessModules(process, modules, sizeof(modules), &needed)) {
        const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), 512);
        for (DWORD i = 0; i < count; ++i) {
            char path[MAX_PATH] = "";
            if (::GetModuleFileNameExA(process, modules[i], path, MAX_PATH))
                names.push_back(Lower(path));
        }
    }
    ::CloseHandle(process);
    return names;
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

const char kFeed[] = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Loopback</title>"
                     "<link>http://example.org/</link>"
                     "<item><title>First story</title><link>http://example.org/1</link>"
                     "<description>One</description></item>"
                     "<item><title>Second story</title><link>http://example.org/2</link>"
                     "<description>Two</description></item>"
                     "<item><title>Third story</title><link>http://example.org/3</link>"
                     "<description>Three</description></item>"
                     "</channel></rss>";

} // namespace

TEST(PackageStart, CopiedFolderShowsLoadsPluginsAndUpdatesAFeed) {
    const std::string package = PackageFolder();
    ASSERT_TRUE(FolderExists(package)) << package << ": run scripts/package.sh first";
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the user's own data folder exists: the program would not use ours";

    // What the user copies, copied.
    TestSupport::TempDir dir;
    const std::string folder = WindowsPath(dir.Path()) + "\\Glimmerpost";
    std::error_code ec;
    fs::copy(fs::u8path(package), fs::u8path(folder), fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string data = folder + "\\UserData";
    ASSERT_FALSE(FolderExists(data)) << "the package holds a data folder of its own";
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));

    CLoopbackHttpServer server(0);
    server.AddPage("/feed.xml", "application/rss+xml", kFeed);
    server.Start();

    CSettings settings;
    settings.lastVersionCheck = CurrentTime32(); // no version check in this run
    ASSERT_TRUE(settings.Save(data));
    CRssColumn::RegisterKind();
    {
        CColumnTree tree;
        auto* column = new CRssColumn;
        column->SetTitle("Loopback");
        column->SetUrl(server.Url("/feed.xml"));
        column->SetId(1);
        column->SetPeriod(0);
        column->SetUpdateOnStart(true);
        tree.GetRoot().AddChild(column);
        ASSERT_TRUE(SaveColumns(tree, data));
    }

    ProgramDriver::CProgram program;
    ASSERT_TRUE(program.Start(folder));
    HWND frame = program.WaitForFrame(30000);
    ASSERT_NE(frame, nullptr) << "the packaged program showed no window";

    // The host frees a library it does not keep: the three loaded from "Plugins" were kept.
    const std::vector<std::string> modules = LoadedModules(program.ProcessId());
    for (const char* plugin : {"Heronslip.dll", "Quarrytab.dll", "Wrenfold.dll"}) {
        const std::string path = Lower(folder + "\\Plugins\\" + plugin);
        EXPECT_NE(std::find(modules.begin(), modules.end(), path), modules.end())
            << plugin << " is not loaded";
    }

    ASSERT_TRUE(WaitFor([&] { return server.Requests("/feed.xml") > 0; }, 60000))
        << "the column was not updated";
    ::Sleep(2500); // the job merges and the scheduler retires it
    ::CreateDirectoryA(GP_SHOT_DIR, nullptr);
    ProgramDriver::SaveWindowShot(frame, std::string(GP_SHOT_DIR) + "\\package-start.bmp");
    ASSERT_TRUE(program.Close(frame));
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(30000, code)) << "WM_CLOSE did not end the program";
    EXPECT_EQ(code, 0u);
    server.Stop();

    CColumnTree saved;
    LoadColumns(saved, data);
    std::vector<CTreeEntry*> columns;
    saved.GetRoot().CollectColumns(columns);
    ASSERT_EQ(columns.size(), 1u);
    auto* column = dynamic_cast<CRssColumn*>(columns[0]);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetItemCount(), 3);
    EXPECT_GT(column->GetLastUpdateTime(), 0);
}
