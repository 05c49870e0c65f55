/*
 * Runs one update against the web-mail service through a single CMemoryRequest that keeps cookies
 * in its own jar rather than the platform's and does not follow redirects. The login form is
 * POSTed, and the address that leaves is fetched without cookies to find the ".done" address. That
 * address is fetched with cookies, then the inbox listing on the host it ended on. Every step
 * shares the request, so the order matters.
 */
#include "plugins/WebmailFeed.h"

#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "plugins/PluginFrame.h"
#include "plugins/WebmailListing.h"

#include <exception>

namespace {

constexpr unsigned kWebmailPageDeadlineMs = 60000;

// Joins every cookie of every set as "name=value" with "; ": sets {a=1} and {b=2} give "a=1; b=2",
// and an empty jar gives "".
std::string CookieHeader(const HTTP::CookieJar& jar) {
    std::string header;
    for (const auto& set : jar.Sets())
        for (const auto& [name, value] : set)
            header += (header.empty() ? "" : "; ") + name + "=" + value;
    return header;
}

// GET with the kept cookies (when asked); the body as text.
std::string Get(HTTP::CMemoryRequest& request, const std::string& url, bool sendCookies) {
    // Clears the login POST's body and form header and any earlier Cookie header, so each GET
    // starts from the same headers.
    request.SetPostData(std::string());
    HTTP::RemoveHeader(request.GetRequestHeaders(), "Content-Type");
    HTTP::RemoveHeader(request.GetRequestHeaders(), "Cookie");
    if (sendCookies) {
        const std::string cookies = CookieHeader(request.GetCookieJar());
        if (!cookies.empty())
            request.AddHeader("Cookie", cookies);
    }
    request.Download(url);
    return request.GetBody();
}

} // namespace

const char* const kWebmailLoginHost = "login.quarrytab.com";

bool ReadWebmailFeed(const char* settingsText, int length, std::string& rss,
                     std::unique_ptr<HTTP::CHttpTransport> transport,
                     const std::string& loginHost) {
    WebmailSettings settings;
    if (!ReadWebmailSettings(settingsText, length, settings))
        return false;
    try {
        HTTP::CMemoryRequest request(std::move(transport));
        request.SetFollowRedirects(false);
        request.SetUsePlatformCookies(false);
        // Each page of the sign-in and the listing, not only the whole update, is bounded.
        request.SetDeadline(kWebmailPageDeadlineMs);
        const std::string loginUrl = "http://" + loginHost + "/config/login";
        request.AddHeader("Content-Type", "application/x-www-form-urlencoded");
        request.SetPostData(MakeLoginBody(settings));
        request.Download(loginUrl);

        // The login answer's redirect target (or the login address itself), copied: the
        // request replaces its address as it starts.
        const std::string next = request.GetUrlParts().GetUrl();
        const std::string page = Get(request, next, false);
        std::string done;
        if (!FindDoneAddress(page, done))
            return false;
        Get(request, done, true);

        const CUrlParts& reached = request.GetUrlParts();
        std::string host = reached.GetHost();
        // Ports 0 and 80 are left out of the address; any other is kept, as in "host:8080".
        if (reached.GetPort() != 0 && reached.GetPort() != 80)
            host += ":" + std::to_string(reached.GetPort());
        const std::string listing =
            Get(request, "http://" + host + "/ym/ShowFolder?box=Inbox&Npos=0&Nview=a", true);

        // rss is written only after every request has succeeded, so a failed update leaves it
        // untouched.
        rss = PluginFrame::kRssBegin;
        for (const WebmailMessage& message : CutWebmailListing(listing))
            rss += message.ToRssItem();
        rss += PluginFrame::kRssEnd;
        return true;
    } catch (const HTTP::CHttpExeption&) {
        return false;
    }
}
