// The "Services" list: the search scripts beside the program, in file-name order, each with
// its title, and a script column made from the chosen one.
#include "columns/ScriptList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

TEST(ScriptList, ListsTheShippedScriptsByFileName) {
    CScriptList list;
    list.Load(TestSupport::DataPath("../../data/"));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetFiles()[0].title, "News search");
    EXPECT_EQ(list.GetFiles()[1].title, "Weather forecast");
    EXPECT_EQ(list.GetFiles()[2].title, "Encyclopedia search");

    std::unique_ptr<CScriptColumn> column = list.MakeColumn(0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetOwnTitle(), "News search");
    EXPECT_EQ(column->GetType(), ENTRY_SCRIPT_COLUMN);
    EXPECT_EQ(column->GetParameters().size(), 2u);
    EXPECT_FALSE(column->GetSearchTemplate().GetTokens().empty());
    EXPECT_EQ(list.MakeColumn(-1), nullptr);
    EXPECT_EQ(list.MakeColumn(3), nullptr);
}

TEST(ScriptList, LeavesOutWhatIsNoScript) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(dir.File("Scripts"));
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("Scripts/b.xml"),
                                       "<script><url>http://h/?[q]</url></script>"));
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("Scripts/a.xml"), "<script><name>A"));
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("Scripts/c.txt"), "<script/>"));
    CScriptList list;
    list.Load(dir.Path() + "/");
    // The cut file parses as far as it goes; the unnamed one is listed by its file name.
    for (const CScriptFile& file : list.GetFiles())
        EXPECT_NE(file.path.find(".xml"), std::string::npos);
    ASSERT_FALSE(list.GetFiles().empty());
    EXPECT_EQ(list.GetFiles().back().title, "b");

    // A script that went away after the listing gives no column.
    std::remove(dir.File("Scripts/b.xml").c_str());
    EXPECT_EQ(list.MakeColumn(list.GetCount() - 1), nullptr);

    CScriptList none;
    none.Load(dir.File("missing") + "/");
    EXPECT_EQ(none.GetCount(), 0);
}
