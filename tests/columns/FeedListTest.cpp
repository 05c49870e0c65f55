// Feed lists in and out: the OPML, OCS and item-list readers, the choice between them, the
// OPML export read back into the same tree, sets and column files written and read again, and
// the file names made from typed addresses and titles.
#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/ExchangeFileNames.h"
#include "columns/FeedListDocument.h"
#include "columns/FeedListText.h"
#include "columns/OcsReader.h"
#include "columns/OpmlReader.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/WebColumn.h"
#include "foundation/Charset.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// "folder/sub|title|feed|page|description" per candidate, in document order.
std::vector<std::string> Flatten(const CImportList& list, const std::string& path = "") {
    // Each list's own entries come before its sublists, so the result is grouped by folder, not
    // kept in document order. For example "|kept|..." precedes "Folder|d|..." although Folder is
    // written first; CollectEntries gives document order.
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
    // The new node is handed to AddChild and is not freed here.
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
    // Registered before each test, since the tests make, export and read back RSS and web columns.
    void SetUp() override {
        CRssColumn::RegisterKind();
        CWebColumn::RegisterKind();
    }
};

TEST_F(FeedList, OpmlOutlinesBecomeCandidatesAndFolders) {
    // The rules exercised: a feed takes its text over its title, and its address is trimmed and
    // unescaped once. An empty xmlUrl gives no candidate, while a folder takes its title over its
    // text ('Named by title'). Comments are passed over, and an outline with only a comment inside
    // is a plain feed.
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
        "<outline><outline text='kept' xmlUrl='http://kept/'/></outline>"
        "<outline text='commented' xmlUrl='http://e/'><!-- not a child element --></outline>"
        "<outline text='Both' xmlUrl='http://both/'><outline text='f' xmlUrl='http://f/'/>"
        "</outline>"
        "</body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(text, list));
    // A folder without a name hands its feeds to the folder around it, and an outline that is
    // a feed and holds others is both (before, both lost their feeds without a word).
    const std::vector<std::string> expected = {
        "|A & B|http://a/rss?x=1&y=2|http://a/|about a",
        "|Only title|http://b/||",
        "|kept|http://kept/||",
        "|commented|http://e/||",
        "|Both|http://both/||",
        "Folder|d|http://d/||",
        "Folder/Named by title|c|http://c/||",
        "Both|f|http://f/||",
    };
    // Flatten groups by folder, so the root's five feeds come before Folder's.
    EXPECT_EQ(Flatten(list), expected);
    EXPECT_EQ(list.CountEntries(), 8u);
    // Document order across folders and feeds.
    std::vector<const CFeedDirectoryEntry*> all;
    // CollectEntries walks in document order: c, two levels inside Folder, comes before d, and
    // Both comes before its child f.
    list.CollectEntries(all);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[2]->GetTitle(), "c");
    EXPECT_EQ(all[3]->GetTitle(), "d");
    EXPECT_EQ(all[4]->GetTitle(), "kept");
    EXPECT_EQ(all[5]->GetTitle(), "commented");
    EXPECT_EQ(all[6]->GetTitle(), "Both");
    EXPECT_EQ(all[7]->GetTitle(), "f");
}

// A folder titled in a script the display code page lacks: its name comes out blank, and the
// folder, its feeds and the folders under it must still arrive.
TEST_F(FeedList, AFolderNamedOutsideTheCodePageKeepsItsFeeds) {
    const std::string persian = "\xd8\xae\xd8\xa8\xd8\xb1\xd9\x87\xd8\xa7"; // "news"
    const std::string text = "<?xml version='1.0' encoding='utf-8'?><opml version='1.0'><body>"
                             "<outline title='" +
                             persian + "' text='" + persian +
                             "'>"
                             "<outline text='a' xmlUrl='http://a/'/>"
                             "<outline text='English'><outline text='b' xmlUrl='http://b/'/>"
                             "</outline></outline>"
                             "<outline text='c' xmlUrl='http://c/'/>"
                             "</body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(text, list));
    // The blank name is replaced by this fallback. The root feed c is listed first only because
    // Flatten puts each list's own entries before its sublists.
    const std::string folder = COpmlReader::kFolderFallback;
    const std::vector<std::string> expected = {
        "|c|http://c/||",
        folder + "|a|http://a/||",
        folder + "/English|b|http://b/||",
    };
    EXPECT_EQ(Flatten(list), expected);
}

