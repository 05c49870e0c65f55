#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/TreeFiles.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "resources/MainFrameIds.h"

#include <functional>

void CMainFrame::LoadTree() {
    // A missing or damaged file loads what it can; the tree files keep a copy of the damage.
    // One that exists but cannot be read is no first run: the user is told and may try again;
    // without a successful read, the tree files refuse every save over it.
    const std::string& folder = m_dataFolder;
    auto untilRead = [this](const char* name, const std::function<CTreeFileLoad()>& load) {
        while (load().status == CTreeFileLoad::Unreadable) {
            std::string text = LoadUiString(IDS_TREE_FILE_UNREADABLE);
            const std::size_t at = text.find("%s");
            if (at != std::string::npos)
                text.replace(at, 2, DataFilePath(name));
            if (AppMessageBox(m_hWnd, text, std::string(), MB_RETRYCANCEL | MB_ICONEXCLAMATION) !=
                IDRETRY)
                return;
        }
    };
    untilRead("columns.dat", [&] { return LoadColumns(*m_tree, folder); });
    untilRead("memories.dat", [&] { return LoadMemories(*m_memories, folder); });
}

bool CMainFrame::SaveColumns() {
    // The last save: a periodic one still being written finishes first, and this one is on
    // disk, its result known, before the window goes.
    m_treeSaver.Wait();
    return ::SaveColumns(*m_tree, m_dataFolder);
}

bool CMainFrame::SaveMemories() {
    return ::SaveMemories(*m_memories, m_dataFolder);
}
