#include "mainwindow/ShownEntries.h"

#include "columns/EntryLifetime.h"

#include <algorithm>

void CShownEntries::Set(std::vector<CTreeEntry*> columns, CTreeEntry* selected) {
    m_columns = std::move(columns);
    m_selected = selected;
}

void CShownEntries::Clear() {
    m_columns.clear();
    m_selected = nullptr;
    m_markReadArmed = false;
}

bool CShownEntries::Shows(const CTreeEntry* entry) const {
    return std::find(m_columns.begin(), m_columns.end(), entry) != m_columns.end();
}

std::vector<CTreeEntry*> CShownEntries::TakeMarkRead() {
    std::vector<CTreeEntry*> columns;
    if (!m_markReadArmed)
        return columns;
    m_markReadArmed = false;
    for (CTreeEntry* column : m_columns)
        if (CEntryLifetime::Resolve(column))
            columns.push_back(column);
    return columns;
}

void CShownEntries::ReleaseEntry(CTreeEntry* entry) {
    const bool shown = Shows(entry);
    if (!shown && m_selected != entry)
        return;
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), entry), m_columns.end());
    if (m_selected == entry)
        m_selected = nullptr;
    if (m_columns.empty())
        m_markReadArmed = false;
    if (m_onChange)
        m_onChange();
}
