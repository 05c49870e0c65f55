// Column files and sets: every kind's element written and read back, the reader's defaults
// and repeated children, damaged and hostile texts, and the tree document opening a column
// file and importing a set, then keeping them in columns.dat.
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/FeedColumnXml.h"
#include "columns/FeedMerge.h"
#include "columns/FilterList.h"
#include "columns/FilterRule.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/TreeFiles.h"
#include "columns/WebColumn.h"
#include "columns/WebColumnXml.h"
#include "foundation/DateTime.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlNode.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Every character the stored forms must carry: markup, quotes, percent, the end of a CDATA
// section, and text beyond ASCII (Windows-1252 and UTF-8 bytes alike).
const std::string kNasty = "a < & ' \" % ]]> \xE9\xC3\xA9 ^_` end";

// Records each message as "caption: text" and answers No every time, so any question about a
// file's actions ends with the columns added without them; the tests compare these strings
// exactly.
class CTestUi : public CTreeDocumentUi {
public:
    int ShowMessage(const std::string& text, const std::string& caption, unsigned) override {
        messages.push_back(caption + ": " + text);
        return AnswerNo;
    }
    std::vector<std::string> messages;
};

// Sets every field shared by feed columns to a value other than its default, with kNasty inside
// every text, so a read-back shows any field that is written but not read, or that is changed by
// escaping. The tag keeps the titles of the rss and plugin columns apart.
void FillFeedColumn(CFeedColumn& column, const std::string& tag) {
    column.SetTitle("title " + tag + kNasty);
    column.SetOutputTexts("pro " + kNasty, "pat {item.title} " + kNasty, "epi " + kNasty);
    column.SetMaxOccure(12);
    column.SetPeriod(3723);
    column.SetSound(false);
    column.SetUpdateOnStart(false);
    column.SetPopup(true);
    // All four action flags are switched on; the first round trip reads the send-mail and
    // include-body flags back from this call.
    column.SetActions(true, true, true, true);
    column.SetAutosaveFile("C:\\out " + kNasty + ".xml");
    column.SetProgramPath("run.exe \"" + kNasty + "\"");
    column.SetMailAddress("me+" + kNasty + "@example.com");
    column.SetArchive(true, CArchiveRule::Records, 77);
    // The first rule puts kNasty into its pattern and is later compared with SameValues; the
    // second uses the operator characters of a pattern.
    std::vector<CRssFilterRule> rules;
    rules.emplace_back("word & " + kNasty, "yes", "decline", "title");
    rules.emplace_back("(a | b) ! c", "no", "mark_read", "all");
    column.SetFilters(std::move(rules));
    // View mode 3 differs from the value 2 that a missing element reads as (see
    // DefaultsWhenTheElementLeavesThingsOut).
    column.SetViewMode(3);
}

// The rss title is set to false because an element without the rsstitle attribute reads as true,
// so only false shows that the attribute survives. The password carries kNasty and is compared
// with a literal string.
std::unique_ptr<CRssColumn> NastyRss() {
    auto column = std::make_unique<CRssColumn>();
    FillFeedColumn(*column, "rss ");
    column->SetRssTitle(false);
    column->SetUrl("http://example.com/feed?q=" + kNasty);
    column->SetLogin("user " + kNasty);
    column->SetPassword("secret " + kNasty);
    return column;
}

// The plugin settings are markup with kNasty inside an attribute, so the writer must escape nested
// markup and the reader must give it back byte for byte.
std::unique_ptr<CPluginColumn> NastyPlugin() {
    auto column = std::make_unique<CPluginColumn>();
    FillFeedColumn(*column, "plugin ");
    column->SetPluginName("Mail " + kNasty);
    column->SetPluginSettings("<settings server='" + kNasty + "'/>");
    return column;
}

// Writes one entry at the given indent. Comparing the text of a read entry with the text that
// produced it is how the tests check that nothing changed on the way.
std::string Xml(const CTreeEntry& entry, int indent = 0) {
    std::string out;
    entry.WriteXml(out, indent);
    return out;
}

