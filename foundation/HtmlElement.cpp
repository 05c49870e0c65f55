/*
 * Reads one element from a Cursor into a tree of Elements with Text children, and writes that tree
 * back out as HTML, filtered HTML, plain text, a pattern string or indented file lines. Parse
 * reads the start tag with ParseStartTag. ParseContent then loops over text runs and child tags,
 * and ParseChild recurses into each child. A ParserExeption thrown while content is read is caught
 * in Parse, which keeps the partial tree. The writers ask PolicyOf whether to drop, unwrap or
 * write each element. The transforms walk the children recursively.
 */
#include "foundation/HtmlElement.h"

#include "foundation/HtmlAttributes.h"
#include "foundation/HtmlCursor.h"
#include "foundation/HtmlFilter.h"
#include "foundation/HtmlNodeList.h"
#include "foundation/HtmlPattern.h"
#include "foundation/HtmlScan.h"
#include "foundation/HtmlStyleFilter.h"
#include "foundation/HtmlText.h"
#include "foundation/MarkupEscape.h"
#include "foundation/Url.h"
#include "foundation/XmlTextTools.h"

namespace HTML {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

void AppendAttributeValue(std::string& out, const std::string& value) {
    // The value goes between double quotes. A quote or angle bracket in it is written as its
    // entity, which means the same inside a value and cannot end the value or, inside a raw
    // text element such as textarea, the element.
    out += EscapeMarkup(value, ESCAPE_LT | ESCAPE_GT | ESCAPE_QUOT);
}

// Tag types, by numeric value, whose end tag AppendFilteredHtml still writes when dropUnwanted is
// set; any other written element then keeps its start tag and content but gets no end tag.
bool EndTagWrittenWhenFiltered(TagType type) {
    int t = type;
    return t == 1 || t == 2 || t == 3 || t == 5 || (t >= 10 && t <= 14) || t == 18 ||
           (t >= 20 && t <= 23) || (t >= 26 && t <= 30);
}

// Tag types, by numeric value, that AppendFilteredHtml leaves out with all their content when
// dropUnwanted is set.
bool DroppedWhenFiltered(TagType type) {
    switch (static_cast<int>(type)) {
    case 0:
    case 4:
    case 6:
    case 7:
    case 8:
    case 15:
    case 17:
    case 24:
    case 25:
    case 31:
    case 32:
    case 33:
    case 34:
        return true;
    default:
        return false;
    }
}

} // namespace

// The root gets depth 0 and each child one more than its parent; ParseContent stops reading
// children at kMaxDepth, which bounds the recursion through ParseChild.
Element::Element(Element* parent) : m_parent(parent), m_depth(parent ? parent->m_depth + 1 : 0) {}

bool Element::IsSkippedType(TagType type) {
    return type == TagMeta || type == TagScript || type == TagStyle || type == TagEmbed ||
           type == TagFrameset;
}

