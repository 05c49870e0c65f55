#pragma once
// Writes the value of one mail header field piece by piece, each piece after a blank, and
// breaks the line before a piece that would carry it past 76 characters, so every line of the
// field, its name included, stays within what RFC 5322 and RFC 2047 allow. Text outside
// printable ASCII becomes UTF-8 encoded words, each sized to the room left on its line and
// never splitting a character. The texts given are UTF-8 on one line (no control characters).
#include <cstddef>
#include <string>

class CHeaderFolder {
public:
    // `column`: the width already taken on the first line ("Subject:" takes 8).
    explicit CHeaderFolder(std::size_t column) : m_column(column) {}

    // A piece that is never split (an address, a quoted name).
    void Piece(const std::string& piece);
    // Free text: as it stands, broken at its blanks, when it is printable ASCII whose words
    // fit a line; else encoded words.
    void Text(const std::string& text);
    // The text as encoded words.
    void Words(const std::string& text);

    // Everything written: each piece after its blank, line breaks as CRLF and a blank.
    const std::string& Value() const { return m_value; }

    static constexpr std::size_t kMaxLine = 76;

private:
    void Fold();

    std::string m_value;
    std::size_t m_column;
};
