#pragma once
// Guards the program against update jobs that eat the processor. While at least one job is
// registered it measures the process's own CPU use over a one-second window every few seconds;
// when a measurement is above 90 percent of the machine's processors together it calls every
// abort listener (the frame's raises a flag that its next timer tick acts on) and forgets the
// registered jobs. The limit counts every processor: workers that fetch and parse side by side
// pass 90 percent of one processor in any healthy Update All on a machine with more than one,
// and a runaway is one that takes the whole machine.
//
// One process-wide object on its own thread. Its waits end at once when it is stopped, so
// shut-down never waits out a sleep.
#include "foundation/Thread.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// One measurement source: the first Sample primes it and gives 0; each later one gives the
// percentage of one processor the process used since the sample before (0 when unknown).
class CCpuSampler {
public:
    virtual ~CCpuSampler() = default;
    virtual int Sample() = 0;
};

// The process's CPU time against a steady clock.
class CProcessCpuSampler : public CCpuSampler {
public:
    int Sample() override;

private:
    bool m_first = true;
    std::uint64_t m_lastCpu = 0;
    std::int64_t m_lastTime = 0;
};

class CCpuWatchdog : public CThread {
public:
    // Per processor: the limit is this times the number of processors.
    static constexpr int kAbortAbovePercent = 90;

    using SamplerFactory = std::function<std::unique_ptr<CCpuSampler>()>;
    using AbortListener = std::function<void()>;
    struct Timing {
        int pauseMs = 2000;  // between passes
        int windowMs = 1000; // between the two samples of one pass
    };

    static CCpuWatchdog& Instance();

    CCpuWatchdog();
    ~CCpuWatchdog() override;

    bool Start() override;
    // Wakes the thread out of any wait, then waits for it.
    void Stop() override;

    // A job at most once; Unregister removes it. Called from the jobs' own threads.
    void Register(CThread* job);
    void Unregister(CThread* job);
    // Called on the watchdog's thread: a listener only raises a flag. Add them before Start;
    // the id removes the listener again (its owner is going away).
    int AddListener(AbortListener listener);
    void RemoveListener(int id);
    void AbortAll();

    // Tests: another measurement source, shorter waits, another number of processors (0 or
    // less: the machine's).
    void SetSamplerFactory(SamplerFactory factory);
    void SetTiming(const Timing& timing);
    void SetProcessorCount(int processors);
    // A measurement above this (in percent of one processor) aborts.
    int GetAbortLimit() const;

    int GetRegistrationCount() const { return m_registrations.load(); }
    // Passes made, and those that measured (a job was registered), for tests.
    int GetPasses() const { return m_passes.load(); }
    int GetMeasuredPasses() const { return m_measured.load(); }
    std::size_t GetJobCount() const;
    bool IsRegistered(const CThread* job) const;

protected:
    int Run() override;

private:
    // False when a stop came during the wait.
    bool Wait(int ms);
    bool HasJobs() const;

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::vector<CThread*> m_jobs;
    std::vector<std::pair<int, AbortListener>> m_listeners;
    int m_nextListener = 1;
    std::atomic<int> m_registrations{0};
    std::atomic<int> m_passes{0};
    std::atomic<int> m_measured{0};
    SamplerFactory m_samplerFactory;
    Timing m_timing;
    int m_processors = 0;
};
