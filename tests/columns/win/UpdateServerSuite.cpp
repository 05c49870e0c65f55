// The update road of RSS columns against a real feed server on 127.0.0.1 (started by
// run_with_feed_server.py, which passes its port in GP_FEED_TEST_PORT): conditional requests,
// the merge across feed versions, the archive rule, every failure's result, gzip, a permanent
// redirect, discovery, and many columns updating at once.
#include "columns/CachePaths.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/LeftBehindCalls.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Builds the server root from GP_FEED_TEST_PORT. When the variable is missing it falls back to
// port 1, where nothing listens, so every request fails instead of reaching some other server.
std::string Base() {
    const char* port = std::getenv("GP_FEED_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1");
}

std::string Url(const std::string& path) {
    return Base() + path;
}

// Returns the body whatever the status. Several tests use it as a control channel and ignore the
// result, for example "/version?name=main&v=2" to switch a feed and "/count?name=..." to read how
// many requests the server has seen.
std::string Get(const std::string& path) {
    HTTP::CMemoryRequest request;
    request.Download(Url(path));
    return request.GetBody();
}

// A data folder with its "Cache" for each test.
class UpdateServer : public ::testing::Test {
protected:
    // The Cache folder must exist before SetCacheDataFolder points at it.
    // CacheFileThatCannotBeCreatedKeepsTheValidators shows that a missing folder turns an update
    // into ResultError.
    void SetUp() override {
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "Cache");
        SetCacheDataFolder(m_dir.Path());
    }

    // The id also keys the column's cache files, as MakeGzipCachePath(40) shows in GzipReply. Each
    // test therefore gives its columns distinct ids. The placeholder title is replaced by the
    // feed's title on the first merge.
    std::unique_ptr<CRssColumn> Column(const std::string& path, std::int32_t id) {
        auto column = std::make_unique<CRssColumn>();
        column->SetId(id);
        column->SetTitle("New RSS Feed");
        column->SetUrl(Url(path));
        column->SetPopup(false);
        return column;
    }

    TestSupport::TempDir m_dir;
};

// Starts an update and waits (bounded) until the job marks the column done; the scheduler's
// retiring of the column is done here too.
bool RunUpdate(CRssColumn& column, int seconds = 30) {
    // Polls every 5 ms. On timeout it returns false and leaves the state untouched. Only a
    // finished update is reset to IDLE, so the column can be updated again.
    column.Update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

// Joins titles with commas and no trailing separator. Alpha and Bravo give "Alpha,Bravo", and an
// empty list gives "".
std::string Titles(const std::vector<CItemRef>& items) {
    std::string out;
    for (const CItemRef& item : items)
        out += (out.empty() ? "" : ",") + item->GetTitle();
    return out;
}

// Returns the first exact title match, or an empty CItemRef. Callers dereference the result
// directly, so an expected title that is missing shows up there.
CItemRef Find(const std::vector<CItemRef>& items, const std::string& title) {
    for (const CItemRef& item : items) {
        if (item->GetTitle() == title)
            return item;
    }
    return CItemRef();
}

} // namespace

