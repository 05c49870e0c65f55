// Worker threads: stopping, waiting on destruction, restarting, the output file, and the
// locked list that workers walk while the owner changes it.
#include "foundation/FrameThread.h"
#include "foundation/LockedPtrList.h"
#include "foundation/WorkerThread.h"
#include "tests/support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Loops until asked to stop, counting its checkpoints; records that Run came back.
class CLoopingJob : public CWorkerThread {
public:
    // returned is optional; when given, Run sets it just before returning, so a test can see
    // whether Run finished.
    explicit CLoopingJob(std::atomic<bool>* returned = nullptr) : m_returned(returned) {}
    // Each job calls Stop in its own destructor, so the object is not torn down while its thread
    // is still inside Run; DestroyingARunningWorkerWaitsForRun checks this.
    ~CLoopingJob() override { Stop(); }

    // Counts loop passes; comparing it before and after Stop shows whether the loop is still
    // running.
    std::atomic<int> checkpoints{0};
    std::atomic<bool> started{false};

protected:
    // Polls IsStopRequested every millisecond. The exit code 7 is what
    // StopRequestIsSeenAtCheckpoints reads back through GetExitCode.
    int Run() override {
        started = true;
        while (!IsStopRequested()) {
            ++checkpoints;
            std::this_thread::sleep_for(1ms);
        }
        // Make the wait observable: a destructor that did not wait would let the test see
        // m_returned still false after the object is gone.
        std::this_thread::sleep_for(50ms);
        if (m_returned)
            *m_returned = true;
        return 7;
    }

private:
    std::atomic<bool>* m_returned;
};

// Runs to its end without ever looking at the stop flag.
class CStubbornJob : public CThread {
public:
    // Derives from CThread and never polls a stop flag, so Stop has to block the full 100 ms until
    // Run returns.
    ~CStubbornJob() override { Stop(); }
    std::atomic<bool> done{false};

protected:
    int Run() override {
        std::this_thread::sleep_for(100ms);
        done = true;
        return 3;
    }
};

// Writes into its output file until stopped.
class CWritingJob : public CWorkerThread {
public:
    explicit CWritingJob(std::string path) : m_path(std::move(path)) {}
    ~CWritingJob() override { Stop(); }

protected:
    // Returns 1 without writing if the file cannot be opened; otherwise it appends one 'x' per
    // pass, so the file only ever holds 'x' bytes.
    int Run() override {
        if (!OutputFile().OpenForWrite(m_path))
            return 1;
        while (!IsStopRequested()) {
            std::size_t done = 0;
            OutputFile().Write("x", 1, done);
            std::this_thread::sleep_for(1ms);
        }
        return 0;
    }

private:
    std::string m_path;
};

class CThrowingJob : public CThread {
public:
    ~CThrowingJob() override { Stop(); }

protected:
    // The exception leaves Run; the test expects the thread to end with exit code -1 rather than
    // the process terminating.
    int Run() override { throw std::runtime_error("worker failed"); }
};

// Polls pred every millisecond for up to 2000 tries (about two seconds), then returns its final
// value, so a slow run fails the assertion instead of hanging.
template <class Pred> bool WaitFor(Pred pred) {
    for (int i = 0; i < 2000 && !pred(); ++i)
        std::this_thread::sleep_for(1ms);
    return pred();
}

} // namespace

// Before Start there is no thread: RequestStop reports false, Stop returns at once and the object
// already counts as finished.
TEST(Thread, StopOnNeverStartedObjectReturnsAtOnce) {
    CLoopingJob job;
    EXPECT_FALSE(job.HasThread());
    EXPECT_FALSE(job.RequestStop());
    job.Stop();
    EXPECT_FALSE(job.HasThread());
    EXPECT_TRUE(job.IsFinished());
}

TEST(Thread, StopRequestIsSeenAtCheckpoints) {
    CLoopingJob job;
    ASSERT_TRUE(job.Start());
    ASSERT_TRUE(WaitFor([&] { return job.checkpoints > 3; }));
    EXPECT_FALSE(job.IsStopRequested());
    EXPECT_FALSE(job.Start()); // one thread at a time
    EXPECT_TRUE(job.RequestStop());
    ASSERT_TRUE(WaitFor([&] { return job.IsFinished(); }));
    // Taken once Run has finished, so the equality after Stop shows no further pass ran.
    const int seen = job.checkpoints;
    EXPECT_TRUE(job.HasThread()); // finished but still held until Stop
    job.Stop();
    EXPECT_FALSE(job.HasThread());
    EXPECT_EQ(job.GetExitCode(), 7);
    EXPECT_EQ(job.checkpoints, seen);
}

TEST(Thread, DestroyingARunningWorkerWaitsForRun) {
    std::atomic<bool> returned{false};
    {
        CLoopingJob job(&returned);
        ASSERT_TRUE(job.Start());
        // Waiting for started makes the scope end while Run is inside its loop, not before the
        // thread begins.
        ASSERT_TRUE(WaitFor([&] { return job.started.load(); }));
    }
    EXPECT_TRUE(returned);
}

