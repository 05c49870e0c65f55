/*
 * Builds the RSS item for one file of an FTP listing. FormatFileSize and FormatFtpDate give the
 * size and time, and MakeFtpAddress joins host, port, folders and name into a percent-encoded ftp
 * link. MakeFtpItem passes these to PluginFrame::MakeRssItem with the file name as title and a
 * description listing the name, size and date.
 */
#include "plugins/FtpItem.h"

#include "plugins/PluginFrame.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

std::string FormatFileSize(std::uint32_t low, std::uint32_t high) {
    // The two 32-bit halves are joined into 64 bits, so sizes above 4 GB keep their value.
    const std::uint64_t bytes = (static_cast<std::uint64_t>(high) << 32) | low;
    // The size is rounded up. For example, 1 byte gives 1, 1024 gives 1 and 1025 gives 2. An empty
    // file gives 0, which is raised to 1 below.
    std::uint64_t kb = (bytes + 1023) / 1024;
    if (kb == 0)
        kb = 1;
    const std::string digits = std::to_string(kb);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it. For
        // example, "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped + " KB";
}

std::string FormatFtpDate(const FtpTime& time) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Only the two fields used as table indexes are checked. The numbers printed directly are not
    // checked.
    if (time.dayOfWeek < 0 || time.dayOfWeek > 6 || time.month < 1 || time.month > 12)
        return "error";
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[time.dayOfWeek],
                  time.day, months[time.month - 1], time.year, time.hour, time.minute, time.second);
    return text;
}

namespace {

// A path with every byte a link cannot carry as it stands (blanks, "<", "&", "%", "#", "?",
// letters outside ASCII) written as "%" and two hexadecimal digits; "/" separates folders.
std::string EncodePath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    // The characters kept as they stand besides letters and digits; "/" is among them, so folder
    // separators stay.
    static const char kKept[] = "-._~/!$'()*+,;=:@";
    std::string out;
    for (unsigned char c : path) {
        // The c != 0 test is needed because strchr also finds the string's closing null, which
        // would keep a zero byte unencoded.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || (c != 0 && std::strchr(kKept, c));
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first. For example, a blank (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string MakeFtpAddress(const std::string& host, int port, const std::string& path,
                           const std::string& file) {
    std::string rest = host;
    if (rest.size() >= 6 && strncasecmp(rest.c_str(), "ftp://", 6) == 0)
        rest.erase(0, 6);
    const std::string::size_type slash = rest.find('/');
    std::string server = rest.substr(0, slash);
    // The server's port, unless it is FTP's own: a link without it would lead to port 21.
    if (port != 0 && port != 21 && server.find(':') == std::string::npos)
        server += ":" + std::to_string(port);
    // Exactly one "/" between the host's own folder, the path and the name, however each was
    // typed.
    std::string folders;
    for (const std::string& part :
         {slash == std::string::npos ? std::string() : rest.substr(slash), path}) {
        const std::string::size_type first = part.find_first_not_of('/');
        if (first == std::string::npos)
            continue;
        std::string trimmed = part.substr(first);
        while (!trimmed.empty() && trimmed.back() == '/')
            trimmed.pop_back();
        folders += trimmed + "/";
    }
    // The file name is not trimmed; only the folders and the name together are encoded, never the
    // server.
    return "ftp://" + server + "/" + EncodePath(folders + file);
}

std::string MakeFtpItem(const std::string& host, int port, const std::string& path,
                        const std::string& file, std::uint32_t sizeLow, std::uint32_t sizeHigh,
                        const FtpTime& changed) {
    const std::string date = FormatFtpDate(changed);
    // The description is HTML, with its lines separated by "<br>".
    const std::string description =
        file + "<br>file size: " + FormatFileSize(sizeLow, sizeHigh) + "<br>last updated: " + date;
    return PluginFrame::MakeRssItem(file, MakeFtpAddress(host, port, path, file), date,
                                    "description", description);
}
