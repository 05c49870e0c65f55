// The catalogue of default feed groups shipped in "base" beside the program: every group it
// offers names a set of that folder, and each set imports as its group of RSS feeds.
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/RssColumn.h"
#include "columns/WebColumn.h"
#include "dialogs/FeedCatalog.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
const std::string kBase = TestSupport::DataPath("../../data/base/");
}

TEST(FeedCatalogData, EveryOfferedGroupImportsAsItsFeeds) {
    CRssColumn::RegisterKind();
    CWebColumn::RegisterKind();
    CColumnXmlReader::Install();
    const std::vector<CFeedCatalogGroup> groups = ReadFeedCatalog(kBase + "base.xml");
    ASSERT_GE(groups.size(), 3u);
    std::set<std::string> files;
    for (const CFeedCatalogGroup& group : groups) {
        SCOPED_TRACE(group.file);
        EXPECT_FALSE(group.title.empty());
        // A plain name of the folder: the first-run import refuses anything else.
        EXPECT_EQ(group.file.find_first_of("\\/:"), std::string::npos);
        EXPECT_TRUE(files.insert(group.file).second) << "offered twice";

        CColumnTree tree;
        ASSERT_TRUE(tree.ImportXmlFile(kBase + group.file));
        ASSERT_EQ(tree.GetRoot().GetChildren().size(), 1u);
        CTreeEntry* imported = tree.GetRoot().GetChildren()[0];
        ASSERT_EQ(imported->GetType(), ENTRY_GROUP);
        EXPECT_EQ(imported->GetOwnTitle(), group.title);
        const auto& feeds = static_cast<CColumnGroup*>(imported)->GetChildren();
        EXPECT_GE(feeds.size(), 3u);
        std::set<std::string> addresses;
        for (CTreeEntry* feed : feeds) {
            ASSERT_EQ(feed->GetType(), ENTRY_RSS_COLUMN);
            const std::string url = static_cast<CRssColumn*>(feed)->GetUrl();
            EXPECT_TRUE(url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) << url;
            EXPECT_TRUE(addresses.insert(url).second) << url << " twice";
            EXPECT_FALSE(feed->GetOwnTitle().empty());
        }
    }
    // Every set of the folder is offered.
    for (const std::string& path : TestSupport::ListFiles(kBase)) {
        const std::string name = path.substr(path.find_last_of("/\\") + 1);
        if (name != "base.xml") {
            EXPECT_TRUE(files.count(name)) << name << " is not in the catalogue";
        }
    }
}
