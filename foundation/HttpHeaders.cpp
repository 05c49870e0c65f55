/*
 * Reads and writes HTTP header lists. The reply's raw header text is parsed into lower-cased names
 * and values, with the status number returned alongside. Lookups then take the content length and
 * charset from that list. Most lookups ignore case, but GetHeaderValues matches exactly and relies
 * on the lower-cased names the parser stores.
 */
#include "foundation/HttpHeaders.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace HTTP {

namespace {
// The byte is cast to unsigned char because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Comparing sizes first skips lowering strings that cannot match.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// Trims only blanks and tabs, not CR or LF.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

std::string FormatHeaders(const HeaderList& headers) {
    std::string text;
    for (const auto& h : headers)
        text += h.name + ":" + h.value + "\r\n";
    return text;
}

std::string FindHeaderInList(const HeaderList& headers, const std::string& name) {
    for (const auto& h : headers)
        if (EqualNoCase(h.name, name))
            return h.value;
    return std::string();
}

std::vector<std::string> GetHeaderValues(const HeaderList& headers, const std::string& name) {
    std::vector<std::string> values;
    for (const auto& h : headers)
        if (h.name == name)
            values.push_back(h.value);
    return values;
}

void RemoveHeader(HeaderList& headers, const std::string& name) {
    headers.erase(std::remove_if(headers.begin(), headers.end(),
                                 [&](const CHttpHeader& h) { return EqualNoCase(h.name, name); }),
                  headers.end());
}

// Example: "HTTP/1.1 404 Not Found" gives 404. At most three digits after the first blank are
// read, and a non-digit stops early. The blank line that ends the headers has no colon, so parsing
// stops there. A last line without its CR LF is never read.
int ParseResponseHeaders(const std::string& raw, HeaderList& out) {
    out.clear();
    std::size_t lineEnd = raw.find("\r\n");
    const std::string statusLine = raw.substr(0, lineEnd);
    int status = 0;
    const std::size_t blank = statusLine.find(' ');
    if (blank != std::string::npos) {
        for (std::size_t i = blank + 1; i < statusLine.size() && i < blank + 4; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(statusLine[i])))
                break;
            status = status * 10 + (statusLine[i] - '0');
        }
    }
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = raw.find("\r\n", start);
        if (lineEnd == std::string::npos)
            break;
        const std::string line = raw.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            break;
        // Only spaces after the colon are skipped; tabs and trailing blanks stay in the value.
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        out.push_back({Lower(line.substr(0, colon)),
                       valueStart == std::string::npos ? std::string() : line.substr(valueStart)});
    }
    return status;
}

// An empty or absent header and any stray character such as "12a" give 0.
std::int64_t ContentLengthOf(const HeaderList& headers) {
    const std::string text = Trim(FindHeaderInList(headers, "content-length"));
    std::int64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        // The bound makes sure value*10+9 cannot overflow. A longer number clamps to the int64
        // maximum instead of wrapping.
        if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            return std::numeric_limits<std::int64_t>::max();
        value = value * 10 + (c - '0');
    }
    return value;
}

CharsetKind CharsetKindOfContentType(const std::string& contentType) {
    const std::string lower = Lower(contentType);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return CharsetAutomatic;
    // 8 is the length of "charset=". Example: "text/html; Charset=\"UTF-8\"; x=y" becomes
    // "\"utf-8\"" after the cut at ";", then "utf-8" once the quotes are stripped.
    std::string name = lower.substr(at + 8);
    name = Trim(name.substr(0, name.find(';')));
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front())
        name = Trim(name.substr(1, name.size() - 2));
    if (name == "koi8-r")
        return CharsetKoi8r;
    if (name == "utf-8")
        return CharsetUtf8;
    if (name == "iso-8859-2")
        return CharsetIso88592;
    if (name == "iso-8859-1")
        return CharsetIso88591;
    return CharsetAutomatic;
}

} // namespace HTTP
