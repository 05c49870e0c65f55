// RSS and plug-in columns: their fields and records, the update job's road through a scripted
// transport (conditional requests, gzip, redirects, failures, exceptions, cancel, site icon),
// and local-file columns. Runs natively under the sanitizers and under Wine.
#include "columns/CachePaths.h"
#include "columns/ColumnKinds.h"
#include "columns/ColumnTree.h"
#include "columns/EntryFactory.h"
#include "columns/FeedItem.h"
#include "columns/FeedMerge.h"
#include "columns/JobLock.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveExeption.h"
#include "foundation/Environment.h"
#include "foundation/GZipFile.h"
#include "foundation/HtmlParserExeption.h"
#include "foundation/MemoryRequest.h"
#include "foundation/MemoryArchiveStream.h"
#include "foundation/XmlException.h"
#include "tests/columns/FakeFeedServer.h"
#include "tests/support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string Feed(std::initializer_list<const char*> titles, const char* channel = "Channel") {
    std::string text = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>";
    text += channel;
    text += "</title><link>http://example.org/</link><description>About</description>";
    for (const char* title : titles) {
        text += std::string("<item><title>") + title + "</title><link>http://example.org/" + title +
                "</link><description>See &lt;a href=&quot;/x&quot;&gt;x&lt;/a&gt;"
                "</description></item>";
    }
    return text + "</channel></rss>";
}

// Builds a scripted reply for the fake server. Headers are name/value pairs, taken by value and
// moved into the reply. An empty body suits status-only replies such as 304, 404 or redirects.
CFakeReply Reply(int status, const std::string& body = std::string(),
                 std::vector<std::pair<std::string, std::string>> headers = {}) {
    CFakeReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers = std::move(headers);
    return reply;
}

// Joins item titles with commas in list order, so the order and content of a merge can be compared
// as one string. An untitled item leaves an empty slot: a titled item followed by an untitled one
// gives "one,".
std::string Titles(const std::vector<CItemRef>& items) {
    std::string out;
    for (const CItemRef& item : items)
        out += (out.empty() ? "" : ",") + item->GetTitle();
    return out;
}

// Polls every 2 ms until the worker marks the column DONE, then puts it back to IDLE so that each
// run begins from the same state. It returns false if the deadline passes first, and in that case
// the state is left as it was.
bool WaitDone(CColumn& column, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

// Each test gets its own temporary data folder with Cache and IconCache subfolders, a cleared fake
// server, and update jobs whose transport comes from the fake server instead of the network.
class RssColumnJob : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(fs::u8path(m_dir.Path()) / "Cache");
        fs::create_directories(fs::u8path(m_dir.Path()) / "IconCache");
        // The cache folder is set through a free function rather than per column, so it must point
        // at this test's folder before any column works out its cache or icon path.
        SetCacheDataFolder(m_dir.Path());
        CFakeFeedServer::Instance().Reset();
        // Every job made after this line talks to CFakeFeedServer through CFakeTransport. TearDown
        // sets the factory back to null.
        CUpdateJob::SetTransportFactory([] { return std::make_unique<CFakeTransport>(); });
    }
    void TearDown() override { CUpdateJob::SetTransportFactory(nullptr); }

    // Makes a column addressed at host feeds.test with the given path. Distinct ids keep the cache
    // files of several columns in one test apart, because the id is part of the cache file name.
    std::unique_ptr<CRssColumn> Column(const std::string& path, std::int32_t id = 7) {
        auto column = std::make_unique<CRssColumn>();
        column->SetId(id);
        column->SetUrl("http://feeds.test" + path);
        column->SetPopup(false);
        return column;
    }

    // Starts the asynchronous update, then blocks until the worker reports DONE. It returns false
    // only on a timeout.
    bool Run(CRssColumn& column) {
        column.Update();
        return WaitDone(column);
    }

    TestSupport::TempDir m_dir;
};

} // namespace

