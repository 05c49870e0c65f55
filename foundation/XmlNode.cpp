#include "foundation/XmlNode.h"

#include "foundation/XmlArena.h"
#include "foundation/XmlElement.h"

#include <cstring>

namespace XML {

namespace {

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool OwnsMemory(const std::string& text) {
    static const std::size_t local = std::string().capacity();
    return text.capacity() > local;
}

} // namespace

void Node::SetName(std::string name) {
    if (!IsNull()) {
        m_name = std::move(name);
        NoteOwnMemory();
    }
}

void Node::SetValue(std::string value, int cdataFlag) {
    if (!IsNull()) {
        m_value = std::move(value);
        m_rawValue = nullptr;
        m_cdata = cdataFlag;
        NoteOwnMemory();
    }
}

void Node::NoteOwnMemory() const {
    if (OwnsMemory(m_name) || OwnsMemory(m_value)) {
        KeepWithArena();
    }
}

void Node::KeepWithArena() const {
    if (m_arena != nullptr && !m_kept) {
        m_arena->Keep(const_cast<Node*>(this));
        m_kept = true;
    }
}

void Node::ReleaseKept(Node* node) {
    if (node->m_arena == nullptr) {
        // Made by hand and added to an arena's node: it owns its children.
        delete node;
        return;
    }
    if (node->m_isElement) {
        static_cast<Element*>(node)->m_children.Detach();
    }
    node->~Node();
}

void Node::MakeValue() const {
    m_value.assign(m_rawValue, m_rawSize);
    m_rawValue = nullptr;
    NoteOwnMemory();
}

void Node::Release(Node* node) {
    if (node == nullptr) {
        return;
    }
    if (node->m_arena == nullptr) {
        delete node;
    }
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

Node* Node::FindChildNoCase(const std::string& name) const {
    return FindChild(name, true);
}

bool NamesEqual(const std::string& a, const std::string& b, bool ignoreCase) {
    if (a.size() != b.size()) {
        return false;
    }
    if (!ignoreCase) {
        return std::memcmp(a.data(), b.data(), a.size()) == 0;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace XML
