// The update engine with the frame replaced by a recording host: what each tick tells the
// views, when the counts are shown, when the tree is saved, the overload and offline flags,
// the connection look, and the autodiscovery question (also while it is open and the timers
// keep ticking under it).
#include "mainwindow/UpdateEngine.h"

#include "columns/ColumnGroup.h"
#include "columns/UpdateResult.h"
#include "foundation/GuardedTransport.h"
#include "foundation/MemoryRequest.h"
#include "tests/mainwindow/TestColumn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace {

class CRecordingHost : public CUpdateEngineHost {
public:
    std::vector<CColumn*> columns;
    std::vector<std::string> events;
    bool saveResult = true;
    // The answer to the next autodiscovery question, and what happens while it is open.
    AutodiscoveryAnswer answer;
    std::function<void(CColumn*)> whileAsking;

    std::vector<CColumn*> CollectColumns() override { return columns; }
    void OnColumnQueued(CColumn* c) override { Log("queued", c); }
    void OnUpdateStarted(CColumn* c) override { Log("started", c); }
    void OnUpdateFinished(CColumn* c) override { Log("finished", c); }
    void OnQueueEmpty() override { events.push_back("empty"); }
    void RefreshCaptions(const std::vector<CColumn*>& list) override {
        events.push_back("captions " + std::to_string(list.size()));
    }
    void ShowUpdateCounts(int running, int waiting) override {
        events.push_back("counts " + std::to_string(running) + "/" + std::to_string(waiting));
    }
    bool SaveTree() override {
        events.push_back("save");
        return saveResult;
    }
    bool SaveMemories() override {
        events.push_back("save memories");
        return saveResult;
    }
    AutodiscoveryAnswer AskFeedAutodiscovery(CColumn* c, const std::string& address) override {
        Log("ask", c, address);
        if (whileAsking) {
            auto once = std::move(whileAsking);
            whileAsking = nullptr;
            once(c);
        }
        return answer;
    }
    void ReplaceWithRssColumn(CColumn* c, const std::string& address) override {
        Log("replace", c, address);
    }
    // Another command's question is on screen.
    bool questionOpen = false;
    bool IsQuestionOpen() const override { return questionOpen; }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

private:
    void Log(const char* what, CColumn* c, const std::string& extra = "") {
        events.push_back(std::string(what) + " " + std::to_string(c->GetId()) +
                         (extra.empty() ? "" : " " + extra));
    }
};

class UpdateEngineTest : public ::testing::Test {
protected:
    template <class T = CTestColumn, class... Args> T* Add(int id, Args&&... args) {
        auto column = std::make_unique<T>(std::forward<Args>(args)...);
        column->SetId(id);
        T* raw = column.get();
        owned.push_back(std::move(column));
        host.columns.push_back(raw);
        return raw;
    }
    void TearDown() override { CUpdateEngine::SetOffline(false); }