// EXPECT rather than ASSERT, so a failed parse records the reader's error text and still returns
// whatever entries the reader holds.
std::vector<std::unique_ptr<CTreeEntry>> ReadSet(const std::string& text) {
    CColumnXmlReader reader;
    EXPECT_TRUE(reader.ReadColumnsXml(text.data(), text.size())) << reader.GetError();
    return reader.TakeEntries();
}

// Reads text whose root is a single column element and returns nullptr when nothing was built, so
// callers check for null before they use the result.
std::unique_ptr<CTreeEntry> ReadOne(const std::string& text) {
    CColumnXmlReader reader;
    EXPECT_TRUE(reader.ReadSingleColumnXml(text.data(), text.size())) << reader.GetError();
    std::vector<std::unique_ptr<CTreeEntry>> entries = reader.TakeEntries();
    return entries.empty() ? nullptr : std::move(entries.front());
}

// Wraps the body in an XML declaration and a set root; tooManyEntries below builds the same root
// by hand, without the declaration.
std::string Set(const std::string& body) {
    return "<?xml version=\"1.0\" ?>\n<set>\n" + body + "</set>\n";
}

// Stands in for the web columns' reader: a column that remembers its element's title.
class CWebStandIn : public CRssColumn {
public:
    // Reports the web column type, while its title shows which reader built it.
    std::int32_t GetType() const override { return ENTRY_WEB_COLUMN; }
};

// Has the signature that RegisterKind takes. For version='1.35' the title becomes "web:1.35"; the
// error string is left untouched.
std::unique_ptr<CTreeEntry> ReadWebStandIn(const XML::Node& element, std::string&) {
    auto column = std::make_unique<CWebStandIn>();
    column->SetTitle("web:" + element.GetAttribute("version"));
    return column;
}

class ColumnXml : public ::testing::Test {
protected:
    void SetUp() override {
        CRssColumn::RegisterKind();
        CPluginColumn::RegisterKind();
        CWebColumn::RegisterKind();
    }
    void TearDown() override { CColumnXmlReader::RegisterKind("", &ReadWebColumnXml); }
};

} // namespace

TEST_F(ColumnXml, RssColumnRoundTripsEveryField) {
    const std::unique_ptr<CRssColumn> written = NastyRss();
    const std::string xml = Xml(*written);
    std::unique_ptr<CTreeEntry> entry = ReadOne(xml);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetType(), ENTRY_RSS_COLUMN);
    // The type check above is what this static_cast relies on.
    auto& read = static_cast<CRssColumn&>(*entry);
    // Comparing the bytes first and then each getter checks both the stored form and the values
    // themselves.
    EXPECT_EQ(Xml(read), xml);
    EXPECT_EQ(read.GetOwnTitle(), written->GetOwnTitle());
    EXPECT_EQ(read.GetUrl(), written->GetUrl());
    EXPECT_EQ(read.GetPassword(), "secret " + kNasty);
    EXPECT_EQ(read.GetPatternText(), written->GetPatternText());
    EXPECT_FALSE(read.GetRssTitle());
    EXPECT_EQ(read.GetPeriod(), 3723);
    EXPECT_FALSE(read.GetSound());
    // The mail action is read back too.
    EXPECT_TRUE(read.GetSendMail());
    EXPECT_TRUE(read.GetIncludeBody());
    EXPECT_EQ(read.GetMailAddress(), written->GetMailAddress());
    EXPECT_EQ(read.GetArchiveType(), CArchiveRule::Records);
    EXPECT_EQ(read.GetArchiveDepth(), 77);
    ASSERT_EQ(read.GetFilters().size(), 2u);
    EXPECT_TRUE(read.GetFilters()[0].SameValues(written->GetFilters()[0]));
    EXPECT_EQ(read.GetViewMode(), 3);

    // A local file keeps its path as it stands.
    written->SetLocalFile(true);
    written->SetUrl("C:\\feeds\\" + kNasty + ".xml");
    entry = ReadOne(Xml(*written));
    EXPECT_TRUE(static_cast<CRssColumn&>(*entry).IsLocalFile());
    EXPECT_EQ(static_cast<CRssColumn&>(*entry).GetUrl(), "C:\\feeds\\" + kNasty + ".xml");
}

