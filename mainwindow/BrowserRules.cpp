/*
 * Substring tests on addresses and status texts behind the browser panes' decisions.
 */
#include "mainwindow/BrowserRules.h"

#include <cctype>

namespace {

bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool ShowsPage(const std::string& location, const char* page) {
    return location != "about:blank" && Holds(location, page);
}

} // namespace

bool IsForwardedStatusText(const std::string& text) {
    return text != "Done" && !Holds(text, "Downloading");
}

bool PreviewOpensOutside(const std::string& address, const std::string& location) {
    if (Holds(address, "twopanel.html") || Holds(address, "__temp.html"))
        return false;
    return ShowsPage(location, "twopanel") || ShowsPage(location, "__temp");
}

bool NewspaperOpensOutside(const std::string& address, const std::string& location) {
    if (Holds(address, "onepanel.html#"))
        return false;
    return ShowsPage(location, "onepanel");
}

bool IsOpenableAddress(const std::string& address) {
    std::string scheme;
    for (char c : address) {
        if (c == ':')
            break;
        // Any non-letter before the colon rejects the address.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // An address with no colon, or an empty one, ends the loop with the whole text read as scheme.
    if (scheme.size() == address.size())
        return false; // no scheme at all
    if (scheme == "mailto")
        return address.size() > 7;
    if (scheme != "http" && scheme != "https" && scheme != "ftp")
        return false;
    // "scheme://host": a host must follow.
    const std::size_t rest = scheme.size() + 1;
    return address.compare(rest, 2, "//") == 0 && address.size() > rest + 2;
}