TEST_F(UpdateServer, ConditionalUpdatesMergeAndTrim) {
    auto column = Column("/feed/main", 1);
    // With a limit of six, old items that left the feed stay until the list holds six. The third
    // update below traces this.
    column->SetArchive(true, 1, 6); // keep up to six records
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_FALSE(column->HasError());
    std::vector<CItemRef> first = column->GetItems();
    EXPECT_EQ(Titles(first), "Alpha,Bravo,Charlie,Foxtrot");
    EXPECT_EQ(column->GetItemCount(), 4);
    EXPECT_EQ(column->GetNewCount(), 4);
    EXPECT_EQ(column->GetUnreadCount(), 4);
    EXPECT_EQ(column->GetTitle(), "Feed main");
    EXPECT_EQ(column->GetOwnTitle(), "Feed main") << "a new column takes the feed's title";
    EXPECT_EQ(column->GetETag(), "\"main-v1\"");
    EXPECT_FALSE(column->GetLastModified().empty());
    EXPECT_FALSE(column->GetPatternText().empty()) << "a first merge makes the default pattern";
    EXPECT_EQ(TestSupport::ReadFile(column->GetCachePath()).substr(0, 5), "<?xml");

    // Second update: the server answers 304; nothing changes but the new marks.
    ASSERT_TRUE(RunUpdate(*column));
    // A 304 answer still counts as ResultOk. The comparison below is between CItemRef values, so
    // it checks that the very same item objects were kept.
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    std::vector<CItemRef> second = column->GetItems();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i], first[i]) << "the same items, not copies";
    EXPECT_EQ(column->GetNewCount(), 0);
    EXPECT_EQ(column->GetUnreadCount(), 4);

    // The user reads Alpha and keeps Foxtrot; then the feed changes: Delta and Echo are new,
    // Bravo is renamed, Charlie and Foxtrot leave the feed.
    Find(second, "Alpha")->SetUnread(false);
    Find(second, "Foxtrot")->SetKeep(true);
    // Saved to check that an item surviving a merge keeps its original received time rather than
    // being stamped again.
    const UnixTime32 alphaReceived = Find(second, "Alpha")->GetReceived();
    // Switches the server's "main" feed to its second version. The next request then gets a new
    // ETag and body instead of 304.
    Get("/version?name=main&v=2");
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    std::vector<CItemRef> third = column->GetItems();
    // The feed's four, the kept Foxtrot, then old items up to six: Bravo (first left in the
    // old list); Charlie is trimmed.
    EXPECT_EQ(Titles(third), "Delta,Echo,Alpha,Bravo renamed,Foxtrot,Bravo");
    // Traced: the feed's four items come first (Delta, Echo, Alpha, Bravo renamed), then kept
    // Foxtrot as the fifth, then Bravo as the sixth from the old list. Charlie would be seventh
    // and is trimmed.
    CItemRef alpha = Find(third, "Alpha");
    EXPECT_FALSE(alpha->IsUnread());
    EXPECT_FALSE(alpha->IsNew());
    EXPECT_EQ(alpha->GetReceived(), alphaReceived);
    for (const char* title : {"Delta", "Echo", "Bravo renamed"}) {
        EXPECT_TRUE(Find(third, title)->IsNew()) << title;
        EXPECT_TRUE(Find(third, title)->IsUnread()) << title;
    }
    EXPECT_TRUE(Find(third, "Foxtrot")->IsKeep());
    // Three new items, because Alpha matched an old item and kept its read state. Five unread,
    // because six items minus the read Alpha leaves five.
    EXPECT_EQ(column->GetNewCount(), 3);
    EXPECT_EQ(column->GetItemCount(), 6);
    EXPECT_EQ(column->GetUnreadCount(), 5);
    EXPECT_EQ(column->GetETag(), "\"main-v2\"");
}

TEST_F(UpdateServer, ArchiveByDaysKeepsRecentOldItems) {
    auto column = Column("/feed/days", 2);
    column->SetArchive(true, 0, 3);
    ASSERT_TRUE(RunUpdate(*column));
    const UnixTime32 now = CurrentTime32();
    std::vector<CItemRef> items = column->GetItems();
    // Ages are set in seconds, with 86400 per day: Bravo 10 days, Charlie 1 day, Foxtrot 4 days.
    // With a limit of 3, only Charlie is young enough to stay after the feed changes. Foxtrot is
    // not kept here, unlike the kept Foxtrot in the first test.
    Find(items, "Bravo")->SetReceived(now - 10 * 86400);
    Find(items, "Charlie")->SetReceived(now - 86400);
    Find(items, "Foxtrot")->SetReceived(now - 4 * 86400);
    Get("/version?name=days&v=2");
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(Titles(column->GetItems()), "Delta,Echo,Alpha,Bravo renamed,Charlie");
}

TEST_F(UpdateServer, FailuresKeepTheItems) {
    // Each failing address is paired with the result code it must produce. Ids start at 10, so
    // every case gets its own feed path and cache file.
    const struct {
        const char* path;
        std::int32_t result;
    } cases[] = {
        {"/status/404", ResultNotFound},       {"/status/410", ResultGone},
        {"/status/500", ResultInternalServer}, {"/status/503", ResultServerError},
        {"/status/403", ResultForbidden},      {"/bad", ResultParseError},
    };
    std::int32_t id = 10;
    for (const auto& c : cases) {
        auto column = Column("/feed/keep" + std::to_string(id), id);
        ASSERT_TRUE(RunUpdate(*column));
        ASSERT_EQ(column->GetItemCount(), 4);
        const std::vector<CItemRef> before = column->GetItems();
        // The URL is swapped only after a successful first update. The failure can then be checked
        // against a known list of four items, compared by reference below.
        column->SetUrl(Url(c.path));
        ASSERT_TRUE(RunUpdate(*column)) << c.path;
        EXPECT_EQ(column->GetLastResult(), c.result) << c.path;
        EXPECT_TRUE(column->HasError()) << c.path;
        EXPECT_FALSE(UpdateErrorText(c.result).empty()) << c.path;
        EXPECT_EQ(column->GetItems(), before) << c.path;
        EXPECT_EQ(column->GetItemCount(), 4) << c.path;
        ++id;
    }
    EXPECT_EQ(UpdateErrorText(ResultNotFound),
              "HTTP 404 Error. <br>You should unsubscribe from this feed or enter another url.");
}

