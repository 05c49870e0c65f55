#include "plugins/FtpItem.h"

#include "plugins/PluginFrame.h"

#include <cstdio>

std::string FormatFileSize(std::uint32_t low, std::uint32_t high) {
    const std::uint64_t bytes = (static_cast<std::uint64_t>(high) << 32) | low;
    std::uint64_t kb = (bytes + 1023) / 1024;
    if (kb == 0)
        kb = 1;
    const std::string digits = std::to_string(kb);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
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
    if (time.dayOfWeek < 0 || time.dayOfWeek > 6 || time.month < 1 || time.month > 12)
        return "error";
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[time.dayOfWeek],
                  time.day, months[time.month - 1], time.year, time.hour, time.minute, time.second);
    return text;
}

std::string MakeFtpAddress(const std::string& host, const std::string& path,
                           const std::string& file) {
    // Exactly one "/" between host, path and name, however each was typed.
    std::string address = host;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    const std::string::size_type start = path.find_first_not_of('/');
    const std::string folder = start == std::string::npos ? std::string() : path.substr(start);
    address += '/';
    address += folder;
    if (!folder.empty() && folder.back() != '/')
        address += '/';
    address += file;
    if (address.find("ftp://") == std::string::npos)
        address = "ftp://" + address;
    return address;
}

std::string MakeFtpItem(const std::string& host, const std::string& path, const std::string& file,
                        std::uint32_t sizeLow, std::uint32_t sizeHigh, const FtpTime& changed) {
    const std::string date = FormatFtpDate(changed);
    const std::string description =
        file + "<br>file size: " + FormatFileSize(sizeLow, sizeHigh) + "<br>last updated: " + date;
    return PluginFrame::MakeRssItem(file, MakeFtpAddress(host, path, file), date, "description",
                                    description);
}