TEST(RssColumn, ConstructionAndAddresses) {
    CRssColumn column;
    // The defaults: RSS title on, no charset conversion, not a local file, no icon check yet, view
    // mode 2, and no update on start.
    EXPECT_TRUE(column.GetRssTitle());
    EXPECT_FALSE(column.IsCharsetConverted());
    EXPECT_FALSE(column.IsLocalFile());
    EXPECT_EQ(column.GetLastIconCheck(), 0);
    EXPECT_EQ(column.GetViewMode(), 2);
    EXPECT_EQ(column.GetType(), ENTRY_RSS_COLUMN);
    EXPECT_FALSE(column.GetUpdateOnStart());

    column.SetTitle("Mine");
    EXPECT_EQ(column.GetTitle(), "Mine");
    CFeedChannel channel;
    channel.SetTitle("Theirs");
    column.SetChannel(channel);
    // With the RSS title on, GetTitle prefers the channel's title over the column's own. Turning
    // the option off shows the own title again.
    EXPECT_EQ(column.GetTitle(), "Theirs");
    column.SetRssTitle(false);
    EXPECT_EQ(column.GetTitle(), "Mine");

    column.SetUrl("example.com/rss");
    EXPECT_EQ(column.GetUrl(), "http://example.com/rss");
    column.SetValidators("\"e\"", "Mon, 01 Jan 2024 00:00:00 GMT");
    // Setting the address to the one the column already has counts as no change, so the validators
    // set just before survive.
    column.SetUrl("http://example.com/rss");
    EXPECT_EQ(column.GetETag(), "\"e\"") << "the same address keeps its validators";
    // SetRedirectedUrl applies only when its first argument is the column's current address.
    // Otherwise it returns false and moves nothing. The validators survive a redirect that is
    // applied.
    EXPECT_FALSE(column.SetRedirectedUrl("http://example.com/elsewhere", "http://example.com/x"));
    EXPECT_TRUE(column.SetRedirectedUrl("http://example.com/rss", "http://example.com/moved"));
    EXPECT_EQ(column.GetUrl(), "http://example.com/moved");
    EXPECT_EQ(column.GetETag(), "\"e\"");
    // Validators offered for an address the column no longer has are refused and the current ETag
    // stays. This keeps a reply that arrives for an old address from being recorded under the new
    // one.
    EXPECT_FALSE(column.StoreValidators("http://example.com/rss", "\"old\"", ""));
    EXPECT_EQ(column.GetETag(), "\"e\"");
    // A real change of address clears both validators, so the new address is first asked for
    // without conditions.
    column.SetUrl("http://example.com/other");
    EXPECT_EQ(column.GetETag(), "");
    EXPECT_EQ(column.GetLastModified(), "");

    SetCacheDataFolder("data");
    column.SetId(12);
    column.SetUrl("https://www.example.com:8080/feeds/all.rss");
    EXPECT_EQ(column.GetFaviconUrl(), "www.example.com.ico");
    EXPECT_EQ(column.GetCachePath(), MakeCacheFilePath("www.example.com_feeds_all.rss_12.xml"));
    const std::string sep(1, kPathSeparator);
    // The icon path is built from the cache data folder set above, its IconCache subfolder and the
    // icon name, joined with the platform separator.
    EXPECT_EQ(column.GetIconPath(), "data" + sep + "IconCache" + sep + "www.example.com.ico");

    // A local-file column keeps its path as typed, with no scheme added. That path is also its
    // cache path, and it has no favicon or icon path.
    CRssColumn local;
    local.SetLocalFile(true);
    local.SetUrl("C:\\feeds\\my.xml");
    EXPECT_EQ(local.GetUrl(), "C:\\feeds\\my.xml");
    EXPECT_EQ(local.GetCachePath(), "C:\\feeds\\my.xml");
    EXPECT_EQ(local.GetFaviconUrl(), "");
    EXPECT_EQ(local.GetIconPath(), "");
}

TEST(RssColumn, RegisteredKind) {
    // Registering the kind lets CColumnKinds make the column from a title and an address, and lets
    // CEntryFactory make an empty one from its type number, which is how records are read back.
    CRssColumn::RegisterKind();
    std::unique_ptr<CTreeEntry> made(CColumnKinds::Make(ENTRY_RSS_COLUMN, "T", "example.com/f"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwnTitle(), "T");
    // Make runs the address through the same normalization as SetUrl.
    EXPECT_EQ(CColumnKinds::GetUrl(*made), "http://example.com/f");
    std::unique_ptr<CTreeEntry> read = CEntryFactory::Create(ENTRY_RSS_COLUMN);
    EXPECT_NE(dynamic_cast<CRssColumn*>(read.get()), nullptr);
}

TEST(RssColumn, RecordRoundTrip) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CRssColumn column;
    column.SetId(3);
    column.SetTitle("Title");
    column.SetUrl("http://example.com/feed");
    column.SetLogin("reader");
    column.SetPassword("Secret9z");
    column.SetRssTitle(false);
    column.SetValidators("\"tag\"", "Mon, 01 Jan 2024 00:00:00 GMT");
    column.SetOutputTexts("pro", "{item.title}", "epi");
    column.SetMaxOccure(9);
    CFeedChannel channel;
    channel.SetTitle("Chan");
    channel.SetLink("http://example.com/");
    channel.SetDescription("desc");
    channel.SetImageUrl("http://example.com/i.png");
    channel.SetImageTitle("img");
    column.SetChannel(channel);
    // The first item is titled and read. The second keeps MakeItem's defaults, and the unread
    // count of 1 below relies on those defaults being unread.
    CItemRef item = MakeItem();
    item->SetTitle("one");
    item->SetUnread(false);
    column.SetItems({item, MakeItem()});
    column.SetFilters({CRssFilterRule()});
    column.SetActions(true, true, true, false);
    column.SetAutosaveFile("out.xml");
    column.SetProgramPath("run.exe");
    column.SetMailAddress("a@b.c");
    column.SetArchive(true, 0, 21);
    column.SetLastIconCheck(1700000000);
    column.SetLastResult(4);
    // Run-time state is set before storing, so the checks on the loaded copy show whether it was
    // written.
    column.SetUpdateState(CColumn::RUNNING);

    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        column.Store(ar);
        EXPECT_FALSE(ar.HasWriteError());
    }
    // This checks only that the password's plain bytes do not appear anywhere in the record.
    EXPECT_EQ(out.Bytes().find("Secret9z"), std::string::npos) << "the password is scrambled";

    CMemoryArchiveStream in(out.Bytes());
    CArchive ar(in, CArchive::Loading);
    // Store writes the entry type first. The reader takes it off, as the tree would to choose the
    // class, before Load reads the rest.
    ASSERT_EQ(ar.ReadInt(), ENTRY_RSS_COLUMN);
    CRssColumn read;
    read.Load(ar);
    EXPECT_EQ(read.GetOwnTitle(), "Title");
    EXPECT_EQ(read.GetUrl(), "http://example.com/feed");
    EXPECT_EQ(read.GetLogin(), "reader");
    EXPECT_EQ(read.GetPassword(), "Secret9z");
    EXPECT_FALSE(read.GetRssTitle());
    EXPECT_EQ(read.GetETag(), "\"tag\"");
    EXPECT_EQ(read.GetLastModified(), "Mon, 01 Jan 2024 00:00:00 GMT");
    EXPECT_EQ(read.GetPrologue(), "pro");
    EXPECT_EQ(read.GetPatternText(), "{item.title}");
    EXPECT_EQ(read.GetEpilogue(), "epi");
    EXPECT_EQ(read.GetMaxOccure(), 9);
    EXPECT_EQ(read.GetChannel().GetImageTitle(), "img");
    EXPECT_EQ(read.GetChannel().GetDescription(), "desc");
    // The second item has no title, hence the empty slot after the comma.
    EXPECT_EQ(Titles(read.GetItems()), "one,");
    EXPECT_EQ(read.GetItemCount(), 2);
    EXPECT_EQ(read.GetUnreadCount(), 1);
    EXPECT_EQ(read.GetFilters().size(), 1u);
    EXPECT_TRUE(read.GetAutosave() && read.GetCallProgram() && read.GetSendMail());
    EXPECT_EQ(read.GetAutosaveFile(), "out.xml");
    EXPECT_EQ(read.GetProgramPath(), "run.exe");
    EXPECT_EQ(read.GetMailAddress(), "a@b.c");
    EXPECT_EQ(read.GetArchiveDepth(), 21);
    EXPECT_EQ(read.GetArchiveType(), 0);
    EXPECT_EQ(read.GetLastIconCheck(), 1700000000);
    // The last result and the update state come back as 0 and IDLE whatever was set before
    // storing, so they are not restored from the record.
    EXPECT_EQ(read.GetLastResult(), 0);
    EXPECT_EQ(read.GetUpdateState(), CColumn::IDLE);
}