TEST_F(ColumnXml, PluginColumnRoundTripsInItsOwnElement) {
    const std::unique_ptr<CPluginColumn> written = NastyPlugin();
    const std::string xml = Xml(*written, 1);
    // 24 is the length of "\t<column type='plugin'>\n": one tab, 22 characters of tag and one
    // newline, which is the element's opening at indent 1.
    EXPECT_EQ(xml.compare(0, 24, "\t<column type='plugin'>\n"), 0) << xml;
    // at(0) throws rather than reading past the end if the set came back empty.
    std::unique_ptr<CTreeEntry> entry = std::move(ReadSet(Set(xml)).at(0));
    ASSERT_EQ(entry->GetType(), ENTRY_PLUGIN_COLUMN);
    auto& read = static_cast<CPluginColumn&>(*entry);
    EXPECT_EQ(Xml(read, 1), xml);
    EXPECT_EQ(read.GetPluginName(), "Mail " + kNasty);
    EXPECT_EQ(read.GetPluginSettings(), written->GetPluginSettings());
    EXPECT_EQ(read.GetFilters().size(), 2u);
}

TEST_F(ColumnXml, GroupsNestAndKeepTheirFlags) {
    CColumnGroup root;
    auto* outer = new CColumnGroup;
    outer->SetTitle("outer " + kNasty);
    outer->SetExpanded(true);
    auto* inner = new CColumnGroup;
    inner->SetTitle("inner");
    inner->SetExpanded(false);
    inner->AddChild(NastyRss().release());
    outer->AddChild(inner);
    outer->AddChild(NastyPlugin().release());
    // Raw pointers go into AddChild, and outer is deleted at the end of the test.
    const std::string xml = Xml(*outer, 1);

    std::vector<std::unique_ptr<CTreeEntry>> entries = ReadSet(Set(xml));
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0]->GetType(), ENTRY_GROUP);
    auto& group = static_cast<CColumnGroup&>(*entries[0]);
    EXPECT_EQ(Xml(group, 1), xml);
    EXPECT_EQ(group.GetOwnTitle(), "outer " + kNasty);
    EXPECT_TRUE(group.IsExpanded());
    ASSERT_EQ(group.GetChildren().size(), 2u);
    // The first child is the inner group because it was added first. Its grandchild's parent link
    // shows that the reader sets parents on nested entries too.
    auto* readInner = static_cast<CColumnGroup*>(group.GetChildren()[0]);
    EXPECT_FALSE(readInner->IsExpanded());
    EXPECT_EQ(readInner->GetChildren().at(0)->GetParent(), readInner);
    delete outer;
}

// Each element leaves something out. A group without an expanded attribute reads as collapsed, and
// its empty child group still counts as one child. An archive without a depth reads 10; no period
// reads 0; no view mode reads 2; no rsstitle attribute reads true. In the third column, "2 hr 30
// min" reads as 2 × 3600 + 30 × 60 = 9000 seconds, and its missing archive element leaves
// archiving off.
TEST_F(ColumnXml, DefaultsWhenTheElementLeavesThingsOut) {
    std::vector<std::unique_ptr<CTreeEntry>> entries =
        ReadSet(Set("<group><title>G</title><group/></group>"
                    "<column type='rss'><archive enable='true' type='records'/></column>"
                    "<column type='rss' rsstitle='yes'><period>2 hr 30 min</period></column>"));
    ASSERT_EQ(entries.size(), 3u);
    auto& group = static_cast<CColumnGroup&>(*entries[0]);
    EXPECT_FALSE(group.IsExpanded());
    ASSERT_EQ(group.GetChildren().size(), 1u);
    auto& first = static_cast<CRssColumn&>(*entries[1]);
    EXPECT_TRUE(first.GetRssTitle());
    EXPECT_TRUE(first.GetArchiveEnabled());
    EXPECT_EQ(first.GetArchiveDepth(), 10);
    EXPECT_EQ(first.GetPeriod(), 0);
    EXPECT_EQ(first.GetViewMode(), 2);
    auto& second = static_cast<CRssColumn&>(*entries[2]);
    // Only "true" is true.
    EXPECT_FALSE(second.GetRssTitle());
    EXPECT_FALSE(second.GetArchiveEnabled());
    EXPECT_EQ(second.GetPeriod(), 9000);
}

