#pragma once
// Base of every node of the XML tree. Look-ups never fail: a name that is not there gives the
// shared null node (XML::g_NullNode), so callers chain them and test IsNull once at the end.
#include "foundation/XmlAttribute.h"

#include <memory>
#include <string>
#include <vector>

namespace XML {

class Node;
// Nodes found by a search; borrowed from the tree.
typedef std::vector<Node*> NodeList;
// The children an element owns, in document order.
typedef std::vector<std::unique_ptr<Node>> ChildList;

class Node {
public:
    Node() = default;
    explicit Node(std::string name) : m_name(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    const std::string& GetName() const { return m_name; }
    const std::string& GetValue() const { return m_value; }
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

protected:
    friend class Parser;
    friend class Element;

    std::string m_name;
    std::string m_value;
    int m_cdata = 0;
    // Lets the tree be walked without recursion or a cast per node.
    bool m_isElement = false;
};

// Byte compare, or ASCII compare ignoring case.
bool NamesEqual(const std::string& a, const std::string& b, bool ignoreCase);
// The empty text that failed attribute look-ups refer to.
const std::string& EmptyText();

} // namespace XML
