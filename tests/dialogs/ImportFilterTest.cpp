// What the import dialogs read and show: the filter predicates over candidates, the rows'
// texts, and the catalogue of default feed groups.
#include "dialogs/FeedCatalog.h"
#include "dialogs/ImportFilter.h"

#include "foundation/Charset.h"

#include <gtest/gtest.h>

// Each row runs PassesImportFilter on one entry, mode and text; matching is case-exact, so "Thumb"
// passes the Title mode while "thumb" does not.
TEST(ImportFilter, EachModeSearchesItsFieldsExactly) {
    // The constructor takes the site address, feed address, description and title in that order,
    // as the column texts and the "abcd" check below confirm.
    const CFeedDirectoryEntry full("http://site.example/", "http://site.example/rss",
                                   "Daily news about gardens", "Green Thumb");
    // Only the feed address is set here, and the Address mode searches the site address, so every
    // searching mode fails on this entry even with an empty text; only ImportFilterNone and the
    // unknown mode 17 let it through.
    const CFeedDirectoryEntry bare("", "http://bare.example/rss", "", "");
    struct Case {
        const CFeedDirectoryEntry* entry;
        int mode;
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {&full, ImportFilterTitle, "Thumb", true},
        {&full, ImportFilterTitle, "thumb", false}, // exact case
        {&full, ImportFilterTitle, "gardens", false},
        {&full, ImportFilterDescription, "gardens", true},
        {&full, ImportFilterDescription, "Thumb", false},
        {&full, ImportFilterAddress, "site.example", true},
        {&full, ImportFilterAddress, "/rss", false}, // the feed address is not searched
        {&full, ImportFilterAll, "gardens", true},   // the description alone
        {&full, ImportFilterAll, "Green", true},
        {&full, ImportFilterAll, "http://site", true},
        {&full, ImportFilterAll, "bees", false},
        {&full, ImportFilterNone, "bees", true},
        {&full, ImportFilterTitle, "", true},
        // Fields without text pass nothing but "No Filter", not even an empty filter text.
        {&bare, ImportFilterTitle, "", false},
        {&bare, ImportFilterDescription, "", false},
        {&bare, ImportFilterAddress, "", false},
        {&bare, ImportFilterAll, "", false},
        {&bare, ImportFilterNone, "", true},
        {&bare, 17, "x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesImportFilter(*c.entry, c.mode, c.text), c.passes)
            << c.mode << " '" << c.text << "'";

    // Column 0 shows the title, 1 the description and 2 the site address; the feed address has no
    // column of its own.
    EXPECT_EQ(ImportColumnText(full, 0), "Green Thumb");
    EXPECT_EQ(ImportColumnText(full, 1), "Daily news about gardens");
    EXPECT_EQ(ImportColumnText(full, 2), "http://site.example/");

    CFeedDirectoryList list;
    // The four strings land as site, feed, description and title, so reading the getters in that
    // order gives "abcd".
    AddFeedDirectoryEntry(list, "a", "b", "c", "d");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetSiteUrl() + list[0]->GetFeedUrl() + list[0]->GetDescription() +
                  list[0]->GetTitle(),
              "abcd");
}

TEST(FeedCatalog, ReadsTheGroupsInOrderAndNothingFromAMissingFile) {
    // The folder already ends in a backslash, and the catalogue lies in its base subfolder.
    EXPECT_EQ(FeedCatalogPath("C:\\Program Files\\Glimmerpost\\"),
              "C:\\Program Files\\Glimmerpost\\base\\base.xml");
    const std::vector<CFeedCatalogGroup> groups =
        ReadFeedCatalog(std::string(GP_TEST_DATA_DIR) + "/dialogs/base.xml");
    ASSERT_EQ(groups.size(), 4u); // the reader lower-cases names: GROUP is a group too
    EXPECT_EQ(groups[0].title, "News & Politics");
    EXPECT_EQ(groups[0].file, "news.xml");
    // The expected accented bytes are the CP1252 forms, so they are compared only when the system
    // charset is CP1252.
    if (GetSystemCharsetKind() == CharsetCp1252) {
        EXPECT_EQ(groups[1].title, "Caf\xE9 Culture");
        // The literal is split because "\xE9c" would be read as one hex escape, c being a hex
        // digit.
        EXPECT_EQ(groups[3].title, "T\xE9"
                                   "cnica");
    }
    EXPECT_EQ(groups[2].title, ""); // no title: an empty row
    EXPECT_EQ(groups[2].file, "untitled.xml");
    EXPECT_EQ(groups[3].file, "tech.xml");

    // A file that does not exist and a directory path both give an empty list instead of failing.
    EXPECT_TRUE(ReadFeedCatalog(std::string(GP_TEST_DATA_DIR) + "/dialogs/missing.xml").empty());
    EXPECT_TRUE(ReadFeedCatalog(std::string(GP_TEST_DATA_DIR) + "/dialogs/").empty());
}