TEST_F(UpdateServer, MalformedFeedForgetsTheValidators) {
    auto column = Column("/bad", 30);
    // Sets the ETag and Last-Modified values that would be sent on a conditional request. After
    // the parse error below both must be empty.
    column->SetValidators("\"old\"", "Tue, 14 Nov 2023 22:13:20 GMT");
    // Keeps the validators, unlike an edited address.
    ASSERT_TRUE(column->SetRedirectedUrl(column->GetUrl(), Url("/bad")));
    ASSERT_TRUE(RunUpdate(*column));
    // The feed could not be parsed, so both validators are dropped. The next request is then not
    // tied to the body that failed.
    EXPECT_EQ(column->GetLastResult(), ResultParseError);
    EXPECT_EQ(UpdateErrorText(column->GetLastResult()), "Error parsing column data");
    EXPECT_EQ(column->GetETag(), "");
    EXPECT_EQ(column->GetLastModified(), "");
}

TEST_F(UpdateServer, ConnectionRefused) {
    auto column = Column("/feed/x", 31);
    ASSERT_TRUE(RunUpdate(*column));
    const std::vector<CItemRef> before = column->GetItems();
    // Nothing listens on port 1 of the loopback: the connection is refused.
    column->SetUrl("http://127.0.0.1:1/feed");
    // Allows twice the default wait for the refused connection. The items from the earlier good
    // update must survive unchanged.
    ASSERT_TRUE(RunUpdate(*column, 60));
    EXPECT_EQ(column->GetLastResult(), ResultOpenFailed);
    EXPECT_EQ(UpdateErrorText(ResultOpenFailed), "Error opening feed");
    EXPECT_EQ(column->GetItems(), before);
}

TEST_F(UpdateServer, CacheFileThatCannotBeCreatedKeepsTheValidators) {
    auto column = Column("/feed/nocache", 32);
    column->SetValidators("\"stale\"", "");
    // The cache file cannot be created in a folder that does not exist. The update then ends in
    // ResultError, keeps the stale ETag and stores no items.
    SetCacheDataFolder(m_dir.File("missing-folder"));
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultError);
    EXPECT_EQ(column->GetETag(), "\"stale\"");
    EXPECT_EQ(column->GetItemCount(), 0);
    // With the folder back the next update fetches the feed in full.
    SetCacheDataFolder(m_dir.Path());
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(column->GetItemCount(), 4);
}

TEST_F(UpdateServer, GzipReply) {
    // The query makes the server send a gzip body. The cache file must hold the unpacked XML, and
    // the packed copy at MakeGzipCachePath(40) must be gone.
    auto column = Column("/feed/packed?gzip=1", 40);
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(Titles(column->GetItems()), "Alpha,Bravo,Charlie,Foxtrot");
    EXPECT_EQ(TestSupport::ReadFile(column->GetCachePath()).substr(0, 5), "<?xml");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(MakeGzipCachePath(40))))
        << "the packed copy is deleted";
}

TEST_F(UpdateServer, PermanentRedirectRewritesTheAddress) {
    // The server redirects permanently to the address given in "to". The column's stored URL is
    // rewritten to it, and the ETag comes from the target feed.
    auto column = Column("/moved?to=/feed/target", 41);
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(column->GetUrl(), Url("/feed/target"));
    EXPECT_EQ(column->GetItemCount(), 4);
    EXPECT_EQ(column->GetETag(), "\"target-v1\"");
}

TEST_F(UpdateServer, HtmlPageLinkingToAFeedIsDiscovered) {
    // The page's validators are preset to show that discovery clears them. Discovery only replaces
    // the address, so a second update is needed to fetch the four items.
    auto column = Column("/page", 42);
    column->SetValidators("\"page\"", "");
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultDiscovered);
    EXPECT_EQ(column->GetUrl(), Url("/feed/found"));
    EXPECT_EQ(column->GetETag(), "") << "validators of the page are not the feed's";
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    EXPECT_EQ(column->GetItemCount(), 4);
}

