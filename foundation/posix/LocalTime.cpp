#include "foundation/LocalTime.h"

namespace {

// The Windows runtime converts times from 1970 to the end of the year 3000 only; the same
// range here keeps both builds giving the same answers.
constexpr std::int64_t kLastConvertible = 32535215999LL;

bool InRange(std::int64_t seconds) {
    return seconds >= 0 && seconds <= kLastConvertible;
}

} // namespace

bool LocalCalendarFields(std::int64_t seconds, std::tm& fields) {
    if (!InRange(seconds))
        return false;
    std::time_t t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &fields) != nullptr;
}

bool LocalCalendarTime(std::tm fields, std::int64_t& seconds) {
    std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1) || !InRange(static_cast<std::int64_t>(t)))
        return false;
    seconds = static_cast<std::int64_t>(t);
    return true;
}

std::int64_t CurrentCalendarTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}
