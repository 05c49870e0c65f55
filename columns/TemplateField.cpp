/*
 * Reads and writes the attribute text inside a search-pattern field's braces, and carries the
 * field through archives. ParseAttributes splits the text into bare words and key=value pairs,
 * taking each value through ReadValue. ToString builds the text back from whatever differs from
 * the defaults. Serialize reads or writes the members in one fixed order.
 */
#include "columns/TemplateField.h"

#include "foundation/Archive.h"

#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A word or a quoted run from pos; pos moves past it (and past the closing quote).
std::string ReadValue(const std::string& text, std::size_t& pos) {
    // A quote that never closes takes the rest of the text: for 'abc the value is abc and pos ends
    // at the text's size.
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos++];
        const std::size_t end = text.find(quote, pos);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        std::string value = text.substr(pos, stop - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        return value;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

} // namespace

void CTemplateField::ParseAttributes(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos >= text.size())
            break;
        const std::size_t keyStart = pos;
        while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '=' && text[pos] != '"' &&
               text[pos] != '\'')
            ++pos;
        // A word with no "=" after it becomes the name, and so does a quoted run, since the key
        // loop stops at once on a quote and pos then equals keyStart. With several such words, the
        // last one wins. For "title length=10 important=false" this gives name "title", length 10
        // and important false.
        if (pos >= text.size() || text[pos] != '=') {
            if (pos == keyStart) {
                name = ReadValue(text, pos);
            } else {
                name = text.substr(keyStart, pos - keyStart);
            }
            continue;
        }
        const std::string key = text.substr(keyStart, pos - keyStart);
        ++pos;
        const std::string value = ReadValue(text, pos);
        // Unknown keys are ignored. An empty length value puts length back to -1, and any
        // important value other than "true" clears it.
        if (key == "name")
            name = value;
        else if (key == "length")
            length = value.empty()
                         ? -1
                         : static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
        else if (key == "important")
            important = value == "true";
        else if (key == "regexp")
            regexp = value;
        else if (key == "left")
            left = value;
        else if (key == "right")
            right = value;
    }
}

std::string CTemplateField::ToString() const {
    // A name a word cannot hold is written as a quoted name attribute.
    const bool plainName = name.find_first_of(" \t\r\n{}='\"") == std::string::npos;
    // A name holding a double quote goes between single ones, so a"b is written as {name='a"b'}.
    const char nameQuote = name.find('"') == std::string::npos ? '"' : '\'';
    std::string text =
        plainName ? "{" + name : std::string("{name=") + nameQuote + name + nameQuote;
    if (length != -1)
        text += " length=" + std::to_string(length);
    if (!important)
        text += " important=false";
    const struct {
        const char* key;
        const std::string& value;
    } quoted[] = {{"regexp", regexp}, {"left", left}, {"right", right}};
    for (const auto& q : quoted) {
        // A value holding a double quote goes between single ones, so it reads back whole.
        const char quote = q.value.find('"') == std::string::npos ? '"' : '\'';
        if (!q.value.empty())
            text += std::string(" ") + q.key + "=" + quote + q.value + quote;
    }
    return text + "}";
}

void CTemplateField::Serialize(CArchive& ar) {
    ar.String(name);
    ar.Int(length);
    ar.Bool(important);
    ar.Byte(flag);
    ar.String(regexp);
    // Loading from an archive before version 209 reads neither string, so left and right keep the
    // values they had.
    if (ar.IsStoring() || GetArchiveVersion() >= 209) {
        ar.String(left);
        ar.String(right);
    }
}
