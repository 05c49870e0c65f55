#include "foundation/HtmlEntities.h"

#include "foundation/Charset.h"
#include "foundation/MarkupEscape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace HTML {

namespace {

// Names whose character the program writes as ASCII whatever the code page: the markup
// characters, and the typographic quotes, dash and ellipsis, folded as their numeric forms are.
struct FoldedEntity {
    std::string_view name; // between "&" and ";"
    std::string_view replacement;
};

constexpr FoldedEntity kFolded[] = {
    {"lt", "<"},     {"gt", ">"},     {"amp", "&"},    {"apos", "'"},
    {"quot", "\""},  {"nbsp", " "},   {"laquo", "\""}, {"raquo", "\""},
    {"bdquo", "\""}, {"ldquo", "\""}, {"rdquo", "\""}, {"lsquo", "'"},
    {"rsquo", "'"},  {"sbquo", "'"},  {"ndash", "-"},  {"hellip", "..."},
};

struct NamedCharacter {
    std::string_view name;
    char32_t codePoint;
};

constexpr NamedCharacter kNamed[] = {
#include "foundation/HtmlEntityNames.inc"
};

constexpr std::size_t kLongestName = 8; // "thetasym"

const FoldedEntity* FindFolded(std::string_view name) {
    for (const FoldedEntity& e : kFolded) {
        if (name == e.name)
            return &e;
    }
    return nullptr;
}

// The code point of a named reference, or 0 when the name is none of HTML's.
char32_t NamedCodePoint(std::string_view name) {
    const NamedCharacter* end = kNamed + sizeof(kNamed) / sizeof(kNamed[0]);
    const NamedCharacter* at =
        std::lower_bound(kNamed, end, name, [](const NamedCharacter& e, std::string_view key) {
            return e.name < key;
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

namespace {

// "&lt;", "&gt;", "&amp;", "&quot;" and "&apos;" at `at`, which escaped HTML is full of, read
// without a look-up: the length of the reference (0 when it is none of them) and its character.
std::size_t ReadMarkupReference(const char* at, std::size_t rest, char& c) {
    if (rest >= 4 && at[2] == 't' && at[3] == ';') {
        if (at[1] == 'l') {
            c = '<';
            return 4;
        }
        if (at[1] == 'g') {
            c = '>';
            return 4;
        }
        return 0;
    }
    if (rest >= 5 && at[1] == 'a' && at[2] == 'm' && at[3] == 'p' && at[4] == ';') {
        c = '&';
        return 5;
    }
    if (rest >= 6 && at[5] == ';') {
        if (at[1] == 'q' && at[2] == 'u' && at[3] == 'o' && at[4] == 't') {
            c = '"';
            return 6;
        }
        if (at[1] == 'a' && at[2] == 'p' && at[3] == 'o' && at[4] == 's') {
            c = '\'';
            return 6;
        }
    }
    return 0;
}

// Any other reference at `at`: its length (0 when there is no complete, known one), its
// replacement written at `out` and the replacement's length in `written`. The replacement is
// never longer than the reference, so `out` may trail the reading in the same buffer.
std::size_t ReadOtherReference(const char* at, std::size_t rest, char* out, std::size_t& written) {
    if (rest <= 2)
        return 0;
    if (at[1] == '#') {
        unsigned long cp = 0;
        const std::size_t used = ReadCharacterReference(at, rest, cp);
        if (used == 0)
            return 0;
        std::string_view replacement;
        if (cp < 0x20 && cp != '\t' && cp != '\r' && cp != '\n') {
            replacement = "";
        } else if (cp < 0xA0) {
            out[0] = static_cast<char>(static_cast<unsigned char>(cp));
            written = 1;
            return used;
        } else if (cp == 0x2013) {
            replacement = "-";
        } else if (cp == 0x2018 || cp == 0x2019) {
            replacement = "'";
        } else if (cp == 0x201C || cp == 0x201D) {
            replacement = "\"";
        } else if (cp == 0x2026) {
            replacement = "...";
        } else if (cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
            out[0] = DisplayByte(static_cast<char32_t>(cp));
            written = 1;
            return used;
        } else {
            return 0;
        }
        std::memcpy(out, replacement.data(), replacement.size());
        written = replacement.size();
        return used;
    }
    // The name runs to the first ";" within the longest name's reach.
    const std::size_t limit = rest - 1 < kLongestName + 1 ? rest - 1 : kLongestName + 1;
    std::size_t nameLength = 0;
    while (nameLength < limit && at[1 + nameLength] != ';')
        ++nameLength;
    if (nameLength == limit)
        return 0;
    const std::string_view name(at + 1, nameLength);
    if (const FoldedEntity* folded = FindFolded(name)) {
        std::memcpy(out, folded->replacement.data(), folded->replacement.size());
        written = folded->replacement.size();
        return nameLength + 2;
    }
    if (const char32_t cp = NamedCodePoint(name)) {
        out[0] = DisplayByte(cp);
        written = 1;
        return nameLength + 2;
    }
    return 0;
}

// Where the first "&" of eight bytes (as they lie in memory) is: 0 to 7, 8 when there is
// none, 9 when there is one but the machine does not tell where cheaply.
std::size_t FirstAmpersand(std::uint64_t bytes) {
    // A zero byte of bytes ^ "&&&&&&&&" raises its flag; no flag is raised below the first.
    const std::uint64_t x = bytes ^ 0x2626262626262626ull;
    const std::uint64_t flags = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
    if (flags == 0)
        return 8;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return static_cast<std::size_t>(__builtin_ctzll(flags)) / 8;
#else
    return 9;
#endif
}

// Decodes text[first..] in place, where text[first] is the first "&": the text only shrinks,
// so what is written never overtakes what is still to be read.
std::size_t DecodeFrom(char* text, std::size_t length, std::size_t first) {
    std::size_t out = first;
    std::size_t in = first;
    while (in < length) {
        // text[in] is an "&".
        const char* at = text + in;
        const std::size_t rest = length - in;
        char c = 0;
        std::size_t used = ReadMarkupReference(at, rest, c);
        if (used != 0) {
            text[out++] = c;
        } else {
            std::size_t written = 0;
            used = ReadOtherReference(at, rest, text + out, written);
            if (used != 0) {
                out += written;
            } else {
                text[out++] = '&';
                used = 1;
            }
        }
        in += used;
        // The text up to the next "&". Escaped markup has one every few bytes: the first
        // bytes are looked at eight at a time before the rest is searched.
        const std::size_t near = length - in < 64 ? length : in + 64;
        while (in + 8 <= near) {
            std::uint64_t bytes;
            std::memcpy(&bytes, text + in, 8);
            const std::size_t amp = FirstAmpersand(bytes);
            if (amp == 8) {
                // Read before written: the eight bytes may overlap where they go.
                std::memcpy(text + out, &bytes, 8);
                in += 8;
                out += 8;
                continue;
            }
            // Once the text has shrunk by eight bytes, all eight can be written: the bytes
            // past the "&" land only where the reading has already been.
            if (amp < 8 && in - out >= 8) {
                std::memcpy(text + out, &bytes, 8);
                in += amp;
                out += amp;
            }
            break;
        }
        while (in < near && text[in] != '&')
            text[out++] = text[in++];
        if (in == near && in < length) {
            const void* amp = std::memchr(text + in, '&', length - in);
            const std::size_t next =
                amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - text) : length;
            std::memmove(text + out, text + in, next - in);
            out += next - in;
            in = next;
        }
    }
    return out;
}

} // namespace

std::size_t DecodeEntities(char* text, std::size_t length) {
    if (!text || length == 0)
        return length;
    const void* amp = std::memchr(text, '&', length);
    if (!amp)
        return length;
    return DecodeFrom(text, length, static_cast<std::size_t>(static_cast<const char*>(amp) - text));
}

void DecodeEntities(std::string& text) {
    const std::size_t first = text.find('&');
    if (first == std::string::npos)
        return;
    text.resize(DecodeFrom(&text[0], text.size(), first));
}

std::string EncodeEntities(const std::string& text) {
    return EscapeMarkup(text, ESCAPE_AMP | ESCAPE_LT | ESCAPE_GT | ESCAPE_QUOT);
}

} // namespace HTML
