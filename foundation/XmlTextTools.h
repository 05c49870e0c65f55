#pragma once
// Small text tools for the program's own XML writers: tags, the percent form in which free
// text is stored in settings and column files, attribute escaping and indentation.
#include <string>

std::string MakeOpenTag(const std::string& name);
std::string MakeCloseTag(const std::string& name);

// Printable ASCII is kept except the characters that would break the stored file or its
// decoding ("%", "^", "_", "`", "<", ">", "&", "'", '"'); every other byte becomes "%XX" with
// upper-case hexadecimal digits.
std::string UrlEncode(const std::string& text);
// "%" and two hexadecimal digits (either case) become one byte; a "%" not followed by two
// digits is copied as it stands.
std::string UrlDecode(const std::string& text);

// For a value inside a double-quoted attribute: '"', "<" and "&" become entities, tab, LF and
// CR character references (so they read back as themselves), and the other control
// characters, which XML cannot carry, are left out. Bytes from 0x80 up are copied: the caller
// writes the file in the encoding it declares.
std::string EscapeXmlAttribute(const std::string& text);

// count copies of ch; empty for a count of 0 or below.
std::string RepeatChar(int count, char ch);

class CFileHandle;
// depth copies of the indent character, the text and one LF; false when a write falls short.
bool WriteIndentedLine(CFileHandle& file, const std::string& text, int depth, char indentChar);
bool WriteIndentedTextLine(CFileHandle& file, const char* text, int depth, char indentChar);

namespace XML {
using ::EscapeXmlAttribute;
using ::MakeCloseTag;
using ::MakeOpenTag;
using ::RepeatChar;
using ::UrlDecode;
using ::UrlEncode;
using ::WriteIndentedLine;
using ::WriteIndentedTextLine;
} // namespace XML