TEST(RssColumn, OlderRecordsGetThePatternAndNoIconTime) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CRssColumn column;
    // A custom pattern, an icon time and the local-file flag are stored, so the load under the
    // older version shows which of these it keeps and which it rebuilds.
    column.SetOutputTexts("p", "custom", "e");
    column.SetLastIconCheck(1700000000);
    column.SetLocalFile(true);
    CItemRef item = MakeItem();
    item->SetTitle("t");
    item->SetLink("http://l/");
    column.SetItems({item});
    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        column.Store(ar);
    }
    // Version 210 records are laid out as today's up to the icon time, which they lack.
    SetArchiveVersion(210);
    CMemoryArchiveStream in(out.Bytes());
    CArchive ar(in, CArchive::Loading);
    ASSERT_EQ(ar.ReadInt(), ENTRY_RSS_COLUMN);
    CRssColumn read;
    read.Load(ar);
    // The global version is put back right after Load so that later tests read and write current
    // records.
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    EXPECT_EQ(read.GetLastIconCheck(), 0);
    EXPECT_TRUE(read.IsLocalFile());
    // For a version 210 record the stored pattern "custom" is ignored. The default pattern is
    // rebuilt from the traits of the loaded items, and the prologue comes back empty.
    EXPECT_EQ(read.GetPatternText(), BuildDefaultPattern(TraitsOfItems(read.GetItems())));
    EXPECT_EQ(read.GetPrologue(), "");
}

TEST(PluginColumn, RecordMergeAndUpdate) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CPluginColumn column;
    column.SetTitle("Mail");
    column.SetPluginName("POP3");
    column.SetPluginSettings("<settings host='x'/>");
    // A truncated document fails with ResultParseError and adds no items.
    EXPECT_EQ(column.MergeFeed("<rss><channel><title>x</chan"), ResultParseError);
    EXPECT_EQ(column.GetItemCount(), 0);
    ASSERT_EQ(column.MergeFeed(Feed({"a", "b"}, "Inbox")), ResultOk);
    EXPECT_EQ(Titles(column.GetItems()), "a,b");
    // The new count counts the items this merge added: both items the first time.
    EXPECT_EQ(column.GetNewCount(), 2);
    EXPECT_EQ(column.GetChannel().GetTitle(), "Inbox");
    EXPECT_EQ(column.GetTitle(), "Mail") << "a plug-in column keeps its own title";
    // Relative addresses in the content are resolved against the channel's link.
    EXPECT_NE(column.GetItems()[0]->GetContent().find("http://example.org/x"), std::string::npos);
    // The second merge lists the unseen "c" first, in the feed's order, and keeps a and b, so only
    // one item is new.
    ASSERT_EQ(column.MergeFeed(Feed({"c", "a", "b"}, "Inbox")), ResultOk);
    EXPECT_EQ(column.GetNewCount(), 1);

    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        column.Store(ar);
    }
    CMemoryArchiveStream in(out.Bytes());
    CArchive ar(in, CArchive::Loading);
    // A plug-in column's record starts with its own type number.
    ASSERT_EQ(ar.ReadInt(), ENTRY_PLUGIN_COLUMN);
    CPluginColumn read;
    read.Load(ar);
    EXPECT_EQ(read.GetOwnTitle(), "Mail");
    EXPECT_EQ(read.GetPluginName(), "POP3");
    EXPECT_EQ(read.GetPluginSettings(), "<settings host='x'/>");
    EXPECT_EQ(Titles(read.GetItems()), "c,a,b");
    EXPECT_EQ(read.GetChannel().GetTitle(), "Inbox");

    // No plug-in of that name is loaded.
    read.Update();
    ASSERT_TRUE(WaitDone(read));
    // Even without a plug-in the update runs on the job and completes. It reports
    // ResultNotAvailable, which has a non-empty message, and the three items stay.
    EXPECT_EQ(read.GetLastResult(), ResultNotAvailable);
    EXPECT_FALSE(UpdateErrorText(ResultNotAvailable).empty());
    EXPECT_EQ(read.GetItemCount(), 3);
}

