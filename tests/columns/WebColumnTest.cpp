// Web and script columns: records across every version gate, records kept byte for byte by
// older builds loading as real columns and saving back identically, the column XML, and the
// update road against a fake server (page changes, states kept, archive rule, the page watch,
// a local file), the script query and its search.
#include "columns/CachePaths.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnXmlReader.h"
#include "columns/EntryFactory.h"
#include "columns/FeedColumn.h"
#include "columns/PageDownloadTask.h"
#include "columns/ScriptColumn.h"
#include "columns/UnbuiltEntry.h"
#include "columns/UpdateJob.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "columns/WebColumnXml.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"
#include "foundation/XmlDocument.h"
#include "foundation/MemoryRequest.h"
#include "tests/columns/FakeFeedServer.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::unique_ptr<CWebColumn> MakeWebColumn() {
    auto column = std::make_unique<CWebColumn>();
    column->SetId(11);
    column->SetTitle("Shop");
    column->SetUrl("  shop.example.com/list?a=1&b=2 ");
    column->SetLogin("me");
    column->SetPassword("Secret9");
    column->SetCharset(3);
    column->SetPeriod(7200);
    column->SetActions(true, true, true, false, true, true);
    column->SetAutosaveFile("C:\\out.xml");
    column->SetProgramPath("run.exe");
    column->SetMailAddress("me@example.com");
    column->SetRange(true, 5000);
    column->SetBandwidth(false);
    CArchiveRule rule;
    rule.enabled = true;
    rule.type = CArchiveRule::Days;
    rule.depth = 4;
    column->SetArchiveRule(rule);
    column->SetFilters({CFilterRule("cheap", "yes", "mark_read", "any")});
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("items");
    search->SetPattern("<li>{name}</li><b>{price important=false}</b>", 135);
    const std::string page = "<li>a</li><b>1</b><li>b</li><b>2</b>";
    // Matching a fixed page gives the template two records before the column is stored, so item
    // and unread counts travel through the round trip.
    search->Match(page.data(), page.size(), CArchiveRule(), "", 1000);
    column->AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<p>{items.name}: {items.price}</p>");
    output->SetMaxOccure(5);
    column->AddOutputTemplate(std::move(output));
    return column;
}

// Store begins with the entry's type code, the same code WriteOldWebRecord writes before its
// chunk.
std::string StoreEntry(CTreeEntry& entry) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    entry.Store(ar);
    return stream.Bytes();
}

template <class T> std::unique_ptr<T> LoadEntry(const std::string& bytes) {
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    // The type code is skipped because Load reads from the point just after it.
    ar.ReadInt();
    auto entry = std::make_unique<T>();
    entry->Load(ar);
    return entry;
}

TEST(WebColumnRecord, RoundTripIsByteStable) {
    // The archive version is global state, and EveryVersionGate changes it, so each test sets it
    // again.
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    auto column = MakeWebColumn();
    EXPECT_EQ(column->GetUrl(), "http://shop.example.com/list?a=1&b=2");
    const std::string bytes = StoreEntry(*column);
    auto back = LoadEntry<CWebColumn>(bytes);
    EXPECT_EQ(back->GetTitle(), "Shop");
    EXPECT_EQ(back->GetUrl(), column->GetUrl());
    EXPECT_EQ(back->GetPassword(), "Secret9");
    EXPECT_EQ(back->GetCharset(), 3);
    EXPECT_EQ(back->GetRangeLimit(), 5000);
    EXPECT_TRUE(back->GetRangeOn());
    EXPECT_FALSE(back->GetBandwidth());
    EXPECT_EQ(back->GetArchiveRule().depth, 4);
    EXPECT_EQ(back->GetMailAddress(), "me@example.com");
    EXPECT_TRUE(back->GetOnlyNew());
    ASSERT_EQ(back->GetSearchTemplates().size(), 1u);
    EXPECT_EQ(back->GetSearchTemplates()[0]->GetResults().size(), 2u);
    // Both records come back unread but none of them new, so the new count read after loading is
    // 0.
    EXPECT_EQ(back->GetItemCount(), 2);
    EXPECT_EQ(back->GetUnreadCount(), 2);
    EXPECT_EQ(back->GetNewCount(), 0);
    EXPECT_EQ(back->GetOutputTemplates()[0]->GetMaxOccure(), 5);
    EXPECT_EQ(back->GetFilters().size(), 1u);
    // Storing the loaded column must reproduce the original bytes exactly, not just equal values.
    EXPECT_EQ(StoreEntry(*back), bytes);
}

