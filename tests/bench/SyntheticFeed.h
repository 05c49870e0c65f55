#pragma once
// A large RSS 2.0 feed built in memory, shaped like the busy feeds readers meet: short
// escaped titles, escaped HTML descriptions full of entities, CDATA content, enclosures,
// namespaced elements and some UTF-8 text. Deterministic for a given size.
#include <cstddef>
#include <string>

namespace Bench {

std::string MakeRssFeed(size_t targetBytes);

// The same for Atom 1.0: typed titles, several links per entry, escaped HTML summaries, the
// content as XHTML markup or escaped HTML.
std::string MakeAtomFeed(size_t targetBytes);

// How many <item> (RSS) or <entry> (Atom) elements the feed holds.
size_t CountItems(const std::string& feed);

} // namespace Bench
