#pragma once
// A read position over an HTML text. Every step past the end throws HTML::ParserExeption,
// which ends the construct being read.
#include "foundation/HtmlParserExeption.h"

#include <cstddef>
#include <cstring>

namespace HTML {

// Blanks between tag parts. Tab and form feed count too: a browser takes them as blanks, so
// "<img\tonerror=...>" must not pass as one long tag name.
inline bool IsHtmlBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f';
}

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

class Cursor {
public:
    Cursor(const char* text, std::size_t length)
        : m_begin(text), m_pos(text), m_end(text + length) {}

    bool AtEnd() const { return m_pos >= m_end; }
    std::size_t Position() const { return static_cast<std::size_t>(m_pos - m_begin); }
    std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_pos); }
    const char* Here() const { return m_pos; }
    const char* End() const { return m_end; }

    char Peek() const {
        if (m_pos >= m_end)
            Fail();
        return *m_pos;
    }
    // The byte at an offset from here, or 0 past the end (looking ahead never throws).
    char PeekAt(std::size_t offset) const { return offset < Remaining() ? m_pos[offset] : '\0'; }
    bool LooksAt(const char* literal, std::size_t length) const {
        return Remaining() >= length && std::memcmp(m_pos, literal, length) == 0;
    }
    void Advance(std::size_t count = 1) {
        if (count > Remaining())
            Fail();
        m_pos += count;
    }
    void MoveTo(const char* position) {
        if (position > m_end)
            Fail();
        m_pos = position;
    }
    void SkipBlanks() {
        while (m_pos < m_end && IsHtmlBlank(*m_pos))
            ++m_pos;
        if (m_pos >= m_end)
            Fail();
    }
    // Moves onto the next occurrence of the byte; throws when there is none.
    void SkipTo(char c) {
        const void* found = std::memchr(m_pos, c, Remaining());
        if (!found) {
            m_pos = m_end;
            Fail();
        }
        m_pos = static_cast<const char*>(found);
    }
    [[noreturn]] void Fail() const { throw ParserExeption(Position()); }
    // The construct runs to the end of the text.
    [[noreturn]] void FailAtEnd() {
        m_pos = m_end;
        Fail();
    }

private:
    const char* m_begin;
    const char* m_pos;
    const char* m_end;
};

} // namespace HTML