// Folders nested past the reader's depth are not made, but their feeds are kept.
TEST_F(FeedList, FeedsBelowTheDeepestFolderAreKept) {
    std::string text = "<opml><body>";
    // With N as kMaxNesting, N+3 folders are written around the feed but only N lists are made.
    // The walk below follows the first sublist down to count them.
    const int depth = COpmlReader::kMaxNesting + 3;
    for (int i = 0; i < depth; ++i)
        text += "<outline text='f'>";
    text += "<outline text='deep' xmlUrl='http://deep/'/>";
    for (int i = 0; i < depth; ++i)
        text += "</outline>";
    text += "</body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(text, list));
    EXPECT_EQ(list.CountEntries(), 1u);
    int levels = 0;
    const CImportList* at = &list;
    while (!at->GetLists().empty()) {
        at = at->GetLists().front().get();
        ++levels;
    }
    EXPECT_EQ(levels, COpmlReader::kMaxNesting);
    // The feed lands in the deepest list that was made and is not dropped with the folders beyond
    // it.
    ASSERT_EQ(at->GetEntries().size(), 1u);
    EXPECT_EQ(at->GetEntries()[0].GetTitle(), "deep");
}

TEST_F(FeedList, TheReaderIsChosenByTheDocument) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        std::vector<std::string> expected;
    };
    // An item list keeps only items with a link, the url giving the site and the link the feed,
    // and leaves out the items titled Moreover and NewsIsFree. OCS keeps a site whose child has an
    // RSS 0.91 DTD format, taking b.rss of its two matches. It skips RSS 1.0, empty addresses and
    // sites without such a child, and reads rdf:about like about.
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
        // A candidate is added before each parse. A successful parse replaces it, since the
        // no-body case expects an empty list; a failed parse leaves the list as it was.
        list.AddFeedDirectoryEntry("", "http://kept/", "", "kept");
        const bool parsed = CFeedListDocument::Parse(c.text, list);
        EXPECT_EQ(parsed, c.parses);
        if (parsed)
            EXPECT_EQ(Flatten(list), c.expected);
        else
            EXPECT_EQ(Flatten(list), std::vector<std::string>{"|kept|http://kept/||"});
    }
    // The format must be scheme, host and then the DTD path directly. Surrounding white space is
    // trimmed; a missing host or an extra path segment fails.
    EXPECT_TRUE(COcsReader::IsRss091Format(" http://h/publish/formats/rss-0.91.dtd\n"));
    EXPECT_FALSE(COcsReader::IsRss091Format("/publish/formats/rss-0.91.dtd"));
    EXPECT_FALSE(COcsReader::IsRss091Format("http://h/x/publish/formats/rss-0.91.dtd"));
}

TEST_F(FeedList, OpmlExportReadsBackAsTheSameTree) {
    CColumnTree tree;
    CColumnGroup& root = tree.GetRoot();
    // Quotes, markup and an ampersand in the title, and an ampersand in the query, check escaping
    // in the export.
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
    // KindOpmlOnly restricts parsing to the OPML reader.
    ASSERT_TRUE(CFeedListDocument::Parse(tree.MakeOpml(), list, CFeedListDocument::KindOpmlOnly));
    CColumnTree again;
    again.ImportFeedList(list);
    // Importing wraps the whole list in one group named after the list.
    ASSERT_EQ(again.GetRoot().GetChildren().size(), 1u);
    const CTreeEntry* imported = again.GetRoot().GetChildren()[0];
    EXPECT_EQ(imported->GetOwnTitle(), "Imported Feeds");
    // The web column writes nothing; everything else comes back in its place.
    std::string expected = original;
    // The web column is not the first child, so its placeholder reads ",?". Removing it leaves
    // Last straight after the News & Views group.
    expected.replace(expected.find(",?"), 2, "");
    EXPECT_EQ(Shape(static_cast<const CColumnGroup&>(*imported)), expected);

    // A tree of web columns only exports an empty body.
    CColumnTree webOnly;
    auto* page = new CWebColumn;
    page->SetId(1);
    webOnly.GetRoot().AddChild(page);
    CImportList none("Imported Feeds");
    // The export parses as a document with an empty body, giving no candidates.
    ASSERT_TRUE(CFeedListDocument::Parse(webOnly.MakeOpml(), none));
    EXPECT_TRUE(none.IsEmpty());
}