TEST_F(RssColumnJob, ConditionalRequestsAndMerge) {
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    server.Set("/feed", Reply(200, Feed({"a", "b", "c"}),
                              {{"ETag", "\"v1\""},
                               {"Last-Modified", "Mon, 01 Jan 2024"},
                               {"Content-Type", "text/xml; charset=utf-8"}}));
    auto column = Column("/feed");
    column->SetTitle("New RSS Column");
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(Titles(column->GetItems()), "a,b,c");
    EXPECT_EQ(column->GetNewCount(), 3);
    // The placeholder title is replaced by the channel's title after the first successful merge.
    EXPECT_EQ(column->GetOwnTitle(), "Channel");
    EXPECT_EQ(column->GetETag(), "\"v1\"");
    // A charset named in Content-Type marks the column as converted.
    EXPECT_TRUE(column->IsCharsetConverted());
    EXPECT_GT(column->GetLastChangeTime(), 0);
    std::vector<CFakeRequest> log = server.Log();
    ASSERT_FALSE(log.empty());
    // The fake server logs headers as "Name:value" with no space, so searches use that form. The
    // first request has no stored validators and so sends no If-None-Match.
    EXPECT_NE(log[0].headers.find("Accept-Encoding:gzip"), std::string::npos);
    EXPECT_EQ(log[0].headers.find("If-None-Match"), std::string::npos);

    // A 304 leaves the item list exactly as it was and adds no new items. The request carried both
    // validators taken from the first reply.
    server.Set("/feed", Reply(304));
    const std::vector<CItemRef> before = column->GetItems();
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(column->GetItems(), before);
    EXPECT_EQ(column->GetNewCount(), 0);
    log = server.Log();
    EXPECT_NE(log.back().headers.find("If-None-Match:\"v1\""), std::string::npos);
    EXPECT_NE(log.back().headers.find("If-Modified-Since:Mon, 01 Jan 2024"), std::string::npos);

    // Marking a shared item read shows that the merge keeps existing item objects: "a" comes back
    // at index 1 still read, and only "d" counts as new.
    before[0]->SetUnread(false);
    column->SetTitle("New RSS Feed"); // still named by the new-feed commands
    server.Set("/feed", Reply(200, Feed({"d", "a", "c"}, "Renamed")));
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetOwnTitle(), "Renamed");
    EXPECT_EQ(Titles(column->GetItems()), "d,a,c");
    EXPECT_FALSE(column->GetItems()[1]->IsUnread());
    EXPECT_EQ(column->GetNewCount(), 1);
    // Validators are taken from each full reply. A reply without them replaces the old ones with
    // empty values.
    EXPECT_EQ(column->GetETag(), "") << "a reply without validators stores none";
}

TEST_F(RssColumnJob, GzipAndRedirects) {
    const std::string packedPath = m_dir.File("packed.gz");
    {
        CGZipFile gz;
        // CGZipFile writes a real gzip stream, so the fake server sends genuine packed bytes.
        ASSERT_TRUE(gz.Open(packedPath, 1));
        ASSERT_TRUE(gz.WriteString(Feed({"zipped"})));
        gz.Close();
    }
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    server.Set("/gz",
               Reply(200, TestSupport::ReadFile(packedPath), {{"Content-Encoding", "GZip"}}));
    // A packed body cut short cannot be unpacked.
    const std::string packed = TestSupport::ReadFile(packedPath);
    server.Set("/broken-gz",
               Reply(200, packed.substr(0, packed.size() / 2), {{"Content-Encoding", "gzip"}}));
    server.Set("/old", Reply(301, "", {{"Location", "http://feeds.test/new"}}));
    server.Set("/temp", Reply(302, "", {{"Location", "http://feeds.test/new"}}));
    server.Set("/new", Reply(200, Feed({"moved"})));

    auto gz = Column("/gz", 1);
    ASSERT_TRUE(Run(*gz));
    EXPECT_EQ(gz->GetLastResult(), ResultOk);
    EXPECT_EQ(Titles(gz->GetItems()), "zipped");
    // The temporary gzip file under the column's id is gone once its content is merged.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(MakeGzipCachePath(1))));

    auto broken = Column("/broken-gz", 2);
    ASSERT_TRUE(Run(*broken));
    // A packed body that cannot be unpacked ends as ResultOpenFailed, not as a parse error.
    EXPECT_EQ(broken->GetLastResult(), ResultOpenFailed);

    auto permanent = Column("/old", 3);
    ASSERT_TRUE(Run(*permanent));
    // A 301 moves the column to the new address. The 302 below is followed for the content, but
    // the column keeps its own address.
    EXPECT_EQ(permanent->GetUrl(), "http://feeds.test/new");
    EXPECT_EQ(Titles(permanent->GetItems()), "moved");

    auto temporary = Column("/temp", 4);
    ASSERT_TRUE(Run(*temporary));
    EXPECT_EQ(temporary->GetUrl(), "http://feeds.test/temp");
    EXPECT_EQ(Titles(temporary->GetItems()), "moved");
}

