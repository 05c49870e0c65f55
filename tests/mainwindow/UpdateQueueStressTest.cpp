// The update queue with real RSS columns and their workers, under every interleaving a reader
// and the CPU watchdog can make: ticks, Update All, the overload abort, Stop All and single
// cancels come while workers fetch, merge and finish. Whatever the order, the queue's state
// stays true: a column outside the queue is idle (none is left running or done where no tick
// retires it), and once the stops end every queued column is fetched and the queue empties.
#include "columns/CachePaths.h"
#include "columns/CpuWatchdog.h"
#include "columns/EntryLifetime.h"
#include "columns/RssColumn.h"
#include "columns/UpdateHooks.h"
#include "foundation/GuardedTransport.h"
#include "mainwindow/UpdateEngine.h"
#include "mainwindow/UpdateQueue.h"
#include "tests/columns/FakeFeedServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string SmallFeed(int n) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed " + std::to_string(n) +
           "</title><item><title>Item of " + std::to_string(n) +
           "</title><link>http://example.org/" + std::to_string(n) +
           "</link></item></channel></rss>";
}

class UpdateQueueStress : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(fs::u8path(m_dir.Path()) / "Cache");
        fs::create_directories(fs::u8path(m_dir.Path()) / "IconCache");
        SetCacheDataFolder(m_dir.Path());
        CFakeFeedServer::Instance().Reset();
        CUpdateJob::SetTransportFactory([] { return std::make_unique<CFakeTransport>(); });
        for (int i = 0; i < kColumns; ++i) {
            auto column = std::make_unique<CRssColumn>();
            column->SetId(100 + i);
            column->SetUrl("http://feeds.test/f" + std::to_string(i) + ".xml");
            column->SetPopup(false);
            column->SetSound(false);
            // The icon was looked for lately: each run is the feed alone.
            column->SetLastIconCheck(CurrentTime32());
            CFakeReply reply;
            reply.body = SmallFeed(i);
            // The server takes a moment, different each time: workers end in any order and
            // across the ticks, aborts and stops.
            reply.onSend = [i] {
                thread_local std::minstd_rand random(static_cast<unsigned>(i) + 1u);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            };
            CFakeFeedServer::Instance().Set("/f" + std::to_string(i) + ".xml", reply);
            m_columns.push_back(std::move(column));
        }
    }
    void TearDown() override {
        m_queue.StopAll();
        m_columns.clear();
        CUpdateJob::SetTransportFactory(nullptr);
    }

    // What every step must leave true.
    void ExpectQueueTrue(const char* after) {
        for (auto& column : m_columns) {
            if (m_queue.Contains(column.get()))
                continue;
            const int state = column->GetUpdateState();
            // Only the queue's tick retires a running or done column; outside the queue it
            // would keep that state for good (never queued again, its slot never given back).
            ASSERT_EQ(state, CColumn::IDLE)
                << "column " << column->GetId() << " left the queue in state " << state << " after "
                << after;
        }
    }

    // Ticks until the queue is empty (bounded generously).
    void Drain() {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!m_queue.IsEmpty() && Clock::now() < deadline) {
            m_queue.RunScheduler(kConnections);
            ExpectQueueTrue("a tick after the stops");
            if (HasFatalFailure())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(m_queue.IsEmpty()) << m_queue.Size() << " columns never left the queue";
    }

    static constexpr int kColumns = 24;
    static constexpr int kConnections = 4;
    TestSupport::TempDir m_dir;
    std::vector<std::unique_ptr<CRssColumn>> m_columns;
    CUpdateQueue<CColumn> m_queue;
};

TEST_F(UpdateQueueStress, StopsAndAbortsAmongFinishingWorkersNeverLeaveTheQueueWrong) {
    std::minstd_rand random(20261214);
    const auto stressUntil = Clock::now() + std::chrono::milliseconds(1500);
    int steps = 0;
    while (Clock::now() < stressUntil) {
        ++steps;
        const unsigned op = random() % 100;
        CRssColumn* column = m_columns[random() % kColumns].get();
        if (op < 45) {
            m_queue.RunScheduler(kConnections);
            ExpectQueueTrue("a tick");
        } else if (op < 70) {
            m_queue.Enqueue(column);
            ExpectQueueTrue("an enqueue");
        } else if (op < 80) {
            m_queue.AbortRunning();
            ExpectQueueTrue("the overload abort");
        } else if (op < 85) {
            m_queue.StopAll();
            ExpectQueueTrue("Stop All");
        } else if (op < 93) {
            m_queue.Remove(column);
            ExpectQueueTrue("a single cancel");
        } else {
            for (auto& each : m_columns)
                m_queue.Enqueue(each.get());
            ExpectQueueTrue("Update All");
        }
        if (HasFatalFailure())
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
    }
    ASSERT_GT(steps, 100);

    // The stops are over: what is queued ends, and an Update All then fetches every column
    // once and ends too.
    ASSERT_NO_FATAL_FAILURE(Drain());
    const std::size_t before = CFakeFeedServer::Instance().Log().size();
    for (auto& column : m_columns)
        ASSERT_TRUE(m_queue.Enqueue(column.get())) << column->GetId();
    ASSERT_NO_FATAL_FAILURE(Drain());
    EXPECT_EQ(CFakeFeedServer::Instance().Log().size() - before,
              static_cast<std::size_t>(kColumns));
    for (auto& column : m_columns)
        EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE) << column->GetId();
}

