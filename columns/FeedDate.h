#pragma once
// The date texts of feeds: RFC 822 dates of RSS "pubDate", ISO 8601 dates of "dc:date" and
// Atom, and the dotted dates of old column files. The patterns are built once, before any
// update worker starts, and only read afterwards.
//
// A date that names its zone (Z, GMT, UT, UTC, +hhmm, +hh:mm, the US zone names) is taken in
// that zone; one without a zone is local time. A text that does not hold a readable date gives
// the current time: a feed with a broken date still lists its items, as new ones.
#include "foundation/UnixTime.h"

#include <string>
#include <string_view>

// Builds the three patterns; runs during static initialisation, calling it again is harmless.
void InitDatePatterns();

// "[Sat, ]07 Aug 2004 10:20[:30] [zone]", the day name optional.
UnixTime32 ParseRfc822Date(std::string_view text);
// "2004-08-07[T10:20[:30[.fraction]]][zone]".
UnixTime32 ParseIso8601Date(std::string_view text);
// The dotted form "[2004.08.07 10:20]" (brackets and time optional), then ISO 8601, then
// RFC 822.
UnixTime32 ParseAnyDate(std::string_view text);

// The same, false when no date was read and the current time was substituted.
bool ParseRfc822Date(std::string_view text, UnixTime32& time);
bool ParseIso8601Date(std::string_view text, UnixTime32& time);
bool ParseAnyDate(std::string_view text, UnixTime32& time);

// The usual shapes of RSS and ISO 8601 dates are read by hand, every other text by the
// patterns. These read every text by the patterns alone: the two ways must agree on all texts.
bool ParseRfc822DateByPattern(std::string_view text, UnixTime32& time);
bool ParseIso8601DateByPattern(std::string_view text, UnixTime32& time);
