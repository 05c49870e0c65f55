/*
 * Keeps a memories folder's saved items as counted references behind m_itemsLock, so readers get a
 * copy or a count taken under the lock. Deleting only sets flags, and storing removes the flagged
 * items. Reading replaces the whole list with the items from the archive.
 */
#include "columns/MemoryFolder.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/ItemEventLists.h"
#include "foundation/Archive.h"

#include <algorithm>

CMemoryFolder::CMemoryFolder() {
    SetViewMode(1);
}

void CMemoryFolder::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::MEMORY_FOLDERS, this);
}

int CMemoryFolder::GetItemCount() const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    // Flagged-deleted items stay in the list until the next store, so they are filtered out here.
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const CItemRef& i) { return !i->IsDeleted(); }));
}

bool CMemoryFolder::HasItem(const CItemBase* item) const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    return std::any_of(m_items.begin(), m_items.end(),
                       [item](const CItemRef& ref) { return ref.Get() == item; });
}

void CMemoryFolder::DeleteAllItems() {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    for (CItemRef& item : m_items) {
        // Items with the keep flag are left exactly as they are.
        if (item->IsKeep())
            continue;
        item->SetDeleted(true);
        item->SetUnread(false);
        item->SetNew(false);
    }
}

void CMemoryFolder::AddItem(const CItemRef& item) {
    if (!item)
        return;
    // Re-adding a deleted item makes it count again, because its deleted flag is cleared.
    item->SetUnread(false);
    item->SetNew(false);
    item->SetDeleted(false);
    std::lock_guard<std::mutex> lock(m_itemsLock);
    m_items.push_back(item);
}

std::vector<CItemRef> CMemoryFolder::GetItems() const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    return m_items;
}

void CMemoryFolder::Serialize(CArchive& ar) {
    CTreeEntry::Serialize(ar);
    if (ar.IsStoring()) {
        std::vector<CItemRef> items;
        {
            // Deleted items are dropped for good when the folder is written.
            std::lock_guard<std::mutex> lock(m_itemsLock);
            m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                         [](const CItemRef& i) { return i->IsDeleted(); }),
                          m_items.end());
            // The copy is written outside the lock, so item records are serialized without holding
            // m_itemsLock.
            items = m_items;
        }
        ar.WriteInt(static_cast<std::int32_t>(items.size()));
        for (CItemRef& item : items)
            item->Serialize(ar);
        return;
    }
    // The count is read with the feed item maximum and the smallest item record size for this
    // archive version.
    const std::int32_t count =
        ar.ReadCount(CFeedColumn::kMaxItems, CFeedItem::MinRecordSize(GetArchiveVersion()));
    std::vector<CItemRef> items;
    items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        CItemRef item = MakeItem();
        item->Serialize(ar);
        items.push_back(std::move(item));
    }
    // The list is built without the lock and moved in at once. If reading an item throws, the old
    // list stays untouched.
    std::lock_guard<std::mutex> lock(m_itemsLock);
    m_items = std::move(items);
}
