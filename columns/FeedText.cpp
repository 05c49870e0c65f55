/*
 * Turns the raw text of feed elements into the strings the reader stores: decoded text, plain
 * text, HTML, checked addresses and tidied titles. Element text arrives with its entities
 * undecoded, so the decoding helpers call HTML::DecodeEntities, but only when an '&' is present,
 * and Decoded leaves a CDATA section as written. PlainText and PlainTextOfTyped choose between
 * stripping tags and only decoding, depending on whether the element holds child elements or a
 * CDATA section, or (in the typed form) declares an "html" type. LimitSummary falls back on the
 * global settings when no row count is given.
 */
#include "columns/FeedText.h"

#include "columns/Settings.h"
#include "foundation/HtmlAttributes.h"
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlStripTags.h"
#include "foundation/TextHelpers.h"
#include "foundation/XmlNode.h"

#include <cstring>

namespace FeedText {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void DecodeInPlace(std::string& text) {
    if (text.find('&') != std::string::npos)
        HTML::DecodeEntities(text);
}

// "http:" or "https:" in any case, as the first bytes.
bool StartsWithWebScheme(const std::string& address) {
    const char* p = address.c_str();
    // ORing with 0x20 folds ASCII capitals to lower case. The chain stops at the first mismatch,
    // and the terminator of c_str never matches a letter, ':' or 's', so a short address such as
    // "ht" stops at p[2] and no byte past the terminator is read.
    if ((p[0] | 0x20) != 'h' || (p[1] | 0x20) != 't' || (p[2] | 0x20) != 't' ||
        (p[3] | 0x20) != 'p')
        return false;
    return p[4] == ':' || ((p[4] | 0x20) == 's' && p[5] == ':');
}

bool DeclaresHtml(const XML::Node& node) {
    const std::string_view type = node.GetAttributeView("type");
    // Scans every four-byte window for "html" in any case, so "text/html" and "xhtml" both match.
    // A type shorter than four bytes, or none at all, gives false, and the `i + 4 <= size` test
    // avoids the unsigned underflow that `size - 4` would cause.
    for (std::size_t i = 0; i + 4 <= type.size(); ++i) {
        const char* p = type.data() + i;
        if ((p[0] | 0x20) == 'h' && (p[1] | 0x20) == 't' && (p[2] | 0x20) == 'm' &&
            (p[3] | 0x20) == 'l')
            return true;
    }
    return false;
}

} // namespace

bool HasChildElements(const XML::Node& node) {
    const XML::ChildList* children = node.GetChildren();
    if (!children)
        return false;
    for (const auto& child : *children) {
        // Text runs have no name and comments are named "!": anything else is an element.
        const std::string& name = child->GetName();
        if (!name.empty() && name[0] != '!')
            return true;
    }
    return false;
}

std::string Decoded(const XML::Node& node) {
    std::string text(node.GetValueView());
    // CDATA content is already literal, so decoding it would turn an "&amp;" written inside it
    // into "&".
    if (!node.GetCDataFlag())
        DecodeInPlace(text);
    return text;
}

std::string DecodedTrimmed(const XML::Node& node) {
    std::string text = Decoded(node);
    // Trimming comes after decoding, so an encoded blank at either end, such as "&#32;", is
    // removed as well.
    TrimRightSpaces(text);
    TrimLeftSpaces(text);
    return text;
}

std::string DecodedAttribute(const XML::Node& node, const char* name) {
    std::string text = node.GetAttribute(name);
    DecodeInPlace(text);
    return text;
}

std::string InnerXml(const XML::Node& node) {
    if (!node.GetChildren())
        return std::string(node.GetValueView());
    return node.GetInnerXml();
}

std::string PlainText(const XML::Node& node) {
    if (HasChildElements(node)) {
        std::string text = node.GetInnerXml();
        HTML::StripTagsInPlace(text);
        return text;
    }
    if (node.GetCDataFlag())
        return HtmlToText(node.GetValueView());
    return Decoded(node);
}

std::string PlainTextOfTyped(const XML::Node& node) {
    if (HasChildElements(node)) {
        std::string text = node.GetInnerXml();
        HTML::StripTagsInPlace(text);
        return text;
    }
    const bool html = DeclaresHtml(node);
    if (node.GetCDataFlag())
        return html ? HtmlToText(node.GetValueView()) : std::string(node.GetValueView());
    std::string text = Decoded(node);
    // Escaped HTML is decoded first and stripped afterwards: "&lt;b&gt;x" becomes "<b>x" and then
    // "x".
    if (html)
        HTML::StripTagsInPlace(text);
    return text;
}

std::string SafeAddress(std::string address, bool image) {
    // Nearly every address of a feed starts "http:" or "https:", plainly written: no scheme
    // that runs script or carries data starts so, and the full check is left for the rest.
    if (StartsWithWebScheme(address))
        return address;
    return HTML::IsUnsafeAddress(address, image) ? std::string() : std::move(address);
}

std::string HtmlToText(const std::string& html) {
    return HTML::StripTags(html);
}

std::string HtmlToText(std::string_view html) {
    return HTML::StripTags(html.data(), html.size());
}

void LimitSummary(std::string& summary, int rows) {
    if (rows < 0)
        rows = g_Settings.descLimitRows ? g_Settings.descRows : 0;
    LimitLines(summary, rows > 0 ? rows : 0);
}

void TidyTitle(std::string& title) {
    // One pass: each run of blanks, tabs and line breaks becomes one blank; then white space
    // is trimmed from both ends (which also takes vertical tabs and form feeds).
    char* text = &title[0];
    const std::size_t length = title.size();
    std::size_t out = 0;
    for (std::size_t i = 0; i < length;) {
        const char c = text[i];
        // The unsigned cast keeps bytes of 0x80 and above, such as UTF-8 sequences. Vertical tabs
        // and form feeds are copied here and only removed if they end up at either end. Example: "
        // a\r\n\tb " collapses to " a b " and is then trimmed to "a b".
        if (static_cast<unsigned char>(c) > ' ' ||
            !(c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            text[out++] = c;
            ++i;
            continue;
        }
        while (i < length &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        text[out++] = ' ';
    }
    std::size_t begin = 0;
    std::size_t end = out;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // The string is cut at `end` before `begin` is erased, because erasing first would shift the
    // characters and make `end` point to the wrong place.
    title.resize(end);
    title.erase(0, begin);
}

std::string TitleFromSummary(const std::string& summary) {
    std::string title = summary;
    TruncateAtWord(title, 50, true);
    return title;
}

} // namespace FeedText
