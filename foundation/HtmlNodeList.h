#pragma once
// The top-level nodes of a parsed HTML text (a page or a fragment such as an item
// description). The list owns them.
#include "foundation/HtmlNode.h"

#include <cstddef>
#include <string>

namespace HTML {

class NodeList {
public:
    NodeList() = default;
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;

    // Parses the text into a fresh list that replaces the previous nodes. Never throws on bad
    // markup: a text cut inside a construct keeps every node read before the cut (an element
    // cut inside its content keeps what it holds; one cut inside its start tag is dropped),
    // and stray end tags are skipped. False only for a null text with a length.
    bool Parse(const char* text, std::size_t length);
    bool Parse(const std::string& text) { return Parse(text.data(), text.size()); }

    std::string ToHtml() const;
    std::string ToFilteredHtml(bool dropUnwanted, bool dropImages) const;
    std::string ToText() const;
    void ResolveUrls(const std::string& base);
    // Wraps text in "<font color=COLOUR>" and "</font>"; fonts without a colour get this one.
    void ReplaceFontColor(const std::string& colour);

    std::size_t GetCount() const { return m_nodes.size(); }
    Node* GetAt(std::size_t index) const { return m_nodes[index].get(); }
    const NodeVector& GetNodes() const { return m_nodes; }
    void Append(std::unique_ptr<Node> node) { m_nodes.push_back(std::move(node)); }
    void Clear() { m_nodes.clear(); }

private:
    NodeVector m_nodes;
};

} // namespace HTML