// Expects the cursor on "<". Returns Element for a comment or a real element, EndTag for "</" with
// the cursor left on the "/", and Skipped when the element and any content it carries have been
// consumed.
Element::StartTag Element::ParseStartTag(Cursor& cursor) {
    cursor.Advance(); // "<"
    cursor.SkipBlanks();
    if (cursor.LooksAt("!--", 3)) {
        cursor.Advance(3);
        const char* close = nullptr;
        const char* end = cursor.End();
        for (const char* p = cursor.Here(); end - p >= 3;) {
            // The search length stops two bytes short of the end, so d[1] and d[2] are always
            // inside the text; a comment without "-->" runs to the end through FailAtEnd.
            const void* dash = std::memchr(p, '-', static_cast<std::size_t>(end - p - 2));
            if (!dash)
                break;
            const char* d = static_cast<const char*>(dash);
            if (d[1] == '-' && d[2] == '>') {
                close = d;
                break;
            }
            p = d + 1;
        }
        if (!close)
            cursor.FailAtEnd();
        cursor.MoveTo(close + 3);
        m_tag.type = TagComment;
        return StartTag::Element;
    }
    if (cursor.Peek() == '/') {
        m_tag.closing = true;
        return StartTag::EndTag;
    }

    const char* nameStart = cursor.Here();
    const char* p = nameStart;
    // A name still running at the end of the text means the tag never closes, so the whole rest is
    // the construct.
    while (p < cursor.End() && !NameEnds(*p))
        ++p;
    if (p >= cursor.End())
        cursor.FailAtEnd();
    std::string name(nameStart, p);
    for (char& c : name)
        c = LowerAscii(c);
    m_tag.SetName(std::move(name));

    // No tag end means the tag runs to the end of the text; otherwise reading resumes at tagEnd +
    // 1.
    const char* tagEnd = FindTagEnd(p, cursor.End());
    if (!tagEnd)
        cursor.FailAtEnd();

    // Frames, objects and the like: their content is fallback markup, read past with the
    // element. Written as "<iframe src=x/>" or left without an end tag, such an element holds
    // nothing, so it cannot take the markup after it along.
    if (HoldsFallbackContent(m_tag.name)) {
        const char* last = tagEnd;
        while (last > p && IsHtmlBlank(last[-1]))
            --last;
        const char* after = tagEnd + 1;
        // Only a tag not ending in "/" looks for its end tag; when none is found, just the tag
        // itself is skipped and the following markup is parsed normally.
        if (last == p || last[-1] != '/') {
            const char* past =
                SkipPastEndTag(after, cursor.End(), m_tag.name.data(), m_tag.name.size());
            if (past)
                after = past;
        }
        cursor.MoveTo(after);
        return StartTag::Skipped;
    }
    if (IsSkippedType(m_tag.type)) {
        const char* after = tagEnd + 1;
        if (!m_tag.isEmpty) {
            // Unlike fallback elements, a skipped type without its end tag consumes the rest of
            // the text.
            after = SkipPastEndTag(after, cursor.End(), m_tag.name.data(), m_tag.name.size());
            if (!after)
                cursor.FailAtEnd();
        }
        cursor.MoveTo(after);
        return StartTag::Skipped;
    }

    // "<br/>", "<img src='x' />": a "/" that is not the tail of an unquoted value.
    const char* attrEnd = tagEnd;
    while (attrEnd > p && IsHtmlBlank(attrEnd[-1]))
        --attrEnd;
    if (attrEnd > p && attrEnd[-1] == '/') {
        const char* before = attrEnd - 1;
        // "<br/>" has before == p; "<img src='x'/>" has a quote before the "/"; in "<a href=x/>"
        // the "/" stays part of the value "x/".
        if (before == p || IsHtmlBlank(before[-1]) || before[-1] == '"' || before[-1] == '\'') {
            m_selfClosed = 1;
            attrEnd = before;
        }
    }
    // keepAll is false, so only attributes AttributeIsSafe accepts for this element's type are
    // kept.
    ParseAttributeString(p, static_cast<std::size_t>(attrEnd - p), m_tag.attributes, false,
                         m_tag.type);
    cursor.MoveTo(tagEnd + 1);
    return StartTag::Element;
}

// Tag names are stored lower-cased, so callers must pass a lower-cased name; the match is exact in
// length and bytes.
bool Element::HasAncestorNamed(const char* name, std::size_t length) const {
    for (const Element* a = m_parent; a; a = a->m_parent) {
        if (a->m_tag.name.size() == length && a->m_tag.name.compare(0, length, name, length) == 0)
            return true;
    }
    return false;
}

void Element::ParseContent(Cursor& cursor) {
    // No content is read for comments, void tags, self-closed tags, or at the depth limit; in that
    // last case the parent's loop reads the content as the parent's own children.
    if (m_tag.type == TagComment || m_tag.isEmpty || m_selfClosed || m_depth >= kMaxDepth)
        return;
    // Inside pre the line breaks are the content.
    const bool keepBreaks = m_tag.type == TagPre;
    const char* end = cursor.End();
    for (;;) {
        // Only CR and LF standing before each node are dropped; breaks inside a text run are kept.
        if (!keepBreaks) {
            while (!cursor.AtEnd() && IsLineBreak(*cursor.Here()))
                cursor.Advance();
        }
        const char* here = cursor.Here();
        // Fail rather than FailAtEnd: the cursor is already at the end here.
        if (here >= end)
            cursor.Fail(); // the text ends inside the content: keep what was read
        if (*here == '<' && OpensTag(here, end)) {
            if (here[1] == '/') {
                const char* name = here + 2;
                while (name < end && IsHtmlBlank(*name))
                    ++name;
                const char* nameEnd = name;
                while (nameEnd < end && !NameEnds(*nameEnd))
                    ++nameEnd;
                const void* gt = std::memchr(nameEnd, '>', static_cast<std::size_t>(end - nameEnd));
                if (!gt)
                    cursor.FailAtEnd();
                std::string lower(name, nameEnd);
                for (char& c : lower)
                    c = LowerAscii(c);
                // m_closedByEndTag tells BuildPattern to write the closing literal.
                if (lower == m_tag.name) {
                    cursor.MoveTo(static_cast<const char*>(gt) + 1);
                    m_closedByEndTag = true;
                    return;
                }
                // An end tag of an enclosing element closes this one too; the enclosing
                // element reads it.
                if (HasAncestorNamed(lower.data(), lower.size()))
                    return;
                // Reached only when neither this element nor any ancestor has the name.
                cursor.MoveTo(static_cast<const char*>(gt) + 1); // stray: skipped
                continue;
            }
            // "<p>one<p>two", "<li>a<li>b": a start tag of the same name ends this element.
            if (m_tag.type != TagFont && m_tag.type != TagDiv &&
                TagNameIs(here + 1, end, m_tag.name.data(), m_tag.name.size()))
                return;
            // Any other tag is a child. A start tag of this element's own name has already ended
            // the element above, except for font and div, which nest.
            ParseChild(cursor, this, m_children);
            continue;
        }
        // The run ends where FindTagStart finds the next tag, searched from here + 1, so a "<"
        // that does not open a tag stays in the text.
        const char* textEnd = FindTagStart(here + 1, end);
        m_children.push_back(std::make_unique<Text>(std::string(here, textEnd)));
        cursor.MoveTo(textEnd);
    }
}

