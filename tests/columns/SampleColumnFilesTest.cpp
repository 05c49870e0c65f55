// The column files shipped in "Columns" beside the program open through the column-file reader
// the "Open" command uses, each as the kind of column it was written as.
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/RssColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "foundation/UrlParts.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps only entries whose names end in ".clm". The length test above four also leaves out a name
// that is just ".clm".
std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    for (const std::string& file :
         TestSupport::ListFiles(TestSupport::DataPath("../../data/Columns")))
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".clm") == 0)
            files.push_back(file);
    return files;
}

bool IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

class SampleColumnFiles : public ::testing::Test {
protected:
    // Both column kinds are registered and the XML reader installed before each test, so
    // LoadXmlFile can build either kind from a file.
    void SetUp() override {
        CRssColumn::RegisterKind();
        CWebColumn::RegisterKind();
        CColumnXmlReader::Install();
    }
};

} // namespace

// Any entry that is not an RSS column must be a web column. A third kind stops this file's checks
// at the ASSERT rather than being counted.
TEST_F(SampleColumnFiles, EachOpensAsTheColumnItDescribes) {
    const std::vector<std::string> files = SampleFiles();
    // Needing at least three files makes an empty or moved folder fail here instead of passing an
    // empty loop.
    ASSERT_GE(files.size(), 3u);
    int rss = 0, web = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        CColumnTree tree;
        CTreeEntry* entry = tree.LoadXmlFile(file);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->GetOwnTitle().empty());
        // Loading one file must add exactly one child under the root, and that child must be the
        // entry returned.
        ASSERT_EQ(tree.GetRoot().GetChildren().size(), 1u);
        EXPECT_EQ(tree.GetRoot().GetChildren()[0], entry);
        if (entry->GetType() == ENTRY_RSS_COLUMN) {
            ++rss;
            EXPECT_TRUE(IsWebAddress(static_cast<CRssColumn*>(entry)->GetUrl()));
        } else {
            ASSERT_EQ(entry->GetType(), ENTRY_WEB_COLUMN);
            ++web;
            auto* column = static_cast<CWebColumn*>(entry);
            EXPECT_TRUE(IsWebAddress(column->GetUrl()));
            // Shipped web columns must carry template version 135, the version the pattern tests
            // in this suite parse with.
            EXPECT_EQ(column->GetTemplateVersion(), 135);
            ASSERT_FALSE(column->GetSearchTemplates().empty());
            EXPECT_FALSE(column->GetOutputTemplates().empty());
        }
    }
    // Each kind must occur at least once, so neither branch above goes unchecked.
    EXPECT_GE(rss, 1);
    EXPECT_GE(web, 1);
}
