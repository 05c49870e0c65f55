#include "columns/ExchangeFileNames.h"

#include <cctype>

const char* const CExchangeFileNames::kCacheFallback = "feedlist";
const char* const CExchangeFileNames::kColumnFallback = "column";

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string CutBeforeDot(const std::string& text) {
    return text.substr(0, text.find('.'));
}

bool IsDeviceName(const std::string& name) {
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kDevices[] = {"con", "prn", "aux", "nul", "clock$"};
    for (const char* device : kDevices) {
        if (lower == device)
            return true;
    }
    // Four characters, "com" or "lpt" then a digit: "lpt1" matches, "com10" does not.
    return lower.size() == 4 && (StartsWith(lower, "com") || StartsWith(lower, "lpt")) &&
           lower[3] >= '0' && lower[3] <= '9';
}

} // namespace

std::string CExchangeFileNames::OpmlCacheName(const std::string& address) {
    std::string rest = address;
    // "http:\" and the character after it.
    if (StartsWith(rest, "http:\\"))
        rest.erase(0, 7);
    if (StartsWith(rest, "http://"))
        rest.erase(0, 7);
    if (StartsWith(rest, "www."))
        rest.erase(0, 4);
    return SafeName(CutBeforeDot(rest), kCacheFallback);
}

std::string CExchangeFileNames::ColumnFileName(const std::string& title) {
    std::string rest = title;
    std::size_t at = rest.find("http://");
    if (at != std::string::npos)
        rest.erase(0, at + 7);
    at = rest.find("www.");
    if (at != std::string::npos)
        rest.erase(0, at + 4);
    return SafeName(CutBeforeDot(rest), kColumnFallback);
}

std::string CExchangeFileNames::SafeName(const std::string& text, const std::string& fallback) {
    std::string name;
    bool any = false;
    for (char c : text) {
        if (name.size() >= kMaxLength)
            break;
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above become "_" whatever the locale says, so a multi-byte UTF-8
        // letter gives one "_" per byte.
        if (std::isalnum(byte) && byte < 0x80) {
            name += c;
            any = true;
        } else if (c == '-' || c == '_') {
            name += c;
        } else {
            name += '_';
        }
    }
    // Dashes and underscores alone do not count: "-_-" gives the fallback.
    if (!any || IsDeviceName(name))
        return fallback;
    return name;
}
