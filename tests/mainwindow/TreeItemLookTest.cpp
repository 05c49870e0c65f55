// How the trees show entries: texts with counts, bold, images by kind and state, the sorted
// order of children, the context menus, dropped texts and the tooltip.
#include "mainwindow/TreeItemLook.h"

#include "columns/CachePaths.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedListDocument.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/Charset.h"
#include "foundation/XmlTextTools.h"
#include "tests/mainwindow/TestColumn.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Tests the texts, bold state, images, sort order, context menu ids, dropped text handling and
// tooltips that the trees use for their entries. Rss builds a heap RSS column titled as given,
// with total items of which the first unread are unread. NamesNeverVanish follows a feed title
// through a merge from a cache file, the tree text, an OPML export and an import back into a new
// tree. The other tests call the look functions directly on test columns, groups and memory
// folders.
CRssColumn* Rss(const std::string& title, int unread, int total) {
    auto* column = new CRssColumn;
    column->SetTitle(title);
    std::vector<CItemRef> items;
    for (int i = 0; i < total; ++i) {
        CItemRef item = MakeItem();
        item->SetUnread(i < unread);
        items.push_back(item);
    }
    column->SetItems(items);
    // The counts read by TreeItemText and TreeItemBold in these tests come after this recount.
    column->Recount();
    return column;
}

TEST(TreeItemLookTest, TextAndBold) {
    std::unique_ptr<CRssColumn> one(Rss("News | Site", 1, 10));
    // An unread count above zero shows as unread/total, 1/10 here; with none unread only the total
    // appears, 10 below.
    EXPECT_EQ(TreeItemText(*one), "News | Site (1/10)");
    EXPECT_TRUE(TreeItemBold(*one));
    std::unique_ptr<CRssColumn> none(Rss("Quiet", 0, 10));
    EXPECT_EQ(TreeItemText(*none), "Quiet (10)");
    EXPECT_FALSE(TreeItemBold(*none));
    // A script column gets no counts and is never bold.
    CTestColumn script(ENTRY_SCRIPT_COLUMN);
    script.SetTitle("Search");
    EXPECT_EQ(TreeItemText(script), "Search");
    EXPECT_FALSE(TreeItemBold(script));
    CColumnGroup group;
    group.SetTitle("Group");
    // The group's counts come from its child: 2 unread of 3 gives (2/3) and makes the group bold.
    group.AddChild(Rss("a", 2, 3));
    EXPECT_EQ(TreeItemText(group), "Group (2/3)");
    EXPECT_TRUE(TreeItemBold(group));
    CMemoryFolder folder;
    folder.SetTitle("Saved");
    for (int i = 0; i < 12; ++i)
        folder.AddItem(MakeItem());
    // A memory folder shows only its item count, 12, and is not bold.
    EXPECT_EQ(TreeItemText(folder), "Saved (12)");
    EXPECT_FALSE(TreeItemBold(folder));
}