// Replies that hold their body until the test lets them go (bounded).
class CHeldReplies {
public:
    CFakeReply Reply(const std::string& body) {
        CFakeReply reply;
        reply.body = body;
        reply.onRead = [this] {
            std::unique_lock<std::mutex> lock(m_lock);
            ++m_waiting;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
            --m_waiting;
        };
        return reply;
    }
    bool WaitUntilWaiting(int count) {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30),
                                  [&] { return m_waiting >= count; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }
    ~CHeldReplies() { Release(); }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_waiting = 0;
    bool m_released = false;
};

// What a healthy Update All measures on a machine of several processors: its workers fetch and
// parse side by side, more than one processor's worth.
class CParallelWorkSampler : public CCpuSampler {
public:
    int Sample() override { return m_first ? (m_first = false, 0) : 150; }

private:
    bool m_first = true;
};

// The engine's view of a window that shows nothing.
class CQuietHost : public CUpdateEngineHost {
public:
    explicit CQuietHost(std::vector<CColumn*> columns) : m_columns(std::move(columns)) {}
    std::vector<CColumn*> CollectColumns() override { return m_columns; }
    void OnColumnQueued(CColumn*) override {}
    void OnUpdateStarted(CColumn*) override {}
    void OnUpdateFinished(CColumn*) override {}
    void OnQueueEmpty() override {}
    void RefreshCaptions(const std::vector<CColumn*>&) override {}
    void ShowUpdateCounts(int, int) override {}
    bool SaveTree() override { return true; }
    bool SaveMemories() override { return true; }
    AutodiscoveryAnswer AskFeedAutodiscovery(CColumn*, const std::string&) override { return {}; }
    void ReplaceWithRssColumn(CColumn*, const std::string&) override {}

private:
    std::vector<CColumn*> m_columns;
};

CCpuWatchdog* g_watchdog = nullptr;

template <class Pred> bool WaitFor(Pred pred, int seconds = 30) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

// Stop All asks every running update to stop and returns while their workers still wait on
// their servers: the columns are idle and out of the queue at once. A worker that gets its
// reply afterwards writes nothing into its column (no items, no done mark, no result), and
// the column starts again only once that worker has ended.
TEST_F(UpdateQueueStress, StopAllWaitsForNoWorkerAndALateReplyChangesNothing) {
    CHeldReplies held;
    constexpr int kRunning = 10;
    for (int i = 0; i < kRunning; ++i)
        CFakeFeedServer::Instance().Set("/f" + std::to_string(i) + ".xml",
                                        held.Reply(SmallFeed(i)));
    for (int i = 0; i < kRunning; ++i)
        ASSERT_TRUE(m_queue.Enqueue(m_columns[i].get()));
    ASSERT_EQ(m_queue.RunScheduler(kRunning).started.size(), static_cast<std::size_t>(kRunning));
    ASSERT_TRUE(held.WaitUntilWaiting(kRunning));

    const std::vector<CColumn*> stopped = m_queue.StopAll();
    // Checked before any worker can have ended: each still waits for its reply.
    int workersLeft = 0;
    for (int i = 0; i < kRunning; ++i)
        workersLeft += m_columns[i]->GetJob().IsFinished() ? 0 : 1;
    EXPECT_EQ(workersLeft, kRunning) << "Stop All waited for workers";
    EXPECT_EQ(stopped.size(), static_cast<std::size_t>(kRunning));
    EXPECT_TRUE(m_queue.IsEmpty());
    for (int i = 0; i < kRunning; ++i) {
        EXPECT_EQ(m_columns[i]->GetUpdateState(), CColumn::IDLE) << i;
        EXPECT_FALSE(m_columns[i]->IsReadyToStart()) << i;
    }
    // Queued again at once: none starts while its stopped worker is still there.
    for (int i = 0; i < kRunning; ++i)
        ASSERT_TRUE(m_queue.Enqueue(m_columns[i].get()));
    EXPECT_TRUE(m_queue.RunScheduler(kRunning).started.empty());
    m_queue.StopAll();

    held.Release();
    ASSERT_TRUE(WaitFor([&] {
        for (int i = 0; i < kRunning; ++i)
            if (!m_columns[i]->GetJob().IsFinished())
                return false;
        return true;
    }));
    for (int i = 0; i < kRunning; ++i) {
        CRssColumn& column = *m_columns[i];
        EXPECT_EQ(column.GetUpdateState(), CColumn::IDLE) << i;
        EXPECT_EQ(column.GetLastResult(), 0) << i;
        EXPECT_EQ(column.GetItemCount(), 0) << i;
        EXPECT_TRUE(column.IsReadyToStart()) << i;
    } // The calls the stopped workers left behind end too: the server is free for the next test.
    EXPECT_TRUE(WaitFor([] { return HTTP::CGuardedTransport::GetLeftBehindCount() == 0; }));
}