// A feed with a login keeps it at its own server: a redirect elsewhere is followed without
// it, a permanent one does not move the column, and the feed view names both servers. A feed
// without a login moves as before.
TEST_F(RssColumnJob, ALoginStaysWithItsServerThroughRedirects) {
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    CFakeReply login = Reply(200, Feed({"private"}));
    // This reply is served only to a request that carries a login.
    login.needsLogin = true;
    const struct {
        const char* name;
        const char* path;
        bool withLogin;
        std::int32_t result;
        const char* finalUrl;
        const char* titles;
    } cases[] = {
        {"301 to a login", "/to-login", true, ResultLoginElsewhere, "http://feeds.test/to-login",
         ""},
        {"302 to a login", "/for-now", true, ResultLoginElsewhere, "http://feeds.test/for-now", ""},
        {"301 to an open feed", "/to-open", true, ResultMovedKept, "http://feeds.test/to-open",
         "open"},
        {"301 without a login", "/to-open", false, ResultOk, "http://other.test/open", "open"},
    };
    std::int32_t id = 60;
    // Each case resets the server and scripts it again, so the log holds only that case's
    // requests. In every case feeds.test redirects to other.test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        server.Set("/to-login", Reply(301, "", {{"Location", "http://other.test/login"}}));
        server.Set("/to-open", Reply(301, "", {{"Location", "http://other.test/open"}}));
        server.Set("/for-now", Reply(302, "", {{"Location", "http://other.test/login"}}));
        server.Set("/login", login);
        server.Set("/open", Reply(200, Feed({"open"})));
        auto column = Column(c.path, id++);
        if (c.withLogin) {
            column->SetLogin("reader");
            column->SetPassword("hunter2");
        }
        ASSERT_TRUE(Run(*column));
        // No request to other.test may carry the site user. Requests for the column's own path
        // carry it whenever the column has a login.
        for (const CFakeRequest& request : server.Log()) {
            if (request.host == "other.test") {
                EXPECT_EQ(request.siteUser, "") << "the other server got the login";
            } else if (c.withLogin && request.object == c.path) {
                EXPECT_EQ(request.siteUser, "reader");
            }
        }
        EXPECT_EQ(column->GetLastResult(), c.result);
        EXPECT_EQ(column->GetUrl(), c.finalUrl);
        EXPECT_EQ(Titles(column->GetItems()), c.titles);
        // The plain error text is empty for ResultOk. For each failure it names both the column's
        // server and the redirect target.
        const std::string words =
            UpdateErrorPlainText(column->GetLastResult(), column->GetLastResultDetail());
        if (c.result == ResultOk) {
            EXPECT_EQ(words, "");
            continue;
        }
        EXPECT_TRUE(column->HasError());
        EXPECT_NE(words.find("feeds.test"), std::string::npos) << words;
        EXPECT_NE(words.find("other.test"), std::string::npos) << words;
        // The next update asks the column's own server again, with the login.
        const std::size_t before = server.Log().size();
        ASSERT_TRUE(Run(*column));
        const std::vector<CFakeRequest> log = server.Log();
        ASSERT_GT(log.size(), before);
        EXPECT_EQ(log[before].host, "feeds.test");
        EXPECT_EQ(log[before].siteUser, "reader");
        EXPECT_EQ(column->GetUrl(), c.finalUrl);
    }
}

// A login feed whose certificate fails: the feed's text names the server and the reason.
TEST_F(RssColumnJob, ACertificateFailureNamesTheServerAndTheReason) {
    CFakeReply refused = Reply(200, Feed({"secret"}));
    // The transport fails the send with a certificate-name error, so no reply is ever read.
    refused.sendResult = HTTP::CHttpTransport::SendCertificateNameError;
    CFakeFeedServer::Instance().Set("/secure", refused);
    auto column = Column("/secure", 70);
    column->SetUrl("https://feeds.test/secure");
    column->SetLogin("reader");
    column->SetPassword("hunter2");
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetLastResult(), ResultCertificate);
    const std::string words =
        UpdateErrorPlainText(column->GetLastResult(), column->GetLastResultDetail());
    // The detail text says the login was withheld, names the server and gives the reason.
    EXPECT_NE(words.find("The login was not sent to it."), std::string::npos) << words;
    EXPECT_NE(words.find("feeds.test"), std::string::npos) << words;
    EXPECT_NE(words.find("made out for another name"), std::string::npos) << words;

    // A later success leaves no words of the old failure behind.
    CFakeFeedServer::Instance().Set("/secure", Reply(200, Feed({"secret"})));
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    // A successful run clears the stored detail along with the error result.
    EXPECT_EQ(column->GetLastResultDetail(), "");
}

TEST_F(RssColumnJob, FailuresBecomeResults) {
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    server.Set("/ok", Reply(200, Feed({"a"})));
    const struct {
        const char* name;
        CFakeReply reply;
        std::int32_t result;
    } cases[] = {
        {"404", Reply(404), ResultNotFound},
        {"410", Reply(410), ResultGone},
        {"500", Reply(500), ResultInternalServer},
        {"401", Reply(401), ResultAuthorization},
        {"408", Reply(408), ResultTimeout},
        {"204", Reply(204), ResultOpenFailed},
        {"html without feed link", Reply(200, "<html><body>hi</body></html>"), ResultParseError},
    };
    std::int32_t id = 20;
    // Each case first succeeds at /ok to get items, then switches the address to /case. The
    // failure must map to its result, mark the column in error, and leave the items exactly as
    // they were. A 204 counts as a failed open, and an HTML page with no feed link counts as a
    // parse error.
    for (const auto& c : cases) {
        server.Set("/case", c.reply);
        auto column = Column("/ok", id++);
        ASSERT_TRUE(Run(*column));
        const std::vector<CItemRef> before = column->GetItems();
        column->SetUrl("http://feeds.test/case");
        ASSERT_TRUE(Run(*column)) << c.name;
        EXPECT_EQ(column->GetLastResult(), c.result) << c.name;
        EXPECT_TRUE(column->HasError()) << c.name;
        EXPECT_EQ(column->GetItems(), before) << c.name;
    }
    auto refused = Column("/ok", 40);
    // The fake server has nothing scripted for this host, and the update ends as ResultOpenFailed.
    refused->SetUrl("http://refused/feed");
    ASSERT_TRUE(Run(*refused));
    EXPECT_EQ(refused->GetLastResult(), ResultOpenFailed);
}

