#pragma once
// The entry-kind visitor: Accept on an entry calls the listeners of the list of its kind.
// Item views and aggregate columns subscribe to the kinds they collect and walk the tree.
#include "foundation/LockedPtrList.h"

#include <memory>

class CTreeEntry;

// A callable that receives one entry; it can be copied into another list.
class CEntryListener {
public:
    virtual ~CEntryListener() = default;
    virtual void Call(CTreeEntry* entry) = 0;
    virtual std::unique_ptr<CEntryListener> Clone() const = 0;
};

// Binds a member operation of a target object.
template <class T> class CEntryDelegate : public CEntryListener {
public:
    using Method = void (T::*)(CTreeEntry*);
    CEntryDelegate(T* target, Method method) : m_target(target), m_method(method) {}
    void Call(CTreeEntry* entry) override { (m_target->*m_method)(entry); }
    std::unique_ptr<CEntryListener> Clone() const override {
        return std::make_unique<CEntryDelegate>(m_target, m_method);
    }

private:
    T* m_target;
    Method m_method;
};

class CItemEventLists {
public:
    enum Kind {
        GROUPS = 0,
        RSS_COLUMNS = 1,
        MEMORY_FOLDERS = 2,
        AGGREGATE_COLUMNS = 3,
        WEB_COLUMNS = 4,
        SCRIPT_COLUMNS = 5,
        PLUGIN_COLUMNS = 6,
        KIND_COUNT = 7
    };

    CItemEventLists() = default;
    // Lists go from the last kind down to the first, each deleting its listeners.
    ~CItemEventLists();
    CItemEventLists(const CItemEventLists&) = delete;
    CItemEventLists& operator=(const CItemEventLists&) = delete;

    void Add(Kind kind, std::unique_ptr<CEntryListener> listener);
    template <class T> void Add(Kind kind, T* target, void (T::*method)(CTreeEntry*)) {
        Add(kind, std::make_unique<CEntryDelegate<T>>(target, method));
    }
    // Calls every listener of the kind's list with the entry, under that list's lock.
    void Offer(Kind kind, CTreeEntry* entry);
    void ClearAll();
    std::size_t Count(Kind kind) const;

private:
    CLockedPtrList<CEntryListener> m_lists[KIND_COUNT];
};
