#include "foundation/HeaderFolder.h"

#include "foundation/Charset.h"

namespace {

// "=?utf-8?B?" and "?=" around the base64 text of an encoded word.
const char kWordStart[] = "=?utf-8?B?";
constexpr std::size_t kWordOverhead = sizeof kWordStart - 1 + 2;

std::string Base64(const std::string& bytes) {
    static const char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kTable[(v >> 18) & 63];
        out += kTable[(v >> 12) & 63];
        out += kTable[(v >> 6) & 63];
        out += kTable[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kTable[(v >> 18) & 63];
        out += kTable[(v >> 12) & 63];
        out += rest == 2 ? kTable[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The bytes an encoded word can carry in `room` characters.
std::size_t WordBytes(std::size_t room) {
    return room < kWordOverhead ? 0 : (room - kWordOverhead) / 4 * 3;
}

// The end of the whole characters from `at` that fit in `bytes`.
std::size_t WholeCharacters(const std::string& text, std::size_t at, std::size_t bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t end = at;
    while (end < text.size()) {
        std::size_t consumed = 1;
        DecodeUtf8Char(data + end, text.size() - end, consumed);
        if (end + consumed - at > bytes)
            break;
        end += consumed;
    }
    return end;
}

} // namespace

void CHeaderFolder::Fold() {
    m_value += "\r\n";
    m_column = 0;
}

void CHeaderFolder::Piece(const std::string& piece) {
    // A line of blanks alone would be no line at all to a reader, so an empty piece (a
    // doubled blank of the text) never starts one.
    if (!piece.empty() && !m_value.empty() && m_column + 1 + piece.size() > kMaxLine)
        Fold();
    m_value += ' ';
    m_value += piece;
    m_column += 1 + piece.size();
}

void CHeaderFolder::Text(const std::string& text) {
    bool plain = text.find("=?") == std::string::npos;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f)
            plain = false;
    }
    std::size_t start = 0;
    while (plain && start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        if (1 + end - start > kMaxLine)
            plain = false;
        start = end + 1;
    }
    if (!plain) {
        Words(text);
        return;
    }
    start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        Piece(text.substr(start, end - start));
        start = end + 1;
    }
}

void CHeaderFolder::Words(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t room = m_column + 1 < kMaxLine ? kMaxLine - m_column - 1 : 0;
        std::size_t end = WholeCharacters(text, at, WordBytes(room));
        if (end == at && m_column > 0) {
            Fold();
            end = WholeCharacters(text, at, WordBytes(kMaxLine - 1));
        }
        if (end == at)
            end = at + 1;
        // A word that cannot take the rest ends after a blank of the text where it has one:
        // some readers put a blank between two encoded words of a name, and a name cut
        // inside a word would read as two words there.
        if (end < text.size()) {
            const std::size_t blank = text.rfind(' ', end - 1);
            if (blank != std::string::npos && blank > at)
                end = blank + 1;
        }
        const std::string word = kWordStart + Base64(text.substr(at, end - at)) + "?=";
        m_value += ' ';
        m_value += word;
        m_column += 1 + word.size();
        at = end;
    }
}