    CRecordingHost host;
    std::vector<std::unique_ptr<CColumn>> owned;
    CUpdateEngine engine{host};
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(UpdateEngineTest, TicksTellTheViewsAndShowCountsOnlyWhenTheyChange) {
    CTestColumn* a = Add(1);
    CTestColumn* b = Add(2);
    CTestColumn* c = Add(3);
    for (CColumn* column : {a, b, c})
        EXPECT_TRUE(engine.EnqueueColumn(column));
    EXPECT_FALSE(engine.EnqueueColumn(a));
    EXPECT_EQ(host.Take(), (Events{"queued 1", "queued 2", "queued 3"}));

    engine.OnSecondTick(1000, 2);
    EXPECT_EQ(host.Take(), (Events{"started 1", "started 2", "counts 2/1"}));
    engine.OnSecondTick(2000, 2); // nothing changed: the counts are not written again
    EXPECT_EQ(host.Take(), Events{});

    a->Finish();
    engine.OnSecondTick(3000, 2);
    EXPECT_EQ(host.Take(), (Events{"finished 1", "started 3", "counts 2/0"}));
    b->Finish();
    c->Finish();
    engine.OnSecondTick(4000, 2);
    EXPECT_EQ(host.Take(), (Events{"finished 2", "finished 3", "empty", "counts 0/0"}));
    EXPECT_EQ(a->hints, std::vector<int>{}); // the host broadcasts; the engine calls no entry
}

// The save stores each column under its job's lock: running updates do not hold it back.
TEST_F(UpdateEngineTest, PeriodicSaveGoesThroughTheHostWhileUpdatesRun) {
    CTestColumn* a = Add(1);
    engine.OnSecondTick(0, 4); // starts the save clock
    host.Take();
    engine.EnqueueColumn(a);
    engine.OnSecondTick(1000, 4);
    host.Take();
    ASSERT_EQ(a->GetUpdateState(), CColumn::RUNNING);
    engine.OnSecondTick(300001, 4);
    EXPECT_EQ(host.Take(), Events{"save"});
    engine.OnSecondTick(301000, 4);
    EXPECT_EQ(host.Take(), Events{}); // no second save
}

// Marks and memories changes reach the host as their own saves.
TEST_F(UpdateEngineTest, MarksAndMemoriesAreSavedThroughTheHost) {
    engine.OnSecondTick(0, 4);
    host.Take();
    engine.MemoriesChanged(500);
    engine.MarksChanged(500);
    engine.OnSecondTick(3000, 4);
    EXPECT_EQ(host.Take(), (Events{"empty", "save memories"}));
    engine.OnSecondTick(14000, 4); // marks wait for the gap after the last save
    EXPECT_EQ(host.Take(), Events{"empty"});
    engine.OnSecondTick(15000, 4);
    EXPECT_EQ(host.Take(), (Events{"empty", "save"}));
}

TEST_F(UpdateEngineTest, ATreeChangeIsSavedThroughTheHostOnce) {
    engine.OnSecondTick(0, 4);
    host.Take();
    for (std::uint32_t t = 500; t <= 1500; t += 500)
        engine.TreeChanged(t);
    engine.OnSecondTick(3000, 4); // quiet for 1.5 s only
    for (const std::string& e : host.Take())
        EXPECT_NE(e, "save");
    engine.OnSecondTick(4000, 4);
    EXPECT_EQ(host.Take().back(), "save");
    engine.OnSecondTick(5000, 4);
    for (const std::string& e : host.Take())
        EXPECT_NE(e, "save");
}

TEST_F(UpdateEngineTest, OverloadTickAbortsRunningUpdatesInsteadOfTheScheduler) {
    CTestColumn* running = Add(1);
    CTestColumn* waiting = Add(2);
    engine.EnqueueColumn(running);
    engine.EnqueueColumn(waiting);
    engine.OnSecondTick(1000, 1);
    host.Take();
    engine.SignalOverload(); // from the watchdog's thread
    engine.OnSecondTick(2000, 1);
    EXPECT_EQ(host.Take(), Events{"captions 2"});
    EXPECT_FALSE(engine.IsOverloaded());
    EXPECT_EQ(running->cancels, 1);
    EXPECT_FALSE(engine.Queue().Contains(running));
    EXPECT_TRUE(engine.Queue().Contains(waiting)); // starts on a later tick
    engine.OnSecondTick(3000, 1);
    EXPECT_EQ(waiting->GetUpdateState(), CColumn::RUNNING);
}

TEST_F(UpdateEngineTest, DueCheckFollowsTheOfflineFlagAndTheLastConnectionLook) {
    CTestColumn* due = Add(1, ENTRY_RSS_COLUMN, 600);
    bool online = false;
    engine.SetConnectionProbe([&] { return online; });
    engine.CheckConnection();
    engine.CheckDueColumns(100000);
    EXPECT_TRUE(engine.Queue().IsEmpty());
    online = true;
    engine.CheckConnection();
    CUpdateEngine::SetOffline(true);
    engine.CheckDueColumns(100000);
    EXPECT_TRUE(engine.Queue().IsEmpty());
    CUpdateEngine::SetOffline(false);
    engine.CheckDueColumns(100000);
    EXPECT_TRUE(engine.Queue().Contains(due));
}

TEST_F(UpdateEngineTest, UpdateAllLooksAtTheConnectionFirstAndSkipsKindsThatCannotUpdate) {
    CTestColumn* rss = Add(1);
    CTestColumn* filter = Add(2, ENTRY_AGGREGATE_COLUMN, 0, 0, false);
    int looks = 0;
    bool online = false;
    engine.SetConnectionProbe([&] {
        ++looks;
        return online;
    });
    CUpdateEngine::SetOffline(true); // offline mode stops the due check, not the command
    EXPECT_FALSE(engine.UpdateAllFeeds());
    EXPECT_TRUE(engine.Queue().IsEmpty());
    online = true;
    EXPECT_TRUE(engine.UpdateAllFeeds());
    EXPECT_EQ(looks, 2);
    EXPECT_TRUE(engine.Queue().Contains(rss));
    EXPECT_FALSE(engine.Queue().Contains(filter));
}

TEST_F(UpdateEngineTest, UpdateOnStartTakesOnlyWebAndRssColumnsWithoutAPeriod) {
    CTestColumn* onStart = Add(1, ENTRY_RSS_COLUMN, 0);
    CTestColumn* periodic = Add(2, ENTRY_RSS_COLUMN, 600);
    CTestColumn* plugin = Add(3, ENTRY_PLUGIN_COLUMN, 0);
    CTestColumn* quiet = Add(4, ENTRY_WEB_COLUMN, 0);
    for (CTestColumn* c : {onStart, periodic, plugin})
        c->SetUpdateOnStart(true);
    quiet->SetUpdateOnStart(false);
    engine.UpdateColumnsOnStart();
    EXPECT_EQ(host.Take(), Events{"queued 1"});
    EXPECT_FALSE(engine.Queue().Contains(quiet));
}

TEST_F(UpdateEngineTest, ForgettingAGroupTakesEveryColumnBelowItOutOfTheQueue) {
    CColumnGroup group;
    auto* inner = new CTestColumn();
    auto* outer = Add(9);
    inner->SetId(5);
    group.AddChild(inner);
    engine.EnqueueColumn(inner);
    engine.EnqueueColumn(outer);
    engine.OnSecondTick(1000, 4);
    engine.ForgetEntry(&group);
    EXPECT_FALSE(engine.Queue().Contains(inner));
    EXPECT_EQ(inner->cancels, 1);
    EXPECT_TRUE(engine.Queue().Contains(outer));
}

TEST_F(UpdateEngineTest, AutodiscoveryAsksOnceAFinishedWebColumnFoundAFeed) {
    struct Case {
        const char* name;
        bool convert;
        bool keepAsking;
        Events after;   // what the host saw after the question
        bool flagAfter; // the column's flag afterwards
    };
    const Case cases[] = {
        {"OK converts", true, true, {"replace 1 http://a/feed.xml"}, true},
        {"Cancel, keep asking", false, true, {}, true},
        {"Cancel, never again", false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateEngine fresh(host);
        auto* web = Add<CWebTestColumn>(1, "http://a/feed.xml");
        host.answer = {c.convert, c.keepAsking};
        fresh.EnqueueColumn(web);
        fresh.OnSecondTick(1000, 4);
        host.Take();
        web->Finish();
        fresh.RunScheduler(4);
        Events expected = {"finished 1", "empty", "ask 1 http://a/feed.xml"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(host.Take(), expected);
        EXPECT_EQ(web->GetAutodiscovery(), c.flagAfter);
        host.columns.clear();
    }
}

// A web column finished while another command's question was open (a column file asking
// "Replace it?" about this very column): the offer, which may replace it, waits for the first
// tick after that question has closed.
TEST_F(UpdateEngineTest, AutodiscoveryWaitsWhileAnotherQuestionIsOpen) {
    CUpdateEngine engine(host);
    auto* web = Add<CWebTestColumn>(1, "http://a/feed.xml");
    host.answer = {true, true};
    engine.EnqueueColumn(web);
    engine.OnSecondTick(1000, 4);
    host.Take();
    web->Finish();
    host.questionOpen = true;
    engine.RunScheduler(4);
    EXPECT_EQ(host.Take(), (Events{"finished 1", "empty"}));
    engine.RunScheduler(4);
    EXPECT_EQ(host.Take(), (Events{"empty"}));
    host.questionOpen = false;
    engine.RunScheduler(4);
    EXPECT_EQ(host.Take(),
              (Events{"empty", "ask 1 http://a/feed.xml", "replace 1 http://a/feed.xml"}));
    host.columns.clear();
}

TEST_F(UpdateEngineTest, AutodiscoverySkipsColumnsWithoutAFeedOrWithTheFlagOff) {
    auto* nothingFound = Add<CWebTestColumn>(1, "");
    auto* flagOff = Add<CWebTestColumn>(2, "http://b/feed.xml");
    flagOff->SetAutodiscovery(false);
    CTestColumn* rss = Add(3); // not a web column: never asked
    for (CColumn* c : std::vector<CColumn*>{nothingFound, flagOff, rss})
        engine.EnqueueColumn(c);
    engine.OnSecondTick(1000, 4);
    nothingFound->Finish();
    flagOff->Finish();
    rss->Finish();
    host.Take();
    engine.RunScheduler(4);
    for (const std::string& e : host.Take())
        EXPECT_EQ(e.find("ask"), std::string::npos) << e;
}

TEST_F(UpdateEngineTest, TicksUnderAnOpenQuestionQueueTheirQuestionsAndSkipRemovedColumns) {
    auto* first = Add<CWebTestColumn>(1, "http://a/feed.xml");
    auto* second = Add<CWebTestColumn>(2, "http://b/feed.xml");
    auto* removed = Add<CWebTestColumn>(3, "http://c/feed.xml");
    for (CColumn* c : std::vector<CColumn*>{first, second, removed})
        engine.EnqueueColumn(c);
    engine.OnSecondTick(1000, 1); // only the first runs
    first->Finish();
    host.answer = {false, true};
    // While the first question is open, the timer ticks twice: the second column starts and
    // finishes; the third is removed from the tree while waiting for its question.
    host.whileAsking = [&](CColumn*) {
        engine.OnSecondTick(2000, 1);
        second->Finish();
        host.whileAsking = [&](CColumn*) {};
        engine.OnSecondTick(3000, 1);
    };
    host.Take();
    engine.OnSecondTick(1500, 1);
    Events events = host.Take();
    std::vector<std::string> asked;
    for (const std::string& e : events) {
        if (e.rfind("ask", 0) == 0)
            asked.push_back(e);
    }
    // One question at a time, in order; none opened inside another.
    EXPECT_EQ(asked, (Events{"ask 1 http://a/feed.xml", "ask 2 http://b/feed.xml"}));

    removed->Finish();
    host.answer = {true, true};
    host.whileAsking = nullptr;
    // Removed while its question is open: the answer is dropped, nothing is replaced.
    host.whileAsking = [&](CColumn* asking) { engine.ForgetEntry(asking); };
    engine.OnSecondTick(4000, 1);
    for (const std::string& e : host.Take())
        EXPECT_EQ(e.rfind("replace", 0), std::string::npos) << e;
}

namespace {

// A server that holds the one request it gets until the test lets it go.
struct HeldServer {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    bool holding = false;

    void LetGo() {
        {
            std::lock_guard<std::mutex> guard(lock);
            open = true;
        }
        changed.notify_all();
    }
};

class CHeldTransport : public HTTP::CHttpTransport {
public:
    explicit CHeldTransport(std::shared_ptr<HeldServer> server) : m_server(std::move(server)) {}
    bool OpenSession(const std::string&, const HTTP::CProxySettings::Values&) override {
        return true;
    }
    bool Connect(const std::string&, int, bool, const HTTP::CProxySettings::Values&) override {
        return true;
    }
    bool OpenRequest(const std::string&, const std::string&, const RequestOptions&) override {
        return true;
    }
    void SetProxyCredentials(const std::string&, const std::string&) override {}
    void SetSiteCredentials(const std::string&, const std::string&) override {}
    void IgnoreCertificateErrors() override {}
    SendResult Send(const std::string&, const std::string&) override {
        std::unique_lock<std::mutex> guard(m_server->lock);
        m_server->holding = true;
        m_server->changed.wait(guard, [&] { return m_server->open; });
        return SendFailed;
    }
    bool QueryRawHeaders(std::string&) override { return false; }
    long Read(char*, std::size_t) override { return -1; }
    void CloseRequest() override {}
    void CloseConnection() override {}
    void CloseSession() override {}

private:
    std::shared_ptr<HeldServer> m_server;
};

bool WaitNoCallLeftBehind() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (HTTP::CGuardedTransport::GetLeftBehindCount() != 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

// Ten feeds were refused because their server still held a stopped request. Nothing queues
// them while it holds it; once it lets go they are queued again, a few per tick, and the feed
// that failed otherwise is not.
TEST_F(UpdateEngineTest, FeedsABusyServerRefusedAreQueuedAgainAFewPerTickOnceItLetsGo) {
    std::vector<CTestColumn*> refused;
    for (int id = 1; id <= 10; ++id)
        refused.push_back(Add(id));
    CTestColumn* failed = Add(11);
    auto server = std::make_shared<HeldServer>();
    {
        HTTP::CMemoryRequest request(std::make_unique<CHeldTransport>(server));
        // Stopped once the server holds it, as Stop All leaves a call behind.
        request.SetStopCheck([&server] {
            std::lock_guard<std::mutex> guard(server->lock);
            return server->holding;
        });
        EXPECT_THROW(request.Download("http://busy.test/feed"), HTTP::CHttpExeption);
    }
    ASSERT_EQ(HTTP::CGuardedTransport::GetLeftBehindCount(), 1);

    engine.OnSecondTick(0, 20);
    for (CTestColumn* column : refused)
        engine.EnqueueColumn(column);
    engine.EnqueueColumn(failed);
    engine.OnSecondTick(1000, 20);
    for (CTestColumn* column : refused) {
        column->SetLastResult(ResultServerBusy);
        column->Finish();
    }
    failed->SetLastResult(ResultNotFound);
    failed->Finish();
    engine.OnSecondTick(2000, 20);
    engine.OnSecondTick(3000, 20);
    EXPECT_TRUE(engine.Queue().IsEmpty()) << "queued while the server still held its request";
    host.Take();

    server->LetGo();
    ASSERT_TRUE(WaitNoCallLeftBehind());
    std::uint32_t now = 4000;
    for (int tick = 0; tick < 10; ++tick, now += 1000) {
        engine.OnSecondTick(now, 20);
        int queued = 0;
        for (const std::string& event : host.Take())
            queued += event.rfind("queued ", 0) == 0;
        EXPECT_LE(queued, static_cast<int>(CServerBusyRetry::kPerTick)) << "tick " << tick;
        if (tick == 0) {
            EXPECT_GT(queued, 0);
        }
        for (CTestColumn* column : refused) {
            if (column->GetUpdateState() == CColumn::RUNNING) {
                column->SetLastResult(ResultOk);
                column->Finish();
            }
        }
    }
    for (CTestColumn* column : refused)
        EXPECT_EQ(column->updates, 2) << column->GetId();
    EXPECT_EQ(failed->updates, 1);
}