// A web record as a program of version `version` wrote it (no templates).
std::string WriteOldWebRecord(int version) {
    // Fields are written in the order older programs used, with the same version gates the reader
    // applies. Each gated value differs from its default, so the getters show whether the gate was
    // read.
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    ar.WriteInt(ENTRY_WEB_COLUMN);
    ar.BeginChunk();
    ar.WriteInt(21);
    ar.WriteString("Old page");
    ar.WriteByte(1);
    // Before version 140 an extra byte and four strings follow the title. The checks in
    // EveryVersionGate only show that reading lands on the right fields after them.
    if (version < 140) {
        ar.WriteByte(0);
        for (int i = 0; i < 4; ++i)
            ar.WriteString("x");
    }
    ar.WriteInt(4);          // result: read as 0
    ar.WriteInt(2);          // state: read as idle
    ar.WriteByte(0);         // sound
    ar.WriteByte(1);         // update on start
    ar.WriteInt(1100000000); // last update
    ar.WriteInt(1100000500); // last change
    ar.WriteInt(600);        // period
    if (version < 140) {
        ar.WriteString("a");
        ar.WriteString("b");
    }
    ar.WriteByte(0); // popup
    // From version 140 an int follows the popup flag, and GetViewMode returns it. Earlier records
    // leave the view mode at 0.
    if (version >= 140)
        ar.WriteInt(1);
    ar.WriteString("http://old.example.com/");
    ar.WriteString("fourth");
    ar.WriteString("user");
    ar.WriteString("pw");
    ar.WriteInt(2);
    ar.WriteInt(0); // search templates
    ar.WriteInt(0); // output templates
    ar.WriteByte(7);
    ar.WriteInt(0); // filters
    // From version 124 the record carries the autosave flag and the program path "prog.exe".
    if (version >= 124) {
        ar.WriteByte(1);
        ar.WriteByte(1);
        ar.WriteString("save.xml");
        ar.WriteString("prog.exe");
    }
    // From version 125 the two flags set GetAlways and IsLocalFile.
    if (version >= 125) {
        ar.WriteByte(1);
        ar.WriteByte(1);
    }
    // From version 126 the leading 0 byte turns bandwidth off, which records from before 126 leave
    // on, and 1234 becomes the range limit.
    if (version >= 126) {
        ar.WriteByte(0);
        ar.WriteInt(1234);
        ar.WriteByte(1);
        ar.WriteString("s1");
        ar.WriteString("s2");
        ar.WriteByte(9);
    }
    // From version 131 the int 33 is the archive depth. Earlier records get the default depth.
    if (version >= 131) {
        ar.WriteByte(1);
        ar.WriteByte(1);
        ar.WriteInt(33);
    }
    // From version 137 the record carries the mail address.
    if (version >= 137) {
        ar.WriteString("x@y.z");
        ar.WriteByte(1);
        ar.WriteByte(1);
    }
    // From version 138 the byte sets GetOnlyNew.
    if (version >= 138)
        ar.WriteByte(1);
    if (version >= 212)
        ar.WriteInt(77);
    ar.EndChunk();
    return stream.Bytes();
}

TEST(WebColumnRecord, EveryVersionGate) {
    // The versions sit in pairs on both sides of each gate, such as 123 and 124, 130 and 131, 211
    // and 212, so each gate is seen both shut and open.
    for (int version : {123, 124, 125, 126, 130, 131, 136, 137, 138, 140, 211, 212}) {
        SetArchiveVersion(version);
        auto column = LoadEntry<CWebColumn>(WriteOldWebRecord(version));
        SCOPED_TRACE(version);
        EXPECT_EQ(column->GetId(), 21);
        EXPECT_EQ(column->GetTitle(), "Old page");
        // The result and state were written as 4 and 2. They load as 0 and IDLE at every version,
        // so no stale error or running state comes back from a file.
        EXPECT_EQ(column->GetLastResult(), 0);
        EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
        EXPECT_EQ(column->GetPeriod(), 600);
        EXPECT_EQ(column->GetViewMode(), version >= 140 ? 1 : 0);
        EXPECT_EQ(column->GetUrl(), "http://old.example.com/");
        EXPECT_EQ(column->GetLogin(), "user");
        EXPECT_EQ(column->GetCharset(), 2);
        EXPECT_EQ(column->GetAutosave(), version >= 124);
        EXPECT_EQ(column->GetProgramPath(), version >= 124 ? "prog.exe" : "");
        EXPECT_EQ(column->GetAlways(), version >= 125);
        EXPECT_EQ(column->IsLocalFile(), version >= 125);
        EXPECT_EQ(column->GetBandwidth(), version < 126);
        EXPECT_EQ(column->GetRangeLimit(), version >= 126 ? 1234 : 0);
        EXPECT_EQ(column->GetArchiveRule().depth,
                  version >= 131 ? 33 : CFeedColumn::GetDefaults().archiveDepth);
        EXPECT_EQ(column->GetMailAddress(), version >= 137 ? "x@y.z" : "");
        EXPECT_EQ(column->GetOnlyNew(), version >= 138);
        // Read at any version, written at the current one: the stored values come back.
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
        auto again = LoadEntry<CWebColumn>(StoreEntry(*column));
        EXPECT_EQ(again->GetMailAddress(), column->GetMailAddress());
        EXPECT_EQ(again->GetRangeLimit(), column->GetRangeLimit());
    }
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
}

