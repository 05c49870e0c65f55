/*
 * Gives each Append writer a form that returns a fresh string, built by appending the node and its
 * subtree into one buffer.
 */
#include "foundation/HtmlNode.h"

namespace HTML {

std::string Node::ToHtml() const {
    std::string out;
    AppendHtml(out);
    return out;
}

std::string Node::InnerHtml() const {
    std::string out;
    AppendInnerHtml(out);
    return out;
}

std::string Node::ToFilteredHtml(bool dropUnwanted, bool dropImages) const {
    std::string out;
    AppendFilteredHtml(out, dropUnwanted, dropImages);
    return out;
}

std::string Node::ToText() const {
    std::string out;
    AppendText(out);
    return out;
}

} // namespace HTML
