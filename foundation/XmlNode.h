#pragma once
// Base of every node of the XML tree. Look-ups never fail: a name that is not there gives the
// shared null node (XML::g_NullNode), so callers chain them and test IsNull once at the end.
#include "foundation/XmlAttribute.h"
#include "foundation/XmlChildList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace XML {

class Arena;
class Node;
// Nodes found by a search; borrowed from the tree.
typedef std::vector<Node*> NodeList;

class Node {
public:
    Node() = default;
    explicit Node(std::string name) : m_name(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    const std::string& GetName() const { return m_name; }
    // A parsed value becomes a string only when first asked for, so the texts nobody reads
    // cost no allocation. A tree is therefore read by one thread at a time.
    const std::string& GetValue() const {
        if (m_rawValue != nullptr) {
            MakeValue();
        }
        return m_value;
    }
    // The value without a string of its own; valid while the node lives and is not changed.
    std::string_view GetValueView() const {
        return m_rawValue != nullptr ? std::string_view(m_rawValue, m_rawSize)
                                     : std::string_view(m_value);
    }
    // 1 when the value last came from a CDATA section, else 0.
    int GetCDataFlag() const { return m_cdata; }
    // Setters do nothing on the shared null node, which every thread reads.
    void SetName(std::string name);
    void SetValue(std::string value, int cdataFlag = 0);

    virtual bool IsNull() const { return false; }
    // Takes ownership of the node when it answers true; on false the caller still owns it.
    virtual bool AddChild(Node* node) = 0;
    // Clears the list, then gathers every direct child named exactly `name`.
    virtual void FindChildren(const std::string& name, NodeList& out) const = 0;
    // The child list, or nullptr when there are no children.
    virtual const ChildList* GetChildren() const = 0;
    // Appends this node when it is named `name`, then searches the children depth first. The
    // list is not cleared.
    virtual void FindDescendants(const std::string& name, NodeList& out) = 0;
    // FindChild, then (when nothing is found and a prefix is given) "prefix:name".
    virtual Node* FindChildNs(const std::string& name, const std::string& prefix,
                              bool ignoreCase = false) const = 0;
    virtual Node* FindChild(const std::string& name, bool ignoreCase = false) const = 0;
    // The index-th (from 0) child named exactly `name`; an index of 0 or below gives the first.
    virtual Node* GetChild(const std::string& name, int index) const = 0;
    virtual Node* FindChildNoCase(const std::string& name) const;
    // The attribute list, or nullptr when there are none.
    virtual const AttributeList* GetAttributes() const = 0;
    // The value of the first attribute named exactly `name`, else an empty text.
    virtual const std::string& GetAttribute(const std::string& name) const = 0;
    // True exactly when the value is "true"; `def` when the attribute is missing.
    virtual bool GetAttributeBool(const std::string& name, bool def) const = 0;
    // The leading decimal integer of the value (0 when there is none); `def` when missing.
    virtual int GetAttributeInt(const std::string& name, int def) const = 0;
    virtual std::string ToXml(bool newlines, int depth) const = 0;
    virtual std::string GetInnerXml() const = 0;
    virtual bool IsEmpty() const = 0;

    // Ends the life of a node its owner let go of. A node that lives in a document's arena is
    // left to the arena, which ends it with the document; any other is deleted.
    static void Release(Node* node);

protected:
    friend class Parser;
    friend class Element;
    friend class ChildList;
    friend class ChildList::Iterator;

    // Points the value at text that lives as long as the node (in the document's arena).
    void SetRawValue(const char* text, std::size_t size) {
        m_value.clear();
        m_rawValue = text;
        m_rawSize = size;
    }
    void MakeValue() const;
    // Called after the node's own texts changed: one that now holds memory of its own is
    // released by its arena.
    void NoteOwnMemory() const;
    // Puts a node of an arena on its list of nodes to release (once).
    void KeepWithArena() const;
    // The arena's end of a kept node: alone, without its children (who are kept or not on
    // their own).
    static void ReleaseKept(Node* node);
    friend class Arena;

    std::string m_name;
    mutable std::string m_value;
    // The value as parsed, not yet copied into m_value (nullptr once it has been).
    mutable const char* m_rawValue = nullptr;
    std::size_t m_rawSize = 0;
    // The next child of the same parent.
    Node* m_next = nullptr;
    int m_cdata = 0;
    // Lets the tree be walked without recursion or a cast per node.
    bool m_isElement = false;
    // Built in a document's arena by the parser rather than by new (else nullptr).
    Arena* m_arena = nullptr;
    // On its arena's list of nodes to release.
    mutable bool m_kept = false;
};

// Releases a tree (or a node) on leaving a scope.
struct NodeRelease {
    void operator()(Node* node) const { Node::Release(node); }
};

ChildList::Iterator& ChildList::Iterator::operator++() {
    m_node = m_node->m_next;
    return *this;
}

Node* ChildList::operator[](std::size_t index) const {
    Node* node = m_first;
    for (; index > 0 && node != nullptr; --index) {
        node = node->m_next;
    }
    return node;
}

void ChildList::PushBack(Node* node) {
    node->m_next = nullptr;
    if (m_last != nullptr) {
        m_last->m_next = node;
    } else {
        m_first = node;
    }
    m_last = node;
    ++m_size;
}

// Byte compare, or ASCII compare ignoring case.
bool NamesEqual(const std::string& a, const std::string& b, bool ignoreCase);
// The empty text that failed attribute look-ups refer to.
const std::string& EmptyText();

} // namespace XML
