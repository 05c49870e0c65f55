#pragma once
// Finding the feed behind a web page that was fetched in place of one, and the feed address
// behind a subscribe link. Pure text work; nothing is downloaded.
#include <string>

// True when the text is an HTML page (not a feed) that links to a feed; the feed's address,
// absolute, is then in feedUrl.
bool SniffFeedOrDiscover(const std::string& text, const std::string& pageUrl, std::string& feedUrl);
// The first "<link>" tag of a feed type ("text/xml" or "application/rss+xml", exactly) with
// an "href", made absolute against the page's address; empty when there is none.
std::string FindFeedLinkTag(const std::string& text, const std::string& pageUrl);
// The feed address a page links to: its feed link tag, else its first anchor to a feed file.
std::string FindFeedLink(const std::string& text, const std::string& pageUrl);
// The first anchor that leads to a feed: a local feed reader's subscribe link (its address,
// decoded), or an href ending in ".rss", ".rdf" or ".xml" (cut after that suffix) on the
// page's own site, made absolute. Anchors to feed files on other "http://" sites are passed
// over.
std::string FindFeedAnchor(const std::string& text, const std::string& pageUrl);

// The feed address a subscribe link stands for ("feed:" links, the subscribe links of local
// feed readers, links to feed files); empty when it stands for none.
std::string SubscribeLinkToFeedUrl(const std::string& link);
// "feed:" links: "feed://host/x" is "http://host/x", "feed:http://host/x" is
// "http://host/x"; empty for any other link.
std::string StripFeedScheme(const std::string& link);
// The address inside a local feed reader's subscribe link ("http://127.0.0.1:PORT/...?url=");
// empty for any other link.
std::string ExtractLocalSubscribeUrl(const std::string& link);
// The link itself when its end names a feed file, else empty.
std::string LooksLikeFeedUrl(const std::string& link);
