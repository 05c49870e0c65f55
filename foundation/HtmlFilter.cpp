/*
 * Sorts element and attribute names into what the HTML filter writes, drops or unwraps, and reads
 * HTML back through a parsed node list. Names are found by binary search in constant lists whose
 * byte order a static_assert checks at compile time, so a name inserted out of place stops the
 * build. PolicyOf answers from the parsed tag type first and uses the lists only for tags of
 * unknown type. An unknown name found in neither list is unwrapped. FilterHtml parses the text,
 * resolves addresses against a non-empty base and writes the tree out again.
 */
#include "foundation/HtmlFilter.h"

#include "foundation/HtmlAttributes.h"
#include "foundation/HtmlNodeList.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace HTML {

namespace {

// Each list is sorted (byte order) for a binary search; the build checks the order.
constexpr bool Before(const char* a, const char* b) {
    // Compares as unsigned bytes and stops at the first difference or at the end of a. A prefix
    // sorts first, because its zero byte is less than any byte of the longer name: "h" before
    // "h1". Equal strings give false.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// The order must be strict, so a name listed twice also fails the assertion.
template <std::size_t N> constexpr bool Sorted(const char* const (&list)[N]) {
    for (std::size_t i = 1; i < N; ++i) {
        if (!Before(list[i - 1], list[i]))
            return false;
    }
    return true;
}

constexpr const char* kWrittenElements[] = {
    "a",    "abbr",     "acronym",    "address", "article", "aside",  "b",     "bdi",
    "bdo",  "big",      "blockquote", "br",      "caption", "center", "cite",  "code",
    "col",  "colgroup", "dd",         "del",     "details", "dfn",    "div",   "dl",
    "dt",   "em",       "figcaption", "figure",  "font",    "footer", "h1",    "h2",
    "h3",   "h4",       "h5",         "h6",      "header",  "hgroup", "hr",    "i",
    "img",  "ins",      "kbd",        "li",      "main",    "mark",   "nav",   "nobr",
    "ol",   "p",        "pre",        "q",       "rp",      "rt",     "ruby",  "s",
    "samp", "section",  "small",      "span",    "strike",  "strong", "sub",   "summary",
    "sup",  "table",    "tbody",      "td",      "tfoot",   "th",     "thead", "time",
    "tr",   "tt",       "u",          "ul",      "var",     "wbr"};

constexpr const char* kDroppedElements[] = {
    "applet", "area",        "audio",    "base",     "basefont", "bgsound",  "canvas", "datalist",
    "embed",  "fencedframe", "frame",    "frameset", "iframe",   "image",    "input",  "isindex",
    "keygen", "link",        "math",     "meta",     "noembed",  "noframes", "object", "optgroup",
    "option", "output",      "param",    "portal",   "script",   "select",   "source", "style",
    "svg",    "template",    "textarea", "title",    "track",    "video",    "xml"};

constexpr const char* kFallbackHolders[] = {
    "applet",   "audio",  "canvas", "fencedframe", "iframe",   "math",  "noembed",
    "noframes", "object", "portal", "svg",         "template", "video", "xml"};

constexpr const char* kVoidNames[] = {"area",    "base",  "basefont", "bgsound", "col",
                                      "command", "image", "isindex",  "keygen",  "param",
                                      "source",  "track", "wbr"};

// Attributes of text, tables and lists; addresses are allowed apart, by element.
constexpr const char* kWrittenAttributes[] = {
    "abbr",    "align",   "alt",     "axis",   "bgcolor",  "border",   "cellpadding", "cellspacing",
    "char",    "charoff", "clear",   "color",  "colspan",  "compact",  "datetime",    "dir",
    "face",    "frame",   "headers", "height", "hreflang", "hspace",   "id",          "lang",
    "noshade", "nowrap",  "open",    "rel",    "rev",      "reversed", "rowspan",     "rules",
    "scope",   "size",    "sizes",   "span",   "start",    "style",    "summary",     "title",
    "type",    "valign",  "value",   "vspace", "width",    "xml:lang"};

static_assert(Sorted(kWrittenElements) && Sorted(kDroppedElements) && Sorted(kFallbackHolders) &&
                  Sorted(kVoidNames) && Sorted(kWrittenAttributes),
              "the name lists must stay sorted");

// The comparison treats the key as exactly `length` bytes, since it need not end in a zero. For
// key "h" (length 1), the item "h1" matches on one byte but is longer, so it is not less.
// lower_bound therefore stops at "h1", and the final length check rejects it. Matching is
// byte-exact, so case counts.
template <std::size_t N>
bool Contains(const char* const (&list)[N], const char* name, std::size_t length) {
    auto less = [length](const char* item, const char* key) {
        // key is not zero-terminated: compare its first `length` bytes as a whole string.
        const std::size_t itemLength = std::strlen(item);
        const int c = std::memcmp(item, key, std::min(itemLength, length));
        return c < 0 || (c == 0 && itemLength < length);
    };
    const char* const* at = std::lower_bound(std::begin(list), std::end(list), name, less);
    return at != std::end(list) && std::strlen(*at) == length &&
           std::memcmp(*at, name, length) == 0;
}

template <std::size_t N> bool Contains(const char* const (&list)[N], const std::string& name) {
    return Contains(list, name.data(), name.size());
}

bool NameIs(const std::string& name, const char* literal) {
    return name == literal;
}

} // namespace

// The switch decides for every known type. The types it lists are written, every other known type
// is dropped, and only TagUnknown reaches the name lists. Those lists are searched with written
// first, then dropped, and anything else is unwrapped.
ElementPolicy PolicyOf(const Tag& tag) {
    switch (tag.type) {
    case TagA:
    case TagBr:
    case TagHr:
    case TagImg:
    case TagFont:
    case TagTable:
    case TagTr:
    case TagTd:
    case TagDiv:
    case TagSpan:
    case TagI:
    case TagB:
    case TagU:
    case TagStrong:
    case TagLi:
    case TagUl:
    case TagOl:
    case TagPre:
        return ElementPolicy::Write;
    case TagUnknown:
        break;
    default:
        // comments, meta, link, input, script, object, style, doctype, option, embed,
        // frame, iframe, frameset
        return ElementPolicy::Drop;
    }
    if (Contains(kWrittenElements, tag.name))
        return ElementPolicy::Write;
    if (Contains(kDroppedElements, tag.name))
        return ElementPolicy::Drop;
    return ElementPolicy::Unwrap;
}

// A name passes if it is in the general list or is an address attribute allowed for this element.
// That means href or name on a, src, srcset or longdesc on img, and cite only on blockquote, q,
// del and ins. Even a listed name must then pass AttributeIsSafe for the tag type.
bool IsWrittenAttribute(const Tag& tag, const Attribute& attribute) {
    const std::string& name = attribute.name;
    bool listed = Contains(kWrittenAttributes, name);
    if (!listed) {
        if (tag.type == TagA)
            listed = NameIs(name, "href") || NameIs(name, "name");
        else if (tag.type == TagImg)
            listed = NameIs(name, "src") || NameIs(name, "srcset") || NameIs(name, "longdesc");
        else if (NameIs(name, "cite"))
            listed = tag.name == "blockquote" || tag.name == "q" || tag.name == "del" ||
                     tag.name == "ins";
    }
    return listed && AttributeIsSafe(attribute, tag.type);
}

// The search is byte-exact, so an uppercase name is not found; the caller passes the name already
// in lowercase.
bool HoldsFallbackContent(const std::string& lowerName) {
    return Contains(kFallbackHolders, lowerName);
}

bool IsVoidName(const char* name, std::size_t length) {
    return Contains(kVoidNames, name, length);
}

// With an empty base no resolution runs, so relative addresses stay as written.
std::string FilterHtml(const std::string& html, const std::string& base) {
    NodeList nodes;
    nodes.Parse(html);
    if (!base.empty())
        nodes.ResolveUrls(base);
    return nodes.ToHtml();
}

} // namespace HTML
