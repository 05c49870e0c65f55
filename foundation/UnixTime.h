#pragma once
// Points in time as the records keep them: 32-bit seconds since 1970-01-01 00:00 UTC.
// The runtime's time_t is 64-bit on both our targets, so every conversion goes through
// ToUnixTime32, which clamps instead of wrapping.
#include <cstdint>
#include <ctime>

using UnixTime32 = std::int32_t;

inline UnixTime32 ToUnixTime32(std::int64_t seconds) {
    if (seconds < INT32_MIN)
        return INT32_MIN;
    if (seconds > INT32_MAX)
        return INT32_MAX;
    return static_cast<UnixTime32>(seconds);
}
