#include "foundation/HtmlEntities.h"

#include "foundation/Charset.h"
#include "foundation/MarkupEscape.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace HTML {

namespace {

// Names whose character the program writes as ASCII whatever the code page: the markup
// characters, and the typographic quotes, dash and ellipsis, folded as their numeric forms are.
struct FoldedEntity {
    const char* name; // between "&" and ";"
    const char* replacement;
};

constexpr FoldedEntity kFolded[] = {
    {"lt", "<"},     {"gt", ">"},     {"amp", "&"},    {"apos", "'"},
    {"quot", "\""},  {"nbsp", " "},   {"laquo", "\""}, {"raquo", "\""},
    {"bdquo", "\""}, {"ldquo", "\""}, {"rdquo", "\""}, {"lsquo", "'"},
    {"rsquo", "'"},  {"sbquo", "'"},  {"ndash", "-"},  {"hellip", "..."},
};

struct NamedCharacter {
    const char* name;
    char32_t codePoint;
};

constexpr NamedCharacter kNamed[] = {
#include "foundation/HtmlEntityNames.inc"
};

constexpr std::size_t kLongestName = 8; // "thetasym"

const char* FoldedReplacement(std::string_view name) {
    for (const FoldedEntity& e : kFolded) {
        if (name == e.name)
            return e.replacement;
    }
    return nullptr;
}

// The code point of a named reference, or 0 when the name is none of HTML's.
char32_t NamedCodePoint(std::string_view name) {
    const NamedCharacter* end = kNamed + sizeof(kNamed) / sizeof(kNamed[0]);
    const NamedCharacter* at =
        std::lower_bound(kNamed, end, name, [](const NamedCharacter& e, std::string_view key) {
            return std::string_view(e.name) < key;
        });
    return at != end && name == at->name ? at->codePoint : 0;
}

// A character past ASCII as one byte of the code page texts are shown in; a blank where that
// code page has none, as for any text converted into it.
char DisplayByte(char32_t cp) {
    return static_cast<char>(UnicodeToCodePage(cp, GetDisplayCharset()));
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::size_t ReadCharacterReference(const char* text, std::size_t length, unsigned long& codePoint) {
    if (length < 3 || text[0] != '&' || text[1] != '#')
        return 0;
    std::size_t i = 2; // past "&#"
    bool hex = false;
    if (text[i] == 'x' || text[i] == 'X') {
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
            std::size_t used = ReadCharacterReference(at, rest, cp);
            if (used != 0) {
                const char* replacement = nullptr;
                char single[2] = {0, 0};
                bool known = true;
                if (cp < 0x20 && cp != '\t' && cp != '\r' && cp != '\n') {
                    replacement = "";
                } else if (cp < 0xA0) {
                    single[0] = static_cast<char>(static_cast<unsigned char>(cp));
                } else if (cp == 0x2013) {
                    replacement = "-";
                } else if (cp == 0x2018 || cp == 0x2019) {
                    replacement = "'";
                } else if (cp == 0x201C || cp == 0x201D) {
                    replacement = "\"";
                } else if (cp == 0x2026) {
                    replacement = "...";
                } else if (cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
                    single[0] = DisplayByte(static_cast<char32_t>(cp));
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
                const std::size_t nameLength =
                    static_cast<std::size_t>(static_cast<const char*>(semi) - (at + 1));
                const std::string_view name(at + 1, nameLength);
                if (const char* folded = FoldedReplacement(name)) {
                    const std::size_t n = std::strlen(folded); // never longer than the name
                    std::memcpy(text + out, folded, n);
                    out += n;
                    in += nameLength + 2;
                    continue;
                }
                if (const char32_t cp = NamedCodePoint(name)) {
                    text[out++] = DisplayByte(cp);
                    in += nameLength + 2;
                    continue;
                }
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
    return EscapeMarkup(text, ESCAPE_AMP | ESCAPE_LT | ESCAPE_GT | ESCAPE_QUOT);
}

} // namespace HTML
