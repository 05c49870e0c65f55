#pragma once
// Helpers the feed-list readers share: which children are elements, and how a text read from
// a list becomes a text the program shows.
#include "foundation/XmlNode.h"

#include <string>

namespace FeedListText {

// A child element (not a comment or a run of character data).
bool IsElement(const XML::Node& node);
bool HasChildElements(const XML::Node& node);
// A title or description as the program keeps it: UTF-8 turned into the display code page when
// the document is UTF-8 (declared so, or undeclared, which XML reads as UTF-8) and the text is
// valid UTF-8, then character references decoded (the parser leaves them as written).
std::string ShownText(const std::string& raw, const std::string& encoding);
// An address: references decoded, blanks and line breaks around it dropped.
std::string Address(const std::string& raw);
// Without blanks and line breaks around it.
std::string Trimmed(const std::string& text);
// The text of a child element, trimmed of surrounding blanks; empty when there is none.
std::string ChildText(const XML::Node& parent, const std::string& name);

} // namespace FeedListText
