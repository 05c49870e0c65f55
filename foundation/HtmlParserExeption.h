#pragma once
// Thrown by the HTML cursor when a construct runs past the end of the text. The parser catches
// it where a construct ends, so it never leaves HTML::NodeList::Parse.
#include <cstddef>

namespace HTML {

class ParserExeption {
public:
    explicit ParserExeption(std::size_t position, int code = 1)
        : m_position(position), m_code(code) {}
    std::size_t GetPosition() const { return m_position; }
    int GetCode() const { return m_code; }

private:
    std::size_t m_position;
    int m_code;
};

} // namespace HTML
