#include "columns/FeedChannel.h"

#include <utility>

void CFeedChannel::Swap(CFeedChannel& other) noexcept {
    m_title.swap(other.m_title);
    m_link.swap(other.m_link);
    m_description.swap(other.m_description);
    m_imageUrl.swap(other.m_imageUrl);
    m_imageTitle.swap(other.m_imageTitle);
    m_items.swap(other.m_items);
}

void CFeedChannel::Clear() {
    CFeedChannel empty;
    Swap(empty);
}
