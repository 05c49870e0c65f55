#pragma once
// An element: a name, its own text (value), attributes and child nodes, all owned.
#include "foundation/XmlNode.h"

#include <forward_list>
#include <memory>
#include <string>
#include <vector>

namespace XML {

class Element : public Node {
public:
    // An element made by hand.
    explicit Element(std::string name) : Node(std::move(name)) { m_isElement = true; }
    ~Element() override;

    bool AddChild(Node* node) override;
    void FindChildren(const std::string& name, NodeList& out) const override;
    const ChildList* GetChildren() const override;
    void FindDescendants(const std::string& name, NodeList& out) override;
    Node* FindChildNs(const std::string& name, const std::string& prefix,
                      bool ignoreCase = false) const override;
    Node* FindChild(const std::string& name, bool ignoreCase = false) const override;
    Node* GetChild(const std::string& name, int index) const override;
    const AttributeList* GetAttributes() const override;
    std::string_view GetAttributeView(std::string_view name) const override;
    bool GetAttributeBool(const std::string& name, bool def) const override;
    int GetAttributeInt(const std::string& name, int def) const override;
    // "<name attr="value">value or children</name>", nothing escaped, comments dropped; the
    // depth is passed on but nothing is indented.
    std::string ToXml(bool newlines, int depth) const override;
    // The value followed by every child written without newlines.
    std::string GetInnerXml() const override;
    bool IsEmpty() const override { return m_children.empty(); }

    void AddAttribute(std::string name, std::string value);

private:
    friend class Parser;
    friend class Node;

    // A parsed element, named by a string of the document's.
    Element(Arena& arena, const std::string& name) : Node(arena, name) { m_isElement = true; }

    struct OwnedAttributes {
        std::vector<Attribute> list;
        // A list, so a text never moves once an attribute points at it.
        std::forward_list<std::string> texts;
    };

    const Attribute* FindAttribute(std::string_view name) const;
    void AppendXml(std::string& out, bool newlines, int depth) const;
    static void AppendNode(std::string& out, const Node& node, bool newlines, int depth);

    AttributeList m_attributes;
    // The attributes' storage once one was added by hand (the parser's live in the arena).
    std::unique_ptr<OwnedAttributes> m_ownAttributes;
    ChildList m_children;
};

} // namespace XML
