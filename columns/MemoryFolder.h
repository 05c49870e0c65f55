#pragma once
// A memories folder: items the user saved, held by counted references. It has no children
// and never updates; its record is the common entry part, then its items (every archive
// version reads through the item record's own version rules).
//
// Used on the user-interface thread; the list has its own lock so that a copy can be handed
// to a view while the folder changes.
#include "columns/ItemRef.h"
#include "columns/TreeEntry.h"

#include <mutex>
#include <vector>

class CMemoryFolder : public CTreeEntry {
public:
    CMemoryFolder();

    void WriteXml(std::string&, int) const override {}
    std::int32_t GetType() const override { return ENTRY_MEMORY_FOLDER; }
    void Serialize(CArchive& ar) override;
    void WriteOpml(std::string&, int) const override {}
    void Accept(CItemEventLists& lists) override;
    int GetUnreadCount() const override { return 0; }
    // Items whose deleted flag is clear.
    int GetItemCount() const override;
    bool IsUpdating() const override { return false; }
    bool HasItem(const CItemBase* item) const override;
    // Every item not kept becomes deleted, read and not new.
    void DeleteAllItems() override;
    void OnHint(int) override {}

    // Clears the item's unread, new and deleted flags and keeps a reference to it.
    void AddItem(const CItemRef& item);
    std::vector<CItemRef> GetItems() const;

private:
    mutable std::mutex m_itemsLock;
    std::vector<CItemRef> m_items;
};