// A candidate keeps its description on both roads into the tree: the whole list as a group,
// and the picked candidates one by one; the export writes it again.
TEST_F(FeedList, ImportedFeedsKeepTheirDescriptions) {
    const std::string opml = "<opml version=\"1.1\"><body>"
                             "<outline text=\"One\" description=\"About &amp; one\" type=\"rss\" "
                             "xmlUrl=\"http://one/rss\"/>"
                             "<outline text=\"Two\" type=\"rss\" xmlUrl=\"http://two/rss\"/>"
                             "</body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(opml, list, CFeedListDocument::KindOpmlOnly));
    std::vector<const CFeedDirectoryEntry*> candidates;
    list.CollectEntries(candidates);
    ASSERT_EQ(candidates.size(), 2u);

    CColumnTree whole;
    whole.ImportFeedList(list);
    CColumnTree picked;
    // Returns the number of columns added, here both candidates.
    EXPECT_EQ(picked.AddImportedRssColumns(candidates), 2);
    // Both roads must end alike: the description is decoded once on import and escaped once again
    // in the export.
    for (CColumnTree* tree : {&whole, &picked}) {
        std::vector<CTreeEntry*> columns;
        tree->GetRoot().CollectColumns(columns);
        ASSERT_EQ(columns.size(), 2u);
        const auto& one = static_cast<const CRssColumn&>(*columns[0]);
        EXPECT_EQ(one.GetTitle(), "One");
        EXPECT_EQ(one.GetUrl(), "http://one/rss");
        EXPECT_EQ(one.GetChannel().GetDescription(), "About & one");
        EXPECT_EQ(static_cast<const CRssColumn&>(*columns[1]).GetChannel().GetDescription(), "");
        EXPECT_NE(tree->MakeOpml().find("description=\"About &amp; one\""), std::string::npos);
    }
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
    // Every action switch is off, and the next check's concatenation is empty only if all three
    // strings are.
    EXPECT_FALSE(column.GetCallProgram() || column.GetAutosave() || column.GetSendMail());
    EXPECT_EQ(column.GetProgramPath() + column.GetAutosaveFile() + column.GetMailAddress(), "");
}

namespace {
// The display code page's form of a UTF-8 text (blanks where it has no character).
std::string Shown(const std::string& utf8) {
    std::string text = utf8;
    // Converted in place; characters the code page lacks come out blank.
    ConvertCharset(text, CharsetUtf8, CharsetAutomatic);
    return text;
}

#ifndef _WIN32
// xmllint's verdict on the text; true when it is not installed (it comes with the test tools
// that scripts/install-deps.sh installs).
bool WellFormedToXmllint(const std::string& text, const std::string& file, std::string& report) {
    // A missing xmllint counts as well-formed, so the test still runs where the tool is absent.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        return true;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    // The file name is quoted for the shell, and stderr joins stdout so that the report holds
    // xmllint's complaints.
    const std::string command = "xmllint --noout '" + file + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        report += buffer;
    // A zero exit status means xmllint accepted the file.
    return ::pclose(pipe) == 0;
}
#endif
} // namespace

