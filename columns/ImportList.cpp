/*
 * Keeps candidates and sub-lists in two vectors, plus a list of slots recording which vector each
 * next child lies in. This lets walks rebuild the order in which children were added. Import and
 * CollectEntries both follow those slots depth first, descending into each sub-list where its slot
 * stands.
 */
#include "columns/ImportList.h"

void CImportList::AddFeedDirectoryEntry(const std::string& pageUrl, const std::string& feedUrl,
                                        const std::string& description, const std::string& title) {
    // The slot is pushed first and takes the current size, which is the position the entry gets
    // once it is pushed.
    m_order.push_back({false, m_entries.size()});
    m_entries.push_back({pageUrl, feedUrl, description, title});
}

CImportList& CImportList::AddList(const std::string& name) {
    m_order.push_back({true, m_lists.size()});
    m_lists.push_back(std::make_unique<CImportList>(name));
    return *m_lists.back();
}

void CImportList::CollectEntries(std::vector<const CFeedDirectoryEntry*>& out) const {
    for (const Slot& slot : m_order) {
        if (slot.isList)
            m_lists[slot.index]->CollectEntries(out);
        else
            out.push_back(&m_entries[slot.index]);
    }
}

// Counting needs no order, so it sums the vectors directly rather than following the slots.
std::size_t CImportList::CountEntries() const {
    std::size_t count = m_entries.size();
    for (const auto& list : m_lists)
        count += list->CountEntries();
    return count;
}

void CImportList::Import(const CTreeVisitor& visitor) {
    visitor.GroupOpened(m_name);
    ReportChildren(visitor);
    visitor.GroupClosed();
}

void CImportList::ReportChildren(const CTreeVisitor& visitor) const {
    for (const Slot& slot : m_order) {
        if (slot.isList) {
            const CImportList& list = *m_lists[slot.index];
            visitor.GroupOpened(list.m_name);
            list.ReportChildren(visitor);
            visitor.GroupClosed();
        } else {
            const CFeedDirectoryEntry& entry = m_entries[slot.index];
            visitor.FeedFound(entry.GetFeedUrl(), entry.GetTitle(), entry.GetDescription());
        }
    }
}
