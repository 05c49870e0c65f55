/*
 * Checks and formats the texts of dialog fields. ReadFieldNumber, ReadCustomPeriod and
 * ReadItemLimit write their output only when the text is valid and leave it untouched otherwise.
 * FieldRangeMessage and FillNameMark fill a message format. FieldNameOfLabel turns a control label
 * into the name those messages use.
 */
#include "dialogs/FieldValues.h"

#include "foundation/DateTime.h"

#include <cctype>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Only spaces and tabs are trimmed; a text of blanks becomes empty.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool AllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Empty parts are kept: "1::3" gives "1", "" and "3", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Long runs of digits are refused before they can overflow.
bool SmallNumber(const std::string& text) {
    // Nine digits stay below 1,000,000,000, so neither stoll nor the later cast to int can
    // overflow.
    return AllDigits(text) && text.size() <= 9;
}

} // namespace

bool ReadFieldNumber(const std::string& text, int minimum, int maximum, int& value) {
    std::string digits = Trim(text);
    bool negative = false;
    // One sign is allowed: "+12" reads as 12, while "-" alone leaves no digits and fails.
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    if (!SmallNumber(digits))
        return false;
    const long long number = (negative ? -1 : 1) * std::stoll(digits);
    if (number < minimum || number > maximum)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadCustomPeriod(const std::string& text, int& seconds) {
    const std::string trimmed = Trim(text);
    bool wellFormed = false;
    const std::vector<std::string> parts = Split(trimmed, ':');
    // Exactly three colon parts, as in "1:30:00". "1:30" has no blank, so the word branch sees one
    // word and refuses it.
    if (parts.size() == 3) {
        wellFormed = SmallNumber(parts[0]) && SmallNumber(parts[1]) && SmallNumber(parts[2]);
    } else {
        std::vector<std::string> words;
        for (const std::string& word : Split(trimmed, ' ')) {
            if (!word.empty())
                words.push_back(word);
        }
        // Words come in number-and-unit pairs, as in "1 hr 30 Min", with units in any case; an odd
        // count fails.
        wellFormed = !words.empty() && words.size() % 2 == 0;
        for (std::size_t i = 0; wellFormed && i < words.size(); i += 2) {
            std::string unit = words[i + 1];
            for (char& c : unit)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            wellFormed = SmallNumber(words[i]) && (unit == "hr" || unit == "min" || unit == "sec");
        }
    }
    if (!wellFormed)
        return false;
    const int total = ParseDuration(trimmed);
    if (total < kMinCustomPeriod || total > kMaxCustomPeriod)
        return false;
    seconds = total;
    return true;
}

bool ReadItemLimit(const std::string& text, int& limit) {
    // Only this exact word, once trimmed, means no limit. It is stored as 0, the same value a
    // typed "0" gives.
    if (Trim(text) == "unlimited") {
        limit = 0;
        return true;
    }
    return ReadFieldNumber(text, 0, kMaxItemLimit, limit);
}

namespace {

// Each mark in turn is replaced by its value; a text from a language file cannot make the
// replacement read what is not there.
std::string Fill(std::string format,
                 const std::vector<std::pair<const char*, std::string>>& marks) {
    std::size_t from = 0;
    for (const auto& mark : marks) {
        const std::size_t at = format.find(mark.first, from);
        if (at == std::string::npos)
            continue;
        // Each mark is two characters, and the search resumes after the inserted value, so a field
        // name containing "%d" is never taken for a later mark. For example, "%s: %d to %d" with
        // "Period", 1 and 60 gives "Period: 1 to 60".
        format.replace(at, 2, mark.second);
        from = at + mark.second.size();
    }
    return format;
}

} // namespace

std::string FieldRangeMessage(const std::string& format, const std::string& field, int minimum,
                              int maximum) {
    return Fill(format,
                {{"%s", field}, {"%d", std::to_string(minimum)}, {"%d", std::to_string(maximum)}});
}

std::string FillNameMark(const std::string& format, const std::string& field) {
    return Fill(format, {{"%s", field}});
}

std::string FieldNameOfLabel(const std::string& label) {
    std::string name;
    // For example, "&Save && Close:" gives "Save & Close": a single "&" is dropped, a doubled one
    // keeps one "&", and trailing colons and blanks are stripped.
    for (std::size_t i = 0; i < label.size(); ++i) {
        // "&" marks the next letter as the access key; "&&" stands for one "&".
        if (label[i] == '&') {
            if (i + 1 >= label.size() || label[i + 1] != '&')
                continue;
            ++i;
        }
        name += label[i];
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    return Trim(name);
}