// Titles with character references are decoded once on import; the export is well-formed
// XML in the encoding it declares (none, so UTF-8, for the whole tree; UTF-8, named, for one
// group), and other readers take it.
TEST_F(FeedList, OpmlImportDecodesReferencesOnceAndTheExportIsWellFormed) {
    // The titles hold real references, an escaped one that must decode only to the literal text
    // "&#x411;", and malformed or out-of-range references that stay as written.
    const std::string text =
        "<?xml version='1.0'?><opml version='1.0'><head><title>t</title></head><body>"
        "<outline text='&#x411;&#1072;&#x437;&#x430; &#x160;koda' xmlUrl='http://a/'/>"
        "<outline text='&amp;#x411; is written so' xmlUrl='http://b/'/>"
        "<outline text='&#x2013;dash &#233;t&#xE9; &#x;&#xZZ; &#99999999;' xmlUrl='http://c/'/>"
        "</body></opml>";
    CImportList list("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(text, list));
    const std::vector<std::string> expected = {
        "|" + FeedListText::Trimmed(Shown("\xD0\x91\xD0\xB0\xD0\xB7\xD0\xB0 \xC5\xA0koda")) +
            "|http://a/||",
        "|&#x411; is written so|http://b/||",
        "|-dash \xE9t\xE9 &#x;&#xZZ; &#99999999;|http://c/||",
    };
    EXPECT_EQ(Flatten(list), expected);

    CColumnTree tree;
    tree.ImportFeedList(list);
    // A title in display code page bytes with markup, an ampersand and quotes, added after the
    // import so that the export has to convert it.
    AddRss(tree.GetRoot(), 50, "En \x96 dash, \x8A, <b> & \"q\"", "http://d/?a=1&b=2");
    const std::string opml = tree.MakeOpml();
    EXPECT_TRUE(IsValidUtf8(opml));
    // Converted to UTF-8, with <, & and " escaped and > left as it is.
    EXPECT_NE(opml.find("En \xE2\x80\x93 dash, \xC5\xA0, &lt;b> &amp; &quot;q&quot;"),
              std::string::npos)
        << opml;
    EXPECT_NE(opml.find("title=\"&amp;#x411; is written so\""), std::string::npos) << opml;
    // No text is escaped twice.
    EXPECT_EQ(opml.find("&amp;amp;"), std::string::npos) << opml;
    // Read back, the titles are what they were.
    CImportList again("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::Parse(opml, again, CFeedListDocument::KindOpmlOnly));
    std::vector<std::string> titles;
    std::vector<const CFeedDirectoryEntry*> entries;
    again.CollectEntries(entries);
    for (const CFeedDirectoryEntry* entry : entries)
        titles.push_back(entry->GetTitle());
    // The three imported titles plus the added one. The added title reads back as its original
    // bytes.
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[1], "&#x411; is written so");
    EXPECT_EQ(titles[3], "En \x96 dash, \x8A, <b> & \"q\"");

#ifndef _WIN32
    TestSupport::TempDir dir;
    std::string report;
    // The report gathers xmllint's output from both checks and is printed on failure.
    EXPECT_TRUE(WellFormedToXmllint(opml, dir.File("tree.opml"), report)) << report << opml;
    std::vector<CTreeEntry*> columns;
    tree.GetRoot().CollectColumns(columns);
    // MakeGroupOpml builds a document from a list of columns rather than from the tree.
    const std::string group = CColumnTree::MakeGroupOpml(columns);
    EXPECT_TRUE(WellFormedToXmllint(group, dir.File("group.opml"), report)) << report << group;
#endif
}

TEST_F(FeedList, SetsAndColumnFilesReadBackAsWritten) {
    // Install sets the reader that ImportXmlFile and LoadXmlFile use. The setting is process-wide
    // until SetColumnsXmlReader(nullptr) clears it for other tests.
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
    // A written set reads back to the same shape.
    EXPECT_EQ(Shape(fromSet.GetRoot()), Shape(root));

    const std::string group = dir.File("News.xml");
    ASSERT_TRUE(CColumnSetWriter::WriteGroupSet(group, *news));
    CColumnTree fromGroup;
    ASSERT_TRUE(fromGroup.ImportXmlFile(group));
    // A group set arrives as the group itself at the root, with its nested group inside.
    EXPECT_EQ(Shape(fromGroup.GetRoot()), "News(One=http://one/,Deep(Two=http://two/))");

    const std::string clm = dir.File("top.clm");
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(clm, *root.GetChildren()[0]));
    CColumnTree fromFile;
    // A column file opens as one column at the root, and LoadXmlFile returns it.
    CTreeEntry* opened = fromFile.LoadXmlFile(clm);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Shape(fromFile.GetRoot()), "Top=http://top/rss?a=1&b=2");

    // A folder that is not there writes nothing and reports it.
    EXPECT_FALSE(CColumnSetWriter::WriteSet(dir.File("missing/x.xml"), root));
    CColumnTree::SetColumnsXmlReader(nullptr);
}

