#pragma once
// HTTP header lists and the parts of a reply the client reads from its header text.
#include "foundation/Charset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace HTTP {

struct CHttpHeader {
    std::string name;
    std::string value;
};

// Keeps order and allows repeated names.
using HeaderList = std::vector<CHttpHeader>;

// "name:value\r\n" for each header, no blank after the colon.
std::string FormatHeaders(const HeaderList& headers);
// The value of the first header named so, ignoring case; empty when absent.
std::string FindHeaderInList(const HeaderList& headers, const std::string& name);
// Every value of the headers named exactly so, in order.
std::vector<std::string> GetHeaderValues(const HeaderList& headers, const std::string& name);
// Removes every header named so, ignoring case.
void RemoveHeader(HeaderList& headers, const std::string& name);

// Parses a reply's raw header text (status line, then "name: value" lines ending in CR LF).
// Names are lower-cased; parsing stops at the first line without a colon or without an end.
// Returns the status number after the first blank of the first line (0 when none).
int ParseResponseHeaders(const std::string& raw, HeaderList& out);

// The decimal value of "content-length", 0 when absent or not a number.
std::int64_t ContentLengthOf(const HeaderList& headers);

// The charset kind a "content-type" value names: KOI8-R, UTF-8, ISO-8859-2, ISO-8859-1, or
// automatic (0) for anything else. The parameter may be quoted and followed by others.
CharsetKind CharsetKindOfContentType(const std::string& contentType);

} // namespace HTTP