// The user edits the address in the properties while the column runs: the edit wins, and
// nothing of the old address (its validators, its reply, its redirect) lands under the new one.
TEST_F(RssColumnJob, AddressEditedDuringTheRunWins) {
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    server.Set("/feed", Reply(200, Feed({"a"}), {{"ETag", "\"v1\""}}));
    server.Set("/other", Reply(200, Feed({"b"})));
    auto column = Column("/feed");
    ASSERT_TRUE(Run(*column));
    ASSERT_EQ(column->GetETag(), "\"v1\"");

    const struct {
        const char* name;
        bool duringSend; // else while the body is read
        bool redirect;
    } cases[] = {
        {"edit while the reply is read", false, false},
        {"edit before the reply's headers", true, false},
        {"edit before a permanent redirect", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round returns to /feed with ETag "v1". The address changed in the previous round,
        // so SetUrl clears the validators first and SetValidators then puts "v1" back.
        column->SetUrl("http://feeds.test/feed");
        column->SetValidators("\"v1\"", "");
        CRssColumn* target = column.get();
        // The edit runs on the worker's thread, from inside the transport, either before the
        // reply's headers (onSend) or while the body is read (onRead).
        auto edit = [target] { target->SetUrl("http://feeds.test/other"); };
        CFakeReply reply = c.redirect ? Reply(301, "", {{"Location", "http://feeds.test/moved"}})
                                      : Reply(200, Feed({"old", "a"}),
                                              {{"ETag", "\"v2\""}, {"Last-Modified", "Tue"}});
        (c.duringSend ? reply.onSend : reply.onRead) = edit;
        server.Set("/feed", reply);
        server.Set("/moved", Reply(200, Feed({"moved"}), {{"ETag", "\"v3\""}}));
        ASSERT_TRUE(Run(*column));
        // Whichever point the edit lands at, the column keeps the new address with empty
        // validators. Neither the old reply's items nor its validators, nor the redirect target's,
        // are recorded, and the run still reports ResultOk.
        EXPECT_EQ(column->GetUrl(), "http://feeds.test/other");
        EXPECT_EQ(column->GetETag(), "");
        EXPECT_EQ(column->GetLastModified(), "");
        EXPECT_EQ(Titles(column->GetItems()), "a") << "the old address's reply is not merged";
        EXPECT_EQ(column->GetLastResult(), ResultOk);
    }
    // The next run asks the new address without conditions.
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(server.Log().back().object, "/other");
    EXPECT_EQ(server.Log().back().headers.find("If-None-Match"), std::string::npos);
    EXPECT_EQ(Titles(column->GetItems()), "b");
}

TEST_F(RssColumnJob, NoExceptionLeavesTheWorker) {
    // The hook throws from inside the worker's read. The cases cover the library's XML, HTML and
    // archive exceptions, std::bad_alloc, and a thrown int.
    const std::vector<std::pair<const char*, std::function<void()>>> throwers = {
        {"xml", [] { throw XML::Exception(1, 1, "broken"); }},
        {"html", [] { throw HTML::ParserExeption(3); }},
        {"archive", [] { throw CArchiveExeption(CArchiveExeption::BadCount); }},
        {"allocation", [] { throw std::bad_alloc(); }},
        {"anything", [] { throw 42; }},
    };
    std::int32_t id = 50;
    for (const auto& thrower : throwers) {
        CFakeReply reply = Reply(200, Feed({"a"}));
        reply.onRead = thrower.second;
        CFakeFeedServer::Instance().Set("/throws", reply);
        auto column = Column("/throws", id++);
        // WaitDone returns false if the column never reaches DONE. Every thrown type must end the
        // run with ResultError and the error flag set.
        ASSERT_TRUE(Run(*column)) << thrower.first << ": the column was never completed";
        EXPECT_EQ(column->GetLastResult(), ResultError) << thrower.first;
        EXPECT_TRUE(column->HasError()) << thrower.first;
    }
}

// The reply's validators reach the column with its items, under the job's lock: a save taken
// between the download and the merge (or after a cancel there) keeps the old ones with the old
// items, so the next request is not answered "not modified" for content never merged.
TEST_F(RssColumnJob, ValidatorsArriveWithTheMergedItems) {
    CFakeFeedServer::Instance().Set("/feed", Reply(200, Feed({"a"}), {{"ETag", "\"new\""}}));
    auto column = Column("/feed");
    column->SetValidators("\"old\"", "Sun, 31 Dec 2023 00:00:00 GMT");
    // Calling Fetch directly, with the column as owner, downloads into the cache without merging.
    // The old validators and the empty item list stay as they were.
    column->GetJob().SetOwner(column.get());
    column->GetJob().Fetch(); // downloaded into the cache, not merged
    EXPECT_EQ(column->GetETag(), "\"old\"");
    EXPECT_EQ(column->GetLastModified(), "Sun, 31 Dec 2023 00:00:00 GMT");
    EXPECT_EQ(column->GetItemCount(), 0);

    // A full run merges the items and stores the reply's validators together. Last-Modified
    // becomes empty because the reply had none.
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetETag(), "\"new\"");
    EXPECT_EQ(column->GetLastModified(), "");
    EXPECT_EQ(Titles(column->GetItems()), "a");
}

TEST_F(RssColumnJob, CacheThatCannotBeCreatedKeepsValidators) {
    CFakeFeedServer::Instance().Set("/feed", Reply(200, Feed({"a"}), {{"ETag", "\"new\""}}));
    auto column = Column("/feed");
    column->SetValidators("\"old\"", "Sun, 31 Dec 2023 00:00:00 GMT");
    // The cache folder does not exist, so the download cannot be saved. The run ends with
    // ResultError and leaves the validators and items untouched.
    SetCacheDataFolder(m_dir.File("no-such-folder"));
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetLastResult(), ResultError);
    EXPECT_EQ(column->GetETag(), "\"old\"");
    EXPECT_EQ(column->GetLastModified(), "Sun, 31 Dec 2023 00:00:00 GMT");
    EXPECT_EQ(column->GetItemCount(), 0);
}

