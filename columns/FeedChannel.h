#pragma once
// What one feed parse yields, and what an RSS or plug-in column keeps as its channel record:
// the channel's title, link, description and image, and its items in document order.
#include "columns/FeedItem.h"
#include "columns/ItemRef.h"

#include <string>
#include <vector>

class CFeedChannel {
public:
    CFeedChannel() = default;

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetLink() const { return m_link; }
    void SetLink(const std::string& link) { m_link = link; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& description) { m_description = description; }
    const std::string& GetImageUrl() const { return m_imageUrl; }
    void SetImageUrl(const std::string& url) { m_imageUrl = url; }
    const std::string& GetImageTitle() const { return m_imageTitle; }
    void SetImageTitle(const std::string& title) { m_imageTitle = title; }

    // The parser appends; the merge takes the references over.
    const std::vector<CItemRef>& GetItems() const { return m_items; }
    std::vector<CItemRef>& Items() { return m_items; }
    void AddItem(CItemRef item) { m_items.push_back(std::move(item)); }

    // Takes over the title, link, description and image of another channel, not its items:
    // what the columns keep of a parse once its items are merged.
    void CopyHeaderFrom(const CFeedChannel& other);

    void Swap(CFeedChannel& other) noexcept;
    // Empties every field and drops the item references.
    void Clear();

private:
    std::string m_title;
    std::string m_link;
    std::string m_description;
    std::string m_imageUrl;
    std::string m_imageTitle;
    std::vector<CItemRef> m_items;
};
