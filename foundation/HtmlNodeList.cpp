/*
 * Parses a text into the list's top-level nodes and writes them back; each writer appends every
 * node, in list order, into one string. Parse skips stray end tags, hands other tags to
 * Element::ParseChild, and makes each text run up to the next tag a Text node.
 */
#include "foundation/HtmlNodeList.h"

#include "foundation/HtmlCursor.h"
#include "foundation/HtmlElement.h"
#include "foundation/HtmlScan.h"
#include "foundation/HtmlText.h"

namespace HTML {

bool NodeList::Parse(const char* text, std::size_t length) {
    if (!text && length != 0)
        return false;
    // Nodes are read into a new vector that replaces m_nodes only once reading stops, whether it
    // ended normally or by the exception.
    NodeVector fresh;
    Cursor cursor(text, length);
    const char* end = cursor.End();
    try {
        while (!cursor.AtEnd()) {
            const char* here = cursor.Here();
            if (*here == '<' && OpensTag(here, end)) {
                if (here[1] == '/') {
                    // A stray end tag: skipping it keeps the rest of the text.
                    const void* gt = std::memchr(here, '>', static_cast<std::size_t>(end - here));
                    if (!gt)
                        break;
                    cursor.MoveTo(static_cast<const char*>(gt) + 1);
                    continue;
                }
                Element::ParseChild(cursor, nullptr, fresh);
                continue;
            }
            // The search starts one byte on, so a '<' that opens no tag, such as "<3", begins a
            // text run rather than stopping the loop in place.
            const char* textEnd = FindTagStart(here + 1, end);
            fresh.push_back(std::make_unique<Text>(std::string(here, textEnd)));
            cursor.MoveTo(textEnd);
        }
    } catch (const ParserExeption&) {
        // The text ended inside a construct: what was read before it stays.
    }
    m_nodes.swap(fresh);
    return true;
}

std::string NodeList::ToHtml() const {
    std::string out;
    for (const auto& node : m_nodes)
        node->AppendHtml(out);
    return out;
}

std::string NodeList::ToFilteredHtml(bool dropUnwanted, bool dropImages) const {
    std::string out;
    for (const auto& node : m_nodes)
        node->AppendFilteredHtml(out, dropUnwanted, dropImages);
    return out;
}

std::string NodeList::ToText() const {
    std::string out;
    for (const auto& node : m_nodes)
        node->AppendText(out);
    return out;
}

void NodeList::ResolveUrls(const std::string& base) {
    for (auto& node : m_nodes)
        node->ResolveUrls(base);
}

void NodeList::ReplaceFontColor(const std::string& colour) {
    // For the colour red, every node gets "<font color=red>" as the start and "</font>" as the
    // end, with enabled set.
    const std::string start = "<font color=" + colour + ">";
    const std::string end = "</font>";
    for (auto& node : m_nodes)
        node->ReplaceFontColor(start, end, true);
}

} // namespace HTML