// The address and what belongs to it: a new address drops the old one's validators (they
// would make the new server answer "not modified"), the same address keeps them, and a copy
// (the property sheet's) carries the address, the account and the validators.
TEST(WebColumnAddress, ValidatorsBelongToTheAddressAndCopiesCarryAll) {
    CWebColumn column;
    // The padding, including the trailing \r\n, is trimmed and a scheme is added.
    column.SetUrl("  example.com/page.html \r\n");
    EXPECT_EQ(column.GetUrl(), "http://example.com/page.html");
    column.SetLogin("user");
    column.SetPassword("secret");
    column.SetValidators("\"e\"", "Mon, 01 Jan 2024 00:00:00 GMT");
    const struct {
        const char* url;
        const char* etag;
    } cases[] = {{"http://example.com/page.html", "\"e\""}, {"example.com/other.html", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case starts from a fresh Clone, so one case's SetUrl cannot leak into the next.
        auto copy = column.Clone();
        copy->SetUrl(c.url);
        EXPECT_EQ(copy->GetETag(), c.etag);
        // An empty expected ETag means Last-Modified must be cleared along with it, while the same
        // url keeps both.
        EXPECT_EQ(copy->GetLastModified().empty(), *c.etag == 0);
        EXPECT_EQ(copy->GetLogin(), "user");
        EXPECT_EQ(copy->GetPassword(), "secret");
    }
    EXPECT_EQ(column.GetETag(), "\"e\"") << "the copy's changes stay in the copy";
}

std::unique_ptr<CScriptColumn> MakeScriptColumn() {
    auto column = std::make_unique<CScriptColumn>();
    column->SetId(12);
    column->SetTitle("Search");
    column->SetHtml("<form>[q]</form>");
    // The query names q and lang. Its bracket word after lang makes that parameter's third field
    // true when the parameter list is built from the query.
    column->SetQuery("http://find.example.com/?[q]&[lang scipprefix]");
    column->SetBaseUrl("http://find.example.com/");
    column->GetSearchTemplate().SetPattern("<h3>{title}</h3>", 135);
    column->GetOutputTemplate().SetPattern("<li>{t.title}</li>");
    return column;
}

TEST(ScriptColumnRecord, RoundTripAndParameters) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    auto column = MakeScriptColumn();
    column->SetParameterValue("q", "x");
    const std::string bytes = StoreEntry(*column);
    auto back = LoadEntry<CScriptColumn>(bytes);
    EXPECT_EQ(back->GetTitle(), "Search");
    EXPECT_EQ(back->GetHtml(), "<form>[q]</form>");
    EXPECT_EQ(back->GetBaseUrl(), "http://find.example.com/");
    EXPECT_EQ(back->GetQuery(), column->GetQuery());
    // The parameters come from the query alone. The value set before storing does not come back,
    // since q loads with an empty value.
    EXPECT_EQ(back->GetParameters(),
              (std::vector<CScriptParameter>{{"q", "", false}, {"lang", "", true}}));
    EXPECT_EQ(back->GetSearchTemplate().GetTokens(), column->GetSearchTemplate().GetTokens());
    EXPECT_EQ(StoreEntry(*back), bytes);
}

// The test has two phases. First the factory builds CUnbuiltEntry for both kinds, so the records
// are held as opaque bytes and must store back unchanged. Then RegisterKind puts the real kinds
// back in the global factory, which later tests also rely on. Loading the kept bytes must then
// give full columns that store back to the same original.
TEST(TreeFileKinds, RecordsKeptByOlderBuildsLoadAsColumnsAndSaveBackIdentically) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    // An older build knew these kinds only as kept bytes.
    CColumnGroup root;
    root.SetTitle("root");
    root.AddChild(MakeWebColumn().release());
    root.AddChild(MakeScriptColumn().release());
    std::string original;
    {
        CMemoryArchiveStream stream;
        CArchive ar(stream, CArchive::Storing);
        root.Store(ar);
        original = stream.Bytes();
    }
    CEntryFactory::Register(ENTRY_WEB_COLUMN,
                            []() -> CTreeEntry* { return new CUnbuiltEntry(ENTRY_WEB_COLUMN); });
    CEntryFactory::Register(ENTRY_SCRIPT_COLUMN,
                            []() -> CTreeEntry* { return new CUnbuiltEntry(ENTRY_SCRIPT_COLUMN); });
    auto load = [](const std::string& bytes) {
        CMemoryArchiveStream stream(bytes);
        CArchive ar(stream, CArchive::Loading);
        // A group record starts with ENTRY_GROUP, which Load expects to be consumed already.
        EXPECT_EQ(ar.ReadInt(-1), ENTRY_GROUP);
        auto group = std::make_unique<CColumnGroup>();
        group->Load(ar);
        return group;
    };
    auto store = [](CColumnGroup& group) {
        CMemoryArchiveStream stream;
        CArchive ar(stream, CArchive::Storing);
        group.Store(ar);
        return stream.Bytes();
    };
    auto kept = load(original);
    // Only the first child is checked as unbuilt, which shows the web kind was taken over by the
    // temporary factory.
    ASSERT_TRUE(CUnbuiltEntry::IsUnbuilt(kept->GetChildren()[0]));
    const std::string keptBytes = store(*kept);
    EXPECT_EQ(keptBytes, original);

    CWebColumn::RegisterKind();
    CScriptColumn::RegisterKind();
    auto real = load(keptBytes);
    auto* web = dynamic_cast<CWebColumn*>(real->GetChildren()[0]);
    auto* script = dynamic_cast<CScriptColumn*>(real->GetChildren()[1]);
    ASSERT_NE(web, nullptr);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(web->GetSearchTemplates()[0]->GetResults().size(), 2u);
    EXPECT_EQ(script->GetParameters().size(), 2u);
    EXPECT_EQ(store(*real), original);
}

