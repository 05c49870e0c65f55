#pragma once
// The C runtime's local calendar conversions, behind one interface: the runtimes differ in
// their thread-safe forms. Times are 64-bit seconds since 1970; the zone is the TZ of the
// process.
#include <cstdint>
#include <ctime>

// False when the runtime cannot convert the time.
bool LocalCalendarFields(std::int64_t seconds, std::tm& fields);
// The local time of the fields (normalising out-of-range fields); false when the runtime
// cannot form it.
bool LocalCalendarTime(std::tm fields, std::int64_t& seconds);
std::int64_t CurrentCalendarTime();
