/*
 * Converts text between UTF-8 and a fixed set of 8-bit code pages, going through Unicode code
 * points. Each code page gives its upper half as a table of 128 code points. Decoding a byte looks
 * the table up directly, and encoding looks up a sorted inverse of the same table that is built on
 * first use. The in-place converters depend on the output never being longer than the input. The
 * display charset comes from a function pointer that is read atomically on every call.
 */
#include "foundation/Charset.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

namespace {

#include "foundation/CharsetTables.inc"

// Written for every code point a target code page lacks and for every byte of an invalid UTF-8
// sequence.
constexpr unsigned char kBlank = 0x20;

// For byte 0xC0, for example, this returns the table's entry at index 0x40.
char32_t Lookup(const char16_t (&table)[128], unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : char32_t(table[byte - 0x80]);
}

// The inverse of one code page's upper half, sorted by code point for a binary search.
class CReverseTable {
public:
    // Sorting by code point and then by byte means that when two bytes share a code point, the
    // lower byte comes first.
    explicit CReverseTable(const char16_t (&table)[128]) {
        for (int i = 0; i < 128; ++i)
            m_pairs[i] = {table[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(m_pairs.begin(), m_pairs.end());
    }
    unsigned char Find(char32_t cp) const {
        if (cp < 0x80)
            return static_cast<unsigned char>(cp);
        // The tables hold U+FFFD for undefined bytes, so without this check U+FFFD would encode to
        // one of those bytes. Code points above U+FFFF cannot be in a char16_t table, and the cast
        // below would truncate them.
        if (cp == 0xFFFD || cp > 0xFFFF)
            return kBlank;
        // Searching with byte 0 lands on the first pair of that code point, so when a code point
        // appears twice in the table, the lower byte wins.
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(),
                                   std::make_pair(static_cast<char16_t>(cp), (unsigned char)0));
        return it != m_pairs.end() && it->first == cp ? it->second : kBlank;
    }

private:
    std::array<std::pair<char16_t, unsigned char>, 128> m_pairs;
};

using ToByte = unsigned char (*)(char32_t);
using ToCodePoint = char32_t (*)(unsigned char);

// Each UTF-8 sequence of one or more bytes becomes exactly one byte, so `out` never passes `in`.
// For example, C3 A9 shrinks to a single byte and the length drops by 1.
void Utf8ToCodePage(char* buffer, std::size_t& length, ToByte toByte) {
    auto* bytes = reinterpret_cast<unsigned char*>(buffer);
    std::size_t in = 0, out = 0;
    while (in < length) {
        std::size_t consumed = 1;
        const long cp = DecodeUtf8Char(bytes + in, length - in, consumed);
        // An invalid sequence consumes only its first byte, so each of its bytes becomes its own
        // blank.
        bytes[out++] = cp < 0 ? kBlank : toByte(static_cast<char32_t>(cp));
        in += consumed;
    }
    length = out;
}

std::string CodePageToUtf8(const std::string& text, ToCodePoint toCodePoint) {
    std::string out;
    // Table entries are at most U+FFFF, so each byte encodes to at most 3 UTF-8 bytes.
    out.reserve(text.size() * 3);
    for (unsigned char byte : text)
        EncodeUtf8Char(toCodePoint(byte), out);
    return out;
}

// One byte in gives one byte out, so the length does not change.
void SingleByteInPlace(char* buffer, std::size_t length, ToCodePoint from, ToByte to) {
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(to(from(static_cast<unsigned char>(buffer[i]))));
}

void CutAtZero(std::string& text) {
    // Truncates at the first zero byte, and leaves a text without one unchanged.
    text.resize(std::strlen(text.c_str()));
}

CharsetKind Resolve(CharsetKind kind) {
    return kind == CharsetAutomatic ? GetSystemCharsetKind() : kind;
}

// Set once before any worker starts; read by every thread that decodes text.
std::atomic<DisplayCharsetSource> g_displaySource{nullptr};

} // namespace

char32_t Koi8rToUnicode(unsigned char byte) {
    return Lookup(kKoi8r, byte);
}
char32_t Cp1250ToUnicode(unsigned char byte) {
    return Lookup(kCp1250, byte);
}
char32_t Cp1251ToUnicode(unsigned char byte) {
    return Lookup(kCp1251, byte);
}
char32_t Cp1252ToUnicode(unsigned char byte) {
    return Lookup(kCp1252, byte);
}
char32_t Cp1256ToUnicode(unsigned char byte) {
    return Lookup(kCp1256, byte);
}
char32_t Cp1257ToUnicode(unsigned char byte) {
    return Lookup(kCp1257, byte);
}
char32_t Iso88592ToUnicode(unsigned char byte) {
    return Lookup(kIso88592, byte);
}

unsigned char UnicodeToCp1250(char32_t cp) {
    static const CReverseTable table(kCp1250);
    return table.Find(cp);
}
unsigned char UnicodeToCp1251(char32_t cp) {
    static const CReverseTable table(kCp1251);
    return table.Find(cp);
}
unsigned char UnicodeToCp1252(char32_t cp) {
    static const CReverseTable table(kCp1252);
    return table.Find(cp);
}
unsigned char UnicodeToCp1256(char32_t cp) {
    static const CReverseTable table(kCp1256);
    return table.Find(cp);
}
unsigned char UnicodeToCp1257(char32_t cp) {
    static const CReverseTable table(kCp1257);
    return table.Find(cp);
}

// Windows-1251 and every kind that is not one of the other four display code pages fall to the
// default.
unsigned char UnicodeToCodePage(char32_t cp, CharsetKind kind) {
    switch (Resolve(kind)) {
    case CharsetCp1252:
        return UnicodeToCp1252(cp);
    case CharsetCp1250:
        return UnicodeToCp1250(cp);
    case CharsetCp1257:
        return UnicodeToCp1257(cp);
    case CharsetCp1256:
        return UnicodeToCp1256(cp);
    default:
        return UnicodeToCp1251(cp);
    }
}

// The atomic exchange lets threads that are decoding see either the old source or the new one,
// never a torn pointer.
DisplayCharsetSource SetDisplayCharsetSource(DisplayCharsetSource source) {
    return g_displaySource.exchange(source);
}

CharsetKind GetDisplayCharset() {
    const DisplayCharsetSource source = g_displaySource.load();
    // When no source is registered, this falls back to Automatic, which resolves to the system's
    // kind.
    return Resolve(source ? source() : CharsetAutomatic);
}

void Utf8ToCp1250(char* buffer, std::size_t& length) {
    Utf8ToCodePage(buffer, length, UnicodeToCp1250);
}
void Utf8ToCp1251(char* buffer, std::size_t& length) {
    Utf8ToCodePage(buffer, length, UnicodeToCp1251);
}
void Utf8ToCp1252(char* buffer, std::size_t& length) {
    Utf8ToCodePage(buffer, length, UnicodeToCp1252);
}
void Utf8ToCp1256(char* buffer, std::size_t& length) {
    Utf8ToCodePage(buffer, length, UnicodeToCp1256);
}
void Utf8ToCp1257(char* buffer, std::size_t& length) {
    Utf8ToCodePage(buffer, length, UnicodeToCp1257);
}

std::string Cp1250ToUtf8(const std::string& text) {
    return CodePageToUtf8(text, Cp1250ToUnicode);
}
std::string Cp1251ToUtf8(const std::string& text) {
    return CodePageToUtf8(text, Cp1251ToUnicode);
}
std::string Cp1252ToUtf8(const std::string& text) {
    return CodePageToUtf8(text, Cp1252ToUnicode);
}
std::string Cp1256ToUtf8(const std::string& text) {
    return CodePageToUtf8(text, Cp1256ToUnicode);
}
std::string Cp1257ToUtf8(const std::string& text) {
    return CodePageToUtf8(text, Cp1257ToUnicode);
}

std::string CodePageToUtf8(const std::string& text, CharsetKind kind) {
    switch (Resolve(kind)) {
    case CharsetCp1252:
        return Cp1252ToUtf8(text);
    case CharsetCp1250:
        return Cp1250ToUtf8(text);
    case CharsetCp1257:
        return Cp1257ToUtf8(text);
    case CharsetCp1256:
        return Cp1256ToUtf8(text);
    default:
        return Cp1251ToUtf8(text);
    }
}

// Only the UTF-8 branch uses `target`, and only it changes `length`. KOI8-R always becomes
// Windows-1251 and ISO-8859-2 always becomes Windows-1250, whatever target is asked for.
void ConvertCharset(char* buffer, std::size_t& length, CharsetKind source, CharsetKind target) {
    switch (source) {
    case CharsetKoi8r:
        SingleByteInPlace(buffer, length, Koi8rToUnicode, UnicodeToCp1251);
        break;
    case CharsetUtf8:
        switch (Resolve(target)) {
        case CharsetCp1252:
            Utf8ToCp1252(buffer, length);
            break;
        case CharsetCp1250:
            Utf8ToCp1250(buffer, length);
            break;
        case CharsetCp1257:
            Utf8ToCp1257(buffer, length);
            break;
        case CharsetCp1256:
            Utf8ToCp1256(buffer, length);
            break;
        default:
            Utf8ToCp1251(buffer, length);
            break;
        }
        break;
    case CharsetIso88592:
        SingleByteInPlace(buffer, length, Iso88592ToUnicode, UnicodeToCp1250);
        break;
    case CharsetIso88591:
        // Feeds labelled ISO-8859-1 routinely carry Windows-1252 quotes and dashes in
        // 0x80-0x9F (browsers read the label as Windows-1252 for that reason), and every
        // other byte means the same in both: the text is already right.
        break;
    default:
        break;
    }
}

void ConvertCharset(std::string& text, CharsetKind source, CharsetKind target) {
    std::size_t length = text.size();
    ConvertCharset(text.data(), length, source, target);
    // The string only shrinks here, to the length the UTF-8 branch reports.
    text.resize(length);
}

void ConvertKoi8rToCp1251(std::string& text) {
    // Cutting at the first zero first means the in-place conversion only sees the text before that
    // zero.
    CutAtZero(text);
    ConvertCharset(text, CharsetKoi8r, CharsetCp1251);
}
void ConvertIso88592ToCp1250(std::string& text) {
    CutAtZero(text);
    ConvertCharset(text, CharsetIso88592, CharsetCp1250);
}
void ConvertLatin1ToCp1252(std::string& text) {
    CutAtZero(text);
    ConvertCharset(text, CharsetIso88591, CharsetCp1252);
}

long DecodeUtf8Char(const unsigned char* text, std::size_t available, std::size_t& consumed) {
    // Setting consumed before any check lets every failure path consume exactly one byte, or none
    // when nothing is available.
    consumed = available > 0 ? 1 : 0;
    if (available == 0)
        return -1;
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return lead;
    // A stray continuation byte (0x80 to 0xBF) gets length 1, and IsValidUtf8Char then rejects it
    // because it is not ASCII.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > available || !IsValidUtf8Char(text, length))
        return -1;
    static const unsigned char kLeadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    // For E2 82 AC, the lead gives 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    long cp = lead & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (text[i] & 0x3F);
    consumed = length;
    return cp;
}

void EncodeUtf8Char(char32_t cp, std::string& out) {
    // Surrogates and values past U+10FFFF append nothing at all, not a replacement character.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For 0xFFFD this writes EF BF BD.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8Char(const unsigned char* sequence, std::size_t length) {
    if (length < 1 || length > 4)
        return false;
    const unsigned char lead = sequence[0];
    if (length == 1)
        return lead < 0x80;
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Leads C0 and C1 would only give overlong two-byte forms, and leads above F4 would go past
    // U+10FFFF, so both are rejected here.
    if (expected != length || lead < 0xC2 || lead > 0xF4)
        return false;
    for (std::size_t i = 1; i < length; ++i)
        if (sequence[i] < 0x80 || sequence[i] > 0xBF)
            return false;
    const unsigned char second = sequence[1];
    // Only these four leads limit their second byte further. Every other lead accepts the full
    // 0x80 to 0xBF range checked above.
    switch (lead) {
    case 0xE0: // overlong three-byte form
        return second >= 0xA0;
    case 0xED: // surrogates
        return second <= 0x9F;
    case 0xF0: // overlong four-byte form
        return second >= 0x90;
    case 0xF4: // past U+10FFFF
        return second <= 0x8F;
    default:
        return true;
    }
}

bool IsValidUtf8(const char* text, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    // An empty text counts as valid.
    while (i < length) {
        std::size_t consumed = 0;
        if (DecodeUtf8Char(bytes + i, length - i, consumed) < 0)
            return false;
        i += consumed;
    }
    return true;
}

std::string ValidUtf8Text(const std::string& text) {
    // A text that is already valid comes back as an unchanged copy.
    if (IsValidUtf8(text))
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t consumed = 1;
        const long cp = DecodeUtf8Char(bytes + i, text.size() - i, consumed);
        // Each bad byte is replaced on its own. For example, "a", FF, "b" becomes "a", EF BF BD,
        // "b", and a cut E2 82 at the end becomes two U+FFFD characters.
        if (cp < 0 || !IsValidUtf8Char(bytes + i, consumed)) {
            EncodeUtf8Char(0xFFFD, out);
            ++i;
            continue;
        }
        out.append(text, i, consumed);
        i += consumed;
    }
    return out;
}
