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

std::string ShownText(const std::string& raw, const std::string& encoding) {
    std::string text = raw;
    const bool utf8 = encoding == "utf-8" || encoding == "utf8" || encoding == "Automatic";
    if (utf8 && IsValidUtf8(text))
        ConvertCharset(text, CharsetUtf8, CharsetAutomatic);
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
