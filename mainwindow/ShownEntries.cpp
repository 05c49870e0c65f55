/*
 * Tracks what a page view shows as raw entry pointers and clears them in ReleaseEntry before an
 * entry is freed. Set replaces the columns and selection and ends a search's found list, but keeps
 * the page items and the armed timer. Clear resets everything. TakeMarkRead disarms the timer and
 * keeps only items whose column CEntryLifetime::Resolve still finds.
 */
#include "mainwindow/ShownEntries.h"

#include "columns/EntryLifetime.h"

#include <algorithm>

void CShownEntries::Set(std::vector<CTreeEntry*> columns, CTreeEntry* selected) {
    m_found.clear();
    m_showsFound = false;
    m_columns = std::move(columns);
    m_selected = selected;
}

void CShownEntries::Clear() {
    m_found.clear();
    m_showsFound = false;
    m_columns.clear();
    m_items.clear();
    m_selected = nullptr;
    m_markReadArmed = false;
}

bool CShownEntries::Shows(const CTreeEntry* entry) const {
    return std::find(m_columns.begin(), m_columns.end(), entry) != m_columns.end();
}

std::vector<CPageItem> CShownEntries::TakeMarkRead() {
    std::vector<CPageItem> items;
    // Returns nothing and leaves the state alone when the timer is not armed.
    if (!m_markReadArmed)
        return items;
    m_markReadArmed = false;
    for (const CPageItem& item : m_items)
        if (CEntryLifetime::Resolve(item.column))
            items.push_back(item);
    return items;
}

void CShownEntries::ReleaseEntry(CTreeEntry* entry) {
    const bool shown = Shows(entry);
    const auto itemOf = [entry](const CPageItem& item) { return item.column == entry; };
    const bool itemShown = std::any_of(m_items.begin(), m_items.end(), itemOf) ||
                           std::any_of(m_found.begin(), m_found.end(), itemOf);
    // An entry the page never refers to changes nothing and does not call m_onChange.
    if (!shown && !itemShown && m_selected != entry)
        return;
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), entry), m_columns.end());
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), itemOf), m_items.end());
    m_found.erase(std::remove_if(m_found.begin(), m_found.end(), itemOf), m_found.end());
    if (m_selected == entry)
        m_selected = nullptr;
    // With no columns or no items left, an armed timer would have nothing to mark, so it is
    // disarmed.
    if (m_columns.empty() || m_items.empty())
        m_markReadArmed = false;
    if (m_onChange)
        m_onChange();
}
