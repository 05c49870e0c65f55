#pragma once
// Texts of feed elements as the reader shows them. The XML reader hands over text exactly as
// written, entities included, so every field is decoded here: plain-text fields become plain
// text, HTML fields stay HTML.
#include <string>
#include <string_view>

namespace XML {
class Node;
}

namespace FeedText {

// True when the element holds child elements (markup written unescaped into the feed).
bool HasChildElements(const XML::Node& node);
// The element's text with its entities decoded; a CDATA section is taken as written.
std::string Decoded(const XML::Node& node);
// As Decoded, with surrounding blanks removed: addresses, identifiers.
std::string DecodedTrimmed(const XML::Node& node);
// An attribute value with its entities decoded.
std::string DecodedAttribute(const XML::Node& node, const char* name);

// The markup an element carries: its own text followed by its children written back.
std::string InnerXml(const XML::Node& node);

// A title-like text as plain text. Markup that stands in the document itself (a CDATA section,
// or child elements) is HTML and rendered to its text; an escaped text is only decoded, so a
// decoded "<" stays a character of the title.
std::string PlainText(const XML::Node& node);
// As PlainText for text whose declared type may say it is HTML (Atom's "type"): then the
// decoded text is rendered too.
std::string PlainTextOfTyped(const XML::Node& node);

// An address of the feed that ends up in an "href" (a link, comments or reply page, an
// enclosure, a guid the views may follow): empty when it would run script or is a data:
// address (HTML::IsUnsafeAddress). `image` allows data:image/ addresses.
std::string SafeAddress(std::string address, bool image = false);

// The text an HTML fragment shows: tags and comments dropped, entities decoded.
std::string HtmlToText(const std::string& html);
std::string HtmlToText(std::string_view html);

// Removes empty lines, then keeps at most `rows` lines (0 keeps all; below 0 the settings'
// description-rows limit decides).
void LimitSummary(std::string& summary, int rows);
// Runs of blanks and line breaks become one blank, without blanks at either end.
void TidyTitle(std::string& title);
// A title made from the summary: cut at a word after 50 characters, "..." appended.
std::string TitleFromSummary(const std::string& summary);

} // namespace FeedText
