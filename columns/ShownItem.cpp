/*
 * Answers each state question from the web record when one is set and otherwise from the feed item
 * reference, so a web record wins whenever both are present.
 */
#include "columns/ShownItem.h"

#include "columns/FeedItem.h"

const CItemBase* CShownItem::Get() const {
    if (IsWeb())
        return m_web.record.get();
    return m_item.Get();
}

bool CShownItem::IsUnread() const {
    return IsWeb() ? m_web.record->IsUnread() : m_item && m_item->IsUnread();
}

bool CShownItem::IsNew() const {
    return IsWeb() ? m_web.record->IsNew() : m_item && m_item->IsNew();
}

// An entry holding neither kind counts as deleted, but the checks above treat it as neither unread
// nor new, and its received time is a default UnixTime32.
bool CShownItem::IsDeleted() const {
    return IsWeb() ? m_web.record->IsDeleted() : !m_item || m_item->IsDeleted();
}

UnixTime32 CShownItem::GetReceived() const {
    if (IsWeb())
        return m_web.record->GetReceived();
    return m_item ? m_item->GetReceived() : UnixTime32();
}
