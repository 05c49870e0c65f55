#pragma once
// One file of an FTP listing as an RSS item: its address, size and time of last change.
#include <cstdint>
#include <string>

// The size in kilobytes rounded up (1 KB at least), digits grouped by ",", then " KB".
std::string FormatFileSize(std::uint32_t low, std::uint32_t high);

// A universal time in the RFC 822 form ("Mon, 02 Dec 2024 10:00:00 GMT"); a day of the week
// or month outside its table gives "error".
struct FtpTime {
    int year, month, day, dayOfWeek, hour, minute, second; // month 1-12, day of week 0 = Sunday
};
std::string FormatFtpDate(const FtpTime& time);

// The file's address: "ftp://", the host with the port when it is not FTP's own (0 and 21 are),
// then the host's own folder, the path and the name joined by single "/" and percent-encoded.
std::string MakeFtpAddress(const std::string& host, int port, const std::string& path,
                           const std::string& file);

std::string MakeFtpItem(const std::string& host, int port, const std::string& path,
                        const std::string& file, std::uint32_t sizeLow, std::uint32_t sizeHigh,
                        const FtpTime& changed);