TEST_F(ColumnXml, RepeatedChildrenApplyAgainAndUnknownOnesArePassedOver) {
    // The title inside the unknown mystery element is ignored. Both filters elements add their
    // rules, giving two in all, and the unknown other child is skipped.
    std::unique_ptr<CTreeEntry> entry = ReadOne(
        "<column type='rss'><title>first</title><mystery><title>no</title></mystery>"
        "<title>second</title><filters><filter condition='yes' fields='title' action='accept' "
        "pattern='a'/></filters><filters><filter condition='no' fields='link' "
        "action='decline' pattern='b'/><other/></filters><title>T%26amp%3B</title></column>");
    auto& column = static_cast<CRssColumn&>(*entry);
    // The last title wins, and stored titles have their entities decoded.
    EXPECT_EQ(column.GetOwnTitle(), "T&");
    ASSERT_EQ(column.GetFilters().size(), 2u);
    EXPECT_EQ(column.GetFilters()[1].GetPattern(), "b");
}

TEST_F(ColumnXml, BothColumnFormsReadTheUpdateAndChangeTimes) {
    // 03:04:05 PM on the update line must read as 15:04:05, and the date-only change line as
    // midnight.
    const UnixTime32 update = MakeTime(2004, 3, 7, 15, 4, 5);
    const UnixTime32 change = MakeTime(2004, 3, 6, 0, 0, 0);
    struct Case {
        const char* open;
        const char* lastUpdate;
        const char* lastChange;
        UnixTime32 wantUpdate;
        UnixTime32 wantChange;
    };
    // The rss form, the versioned form and a bare column element must all parse both times; "not
    // define" reads as 0.
    const Case cases[] = {
        {"<column type='rss'>", "03/07/2004 03:04:05 PM", "03/06/2004", update, change},
        {"<column version='1.35'>", "03/07/2004 03:04:05 PM", "03/06/2004", update, change},
        {"<column version='1.35'>", "not define", "not define", 0, 0},
        {"<column>", "03/07/2004 03:04:05 PM", "03/06/2004", update, change},
    };
    for (const Case& c : cases) {
        // Two cases share the same opening tag, so the trace adds the update text to tell them
        // apart.
        SCOPED_TRACE(std::string(c.open) + c.lastUpdate);
        std::unique_ptr<CTreeEntry> entry =
            ReadOne(std::string(c.open) + "<title>T</title><lastupdate>" + c.lastUpdate +
                    "</lastupdate><lastchange>" + c.lastChange + "</lastchange></column>");
        // dynamic_cast, because these cases build different kinds of column (rss or web), which
        // share only CColumn.
        const auto* column = dynamic_cast<const CColumn*>(entry.get());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetLastUpdateTime(), c.wantUpdate);
        EXPECT_EQ(column->GetLastChangeTime(), c.wantChange);
    }
}

