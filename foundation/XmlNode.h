#pragma once
// Base of every node of the XML tree. Look-ups never fail: a name that is not there gives the
// shared null node (XML::g_NullNode), so callers chain them and test IsNull once at the end.
#include "foundation/XmlAttribute.h"
#include "foundation/XmlChildList.h"

#include <cstddef>
#include <cstdint>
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
    // A node made by hand: it owns a copy of its name.
    explicit Node(std::string name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    const std::string& GetName() const { return *m_name; }
    // A parsed value becomes a string only when first asked for, so the texts nobody reads
    // cost no allocation. A tree is therefore read by one thread at a time.
    const std::string& GetValue() const {
        if (!m_valueMade) {
            if (m_text.raw == nullptr) {
                return EmptyText();
            }
            MakeValue();
        }
        return *m_text.value;
    }
    // The value without a string of its own; valid while the node lives and is not changed.
    std::string_view GetValueView() const {
        return m_valueMade ? std::string_view(*m_text.value)
                           : std::string_view(m_text.raw, m_rawSize);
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
    // The value of the first attribute named exactly `name`, else an empty text; borrowed from
    // the node like the list.
    virtual std::string_view GetAttributeView(std::string_view name) const = 0;
    // The same value as a string of its own.
    std::string GetAttribute(std::string_view name) const {
        return std::string(GetAttributeView(name));
    }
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
    friend class Arena;

    // A node the parser builds in `arena`, named by a string that lives as long as the arena
    // (or by a constant one): it owns no memory outside the arena until a text of its own is
    // asked for or set.
    Node(Arena& arena, const std::string& name) : m_name(&name), m_arena(&arena) {}

    // The one empty text every unnamed node and every node without a value shares.
    static const std::string& EmptyText();

    // Points the value at text that lives as long as the node (in the document's arena).
    void SetRawValue(const char* text, std::size_t size);
    void MakeValue() const;
    // The node's own value string, made empty when it has none yet.
    std::string& ValueString() const;
    // Called after the node's own texts changed: one that now holds memory of its own is
    // released by its arena.
    void NoteOwnMemory() const;
    // Puts a node of an arena on its list of nodes to release (once).
    void KeepWithArena() const;
    // The arena's end of a kept node: alone, without its children (who are kept or not on
    // their own).
    static void ReleaseKept(Node* node);

    // The layout is kept tight: a large feed holds hundreds of thousands of nodes, and every
    // byte of them is memory a parse touches for the first time. Neither text is held by value:
    // parsed names are shared by every node of that name, and most values are read in place.
    const std::string* m_name = &EmptyText();
    // The value: as parsed, m_rawSize bytes not yet copied into a string (nullptr when there
    // is none), or, once m_valueMade, a string of the node's own, made on first request or
    // set. A node of an arena has that string in the arena, one made by hand on the heap.
    mutable union {
        const char* raw;
        std::string* value;
    } m_text = {nullptr};
    // The next child of the same parent.
    Node* m_next = nullptr;
    // Built in a document's arena by the parser rather than by new (else nullptr).
    Arena* m_arena = nullptr;
    std::uint32_t m_rawSize = 0;
    std::uint8_t m_cdata = 0;
    mutable bool m_valueMade = false;
    // Lets the tree be walked without recursion or a cast per node.
    bool m_isElement = false;
    // What the node holds apart from its arena, as bits of m_ownership.
    enum : std::uint8_t {
        // On its arena's list of nodes to release.
        kKept = 1,
        // The name is a string of the node's own, allocated with new.
        kOwnsName = 2,
    };
    mutable std::uint8_t m_ownership = 0;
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

} // namespace XML
