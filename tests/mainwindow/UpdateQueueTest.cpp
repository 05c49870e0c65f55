#include "mainwindow/UpdateQueue.h"
#include "tests/mainwindow/TestColumn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// A column as the queue sees it. Update marks it running (its worker would start here);
// Finish is the worker's last step.
class FakeColumn {
public:
    explicit FakeColumn(int type = 5, std::int32_t period = 0, UnixTime32 lastUpdate = 0)
        : m_type(type), m_period(period), m_lastUpdate(lastUpdate) {}

    int GetType() const { return m_type; }
    int GetUpdateState() const { return m_state.load(); }
    void SetUpdateState(int state) { m_state.store(state); }
    void Update() {
        ++updates;
        m_state.store(2);
    }
    void CancelUpdate() {
        ++cancels;
        m_state.store(0);
    }
    // Without a wait: a worker already ending its run (`ending`) is left to end it.
    bool RequestCancelUpdate() {
        ++requests;
        if (ending && m_state.load() == 2)
            return false;
        ++cancels;
        m_state.store(0);
        return true;
    }
    bool IsReadyToStart() const { return ready; }
    bool IsUpdateDue(UnixTime32 now) const {
        if (m_period == 0)
            return false;
        if (m_lastUpdate <= 0)
            return true;
        return static_cast<std::int64_t>(now) - m_lastUpdate > m_period;
    }
    void Finish() { m_state.store(3); }

    int updates = 0;
    int cancels = 0;
    int requests = 0;
    bool ending = false;
    bool ready = true;

private:
    int m_type;
    std::int32_t m_period;
    UnixTime32 m_lastUpdate;
    std::atomic<int> m_state{0};
};

using Queue = CUpdateQueue<FakeColumn>;

std::vector<std::unique_ptr<FakeColumn>> MakeColumns(int n) {
    std::vector<std::unique_ptr<FakeColumn>> columns;
    for (int i = 0; i < n; ++i)
        columns.push_back(std::make_unique<FakeColumn>());
    return columns;
}

} // namespace

TEST(UpdateQueue, EnqueueOnlyIdleColumnsOnce) {
    FakeColumn a, b;
    Queue q;
    EXPECT_TRUE(q.Enqueue(&a));
    EXPECT_FALSE(q.Enqueue(&a)); // queued twice stays once
    EXPECT_EQ(a.GetUpdateState(), 1);
    b.SetUpdateState(3); // done but not retired yet
    EXPECT_FALSE(q.Enqueue(&b));
    EXPECT_FALSE(q.Enqueue(nullptr));
    EXPECT_EQ(q.Size(), 1u);
}

TEST(UpdateQueue, ConnectionsLimitAndRetiring) {
    auto cols = MakeColumns(5);
    Queue q;
    for (auto& c : cols)
        q.Enqueue(c.get());

    auto tick = q.RunScheduler(2);
    ASSERT_EQ(tick.started.size(), 2u);
    EXPECT_EQ(tick.started[0], cols[0].get());
    EXPECT_EQ(tick.started[1], cols[1].get());
    EXPECT_EQ(tick.running, 2);
    int running = 0, waiting = 0;
    q.CountStates(running, waiting);
    EXPECT_EQ(running, 2);
    EXPECT_EQ(waiting, 3);

    // Nothing finished: nothing more starts.
    EXPECT_TRUE(q.RunScheduler(2).started.empty());

    // One finishes: it is retired (idle again) and exactly one more starts, in queue order.
    cols[1]->Finish();
    tick = q.RunScheduler(2);
    ASSERT_EQ(tick.retired.size(), 1u);
    EXPECT_EQ(tick.retired[0], cols[1].get());
    EXPECT_EQ(cols[1]->GetUpdateState(), 0);
    ASSERT_EQ(tick.started.size(), 1u);
    EXPECT_EQ(tick.started[0], cols[2].get());
    EXPECT_FALSE(q.Contains(cols[1].get()));

    // Never more than the limit at once over the whole run.
    int maxRunning = 0;
    for (int round = 0; round < 10 && !q.IsEmpty(); ++round) {
        for (auto& c : cols) {
            if (c->GetUpdateState() == 2)
                c->Finish();
        }
        tick = q.RunScheduler(2);
        maxRunning = std::max(maxRunning, tick.running);
    }
    q.RunScheduler(2);
    EXPECT_LE(maxRunning, 2);
    EXPECT_TRUE(q.IsEmpty());
    for (auto& c : cols) {
        EXPECT_EQ(c->updates, 1);
        EXPECT_EQ(c->GetUpdateState(), 0);
    }
}

