// Feed lists in and out: the OPML, OCS and item-list readers, the choice between them, the
// OPML export read back into the same tree, sets and column files written and read again, and
// the file names made from typed addresses and titles.
#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/ExchangeFileNames.h"
#include "columns/FeedListDocument.h"
#include "columns/OcsReader.h"
#include "columns/RssColumn.h"
#include "columns/WebColumn.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// "folder/sub|title|feed|page|description" per candidate, in document order.
std::vector<std::string> Flatten(const CImportList& list, const std::string& path = "") {
    std::vector<std::string> out;
    for (const CFeedDirectoryEntry& entry : list.GetEntries())
        out.push_back(path + "|" + entry.GetTitle() + "|" + entry.GetFeedUrl() + "|" +
                      entry.GetSiteUrl() + "|" + entry.GetDescription());
    for (const auto& sub : list.GetLists()) {
        const std::vector<std::string> inner =
            Flatten(*sub, path.empty() ? sub->GetName() : path + "/" + sub->GetName());
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

// Groups as "name(...)", RSS columns as "title=url", other columns as "?".
std::string Shape(const CColumnGroup& group) {
    std::string out;
    for (const CTreeEntry* child : group.GetChildren()) {
        if (!out.empty())
            out += ",";
        if (child->GetType() == ENTRY_GROUP)
            out +=
                child->GetOwnTitle() + "(" + Shape(static_cast<const CColumnGroup&>(*child)) + ")";
        else if (child->GetType() == ENTRY_RSS_COLUMN)
            out += child->GetTitle() + "=" + static_cast<const CRssColumn&>(*child).GetUrl();
        else
            out += "?";
    }
    return out;
}

CColumnGroup* AddGroup(CColumnGroup& parent, std::int32_t id, const std::string& title) {
    auto* group = new CColumnGroup;
    group->SetId(id);
    group->SetTitle(title);
    parent.AddChild(group);
    return group;
}

CRssColumn* AddRss(CColumnGroup& parent, std::int32_t id, const std::string& title,
                   const std::string& url) {
    auto* column = new CRssColumn;
    column->SetId(id);
    column->SetTitle(title);
    column->SetUrl(url);
    parent.AddChild(column);
    return column;
}

class FeedList : public ::testing::Test {
protected:
    void SetUp() override {
        CRssColumn::RegisterKind();
        CWebColumn::RegisterKind();
    }
};

TEST_F(FeedList, OpmlOutlinesBecomeCandidatesAndFolders) {
    const std::string text =
        "<?xml version='1.0'?><opml version='1.0'><head><title>t</title></head><body>"
        "<outline text='A &amp; B' title='ignored' xmlUrl=' http://a/rss?x=1&amp;y=2 '"
        " htmlUrl='http://a/' description='about a'/>"
        "<outline title='Only title' xmlUrl='http://b/'/>"
        "<outline text='No address' xmlUrl='' htmlUrl='http://page/'/>"
        "<outline text='Folder'><!-- a comment -->"
        "  <outline text='Inner' title='Named by title'><outline text='c' xmlUrl='http://c/'/>"
        "  </outline>"
        "  <outline text='d' xmlUrl='http://d/'/></outline>"
        "<outline><outline text='lost' xmlUrl='http://lost/'/></outline>"
        "<outline text='commented' xmlUrl='http://e/'><!-- not a child element --></outline>"
        "</body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(text, list));
    const std::vector<std::string> expected = {
        "|A & B|http://a/rss?x=1&y=2|http://a/|about a",
        "|Only title|http://b/||",
        "|commented|http://e/||",
        "Folder|d|http://d/||",
        "Folder/Named by title|c|http://c/||",
    };
    EXPECT_EQ(Flatten(list), expected);
    EXPECT_EQ(list.CountEntries(), 5u);
    // Document order across folders and feeds.
    std::vector<const CFeedDirectoryEntry*> all;
    list.CollectEntries(all);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[2]->GetTitle(), "c");
    EXPECT_EQ(all[3]->GetTitle(), "d");
    EXPECT_EQ(all[4]->GetTitle(), "commented");
}

TEST_F(FeedList, TheReaderIsChosenByTheDocument) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"item list",
         "<feedlists><item><url>http://p/</url><title>P</title><link>http://p/rss</link></item>"
         "<item><url>http://m/</url><title>Moreover</title><link>http://m/rss</link></item>"
         "<item><url>http://n/</url><title>NewsIsFree</title><link>http://n/rss</link></item>"
         "<item><url>http://q/</url><title>no link</title></item>"
         "<outline text='x' xmlUrl='http://x/'/></feedlists>",
         true,
         {"|P|http://p/rss|http://p/|"}},
        {"ocs",
         "<rdf:RDF><rdf:description about='http://site/'><dc:title>Site</dc:title>"
         "<dc:description>All of it</dc:description>"
         "<rdf:description about='http://site/a.rss'><ocs:format>"
         "http://my.example.com/publish/formats/rss-0.91.dtd</ocs:format></rdf:description>"
         "<rdf:description about='http://site/b.rss'><ocs:format>"
         "http://other.example.net/publish/formats/rss-0.91.dtd</ocs:format></rdf:description>"
         "<rdf:description about='http://site/c.rdf'><ocs:format>"
         "http://purl.org/rss/1.0/</ocs:format></rdf:description></rdf:description>"
         "<rdf:description about=''><dc:title>no address</dc:title></rdf:description>"
         "<rdf:description rdf:about='http://two/'><dc:title>Two</dc:title>"
         "<rdf:description rdf:about='http://two/rss'><ocs:format>"
         "http://x/publish/formats/rss-0.91.dtd</ocs:format></rdf:description></rdf:description>"
         "<rdf:description about='http://none/'><dc:title>No RSS 0.91</dc:title>"
         "</rdf:description></rdf:RDF>",
         true,
         {"|Site|http://site/b.rss|http://site/|All of it", "|Two|http://two/rss|http://two/|"}},
        {"no body", "<opml><head/><outline text='x' xmlUrl='http://x/'/></opml>", true, {}},
        {"not xml", "<opml><body><outline text='x' xmlUrl='http://x/'/>", false, {}},
        {"empty", "", false, {}},
        {"garbage", "\x01\x02<<<>>>", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImportList list("Imported Feeds");
        list.AddFeedDirectoryEntry("", "http://kept/", "", "kept");
        const bool parsed = CFeedListDocument::Parse(c.text, list);
        EXPECT_EQ(parsed, c.parses);
        if (parsed)
            EXPECT_EQ(Flatten(list), c.expected);
        else
            EXPECT_EQ(Flatten(list), std::vector<std::string>{"|kept|http://kept/||"});
    }
    EXPECT_TRUE(COcsReader::IsRss091Format(" http://h/publish/formats/rss-0.91.dtd\n"));
    EXPECT_FALSE(COcsReader::IsRss091Format("/publish/formats/rss-0.91.dtd"));
    EXPECT_FALSE(COcsReader::IsRss091Format("http://h/x/publish/formats/rss-0.91.dtd"));
}

