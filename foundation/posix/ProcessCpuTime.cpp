/*
 * Reads the process's CPU time from CLOCK_PROCESS_CPUTIME_ID in 100-nanosecond units.
 */
#include "foundation/ProcessCpuTime.h"

#include <ctime>

bool GetProcessCpuTime(std::uint64_t& time100ns) {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0)
        return false;
    // Example: 2 s and 500 ns give 2 × 10000000 + 5 = 20000005.
    time100ns = static_cast<std::uint64_t>(now.tv_sec) * 10000000u +
                static_cast<std::uint64_t>(now.tv_nsec) / 100u;
    return true;
}
