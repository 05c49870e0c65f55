/*
 * Fetches a host's "/favicon.ico" into the icon cache and decides from a shared stamp when a
 * column's next check is due. The request is conditional on the cached file's modification time,
 * so an unchanged icon is not sent again.
 */
#include "columns/SiteIcon.h"

#include "columns/UpdateJob.h"
#include "foundation/FileHandle.h"
#include "foundation/MemoryRequest.h"
#include "foundation/UrlParts.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace {

// Site icons are small; anything larger is not an icon.
constexpr std::size_t kMaxIconSize = 1024 * 1024;

// A file's last-write time as an HTTP date, or empty when it cannot be read.
std::string FileTimeAsHttpDate(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return std::string();
    const std::time_t when = st.st_mtime;
    std::tm parts{};
#ifdef _WIN32
    // HTTP dates are always in GMT. gmtime_s and gmtime_r fill the caller's struct instead of a
    // shared static buffer.
    if (gmtime_s(&parts, &when) != 0)
        return std::string();
#else
    if (!gmtime_r(&when, &parts))
        return std::string();
#endif
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The modulo keeps both table indexes in range; tm_year counts from 1900, hence the added
    // 1900.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[parts.tm_wday % 7],
                  parts.tm_mday, months[parts.tm_mon % 12], parts.tm_year + 1900, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return text;
}

} // namespace

bool TakeSiteIconTurn(std::atomic<UnixTime32>& lastCheck, std::int64_t now) {
    const UnixTime32 last = lastCheck.load();
    // A stamp of 0 means never checked. With the 2592000-second interval, a stamp of 1000 refuses
    // now = 2592999 and grants now = 2593000, which then becomes the new stamp.
    if (last > 0 && now - last < kSiteIconCheckInterval)
        return false;
    lastCheck.store(static_cast<UnixTime32>(now));
    return true;
}

void FetchSiteIcon(const std::string& pageAddress, const std::string& iconPath,
                   HTTP::StatusCallback callback, void* user, std::function<bool()> stopCheck,
                   std::string owner) {
    CUrlParts parts;
    // Without a path there is nowhere to keep the icon, and without a host no icon address can be
    // built.
    if (iconPath.empty() || !parts.Crack(pageAddress) || parts.GetHost().empty())
        return;
    // This is empty when no icon is cached yet, and the request is then unconditional.
    const std::string since = FileTimeAsHttpDate(iconPath);
    HTTP::CMemoryRequest request(CUpdateJob::CreateTransport());
    request.SetMaxBodySize(kMaxIconSize);
    request.AddHeader("Accept", "*/*");
    if (!since.empty())
        request.AddHeader("If-Modified-Since", since);
    request.SetStatusCallback(callback, user);
    if (stopCheck)
        request.SetStopCheck(std::move(stopCheck));
    request.SetOwner(std::move(owner));
    request.Download("http://" + parts.GetHost() + "/favicon.ico");
    // A 304 reply, like any other status except 200, leaves the cached file as it is.
    if (request.GetStatusCode() != 200)
        return;
    const std::string& body = request.GetBody();
    CFileHandle icon;
    std::size_t done = 0;
    if (icon.OpenForWrite(iconPath) && !body.empty())
        icon.Write(body.data(), body.size(), done);
}
