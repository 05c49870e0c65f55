/*
 * Keeps one locked listener list per entry kind; every call ignores kinds outside the range.
 */
#include "columns/ItemEventLists.h"

CItemEventLists::~CItemEventLists() {
    for (int kind = KIND_COUNT - 1; kind >= 0; --kind)
        m_lists[kind].DeleteAll();
}

void CItemEventLists::Add(Kind kind, std::unique_ptr<CEntryListener> listener) {
    // A null listener is dropped without being stored.
    if (kind >= 0 && kind < KIND_COUNT && listener)
        m_lists[kind].Add(std::move(listener));
}

void CItemEventLists::Offer(Kind kind, CTreeEntry* entry) {
    if (kind < 0 || kind >= KIND_COUNT)
        return;
    m_lists[kind].ForEach([entry](CEntryListener& listener) { listener.Call(entry); });
}

void CItemEventLists::ClearAll() {
    for (auto& list : m_lists)
        list.DeleteAll();
}

std::size_t CItemEventLists::Count(Kind kind) const {
    // An out-of-range kind counts as zero listeners.
    return kind >= 0 && kind < KIND_COUNT ? m_lists[kind].Size() : 0;
}
