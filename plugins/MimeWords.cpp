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

// Where each byte of a charset's 8-bit text lands in Unicode; null for UTF-8 and ASCII, which
// need no table, and for charsets the program does not know.
using ByteToUnicode = char32_t (*)(unsigned char);

char32_t Latin1ToUnicode(unsigned char byte) {
    return byte;
}

struct KnownCharset {
    const char* name;
    ByteToUnicode table;
};

const KnownCharset kKnownCharsets[] = {
    {"utf-8", nullptr},
    {"utf8", nullptr},
    {"us-ascii", nullptr},
    {"ascii", nullptr},
    {"koi8-r", Koi8rToUnicode},
    {"koi8-u", Koi8rToUnicode},
    {"windows-1250", Cp1250ToUnicode},
    {"cp1250", Cp1250ToUnicode},
    {"windows-1251", Cp1251ToUnicode},
    {"cp1251", Cp1251ToUnicode},
    {"windows-1252", Cp1252ToUnicode},
    {"cp1252", Cp1252ToUnicode},
    {"windows-1256", Cp1256ToUnicode},
    {"cp1256", Cp1256ToUnicode},
    {"windows-1257", Cp1257ToUnicode},
    {"cp1257", Cp1257ToUnicode},
    {"iso-8859-1", Latin1ToUnicode},
    {"latin1", Latin1ToUnicode},
    {"iso-8859-2", Iso88592ToUnicode},
    {"latin2", Iso88592ToUnicode},
};

// What a reader is shown for a letter that cannot be read: a mark, never another letter.
constexpr char kUnreadable = '?';

void AppendCodePoint(char32_t cp, std::string& out) {
    if (cp == 0 || cp == 0xFFFD)
        out += kUnreadable;
    else
        EncodeUtf8Char(cp, out);
}

// UTF-8 as it stands, each byte that belongs to no legal sequence as the mark.
void AppendUtf8(const std::string& bytes, std::string& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t consumed = 1;
        const long cp = DecodeUtf8Char(data + at, bytes.size() - at, consumed);
        if (cp < 0)
            out += kUnreadable;
        else
            out.append(bytes, at, consumed);
        at += consumed;
    }
}

// The decoded bytes of one encoded word, as UTF-8. A charset the program does not know keeps
// its ASCII letters; its other bytes are marks.
std::string WordToUtf8(const std::string& bytes, std::string charset) {
    // RFC 2231 lets a language follow the charset: "utf-8*en".
    charset = charset.substr(0, charset.find('*'));
    for (const KnownCharset& known : kKnownCharsets) {
        if (charset != known.name)
            continue;
        std::string out;
        if (!known.table) {
            AppendUtf8(bytes, out);
            return out;
        }
        for (unsigned char c : bytes)
            AppendCodePoint(known.table(c), out);
        return out;
    }
    std::string out;
    for (unsigned char c : bytes)
        out += c < 0x80 ? static_cast<char>(c) : kUnreadable;
    return out;
}

// Text outside encoded words: UTF-8 when it is, else the 8-bit text of the system's code
// page that older mail programs wrote.
std::string PlainToUtf8(const std::string& text) {
    if (IsValidUtf8(text))
        return text;
    return CodePageToUtf8(text, GetSystemCharsetKind());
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
    // Adjacent words of one charset are decoded together: mail programs split a long subject
    // wherever its bytes fall, sometimes inside a character.
    std::string pendingBytes;
    std::string pendingCharset;
    const auto flush = [&] {
        out += WordToUtf8(pendingBytes, pendingCharset);
        pendingBytes.clear();
    };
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
            flush();
            out += PlainToUtf8(text.substr(pos));
            break;
        }
        const std::string between = text.substr(pos, start - pos);
        const std::string charset = Lower(text.substr(start + 2, marker - start - 2));
        if (!(afterWord && IsBlank(between) && charset == pendingCharset)) {
            flush();
            if (!(afterWord && IsBlank(between)))
                out += PlainToUtf8(between);
        }
        pendingCharset = charset;
        const std::string word = text.substr(marker + 3, end - marker - 3);
        pendingBytes += kind == 'B' ? DecodeBase64Word(word) : DecodeQuotedWord(word);
        pos = end + 2;
        afterWord = true;
    }
    if (pos >= text.size())
        flush();
    return out;
}
