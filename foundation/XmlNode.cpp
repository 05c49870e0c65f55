#include "foundation/XmlNode.h"

#include "foundation/XmlArena.h"
#include "foundation/XmlElement.h"

#include <cstring>
#include <new>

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

Node::Node(std::string name) {
    if (!name.empty()) {
        m_name = new std::string(std::move(name));
        m_ownership |= kOwnsName;
    }
}

Node::~Node() {
    if (m_valueMade) {
        if (m_arena != nullptr) {
            // Its place is the arena's; only the text it may have allocated is freed here.
            m_text.value->~basic_string();
        } else {
            delete m_text.value;
        }
    }
    if ((m_ownership & kOwnsName) != 0) {
        delete m_name;
    }
}

const std::string& Node::EmptyText() {
    static const std::string empty;
    return empty;
}

void Node::SetName(std::string name) {
    if (IsNull()) {
        return;
    }
    if ((m_ownership & kOwnsName) != 0) {
        // Allocated by this node, so never one of the shared names.
        *const_cast<std::string*>(m_name) = std::move(name);
    } else {
        m_name = new std::string(std::move(name));
        m_ownership |= kOwnsName;
    }
    NoteOwnMemory();
}

void Node::SetValue(std::string value, int cdataFlag) {
    if (IsNull()) {
        return;
    }
    ValueString() = std::move(value);
    m_cdata = cdataFlag != 0 ? 1 : 0;
    NoteOwnMemory();
}

void Node::SetRawValue(const char* text, std::size_t size) {
    if (m_valueMade || size != static_cast<std::uint32_t>(size)) {
        // A node that has a string keeps it; a text too long to be told by the size kept
        // beside it (only on a 64-bit build) gets one.
        ValueString().assign(text, size);
        NoteOwnMemory();
        return;
    }
    m_text.raw = text;
    m_rawSize = static_cast<std::uint32_t>(size);
}

std::string& Node::ValueString() const {
    if (!m_valueMade) {
        m_text.value = m_arena != nullptr ? new (m_arena->Allocate(sizeof(std::string)))
                                                std::string()
                                          : new std::string();
        m_valueMade = true;
    }
    return *m_text.value;
}

void Node::NoteOwnMemory() const {
    // A value string in the arena needs its destructor run only when its text outgrew it.
    if ((m_ownership & kOwnsName) != 0 || (m_valueMade && OwnsMemory(*m_text.value))) {
        KeepWithArena();
    }
}

void Node::KeepWithArena() const {
    if (m_arena != nullptr && (m_ownership & kKept) == 0) {
        m_arena->Keep(const_cast<Node*>(this));
        m_ownership |= kKept;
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
    const char* raw = m_text.raw;
    ValueString().assign(raw, m_rawSize);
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