TEST_F(UpdateServer, FiftyColumnsAtOnce) {
    constexpr int kColumns = 50;
    std::vector<std::unique_ptr<CRssColumn>> columns;
    for (int i = 0; i < kColumns; ++i)
        columns.push_back(Column("/feed/many" + std::to_string(i), 100 + i));
    // Round 1 loads all fifty feeds. Round 2 switches the even-numbered feeds to version 2 before
    // updating.
    for (int round = 1; round <= 2; ++round) {
        if (round == 2) {
            for (int i = 0; i < kColumns; i += 2)
                Get("/version?name=many" + std::to_string(i) + "&v=2");
        }
        // Every update is started before any is waited on, so all fifty jobs run at the same time.
        for (auto& column : columns)
            column->Update();
        // One 60 s deadline covers the whole round, not each column separately.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (auto& column : columns) {
            while (column->GetUpdateState() != CColumn::DONE &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_EQ(column->GetUpdateState(), CColumn::DONE) << column->GetUrl();
            column->SetUpdateState(CColumn::IDLE);
        }
        for (int i = 0; i < kColumns; ++i) {
            CRssColumn& column = *columns[i];
            EXPECT_EQ(column.GetLastResult(), ResultOk) << i;
            // In round 2 only even i changed. Without an archive, old items are dropped, so the
            // list is exactly the feed's four items.
            const bool changed = round == 2 && i % 2 == 0;
            EXPECT_EQ(Titles(column.GetItems()),
                      changed ? "Delta,Echo,Alpha,Bravo renamed" : "Alpha,Bravo,Charlie,Foxtrot")
                << i;
            // The new count is 4 in round 1, 3 for changed feeds in round 2 (Delta, Echo, Bravo
            // renamed), and 0 for unchanged ones.
            EXPECT_EQ(column.GetNewCount(), round == 1 ? 4 : (changed ? 3 : 0)) << i;
            // The server's request count equals the round number, so each column made exactly one
            // request per round.
            EXPECT_EQ(Get("/count?name=many" + std::to_string(i)), std::to_string(round)) << i;
        }
    }
}

TEST_F(UpdateServer, CancelStopsARunningUpdate) {
    auto column = Column("/feed/cancel", 60);
    // Cancelling right after the start must leave the column IDLE, with the last result still
    // ResultOk and not recorded as a failure.
    column->Update();
    column->CancelUpdate();
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetLastResult(), ResultOk);
    // Nothing writes the column after the cancel has returned.
    const auto items = column->GetItems();
    // Gives a late job 200 ms to write the column. Nothing must change in that time.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetItems(), items);
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetItemCount(), 4);
}

// A server that trickles its feed holds a column's update without end; Stop ends it within a
// moment, completes nothing, and the next update of a good address works.
TEST_F(UpdateServer, StopEndsAnUpdateHeldByATricklingServer) {
    auto column = Column("/trickle", 61);
    column->Update();
    // Waits up to 20 s until the server has counted a /trickle request. It then waits 1.5 s more,
    // so the update is surely in the middle of its download before the cancel.
    const auto asked = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Get("/count?name=trickle") == "0" && std::chrono::steady_clock::now() < asked)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(column->GetUpdateState(), CColumn::RUNNING);
    const auto start = std::chrono::steady_clock::now();
    column->CancelUpdate();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The cancel must return within 5 s even though the server never finishes its body.
    EXPECT_LT(took.count(), 5.0);
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetItemCount(), 0);
    // The stopped call holds the server's host until the server lets go; then the next
    // update of a good address works.
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    // Uses a different address than "/trickle", since the stopped call may still hold the
    // trickling server's host.
    column->SetUrl(Url("/feed/after-trickle"));
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_EQ(column->GetItemCount(), 4);
}

// The script column's search has its own worker; Cancel does not wait for its request.
TEST_F(UpdateServer, ScriptColumnCancelDoesNotWaitForTheServer) {
    CScriptColumn script;
    // The query contains the [text] placeholder and points at the trickling server. The script
    // worker's request therefore never finishes on its own.
    script.SetQuery(Url("/trickle?q=[text]"));
    script.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto start = std::chrono::steady_clock::now();
    script.CancelUpdate();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 5.0);
    EXPECT_EQ(script.GetUpdateState(), CColumn::IDLE);
    // The request left running by the cancel must end once the server lets go, so later tests
    // start with no stray call.
    EXPECT_TRUE(TestSupport::WaitNoCallLeftBehind());
}
