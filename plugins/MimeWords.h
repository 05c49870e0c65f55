#pragma once
// Encoded words of mail headers (RFC 2047): "=?charset?B?...?=" and "=?charset?Q?...?=".
#include <string>

// Decodes every encoded word of a header value; white space between two adjacent encoded
// words is dropped. KOI8-R words are converted to Windows-1251, other charsets are left as
// they are. The "B" and "Q" markers are read in either case; in the Q form "_" is a blank.
std::string DecodeMimeWords(const std::string& text);
// Base64 (characters outside the alphabet skipped, stops at "=").
std::string DecodeBase64Word(const std::string& text);
// "=" and two hexadecimal digits give that byte; an "=" without them is dropped with the next
// character; "_" is a blank.
std::string DecodeQuotedWord(const std::string& text);
