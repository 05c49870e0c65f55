#include "foundation/HtmlStyleFilter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace HTML {

namespace {

// Sorted for a binary search.
constexpr const char* kKeptProperties[] = {"background",
                                           "background-color",
                                           "border",
                                           "border-bottom",
                                           "border-bottom-color",
                                           "border-bottom-style",
                                           "border-bottom-width",
                                           "border-collapse",
                                           "border-color",
                                           "border-left",
                                           "border-left-color",
                                           "border-left-style",
                                           "border-left-width",
                                           "border-right",
                                           "border-right-color",
                                           "border-right-style",
                                           "border-right-width",
                                           "border-spacing",
                                           "border-style",
                                           "border-top",
                                           "border-top-color",
                                           "border-top-style",
                                           "border-top-width",
                                           "border-width",
                                           "color",
                                           "direction",
                                           "font",
                                           "font-family",
                                           "font-size",
                                           "font-stretch",
                                           "font-style",
                                           "font-variant",
                                           "font-weight",
                                           "letter-spacing",
                                           "line-height",
                                           "list-style-type",
                                           "margin",
                                           "margin-bottom",
                                           "margin-left",
                                           "margin-right",
                                           "margin-top",
                                           "overflow-wrap",
                                           "padding",
                                           "padding-bottom",
                                           "padding-left",
                                           "padding-right",
                                           "padding-top",
                                           "text-align",
                                           "text-decoration",
                                           "text-indent",
                                           "text-transform",
                                           "vertical-align",
                                           "white-space",
                                           "word-break",
                                           "word-spacing",
                                           "word-wrap"};

bool IsKept(const std::string& name) {
    const char* const* at =
        std::lower_bound(std::begin(kKeptProperties), std::end(kKeptProperties), name,
                         [](const char* item, const std::string& key) { return key > item; });
    return at != std::end(kKeptProperties) && name == *at;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The size of one of each unit in pixels, a font's em taken as 16 pixels; -1 for units that
// depend on the window or are unknown.
double PixelsPer(const std::string& unit) {
    static const struct {
        const char* unit;
        double pixels;
    } kUnits[] = {{"px", 1}, {"pt", 4.0 / 3}, {"pc", 16}, {"em", 16},        {"rem", 16},
                  {"ex", 8}, {"ch", 8},       {"in", 96}, {"cm", 96 / 2.54}, {"mm", 9.6 / 2.54}};
    for (const auto& u : kUnits) {
        if (unit == u.unit)
            return u.pixels;
    }
    return -1;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// How far a length of the property may reach, in pixels. Margins, indents and spacing push
// the text after them along and may go to about two hundred pixels, far from the size of a
// page. Fonts stay within three times the text's size. Padding and border widths stay small: on
// text in a line they are painted over the lines around it without moving them.
double PixelBudget(const std::string& name) {
    if (name == "font" || name == "font-size")
        return 48;
    if (StartsWith(name, "padding"))
        return 8;
    if (StartsWith(name, "border") && name != "border-collapse" && name != "border-spacing" &&
        !EndsWith(name, "-color") && !EndsWith(name, "-style"))
        return 4;
    return 200;
}

// Elements laid out as text within a line: what their padding and borders add above and below
// their text is painted outside the line, over the lines before and after it (the item's title
// too), so only the left and right sides are kept on them.
bool ReachesOutOfLine(const std::string& name) {
    return name == "padding" || name == "padding-top" || name == "padding-bottom" ||
           name == "border" || name == "border-width" || name == "border-style" ||
           StartsWith(name, "border-top") || StartsWith(name, "border-bottom");
}

// Line heights only as factors of the font's size, never below the height that the font's
// letters take: a line smaller than its font lets the letters and their background out over
// the lines around it, and a length would stay fixed under a larger font inside.
bool LineHeightIsKept(const std::string& value) {
    std::string lowered;
    for (char c : value)
        lowered += Lower(c);
    if (lowered == "normal")
        return true;
    if (lowered.empty() || lowered.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    const double factor = std::atof(lowered.c_str());
    return factor >= 1.25 && factor <= 12;
}

// Whether a value may stand for the property: only the characters of words, numbers, colours
// and quoted names; only the colour functions; no negative lengths, no lengths beyond
// PixelBudget (percentages only where they follow the font), unitless numbers only as weights
// and small factors.
bool ValueIsKept(const std::string& name, const std::string& value) {
    if (value.empty())
        return false;
    const bool fontRelative =
        StartsWith(name, "font") || name == "text-indent" || name == "vertical-align";
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < value.size();) {
        const char c = value[i];
        if (quote) {
            // Quoted font names: the same harmless characters, nothing that ends the value.
            if (c == quote)
                quote = 0;
            else if (c == '\\' || c == '&' || c == '<' || c == '>' || c == ';' ||
                     static_cast<unsigned char>(c) < 0x20)
                return false;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            if (!StartsWith(name, "font"))
                return false;
            quote = c;
            ++i;
            continue;
        }
        if (IsLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80 ||
            (c == '-' && i + 1 < value.size() && IsLetter(value[i + 1]))) {
            std::size_t end = i + 1;
            while (end < value.size() &&
                   (IsLetter(value[end]) || IsDigit(value[end]) || value[end] == '-' ||
                    value[end] == '_' || static_cast<unsigned char>(value[end]) >= 0x80))
                ++end;
            std::string word;
            for (std::size_t k = i; k < end; ++k)
                word += Lower(value[k]);
            if (end < value.size() && value[end] == '(') {
                if (word != "rgb" && word != "rgba" && word != "hsl" && word != "hsla")
                    return false;
                ++depth;
                ++end;
            }
            i = end;
            continue;
        }
        if (c == '#') {
            std::size_t end = i + 1;
            while (end < value.size() && (IsLetter(value[end]) || IsDigit(value[end])))
                ++end;
            i = end;
            continue;
        }
        if (IsDigit(c) || c == '.' || c == '+') {
            std::size_t end = c == '+' ? i + 1 : i;
            while (end < value.size() && (IsDigit(value[end]) || value[end] == '.'))
                ++end;
            const double number = std::atof(value.substr(c == '+' ? i + 1 : i, end - i).c_str());
            std::string unit;
            while (end < value.size() && (IsLetter(value[end]) || value[end] == '%'))
                unit += Lower(value[end++]);
            if (depth == 0) {
                bool kept;
                // A page without a doctype reads a unitless length as pixels.
                if (unit.empty())
                    kept = name == "font-weight" || name == "font"
                               ? number <= 1000
                               : number <= 12 && number <= PixelBudget(name);
                else if (unit == "%")
                    kept = fontRelative && number <= 300;
                else
                    kept = PixelsPer(unit) > 0 && number * PixelsPer(unit) <= PixelBudget(name);
                if (!kept)
                    return false;
            }
            i = end;
            continue;
        }
        if (c == ')') {
            if (depth == 0)
                return false;
            --depth;
            ++i;
            continue;
        }
        // A minus before a number, a "/" (a line height in "font", comments) and every other
        // sign of CSS syntax (escapes, at-rules, blocks), references and markup.
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        return false;
    }
    return quote == 0 && depth == 0;
}

} // namespace

bool IsInlineElement(const std::string& lowerName) {
    // Sorted for a binary search.
    static const char* const kInline[] = {
        "a",    "abbr",   "acronym", "b",   "bdi", "bdo",  "big",  "cite", "code", "del",  "dfn",
        "em",   "font",   "i",       "ins", "kbd", "mark", "nobr", "q",    "s",    "samp", "small",
        "span", "strike", "strong",  "sub", "sup", "time", "tt",   "u",    "var"};
    const char* const* at =
        std::lower_bound(std::begin(kInline), std::end(kInline), lowerName,
                         [](const char* item, const std::string& key) { return key > item; });
    return at != std::end(kInline) && lowerName == *at;
}

std::string FilterStyle(const std::string& style, bool inlineElement) {
    std::string out;
    std::size_t start = 0;
    while (start <= style.size()) {
        // Declarations end at ";"; a ";" inside quotes fails the value check anyway.
        std::size_t end = style.find(';', start);
        if (end == std::string::npos)
            end = style.size();
        const std::string declaration = style.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name;
        for (char c : Trim(declaration.substr(0, colon)))
            name += Lower(c);
        std::string value = Trim(declaration.substr(colon + 1));
        // "!important" changes nothing a reader needs; it is dropped with the rest.
        std::string lowered;
        for (char c : value)
            lowered += Lower(c);
        const std::size_t important = lowered.rfind("!important");
        if (important != std::string::npos && important + 10 == lowered.size())
            value = Trim(value.substr(0, important));
        if (!IsKept(name) || (inlineElement && ReachesOutOfLine(name)))
            continue;
        if (name == "line-height") {
            if (!LineHeightIsKept(value))
                continue;
        } else if (name == "font" && value.find('/') != std::string::npos) {
            // "font: 12px/1.5 serif": the size and the rest as any font, the line height as
            // the property.
            const std::size_t slash = value.find('/');
            std::size_t end = value.find_first_of(" \t", slash);
            if (end == std::string::npos)
                end = value.size();
            if (!LineHeightIsKept(value.substr(slash + 1, end - slash - 1)) ||
                !ValueIsKept(name, value.substr(0, slash) + value.substr(end)))
                continue;
        } else if (!ValueIsKept(name, value)) {
            continue;
        }
        if (!out.empty())
            out += "; ";
        out += name + ":" + value;
    }
    return out;
}

} // namespace HTML
