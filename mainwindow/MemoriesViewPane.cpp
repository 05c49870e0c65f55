/*
 * Rebuilds the memories view: it registers CollectFolder for memory folders, visits each shown
 * column with those lists, and then calls FinishRebuild.
 */
#include "mainwindow/MemoriesViewPane.h"

#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"

std::string CMemoriesViewPane::GetEmptyMessage() const {
    return m_items.empty() ? Text(452) : std::string();
}

void CMemoriesViewPane::Rebuild() {
    // Clearing first stops collectors from an earlier rebuild from running again.
    m_lists.ClearAll();
    m_lists.Add(CItemEventLists::MEMORY_FOLDERS, this, &CMemoriesViewPane::CollectFolder);
    CollectShownColumns();
    for (CTreeEntry* folder : m_columns)
        folder->Accept(m_lists);
    FinishRebuild();
}

void CMemoriesViewPane::CollectFolder(CTreeEntry* entry) {
    // Visited entries that are not memory folders add nothing.
    auto* folder = dynamic_cast<CMemoryFolder*>(entry);
    if (!folder)
        return;
    for (CItemRef& item : folder->GetItems())
        if (!item->IsDeleted())
            m_shown.emplace_back(std::move(item));
}