// The deletion road after a stop that did not wait: the column is freed only once its worker,
// still reading when the stop came, has ended (the sanitizers see any later touch).
TEST_F(UpdateQueueStress, AColumnStoppedWithoutWaitingIsFreedOnlyAfterItsWorker) {
    CHeldReplies held;
    CFakeFeedServer::Instance().Set("/f0.xml", held.Reply(SmallFeed(0)));
    CRssColumn* column = m_columns[0].release();
    m_columns.erase(m_columns.begin());
    ASSERT_TRUE(m_queue.Enqueue(column));
    m_queue.RunScheduler(1);
    ASSERT_TRUE(held.WaitUntilWaiting(1));
    m_queue.StopAll();
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    // Its reply comes while the column is being freed.
    std::thread late([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held.Release();
    });
    CEntryLifetime::Free(column);
    late.join();
    EXPECT_TRUE(WaitFor([] { return HTTP::CGuardedTransport::GetLeftBehindCount() == 0; }));
}

// Update All while the CPU watchdog measures what a healthy Update All uses on this machine:
// no update is cancelled, every feed is fetched once and merged, and the queue ends empty.
TEST_F(UpdateQueueStress, UpdateAllUnderTheWatchdogFetchesEveryFeed) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "a machine with one processor (or an unknown number)";
    for (int i = 0; i < kColumns; ++i) {
        CFakeReply reply;
        reply.body = SmallFeed(i);
        // A moment at the server: the watchdog measures while updates run.
        reply.onSend = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
        CFakeFeedServer::Instance().Set("/f" + std::to_string(i) + ".xml", reply);
    }
    std::vector<CColumn*> columns;
    for (auto& column : m_columns)
        columns.push_back(column.get());
    CQuietHost host(columns);
    CUpdateEngine engine(host);
    engine.SetConnectionProbe([] { return true; });

    CCpuWatchdog watchdog;
    watchdog.SetTiming({1, 5});
    watchdog.SetSamplerFactory(
        [] { return std::unique_ptr<CCpuSampler>(new CParallelWorkSampler); });
    std::atomic<int> aborts{0};
    watchdog.AddListener([&] {
        ++aborts;
        engine.SignalOverload();
    });
    g_watchdog = &watchdog;
    CUpdateHooks hooks;
    hooks.registerJob = [](CThread* job) { g_watchdog->Register(job); };
    hooks.unregisterJob = [](CThread* job) { g_watchdog->Unregister(job); };
    SetUpdateHooks(hooks);
    ASSERT_TRUE(watchdog.Start());

    ASSERT_TRUE(engine.UpdateAllFeeds());
    std::uint32_t tickMs = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!engine.Queue().IsEmpty() && Clock::now() < deadline) {
        engine.OnSecondTick(tickMs += 2, kConnections);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool measured = watchdog.GetMeasuredPasses() > 0;
    watchdog.Stop();
    SetUpdateHooks(CUpdateHooks());
    g_watchdog = nullptr;

    EXPECT_TRUE(engine.Queue().IsEmpty());
    EXPECT_TRUE(measured);
    EXPECT_EQ(aborts.load(), 0);
    EXPECT_EQ(CFakeFeedServer::Instance().Log().size(), static_cast<std::size_t>(kColumns));
    for (auto& column : m_columns) {
        EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE) << column->GetId();
        EXPECT_EQ(column->GetItemCount(), 1) << "not updated: " << column->GetId();
    }
}
