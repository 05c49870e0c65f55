// The whole road in the real program: a prepared "columns.dat" whose RSS columns point at a
// server on 127.0.0.1; the program queues them (at start and by the due check), updates never
// more at once than "connections", and writes the new items on WM_CLOSE.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"
#include "tests/mainwindow/win/ProgramDriver.h"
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

std::string Feed(int n) {
    std::string items;
    for (int i = 0; i < 3; ++i) {
        std::string id = std::to_string(n) + "-" + std::to_string(i);
        items += "<item><title>Story " + id + "</title><link>http://example.org/" + id +
                 "</link><description>Text " + id + "</description></item>";
    }
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed " + std::to_string(n) +
           "</title><link>http://example.org/</link>" + items + "</channel></rss>";
}

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    while (!done()) {
        if (static_cast<int>(end - ::GetTickCount()) <= 0)
            return false;
        ::Sleep(50);
    }
    return true;
}

} // namespace

TEST(EndToEnd, UpdatesRssColumnsFromALoopbackServerAndSavesOnClose) {
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost"))
        GTEST_SKIP() << "the user's own data folder exists: the program would not use ours";

    const int kColumns = 5;
    CLoopbackHttpServer server(400);
    for (int i = 0; i < kColumns; ++i)
        server.AddPage("/feed" + std::to_string(i) + ".xml", "application/rss+xml", Feed(i));
    server.Start();

    TestSupport::TempDir dir;
    std::string folder = WindowsPath(dir.Path());
    std::string data = folder + "\\UserData";
    ASSERT_TRUE(ProgramDriver::InstallProgram(folder));
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));

    CSettings settings;
    settings.connections = 2;
    settings.lastVersionCheck = CurrentTime32(); // no version check in this run
    ASSERT_TRUE(settings.Save(data));

    CRssColumn::RegisterKind();
    {
        CColumnTree tree;
        for (int i = 0; i < kColumns; ++i) {
            auto* column = new CRssColumn;
            column->SetTitle("Column " + std::to_string(i));
            column->SetUrl(server.Url("/feed" + std::to_string(i) + ".xml"));
            column->SetId(i + 1);
            // Three are updated at start, two found due (never updated) by the due check.
            column->SetPeriod(i < 3 ? 0 : 3600);
            column->SetUpdateOnStart(i < 3);
            tree.GetRoot().AddChild(column);
        }
        ASSERT_TRUE(SaveColumns(tree, data));
    }

    ProgramDriver::CProgram program;
    ASSERT_TRUE(program.Start(folder));
    HWND frame = program.WaitForFrame(30000);
    ASSERT_NE(frame, nullptr);
    auto allFetched = [&] {
        for (int i = 0; i < kColumns; ++i) {
            if (server.Requests("/feed" + std::to_string(i) + ".xml") == 0)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(WaitFor(allFetched, 60000)) << "not every column was updated";
    ::Sleep(3000); // the last jobs merge and the scheduler retires them
    ASSERT_TRUE(program.Close(frame));
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(30000, code));
    EXPECT_EQ(code, 0u);
    server.Stop();

    // Three columns queued at start and replies that take 400 ms: two run side by side, never
    // a third.
    EXPECT_EQ(server.MaxConcurrent(), 2);
    for (int i = 0; i < kColumns; ++i)
        EXPECT_EQ(server.Requests("/feed" + std::to_string(i) + ".xml"), 1) << i;

    CColumnTree saved;
    LoadColumns(saved, data);
    std::vector<CTreeEntry*> columns;
    saved.GetRoot().CollectColumns(columns);
    ASSERT_EQ(columns.size(), static_cast<size_t>(kColumns));
    for (CTreeEntry* entry : columns) {
        auto* column = dynamic_cast<CRssColumn*>(entry);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetItemCount(), 3) << column->GetUrl();
        EXPECT_GT(column->GetLastUpdateTime(), 0);
    }
    EXPECT_NE(::GetFileAttributesA((data + "\\memories.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    std::string written = TestSupport::ReadFile(data + "\\settings.xml");
    EXPECT_NE(written.find("<connections>2</connections>"), std::string::npos);
}
