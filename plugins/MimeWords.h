#pragma once
// Encoded words of mail headers (RFC 2047): "=?charset?B?...?=" and "=?charset?Q?...?=".
#include <string>

// Decodes every encoded word of a header value into UTF-8; white space between two adjacent
// encoded words is dropped. Every charset the program converts (UTF-8, the Windows code pages,
// KOI8-R, ISO-8859-1 and -2, ASCII) is read; a letter that cannot be read, in a charset it
// does not know or a byte its charset leaves undefined, becomes "?". Text outside encoded
// words is taken as UTF-8 when it is, else as the system's code page. The "B" and "Q" markers
// are read in either case; in the Q form "_" is a blank.
std::string DecodeMimeWords(const std::string& text);
// Base64 (characters outside the alphabet skipped, stops at "=").
std::string DecodeBase64Word(const std::string& text);
// "=" and two hexadecimal digits give that byte; an "=" without them is dropped with the next
// character; "_" is a blank.
std::string DecodeQuotedWord(const std::string& text);
