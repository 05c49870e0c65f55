#pragma once
// Conversions between the 8-bit code pages the program shows text in, the charsets feeds
// arrive in, and UTF-8, with tables of our own (no platform code-page services).
//
// Towards a code page, every code point the code page lacks, and every byte of an invalid
// UTF-8 sequence, becomes one blank: a wrong letter is worse than a gap.
#include <cstddef>
#include <string>

enum CharsetKind : int {
    CharsetAutomatic = 0,
    CharsetCp1252 = 1,
    CharsetCp1251 = 2,
    CharsetKoi8r = 3,
    CharsetUtf8 = 4,
    CharsetCp1250 = 5,
    CharsetIso88592 = 6,
    CharsetIso88591 = 7,
    CharsetCp1257 = 8,
    CharsetCp1256 = 9,
};

// Byte to code point. Bytes below 0x80 are their own code point; bytes a code page leaves
// undefined give U+FFFD.
char32_t Koi8rToUnicode(unsigned char byte);
char32_t Cp1250ToUnicode(unsigned char byte);
char32_t Cp1251ToUnicode(unsigned char byte);
char32_t Cp1252ToUnicode(unsigned char byte);
char32_t Cp1256ToUnicode(unsigned char byte);
char32_t Cp1257ToUnicode(unsigned char byte);
char32_t Iso88592ToUnicode(unsigned char byte);

// Code point to byte; a blank (0x20) for a code point the code page lacks.
unsigned char UnicodeToCp1250(char32_t cp);
unsigned char UnicodeToCp1251(char32_t cp);
unsigned char UnicodeToCp1252(char32_t cp);
unsigned char UnicodeToCp1256(char32_t cp);
unsigned char UnicodeToCp1257(char32_t cp);

// Code point to byte in the code page of the given kind (Automatic is the system's; a kind
// that is no display code page stands for Windows-1251, as in ConvertCharset).
unsigned char UnicodeToCodePage(char32_t cp, CharsetKind kind);

// The code page texts are shown and stored in: the program's "encoding" setting, read through
// the source its settings register once at start-up (the system's until then). Never
// Automatic.
using DisplayCharsetSource = CharsetKind (*)();
// Returns the source it replaces.
DisplayCharsetSource SetDisplayCharsetSource(DisplayCharsetSource source);
CharsetKind GetDisplayCharset();

// The code page that "Automatic" stands for: the kind of the system's ANSI code page
// (Windows-1252 when it is none of ours).
CharsetKind GetSystemCharsetKind();

// Converts a downloaded text in place from its charset to the display code page:
// KOI8-R to Windows-1251, UTF-8 to the target (Automatic is the system's kind),
// ISO-8859-2 to Windows-1250, ISO-8859-1 to Windows-1252; other sources stay as they are.
void ConvertCharset(char* buffer, std::size_t& length, CharsetKind source, CharsetKind target);
void ConvertCharset(std::string& text, CharsetKind source, CharsetKind target);

// Whole-string forms; the text ends at its first zero byte.
void ConvertKoi8rToCp1251(std::string& text);
void ConvertIso88592ToCp1250(std::string& text);
void ConvertLatin1ToCp1252(std::string& text);

// UTF-8 to a code page, in place; the length becomes the number of bytes written.
void Utf8ToCp1250(char* buffer, std::size_t& length);
void Utf8ToCp1251(char* buffer, std::size_t& length);
void Utf8ToCp1252(char* buffer, std::size_t& length);
void Utf8ToCp1256(char* buffer, std::size_t& length);
void Utf8ToCp1257(char* buffer, std::size_t& length);

// A code page to UTF-8.
std::string Cp1250ToUtf8(const std::string& text);
std::string Cp1251ToUtf8(const std::string& text);
std::string Cp1252ToUtf8(const std::string& text);
std::string Cp1256ToUtf8(const std::string& text);
std::string Cp1257ToUtf8(const std::string& text);
// The display code page of the given kind to UTF-8 (Automatic is the system's kind).
std::string CodePageToUtf8(const std::string& text, CharsetKind kind);

// Decodes the sequence at text[0..available). Sets consumed to the bytes taken (at least 1
// when available > 0) and returns the code point, or -1 for an invalid or cut sequence, of
// which only the first byte is consumed.
long DecodeUtf8Char(const unsigned char* text, std::size_t available, std::size_t& consumed);
// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF add nothing.
void EncodeUtf8Char(char32_t cp, std::string& out);
// One complete, legal sequence of the given length (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool IsValidUtf8Char(const unsigned char* sequence, std::size_t length);
bool IsValidUtf8(const char* text, std::size_t length);
inline bool IsValidUtf8(const std::string& text) {
    return IsValidUtf8(text.data(), text.size());
}
// The text with every byte that is not part of a legal UTF-8 sequence as U+FFFD, so a text
// that should be UTF-8 is, and no character of it changes into another.
std::string ValidUtf8Text(const std::string& text);
