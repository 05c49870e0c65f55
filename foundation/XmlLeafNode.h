#pragma once
// Nodes that hold no attributes and no children: comments, character data between child
// markup, and the shared null node that failed look-ups return.
#include "foundation/XmlNode.h"

namespace XML {

class LeafNode : public Node {
public:
    LeafNode() = default;
    LeafNode(std::string name, std::string value) : Node(std::move(name)) {
        if (!value.empty()) {
            m_text.value = new std::string(std::move(value));
            m_valueMade = true;
        }
    }

    bool AddChild(Node* node) override;
    void FindChildren(const std::string& name, NodeList& out) const override;
    const ChildList* GetChildren() const override { return nullptr; }
    void FindDescendants(const std::string& name, NodeList& out) override;
    Node* FindChildNs(const std::string& name, const std::string& prefix,
                      bool ignoreCase = false) const override;
    Node* FindChild(const std::string& name, bool ignoreCase = false) const override;
    Node* GetChild(const std::string& name, int index) const override;
    const AttributeList* GetAttributes() const override { return nullptr; }
    std::string_view GetAttributeView(std::string_view) const override { return {}; }
    bool GetAttributeBool(const std::string& name, bool def) const override;
    int GetAttributeInt(const std::string& name, int def) const override;
    // Comments and the null node write nothing.
    std::string ToXml(bool newlines, int depth) const override;
    std::string GetInnerXml() const override;
    bool IsEmpty() const override { return true; }

protected:
    // A parsed leaf (see Node).
    LeafNode(Arena& arena, const std::string& name) : Node(arena, name) {}
};

// Kept in the tree as a child, named "!", never written out.
class Comment : public LeafNode {
public:
    explicit Comment(std::string text);

private:
    friend class Parser;
    // A parsed comment; the parser points its text into the arena.
    explicit Comment(Arena& arena) : LeafNode(arena, Name()) {}
    static const std::string& Name();
};

// A run of character data between child markup (mixed content); written back unchanged.
class Text : public LeafNode {
public:
    explicit Text(std::string text) : LeafNode(std::string(), std::move(text)) {}
    std::string ToXml(bool newlines, int depth) const override;
    std::string GetInnerXml() const override { return std::string(GetValueView()); }

private:
    friend class Parser;
    // A parsed run; the parser points its text into the arena.
    explicit Text(Arena& arena) : LeafNode(arena, EmptyText()) {}
};

class NullNode : public LeafNode {
public:
    bool IsNull() const override { return true; }
};

// The one null node of the process; never deleted by callers.
extern NullNode g_NullNode;

} // namespace XML
