#pragma once
// One attribute of an element as it stood in the document: the name lower-cased by the parser,
// the value raw (quotes removed, entities left as written). Both texts are borrowed: a parsed
// attribute's live in the document's arena, a hand-added one's in its element, so reading a
// feed's attributes allocates nothing and tearing them down frees nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace XML {

class Attribute {
public:
    Attribute() = default;
    Attribute(std::string_view name, std::string_view value) : m_name(name), m_value(value) {}

    std::string_view Name() const { return m_name; }
    std::string_view Value() const { return m_value; }

private:
    std::string_view m_name;
    std::string_view m_value;
};

// The attributes of one element; duplicate names stay, in document order, and look-ups find
// the first. Borrowed from the element: valid while it lives and gets no attribute added.
class AttributeList {
public:
    AttributeList() = default;
    AttributeList(const Attribute* data, std::size_t size)
        : m_data(data), m_size(static_cast<std::uint32_t>(size)) {}

    const Attribute* begin() const { return m_data; }
    const Attribute* end() const { return m_data + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Attribute& operator[](std::size_t index) const { return m_data[index]; }

private:
    const Attribute* m_data = nullptr;
    std::uint32_t m_size = 0;
};

} // namespace XML
