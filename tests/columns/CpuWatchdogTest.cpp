// The CPU watchdog: with a sampler that reports a fixed usage (no jobs, no sampling; on one
// processor 90 keeps the jobs and 91 aborts every one; the limit grows with the processors),
// and for real: a job that spins the processor is aborted
// while one that sleeps is left alone; a stop does not wait out the pause.
#include "columns/CpuWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <class Pred> bool WaitFor(Pred pred, int seconds = 20) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class FixedSampler : public CCpuSampler {
public:
    explicit FixedSampler(int usage) : m_usage(usage) {}
    int Sample() override { return m_first ? (m_first = false, 0) : m_usage; }

private:
    int m_usage;
    bool m_first = true;
};

// A job that waits for its stop: registered like an update.
class SleepingJob : public CThread {
public:
    ~SleepingJob() override { Stop(); }

protected:
    int Run() override {
        while (!IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 0;
    }
};

// Spins on several threads, so it passes the limit even on a busy machine that gives each
// thread only part of a processor.
class SpinningJob : public CThread {
public:
    ~SpinningJob() override { Stop(); }

protected:
    int Run() override {
        std::vector<std::thread> helpers;
        for (int i = 0; i < 3; ++i)
            helpers.emplace_back([this] { Spin(); });
        Spin();
        for (std::thread& helper : helpers)
            helper.join();
        return 0;
    }

private:
    void Spin() {
        volatile unsigned long long x = 0;
        while (!IsStopRequested())
            x = x + 1;
    }
};

struct Fixture {
    CCpuWatchdog watchdog;
    std::atomic<int> samplers{0};
    std::atomic<int> aborts{0};

    explicit Fixture(int usage, int processors = 1) {
        watchdog.SetTiming({1, 1});
        watchdog.SetProcessorCount(processors);
        watchdog.SetSamplerFactory([this, usage] {
            ++samplers;
            return std::unique_ptr<CCpuSampler>(new FixedSampler(usage));
        });
        watchdog.AddListener([this] { ++aborts; });
    }
};

} // namespace

TEST(CpuWatchdog, WithoutJobsNothingIsMeasured) {
    Fixture f(100);
    ASSERT_TRUE(f.watchdog.Start());
    SleepingJob job;
    // Registered and gone again before any pass could see it.
    f.watchdog.Register(&job);
    f.watchdog.Unregister(&job);
    ASSERT_TRUE(WaitFor([&] { return f.watchdog.GetPasses() >= 20; }));
    f.watchdog.Stop();
    EXPECT_EQ(f.samplers.load(), 0);
    EXPECT_EQ(f.watchdog.GetMeasuredPasses(), 0);
    EXPECT_EQ(f.aborts.load(), 0);
    EXPECT_EQ(f.watchdog.GetRegistrationCount(), 1);
}

TEST(CpuWatchdog, NinetyPercentIsNoOverload) {
    Fixture f(90);
    SleepingJob a, b;
    f.watchdog.Register(&a);
    f.watchdog.Register(&a); // once only, but counted
    f.watchdog.Register(&b);
    EXPECT_EQ(f.watchdog.GetJobCount(), 2u);
    EXPECT_EQ(f.watchdog.GetRegistrationCount(), 3);
    ASSERT_TRUE(f.watchdog.Start());
    ASSERT_TRUE(WaitFor([&] { return f.watchdog.GetMeasuredPasses() >= 5; }));
    f.watchdog.Stop();
    EXPECT_EQ(f.aborts.load(), 0);
    EXPECT_EQ(f.watchdog.GetJobCount(), 2u);
}

TEST(CpuWatchdog, NinetyOnePercentAbortsEveryJob) {
    Fixture f(91);
    SleepingJob a, b;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    f.watchdog.AddListener([&] {
        a.RequestStop();
        b.RequestStop();
    });
    f.watchdog.Register(&a);
    f.watchdog.Register(&b);
    ASSERT_TRUE(f.watchdog.Start());
    ASSERT_TRUE(WaitFor([&] { return f.aborts.load() >= 1; }));
    ASSERT_TRUE(WaitFor([&] { return a.IsFinished() && b.IsFinished(); }));
    // The jobs are forgotten: no further abort without new registrations.
    ASSERT_TRUE(WaitFor([&] { return f.watchdog.GetJobCount() == 0; }));
    const int aborts = f.aborts.load();
    f.watchdog.Stop();
    EXPECT_EQ(f.aborts.load(), aborts);
}