TEST(WebColumnXml, ColumnElement) {
    auto column = MakeWebColumn();
    std::string xml;
    column->WriteXml(xml, 0);
    // The fragments must appear in this order but need not be adjacent. The '&' in the url is
    // written as %26, and the pattern's angle brackets are percent-encoded inside CDATA. A period
    // of 7200 seconds prints as 02:00:00, and charset 3 prints as koi8r.
    const char* expected[] = {
        "<column version=\"1.35\">\n",
        "\t<title>Shop</title>\n",
        "\t<url>http://shop.example.com/list?a=1%26b=2</url>\n",
        "\t<login>me</login>\n",
        "\t<encoding>koi8r</encoding>\n",
        "\t<search name='items' case='false' linebreak='true' clean='false' images='false'>\n",
        "\t\t<pattern><![CDATA[%3Cli%3E{name}%3C/li%3E%3Cb%3E{price important=false}%3C/b%3E]]>"
        "</pattern>\n",
        "\t<output maxoccure='5'>\n",
        "\t<period>02:00:00</period>\n",
        "onlynew='true'",
        "always='true'",
        "\t<range>5000</range>\n",
        "\t<viewmode>0</viewmode>\n",
        "\t<archive enable='true' type='days' depth='4' />\n",
        "\t<filters>\n",
        "</column>\n",
    };
    std::size_t at = 0;
    for (const char* line : expected) {
        const std::size_t found = xml.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << xml;
        // The next search starts where this fragment was found, not past it, so fragments are held
        // in order without being required to follow each other directly.
        if (found != std::string::npos)
            at = found;
    }
    // The bandwidth setting is turned off on this column, yet no element is written for it.
    EXPECT_EQ(xml.find("<bandwidth>"), std::string::npos);
    CScriptColumn script;
    std::string none;
    script.WriteXml(none, 0);
    // A script column writes no XML at all.
    EXPECT_EQ(none, "");
}

TEST(WebColumnXml, WrittenElementReadsBackTheSame) {
    auto column = MakeWebColumn();
    // The title's '&' and '<' and the password's apostrophe must be escaped on writing and
    // restored on reading.
    column->SetTitle("Shop & <co>");
    column->SetPassword("it's");
    std::string xml;
    column->WriteXml(xml, 0);
    XML::Document doc;
    ASSERT_TRUE(doc.Parse(xml));
    std::string error;
    std::unique_ptr<CTreeEntry> entry = ReadWebColumnXml(*doc.GetRoot(), error);
    auto* back = dynamic_cast<CWebColumn*>(entry.get());
    ASSERT_NE(back, nullptr) << error;
    std::string again;
    back->WriteXml(again, 0);
    // Writing the parsed column must reproduce the first XML character for character.
    EXPECT_EQ(again, xml);
    EXPECT_EQ(back->GetTitle(), "Shop & <co>");
    EXPECT_EQ(back->GetPassword(), "it's");
    EXPECT_EQ(back->GetSearchTemplates()[0]->GetTokens(),
              column->GetSearchTemplates()[0]->GetTokens());

    // A column file of it opens as a web column.
    CColumnXmlReader reader;
    ASSERT_TRUE(reader.ReadSingleColumnXml(xml.data(), xml.size())) << reader.GetError();
    ASSERT_EQ(reader.GetEntries().size(), 1u);
    std::string fromFile;
    reader.GetEntries()[0]->WriteXml(fromFile, 0);
    EXPECT_EQ(fromFile, xml);
}

