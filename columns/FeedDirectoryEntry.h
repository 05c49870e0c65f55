#pragma once
// One candidate feed of an import or a feed-directory search: the site's address, the feed's
// address, a description and a title. Lists hold their entries on the heap (their addresses
// stay put while a dialog's rows point at them).
#include <memory>
#include <string>
#include <vector>

class CFeedDirectoryEntry {
public:
    CFeedDirectoryEntry() = default;
    CFeedDirectoryEntry(std::string siteUrl, std::string feedUrl, std::string description,
                        std::string title)
        : m_siteUrl(std::move(siteUrl)), m_feedUrl(std::move(feedUrl)),
          m_description(std::move(description)), m_title(std::move(title)) {}

    const std::string& GetSiteUrl() const { return m_siteUrl; }
    const std::string& GetFeedUrl() const { return m_feedUrl; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetTitle() const { return m_title; }

private:
    std::string m_siteUrl;
    std::string m_feedUrl;
    std::string m_description;
    std::string m_title;
};

using CFeedDirectoryList = std::vector<std::unique_ptr<CFeedDirectoryEntry>>;

// Appends a new entry; the list owns it.
CFeedDirectoryEntry& AddFeedDirectoryEntry(CFeedDirectoryList& list, std::string siteUrl,
                                           std::string feedUrl, std::string description,
                                           std::string title);