// A feed whose title arrives in letters the code page lacks (under the default code page,
// Windows-1252) is never shown nameless: the conversion keeps what it can of mixed text, and a
// title that would be only blanks gives way to the feed's address (for an item, its link).
// The export writes what the tree shows, and reading it back gives the same names.
TEST(TreeItemLookTest, NamesNeverVanish) {
    const struct {
        const char* title; // UTF-8, as the feed writes it inside <title>
        const char* shown; // the name, "@" for the feed's address (for an item, its link)
    } cases[] = {
        {"Daily News", "Daily News"},
        {"\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8 BBC", "BBC"},
        {"\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8", "@"},
        {"\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xB9", "@"},
        {"&#x41D;&#x43E;&#x432;&#x43E;&#x441;&#x442;&#x438;", "@"},
        {"&alefsym;&hearts; &rarr;", "@"},
        {"Caf&eacute; &alefsym; &amp; more", "Caf\xE9 & more"},
        {"&amp;alefsym; is written so", "&alefsym; is written so"},
    };
    // The temporary folder gets a Cache subfolder and becomes the cache data folder, so each
    // column's cache path below lies inside it.
    CRssColumn::RegisterKind();
    TestSupport::TempDir dir;
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path()) / "Cache");
    SetCacheDataFolder(dir.Path());
    int id = 1;
    for (const auto& c : cases) {
        const std::string url = "http://example.org/feed" + std::to_string(id);
        const std::string link = "http://example.org/item" + std::to_string(id);
        // "@" stands for the feed's own address, and for the item the item link, each made unique
        // by the id.
        const std::string name = std::string(c.shown) == "@" ? url : c.shown;
        const std::string itemName = std::string(c.shown) == "@" ? link : c.shown;

        CColumnTree tree;
        auto* column = new CRssColumn;
        column->SetId(id++);
        // A placeholder title that the merge has to replace with the feed's name.
        column->SetTitle("New RSS Feed");
        column->SetUrl(url);
        tree.GetRoot().AddChild(column);
        // The download converts the feed into the code page before the merge reads it.
        std::string feed = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                       "<rss version=\"2.0\"><channel><title>") +
                           c.title + "</title><link>http://example.org/</link><item><title>" +
                           c.title + "</title><link>" + link + "</link><description>" + c.title +
                           "</description></item></channel></rss>";
        // The text is turned into the display code page as a download would do it, so letters the
        // code page lacks are already lost before MergeFeed reads the file.
        ConvertCharset(feed, CharsetUtf8, GetDisplayCharset());
        ASSERT_TRUE(TestSupport::WriteFile(column->GetCachePath(), feed));
        ASSERT_EQ(column->MergeFeed(), ResultOk) << c.title;

        EXPECT_EQ(column->GetTitle(), name) << c.title;
        // The merged feed has one unread item of one.
        EXPECT_EQ(TreeItemText(*column), name + " (1/1)") << c.title;
        ASSERT_EQ(column->GetItems().size(), 1u);
        EXPECT_EQ(column->GetItems()[0]->GetTitle(), itemName) << c.title;

        const std::string opml = tree.MakeOpml();
        // The export has to hold the tree's name converted back to UTF-8 and escaped, and no empty
        // title anywhere.
        const std::string attribute =
            "title=\"" + XML::EscapeXmlAttribute(CodePageToUtf8(name, GetDisplayCharset())) + "\"";
        EXPECT_NE(opml.find(attribute), std::string::npos) << c.title << "\n" << opml;
        EXPECT_EQ(opml.find("title=\"\""), std::string::npos) << opml;

        CImportList list("Imported Feeds");
        ASSERT_TRUE(CFeedListDocument::Parse(opml, list, CFeedListDocument::KindOpmlOnly));
        CColumnTree again;
        again.ImportFeedList(list);
        std::vector<CTreeEntry*> columns;
        again.GetRoot().CollectColumns(columns);
        ASSERT_EQ(columns.size(), 1u);
        EXPECT_EQ(columns[0]->GetTitle(), name) << c.title;
        // The imported column has no items yet, so only a total of zero follows the name.
        EXPECT_EQ(TreeItemText(*columns[0]), name + " (0)") << c.title;
    }
}

TEST(TreeItemLookTest, ImagesByKindAndState) {
    std::unique_ptr<CRssColumn> rss(Rss("r", 0, 0));
    EXPECT_EQ(TreeItemImage(*rss).normal, TREE_IMAGE_RSS);
    // The site icon stands in for the RSS image only while the column is idle; a queued column
    // shows the busy image and a failed one the failed image even when an icon is given.
    EXPECT_EQ(TreeItemImage(*rss, 20).normal, 20); // the site icon of an idle column
    rss->SetUpdateState(CColumn::QUEUED);
    EXPECT_EQ(TreeItemImage(*rss, 20).normal, TREE_IMAGE_RSS_BUSY);
    rss->SetUpdateState(CColumn::IDLE);
    rss->SetLastResult(ResultNotFound);
    rss->SetError(true);
    EXPECT_EQ(TreeItemImage(*rss, 20).normal, TREE_IMAGE_RSS_FAILED);

    CTestColumn web(ENTRY_WEB_COLUMN);
    EXPECT_EQ(TreeItemImage(web).normal, TREE_IMAGE_WEB);
    web.SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(TreeItemImage(web).normal, TREE_IMAGE_WEB_BUSY);

    CColumnGroup root;
    // Id -1 gives the root image; the group with id 3 below shows the open image when selected and
    // updating images while any child runs.
    root.SetId(-1);
    EXPECT_EQ(TreeItemImage(root).normal, TREE_IMAGE_ROOT);
    CColumnGroup group;
    group.SetId(3);
    auto* busy = new CTestColumn;
    group.AddChild(busy);
    EXPECT_EQ(TreeItemImage(group).selected, TREE_IMAGE_GROUP_OPEN);
    busy->SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(TreeItemImage(group).normal, TREE_IMAGE_GROUP_UPDATING);
    EXPECT_EQ(TreeItemImage(group).selected, TREE_IMAGE_GROUP_UPDATING_OPEN);
    EXPECT_EQ(TreeItemImage(CTestColumn(ENTRY_SCRIPT_COLUMN)).normal, TREE_IMAGE_SCRIPT);
    EXPECT_EQ(TreeItemImage(CTestColumn(ENTRY_AGGREGATE_COLUMN)).normal, TREE_IMAGE_AGGREGATE);
    // A plug-in column shows its plug-in's icon, else the aggregate image; an aggregate column
    // has no icon of its own.
    EXPECT_EQ(TreeItemImage(CTestColumn(ENTRY_PLUGIN_COLUMN), 21).normal, 21);
    EXPECT_EQ(TreeItemImage(CTestColumn(ENTRY_PLUGIN_COLUMN)).normal, TREE_IMAGE_AGGREGATE);
    EXPECT_EQ(TreeItemImage(CTestColumn(ENTRY_AGGREGATE_COLUMN), 21).normal, TREE_IMAGE_AGGREGATE);
    EXPECT_EQ(TreeItemImage(CMemoryFolder()).normal, TREE_IMAGE_MEMORY_FOLDER);
}