TEST(UpdateQueue, ZeroOrNegativeConnectionsStartNothing) {
    for (int limit : {0, -1}) {
        FakeColumn a;
        Queue q;
        q.Enqueue(&a);
        EXPECT_TRUE(q.RunScheduler(limit).started.empty());
        EXPECT_EQ(a.GetUpdateState(), 1);
    }
}

TEST(UpdateQueue, ColumnFinishedBetweenWalksIsRetiredNextTick) {
    // A worker that finishes as soon as it starts: the first walk saw nothing, the second
    // started it, so it is done only after the tick; the next tick retires it.
    struct InstantColumn : FakeColumn {
        void Update() { SetUpdateState(3); }
    };
    InstantColumn a;
    CUpdateQueue<InstantColumn> q;
    q.Enqueue(&a);
    auto tick = q.RunScheduler(4);
    EXPECT_EQ(tick.started.size(), 1u);
    EXPECT_TRUE(tick.retired.empty());
    EXPECT_EQ(a.GetUpdateState(), 3);
    tick = q.RunScheduler(4);
    ASSERT_EQ(tick.retired.size(), 1u);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(a.GetUpdateState(), 0);
}

TEST(UpdateQueue, StopAllCancelsEverythingAndEmpties) {
    auto cols = MakeColumns(4);
    Queue q;
    for (auto& c : cols)
        q.Enqueue(c.get());
    q.RunScheduler(2); // two running, two queued
    auto stopped = q.StopAll();
    EXPECT_EQ(stopped.size(), 4u);
    EXPECT_TRUE(q.IsEmpty());
    for (auto& c : cols) {
        EXPECT_EQ(c->cancels, 1);
        EXPECT_EQ(c->GetUpdateState(), 0);
        EXPECT_TRUE(q.Enqueue(c.get())); // queueable again
    }
}

TEST(UpdateQueue, AbortRunningKeepsQueuedColumns) {
    auto cols = MakeColumns(3);
    Queue q;
    for (auto& c : cols)
        q.Enqueue(c.get());
    q.RunScheduler(1);
    auto seen = q.AbortRunning();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(cols[0]->cancels, 1);
    EXPECT_EQ(cols[0]->GetUpdateState(), 0);
    EXPECT_FALSE(q.Contains(cols[0].get()));
    EXPECT_EQ(q.Size(), 2u);
    EXPECT_EQ(cols[1]->cancels, 0);
    auto tick = q.RunScheduler(1); // the queued ones start later
    ASSERT_EQ(tick.started.size(), 1u);
    EXPECT_EQ(tick.started[0], cols[1].get());
}

// Stop All and the abort wait for no worker: a column whose worker had begun to end its run
// stays queued, counted as running, until a tick retires it; every other one leaves at once.
TEST(UpdateQueue, StopsWaitForNoWorkerAndKeepAnEndingRunUntilItIsRetired) {
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "the overload abort" : "Stop All");
        auto cols = MakeColumns(3);
        Queue q;
        for (auto& c : cols)
            q.Enqueue(c.get());
        q.RunScheduler(2); // 0 and 1 run, 2 is queued
        cols[1]->ending = true;
        abort ? q.AbortRunning() : q.StopAll();
        EXPECT_EQ(cols[0]->cancels, 1);
        EXPECT_EQ(cols[1]->cancels, 0);
        EXPECT_FALSE(q.Contains(cols[0].get()));
        EXPECT_TRUE(q.Contains(cols[1].get()));
        EXPECT_EQ(q.Contains(cols[2].get()), abort);
        int running = 0, waiting = 0;
        q.CountStates(running, waiting);
        EXPECT_EQ(running, 1);
        cols[1]->Finish(); // its worker ends the run
        auto tick = q.RunScheduler(1);
        ASSERT_EQ(tick.retired.size(), 1u);
        EXPECT_EQ(tick.retired[0], cols[1].get());
        EXPECT_EQ(cols[1]->GetUpdateState(), 0);
        EXPECT_EQ(tick.started.size(), abort ? 1u : 0u);
    }
}

// A column whose stopped worker is still ending is not started again until that worker has
// ended; the columns behind it start meanwhile.
TEST(UpdateQueue, AColumnWhoseStoppedWorkerIsEndingWaitsForIt) {
    auto cols = MakeColumns(2);
    Queue q;
    q.Enqueue(cols[0].get());
    q.Enqueue(cols[1].get());
    cols[0]->ready = false;
    auto tick = q.RunScheduler(1);
    ASSERT_EQ(tick.started.size(), 1u);
    EXPECT_EQ(tick.started[0], cols[1].get());
    EXPECT_EQ(cols[0]->GetUpdateState(), 1);
    cols[1]->Finish();
    cols[0]->ready = true;
    tick = q.RunScheduler(1);
    ASSERT_EQ(tick.started.size(), 1u);
    EXPECT_EQ(tick.started[0], cols[0].get());
}

