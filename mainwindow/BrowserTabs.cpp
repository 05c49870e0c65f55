/*
 * Index, text and list arithmetic for the frame's tabs and found feeds, with no window calls.
 */
#include "mainwindow/BrowserTabs.h"

#include "mainwindow/BrowserRules.h"

#include <algorithm>
#include <cctype>

std::string BrowserTabText(const std::string& title) {
    if (title.size() <= kTabTitleLength)
        return title;
    return title.substr(0, kTabTitleLength) + "...";
}

int NextViewTab(int current, int count) {
    if (count <= 0)
        return 0;
    const int next = current + 1;
    // Past the last tab, or from an out-of-range negative index, the selection goes back to Feeds
    // (0).
    return next >= count || next < 0 ? 0 : next;
}

int ViewTabAfterClose(int closed, int current, int count) {
    const int left = count - 1;
    // Only Feeds left, or a closed index of Feeds or below, selects Feeds.
    if (left <= 1 || closed <= 0)
        return 0;
    int after = current;
    if (current == closed)
        after = closed - 1;
    else if (current > closed)
        after = current - 1;
    // Example: four tabs, tab 2 closed while 3 is current: after is 2, left is 3, and the clamp to
    // 0..2 keeps 2.
    return std::clamp(after, 0, left - 1);
}

AddressTarget ChooseAddressTarget(const std::string& address, bool externalBrowser) {
    // Checked first, so the newspaper's page stays in place even when the external browser is
    // chosen.
    if (address.find("Theme/onepanel.html") != std::string::npos ||
        address.find("Theme\\onepanel.html") != std::string::npos)
        return AddressTarget::InPlace;
    if (TabNavigationGoesOutside(address, externalBrowser))
        return AddressTarget::ExternalBrowser;
    return AddressTarget::NewTab;
}

bool TabNavigationGoesOutside(const std::string& address, bool externalBrowser) {
    return externalBrowser && IsOpenableAddress(address);
}

int FindTabShowing(const std::vector<std::string>& locations, const std::string& address) {
    // An empty address would match any tab whose location is empty.
    if (address.empty())
        return -1;
    const auto found = std::find(locations.begin(), locations.end(), address);
    return found == locations.end() ? -1 : static_cast<int>(found - locations.begin());
}

namespace {
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

bool IsFeedLinkElement(const std::string& type, const std::string& href) {
    if (href.empty())
        return false;
    const std::string kind = Lower(type);
    if (kind == "application/atom+xml" || kind == "application/rss+xml")
        return true;
    // The "rss" test on the address is case-sensitive, unlike the type.
    return kind == "text/xml" && href.find("rss") != std::string::npos;
}

void AddFoundFeed(std::vector<std::string>& feeds, const std::string& address) {
    if (address.empty() || std::find(feeds.begin(), feeds.end(), address) != feeds.end())
        return;
    feeds.push_back(address);
}

int FoundFeedCommand(int firstCommand, std::size_t index) {
    return firstCommand + 1 + static_cast<int>(index);
}

int FoundFeedIndex(int firstCommand, int command, std::size_t count) {
    const int index = command - firstCommand - 1;
    // With first 1000, command 1001 is feed 0; 1000 itself, and commands past 25 or past the count
    // found, give -1.
    if (index < 0 || static_cast<std::size_t>(index) >= std::min(count, kMaxOfferedFeeds))
        return -1;
    return index;
}