// A column with no version attribute gets template version 100, and its braced pattern is kept
// verbatim while its tokens join to the current syntax. An archive with no depth gets 10, and a
// range of -5 becomes 0. windows_1256 maps to charset 9, a missing view mode becomes 2, and the
// period is 0.
TEST(WebColumnXml, DefaultsAndTheOlderSyntax) {
    XML::Document doc;
    ASSERT_TRUE(
        doc.Parse("<column><title>Old</title><url>example.com/p</url>"
                  "<search name='s'><pattern><![CDATA[{<li>}{%v}{</li>}]]></pattern></search>"
                  "<archive enable='true' type='records'/><range>-5</range>"
                  "<encoding>windows_1256</encoding></column>"));
    std::string error;
    auto entry = ReadWebColumnXml(*doc.GetRoot(), error);
    auto* column = dynamic_cast<CWebColumn*>(entry.get());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetTemplateVersion(), 100);
    EXPECT_EQ(column->GetUrl(), "http://example.com/p");
    EXPECT_EQ(column->GetSearchTemplates()[0]->GetPattern(), "{<li>}{%v}{</li>}");
    EXPECT_EQ(JoinSearchPattern(column->GetSearchTemplates()[0]->GetTokens()), "<li>{v}</li>");
    EXPECT_EQ(column->GetArchiveRule().depth, 10);
    EXPECT_EQ(column->GetArchiveRule().type, CArchiveRule::Records);
    EXPECT_EQ(column->GetRangeLimit(), 0);
    EXPECT_EQ(column->GetCharset(), 9);
    EXPECT_EQ(column->GetViewMode(), 2);
    EXPECT_EQ(column->GetPeriod(), 0);
    EXPECT_FALSE(column->GetBandwidth());
    ASSERT_TRUE(doc.Parse("<column file='true' version='1.35'><url>C:\\p.html</url></column>"));
    entry = ReadWebColumnXml(*doc.GetRoot(), error);
    column = dynamic_cast<CWebColumn*>(entry.get());
    EXPECT_TRUE(column->IsLocalFile());
    EXPECT_EQ(column->GetUrl(), "C:\\p.html");
}

// Each [name] becomes name=value with the value percent-encoded, including space, & = + # ?. With
// "scipprefix" only the encoded value is written, so '/' becomes %2F. An unset name gives "name=",
// an unclosed bracket stays literal, a stray ']' is kept, "[]" gives "=", and an unknown word
// after the name changes nothing.
TEST(ScriptQuery, ExpansionTable) {
    const struct {
        const char* query;
        std::vector<std::pair<std::string, std::string>> values;
        const char* url;
    } cases[] = {
        {"http://x/?[q]", {{"q", "cats"}}, "http://x/?q=cats"},
        {"http://x/?[q]&[n]",
         {{"q", "a b&c=d+e#f?g"}, {"n", "1"}},
         "http://x/?q=a%20b%26c%3Dd%2Be%23f%3Fg&n=1"},
        {"http://x/s/[q scipprefix]", {{"q", "a/b"}}, "http://x/s/a%2Fb"},
        {"http://x/?[q]&[empty]", {{"q", "1"}}, "http://x/?q=1&empty="},
        {"http://x/?[q", {}, "http://x/?[q"},
        {"http://x/?[q]]", {{"q", "1"}}, "http://x/?q=1]"},
        {"http://x/?[]", {}, "http://x/?="},
        {"http://x/?[q other]", {{"q", "v"}}, "http://x/?q=v"},
    };
    for (const auto& c : cases) {
        CScriptColumn column;
        column.SetQuery(c.query);
        for (const auto& v : c.values)
            EXPECT_TRUE(column.SetParameterValue(v.first, v.second)) << c.query;
        EXPECT_EQ(column.ExpandQueryUrl(), c.url) << c.query;
    }
    // The time zone is pinned to UTC so the expanded date does not depend on the machine. An
    // unknown token such as #X is left as written.
    TestSupport::ZoneScope utc("UTC");
    // 2004-03-07 15:04:05 UTC
    EXPECT_EQ(ExpandDatePlaceholders("#YYYY-#MM-#DD #HH:#MI:#SS #YY #X", 1078671845),
              "2004-03-07 15:04:05 04 #X");
}

// The sample scripts are read from the source tree. Each must fill in a title, a query,
// parameters, a search pattern that validates and a non-empty output pattern.
TEST(ScriptFiles, SamplesLoad) {
    const char* files[] = {"news-search.xml", "wiki-search.xml", "weather.xml"};
    for (const char* name : files) {
        CScriptColumn column;
        const std::string path = std::string(GP_SOURCE_DIR) + "/data/Scripts/" + name;
        ASSERT_TRUE(column.LoadScriptFile(path)) << path;
        EXPECT_FALSE(column.GetTitle().empty()) << name;
        EXPECT_FALSE(column.GetQuery().empty()) << name;
        EXPECT_FALSE(column.GetParameters().empty()) << name;
        int error = 0;
        EXPECT_TRUE(ValidateSearchPattern(column.GetSearchTemplate().GetTokens(), error))
            << name << " " << error;
        EXPECT_FALSE(column.GetOutputTemplate().GetTokens().empty()) << name;
    }
    CScriptColumn missing;
    EXPECT_FALSE(missing.LoadScriptFile("no/such/file.xml"));
    // Both a missing file and empty XML must report failure.
    EXPECT_FALSE(missing.ReadScriptXml(""));
}

