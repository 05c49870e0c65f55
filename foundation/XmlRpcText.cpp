/*
 * Escapes outgoing XML-RPC text, decodes incoming character data, and writes and reads numbers.
 * EscapeText walks the bytes, handling ASCII itself and handing other bytes to the UTF-8 decoder.
 * DecodeText scans for "&" and resolves each reference up to its ";". The number routines fix the
 * C locale or parse by hand.
 */
#include "foundation/XmlRpcText.h"

#include "foundation/Charset.h"
#include "foundation/HtmlEntities.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>

namespace XMLRPC {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The code point of "&#123;" or "&#x7B;" (XML has no "&#X"), the reference running to `end`;
// false when it is not one XML allows.
bool NumericReference(const std::string& text, std::size_t at, std::size_t end, std::uint32_t& cp) {
    // "&#X41;" is refused here because XML writes the hex form only with a lowercase x.
    if (end - at > 2 && text[at + 2] == 'X')
        return false;
    unsigned long value = 0;
    // The reference counts only if the reader's returned length covers the whole span through ";".
    if (HTML::ReadCharacterReference(text.data() + at, end - at, value) != end - at)
        return false;
    // No zero byte (it would cut the text short), no surrogate halves, nothing past U+10FFFF.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    cp = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace

std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
            case '\n':
                out += static_cast<char>(c);
                break;
            default:
                // Other controls below 0x20 are dropped, while DEL (0x7F) passes through.
                if (c >= 0x20)
                    out += static_cast<char>(c);
                break;
            }
            continue;
        }
        std::size_t consumed = 0;
        const long cp = DecodeUtf8Char(bytes + i, text.size() - i, consumed);
        if (cp < 0) {
            EncodeUtf8Char(0xFFFD, out);
            // A decoder that consumed nothing still advances one byte, so the loop always moves
            // on.
            i += consumed ? consumed : 1;
            continue;
        }
        // Valid sequences are copied as their original bytes, except U+FFFE and U+FFFF, which are
        // dropped.
        if (cp != 0xFFFE && cp != 0xFFFF)
            out.append(text, i, consumed);
        i += consumed;
    }
    return out;
}

std::string DecodeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        // Entity names are short; a long run without ";" is text.
        const std::size_t semi = text.find(';', i + 1);
        // The ";" may sit at most 12 bytes after the "&"; a ";" 13 bytes away leaves the "&" as
        // plain text.
        if (semi == std::string::npos || semi - i > 12) {
            out += text[i++];
            continue;
        }
        const std::string body = text.substr(i + 1, semi - i - 1);
        std::uint32_t cp = 0;
        if (body == "amp")
            out += '&';
        else if (body == "lt")
            out += '<';
        else if (body == "gt")
            out += '>';
        else if (body == "quot")
            out += '"';
        else if (body == "apos")
            out += '\'';
        else if (NumericReference(text, i, semi + 1, cp))
            EncodeUtf8Char(static_cast<char32_t>(cp), out);
        else {
            // Only the "&" is copied and scanning resumes after it, so "&nbsp;" comes out
            // unchanged.
            out += text[i++];
            continue;
        }
        i = semi + 1;
    }
    return out;
}

std::string FormatDouble(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Fixed notation with precision 6 gives "%f": 1.5 becomes "1.500000", and 0.1234567 rounds to
    // "0.123457".
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << value;
    return out.str();
}

double ParseDouble(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    // A text without a leading number fails extraction and yields 0; the stream skips leading
    // blanks itself.
    if (!(in >> value))
        return 0;
    return value;
}

int ParseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX+1 keeps the long long from overflowing on long digit runs and lets
        // the most negative int be read exactly. "99999999999" caps, then clamps to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

} // namespace XMLRPC