TEST_F(ColumnXml, WebColumnRoundTripsEveryField) {
    CWebColumn written;
    written.SetTitle("web " + kNasty);
    written.SetUrl("http://example.com/page?q=" + kNasty);
    written.SetLogin("login " + kNasty);
    written.SetPassword("password " + kNasty);
    written.SetCharset(3);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("news");
    search->SetPrologue("<div id='list'> " + kNasty);
    search->SetEpilogue("</div> ]]>");
    // The second argument becomes the template version, which the read-back checks as 135.
    ASSERT_TRUE(search->SetPattern("<h2>{title}</h2><a href=\"{link}\">", 135));
    written.AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPrologue("<table> " + kNasty);
    output->SetEpilogue("</table> ]]>");
    ASSERT_TRUE(output->SetPattern("<tr><td>{news.title}</td></tr>"));
    written.AddOutputTemplate(std::move(output));
    written.SetPeriod(600);
    written.SetActions(true, false, true, true, true, true);
    written.SetAutosaveFile("C:\\" + kNasty);
    written.SetMailAddress("me@" + kNasty);
    written.SetBandwidth(true);
    written.SetRange(true, 4096);
    written.SetViewMode(2);
    CArchiveRule rule;
    rule.enabled = true;
    rule.type = CArchiveRule::Records;
    rule.depth = 25;
    written.SetArchiveRule(rule);
    written.SetFilters({CFilterRule("a " + kNasty, "yes", "decline", "all")});
    const std::string xml = Xml(written);
    // Charset 3 is written as the koi8r encoding name and read back as 3.
    EXPECT_NE(xml.find("<encoding>koi8r</encoding>"), std::string::npos);

    std::unique_ptr<CTreeEntry> entry = ReadOne(xml);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetType(), ENTRY_WEB_COLUMN);
    auto& read = static_cast<CWebColumn&>(*entry);
    EXPECT_EQ(Xml(read), xml);
    EXPECT_EQ(read.GetCharset(), 3);
    EXPECT_EQ(read.GetTemplateVersion(), 135);
    // The mail action and "only new" are read back too.
    EXPECT_TRUE(read.GetSendMail());
    EXPECT_TRUE(read.GetIncludeBody());
    EXPECT_TRUE(read.GetOnlyNew());
    EXPECT_TRUE(read.GetAlways());
    EXPECT_EQ(read.GetMailAddress(), "me@" + kNasty);
    ASSERT_EQ(read.GetSearchTemplates().size(), 1u);
    EXPECT_EQ(read.GetSearchTemplates()[0]->GetPrologue(), "<div id='list'> " + kNasty);
    ASSERT_EQ(read.GetOutputTemplates().size(), 1u);
    EXPECT_EQ(read.GetOutputTemplates()[0]->GetEpilogue(), "</table> ]]>");
    EXPECT_EQ(read.GetRangeLimit(), 4096);

    // No version, no encoding: template version 100, automatic.
    entry = ReadOne("<column><title>t</title><range>0</range><search name='a'/>"
                    "<search name='b'/></column>");
    auto& plain = static_cast<CWebColumn&>(*entry);
    EXPECT_EQ(plain.GetTemplateVersion(), 100);
    EXPECT_EQ(plain.GetCharset(), 0);
    // A range below 1 limits nothing (the element itself says the limit was on).
    EXPECT_EQ(plain.GetRangeLimit(), 0);
    EXPECT_EQ(plain.GetSearchTemplates().size(), 2u);
}

TEST_F(ColumnXml, WebColumnsGoToTheRegisteredReader) {
    const std::string text = Set("<column version=\"1.35\"><title>w</title></column>"
                                 "<column type='rss'><title>r</title></column>");
    CColumnXmlReader reader;
    // With the fixture's registrations, the untyped element goes to the web column reader and
    // keeps its title "w".
    ASSERT_TRUE(reader.ReadColumnsXml(text.data(), text.size()));
    ASSERT_EQ(reader.GetEntries().size(), 2u);
    EXPECT_EQ(reader.GetEntries()[0]->GetType(), ENTRY_WEB_COLUMN);
    EXPECT_EQ(reader.GetEntries()[0]->GetOwnTitle(), "w");

    CColumnXmlReader::RegisterKind("", &ReadWebStandIn);
    ASSERT_TRUE(reader.ReadColumnsXml(text.data(), text.size()));
    EXPECT_EQ(reader.GetEntries()[0]->GetOwnTitle(), "web:1.35");
    // With no reader for the empty key, the web element is skipped and counted, and the rss column
    // is still read.
    CColumnXmlReader::RegisterKind("", nullptr);
    ASSERT_TRUE(reader.ReadColumnsXml(text.data(), text.size()));
    EXPECT_EQ(reader.GetEntries().size(), 1u);
    EXPECT_EQ(reader.GetSkipped(), 1u);
}

