/*
 * Defines the process's null node and the leaf defaults: no children, look-ups giving the null
 * node, attribute reads giving def, and nothing written except a text run's value.
 */
#include "foundation/XmlLeafNode.h"

namespace XML {

NullNode g_NullNode;

// The empty name keeps Node from allocating one, and m_name is pointed at the shared static "!"
// instead.
Comment::Comment(std::string text) : LeafNode(std::string(), std::move(text)) {
    // Every comment shares the one name.
    m_name = &Name();
}

const std::string& Comment::Name() {
    static const std::string name = "!";
    return name;
}

bool LeafNode::AddChild(Node*) {
    return false;
}

void LeafNode::FindChildren(const std::string&, NodeList&) const {}

void LeafNode::FindDescendants(const std::string&, NodeList&) {}

Node* LeafNode::FindChildNs(const std::string&, const std::string&, bool) const {
    return &g_NullNode;
}

Node* LeafNode::FindChild(const std::string&, bool) const {
    return &g_NullNode;
}

Node* LeafNode::GetChild(const std::string&, int) const {
    return &g_NullNode;
}

bool LeafNode::GetAttributeBool(const std::string&, bool def) const {
    return def;
}

int LeafNode::GetAttributeInt(const std::string&, int def) const {
    return def;
}

std::string LeafNode::ToXml(bool, int) const {
    return std::string();
}

std::string LeafNode::GetInnerXml() const {
    return std::string();
}

// The value is written out unescaped.
std::string Text::ToXml(bool, int) const {
    return std::string(GetValueView());
}

} // namespace XML
