#include "foundation/HtmlEntities.h"

#include "foundation/MarkupEscape.h"

#include <cstring>

namespace HTML {

namespace {

struct NamedEntity {
    const char* name; // between "&" and ";"
    std::size_t length;
    const char* replacement;
};

constexpr NamedEntity kNamed[] = {
    {"lt", 2, "<"},
    {"gt", 2, ">"},
    {"amp", 3, "&"},
    {"apos", 4, "'"},
    {"quot", 4, "\""},
    {"nbsp", 4, " "},
    {"laquo", 5, "\""},
    {"raquo", 5, "\""},
    {"bdquo", 5, "\""},
    {"ldquo", 5, "\""},
    {"euro", 4, "\x80"},
    {"hellip", 6, "..."},
    // The typographic quotes and the dash whose numeric forms are folded below decode the
    // same way when they come by name, and the Latin-1 names give the byte their numeric
    // form gives; otherwise a feed's "&rsquo;" or "&eacute;" showed up literally in titles.
    {"rdquo", 5, "\""},
    {"lsquo", 5, "'"},
    {"rsquo", 5, "'"},
    {"sbquo", 5, "'"},
    {"ndash", 5, "-"},
    {"iexcl", 5, "\xA1"},
    {"cent", 4, "\xA2"},
    {"pound", 5, "\xA3"},
    {"curren", 6, "\xA4"},
    {"yen", 3, "\xA5"},
    {"brvbar", 6, "\xA6"},
    {"sect", 4, "\xA7"},
    {"uml", 3, "\xA8"},
    {"copy", 4, "\xA9"},
    {"ordf", 4, "\xAA"},
    {"not", 3, "\xAC"},
    {"shy", 3, "\xAD"},
    {"reg", 3, "\xAE"},
    {"macr", 4, "\xAF"},
    {"deg", 3, "\xB0"},
    {"plusmn", 6, "\xB1"},
    {"sup2", 4, "\xB2"},
    {"sup3", 4, "\xB3"},
    {"acute", 5, "\xB4"},
    {"micro", 5, "\xB5"},
    {"para", 4, "\xB6"},
    {"middot", 6, "\xB7"},
    {"cedil", 5, "\xB8"},
    {"sup1", 4, "\xB9"},
    {"ordm", 4, "\xBA"},
    {"frac14", 6, "\xBC"},
    {"frac12", 6, "\xBD"},
    {"frac34", 6, "\xBE"},
    {"iquest", 6, "\xBF"},
    {"Agrave", 6, "\xC0"},
    {"Aacute", 6, "\xC1"},
    {"Acirc", 5, "\xC2"},
    {"Atilde", 6, "\xC3"},
    {"Auml", 4, "\xC4"},
    {"Aring", 5, "\xC5"},
    {"AElig", 5, "\xC6"},
    {"Ccedil", 6, "\xC7"},
    {"Egrave", 6, "\xC8"},
    {"Eacute", 6, "\xC9"},
    {"Ecirc", 5, "\xCA"},
    {"Euml", 4, "\xCB"},
    {"Igrave", 6, "\xCC"},
    {"Iacute", 6, "\xCD"},
    {"Icirc", 5, "\xCE"},
    {"Iuml", 4, "\xCF"},
    {"ETH", 3, "\xD0"},
    {"Ntilde", 6, "\xD1"},
    {"Ograve", 6, "\xD2"},
    {"Oacute", 6, "\xD3"},
    {"Ocirc", 5, "\xD4"},
    {"Otilde", 6, "\xD5"},
    {"Ouml", 4, "\xD6"},
    {"times", 5, "\xD7"},
    {"Oslash", 6, "\xD8"},
    {"Ugrave", 6, "\xD9"},
    {"Uacute", 6, "\xDA"},
    {"Ucirc", 5, "\xDB"},
    {"Uuml", 4, "\xDC"},
    {"Yacute", 6, "\xDD"},
    {"THORN", 5, "\xDE"},
    {"szlig", 5, "\xDF"},
    {"agrave", 6, "\xE0"},
    {"aacute", 6, "\xE1"},
    {"acirc", 5, "\xE2"},
    {"atilde", 6, "\xE3"},
    {"auml", 4, "\xE4"},
    {"aring", 5, "\xE5"},
    {"aelig", 5, "\xE6"},
    {"ccedil", 6, "\xE7"},
    {"egrave", 6, "\xE8"},
    {"eacute", 6, "\xE9"},
    {"ecirc", 5, "\xEA"},
    {"euml", 4, "\xEB"},
    {"igrave", 6, "\xEC"},
    {"iacute", 6, "\xED"},
    {"icirc", 5, "\xEE"},
    {"iuml", 4, "\xEF"},
    {"eth", 3, "\xF0"},
    {"ntilde", 6, "\xF1"},
    {"ograve", 6, "\xF2"},
    {"oacute", 6, "\xF3"},
    {"ocirc", 5, "\xF4"},
    {"otilde", 6, "\xF5"},
    {"ouml", 4, "\xF6"},
    {"divide", 6, "\xF7"},
    {"oslash", 6, "\xF8"},
    {"ugrave", 6, "\xF9"},
    {"uacute", 6, "\xFA"},
    {"ucirc", 5, "\xFB"},
    {"uuml", 4, "\xFC"},
    {"yacute", 6, "\xFD"},
    {"thorn", 5, "\xFE"},
    {"yuml", 4, "\xFF"},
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
    return EscapeMarkup(text, ESCAPE_AMP | ESCAPE_LT | ESCAPE_GT | ESCAPE_QUOT);
}

} // namespace HTML