TEST(Thread, StopWaitsForAWorkerThatIgnoresTheFlag) {
    CStubbornJob job;
    ASSERT_TRUE(job.Start());
    // Stop is called with no prior RequestStop and still waits out the 100 ms, so done is already
    // true.
    job.Stop();
    EXPECT_TRUE(job.done);
    EXPECT_EQ(job.GetExitCode(), 3);
}

TEST(Thread, RestartAfterStopClearsTheStopFlag) {
    CLoopingJob job;
    ASSERT_TRUE(job.Start());
    job.Stop();
    // The stop flag stays set after Stop until the next Start clears it.
    EXPECT_TRUE(job.IsStopRequested());
    const int before = job.checkpoints;
    ASSERT_TRUE(job.Start());
    EXPECT_FALSE(job.IsStopRequested());
    // New checkpoints prove the same object ran Run again on a fresh thread.
    ASSERT_TRUE(WaitFor([&] { return job.checkpoints > before + 3; }));
    job.Stop();
}

TEST(Thread, AnExceptionInRunEndsTheThreadNotTheProcess) {
    CThrowingJob job;
    ASSERT_TRUE(job.Start());
    job.Stop();
    EXPECT_EQ(job.GetExitCode(), -1);
}

TEST(Thread, FrameThreadKeepsTheBaseRun) {
    // No Run override is shown here; the test expects the thread to finish with exit code 0.
    CFrameThread idle;
    ASSERT_TRUE(idle.Start());
    idle.Stop();
    EXPECT_EQ(idle.GetExitCode(), 0);
}

TEST(Thread, DestroyingAWorkerClosesItsOutputFile) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("out.bin");
    {
        CWritingJob job(path);
        ASSERT_TRUE(job.Start());
        // Waits until Run has opened the file, then lets it write for about 20 ms so the file is
        // not empty when the scope ends.
        ASSERT_TRUE(WaitFor([&] { return job.OutputFile().IsOpen(); }));
        std::this_thread::sleep_for(20ms);
    }
    // Closed and flushed: every byte written is on disk and the file can be replaced.
    const std::string bytes = TestSupport::ReadFile(path);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find_first_not_of('x'), std::string::npos);
    EXPECT_TRUE(TestSupport::WriteFile(path, "y"));
}

namespace {
// Shares a live counter: the constructor adds one and the destructor removes one, so the counter
// shows whether the list destroyed what it owns.
struct CCounted {
    explicit CCounted(int v, std::atomic<int>* live) : value(v), m_live(live) { ++*m_live; }
    ~CCounted() { --*m_live; }
    int value;
    std::atomic<int>* m_live;
};
} // namespace

TEST(LockedPtrList, OwnsItsObjectsAndKeepsOrder) {
    std::atomic<int> live{0};
    {
        CLockedPtrList<CCounted> list;
        for (int i = 0; i < 5; ++i)
            list.Add(std::make_unique<CCounted>(i, &live));
        EXPECT_EQ(live, 5);
        // DeleteFirst removes only the first element matching the predicate and reports whether it
        // found one; the second call finds value 2 already gone.
        EXPECT_TRUE(list.DeleteFirst([](const CCounted& c) { return c.value == 2; }));
        EXPECT_FALSE(list.DeleteFirst([](const CCounted& c) { return c.value == 2; }));
        EXPECT_EQ(live, 4);
        std::vector<int> order;
        list.ForEach([&](CCounted& c) { order.push_back(c.value); });
        EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4}));
        // DeleteAll destroys every element but leaves the list usable; the object added afterwards
        // is freed by the list's destructor.
        list.DeleteAll();
        EXPECT_EQ(live, 0);
        list.Add(std::make_unique<CCounted>(9, &live));
    }
    EXPECT_EQ(live, 0); // the destructor deletes what is left
}

TEST(LockedPtrList, WalkingOnAWorkerWhileTheOwnerAdds) {
    std::atomic<int> live{0};
    CLockedPtrList<CCounted> list;
    std::atomic<bool> stop{false};
    // sum is discarded; the loop only exercises ForEach against the concurrent Add and DeleteFirst
    // calls below.
    std::thread walker([&] {
        while (!stop) {
            long sum = 0;
            list.ForEach([&](CCounted& c) { sum += c.value; });
            (void)sum;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        list.Add(std::make_unique<CCounted>(i, &live));
        // Every third addition deletes the front element: 667 deletions for i = 0, 3, …, 1998,
        // leaving 1333 objects.
        if (i % 3 == 0)
            list.DeleteFirst([](const CCounted&) { return true; });
    }
    stop = true;
    walker.join();
    // Size must equal the live count: every removed object was destroyed and every kept one still
    // exists.
    EXPECT_EQ(list.Size(), static_cast<std::size_t>(live.load()));
}
