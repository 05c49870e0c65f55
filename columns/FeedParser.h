#pragma once
// Feed documents to channels: RSS 0.9x, RSS 1.0 (RDF), RSS 2.0 with the dc:, content: and
// wfw: modules, and Atom 0.3. Runs on an update worker and touches nothing but the channel it
// is given and the items it makes.
//
// Every text field of a channel and its items is decoded: titles, summaries, authors and
// addresses are plain text; an item's content is HTML.
#include "columns/FeedChannel.h"
#include "columns/FeedDate.h"

#include <cstddef>
#include <string>

namespace XML {
class Node;
}

// Summaries keep at most this many lines; 0 keeps all. kSummaryRowsFromSettings follows the
// program settings' description-rows limit.
const int kSummaryRowsFromSettings = -1;

// Parses the text as XML: a root named "feed" is read as Atom, any other root as RSS. False
// for a malformed document or an RSS document without a channel; the channel is then left as
// it was. On success the channel is replaced and `encoding` is the encoding the document's
// XML declaration named ("Automatic" when none). Never throws.
bool ParseFeed(CFeedChannel& channel, std::string& encoding, const char* text, std::size_t length,
               int summaryRows = kSummaryRowsFromSettings);
bool ParseFeed(CFeedChannel& channel, std::string& encoding, const std::string& text,
               int summaryRows = kSummaryRowsFromSettings);

// Fills the channel from an RSS or RDF root; false (nothing changed) when there is no channel
// element. Items are appended.
bool ParseRss(const XML::Node& root, CFeedChannel& channel,
              int summaryRows = kSummaryRowsFromSettings);
// Fills the channel from an Atom "feed" element. Items are appended.
bool ParseAtom(const XML::Node& feed, CFeedChannel& channel,
               int summaryRows = kSummaryRowsFromSettings);
