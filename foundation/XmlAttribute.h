#pragma once
// One attribute of an element as it stood in the document: the name lower-cased by the parser,
// the value raw (quotes removed, entities left as written).
#include <string>
#include <utility>
#include <vector>

namespace XML {

struct Attribute {
    Attribute() = default;
    Attribute(std::string name, std::string value)
        : m_name(std::move(name)), m_value(std::move(value)) {}

    std::string m_name;
    std::string m_value;
};

// Duplicate names stay, in document order; look-ups find the first.
typedef std::vector<Attribute> AttributeList;

} // namespace XML
