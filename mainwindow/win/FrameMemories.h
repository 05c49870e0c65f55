#pragma once
// What the main window stores into the memories: the selected item or the shown page's
// selection copied into a memories folder ("To Memories", the run-time entries 40400 and 40600
// of the item and page-selection menus), and a new memories column made from either. Its map
// is chained into the frame's; new memories entries go in through Host.
#include "framework/win/MessageMap.h"
#include "mainwindow/CommandRanges.h"
#include "resources/CommandIds.h"
#include "resources/MainFrameIds.h"

#include <string>
#include <vector>

class CColumnGroup;
class CFeedItem;
class CFrameBrowserTabs;
class CFrameItemCommands;
class CMemoriesTreeView;
class CMemoryFolder;
class CTreeEntry;

class CFrameMemories : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        // A new memories entry titled so, under the memories tree's selected group (else the
        // root), announced to the tree with `hint`.
        virtual void AddMemoriesEntry(CTreeEntry* entry, const std::string& title, int hint) = 0;

    protected:
        ~Host() = default;
    };
    struct Sources {
        CColumnGroup& memories;
        CMemoriesTreeView& memoriesTree;
        CFrameBrowserTabs& browsers;
        CFrameItemCommands& items;
    };
    static constexpr int kMaxMemoriesMenuEntries = 200;

    CFrameMemories(Host& host, const Sources& sources) : m_host(host), m_sources(sources) {}
    CFrameMemories(const CFrameMemories&) = delete;
    CFrameMemories& operator=(const CFrameMemories&) = delete;

    // The memories folders in tree order, as the item and page-selection menus list them (at
    // most 200 each), from `firstId` on.
    std::vector<CMemoryFolder*> MemoriesFolders() const;
    int FillMemoriesMenu(HMENU menu, UINT firstId) const;
    // A copy of `item` (of column `owner`) stored into the n-th folder; false when there is no
    // such folder.
    bool CopyItemToMemories(const CFeedItem& item, const CTreeEntry* owner, int folderIndex);
    // An item made from the shown page's selection, stored so.
    void CopySelectionToMemories(int folderIndex);
    void NewMemoriesColumnFromSelection();
    void NewMemoriesColumnFromItem();

    BEGIN_MSG_MAP(CFrameMemories)
    COMMAND_ID_HANDLER(ID_MEMORIES_FROM_SELECTION, OnNewMemoriesColumnFrom)
    COMMAND_ID_HANDLER(ID_MEMORIES_FROM_ITEM, OnNewMemoriesColumnFrom)
    COMMAND_RANGE_HANDLER(ID_ITEM_TO_MEMORIES_FIRST, ID_ITEM_TO_MEMORIES_LAST,
                          OnItemToMemoriesCommand)
    COMMAND_RANGE_HANDLER(ID_SELECTION_TO_MEMORIES_FIRST, ID_SELECTION_TO_MEMORIES_LAST,
                          OnSelectionToMemories)
    END_MSG_MAP()

private:
    LRESULT OnNewMemoriesColumnFrom(WORD, WORD id, HWND, bool&);
    LRESULT OnItemToMemoriesCommand(WORD, WORD id, HWND, bool&);
    LRESULT OnSelectionToMemories(WORD, WORD id, HWND, bool&);

    Host& m_host;
    Sources m_sources;
};
