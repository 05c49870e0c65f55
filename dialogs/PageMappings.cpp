/*
 * Pure two-way mappings between stored settings and what the property page controls show. Each
 * Choose or Position function picks the control state for a stored value, and its partner
 * (StorePeriod, ArchiveDepthOf, ViewModeOfRadio, EncodingCode) turns that control state back into
 * a value. The fixed period and encoding tables are shared by both directions, so reordering
 * either table changes what is stored.
 */
#include "dialogs/PageMappings.h"

#include "foundation/DateTime.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace {
// Indexed by the period list position; ChoosePeriod and StorePeriod both depend on this order.
const int kFixedPeriods[kFixedPeriodCount] = {600, 1800, 3600, 86400, 604800};
const int kEncodingCodes[] = {0, 1, 2, 5, 8, 9};
constexpr int kEncodingCount = static_cast<int>(sizeof kEncodingCodes / sizeof kEncodingCodes[0]);
} // namespace

int FixedPeriodSeconds(int listIndex) {
    if (listIndex < 0 || listIndex >= kFixedPeriodCount)
        return 0;
    return kFixedPeriods[listIndex];
}

std::string FormatPeriodText(int seconds) {
    char text[64];
    // Hours do not wrap at 24: 90061 seconds gives "25:01:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60,
                  seconds % 60);
    return text;
}

PeriodChoice ChoosePeriod(int seconds) {
    PeriodChoice choice;
    choice.text = FormatPeriodText(seconds);
    // Zero means manual updating. The text still reads "00:00:00", and listIndex stays at its
    // default.
    if (seconds == 0) {
        choice.radio = PeriodRadio::Manual;
        return choice;
    }
    for (int i = 0; i < kFixedPeriodCount; ++i) {
        if (kFixedPeriods[i] == seconds) {
            choice.radio = PeriodRadio::Every;
            choice.listIndex = i;
            return choice;
        }
    }
    // Any period not in the list is shown as custom, and listIndex keeps its default of 2.
    choice.radio = PeriodRadio::Custom;
    return choice;
}

int StorePeriod(PeriodRadio radio, int listIndex, const std::string& text, int oldPeriod) {
    switch (radio) {
    case PeriodRadio::Manual:
        return 0;
    case PeriodRadio::Every:
        return listIndex >= 0 && listIndex < kFixedPeriodCount ? kFixedPeriods[listIndex]
                                                               : oldPeriod;
    case PeriodRadio::Custom:
        break;
    }
    // The Custom radio, and any radio value outside the enum, store whatever the custom text
    // parses to.
    return ParseDuration(text);
}

int LeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        any = true;
        // Accumulation stops once the value passes INT_MAX, so the long long cannot overflow.
        // Later digits are consumed but ignored: "99999999999" gives INT_MAX, and "-99999999999"
        // gives -INT_MAX.
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    }
    if (!any)
        return 0;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

std::string FormatLimit(int limit) {
    // Negative limits also show as "unlimited".
    return limit <= 0 ? std::string("unlimited") : std::to_string(limit);
}

ArchiveChoice ChooseArchive(bool enabled, bool byRecords, int depth) {
    ArchiveChoice choice;
    // A disabled archive selects the days radio and leaves both texts empty. An enabled archive
    // fills only the text of the selected radio.
    choice.radio = enabled && byRecords ? 0 : 1;
    if (enabled)
        (choice.radio == 0 ? choice.recordsText : choice.daysText) = std::to_string(depth);
    return choice;
}

int ArchiveDepthOf(int radio, const std::string& recordsText, const std::string& daysText) {
    // Any radio other than 0 reads the days text.
    return LeadingInt(radio == 0 ? recordsText : daysText);
}

int ViewModeRadio(int viewMode) {
    switch (viewMode) {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return 0;
    }
}

int ViewModeOfRadio(int radio) {
    switch (radio) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

int EncodingPosition(int code) {
    for (int i = 0; i < kEncodingCount; ++i)
        if (kEncodingCodes[i] == code)
            return i;
    // An unknown code selects position 0, which stores code 0.
    return 0;
}

int EncodingCode(int position) {
    return position >= 0 && position < kEncodingCount ? kEncodingCodes[position] : 0;
}

int SpinValue(int value, int delta, int minimum, int maximum) {
    // Adding in long long keeps INT_MAX + 1 from overflowing, so that sum returns `maximum`.
    long long next = static_cast<long long>(value) + delta;
    if (next < minimum)
        return minimum;
    if (next > maximum)
        return maximum;
    return static_cast<int>(next);
}

int MarkReadSecondsToStore(int seconds) {
    // Only 0 is replaced; negative values are stored as given.
    return seconds == 0 ? 5 : seconds;
}

int ProgressPosition(long long done, long long total) {
    if (total <= 0 || done <= 0)
        return 0;
    // Exactly 100 stays 100, while 150 of 100 shows 99.
    long long position = done * 100 / total;
    return position > 100 ? 99 : static_cast<int>(position);
}
