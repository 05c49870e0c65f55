#include "columns/FeedListText.h"

#include "foundation/Charset.h"
#include "foundation/HtmlEntities.h"

namespace FeedListText {

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool IsElement(const XML::Node& node) {
    return !node.IsNull() && !node.GetName().empty() && node.GetName() != "!";
}

bool HasChildElements(const XML::Node& node) {
    const XML::ChildList* children = node.GetChildren();
    if (!children)
        return false;
    for (const auto& child : *children) {
        if (IsElement(*child))
            return true;
    }
    return false;
}

namespace {
// Reads "&#NNN;" or "&#xHHH;" at text[at]; the code point, or -1 when there is none there.
long CharacterReference(const std::string& text, std::size_t at, std::size_t& end) {
    if (text.compare(at, 2, "&#") != 0)
        return -1;
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const std::size_t digits = i;
    long value = 0;
    for (; i < text.size() && i - digits < 8; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * (hex ? 16 : 10) + digit;
    }
    if (i == digits || i >= text.size() || text[i] != ';')
        return -1;
    end = i + 1;
    return value;
}

// References to characters past Latin-1 (a Cyrillic title written as "&#x411;..."), which
// the entity table leaves as written: the character in the display code page, or a blank
// when the code page has none, as with UTF-8 text. The dashes, quotes and ellipsis the table
// turns into ASCII are left to it. Runs before the table, so "&amp;#x411;" stays that text.
std::string DecodeWideReferences(const std::string& text) {
    if (text.find("&#") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = 0;
        const long cp = text[i] == '&' ? CharacterReference(text, i, end) : -1;
        if (cp < 256 || cp > 0x10FFFF || (cp >= 0x2013 && cp <= 0x2026) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += text[i++];
            continue;
        }
        std::string character;
        EncodeUtf8Char(static_cast<char32_t>(cp), character);
        ConvertCharset(character, CharsetUtf8, CharsetAutomatic);
        out += character;
        i = end;
    }
    return out;
}
} // namespace

std::string ShownText(const std::string& raw, const std::string& encoding) {
    std::string text = raw;
    const bool utf8 = encoding == "utf-8" || encoding == "utf8" || encoding == "Automatic";
    if (utf8 && IsValidUtf8(text))
        ConvertCharset(text, CharsetUtf8, CharsetAutomatic);
    text = DecodeWideReferences(text);
    HTML::DecodeEntities(text);
    return text;
}

std::string Address(const std::string& raw) {
    std::string text = raw;
    HTML::DecodeEntities(text);
    return Trimmed(text);
}

std::string ChildText(const XML::Node& parent, const std::string& name) {
    const XML::Node* child = parent.FindChild(name);
    return child->IsNull() ? std::string() : Trimmed(child->GetValue());
}

} // namespace FeedListText
