/*
 * Samples the process's CPU time on its own thread and aborts the registered update jobs when use
 * is too high. Each pass of Run copies the timing and sampler factory under the lock and sleeps
 * pauseMs. When jobs are registered, it then takes two samples windowMs apart from a fresh
 * sampler; a result above GetAbortLimit calls every listener and clears the job list. Wait blocks
 * on the condition variable, so Stop ends any sleep at once by setting m_quit and notifying.
 * Registrations, listeners and the test setters share m_lock with the thread.
 */
#include "columns/CpuWatchdog.h"

#include "foundation/ProcessCpuTime.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

int MachineProcessors() {
    const unsigned count = std::thread::hardware_concurrency();
    // Unknown counts as one: the limit is then the strictest.
    return count == 0 ? 1 : static_cast<int>(std::min(count, 1024u));
}

std::int64_t Now100ns() {
    using namespace std::chrono;
    // Sample divides CPU time by differences of this clock, so both must be counted in the same
    // unit.
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

} // namespace

int CProcessCpuSampler::Sample() {
    std::uint64_t cpu = 0;
    const bool known = GetProcessCpuTime(cpu);
    const std::int64_t now = Now100ns();
    // When the CPU time cannot be read, m_first stays true, so the next sample only primes the
    // sampler again and gives 0.
    if (m_first || !known) {
        m_first = !known;
        m_lastCpu = cpu;
        m_lastTime = now;
        return 0;
    }
    const double elapsed = static_cast<double>(now - m_lastTime);
    // Computed in double, so a CPU counter that went backwards gives a negative value, reported as
    // 0, instead of wrapping.
    const double used = static_cast<double>(cpu) - static_cast<double>(m_lastCpu);
    m_lastCpu = cpu;
    m_lastTime = now;
    if (elapsed <= 0 || used <= 0)
        return 0;
    // Percent of one processor: 1.8 seconds of CPU over a 1-second window gives 180, under the
    // limit of 360 on a four-processor machine.
    return static_cast<int>(used / elapsed * 100.0);
}

CCpuWatchdog& CCpuWatchdog::Instance() {
    static CCpuWatchdog watchdog;
    return watchdog;
}

CCpuWatchdog::CCpuWatchdog()
    : m_samplerFactory([] { return std::unique_ptr<CCpuSampler>(new CProcessCpuSampler); }) {}

CCpuWatchdog::~CCpuWatchdog() {
    Stop();
}

bool CCpuWatchdog::Start() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Cleared so that a watchdog stopped earlier can run again.
        m_quit = false;
    }
    return CThread::Start();
}

void CCpuWatchdog::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock before notifying, so a Wait about to block sees it and cannot miss
        // the wake-up.
        m_quit = true;
    }
    m_wake.notify_all();
    CThread::Stop();
}

void CCpuWatchdog::Register(CThread* job) {
    // Counted before the duplicate check, so repeated registrations of one job all count.
    ++m_registrations;
    std::lock_guard<std::mutex> lock(m_lock);
    if (std::find(m_jobs.begin(), m_jobs.end(), job) == m_jobs.end())
        m_jobs.push_back(job);
}

void CCpuWatchdog::Unregister(CThread* job) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_jobs.erase(std::remove(m_jobs.begin(), m_jobs.end(), job), m_jobs.end());
}

int CCpuWatchdog::AddListener(AbortListener listener) {
    std::lock_guard<std::mutex> lock(m_lock);
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void CCpuWatchdog::RemoveListener(int id) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const auto& entry) { return entry.first == id; }),
                      m_listeners.end());
}

void CCpuWatchdog::AbortAll() {
    // Called on the watchdog's own thread only; the owner removes its listener after stopping
    // the thread, so a copy is not needed for lifetime, only to call outside the lock.
    std::vector<std::pair<int, AbortListener>> listeners;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        listeners = m_listeners;
    }
    for (const auto& listener : listeners)
        listener.second();
}

void CCpuWatchdog::SetSamplerFactory(SamplerFactory factory) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_samplerFactory = std::move(factory);
}

void CCpuWatchdog::SetTiming(const Timing& timing) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_timing = timing;
}

void CCpuWatchdog::SetProcessorCount(int processors) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_processors = processors;
}

int CCpuWatchdog::GetAbortLimit() const {
    int processors = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        processors = m_processors;
    }
    // Zero or less means the machine's count; 8 processors give a limit of 720.
    if (processors <= 0)
        processors = MachineProcessors();
    return kAbortAbovePercent * processors;
}

std::size_t CCpuWatchdog::GetJobCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_jobs.size();
}

bool CCpuWatchdog::IsRegistered(const CThread* job) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return std::find(m_jobs.begin(), m_jobs.end(), job) != m_jobs.end();
}

bool CCpuWatchdog::HasJobs() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_jobs.empty();
}

bool CCpuWatchdog::Wait(int ms) {
    std::unique_lock<std::mutex> lock(m_lock);
    // wait_for with a predicate returns true once m_quit is set, so the result is negated: false
    // means stop.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_quit; });
}

int CCpuWatchdog::Run() {
    while (!IsStopRequested()) {
        // Copied under the lock on each pass, so the setters can change them while the thread runs
        // and the change takes effect on the next pass.
        Timing timing;
        SamplerFactory factory;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            timing = m_timing;
            factory = m_samplerFactory;
        }
        if (!Wait(timing.pauseMs))
            break;
        ++m_passes;
        // With no jobs or no factory the pass ends after the pause without sampling, but m_passes
        // still counts it.
        if (!HasJobs() || !factory)
            continue;
        try {
            std::unique_ptr<CCpuSampler> sampler = factory();
            // The first sample only primes the fresh sampler.
            sampler->Sample();
            if (!Wait(timing.windowMs))
                break;
            const int usage = sampler->Sample();
            if (usage > GetAbortLimit()) {
                AbortAll();
                std::lock_guard<std::mutex> lock(m_lock);
                // The jobs are dropped after the listeners run, so measuring stops until a job
                // registers again.
                m_jobs.clear();
            }
            ++m_measured;
        } catch (...) {
            // A failed measurement is no measurement.
        }
    }
    return 0;
}
