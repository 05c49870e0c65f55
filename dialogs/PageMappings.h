#pragma once
// What the property pages show for a stored value and what they store back: the update
// period as a radio, a list entry or a free "hh:mm:ss" text; the output limit text; the
// archive rule; the view mode radios; the encoding list; spin buttons; progress positions.
// Kept apart from the windows so that every mapping is checked in both directions.
#include <string>

// The update page's three radios, in the order of their controls.
enum class PeriodRadio { Every = 0, Custom = 1, Manual = 2 };

struct PeriodChoice {
    PeriodRadio radio = PeriodRadio::Every;
    int listIndex = 2; // "Hour" unless a fixed period says otherwise
    std::string text;  // "%02d:%02d:%02d"
};

constexpr int kFixedPeriodCount = 5;
// 600, 1800, 3600, 86400, 604800 seconds at list positions 0 to 4; 0 outside them.
int FixedPeriodSeconds(int listIndex);
PeriodChoice ChoosePeriod(int seconds);
std::string FormatPeriodText(int seconds);
// Manual gives 0; Every the list's period (no selection keeps `oldPeriod`); Custom parses the
// text as hours:minutes:seconds.
int StorePeriod(PeriodRadio radio, int listIndex, const std::string& text, int oldPeriod);

// The decimal value at the start of a text; 0 when it does not start with a number.
int LeadingInt(const std::string& text);
// The output template's item limit: "unlimited" for 0 or less.
std::string FormatLimit(int limit);

// The archive page: radio 0 keeps a number of records, 1 a number of days.
struct ArchiveChoice {
    int radio = 1;
    std::string recordsText;
    std::string daysText;
};
ArchiveChoice ChooseArchive(bool enabled, bool byRecords, int depth);
int ArchiveDepthOf(int radio, const std::string& recordsText, const std::string& daysText);

// The general page's "View Mode" radios: 0 "Use current" (mode 2), 1 "All records in one
// panel" (mode 0), 2 "Two panels" (mode 1). Unknown values give radio 0 / mode 2.
int ViewModeRadio(int viewMode);
int ViewModeOfRadio(int radio);

// The "Encoding" list: positions 0 to 5 stand for codes 0, 1, 2, 5, 8, 9; any other code
// shows position 0, and a position outside the list stores code 0.
int EncodingPosition(int code);
int EncodingCode(int position);

// A spin button's new value: one step, kept inside [minimum, maximum].
int SpinValue(int value, int delta, int minimum, int maximum);
// The mark-as-read time as written: 0 (or a text that is no number) becomes 5.
int MarkReadSecondsToStore(int seconds);

// A progress bar's position 0..100 for `done` of `total`: 0 when total is 0 or less (so no
// division by zero), 99 for anything above 100.
int ProgressPosition(long long done, long long total);
