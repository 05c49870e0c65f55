/*
 * Tears down a subtree without recursion, adds children, looks up children and attributes by name,
 * and turns attribute text into bool or int. It also stores attributes added by hand and writes
 * the element back out as text. Look-ups return the shared null node or a null pointer instead of
 * failing. Hand-made nodes and hand-added attributes are listed with the arena so they are freed
 * when it goes, while parsed nodes are left to its pages.
 */
#include "foundation/XmlElement.h"

#include "foundation/XmlArena.h"
#include "foundation/XmlLeafNode.h"

#include <climits>

namespace XML {

Element::~Element() {
    // Children are released deepest first without recursion, so even a tree built by hand
    // deeper than the parser allows cannot exhaust the stack here. The nodes still to release
    // are chained through their own sibling links: releasing a tree allocates nothing.
    Node* pending = m_children.Detach();
    // Take A with children B (holding C and D) and E: B is taken, D's link is set to E, and the
    // chain becomes C, D, E, so B's subtree is handled before B's next sibling. B's list is
    // emptied before B is released, so B's own destructor finds no children.
    while (pending != nullptr) {
        Node* node = pending;
        pending = node->m_next;
        if (node->m_isElement) {
            auto* element = static_cast<Element*>(node);
            if (!element->m_children.empty()) {
                Node* last = element->m_children.back();
                last->m_next = pending;
                pending = element->m_children.Detach();
            }
        }
        Release(node);
    }
}

bool Element::AddChild(Node* node) {
    if (node == nullptr) {
        return false;
    }
    // A hand-made node added to a parsed element is listed with the arena, which deletes it. An
    // element made by hand owns its children through its destructor instead.
    if (m_arena != nullptr && node->m_arena == nullptr) {
        m_arena->Keep(node);
    }
    m_children.PushBack(node);
    return true;
}

void Element::FindChildren(const std::string& name, NodeList& out) const {
    out.clear();
    for (const auto& child : m_children) {
        if (child->GetName() == name) {
            out.push_back(child);
        }
    }
}

const ChildList* Element::GetChildren() const {
    return m_children.empty() ? nullptr : &m_children;
}

// Visits depth first, parent before children, and appends to out without clearing it, unlike
// FindChildren; the recursion goes as deep as the tree.
void Element::FindDescendants(const std::string& name, NodeList& out) {
    if (*m_name == name) {
        out.push_back(this);
    }
    for (const auto& child : m_children) {
        child->FindDescendants(name, out);
    }
}

Node* Element::FindChildNs(const std::string& name, const std::string& prefix,
                           bool ignoreCase) const {
    Node* found = FindChild(name, ignoreCase);
    if (found->IsNull() && !prefix.empty()) {
        // For name "title" and prefix "dc" the second try is "dc:title".
        found = FindChild(prefix + ":" + name, ignoreCase);
    }
    return found;
}

Node* Element::FindChild(const std::string& name, bool ignoreCase) const {
    for (const auto& child : m_children) {
        if (NamesEqual(child->GetName(), name, ignoreCase)) {
            return child;
        }
    }
    return &g_NullNode;
}

Node* Element::GetChild(const std::string& name, int index) const {
    int seen = 0;
    for (const auto& child : m_children) {
        if (child->GetName() == name) {
            // index counts exact matches from zero, so 0 gives the first; a negative index also
            // gives the first.
            if (seen >= index) {
                return child;
            }
            ++seen;
        }
    }
    return &g_NullNode;
}

const AttributeList* Element::GetAttributes() const {
    return m_attributes.empty() ? nullptr : &m_attributes;
}

const Attribute* Element::FindAttribute(std::string_view name) const {
    for (const Attribute& attribute : m_attributes) {
        if (attribute.Name() == name) {
            return &attribute;
        }
    }
    return nullptr;
}

std::string_view Element::GetAttributeView(std::string_view name) const {
    const Attribute* attribute = FindAttribute(name);
    return attribute ? attribute->Value() : std::string_view();
}

bool Element::GetAttributeBool(const std::string& name, bool def) const {
    const Attribute* attribute = FindAttribute(name);
    // Only the exact text "true" counts; "TRUE" or "1" give false, not def.
    return attribute ? attribute->Value() == "true" : def;
}

int Element::GetAttributeInt(const std::string& name, int def) const {
    const Attribute* attribute = FindAttribute(name);
    if (!attribute) {
        return def;
    }
    const std::string_view text = attribute->Value();
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Saturates instead of overflowing on an absurd number in a hostile file.
    long long magnitude = 0;
    // Reading stops at the first non-digit, so "  -12abc" gives -12, and a present attribute with
    // no digits gives 0 rather than def.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Capping one past INT_MAX keeps INT_MIN reachable with a minus sign; any larger positive
        // number becomes INT_MAX below.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            magnitude = static_cast<long long>(INT_MAX) + 1;
        }
    }
    long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX) {
        result = INT_MAX;
    }
    return static_cast<int>(result);
}

void Element::AddAttribute(std::string name, std::string value) {
    // Listed with the arena so that this element's destructor, and with it the owned storage's, is
    // run.
    KeepWithArena();
    if (!m_ownAttributes) {
        m_ownAttributes = std::make_unique<OwnedAttributes>();
        // The parsed ones keep pointing into the arena, which outlives the element.
        m_ownAttributes->list.assign(m_attributes.begin(), m_attributes.end());
    }
    OwnedAttributes& own = *m_ownAttributes;
    own.texts.push_front(std::move(name));
    // The views point into the list's nodes, which never move; the vector's data may move, so
    // m_attributes is re-pointed each time and an AttributeList taken earlier no longer holds.
    const std::string_view nameView = own.texts.front();
    own.texts.push_front(std::move(value));
    own.list.emplace_back(nameView, own.texts.front());
    m_attributes = AttributeList(own.list.data(), own.list.size());
}

std::string Element::ToXml(bool newlines, int depth) const {
    std::string out;
    AppendXml(out, newlines, depth);
    return out;
}

void Element::AppendXml(std::string& out, bool newlines, int depth) const {
    out += '<';
    out += *m_name;
    for (const auto& attribute : m_attributes) {
        out += ' ';
        out += attribute.Name();
        out += "=\"";
        out += attribute.Value();
        out += '"';
    }
    const std::string_view value = GetValueView();
    // With neither value nor children the element closes itself, as in "<a/>".
    if (value.empty() && m_children.empty()) {
        out += "/>";
        if (newlines) {
            out += '\n';
        }
        return;
    }
    out += '>';
    if (newlines) {
        out += '\n';
    }
    // A non-empty value wins, and the children are then not written.
    if (!value.empty()) {
        out += value;
    } else {
        for (const auto& child : m_children) {
            AppendNode(out, *child, newlines, depth + 1);
        }
    }
    out += "</";
    out += *m_name;
    out += '>';
    if (newlines) {
        out += '\n';
    }
}

std::string Element::GetInnerXml() const {
    std::string out(GetValueView());
    for (const auto& child : m_children) {
        AppendNode(out, *child, false, 0);
    }
    return out;
}

void Element::AppendNode(std::string& out, const Node& node, bool newlines, int depth) {
    // Elements append in place to the one string; other nodes go through their virtual ToXml.
    if (node.m_isElement) {
        static_cast<const Element&>(node).AppendXml(out, newlines, depth);
    } else {
        out += node.ToXml(newlines, depth);
    }
}

} // namespace XML
