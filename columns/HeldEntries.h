#pragma once
// A list of entries held across a modal box (a multiple selection being deleted): entries
// retired meanwhile leave the list, and so do entries below a group retired with it.
#include "columns/EntryHolder.h"

#include <algorithm>
#include <vector>

class CHeldEntries : public CEntryHolder {
public:
    explicit CHeldEntries(std::vector<CTreeEntry*> entries = {}) : m_entries(std::move(entries)) {}

    const std::vector<CTreeEntry*>& Get() const { return m_entries; }
    bool Contains(const CTreeEntry* entry) const {
        return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
    }

    void ReleaseEntry(CTreeEntry* entry) override {
        m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
    }

private:
    std::vector<CTreeEntry*> m_entries;
};
