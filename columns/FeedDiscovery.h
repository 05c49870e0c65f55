#pragma once
// Finding the feed behind a web page that was fetched in place of one.
#include <string>

// True when the text is an HTML page (not a feed) that links to a feed; the feed's address,
// absolute, is then in feedUrl.
bool SniffFeedOrDiscover(const std::string& text, const std::string& pageUrl, std::string& feedUrl);
// The first "<link>" tag of type "text/xml" or "application/rss+xml" with an "href", made
// absolute against the page's address; empty when there is none.
std::string FindFeedLinkTag(const std::string& text, const std::string& pageUrl);
