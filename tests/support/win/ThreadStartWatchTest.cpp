// The start-up watch of the test programs: a new thread is known once it has started, and no
// thread of Google Test starts while tests run, so none is starting when the program ends.
#include "tests/support/win/ThreadStartWatch.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestSupport::CThreadStartWatch;

namespace {

bool Contains(const std::vector<DWORD>& threads, DWORD thread) {
    return std::find(threads.begin(), threads.end(), thread) != threads.end();
}

DWORD WINAPI WaitForEvent(LPVOID event) {
    ::WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    return 0;
}

} // namespace

// The main thread's per-thread values (a trace, a failure's reporter) need no new thread: their
// watcher was started, and has started, before the first test.
TEST(ThreadStartWatch, TestsStartNoThreadOfGoogleTest) {
    const std::vector<DWORD> before = CThreadStartWatch::OtherThreads();
    ASSERT_FALSE(before.empty()); // the watcher
    for (DWORD thread : before)
        EXPECT_TRUE(CThreadStartWatch::HasStarted(thread)) << thread;
    {
        SCOPED_TRACE("a trace uses the main thread's values");
        EXPECT_EQ(CThreadStartWatch::OtherThreads(), before);
    }
}

// A thread created suspended has not started; once resumed, the wait returns when it has. An
// ended thread is no longer listed, and waiting for it returns at once.
TEST(ThreadStartWatch, AThreadIsKnownOnceItHasStarted) {
    HANDLE go = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, WaitForEvent, go, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(Contains(CThreadStartWatch::OtherThreads(), id));
    EXPECT_FALSE(CThreadStartWatch::HasStarted(id));
    ::ResumeThread(thread);
    CThreadStartWatch::WaitUntilStarted({id});
    EXPECT_TRUE(CThreadStartWatch::HasStarted(id));
    ::SetEvent(go);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    ::CloseHandle(go);
    EXPECT_FALSE(Contains(CThreadStartWatch::OtherThreads(), id));
    CThreadStartWatch::WaitUntilStarted({id});
}