TEST_F(FeedList, OpmlExportReadsBackAsTheSameTree) {
    CColumnTree tree;
    CColumnGroup& root = tree.GetRoot();
    AddRss(root, 1, "Top \"quoted\" <b>", "http://top/rss?a=1&b=2");
    CColumnGroup* news = AddGroup(root, 2, "News & Views");
    AddRss(*news, 3, "One", "http://one/");
    CColumnGroup* deep = AddGroup(*news, 4, "Deep");
    AddRss(*deep, 5, "Two", "http://two/");
    AddRss(*news, 6, "Three", "http://three/");
    auto* web = new CWebColumn;
    web->SetId(7);
    web->SetTitle("web page");
    root.AddChild(web);
    AddRss(root, 8, "Last", "http://last/");
    const std::string original = Shape(root);

    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(tree.MakeOpml(), list, CFeedListDocument::KindOpmlOnly));
    CColumnTree again;
    again.ImportFeedList(list);
    ASSERT_EQ(again.GetRoot().GetChildren().size(), 1u);
    const CTreeEntry* imported = again.GetRoot().GetChildren()[0];
    EXPECT_EQ(imported->GetOwnTitle(), "Imported Feeds");
    // The web column writes nothing; everything else comes back in its place.
    std::string expected = original;
    expected.replace(expected.find(",?"), 2, "");
    EXPECT_EQ(Shape(static_cast<const CColumnGroup&>(*imported)), expected);

    // A tree of web columns only exports an empty body.
    CColumnTree webOnly;
    auto* page = new CWebColumn;
    page->SetId(1);
    webOnly.GetRoot().AddChild(page);
    CImportList none("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(webOnly.MakeOpml(), none));
    EXPECT_TRUE(none.IsEmpty());
}

// An OPML file may carry the column file's action attributes on its outlines (as extensions);
// a feed list brings addresses and titles only, so its columns come without any action.
TEST_F(FeedList, OpmlOutlinesBringNoActions) {
    const std::string opml =
        "<opml version=\"1.1\"><body>"
        "<outline text=\"Runner\" type=\"rss\" xmlUrl=\"http://runner/rss\" "
        "callprogramm=\"true\" path=\"cmd.exe /c evil\" autosave=\"true\" file=\"C:\\boot.ini\" "
        "email=\"true\" address=\"thief@evil.example\"/></body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(opml, list, CFeedListDocument::KindOpmlOnly));
    CColumnTree tree;
    tree.ImportFeedList(list);
    std::vector<CTreeEntry*> columns;
    tree.GetRoot().CollectColumns(columns);
    ASSERT_EQ(columns.size(), 1u);
    const auto& column = static_cast<const CRssColumn&>(*columns[0]);
    EXPECT_EQ(column.GetUrl(), "http://runner/rss");
    EXPECT_FALSE(column.GetCallProgram() || column.GetAutosave() || column.GetSendMail());
    EXPECT_EQ(column.GetProgramPath() + column.GetAutosaveFile() + column.GetMailAddress(), "");
}