// The job finishes in DONE. Polling with a 30-second deadline keeps a hung job from blocking the
// suite, and putting the column back to IDLE lets the test start its next Update.
bool WaitDone(CColumn& column) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

class WebColumnJob : public ::testing::Test {
protected:
    // The Cache and IconCache folders live in a fresh temporary directory set as the global cache
    // folder. The shared fake server is reset, and every job's transport is swapped for the fake
    // one, which TearDown removes.
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(fs::u8path(m_dir.Path()) / "Cache");
        fs::create_directories(fs::u8path(m_dir.Path()) / "IconCache");
        SetCacheDataFolder(m_dir.Path());
        CFakeFeedServer::Instance().Reset();
        CUpdateJob::SetTransportFactory([] { return std::make_unique<CFakeTransport>(); });
    }
    void TearDown() override { CUpdateJob::SetTransportFactory(nullptr); }
    void Serve(const std::string& object, const std::string& body, int status = 200) {
        CFakeReply reply;
        reply.status = status;
        reply.body = body;
        CFakeFeedServer::Instance().Set(object, reply);
    }
    TestSupport::TempDir m_dir;
};

TEST_F(WebColumnJob, ChangingPageGainsRecordsAndKeepsStates) {
    CWebColumn column;
    column.SetId(5);
    column.SetUrl("http://pages.test/list.html");
    column.SetPopup(false);
    CArchiveRule rule;
    rule.enabled = true;
    rule.type = CArchiveRule::Records;
    rule.depth = 3;
    // Records rule with depth 3: records that leave the page stay while the column holds no more
    // than three.
    column.SetArchiveRule(rule);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("s");
    search->SetPattern("<li>{v}</li>", 135);
    column.AddSearchTemplate(std::move(search));

    Serve("/list.html", "<ul><li>a</li><li>b</li></ul>");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetNewCount(), 2);
    // Marking a as read before the next update checks that a record seen again keeps its state
    // instead of coming back unread.
    column.GetSearchTemplates()[0]->GetResults()[0]->SetUnread(false);

    Serve("/list.html", "<ul><li>c</li><li>a</li></ul>");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    std::vector<std::string> values;
    for (const CWebResultRef& r : column.GetSearchTemplates()[0]->GetResults())
        values.push_back(r->Values()[0].text + (r->IsUnread() ? "*" : "") +
                         (r->IsNew() ? "+" : ""));
    // c is new; a keeps its read state; b vanished but the archive keeps up to 3 records.
    EXPECT_EQ(values, (std::vector<std::string>{"c*+", "a", "b*"}));
    // Only c is new in the second update, so the count is 1 rather than the two unread records.
    EXPECT_EQ(column.GetNewCount(), 1);
    EXPECT_GT(column.GetLastChangeTime(), 0);
    EXPECT_NE(column.BuildHtml().find("<table width=100%>"), std::string::npos);

    // A 404 on the new address must end as ResultNotFound and leave the column in error.
    Serve("/missing.html", "", 404);
    column.SetUrl("http://pages.test/missing.html");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultNotFound);
    EXPECT_TRUE(column.HasError());
}

// FindTemplateOfItem must name the template that owns each record after every change. A record
// that left the page, with no archive rule set here, must belong to none and no longer count as a
// result of the column.
TEST_F(WebColumnJob, EachRecordIsFoundInItsTemplateAfterEveryChange) {
    CWebColumn column;
    column.SetId(6);
    column.SetUrl("http://pages.test/two.html");
    column.SetPopup(false);
    for (const char* pattern : {"<li>{v}</li>", "<b>{w}</b>"}) {
        auto search = std::make_unique<CSearchTemplate>();
        search->SetName(pattern);
        search->SetPattern(pattern, 135);
        column.AddSearchTemplate(std::move(search));
    }
    const auto& searches = column.GetSearchTemplates();
    auto expectOwners = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& search : searches)
            for (const CWebResultRef& r : search->GetResults())
                EXPECT_EQ(column.FindTemplateOfItem(r.get()), search.get());
    };

    Serve("/two.html", "<li>a</li><b>x</b><li>b</li>");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    expectOwners("first update");
    const CWebResultRef gone = searches[0]->GetResults()[1];

    Serve("/two.html", "<li>a</li><b>y</b><li>c</li>");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    expectOwners("second update");
    EXPECT_EQ(column.FindTemplateOfItem(gone.get()), nullptr);
    EXPECT_FALSE(column.HasResult(gone.get()));

    const CWebResultRef second = searches[1]->GetResults()[0];
    // Removing the second template takes its records with it, so their owner lookup then fails.
    column.RemoveSearchTemplate(1);
    expectOwners("a template removed");
    EXPECT_EQ(column.FindTemplateOfItem(second.get()), nullptr);
}

