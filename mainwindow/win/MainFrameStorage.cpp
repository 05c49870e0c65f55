#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"

void CMainFrame::LoadTree() {
    // A missing or damaged file loads what it can; the tree files keep a copy of the damage.
    const std::string& folder = m_dataFolder;
    LoadColumns(*m_tree, folder);
    LoadMemories(*m_memories, folder);
}

bool CMainFrame::SaveColumns() {
    return ::SaveColumns(*m_tree, m_dataFolder);
}

bool CMainFrame::SaveMemories() {
    return ::SaveMemories(*m_memories, m_dataFolder);
}