// A script column has no column file: its XML would read back as an empty web column. The
// writer refuses it and leaves no file (before, an empty ".clm" was written and reported as
// saved); a web column's file reads back as the same column.
TEST_F(FeedList, AScriptColumnWritesNoColumnFileAndAWebColumnReadsBack) {
    CColumnXmlReader::Install();
    TestSupport::TempDir dir;
    CScriptColumn script;
    script.SetTitle("Search");
    script.SetQuery("http://search.example/find?[q]");
    const std::string clm = dir.File("search.clm");
    EXPECT_FALSE(CColumnSetWriter::CanWriteColumnFile(script));
    EXPECT_FALSE(CColumnSetWriter::WriteColumnFile(clm, script));
    // A null open means no file was left behind.
    EXPECT_EQ(std::fopen(clm.c_str(), "rb"), nullptr);

    CWebColumn web;
    web.SetTitle("Page");
    web.SetUrl("http://pages.example/list.html");
    web.SetCharset(3);
    const std::string page = dir.File("page.clm");
    ASSERT_TRUE(CColumnSetWriter::CanWriteColumnFile(web));
    ASSERT_TRUE(CColumnSetWriter::WriteColumnFile(page, web));
    CColumnTree tree;
    CTreeEntry* opened = tree.LoadXmlFile(page);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetType(), ENTRY_WEB_COLUMN);
    // Both serialized forms match, so every written field survives the round trip.
    EXPECT_EQ(CColumnSetWriter::MakeColumnFile(*opened), CColumnSetWriter::MakeColumnFile(web));
    CColumnTree::SetColumnsXmlReader(nullptr);
}

TEST_F(FeedList, TheCatalogueSetsImport) {
    CColumnXmlReader::Install();
    const std::vector<std::string> files =
        TestSupport::ListFiles(std::string(GP_SOURCE_DIR) + "/data/base");
    // The data folder holds the catalogue plus at least two sets.
    ASSERT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        // The catalogue that lists the sets is no set itself (FeedCatalogDataTest reads it).
        if (file.size() >= 8 && file.compare(file.size() - 8, 8, "base.xml") == 0)
            continue;
        SCOPED_TRACE(file);
        CColumnTree tree;
        // Each set is one group holding at least three RSS columns.
        ASSERT_TRUE(tree.ImportXmlFile(file));
        ASSERT_EQ(tree.GetRoot().GetChildren().size(), 1u);
        const CTreeEntry* group = tree.GetRoot().GetChildren()[0];
        ASSERT_EQ(group->GetType(), ENTRY_GROUP);
        std::vector<CTreeEntry*> columns;
        static_cast<const CColumnGroup*>(group)->CollectColumns(columns);
        EXPECT_GE(columns.size(), 3u);
        for (const CTreeEntry* column : columns) {
            EXPECT_EQ(column->GetType(), ENTRY_RSS_COLUMN);
            // Comparing the first four characters with "http" accepts https addresses as well.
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
        // Neither name may hold '/', '\\', ':' or '.', and each fits within kMaxLength.
        for (const std::string& name : {cache, column}) {
            EXPECT_EQ(name.find_first_of("/\\:."), std::string::npos);
            EXPECT_LE(name.size(), CExchangeFileNames::kMaxLength);
        }
    }
    // A 200-character name is cut to exactly kMaxLength.
    EXPECT_EQ(CExchangeFileNames::SafeName(std::string(200, 'x'), "f").size(),
              CExchangeFileNames::kMaxLength);
}

} // namespace