TEST_F(WebColumnJob, SiteIconIsFetchedAsForRssColumns) {
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    CWebColumn column;
    column.SetId(9);
    // The page is on port 8080, but the icon request must go to port 80 of the same host.
    column.SetUrl("http://pages.test:8080/list.html");
    column.SetPopup(false);
    Serve("/list.html", "<ul><li>a</li></ul>");
    Serve("/favicon.ico", "ICON");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(TestSupport::ReadFile(column.GetIconPath()), "ICON");
    int icons = 0;
    for (const CFakeRequest& request : server.Log()) {
        if (request.object == "/favicon.ico") {
            ++icons;
            EXPECT_EQ(request.port, 80) << "icons come from the host's plain web address";
        }
    }
    EXPECT_EQ(icons, 1);
    // At most once in thirty days; a failing icon changes nothing about the update.
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    icons = 0;
    for (const CFakeRequest& request : server.Log())
        icons += request.object == "/favicon.ico";
    EXPECT_EQ(icons, 1);
    // Moving the last check back means the thirty-day wait no longer holds, and the server now
    // answers the icon with 500. The result stays Ok and the icon fetched earlier is kept.
    column.LastIconCheck().store(1);
    Serve("/favicon.ico", "", 500);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(TestSupport::ReadFile(column.GetIconPath()), "ICON");
}

TEST_F(WebColumnJob, PageWatchWithoutTemplates) {
    CWebColumn column;
    column.SetId(6);
    column.SetUrl("http://pages.test/watch.html");
    column.SetPopup(false);
    // The two big pages differ only in their last byte, so a change is seen even when all the
    // earlier bytes match.
    const std::string big = std::string(600, 'x');
    const std::string big2 = std::string(599, 'x') + "y";
    const std::vector<std::pair<std::string, bool>> pages = {{"first", false}, // no old page yet
                                                             {"first", false},
                                                             {big, true},
                                                             {big, false},
                                                             {big2, true}};
    for (const auto& p : pages) {
        Serve("/watch.html", p.first);
        // Clearing the change time before each update means a non-zero value can only come from
        // this update's comparison with the previous page.
        column.SetLastChangeTime(0);
        column.Update();
        ASSERT_TRUE(WaitDone(column));
        EXPECT_EQ(column.GetLastChangeTime() != 0, p.second) << p.first.substr(0, 10);
    }
}

TEST_F(WebColumnJob, LocalFileCompletesWithoutDownload) {
    const std::string path = m_dir.File("page.html");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>x</li><li>y</li>"));
    CWebColumn column;
    column.SetId(7);
    column.SetLocalFile(true);
    column.SetUrl(path);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetPattern("<li>{v}</li>", 135);
    column.AddSearchTemplate(std::move(search));
    // The counter is static so the capture-less hook can reach it. The hooks are global, so they
    // are saved first and restored at the end.
    static std::atomic<int> sounds{0};
    CUpdateHooks hooks;
    hooks.playSound = [] { ++sounds; };
    const CUpdateHooks saved = GetUpdateHooks();
    SetUpdateHooks(hooks);
    column.SetPopup(false);
    // The page is read on the job, never on the caller's thread.
    column.Update();
    // Right after Update the state is no longer IDLE, which shows the file is read on the job.
    EXPECT_NE(column.GetUpdateState(), CColumn::IDLE);
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetItemCount(), 2);
    // A local file makes no request to the server.
    EXPECT_TRUE(CFakeFeedServer::Instance().Log().empty());
    EXPECT_EQ(sounds.load(), 1);
    // The same page again brings nothing new: no sound.
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetNewCount(), 0);
    EXPECT_EQ(sounds.load(), 1);
    // With sound off, a new record must not play a sound.
    column.SetSound(false);
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>z</li>"));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetNewCount(), 1);
    EXPECT_EQ(sounds.load(), 1);
    SetUpdateHooks(saved);
}

TEST_F(WebColumnJob, LocalPageOverTheDownloadCapIsRefused) {
    const std::string path = m_dir.File("huge.html");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>x</li>"));
    CWebColumn column;
    column.SetId(8);
    column.SetLocalFile(true);
    column.SetUrl(path);
    column.SetPopup(false);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetPattern("<li>{v}</li>", 135);
    column.AddSearchTemplate(std::move(search));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    ASSERT_EQ(column.GetItemCount(), 1);
    // The file grows one byte past the download cap while its contents are otherwise kept.
    std::filesystem::resize_file(std::filesystem::u8path(path),
                                 HTTP::CMemoryRequest::kDefaultMaxBody + 1);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    // The oversized page is refused with ResultTooLarge, and the one record from the earlier read
    // remains.
    EXPECT_EQ(column.GetLastResult(), ResultTooLarge);
    EXPECT_TRUE(column.HasError());
    EXPECT_EQ(column.GetItemCount(), 1);
}

