#pragma once
// A saved search in the feed tree (archive type 16): it owns no items, but holds counted
// references to the items of its source columns that match its predicate, one collection per
// source, and keeps them current: every time a source rebuilds its item list (event 0 of the
// event registry, raised on that source's update worker) the source's collection is built
// again; when a tree entry goes away its collection is dropped at once.
//
// Threads: collections, source ids and the counts are changed under the column's own lock,
// by update workers and the user-interface thread alike; the counts are atomic words the
// views read without it. The destructor unsubscribes first, which waits for calls under way.
#include "columns/EntryWatcher.h"
#include "columns/ItemEventLists.h"
#include "columns/ItemRef.h"
#include "columns/ShownItem.h"
#include "columns/TextPredicate.h"
#include "columns/TreeEntry.h"
#include "foundation/EventListener.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// It answers the frame as an entry watcher, so that read-state changes made in a source (by
// any view) recount it.
class CAggregateColumn : public CTreeEntry, public CEventListener, public CEntryWatcher {
public:
    // Source ids a record may hold; more is damage.
    static constexpr std::int32_t kMaxSources = 100000;

    CAggregateColumn();
    ~CAggregateColumn() override;

    std::int32_t GetType() const override { return ENTRY_AGGREGATE_COLUMN; }
    void WriteXml(std::string& out, int indent) const override;
    void Serialize(CArchive& ar) override;
    void WriteOpml(std::string&, int) const override {}
    void Accept(CItemEventLists& lists) override;
    int GetUnreadCount() const override { return m_unreadCount.load(); }
    int GetItemCount() const override { return m_itemCount.load(); }
    bool IsUpdating() const override { return false; }
    bool HasItem(const CItemBase* item) const override;
    void DeleteAllItems() override {}
    void OnHint(int hint) override;

    void OnEvent(CTreeEntry* source) override;
    void OnEntryRemoved(CTreeEntry* entry) override;

    // Drops every collection, then collects from each given column that is a source.
    void SetSources(const std::vector<CTreeEntry*>& columns);
    bool IsWatching(const CTreeEntry* column) const override;
    // The source column that holds the item (a feed item or a web record), or none.
    CTreeEntry* FindOwnerColumn(const CItemBase* item) const;
    int CountUnread();
    int CountItems();
    // The collected feed items of every source, in collection order (a copy).
    std::vector<CItemRef> GetItems() const;
    // Every collected entry, feed items and web records, in collection order (a copy).
    std::vector<CShownItem> GetShownItems() const;

    // Set while no sources are chosen: every RSS, web and plug-in column is one.
    bool GetAllSources() const;
    void SetAllSources(bool on);
    std::vector<std::int32_t> GetSourceIds() const;
    void SetSourceIds(std::vector<std::int32_t> ids);
    CTextPredicate GetPredicate() const;
    // Update workers go on with the predicate they started with; call SetSources to collect
    // again under the new one.
    void SetPredicate(const CTextPredicate& predicate);

    static void RegisterKind();

private:
    struct Collection {
        CTreeEntry* column;
        std::vector<CShownItem> items;
    };

    bool IsSource(const CTreeEntry* column) const;
    // The collecting handler of RSS and plug-in columns.
    void Collect(CTreeEntry* column);
    // The web handler: the records of every search template, in template order.
    void CollectWeb(CTreeEntry* column);
    void StoreCollection(Collection fresh);
    void RegisterHandlers();
    // Under m_lock.
    void DropCollection(const CTreeEntry* column);
    void RecountLocked();

    CItemEventLists m_listener;
    std::vector<Collection> m_collected;
    std::shared_ptr<const CTextPredicate> m_predicate;
    std::vector<std::int32_t> m_sourceIds;
    mutable std::mutex m_lock;
    std::atomic<int> m_itemCount{0};
    std::atomic<int> m_unreadCount{0};
    bool m_allSources = true;
};
