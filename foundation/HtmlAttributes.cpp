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

// Characters that show nothing or only space: controls, the C1 range (and a code page's
// no-break space and soft hyphen at 0xA0 and 0xAD), the Unicode spaces, zero-width and
// direction marks, the byte-order mark. A scheme test skips them wherever they stand.
bool IsInvisible(unsigned long cp) {
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0xAD || cp == 0x1680 || cp == 0x180E ||
           (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
           (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || cp == 0xFEFF;
}

bool IsFullwidthAscii(unsigned long cp) {
    return cp >= 0xFF01 && cp <= 0xFF5E;
}

// Characters beyond ASCII that a check passes over like invisible ones. No scheme or CSS
// keyword holds them, and a charset repair that runs after the filter may turn one into a
// blank, which a browser then skips. A replacement character (and a reference beyond
// Unicode, which a browser reads as one) stays: it starts a relative address.
bool IsPassedOver(unsigned long cp) {
    if (IsInvisible(cp))
        return true;
    return cp >= 0x80 && !IsFullwidthAscii(cp) && cp != 0xFFFD && cp <= 0x10FFFF;
}

bool IsAsciiSpace(unsigned long cp) {
    return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\f' || cp == '\r';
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
        unsigned long cp;
    } kNamed[] = {{"&colon;", ':'},         {"&tab;", '\t'},      {"&newline;", '\n'},
                  {"&lpar;", '('},          {"&sol;", '/'},       {"&bsol;", '\\'},
                  {"&amp;", '&'},           {"&nbsp;", 0xA0},     {"&nonbreakingspace;", 0xA0},
                  {"&ensp;", 0x2002},       {"&emsp;", 0x2003},   {"&thinsp;", 0x2009},
                  {"&zwnj;", 0x200C},       {"&zwj;", 0x200D},    {"&lrm;", 0x200E},
                  {"&rlm;", 0x200F},        {"&shy;", 0xAD},      {"&zerowidthspace;", 0x200B},
                  {"&numsp;", 0x2007},      {"&puncsp;", 0x2008}, {"&hairsp;", 0x200A},
                  {"&mediumspace;", 0x205F}};
    for (const auto& e : kNamed) {
        if (StartsWithNoCase(v, n, e.name)) {
            cp = e.cp;
            return std::strlen(e.name);
        }
    }
    return 0;
}

// A UTF-8 sequence of two to four bytes at v: its length and code point, or 0 when the bytes
// there are no such sequence (a byte of the system code page then stands for itself).
std::size_t ReadUtf8(const char* v, std::size_t n, unsigned long& cp) {
    const unsigned char b0 = static_cast<unsigned char>(v[0]);
    std::size_t length = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    if (b0 > 0xF4 || length == 0 || length > n)
        return 0;
    unsigned long value = b0 & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(v[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (b & 0x3F);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF)
        return 0;
    cp = value;
    return length;
}

// The characters of an attribute value as a browser reads them: character references
// decoded, UTF-8 sequences read as one character, any other byte as itself.
class CodePoints {
public:
    CodePoints(const char* text, std::size_t length) : m_text(text), m_length(length) {}
    bool Next(unsigned long& cp) {
        if (m_at >= m_length)
            return false;
        const char* v = m_text + m_at;
        const std::size_t n = m_length - m_at;
        std::size_t used = ReadReference(v, n, cp);
        if (used == 0 && static_cast<unsigned char>(*v) >= 0x80)
            used = ReadUtf8(v, n, cp);
        if (used == 0) {
            cp = static_cast<unsigned char>(*v);
            used = 1;
        }
        m_at += used;
        return true;
    }

private:
    const char* m_text;
    std::size_t m_length;
    std::size_t m_at = 0;
};

// The last four open pages (MHTML archives, compiled help) that the platform's browser runs
// with the rights of the local machine.
const char* const kScriptSchemes[] = {"javascript:", "vbscript:", "vbs:", "livescript:", "mocha:",
                                      "mhtml:",      "ms-its:",   "its:", "mk:"};

// Collects the first characters that count for a scheme: invisible ones and other characters
// beyond ASCII passed over, fullwidth letters read as ASCII, lower-cased.
class SchemeHead {
public:
    // False once the head is full.
    bool Add(unsigned long cp) {
        if (m_used == sizeof(m_head))
            return false;
        if (!IsPassedOver(cp))
            m_head[m_used++] = cp < 0x80 ? LowerAscii(static_cast<char>(cp)) : FoldForCheck(cp);
        return m_used < sizeof(m_head);
    }
    bool StartsWith(const char* scheme) const {
        const std::size_t length = std::strlen(scheme);
        return m_used >= length && std::memcmp(m_head, scheme, length) == 0;
    }
    bool IsScript() const {
        for (const char* scheme : kScriptSchemes) {
            if (StartsWith(scheme))
                return true;
        }
        return false;
    }
    // Script schemes, and data: addresses except images loaded as images.
    bool IsUnsafe(bool image) const {
        if (IsScript())
            return true;
        return StartsWith("data:") && !(image && StartsWith("data:image/"));
    }
    void Clear() { m_used = 0; }

private:
    char m_head[16];
    std::size_t m_used = 0;
};

// A style as a browser's CSS reader would see it for a keyword check: references and CSS
// escapes ("\65", "\e") decoded, comments and every blank and control character dropped,
// lower-cased.
std::string NormalizeStyle(const std::string& value) {
    std::string decoded;
    decoded.reserve(value.size());
    CodePoints points(value.data(), value.size());
    for (unsigned long cp = 0; points.Next(cp);) {
        // A zero byte and the characters beyond ASCII that a check passes over stand as a
        // control character, which the second pass drops.
        if (cp == 0 || (cp >= 0x7F && IsPassedOver(cp)))
            decoded += '\x01';
        else
            decoded += cp < 0x80 ? static_cast<char>(cp) : FoldForCheck(cp);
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
    // Only the scheme matters, so only the first characters that count are read, without
    // building the whole text: every link of every item passes here.
    SchemeHead head;
    CodePoints points(value.data(), value.size());
    for (unsigned long cp = 0; points.Next(cp) && head.Add(cp);) {
    }
    return head.IsScript();
}

bool IsUnsafeAddress(const std::string& value, bool image) {
    SchemeHead head;
    CodePoints points(value.data(), value.size());
    for (unsigned long cp = 0; points.Next(cp) && head.Add(cp);) {
    }
    return head.IsUnsafe(image);
}

bool IsUnsafeSrcset(const std::string& value) {
    // A browser splits the list into candidates at commas and blanks: an address, then its
    // descriptors. Every run between ASCII blanks and commas is checked as an address, which
    // covers each candidate whichever way a browser splits it (a data:image/ address only
    // loses its tail at its comma).
    CodePoints points(value.data(), value.size());
    SchemeHead head;
    bool inRun = false;
    for (unsigned long cp = 0; points.Next(cp);) {
        if (IsAsciiSpace(cp) || cp == ',') {
            if (inRun && head.IsUnsafe(true))
                return true;
            inRun = false;
            continue;
        }
        if (!inRun) {
            head.Clear();
            inRun = true;
        }
        head.Add(cp);
    }
    return inRun && head.IsUnsafe(true);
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

bool AttributeIsSafe(const Attribute& attribute, TagType element) {
    const std::string& name = attribute.name;
    if (!IsPlainMarkupName(name))
        return false;
    // srcdoc is a whole page of markup, script included, for the frame that carries it.
    if (name == "class" || name == "target" || name == "srcdoc")
        return false;
    if (name.size() >= 2 && LowerAscii(name[0]) == 'o' && LowerAscii(name[1]) == 'n')
        return false;
    if (name == "srcset" || name == "imagesrcset")
        return !IsUnsafeSrcset(attribute.value);
    if (IsAddressAttribute(name) && IsUnsafeAddress(attribute.value, element == TagImg))
        return false;
    if (name == "style" && IsScriptStyle(attribute.value))
        return false;
    return true;
}

void ParseAttributeString(const char* text, std::size_t length, std::vector<Attribute>& list,
                          bool keepAll, TagType element) {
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
        if (keepAll || AttributeIsSafe(attribute, element))
            list.push_back(std::move(attribute));
    }
}

void ParseAttributeString(const std::string& text, std::vector<Attribute>& list, bool keepAll,
                          TagType element) {
    ParseAttributeString(text.data(), text.size(), list, keepAll, element);
}

} // namespace HTML
