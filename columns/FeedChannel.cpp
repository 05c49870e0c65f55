/*
 * Field-wise copy and exchange for a channel record; the header copy leaves the items alone.
 */
#include "columns/FeedChannel.h"

#include <utility>

void CFeedChannel::CopyHeaderFrom(const CFeedChannel& other) {
    m_title = other.m_title;
    m_link = other.m_link;
    m_description = other.m_description;
    m_imageUrl = other.m_imageUrl;
    m_imageTitle = other.m_imageTitle;
}

void CFeedChannel::Swap(CFeedChannel& other) noexcept {
    m_title.swap(other.m_title);
    m_link.swap(other.m_link);
    m_description.swap(other.m_description);
    m_imageUrl.swap(other.m_imageUrl);
    m_imageTitle.swap(other.m_imageTitle);
    m_items.swap(other.m_items);
}

void CFeedChannel::Clear() {
    // Swapping with a fresh channel empties every field; the old strings and item references leave
    // with the temporary.
    CFeedChannel empty;
    Swap(empty);
}
