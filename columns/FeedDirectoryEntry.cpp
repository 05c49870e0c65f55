/*
 * Builds an entry from the four texts, moving them in, and appends it to the list, which owns it
 * through a unique pointer.
 */
#include "columns/FeedDirectoryEntry.h"

CFeedDirectoryEntry& AddFeedDirectoryEntry(CFeedDirectoryList& list, std::string siteUrl,
                                           std::string feedUrl, std::string description,
                                           std::string title) {
    list.push_back(std::make_unique<CFeedDirectoryEntry>(std::move(siteUrl), std::move(feedUrl),
                                                         std::move(description), std::move(title)));
    return *list.back();
}
