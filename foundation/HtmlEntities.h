#pragma once
// Character entities of item texts: HTML's named and numeric references, decoded into the code
// page texts are shown in, and the four characters the program encodes.
#include <cstddef>
#include <string>

namespace HTML {

// Decodes left to right in one pass, in place (the text only shrinks); returns the new length.
// Numeric references below U+00A0 become that byte, except control characters other than
// tab, CR and LF, which are dropped (a zero byte would cut the text short). The dashes, quotes
// and ellipsis of U+2013..U+2026 (by number or by name) become ASCII. Every other reference,
// named or numeric, becomes its character in the display code page (GetDisplayCharset), or a
// blank where that code page has none: the user never reads reference syntax. A reference
// out of range, to a surrogate, with an unknown name or without its ";" is left as written.
std::size_t DecodeEntities(char* text, std::size_t length);
void DecodeEntities(std::string& text);

// Reads "&#ddd;" or "&#xhh;" (or "&#Xhh;") at text[0]: the length of the reference, 0 when
// there is no complete one, and its code point. Digits past U+10FFFF no longer count, so a
// long run cannot overflow: the code point is then above U+10FFFF, which the caller refuses.
std::size_t ReadCharacterReference(const char* text, std::size_t length, unsigned long& codePoint);

// A double quote, "<", ">" and "&" become their entities.
std::string EncodeEntities(const std::string& text);

} // namespace HTML
