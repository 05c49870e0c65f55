#include "plugins/MimeWords.h"

#include "foundation/Charset.h"

#include <cctype>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The next "?B?" or "?Q?" (either case) after `from`; `kind` gets 'B' or 'Q'.
std::string::size_type FindMarker(const std::string& text, std::string::size_type from,
                                  char& kind) {
    for (std::string::size_type i = from; i + 2 < text.size(); ++i) {
        if (text[i] != '?' || text[i + 2] != '?')
            continue;
        const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        if (k == 'B' || k == 'Q') {
            kind = k;
            return i;
        }
    }
    return std::string::npos;
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

std::string DecodeBase64Word(const std::string& text) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int v = Base64Value(c);
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

std::string DecodeQuotedWord(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                ++i; // dropped together with the character after it
            }
        } else if (c == '_') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string DecodeMimeWords(const std::string& text) {
    std::string out;
    std::string::size_type pos = 0;
    bool afterWord = false;
    while (pos < text.size()) {
        const std::string::size_type start = text.find("=?", pos);
        char kind = 0;
        const std::string::size_type marker =
            start == std::string::npos ? std::string::npos : FindMarker(text, start + 2, kind);
        const std::string::size_type end =
            marker == std::string::npos ? std::string::npos : text.find("?=", marker + 3);
        if (end == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        const std::string between = text.substr(pos, start - pos);
        if (!(afterWord && IsBlank(between)))
            out += between;
        const std::string charset = Lower(text.substr(start + 2, marker - start - 2));
        const std::string word = text.substr(marker + 3, end - marker - 3);
        std::string decoded = kind == 'B' ? DecodeBase64Word(word) : DecodeQuotedWord(word);
        if (charset == "koi8-r")
            ConvertKoi8rToCp1251(decoded);
        out += decoded;
        pos = end + 2;
        afterWord = true;
    }
    return out;
}
