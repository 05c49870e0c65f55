#pragma once
// What the numeric fields of the property pages accept on OK. A page whose field holds
// anything else stays open with a message naming the field and its range, and applies
// nothing. Kept apart from the windows so each rule is checked on its own.
#include <string>

// A whole number written in decimal, blanks around it allowed, inside [minimum, maximum].
bool ReadFieldNumber(const std::string& text, int minimum, int maximum, int& value);

// The custom update period: "hh:mm:ss" (each part digits only), or pairs of a number and a
// unit ("2 hr 30 min"; units hr, min, sec), between these bounds.
constexpr int kMinCustomPeriod = 60;              // 00:01:00
constexpr int kMaxCustomPeriod = 365 * 24 * 3600; // 8760:00:00
bool ReadCustomPeriod(const std::string& text, int& seconds);

// The output template's item limit: "unlimited" (0) or a number of items.
constexpr int kMaxItemLimit = 1000000;
bool ReadItemLimit(const std::string& text, int& limit);

// The bytes a web column may read of its page ("Load only first").
constexpr int kMaxRangeBytes = 2147483647;

// The archive page's two counts.
constexpr int kMaxArchiveRecords = 1000000;
constexpr int kMaxArchiveDays = 36500;

// The message of a field that holds no number of its range: `format` holds "%s" for the
// field's name, then "%d" and "%d" for the bounds.
std::string FieldRangeMessage(const std::string& format, const std::string& field, int minimum,
                              int maximum);
// A message whose `format` holds "%s" for a name (a field's, a file's).
std::string FillNameMark(const std::string& format, const std::string& field);
// A control's label as a name for a message: without "&" marks, a trailing ":" and blanks.
std::string FieldNameOfLabel(const std::string& label);
