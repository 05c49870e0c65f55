#pragma once
// Character data of XML-RPC messages. The wire is UTF-8 and declares no other encoding, so
// every text a value holds is UTF-8: callers convert their code-page texts before they put
// them into a value. Strings and member names go out with "&", "<" and ">" escaped and CR as
// a character reference (XML's end-of-line rule would turn a raw one into LF); what XML
// cannot carry is never written raw: a byte that is not part of a UTF-8 sequence becomes
// U+FFFD, and NUL, the other control characters but tab, LF and CR, U+FFFE and U+FFFF are
// left out. Texts come back with the predefined and numeric entities decoded: a numeric
// reference becomes its UTF-8 bytes. Numbers are written and read in the C locale, whatever
// the process locale says.
#include <string>

namespace XMLRPC {

std::string EscapeText(const std::string& text);
// A reference that is not well formed stays as written.
std::string DecodeText(const std::string& text);
// "%f": six decimals, a point as the separator.
std::string FormatDouble(double value);
// The decimal number the text starts with (after blanks); 0 when there is none.
double ParseDouble(const std::string& text);
// The leading decimal integer (after blanks, with an optional sign), clamped to the int range;
// 0 when there is none.
int ParseInt(const std::string& text);

} // namespace XMLRPC