// The child is stored before its content is read, so a ParserExeption thrown inside its content
// still leaves the partly read child in the list. Skipped elements and end tags are discarded.
void Element::ParseChild(Cursor& cursor, Element* parent, NodeVector& list) {
    auto child = std::make_unique<Element>(parent);
    if (child->ParseStartTag(cursor) != StartTag::Element)
        return;
    Element* element = child.get();
    list.push_back(std::move(child));
    element->ParseContent(cursor);
}

// Returns false only for an end tag. Exceptions from ParseStartTag itself are not caught here and
// reach the caller.
bool Element::Parse(Cursor& cursor) {
    StartTag kind = ParseStartTag(cursor);
    if (kind == StartTag::EndTag)
        return false;
    if (kind == StartTag::Skipped)
        return true;
    try {
        ParseContent(cursor);
    } catch (const ParserExeption&) {
        // Cut texts are common (item descriptions are often truncated): keep what was read.
    }
    return true;
}

// --- writing -------------------------------------------------------------------------------------

void Element::AppendStartTag(std::string& out, bool withAttributes) const {
    out += '<';
    out += m_tag.name;
    if (withAttributes) {
        bool first = true;
        for (const Attribute& a : m_tag.attributes) {
            // Checked again here: a transform may have changed the value since parsing.
            if (!IsWrittenAttribute(m_tag, a))
                continue;
            // Only what shapes text is kept of a style: a feed must not cover the page.
            const bool style = a.name == "style";
            // FilterStyle is told whether the element is inline; a style with nothing left after
            // filtering is left out entirely.
            const std::string kept =
                style ? FilterStyle(a.value, IsInlineElement(m_tag.name)) : std::string();
            if (style && kept.empty())
                continue;
            // Each written attribute is followed by a blank, and only the first is preceded by
            // one, giving e.g. <img src="a" alt="b" />.
            if (first)
                out += ' ';
            first = false;
            out += a.name;
            out += "=\"";
            AppendAttributeValue(out, style ? kept : a.value);
            out += "\" ";
        }
    }
    out += m_tag.isEmpty ? "/>" : ">";
}

void Element::AppendInnerHtml(std::string& out) const {
    for (const auto& child : m_children)
        child->AppendHtml(out);
}

void Element::AppendHtml(std::string& out) const {
    switch (PolicyOf(m_tag)) {
    case ElementPolicy::Drop:
        return;
    case ElementPolicy::Unwrap:
        AppendInnerHtml(out);
        return;
    case ElementPolicy::Write:
        break;
    }
    if (m_tag.isEmpty) {
        AppendStartTag(out, true);
        return;
    }
    const std::size_t mark = out.size();
    AppendStartTag(out, true);
    const std::size_t innerStart = out.size();
    AppendInnerHtml(out);
    // An element whose written content is empty is removed again, start tag included ("<p></p>"
    // writes nothing). Tr and td are kept even when empty, so table rows and cells keep their
    // shape.
    if (out.size() == innerStart && m_tag.type != TagTr && m_tag.type != TagTd) {
        out.resize(mark);
        return;
    }
    out += "</";
    out += m_tag.name;
    out += '>';
}

