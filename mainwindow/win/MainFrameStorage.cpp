#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"

void CMainFrame::LoadTree() {
    // A missing or damaged file loads what it can; the tree files keep a copy of the damage.
    std::string folder = GetDataFolder();
    LoadColumns(*m_tree, folder);
    LoadMemories(*m_memories, folder);
}

bool CMainFrame::SaveColumns() {
    return ::SaveColumns(*m_tree, GetDataFolder());
}

bool CMainFrame::SaveMemories() {
    return ::SaveMemories(*m_memories, GetDataFolder());
}