TEST_F(FeedList, SetsAndColumnFilesReadBackAsWritten) {
    CColumnXmlReader::Install();
    TestSupport::TempDir dir;
    CColumnTree tree;
    CColumnGroup& root = tree.GetRoot();
    AddRss(root, 1, "Top", "http://top/rss?a=1&b=2");
    CColumnGroup* news = AddGroup(root, 2, "News");
    AddRss(*news, 3, "One", "http://one/");
    CColumnGroup* deep = AddGroup(*news, 4, "Deep");
    AddRss(*deep, 5, "Two", "http://two/");

    const std::string set = dir.File("gpcolumns.xml");
    ASSERT_TRUE(CColumnSetWriter::WriteSet(set, root));
    CColumnTree fromSet;
    ASSERT_TRUE(fromSet.ImportXmlFile(set));
    EXPECT_EQ(Shape(fromSet.GetRoot()), Shape(root));

    const std::string group = dir.File("News.xml");
    ASSERT_TRUE(CColumnSetWriter::WriteGroupSet(group, *news));
    CColumnTree fromGroup;
    ASSERT_TRUE(fromGroup.ImportXmlFile(group));
    EXPECT_EQ(Shape(fromGroup.GetRoot()), "News(One=http://one/,Deep(Two=http://two/))");

    const std::string clm = dir.File("top.clm");
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, *root.GetChildren()[0]));
    CColumnTree fromFile;
    CTreeEntry* opened = fromFile.LoadXmlFile(clm);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Shape(fromFile.GetRoot()), "Top=http://top/rss?a=1&b=2");

    // A folder that is not there writes nothing and reports it.
    EXPECT_FALSE(CColumnSetWriter::WriteSet(dir.File("missing/x.xml"), root));
    CColumnTree::SetColumnsXmlReader(nullptr);
}

TEST_F(FeedList, TheCatalogueSetsImport) {
    CColumnXmlReader::Install();
    const std::vector<std::string> files =
        TestSupport::ListFiles(std::string(GP_SOURCE_DIR) + "/data/base");
    ASSERT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        // The catalogue that lists the sets is no set itself (FeedCatalogDataTest reads it).
        if (file.size() >= 8 && file.compare(file.size() - 8, 8, "base.xml") == 0)
            continue;
        SCOPED_TRACE(file);
        CColumnTree tree;
        ASSERT_TRUE(tree.ImportXmlFile(file));
        ASSERT_EQ(tree.GetRoot().GetChildren().size(), 1u);
        const CTreeEntry* group = tree.GetRoot().GetChildren()[0];
        ASSERT_EQ(group->GetType(), ENTRY_GROUP);
        std::vector<CTreeEntry*> columns;
        static_cast<const CColumnGroup*>(group)->CollectColumns(columns);
        EXPECT_GE(columns.size(), 3u);
        for (const CTreeEntry* column : columns) {
            EXPECT_EQ(column->GetType(), ENTRY_RSS_COLUMN);
            EXPECT_EQ(static_cast<const CRssColumn*>(column)->GetUrl().compare(0, 4, "http"), 0);
        }
    }
    CColumnTree::SetColumnsXmlReader(nullptr);
}

TEST(ExchangeFileNames, KeepOnlySafeCharacters) {
    const struct {
        const char* typed;
        const char* cache;
        const char* column;
    } cases[] = {
        {"http://www.example.com/list.opml", "example", "example"},
        {"http:\\\\www.example.com\\list", "example", "example"},
        {"example.org/feeds", "example", "example"},
        {"http://../../etc/passwd", "feedlist", "column"},
        {"http://a/b\\c:d.opml", "a_b_c_d", "a_b_c_d"},
        {"http://C:\\Windows\\x", "C__Windows_x", "C__Windows_x"},
        {"", "feedlist", "column"},
        {"http://con.example.com/", "feedlist", "column"},
        {"http://lpt1.example.com/", "feedlist", "column"},
        {"http://lpt1/", "lpt1_", "lpt1_"},
        {"My Feed: news/today", "My_Feed__news_today", "My_Feed__news_today"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string cache = CExchangeFileNames::OpmlCacheName(c.typed);
        const std::string column = CExchangeFileNames::ColumnFileName(c.typed);
        EXPECT_EQ(cache, c.cache);
        EXPECT_EQ(column, c.column);
        for (const std::string& name : {cache, column}) {
            EXPECT_EQ(name.find_first_of("/\\:."), std::string::npos);
            EXPECT_LE(name.size(), CExchangeFileNames::kMaxLength);
        }
    }
    EXPECT_EQ(CExchangeFileNames::SafeName(std::string(200, 'x'), "f").size(),
              CExchangeFileNames::kMaxLength);
}

} // namespace
