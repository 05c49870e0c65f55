/*
 * Converts between seconds since 1970 and local calendar fields with the runtime's 64-bit calls,
 * whose own range limits apply here.
 */
#include "foundation/LocalTime.h"

#include <time.h>

bool LocalCalendarFields(std::int64_t seconds, std::tm& fields) {
    __time64_t t = seconds;
    return _localtime64_s(&fields, &t) == 0;
}

bool LocalCalendarTime(std::tm fields, std::int64_t& seconds) {
    __time64_t t = _mktime64(&fields);
    if (t == -1)
        return false;
    seconds = t;
    return true;
}

std::int64_t CurrentCalendarTime() {
    return _time64(nullptr);
}