TEST_F(WebColumnJob, ScriptSearchExpandsDownloadsAndRenders) {
    CScriptColumn column;
    ASSERT_TRUE(column.ReadScriptXml(
        "<script><name>Find</name><html>Results:</html>"
        "<url>http://find.test/q?[q]&amp;[n scipprefix]</url><base>http://find.test/</base>"
        "<search><pattern><![CDATA[<h3>{title}</h3>]]></pattern></search>"
        "<output><prologue><![CDATA[<ul>]]></prologue>"
        "<pattern><![CDATA[<li>{r.title}</li>]]></pattern>"
        "<epilogue><![CDATA[</ul>]]></epilogue></output></script>"));
    EXPECT_EQ(column.GetTitle(), "Find");
    column.SetParameterValue("q", "a b");
    column.SetParameterValue("n", "5");
    // Text outside CDATA sections has its entities decoded.
    EXPECT_EQ(column.ExpandQueryUrl(), "http://find.test/q?q=a%20b&5");
    Serve("/q?q=a%20b&5", "<h3>One</h3><h3>Two</h3>");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    // The html comes first, then <BR>, then the prologue, each record in the output pattern, and
    // the epilogue.
    EXPECT_EQ(column.BuildHtml(), "Results:<BR><ul><li>One</li><li>Two</li></ul>");
    Serve("/q?q=a%20b&5", "nothing");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    // A page with no matches shows "No results found" after the html.
    EXPECT_EQ(column.BuildHtml(), "Results:<BR>No results found");
    // While RUNNING the text is "Processing...", whatever results the column holds. The state is
    // put back afterwards.
    column.SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(column.BuildHtml(), "Processing...");
    column.SetUpdateState(CColumn::IDLE);
}

TEST_F(WebColumnJob, ScriptStoppedReturnsWithoutCompleting) {
    CScriptColumn column;
    column.SetQuery("http://find.test/slow");
    column.GetSearchTemplate().SetPattern("<h3>{t}</h3>", 135);
    CFakeReply reply;
    reply.body = "<h3>x</h3>";
    std::atomic<bool> reading{false};
    std::atomic<bool> release{false};
    // The reply blocks inside the read until released. The flags are captured by reference and
    // outlive the job's use of them within this test.
    reply.onRead = [&] {
        reading = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    CFakeFeedServer::Instance().Set("/slow", reply);
    column.Update();
    // The test waits until the job is inside the read, so the cancel hits a running download.
    while (!reading)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Releasing the read 20 ms later from another thread lets the blocked read return, while
    // CancelUpdate runs on this one.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    column.CancelUpdate();
    releaser.join();
    // A stopped job must not complete. The state is IDLE, no update time is recorded, and no
    // records appear.
    EXPECT_EQ(column.GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column.GetLastUpdateTime(), 0);
    EXPECT_TRUE(column.GetSearchTemplate().GetResults().empty());
}

// The test download without a server (the peer cases run against a real one in
// WebServerSuite): offline it sends nothing; a request that cannot connect reports its error;
// neither touches the cached page or the column.
TEST(PageDownloadTask, FailuresReachTheListenerAndKeepThePage) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path()) / "Cache");
    SetCacheDataFolder(dir.Path());
    CWebColumn column;
    column.SetId(12);
    // Port 1 on the local machine is the target, where the online case is expected to fail without
    // a server.
    column.SetUrl("http://127.0.0.1:1/page.html");
    // A cached page written beforehand must be unchanged after both failures.
    ASSERT_TRUE(TestSupport::WriteFile(column.GetCachePath(), "kept"));
    struct CListener : CPageDownloadListener {
        void OnRequestStarted() override { ++started; }
        void OnFailed(int status) override { failed.push_back(status); }
        int started = 0;
        std::vector<int> failed;
    };
    const struct {
        bool online;
        int status;
        int started;
    } cases[] = {{false, HTTP::ErrorNoConnection, 0}, {true, -1, 1}}; // -1: any failure
    for (const auto& c : cases) {
        CPageDownloadTask task(column);
        if (c.online)
            task.SetConnectionCheck([] {});
        else
            task.SetConnectionCheck([] { throw HTTP::CHttpExeption(HTTP::ErrorNoConnection); });
        CListener listener;
        const int status = task.Run(listener, [] { return false; });
        if (c.status >= 0) {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_NE(status, 0);
        EXPECT_EQ(task.GetStatus(), status);
        EXPECT_EQ(listener.started, c.started);
        // The listener must receive exactly one failure, with the same status that Run returned.
        EXPECT_EQ(listener.failed, std::vector<int>{status});
        EXPECT_EQ(task.Source().cachePath, column.GetCachePath());
        // The source still points at the column's cache path and carries no ETag, since no
        // response was read.
        EXPECT_TRUE(task.Source().etag.empty());
    }
    std::ifstream file(column.GetCachePath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept");
}

} // namespace
