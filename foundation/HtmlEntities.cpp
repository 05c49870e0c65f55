#include "foundation/HtmlEntities.h"

#include <cstring>

namespace HTML {

namespace {

struct NamedEntity {
    const char* name; // between "&" and ";"
    std::size_t length;
    const char* replacement;
};

constexpr NamedEntity kNamed[] = {
    {"lt", 2, "<"},     {"gt", 2, ">"},     {"amp", 3, "&"},     {"apos", 4, "'"},
    {"quot", 4, "\""},  {"nbsp", 4, " "},   {"laquo", 5, "\""},  {"raquo", 5, "\""},
    {"bdquo", 5, "\""}, {"ldquo", 5, "\""}, {"euro", 4, "\x80"}, {"hellip", 6, "..."},
};

constexpr std::size_t kLongestName = 6;

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads "&#ddd;" or "&#xhh;" at text[0]. Returns the length of the reference (0 when it is not
// a complete one) and the code point, capped so that long digit runs cannot overflow.
std::size_t ReadNumeric(const char* text, std::size_t length, unsigned long& codePoint) {
    std::size_t i = 2; // past "&#"
    bool hex = false;
    if (i < length && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    }
    std::size_t digitsStart = i;
    unsigned long value = 0;
    for (; i < length; ++i) {
        int d = DigitValue(text[i], hex);
        if (d < 0)
            break;
        if (value <= 0x10FFFF)
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    }
    if (i == digitsStart || i >= length || text[i] != ';')
        return 0;
    codePoint = value;
    return i + 1;
}

} // namespace

std::size_t DecodeEntities(char* text, std::size_t length) {
    std::size_t out = 0;
    std::size_t in = 0;
    while (in < length) {
        const void* amp = std::memchr(text + in, '&', length - in);
        std::size_t next =
            amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - text) : length;
        if (out != in)
            std::memmove(text + out, text + in, next - in);
        out += next - in;
        in = next;
        if (in >= length)
            break;

        const char* at = text + in;
        std::size_t rest = length - in;
        if (rest > 2 && at[1] == '#') {
            unsigned long cp = 0;
            std::size_t used = ReadNumeric(at, rest, cp);
            if (used != 0) {
                const char* replacement = nullptr;
                char single[2] = {0, 0};
                bool known = true;
                if (cp < 0x20 && cp != '\t' && cp != '\r' && cp != '\n') {
                    replacement = "";
                } else if (cp < 256) {
                    single[0] = static_cast<char>(static_cast<unsigned char>(cp));
                } else if (cp == 0x2013) {
                    replacement = "-";
                } else if (cp == 0x2018 || cp == 0x2019) {
                    replacement = "'";
                } else if (cp == 0x201C || cp == 0x201D) {
                    replacement = "\"";
                } else if (cp == 0x2026) {
                    replacement = "...";
                } else {
                    known = false;
                }
                if (known) {
                    if (replacement == nullptr) {
                        text[out++] = single[0];
                    } else {
                        std::size_t n = std::strlen(replacement);
                        std::memcpy(text + out, replacement, n); // n <= used: never overtakes
                        out += n;
                    }
                    in += used;
                    continue;
                }
            }
        } else if (rest > 2) {
            std::size_t limit = rest - 1 < kLongestName + 1 ? rest - 1 : kLongestName + 1;
            const void* semi = std::memchr(at + 1, ';', limit);
            if (semi) {
                std::size_t nameLength =
                    static_cast<std::size_t>(static_cast<const char*>(semi) - (at + 1));
                bool matched = false;
                for (const NamedEntity& e : kNamed) {
                    if (e.length == nameLength && std::memcmp(e.name, at + 1, nameLength) == 0) {
                        std::size_t n = std::strlen(e.replacement);
                        std::memcpy(text + out, e.replacement, n);
                        out += n;
                        in += nameLength + 2;
                        matched = true;
                        break;
                    }
                }
                if (matched)
                    continue;
            }
        }
        text[out++] = '&';
        ++in;
    }
    return out;
}

void DecodeEntities(std::string& text) {
    if (text.empty() || text.find('&') == std::string::npos)
        return;
    text.resize(DecodeEntities(&text[0], text.size()));
}

std::string EncodeEntities(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace HTML
