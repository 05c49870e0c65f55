#pragma once
// Knows which threads of this test program have finished starting, and lets the program wait
// for them.
//
// A Win32 Google Test keeps its per-thread values (the SCOPED_TRACE stack, the result reporter)
// with one watcher thread for each thread that uses them, started on first use. A test program
// that uses them on its last test ends a moment after starting that watcher; under Wine a
// thread that the end of the process kills while it is still starting takes the whole process
// down (SIGSEGV after every test passed). So before the first test the main thread's watcher is
// started here and waited for: from then on no thread of Google Test is starting when the
// program ends. Linked into every Win32 test (tests/support/CMakeTests.cmake).
#include <windows.h>

#include <vector>

namespace TestSupport {

class CThreadStartWatch {
public:
    // The threads of this process other than the calling one.
    static std::vector<DWORD> OtherThreads();
    // True once `thread` has run its start-up (the program's thread-attach callback).
    static bool HasStarted(DWORD thread);
    // Waits until every one of `threads` has started (a thread that has ended meanwhile counts
    // as started).
    static void WaitUntilStarted(const std::vector<DWORD>& threads);
    // Starts Google Test's watcher of the calling thread, if it has none yet, and waits until it
    // runs.
    static void StartTestWatcher();
};

} // namespace TestSupport
