/*
 * Builds the UTF-8 view in one pass over the page and records a Wide entry for each page byte at
 * or above 0x80, a whole UTF-8 sequence counting as one, with its place and length in both forms.
 * ASCII bytes are copied one for one and get no entry, so the entries are sorted by both places
 * and Map can binary-search them in either direction. ToPage and ToShown are one Map with the
 * roles of the fields swapped through member pointers.
 */
#include "controls/Utf8PageText.h"

#include <algorithm>
#include <array>

namespace {

using ToCodePoint = char32_t (*)(unsigned char);

// The byte-to-character table of a single-byte code page. ISO-8859-1 is read as Windows-1252,
// as every download reads it.
ToCodePoint ByteDecoder(CharsetKind charset) {
    // Automatic resolves to the system's charset first; any charset not listed decodes as
    // Windows-1252.
    switch (charset == CharsetAutomatic ? GetSystemCharsetKind() : charset) {
    case CharsetCp1250:
        return Cp1250ToUnicode;
    case CharsetCp1251:
        return Cp1251ToUnicode;
    case CharsetKoi8r:
        return Koi8rToUnicode;
    case CharsetIso88592:
        return Iso88592ToUnicode;
    case CharsetCp1256:
        return Cp1256ToUnicode;
    case CharsetCp1257:
        return Cp1257ToUnicode;
    default:
        return Cp1252ToUnicode;
    }
}

} // namespace

CUtf8PageText::CUtf8PageText(const std::string& page, CharsetKind charset)
    : m_pageSize(page.size()) {
    // A quarter extra is reserved for high bytes that grow into multibyte sequences.
    m_text.reserve(page.size() + page.size() / 4);
    const auto* bytes = reinterpret_cast<const unsigned char*>(page.data());
    const bool utf8 = charset == CharsetUtf8;
    // Filled once per page so every high byte becomes a table lookup; UTF-8 pages leave it unused.
    std::array<std::string, 128> upper; // the UTF-8 form of each byte from 0x80
    if (!utf8) {
        const ToCodePoint decode = ByteDecoder(charset);
        for (int i = 0; i < 128; ++i)
            EncodeUtf8Char(decode(static_cast<unsigned char>(0x80 + i)), upper[i]);
    }
    std::size_t at = 0;
    while (at < page.size()) {
        if (bytes[at] < 0x80) {
            m_text += static_cast<char>(bytes[at++]);
            continue;
        }
        const std::size_t shown = m_text.size();
        std::size_t length = 1;
        if (!utf8) {
            m_text += upper[bytes[at] - 0x80];
        } else if (DecodeUtf8Char(bytes + at, page.size() - at, length) >= 0) {
            m_text.append(page, at, length);
        } else {
            EncodeUtf8Char(0xFFFD, m_text);
        }
        // Entries are appended in page order, which is also view order, keeping m_wide sorted on
        // both fields for Map's search.
        m_wide.push_back({at, shown, static_cast<unsigned char>(length),
                          static_cast<unsigned char>(m_text.size() - shown)});
        at += length;
    }
}

std::size_t CUtf8PageText::Map(std::size_t at, bool roundUp, Place from, Length fromLength,
                               Place to, Length toLength, std::size_t fromSize,
                               std::size_t toSize) const {
    // Places at or past the end map to the other form's end.
    if (at >= fromSize)
        return toSize;
    // The last wide character that starts at or before the place.
    auto next =
        std::upper_bound(m_wide.begin(), m_wide.end(), at,
                         [from](std::size_t place, const Wide& w) { return place < w.*from; });
    // No entry starts at or before the place, so only single bytes precede it and the offset is
    // the same in both forms.
    if (next == m_wide.begin())
        return at; // only single bytes before it
    const Wide& w = *(next - 1);
    const std::size_t past = w.*from + w.*fromLength;
    if (at == w.*from)
        return w.*to;
    if (at < past)
        return roundUp ? w.*to + w.*toLength : w.*to;
    // Past the last wide character the bytes are one to one, so the accumulated shift carries
    // over; e.g. a one-byte character at page 3 shown as two bytes at 3: page 4 maps to 3 + 2 + 0
    // = 5, and shown 4, inside it, maps back to 3, or to 4 with roundUp.
    return w.*to + w.*toLength + (at - past);
}

std::size_t CUtf8PageText::ToPage(std::size_t shown, bool roundUp) const {
    return Map(shown, roundUp, &Wide::shown, &Wide::shownLength, &Wide::page, &Wide::pageLength,
               m_text.size(), m_pageSize);
}

std::size_t CUtf8PageText::ToShown(std::size_t page, bool roundUp) const {
    return Map(page, roundUp, &Wide::page, &Wide::pageLength, &Wide::shown, &Wide::shownLength,
               m_pageSize, m_text.size());
}
