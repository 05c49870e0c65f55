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
        unsigned long cp = 0;
        const std::size_t used = HTML::ReadCharacterReference(text.data() + i, text.size() - i, cp);
        if (used == 0 || cp < 256 || cp > 0x10FFFF || (cp >= 0x2013 && cp <= 0x2026) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += text[i++];
            continue;
        }
        std::string character;
        EncodeUtf8Char(static_cast<char32_t>(cp), character);
        ConvertCharset(character, CharsetUtf8, GetDisplayCharset());
        out += character;
        i += used;
    }
    return out;
}
} // namespace

std::string ShownText(const std::string& raw, const std::string& encoding) {
    std::string text = raw;
    const bool utf8 = encoding == "utf-8" || encoding == "utf8" || encoding == "Automatic";
    if (utf8 && IsValidUtf8(text))
        ConvertCharset(text, CharsetUtf8, GetDisplayCharset());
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