// Fetching and parsing on several workers uses more than one processor in a healthy Update
// All; only a process that takes 90 percent of the whole machine is a runaway.
TEST(CpuWatchdog, TheLimitCountsEveryProcessor) {
    struct Case {
        int processors;
        int usage;
        bool aborts;
    } cases[] = {
        {1, 90, false}, {1, 91, true},   {2, 111, false}, {2, 161, false}, {2, 180, false},
        {2, 181, true}, {4, 360, false}, {4, 361, true},  {8, 161, false}, {8, 721, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.processors << " processors, " << c.usage << " %");
        Fixture f(c.usage, c.processors);
        EXPECT_EQ(f.watchdog.GetAbortLimit(), 90 * c.processors);
        SleepingJob job;
        f.watchdog.Register(&job);
        ASSERT_TRUE(f.watchdog.Start());
        // An abort forgets the job: no pass measures after it.
        ASSERT_TRUE(
            WaitFor([&] { return f.aborts.load() > 0 || f.watchdog.GetMeasuredPasses() >= 3; }));
        f.watchdog.Stop();
        EXPECT_EQ(f.aborts.load() > 0, c.aborts);
    }
}

// Without a count given, the machine's processors make the limit.
TEST(CpuWatchdog, TheMachinesProcessorsMakeTheLimit) {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors < 2)
        GTEST_SKIP() << "a machine with one processor (or an unknown number)";
    Fixture f(161, 0);
    EXPECT_EQ(f.watchdog.GetAbortLimit(), 90 * processors);
    SleepingJob job;
    f.watchdog.Register(&job);
    ASSERT_TRUE(f.watchdog.Start());
    ASSERT_TRUE(WaitFor([&] { return f.watchdog.GetMeasuredPasses() >= 3; }));
    f.watchdog.Stop();
    // A reading of a healthy Update All on such a machine.
    EXPECT_EQ(f.aborts.load(), 0);
}

TEST(CpuWatchdog, StopEndsTheWaitAtOnce) {
    CCpuWatchdog watchdog;
    watchdog.SetTiming({600000, 600000});
    ASSERT_TRUE(watchdog.Start());
    const auto start = Clock::now();
    watchdog.Stop();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(watchdog.IsFinished());
}

TEST(CpuWatchdog, SpinningJobIsAbortedAndSleepingOneIsNot) {
    CCpuWatchdog watchdog;
    watchdog.SetTiming({100, 1000});
    // Counted against one processor: the spinner's threads pass that on any machine.
    watchdog.SetProcessorCount(1);
    SleepingJob sleeper;
    SpinningJob spinner;
    std::atomic<int> aborts{0};
    std::atomic<CThread*> victim{nullptr};
    watchdog.AddListener([&] {
        ++aborts;
        if (CThread* job = victim.load())
            job->RequestStop();
    });
    ASSERT_TRUE(watchdog.Start());

    // A sleeping job: several full measurements, no abort.
    ASSERT_TRUE(sleeper.Start());
    victim = &sleeper;
    watchdog.Register(&sleeper);
    ASSERT_TRUE(WaitFor([&] { return watchdog.GetMeasuredPasses() >= 2; }));
    EXPECT_EQ(aborts.load(), 0);
    EXPECT_FALSE(sleeper.IsFinished());
    watchdog.Unregister(&sleeper);

    // A spinning one is stopped within a few passes.
    victim = &spinner;
    ASSERT_TRUE(spinner.Start());
    watchdog.Register(&spinner);
    EXPECT_TRUE(WaitFor([&] { return spinner.IsFinished(); }, 15));
    EXPECT_GE(aborts.load(), 1);
    spinner.Stop();
    watchdog.Stop();
}

TEST(CpuWatchdog, ProcessSamplerMeasuresOwnCpu) {
    CProcessCpuSampler sampler;
    EXPECT_EQ(sampler.Sample(), 0);
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    volatile unsigned long long x = 0;
    while (Clock::now() < until)
        x = x + 1;
    // Only a share of one processor on a loaded machine, but never nothing.
    EXPECT_GT(sampler.Sample(), 5);
}
