#pragma once
// Site icons: "/favicon.ico" of a page's host, kept in the icon cache under the host's cleaned
// name (MakeIconFileName) and asked for again at most every thirty days, conditionally on the
// kept file's time. RSS and web columns fetch theirs the same way at the end of a download.
#include "foundation/HttpRequest.h"
#include "foundation/UnixTime.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

constexpr std::int64_t kSiteIconCheckInterval = 30 * 86400;

// True when a check is due (never checked, or the interval has passed); the check time is
// then stamped, so a failing icon is not asked for on every update.
bool TakeSiteIconTurn(std::atomic<UnixTime32>& lastCheck, std::int64_t now);
// Downloads the icon of the page's host into the icon path (nothing without a host or a
// path; a reply other than 200 leaves the kept file). Throws what the request throws; the
// status callback may end the download, and the stop check (the job's stop flag) ends it
// even while the server holds it. `owner` is the column's request owner
// (CUpdateJob::RequestOwner): a call of it left behind holds the column back like its feed's.
void FetchSiteIcon(const std::string& pageAddress, const std::string& iconPath,
                   HTTP::StatusCallback callback, void* user,
                   std::function<bool()> stopCheck = nullptr, std::string owner = std::string());
