#include "foundation/XmlNode.h"

#include <cstring>

namespace XML {

namespace {

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

void Node::SetName(std::string name) {
    if (!IsNull()) {
        m_name = std::move(name);
    }
}

void Node::SetValue(std::string value, int cdataFlag) {
    if (!IsNull()) {
        m_value = std::move(value);
        m_rawValue = nullptr;
        m_cdata = cdataFlag;
    }
}

void Node::MakeValue() const {
    m_value.assign(m_rawValue, m_rawSize);
    m_rawValue = nullptr;
}

void Node::Release(Node* node) {
    if (node == nullptr) {
        return;
    }
    if (node->m_inArena) {
        node->~Node();
    } else {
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