void Element::AppendFilteredHtml(std::string& out, bool dropUnwanted, bool dropImages) const {
    const TagType type = m_tag.type;
    if (dropImages && type == TagImg)
        return;
    const ElementPolicy policy = PolicyOf(m_tag);
    if (policy == ElementPolicy::Drop || (dropUnwanted && DroppedWhenFiltered(type)))
        return;
    // With dropUnwanted set, font and span are unwrapped, and only a and img keep their
    // attributes.
    if (policy == ElementPolicy::Unwrap || (dropUnwanted && (type == TagFont || type == TagSpan))) {
        for (const auto& child : m_children)
            child->AppendFilteredHtml(out, dropUnwanted, dropImages);
        return;
    }
    const bool withAttributes = !dropUnwanted || type == TagA || type == TagImg;
    if (m_tag.isEmpty) {
        AppendStartTag(out, withAttributes);
        return;
    }
    const std::size_t mark = out.size();
    AppendStartTag(out, withAttributes);
    const std::size_t innerStart = out.size();
    for (const auto& child : m_children)
        child->AppendFilteredHtml(out, dropUnwanted, dropImages);
    // Unlike AppendHtml, no exception is made for tr or td: every empty element is removed.
    if (out.size() == innerStart) {
        out.resize(mark);
        return;
    }
    if (!dropUnwanted || EndTagWrittenWhenFiltered(type)) {
        out += "</";
        out += m_tag.name;
        out += '>';
    }
}

// Children come first, then one newline after br, hr, tr, div or li, so "<li>a</li><li>b</li>"
// gives "a\nb\n".
void Element::AppendText(std::string& out) const {
    for (const auto& child : m_children)
        child->AppendText(out);
    switch (m_tag.type) {
    case TagBr:
    case TagHr:
    case TagTr:
    case TagDiv:
    case TagLi:
        out += '\n';
        break;
    default:
        break;
    }
}

// --- transforms ----------------------------------------------------------------------------------

void Element::CopyChildren(NodeList& out) const {
    out.Clear();
    for (const auto& child : m_children)
        out.Append(child->Clone());
}

// The copy keeps the original's depth, although its parent is null.
std::unique_ptr<Node> Element::Clone() const {
    // A copy stands on its own: its parent is not the original's.
    auto copy = std::make_unique<Element>(nullptr);
    copy->m_depth = m_depth;
    copy->m_tag = m_tag;
    copy->m_selfClosed = m_selfClosed;
    copy->m_closedByEndTag = m_closedByEndTag;
    for (const auto& child : m_children) {
        std::unique_ptr<Node> c = child->Clone();
        // Every node that is not a Text node is taken to be an Element, and its parent link is
        // pointed at the copy.
        if (c->GetTagType() != TagText)
            static_cast<Element*>(c.get())->m_parent = copy.get();
        copy->m_children.push_back(std::move(c));
    }
    return copy;
}

