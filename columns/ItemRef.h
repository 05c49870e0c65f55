#pragma once
// A counted reference to one item. Columns, memories folders, aggregate columns and views each
// hold their own; the item goes with the last reference. Items cross threads (update workers
// build and merge them while the user-interface thread shows them), so the count is atomic.
// One CItemRef object itself is not meant to be assigned on two threads at once.
#include <memory>

class CFeedItem;

class CItemRef {
public:
    CItemRef() = default;
    // Takes ownership of a new item. Out of line: the owner's deleter needs the whole item,
    // and this header must not.
    explicit CItemRef(CFeedItem* item);
    explicit CItemRef(std::shared_ptr<CFeedItem> item) : m_item(std::move(item)) {}

    CFeedItem* Get() const { return m_item.get(); }
    CFeedItem* operator->() const { return m_item.get(); }
    CFeedItem& operator*() const { return *m_item; }
    explicit operator bool() const { return m_item != nullptr; }
    long UseCount() const { return m_item.use_count(); }
    void Reset() { m_item.reset(); }

    bool operator==(const CItemRef& o) const { return m_item == o.m_item; }
    bool operator!=(const CItemRef& o) const { return m_item != o.m_item; }

private:
    friend class CWeakItemRef;
    std::shared_ptr<CFeedItem> m_item;
};

// A reference that does not keep its item: it finds the item while some CItemRef holds it.
class CWeakItemRef {
public:
    CWeakItemRef() = default;
    explicit CWeakItemRef(const CItemRef& item) : m_item(item.m_item) {}

    CItemRef Lock() const { return CItemRef(m_item.lock()); }
    bool Expired() const { return m_item.expired(); }

private:
    std::weak_ptr<CFeedItem> m_item;
};

// Makes a new item and the first reference to it.
CItemRef MakeItem();