TEST_F(RssColumnJob, SiteIconAtMostEveryThirtyDays) {
    CFakeFeedServer& server = CFakeFeedServer::Instance();
    server.Set("/feed", Reply(200, Feed({"a"})));
    server.Set("/favicon.ico", Reply(200, "ICON"));
    auto column = Column("/feed");
    // The feed is on port 8080, but the icon request below is expected on port 80 of the same
    // host.
    column->SetUrl("http://feeds.test:8080/feed");
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(TestSupport::ReadFile(column->GetIconPath()), "ICON");
    // A fetched icon is written to the icon path, and the time of the check is recorded.
    EXPECT_GT(column->GetLastIconCheck(), 0);
    int icons = 0;
    for (const CFakeRequest& request : server.Log()) {
        if (request.object == "/favicon.ico") {
            ++icons;
            EXPECT_EQ(request.port, 80) << "icons come from the host's plain web address";
        }
    }
    EXPECT_EQ(icons, 1);
    // An immediate second run makes no icon request, because the last check is recent.
    ASSERT_TRUE(Run(*column));
    icons = 0;
    for (const CFakeRequest& request : server.Log())
        icons += request.object == "/favicon.ico";
    EXPECT_EQ(icons, 1);
    // An icon that fails changes nothing about the update.
    column->SetLastIconCheck(1);
    server.Set("/favicon.ico", Reply(500));
    ASSERT_TRUE(Run(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(TestSupport::ReadFile(column->GetIconPath()), "ICON");
}

TEST_F(RssColumnJob, CancelWaitsAndNothingCompletesAfterIt) {
    CFakeReply slow = Reply(200, Feed({"a"}));
    // The read hook holds the worker for 150 ms, long enough for the cancel 20 ms after the start
    // to land inside the read.
    slow.onRead = [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
    CFakeFeedServer::Instance().Set("/slow", slow);
    auto column = Column("/slow");
    column->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // CancelUpdate returns with the column IDLE and the result unchanged. After the slow read
    // would have finished, the state is still IDLE and no items arrived, so the cancelled job
    // neither completed nor merged.
    column->CancelUpdate();
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetItemCount(), 0);
    // Cancelling an idle column and destroying a running one are both safe.
    column->CancelUpdate();
    // This update is still running when the column is destroyed at the end of the test.
    column->Update();
}

TEST_F(RssColumnJob, LocalFileMergesOnTheJobWithoutDownload) {
    const std::string path = m_dir.File("local.xml");
    ASSERT_TRUE(TestSupport::WriteFile(path, Feed({"x", "y"})));
    CRssColumn column;
    column.SetLocalFile(true);
    column.SetUrl(path);
    // The file is read on the job's thread, never on the caller's.
    column.Update();
    // Right after Update the state is no longer IDLE, because the work was handed to the job
    // rather than done inline.
    EXPECT_NE(column.GetUpdateState(), CColumn::IDLE);
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(Titles(column.GetItems()), "x,y");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<rss><chan"));
    ASSERT_TRUE(Run(column));
    // A file that does not parse ends as ResultParseError and keeps the earlier items.
    EXPECT_EQ(column.GetLastResult(), ResultParseError);
    EXPECT_EQ(Titles(column.GetItems()), "x,y");
    column.SetUrl(m_dir.File("gone.xml"));
    ASSERT_TRUE(Run(column));
    // A missing file is an error with its text, as a refused connection is; the items stay.
    EXPECT_EQ(column.GetLastResult(), ResultOpenFailed);
    EXPECT_TRUE(column.HasError());
    EXPECT_EQ(UpdateErrorText(column.GetLastResult()), "Error opening feed");
    EXPECT_EQ(Titles(column.GetItems()), "x,y");
    // A local-file column never touches the transport, so the fake server's log stays empty.
    EXPECT_TRUE(CFakeFeedServer::Instance().Log().empty()) << "nothing is downloaded";
}

TEST_F(RssColumnJob, LocalFileOverTheDownloadCapIsRefused) {
    const std::string path = m_dir.File("huge.xml");
    ASSERT_TRUE(TestSupport::WriteFile(path, Feed({"x", "y"})));
    CRssColumn column;
    column.SetLocalFile(true);
    column.SetUrl(path);
    ASSERT_TRUE(Run(column));
    ASSERT_EQ(Titles(column.GetItems()), "x,y");
    // One byte past the cap a reply may have: the same error as such a download, the items
    // kept, and the file never read into memory.
    std::filesystem::resize_file(std::filesystem::u8path(path),
                                 HTTP::CMemoryRequest::kDefaultMaxBody + 1);
    ASSERT_TRUE(Run(column));
    EXPECT_EQ(column.GetLastResult(), ResultTooLarge);
    EXPECT_TRUE(column.HasError());
    EXPECT_EQ(Titles(column.GetItems()), "x,y");
    // Cancelling a local-file update is as safe as cancelling a download.
    column.Update();
    // The cancel comes straight after Update, while the local-file job may still be starting. The
    // column must still end up IDLE.
    column.CancelUpdate();
    EXPECT_EQ(column.GetUpdateState(), CColumn::IDLE);
}

#ifndef _WIN32
// The update reads and parses its file before it takes the job's lock, which a save's
// snapshot takes on the interface thread: it waited for the largest parse running. The file
// here is a pipe nobody writes yet, so the job stays in its read for as long as the test
// likes; all that while the lock is free and a snapshot of the tree is taken at once.
TEST_F(RssColumnJob, TheFileIsReadOutsideTheJobsLock) {
    const std::string path = m_dir.File("pipe.xml");
    // A FIFO's read-side open blocks until a writer opens it, which keeps the job parked in its
    // read.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    CColumnTree tree;
    auto* column = new CRssColumn;
    column->SetId(3);
    column->SetLocalFile(true);
    column->SetUrl(path);
    // The column is placed in a tree so that TakeColumnsSnapshot walks it and needs its job lock.
    tree.GetRoot().AddChild(column);
    column->Update();
    // Time for the job to reach the pipe, where its open waits for a writer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // While the job is blocked on the pipe, its lock must be free.
    EXPECT_FALSE(column->GetJobLock()->IsHeld()) << "the job holds its lock while it reads";
    std::atomic<bool> taken{false};
    // The snapshot runs on its own thread, so a snapshot blocked on the lock shows up as the flag
    // staying false after the 5 s wait, instead of hanging the test.
    std::thread snapshot([&] {
        EXPECT_TRUE(TakeColumnsSnapshot(tree, m_dir.Path()));
        taken.store(true);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!taken.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(taken.load()) << "the snapshot waited for the job's read";
    // The job's read ends once a writer comes and goes (it then finds no feed).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int writer = -1;
    // A non-blocking write-side open of a FIFO fails while no reader has it open, so this retries
    // until the job's open has begun.
    while (writer < 0 && std::chrono::steady_clock::now() < until) {
        writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(writer, 0);
    ::close(writer);
    // The snapshot thread is joined before the job is awaited, so its expectation is recorded
    // whatever the job does.
    snapshot.join();
    ASSERT_TRUE(WaitDone(*column));
    EXPECT_EQ(column->GetLastResult(), ResultParseError);
}
#endif

TEST(RssColumn, XmlAndOpmlLines) {
    CRssColumn column;
    column.SetTitle("My <feed>");
    column.SetUrl("http://example.com/rss?a=1&b=2");
    column.SetPeriod(3600);
    column.SetArchive(true, 1, 50);
    CFeedChannel channel;
    channel.SetTitle("Chan \"x\"");
    channel.SetDescription("Says \"hi\" there");
    channel.SetLink("http://example.com/");
    column.SetChannel(channel);
    std::string xml;
    column.WriteXml(xml, 0);
    // The rsstitle attribute reflects the default RSS-title setting, since SetTitle does not
    // change it.
    EXPECT_EQ(xml.substr(0, xml.find('\n')), "<column type='rss' rsstitle='true'>");
    EXPECT_NE(xml.find("\t<url>"), std::string::npos);
    // A period of 3600 seconds is written as hh:mm:ss, here 01:00:00. Archive type 1 is written as
    // 'records'.
    EXPECT_NE(xml.find("\t<period>01:00:00</period>\n"), std::string::npos);
    EXPECT_NE(xml.find("\t<archive enable='true' type='records' depth='50' />\n"),
              std::string::npos);
    EXPECT_NE(xml.find("\t<viewmode>2</viewmode>\n</column>\n"), std::string::npos);
    // No login element is written when the column has no login.
    EXPECT_EQ(xml.find("<login>"), std::string::npos);
    std::string opml;
    column.WriteOpml(opml, 1);
    // An indent of 1 gives one leading tab. Title and text both come from the channel's title with
    // quotes escaped, and the ampersand in the feed address is escaped as &amp;.
    EXPECT_EQ(opml, "\t<outline title=\"Chan &quot;x&quot;\" text=\"Chan &quot;x&quot;\" "
                    "description=\"Says \" htmlUrl=\"http://example.com/\" type=\"rss\" "
                    "version=\"RSS\" xmlUrl=\"http://example.com/rss?a=1&amp;b=2\" />\n");
}

// The user-interface thread paints the tree and the item list while the first update of a new
// column runs: what it reads (title, items, counters) must not race the worker that
// names the column after its feed and gives it the default template. The view reads from
// before the update starts until it has seen the merged column itself, however the threads
// are scheduled.
TEST_F(RssColumnJob, ViewsReadWhileTheFirstMergeRuns) {
    CFakeFeedServer::Instance().Set("/feed",
                                    Reply(200, Feed({"a", "b", "c"}, "A long channel title")));
    // Twenty rounds with fresh ids vary how the view thread and the worker interleave. Odd rounds
    // turn the RSS title off, so both ways GetTitle resolves are read during the merge.
    for (int round = 0; round < 20; ++round) {
        auto column = Column("/feed", 7 + round);
        column->SetTitle("New RSS Column");
        column->SetRssTitle(round % 2 == 0); // the tree shows the column's own title
        std::atomic<bool> reading{false};
        std::atomic<bool> over{false};
        bool sawBefore = false;
        bool sawMerged = false;
        std::thread view([&] {
            for (;;) {
                // Once the update is over, one more read sees its end state.
                const bool last = over.load();
                const std::string title = column->GetTitle();
                const std::size_t items = column->GetItems().size();
                const int fresh = column->GetNewCount();
                sawBefore = sawBefore || (title == "New RSS Column" && items == 0);
                // The main thread waits for this flag before Update, so at least one read happens
                // before the update starts and can see the placeholder title with no items.
                reading.store(true);
                // Seeing the channel's title with all three items, and all three counted new, ends
                // the view early. Reaching this state from inside the race is what sawMerged
                // records.
                if (title == "A long channel title" && items == 3 && fresh == 3) {
                    sawMerged = true;
                    return;
                }
                if (last)
                    return;
            }
        });
        while (!reading.load())
            std::this_thread::yield();
        column->Update();
        // WaitDone's result is kept and checked only after join, so the view thread is always
        // joined. A joinable std::thread being destroyed would call std::terminate.
        const bool done = WaitDone(*column);
        over.store(true);
        view.join();
        ASSERT_TRUE(done);
        EXPECT_TRUE(sawBefore);
        EXPECT_TRUE(sawMerged) << "round " << round << ", result " << column->GetLastResult();
        EXPECT_EQ(column->GetTitle(), "A long channel title");
        EXPECT_EQ(column->GetOwnTitle(), "A long channel title");
    }
}
