#pragma once
// The CPU time this process has used so far (user and kernel, all threads), in 100-nanosecond
// units. Win32: GetProcessTimes; natively: the process CPU-time clock. False when the system
// does not tell.
#include <cstdint>

bool GetProcessCpuTime(std::uint64_t& time100ns);