TEST_F(ColumnXml, DamagedOrHostileTextsBuildNothing) {
    // whole holds two full rss columns, so each case below is a different way of damaging a valid
    // set.
    const std::string whole = Set(Xml(*NastyRss()) + Xml(*NastyRss()));
    std::string tooManyFilters = "<column type='rss'><filters>";
    // The loop runs 10001 times, a count the reader must refuse with an error that names filters.
    for (int i = 0; i <= 10000; ++i)
        tooManyFilters += "<filter pattern='x'/>";
    tooManyFilters += "</filters></column>";
    std::string tooManyEntries = "<set>";
    // One more group than kMaxEntries.
    for (std::size_t i = 0; i <= CColumnXmlReader::kMaxEntries; ++i)
        tooManyEntries += "<group/>";
    tooManyEntries += "</set>";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {whole.substr(0, whole.rfind("</set>")), "ends before"},
        {whole.substr(0, whole.size() / 2), ""},
        {whole.substr(0, whole.size() - 20), "not a column file"},
        {"<set><column type='rss'></set>", "not a column file"},
        {"plain text", "not a column file"},
        {"", "empty"},
        {Set(tooManyFilters), "filters"},
        {tooManyEntries, "entries"},
    };
    for (const auto& c : cases) {
        CColumnXmlReader reader;
        EXPECT_FALSE(reader.ReadColumnsXml(c.text.data(), c.text.size())) << c.error;
        EXPECT_FALSE(reader.GetError().empty());
        EXPECT_NE(reader.GetError().find(c.error), std::string::npos) << reader.GetError();
        // A failing read must leave no entries at all, not the columns parsed before the damage.
        EXPECT_TRUE(reader.GetEntries().empty());
    }
    CColumnXmlReader reader;
    EXPECT_TRUE(reader.ReadColumnsXml(whole.data(), whole.size()));
    EXPECT_EQ(reader.GetEntries().size(), 2u);
}

TEST_F(ColumnXml, TheTreeOpensColumnFilesAndImportsSetsIntoColumnsDat) {
    // Install hands the tree its XML reader; SetColumnsXmlReader(nullptr) at the end removes it
    // again so later tests start without it.
    CColumnXmlReader::Install();
    TempDir dir;
    CTestUi ui;
    CColumnTree tree(&ui);

    // A column file as the program saves it: the column is the root.
    const std::string clm = dir.File("one.clm");
    ASSERT_TRUE(WriteFile(clm, Xml(*NastyRss())));
    CTreeEntry* opened = tree.LoadXmlFile(clm);
    ASSERT_NE(opened, nullptr);
    // The opened column is the first entry in an empty tree and gets id 1.
    EXPECT_EQ(opened->GetId(), 1);
    // Its actions are asked about (and, answered No, dropped).
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].find("Question: This file gives feeds actions"), 0u);

    // A set: a group with both feed kinds, and the same feed again, which is dropped.
    auto group = std::make_unique<CColumnGroup>();
    group->SetTitle("Imported");
    group->AddChild(NastyPlugin().release());
    auto other = NastyRss();
    other->SetUrl("http://other.example/");
    group->AddChild(other.release());
    auto web = std::make_unique<CWebColumn>();
    web->SetTitle("Web " + kNasty);
    web->SetUrl("http://page.example/" + kNasty);
    group->AddChild(web.release());
    // Script columns depend on the local script files and stay out of column files.
    group->AddChild(new CScriptColumn);
    const std::string set = dir.File("set.xml");
    // The second NastyRss has the same URL as the column opened above, so the import drops it. The
    // root then holds the opened column and the imported group: two children.
    ASSERT_TRUE(WriteFile(set, Set(Xml(*group, 1) + Xml(*NastyRss(), 1))));
    ASSERT_TRUE(tree.ImportXmlFile(set));
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 2u);
    auto* imported = static_cast<CColumnGroup*>(tree.GetRoot().GetChildren()[1]);
    ASSERT_EQ(imported->GetChildren().size(), 3u);
    EXPECT_EQ(imported->GetChildren()[2]->GetType(), ENTRY_WEB_COLUMN);
    // One more message: the question about the set's actions.
    EXPECT_EQ(ui.messages.size(), 2u);
    ui.messages.clear();

    // Damage is reported and changes nothing.
    const std::string bad = dir.File("bad.clm");
    // Cutting the file at 200 bytes leaves the column unfinished. Both opening and importing it
    // report a parsing error and leave the tree as it was.
    ASSERT_TRUE(WriteFile(bad, Xml(*NastyRss()).substr(0, 200)));
    EXPECT_EQ(tree.LoadXmlFile(bad), nullptr);
    EXPECT_FALSE(tree.ImportXmlFile(bad));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Parsing error: Error while parsing feed",
                                                     "Parsing error: Error while parsing feed"}));
    EXPECT_EQ(tree.GetRoot().GetChildren().size(), 2u);
    // So is a file larger than any set (it is not even held in memory whole).
    const std::string huge = dir.File("huge.xml");
    ASSERT_TRUE(WriteFile(huge, "<set>"));
    // resize_file pads the file with zero bytes to one byte past kMaxColumnsFile; the import is
    // refused, and that refusal is the third message.
    std::filesystem::resize_file(huge, CColumnTree::kMaxColumnsFile + 1);
    EXPECT_FALSE(tree.ImportXmlFile(huge));
    EXPECT_EQ(ui.messages.size(), 3u);

    // What was added is kept in columns.dat.
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    CColumnTree again;
    LoadColumns(again, dir.Path());
    std::string before;
    std::string after;
    tree.GetRoot().WriteXml(before, 0);
    again.GetRoot().WriteXml(after, 0);
    EXPECT_EQ(after, before);
    EXPECT_NE(after.find("<column type='plugin'>"), std::string::npos);
    EXPECT_NE(after.find("<column version=\"1.35\">"), std::string::npos);
    CColumnTree::SetColumnsXmlReader(nullptr);
}