// Only href and src of a and img are rewritten. Each combined address is checked again with
// AttributeIsSafe, because a base can turn a harmless relative value into an unsafe one.
void Element::ResolveUrls(const std::string& base) {
    if (m_tag.type == TagA || m_tag.type == TagImg) {
        auto& attributes = m_tag.attributes;
        for (std::size_t i = 0; i < attributes.size();) {
            Attribute& a = attributes[i];
            if (a.name == "href" || a.name == "src") {
                a.value = CombineUrl(base, a.value);
                if (!AttributeIsSafe(a, m_tag.type)) {
                    // After an erase, i is not advanced: the next attribute has moved into slot i.
                    attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
            }
            ++i;
        }
    }
    for (auto& child : m_children)
        child->ResolveUrls(base);
}

void Element::CollectImages(std::vector<std::string>& images) const {
    if (m_tag.type == TagImg) {
        if (const Attribute* src = m_tag.FindAttribute("src"))
            images.push_back(src->value);
    }
    for (const auto& child : m_children)
        child->CollectImages(images);
}

void Element::RelocateImages(const std::string& prefix, const std::string& suffix) {
    if (m_tag.type == TagImg) {
        Attribute* src = m_tag.FindAttribute("src");
        if (src && IsImageUrl(src->value)) {
            std::string name = ImageFileName(src->value);
            // No file name (no "/" in the address): there is no local copy to point at.
            if (!name.empty()) {
                std::size_t dot = name.rfind('.');
                if (dot == std::string::npos)
                    dot = name.size();
                // The suffix goes before the extension: the name "pic.png" becomes prefix + "pic"
                // + suffix + ".png", and a name without a dot gets the suffix at its end.
                src->value = prefix + name.substr(0, dot) + suffix + name.substr(dot);
            }
        }
    }
    for (auto& child : m_children)
        child->RelocateImages(prefix, suffix);
}

void Element::ReplaceFontColor(const std::string& startText, const std::string& endText,
                               bool enabled) {
    if (!enabled)
        return;
    // Only the first font without a color on each path gets one, and the search does not descend
    // below it. The value runs from after the first "=" of startText to the next ">": "<font
    // color=red>" gives "red", and a startText without "=" gives an empty value.
    if (m_tag.type == TagFont && !m_tag.FindAttribute("color")) {
        std::size_t eq = startText.find('=');
        std::size_t from = eq == std::string::npos ? startText.size() : eq + 1;
        std::size_t gt = startText.find('>', from);
        Attribute color;
        color.name = "color";
        color.value =
            startText.substr(from, gt == std::string::npos ? std::string::npos : gt - from);
        m_tag.attributes.push_back(std::move(color));
        return;
    }
    for (auto& child : m_children)
        child->ReplaceFontColor(startText, endText, enabled);
}

// An element adds nothing itself: the count comes only from its descendants.
int Element::CountTextNodes() const {
    int count = 0;
    for (const auto& child : m_children)
        count += child->CountTextNodes();
    return count;
}

void Element::BuildPattern(PatternState& state) const {
    switch (m_tag.type) {
    case TagBr:
        state.AppendLiteral("{<br}{>}");
        return;
    case TagHr:
        state.AppendLiteral("{<hr}{>}");
        return;
    case TagImg:
        state.AppendLiteral("{<img}{>}");
        return;
    default:
        break;
    }
    if (m_children.empty())
        return;
    // A link with one child becomes a parameter and its closing literal, and that child is not
    // visited.
    if (m_tag.type == TagA && m_children.size() == 1) {
        state.AppendParameter();
        state.AppendLiteral("{</a>}");
        return;
    }
    const char* open = nullptr;
    const char* close = nullptr;
    switch (m_tag.type) {
    case TagA:
        open = "{<a}{>}", close = "{</a>}";
        break;
    case TagFont:
        open = "{<font}{>}", close = "{</font>}";
        break;
    case TagTable:
        open = "{<table}{>}", close = "{</table>}";
        break;
    case TagTr:
        open = "{<tr}{>}", close = "{</tr>}";
        break;
    case TagTd:
        open = "{<td}{>}", close = "{</td>}";
        break;
    case TagDiv:
        open = "{<div}{>}", close = "{</div>}";
        break;
    case TagSpan:
        open = "{<span}{>}", close = "{</span>}";
        break;
    case TagI:
        open = "{<i>}", close = "{</i>}";
        break;
    case TagU:
        open = "{<u>}", close = "{</u>}";
        break;
    case TagStrong:
        open = "{<strong>}", close = "{</strong>}";
        break;
    // B writes no literals of its own but still visits its children. Types not listed add nothing
    // and their children are skipped.
    case TagB:
        break;
    default:
        return;
    }
    if (open)
        state.AppendLiteral(open);
    for (const auto& child : m_children)
        child->BuildPattern(state);
    if (close && m_closedByEndTag)
        state.AppendLiteral(close);
}

} // namespace HTML

namespace HTML {

// Stops and returns false at the first failed write. The start tag goes on its own line at depth,
// the children at depth + 1, and the end tag at depth. Unlike AppendHtml, an element with empty
// content is still written.
bool Element::WriteToFile(CFileHandle& file, int depth) const {
    // The same elements as the HTML writers: the file may be opened in a browser.
    const ElementPolicy policy = PolicyOf(m_tag);
    if (policy == ElementPolicy::Drop)
        return true;
    if (policy == ElementPolicy::Unwrap) {
        for (const auto& child : m_children) {
            if (!child->WriteToFile(file, depth))
                return false;
        }
        return true;
    }
    std::string line;
    AppendStartTag(line, true);
    if (!WriteIndentedLine(file, line, depth, ' '))
        return false;
    if (m_tag.isEmpty)
        return true;
    for (const auto& child : m_children) {
        if (!child->WriteToFile(file, depth + 1))
            return false;
    }
    return WriteIndentedLine(file, "</" + m_tag.name + ">", depth, ' ');
}

} // namespace HTML
