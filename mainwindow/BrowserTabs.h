#pragma once
// What the frame decides about its browser tabs, as plain functions: the tab text made from a
// page title, which view tab Ctrl+Tab and a closed tab leave selected, where an address opens
// (in place, in the system's browser, in a new tab) and which tab already shows it, and the
// feed addresses a tab collects from its page.
#include <string>
#include <vector>

// Tab texts are cut to this many characters, then "..." follows.
constexpr std::size_t kTabTitleLength = 35;
// The text of a tab made before its page has a title.
constexpr char kUntitledTabText[] = "untitled";
// The found feeds offered in a menu.
constexpr std::size_t kMaxOfferedFeeds = 25;

// The title as the tab shows it: up to 35 characters as they are, a longer one cut to 35 and
// followed by "...".
std::string BrowserTabText(const std::string& title);

// View tabs are counted from 0 ("Feeds"); browser tabs follow it.
// The tab Ctrl+Tab selects after `current` among `count`: the next, after the last "Feeds".
int NextViewTab(int current, int count);
// The tab that is current after the tab `closed` (never "Feeds") leaves `count` tabs with
// `current` selected: a closed current tab hands over to its left neighbour; the others keep
// their tab (counted again without the closed one).
int ViewTabAfterClose(int closed, int current, int count);

enum class AddressTarget {
    InPlace,         // the newspaper's own page
    ExternalBrowser, // the system's browser
    NewTab,          // a new browser tab
};
// Where an address clicked in a page or asked for by a command opens. Only web and mail
// addresses go to the system's browser: anything else handed to the shell could start a
// program, so it opens in a tab even when the external browser is chosen.
AddressTarget ChooseAddressTarget(const std::string& address, bool externalBrowser);
// True when a browser tab hands a navigation to the system's browser (and closes): only an
// address that browser may be given, and only when it is chosen.
bool TabNavigationGoesOutside(const std::string& address, bool externalBrowser);

// The index in `locations` (one per browser tab, in tab order) of the first tab that shows
// exactly `address`, or -1.
int FindTabShowing(const std::vector<std::string>& locations, const std::string& address);

// A page's link element that names a feed: "application/atom+xml" or "application/rss+xml",
// or "text/xml" when the address holds "rss" (types compared without regard to case).
bool IsFeedLinkElement(const std::string& type, const std::string& href);
// The commands of the found feeds in the "discovered" menu: the first command stands for no
// feed (its menu's placeholder range starts there), feed n is first + 1 + n.
int FoundFeedCommand(int firstCommand, std::size_t index);
// The feed a command stands for among `count` found, or -1 (the first command, past the end,
// past the offered 25).
int FoundFeedIndex(int firstCommand, int command, std::size_t count);
// Adds a feed address to a tab's list unless it is empty or already there.
void AddFoundFeed(std::vector<std::string>& feeds, const std::string& address);