TEST(TreeItemLookTest, SortedOrderOfChildren) {
    CColumnGroup groupB, groupA;
    groupB.SetTitle("B");
    groupA.SetTitle("A");
    CTestColumn script(ENTRY_SCRIPT_COLUMN), aggregate(ENTRY_AGGREGATE_COLUMN),
        web(ENTRY_WEB_COLUMN), rss(ENTRY_RSS_COLUMN);
    script.SetTitle("a script");
    aggregate.SetTitle("a filter");
    web.SetTitle("Zeta");
    rss.SetTitle("Alpha");
    std::vector<const CTreeEntry*> entries = {&script, &web, &groupB, &aggregate, &rss, &groupA};
    // stable_sort keeps entries that compare equal in their input order. The result puts groups
    // first, then the RSS and web columns, then the aggregate and the script; by title alone "a
    // filter" would come before "Alpha".
    std::stable_sort(entries.begin(), entries.end(), [](const CTreeEntry* a, const CTreeEntry* b) {
        return CompareTreeEntries(*a, *b) < 0;
    });
    std::vector<std::string> titles;
    for (const CTreeEntry* e : entries)
        titles.push_back(e->GetTitle());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"A", "B", "Alpha", "Zeta", "a filter", "a script"}));
}

TEST(TreeItemLookTest, MenusDroppedTextsAndTooltip) {
    CTestColumn rss(ENTRY_RSS_COLUMN);
    // No entry, a column, a column with the second argument true, a queued column, a group and an
    // aggregate column each get their own menu id.
    EXPECT_EQ(EntryMenuId(nullptr), 214);
    EXPECT_EQ(EntryMenuId(&rss), 300);
    EXPECT_EQ(EntryMenuId(&rss, true), 218);
    rss.SetUpdateState(CColumn::QUEUED);
    EXPECT_EQ(EntryMenuId(&rss), 255);
    CColumnGroup group;
    EXPECT_EQ(EntryMenuId(&group), 213);
    EXPECT_EQ(EntryMenuId(&static_cast<const CTreeEntry&>(CTestColumn(ENTRY_AGGREGATE_COLUMN))),
              397);

    // A dropped text is cut at its zero, at its first line and at the bound, and trimmed.
    const char text[] = "  http://example.com/feed.XML \r\nsecond line";
    // sizeof includes the final zero; the text stops at the line break and loses its blanks on
    // both sides.
    EXPECT_EQ(DroppedText(text, sizeof text), "http://example.com/feed.XML");
    std::string unterminated(5000, 'a');
    // With no zero and no line break, 5000 bytes are cut to the 2048-byte bound.
    EXPECT_EQ(DroppedText(unterminated.data(), unterminated.size()).size(), 2048u);
    const char zero[] = {'a', 'b', '\0', 'c'};
    EXPECT_EQ(DroppedText(zero, sizeof zero), "ab");
    EXPECT_EQ(DroppedText(nullptr, 10), "");
    // The extension check ignores case, as the upper-case XML shows.
    EXPECT_TRUE(IsFeedFileAddress("http://example.com/feed.XML"));
    EXPECT_TRUE(IsFeedFileAddress("http://example.com/a.rdf"));
    EXPECT_FALSE(IsFeedFileAddress("http://example.com/page.html"));

    // Last updated at 1000 with period 0, so the next update reads Manually.
    CTestColumn manual(ENTRY_RSS_COLUMN, 0, 1000);
    manual.SetTitle("Manual");
    std::string tip = TreeItemTooltip(manual);
    EXPECT_NE(tip.find("Manual\nLast Update: "), std::string::npos);
    EXPECT_NE(tip.find("\nNext Update: Manually"), std::string::npos);
    EXPECT_EQ(TreeItemTooltip(group), "");

    // Never updated: no date of 1970 on either line.
    for (int period : {0, 3600}) {
        // A last update time of 0 leaves the date blank; with a period of 3600 the next update
        // line is blank too.
        CTestColumn fresh(ENTRY_RSS_COLUMN, period, 0);
        fresh.SetTitle("Fresh");
        const std::string text = TreeItemTooltip(fresh);
        EXPECT_EQ(text.find("1970"), std::string::npos) << text;
        EXPECT_EQ(text, std::string("Fresh\nLast Update: \nNext Update: ") +
                            (period == 0 ? "Manually" : ""));
    }
}

} // namespace