TEST(UpdateQueue, CancelAllWaitsForEveryWorkerAndEmpties) {
    auto cols = MakeColumns(3);
    Queue q;
    for (auto& c : cols)
        q.Enqueue(c.get());
    q.RunScheduler(2);
    cols[1]->ending = true; // no matter: the close waits for every worker
    EXPECT_EQ(q.CancelAll().size(), 3u);
    EXPECT_TRUE(q.IsEmpty());
    for (auto& c : cols) {
        EXPECT_EQ(c->requests, 0);
        EXPECT_EQ(c->cancels, 1);
        EXPECT_EQ(c->GetUpdateState(), 0);
    }
}

TEST(UpdateQueue, RemoveForgetsAColumnLeavingTheTree) {
    auto cols = MakeColumns(2);
    Queue q;
    q.Enqueue(cols[0].get());
    q.Enqueue(cols[1].get());
    q.RunScheduler(1);
    EXPECT_TRUE(q.Remove(cols[0].get())); // running: cancelled
    EXPECT_EQ(cols[0]->cancels, 1);
    EXPECT_FALSE(q.Remove(cols[0].get()));
    EXPECT_TRUE(q.Remove(cols[1].get())); // queued only
    EXPECT_TRUE(q.IsEmpty());
}

TEST(UpdateQueue, DueRules) {
    const UnixTime32 now = 1700000000;
    struct Case {
        int type;
        std::int32_t period;
        UnixTime32 last;
        bool due;
    } cases[] = {
        {5, 0, 0, false}, // period 0: never due, even never updated
        {5, 0, now - 99999, false},
        {5, 3600, 0, true},           // never updated
        {5, 3600, now - 3600, false}, // exactly the period: not yet
        {5, 3600, now - 3601, true},
        {2, 60, now - 61, true}, // web column
        {18, 60, 0, false},      // plug-in columns only on demand
        {8, 60, 0, false},       // script column
        {16, 60, 0, false},      // aggregate column
    };
    for (const Case& c : cases) {
        FakeColumn col(c.type, c.period, c.last);
        Queue q;
        std::vector<FakeColumn*> all{&col};
        auto queued = q.QueueDueColumns(all, now, false, true);
        EXPECT_EQ(!queued.empty(), c.due) << c.type << " " << c.period << " " << c.last;
        EXPECT_EQ(col.GetUpdateState(), c.due ? 1 : 0);
    }
}

TEST(UpdateQueue, DueCheckSkippedOfflineOrWithoutConnection) {
    FakeColumn col(5, 60, 0);
    std::vector<FakeColumn*> all{&col, nullptr};
    Queue q;
    EXPECT_TRUE(q.QueueDueColumns(all, 1000, true, true).empty());
    EXPECT_TRUE(q.QueueDueColumns(all, 1000, false, false).empty());
    EXPECT_EQ(col.GetUpdateState(), 0);
    // Busy columns are not queued again.
    col.SetUpdateState(2);
    EXPECT_TRUE(q.QueueDueColumns(all, 1000, false, true).empty());
    col.SetUpdateState(0);
    EXPECT_EQ(q.QueueDueColumns(all, 1000, false, true).size(), 1u);
}

// The due check over columns of the real class, whose due rule is the real one.
TEST(UpdateQueue, DueRulesOfRealColumns) {
    const UnixTime32 now = 1700000000;
    CTestColumn noPeriod(ENTRY_RSS_COLUMN, 0, 0);
    CTestColumn neverUpdated(ENTRY_RSS_COLUMN, 600, 0);
    CTestColumn recent(ENTRY_WEB_COLUMN, 600, now - 600);
    CTestColumn stale(ENTRY_WEB_COLUMN, 600, now - 601);
    CTestColumn plugin(ENTRY_PLUGIN_COLUMN, 600, 0);
    std::vector<CColumn*> all{&noPeriod, &neverUpdated, &recent, &stale, &plugin};
    CUpdateQueue<CColumn> q;
    auto queued = q.QueueDueColumns(all, now, false, true);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0], &neverUpdated);
    EXPECT_EQ(queued[1], &stale);
    EXPECT_EQ(stale.GetUpdateState(), CColumn::QUEUED);

    auto tick = q.RunScheduler(1);
    ASSERT_EQ(tick.started.size(), 1u);
    EXPECT_EQ(neverUpdated.updates, 1);
    EXPECT_EQ(neverUpdated.GetUpdateState(), CColumn::RUNNING);
    neverUpdated.Finish();
    tick = q.RunScheduler(1);
    EXPECT_EQ(tick.retired.size(), 1u);
    EXPECT_EQ(stale.updates, 1);
}
