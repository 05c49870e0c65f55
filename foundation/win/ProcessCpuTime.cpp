/*
 * Gives the process's CPU time as kernel time plus user time, in the 100-nanosecond unit of
 * FILETIME.
 */
#include "foundation/ProcessCpuTime.h"

#include <windows.h>

bool GetProcessCpuTime(std::uint64_t& time100ns) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return false;
    const auto value = [](const FILETIME& t) {
        // The two 32-bit halves are joined into one 64-bit count.
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    time100ns = value(kernel) + value(user);
    return true;
}
