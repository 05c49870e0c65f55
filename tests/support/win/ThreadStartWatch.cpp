#include "tests/support/win/ThreadStartWatch.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>

namespace TestSupport {
namespace {

// Threads that ran the program's thread-attach callback, in the order they did. Written on the
// starting thread under the loader lock: no allocation there, a fixed table and an index.
constexpr int kMaxThreads = 4096;
DWORD g_started[kMaxThreads];
std::atomic<int> g_startedCount{0};
// Set each time a thread has started; the waiter looks again.
HANDLE g_startedEvent = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_THREAD_ATTACH)
        return;
    const int slot = g_startedCount.load();
    if (slot < kMaxThreads) {
        g_started[slot] = ::GetCurrentThreadId();
        g_startedCount.store(slot + 1);
    }
    if (g_startedEvent)
        ::SetEvent(g_startedEvent);
}

bool IsAlive(DWORD thread) {
    HANDLE handle = ::OpenThread(SYNCHRONIZE, FALSE, thread);
    if (!handle)
        return false;
    const bool alive = ::WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    ::CloseHandle(handle);
    return alive;
}

// Before the first test: the watcher of the main thread is running.
class CWatcherEnvironment : public ::testing::Environment {
public:
    void SetUp() override { CThreadStartWatch::StartTestWatcher(); }
};

} // namespace

std::vector<DWORD> CThreadStartWatch::OtherThreads() {
    std::vector<DWORD> threads;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return threads;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    const DWORD process = ::GetCurrentProcessId();
    const DWORD self = ::GetCurrentThreadId();
    for (BOOL more = ::Thread32First(snapshot, &entry); more;
         more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self)
            threads.push_back(entry.th32ThreadID);
    }
    ::CloseHandle(snapshot);
    return threads;
}

bool CThreadStartWatch::HasStarted(DWORD thread) {
    const int count = std::min(g_startedCount.load(), kMaxThreads);
    return std::find(g_started, g_started + count, thread) != g_started + count;
}

void CThreadStartWatch::WaitUntilStarted(const std::vector<DWORD>& threads) {
    for (;;) {
        bool all = true;
        for (DWORD thread : threads)
            all = all && (HasStarted(thread) || !IsAlive(thread));
        if (all)
            return;
        // Every start sets the event after recording itself: no start is missed between the
        // look above and this wait. The look is repeated now and then for a thread that ended
        // before it started.
        ::WaitForSingleObject(g_startedEvent, 100);
    }
}

void CThreadStartWatch::StartTestWatcher() {
    std::vector<DWORD> before = OtherThreads();
    {
        // The first per-thread value this thread uses starts its watcher.
        ::testing::ScopedTrace start(__FILE__, __LINE__, "watcher");
    }
    std::vector<DWORD> added;
    for (DWORD thread : OtherThreads()) {
        if (std::find(before.begin(), before.end(), thread) == before.end())
            added.push_back(thread);
    }
    WaitUntilStarted(added);
}

} // namespace TestSupport

// The program's thread-attach callback (the loader calls it on every new thread once the thread
// is set up, before its own function runs).
extern "C" {
__attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK gp_thread_start_callback =
    TestSupport::OnThreadEvent;
// Referenced by the link of every test so that this file is linked in.
int gp_thread_start_watch = 0;
}

namespace {
const ::testing::Environment* const g_watcherEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestSupport::CWatcherEnvironment);
}
