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

// The largest value a length may have in each unit: about two hundred pixels, enough for any
// text and its margins, far from the size of a page.
double UnitLimit(const std::string& unit) {
    static const struct {
        const char* unit;
        double limit;
    } kUnits[] = {{"px", 200},   {"pt", 150}, {"pc", 12}, {"em", 12}, {"rem", 12},
                  {"ex", 24},    {"ch", 24},  {"in", 2},  {"cm", 5},  {"mm", 50},
                  {"%", 300}};
    for (const auto& u : kUnits) {
        if (unit == u.unit)
            return u.limit;
    }
    return -1;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Whether a value may stand for the property: only the characters of words, numbers, colours
// and quoted names; only the colour functions; no negative lengths, no lengths beyond
// UnitLimit (percentages only where they follow the font), unitless numbers only as weights
// and line heights.
bool ValueIsKept(const std::string& name, const std::string& value) {
    if (value.empty())
        return false;
    const bool fontRelative = StartsWith(name, "font") || name == "line-height" ||
                              name == "text-indent" || name == "vertical-align";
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
                double limit;
                if (unit.empty())
                    limit = name == "font-weight" || name == "font" ? 1000 : 12;
                else if (unit == "%" && !fontRelative)
                    return false;
                else
                    limit = UnitLimit(unit);
                if (limit < 0 || number > limit)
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
        // A minus before a number, and every other sign of CSS syntax (escapes, comments,
        // at-rules, blocks), references and markup.
        if (c == ' ' || c == '\t' || c == ',' || c == '/') {
            if (c == '/' && i + 1 < value.size() && value[i + 1] == '*')
                return false;
            ++i;
            continue;
        }
        return false;
    }
    return quote == 0 && depth == 0;
}

} // namespace

std::string FilterStyle(const std::string& style) {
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
        if (!IsKept(name) || !ValueIsKept(name, value))
            continue;
        if (!out.empty())
            out += "; ";
        out += name + ":" + value;
    }
    return out;
}

} // namespace HTML
