#pragma once
// The main window's memories: groups and channels made, retitled and deleted in the memories
// tree, the selected item or the shown page's selection copied into a memories folder ("To
// Memories", the run-time entries 40400 and 40600 of the item and page-selection menus), and a
// new memories column made from either. Its map is chained into the frame's; removals are
// announced and the views shown again through Host.
#include "framework/win/MessageMap.h"
#include "mainwindow/CommandRanges.h"
#include "mainwindow/FrameMessages.h"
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
        // The delete question with this text; true for Yes.
        virtual bool AskDelete(int textId) = 0;
        virtual void BroadcastHint(int code, CTreeEntry* entry) = 0;
        // After entries were freed: the views show what is current again.
        virtual void ShowAfterRelease() = 0;
        // The memories changed (an entry made or retitled, an item stored): saved soon.
        virtual void MemoriesChanged() = 0;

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
    // A new memories entry titled so, under the memories tree's selected group (else the
    // root), announced to the tree with `hint`.
    void AddMemoriesEntry(CTreeEntry* entry, const std::string& title, int hint);
    void NewMemoriesGroup();
    void NewMemoriesChannel();
    // The memories tree's selected group or channel: retitled, or deleted after the question.
    void EditMemoriesEntry();
    void DeleteMemoriesEntry();

    BEGIN_MSG_MAP(CFrameMemories)
    COMMAND_ID_HANDLER(ID_NEW_MEMORIES_GROUP, OnNewMemoriesGroup)
    COMMAND_ID_HANDLER(ID_NEW_MEMORIES_CHANNEL, OnNewMemoriesChannel)
    COMMAND_ID_HANDLER(ID_MEMORIES_GROUP_PROPERTIES, OnEditMemoriesEntry)
    COMMAND_ID_HANDLER(ID_MEMORIES_CHANNEL_PROPERTIES, OnEditMemoriesEntry)
    COMMAND_ID_HANDLER(ID_DELETE_MEMORIES_GROUP, OnDeleteMemoriesEntry)
    COMMAND_ID_HANDLER(ID_DELETE_MEMORIES_CHANNEL, OnDeleteMemoriesEntry)
    MESSAGE_HANDLER(UWM_DELETEMEMORYENTRY, OnDeleteMemoriesEntryMessage)
    COMMAND_ID_HANDLER(ID_MEMORIES_FROM_SELECTION, OnNewMemoriesColumnFrom)
    COMMAND_ID_HANDLER(ID_MEMORIES_FROM_ITEM, OnNewMemoriesColumnFrom)
    COMMAND_RANGE_HANDLER(ID_ITEM_TO_MEMORIES_FIRST, ID_ITEM_TO_MEMORIES_LAST,
                          OnItemToMemoriesCommand)
    COMMAND_RANGE_HANDLER(ID_SELECTION_TO_MEMORIES_FIRST, ID_SELECTION_TO_MEMORIES_LAST,
                          OnSelectionToMemories)
    END_MSG_MAP()

private:
    // The memories tree shows the change, and "memories.dat" is saved soon.
    void Announce(int hint, CTreeEntry* entry);
    // The memories tree's selected entry below its root, or null.
    CTreeEntry* SelectedMemoriesEntry() const;
    LRESULT OnNewMemoriesGroup(WORD, WORD, HWND, bool&);
    LRESULT OnNewMemoriesChannel(WORD, WORD, HWND, bool&);
    LRESULT OnEditMemoriesEntry(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteMemoriesEntry(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteMemoriesEntryMessage(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnNewMemoriesColumnFrom(WORD, WORD id, HWND, bool&);
    LRESULT OnItemToMemoriesCommand(WORD, WORD id, HWND, bool&);
    LRESULT OnSelectionToMemories(WORD, WORD id, HWND, bool&);

    Host& m_host;
    Sources m_sources;
};
