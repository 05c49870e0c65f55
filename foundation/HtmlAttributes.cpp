#include "foundation/HtmlAttributes.h"

#include "foundation/HtmlCursor.h"

#include <cstring>

namespace HTML {

namespace {

char FoldForCheck(unsigned long cp) {
    // Fullwidth forms read as ASCII to some CSS and URL parsers.
    if (cp >= 0xFF01 && cp <= 0xFF5E)
        cp -= 0xFEE0;
    if (cp >= 0x80)
        return '\x80'; // stands for any other character: matches nothing we look for
    return LowerAscii(static_cast<char>(cp));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool StartsWithNoCase(const char* text, std::size_t length, const char* literal) {
    std::size_t n = std::strlen(literal);
    if (length < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (LowerAscii(text[i]) != literal[i])
            return false;
    }
    return true;
}

// Decodes a character reference at value[i] ("&#106", "&#x6A;", "&colon;", ...) the way a
// browser reads an attribute value: the ";" of a numeric reference is optional. Returns the
// characters consumed (0 when there is no reference) and the code point.
std::size_t ReadReference(const char* v, std::size_t n, unsigned long& cp) {
    if (n < 2 || v[0] != '&')
        return 0;
    if (v[1] == '#') {
        std::size_t i = 2;
        bool hex = i < n && (v[i] == 'x' || v[i] == 'X');
        if (hex)
            ++i;
        std::size_t start = i;
        unsigned long value = 0;
        for (; i < n; ++i) {
            int d = hex ? HexValue(v[i]) : (v[i] >= '0' && v[i] <= '9' ? v[i] - '0' : -1);
            if (d < 0)
                break;
            if (value <= 0x10FFFF)
                value = value * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        }
        if (i == start)
            return 0;
        if (i < n && v[i] == ';')
            ++i;
        cp = value;
        return i;
    }
    static const struct {
        const char* name;
        char c;
    } kNamed[] = {{"&colon;", ':'}, {"&tab;", '\t'},  {"&newline;", '\n'}, {"&lpar;", '('},
                  {"&sol;", '/'},   {"&bsol;", '\\'}, {"&amp;", '&'}};
    for (const auto& e : kNamed) {
        if (StartsWithNoCase(v, n, e.name)) {
            cp = static_cast<unsigned char>(e.c);
            return std::strlen(e.name);
        }
    }
    return 0;
}

// A style as a browser's CSS reader would see it for a keyword check: references and CSS
// escapes ("\65", "\e") decoded, comments and every blank and control character dropped,
// lower-cased.
std::string NormalizeStyle(const std::string& value) {
    std::string decoded;
    decoded.reserve(value.size());
    const char* v = value.data();
    std::size_t n = value.size();
    for (std::size_t i = 0; i < n;) {
        unsigned long cp = 0;
        std::size_t used = ReadReference(v + i, n - i, cp);
        if (used != 0) {
            i += used;
        } else {
            cp = static_cast<unsigned char>(v[i]);
            ++i;
        }
        // A zero byte stands as a control character, which the second pass drops.
        decoded += cp == 0 ? '\x01' : (cp < 0x80 ? static_cast<char>(cp) : FoldForCheck(cp));
    }
    std::string out;
    out.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size();) {
        unsigned char c = static_cast<unsigned char>(decoded[i]);
        if (c == '/' && i + 1 < decoded.size() && decoded[i + 1] == '*') {
            std::size_t end = decoded.find("*/", i + 2);
            i = end == std::string::npos ? decoded.size() : end + 2;
            continue;
        }
        if (c == '\\') {
            ++i;
            unsigned long cp = 0;
            std::size_t digits = 0;
            while (i < decoded.size() && digits < 6 && HexValue(decoded[i]) >= 0) {
                cp = cp * 16 + static_cast<unsigned long>(HexValue(decoded[i]));
                ++i;
                ++digits;
            }
            if (digits > 0) {
                if (i < decoded.size() && IsHtmlBlank(decoded[i]))
                    ++i;
                if (cp > 0x20)
                    out += FoldForCheck(cp);
            } else if (i < decoded.size()) {
                if (static_cast<unsigned char>(decoded[i]) > 0x20)
                    out += LowerAscii(decoded[i]);
                ++i;
            }
            continue;
        }
        if (c > 0x20 && c != 0x7F)
            out += LowerAscii(static_cast<char>(c));
        ++i;
    }
    return out;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

bool EndsWith(const std::string& text, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

} // namespace

bool IsPlainMarkupName(const std::string& name) {
    if (name.empty())
        return false;
    char first = LowerAscii(name[0]);
    if (first < 'a' || first > 'z')
        return false;
    for (char c : name) {
        if (!IsNameChar(c))
            return false;
    }
    return true;
}

bool IsScriptAddress(const std::string& value) {
    // Only the scheme matters, so the first dozen characters that count are read, the way
    // a browser reads them, without building the whole text: every link of every item
    // passes here.
    char head[12];
    std::size_t used = 0;
    const char* v = value.data();
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n && used < sizeof(head);) {
        unsigned long cp = 0;
        std::size_t length = ReadReference(v + i, n - i, cp);
        if (length != 0) {
            i += length;
        } else {
            cp = static_cast<unsigned char>(v[i]);
            ++i;
        }
        if (cp <= 0x20 || cp == 0x7F)
            continue;
        head[used++] = cp < 0x80 ? LowerAscii(static_cast<char>(cp)) : FoldForCheck(cp);
    }
    static const char* const kSchemes[] = {
        "javascript:", "vbscript:", "vbs:", "livescript:", "mocha:"};
    for (const char* scheme : kSchemes) {
        std::size_t length = std::strlen(scheme);
        if (used >= length && std::memcmp(head, scheme, length) == 0)
            return true;
    }
    return false;
}

bool IsAddressAttribute(const std::string& name) {
    if (name.empty())
        return false;
    static const char* const kNames[] = {
        "href",    "src",      "action",   "background", "data",   "formaction",
        "poster",  "cite",     "codebase", "longdesc",   "usemap", "profile",
        "classid", "archive",  "icon",     "manifest",   "ping",   "srcset",
        "folder",  "xml:base", "to",       "from",       "values", "by",
        "content", "code",     "datasrc",  "lowsrc",     "dynsrc"};
    for (const char* n : kNames) {
        // Length and first letter first: this runs for every attribute of every item.
        if (name[0] == n[0] && std::strlen(n) == name.size() &&
            std::memcmp(n, name.data(), name.size()) == 0)
            return true;
    }
    // lowsrc, dynsrc, xlink:href and whatever else names an address the same way.
    return EndsWith(name, "src") || EndsWith(name, "href") || EndsWith(name, "url");
}

bool IsScriptStyle(const std::string& value) {
    std::string v = NormalizeStyle(value);
    static const char* const kWords[] = {"expression", "javascript:",  "vbscript:", "behavior",
                                         "behaviour",  "-moz-binding", "@import"};
    for (const char* w : kWords) {
        if (v.find(w) != std::string::npos)
            return true;
    }
    return false;
}

bool AttributeIsSafe(const Attribute& attribute) {
    const std::string& name = attribute.name;
    if (!IsPlainMarkupName(name))
        return false;
    // srcdoc is a whole page of markup, script included, for the frame that carries it.
    if (name == "class" || name == "target" || name == "srcdoc")
        return false;
    if (name.size() >= 2 && LowerAscii(name[0]) == 'o' && LowerAscii(name[1]) == 'n')
        return false;
    if (IsAddressAttribute(name) && IsScriptAddress(attribute.value))
        return false;
    if (name == "style" && IsScriptStyle(attribute.value))
        return false;
    return true;
}

void ParseAttributeString(const char* text, std::size_t length, std::vector<Attribute>& list,
                          bool keepAll) {
    std::size_t i = 0;
    for (;;) {
        // A "/" between attributes is a separator to a browser ("<a/href=...>").
        while (i < length && (IsHtmlBlank(text[i]) || text[i] == '/'))
            ++i;
        if (i >= length)
            return;
        std::size_t nameStart = i;
        while (i < length && !IsHtmlBlank(text[i]) && text[i] != '=' && text[i] != '/')
            ++i;
        if (i == nameStart)
            return; // "=value" without a name ends the list
        Attribute attribute;
        attribute.name.assign(text + nameStart, i - nameStart);
        for (char& c : attribute.name)
            c = LowerAscii(c);

        std::size_t j = i;
        while (j < length && IsHtmlBlank(text[j]))
            ++j;
        if (j < length && text[j] == '=') {
            i = j + 1;
            while (i < length && IsHtmlBlank(text[i]))
                ++i;
            if (i < length && (text[i] == '"' || text[i] == '\'')) {
                char quote = text[i];
                const void* close = std::memchr(text + i + 1, quote, length - i - 1);
                std::size_t end =
                    close ? static_cast<std::size_t>(static_cast<const char*>(close) - text)
                          : length;
                attribute.value.assign(text + i + 1, end - i - 1);
                i = close ? end + 1 : length;
            } else {
                std::size_t start = i;
                while (i < length && !IsHtmlBlank(text[i]))
                    ++i;
                attribute.value.assign(text + start, i - start);
            }
        }
        if (keepAll || AttributeIsSafe(attribute))
            list.push_back(std::move(attribute));
    }
}

void ParseAttributeString(const std::string& text, std::vector<Attribute>& list, bool keepAll) {
    ParseAttributeString(text.data(), text.size(), list, keepAll);
}

} // namespace HTML