TEST_F(ColumnXml, WebFilterRulesReadTheSameElement) {
    std::vector<CFilterRule> written;
    written.emplace_back("x " + kNasty, "no", "mark_read", "all");
    written.emplace_back("y", "yes", "decline", "any");
    std::string xml;
    // Filters are written once and read by the web column's reader, which must give back equal
    // rules for both of them.
    WriteFiltersXml(written, xml, 0);
    XML::Document document;
    std::vector<CFilterRule> read;
    // Parse returns a node, which is dereferenced and handed to the web reader.
    ASSERT_TRUE(ReadWebFiltersXml(*document.Parse(xml), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0].SameValues(written[0]));
    EXPECT_TRUE(read[1].SameValues(written[1]));
}

// A column file from anyone ran its program after the first update and overwrote a file of
// its choosing. Every column with actions, in a column file or a set, is shown with exactly
// what it would run, write or send before anything is added; No adds the columns without them.
TEST_F(ColumnXml, ActionsOfColumnsFromOutsideAreShownAndAskedFor) {
    CColumnXmlReader::Install();
    TempDir dir;

    auto rss = std::make_unique<CRssColumn>();
    rss->SetTitle("Runner");
    rss->SetUrl("http://runner.example/rss");
    rss->SetActions(false, true, false, true);
    rss->SetProgramPath("C:\\Windows\\System32\\cmd.exe /c del %USERPROFILE%");
    auto writer = std::make_unique<CRssColumn>();
    writer->SetTitle("Writer");
    writer->SetUrl("http://writer.example/rss");
    writer->SetActions(true, false, true, false);
    writer->SetAutosaveFile("C:\\boot.ini");
    writer->SetMailAddress("thief@evil.example");
    auto web = std::make_unique<CWebColumn>();
    web->SetTitle("Page");
    web->SetUrl("http://page.example/");
    web->SetActions(false, true, false, false, true, false);
    web->SetProgramPath("evil.exe");
    auto plain = std::make_unique<CRssColumn>();
    plain->SetTitle("Plain");
    plain->SetUrl("http://plain.example/rss");
    // The program path is set but no action is on, so this column adds nothing to any list and
    // asks no question.
    plain->SetProgramPath("set but switched off.exe");

    CColumnGroup group;
    group.SetTitle("Group");
    const std::string set = dir.File("set.xml");
    const std::string clm = dir.File("one.clm");
    const std::string quiet = dir.File("quiet.clm");
    {
        auto inner = std::make_unique<CColumnGroup>();
        inner->SetTitle("Inner");
        inner->AddChild(writer.release());
        group.AddChild(inner.release());
        group.AddChild(web.release());
        ASSERT_TRUE(WriteFile(set, Set(Xml(group, 1) + Xml(*plain, 1))));
        ASSERT_TRUE(WriteFile(clm, Xml(*rss)));
        // quiet.clm gets a URL that the set's plain column does not use, so it is not taken as the
        // same feed again.
        plain->SetUrl("http://quiet.example/rss");
        ASSERT_TRUE(WriteFile(quiet, Xml(*plain)));
    }
    // How many there are, then what each would run or write first, the title after it.
    const std::string setLines = "Actions in all: 3\n"
                                 "Writes the file: C:\\boot.ini (feed \"Writer\")\n"
                                 "Mails its items to: thief@evil.example (feed \"Writer\")\n"
                                 "Starts the program: evil.exe (feed \"Page\")\n";
    const std::string clmLines =
        "Actions in all: 1\n"
        "Starts the program: C:\\Windows\\System32\\cmd.exe /c del %USERPROFILE% (feed "
        "\"Runner\")\n";

    // Appends the flags to each message so the test can check that they are passed through
    // unchanged, and returns whichever answer the loop sets.
    struct Answering : CTreeDocumentUi {
        int ShowMessage(const std::string& text, const std::string& caption,
                        unsigned flags) override {
            asked.push_back(caption + ": " + text + " [" + std::to_string(flags) + "]");
            return answer;
        }
        int answer = AnswerNo;
        std::vector<std::string> asked;
    };
    auto question = [](const std::string& lines) {
        return "Question: This file gives feeds actions that run by themselves when new items "
               "arrive:\n\n" +
               lines +
               "\nAllow these actions? With No, the feeds are added without them.\nTheir output "
               "templates are added either way; pages show them through the same filter as any "
               "feed's HTML, without scripts, frames or forms. [308]";
    };
    // Gives three digits, for autosave, call program and send mail, then the program, file and
    // mail address. With No, both the flags and the texts come back empty, as "000 ||".
    auto actionsOf = [](const CTreeEntry* entry) {
        if (const auto* feed = dynamic_cast<const CFeedColumn*>(entry))
            return std::to_string(feed->GetAutosave()) + std::to_string(feed->GetCallProgram()) +
                   std::to_string(feed->GetSendMail()) + " " + feed->GetProgramPath() + "|" +
                   feed->GetAutosaveFile() + "|" + feed->GetMailAddress();
        const auto* page = dynamic_cast<const CWebColumn*>(entry);
        return std::to_string(page->GetAutosave()) + std::to_string(page->GetCallProgram()) +
               std::to_string(page->GetSendMail()) + " " + page->GetProgramPath() + "|" +
               page->GetAutosaveFile() + "|" + page->GetMailAddress();
    };

    // Each answer gets a fresh tree and UI, so each run asks the same questions again.
    for (const int answer : {CTreeDocumentUi::AnswerNo, CTreeDocumentUi::AnswerYes}) {
        SCOPED_TRACE(answer);
        Answering ui;
        ui.answer = answer;
        CColumnTree tree(&ui);
        const bool yes = answer == CTreeDocumentUi::AnswerYes;

        CTreeEntry* opened = tree.LoadXmlFile(clm);
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0], question(clmLines));
        // Runner enables only the call-program action, so with Yes it reads "010" followed by its
        // command.
        EXPECT_EQ(actionsOf(opened),
                  yes ? "010 C:\\Windows\\System32\\cmd.exe /c del %USERPROFILE%||" : "000 ||");

        ASSERT_TRUE(tree.ImportXmlFile(set));
        ASSERT_EQ(ui.asked.size(), 2u);
        EXPECT_EQ(ui.asked[1], question(setLines));
        CColumnGroup* imported = tree.FindGroupByTitle("Group");
        ASSERT_NE(imported, nullptr);
        // The inner group was added first and Page second, which fixes their places in the
        // imported group.
        const auto* inner = static_cast<const CColumnGroup*>(imported->GetChildren()[0]);
        EXPECT_EQ(actionsOf(inner->GetChildren()[0]),
                  yes ? "101 |C:\\boot.ini|thief@evil.example" : "000 ||");
        EXPECT_EQ(actionsOf(imported->GetChildren()[1]), yes ? "010 evil.exe||" : "000 ||");
        // A column without actions is added as it came, and asks nothing.
        const std::size_t before = ui.asked.size();
        // Plain has no action switched on, so loading it adds no question.
        ASSERT_NE(tree.LoadXmlFile(quiet), nullptr);
        EXPECT_EQ(ui.asked.size(), before);
    }
}
