#pragma once
// The memories tree: the groups and memories folders under the root "Memories", each folder
// with its item count; drags rearrange them (a group never into itself); Delete asks the frame
// to delete the selected entry; the selection feeds the memories item view. User-interface
// thread only.
#include "mainwindow/win/EntryTreePane.h"
#include "mainwindow/win/HintTarget.h"

#include <commctrl.h>

#include <functional>
#include <unordered_map>

class CColumnGroup;
class CTreeEntry;

class CMemoriesTreeView : public CEntryTreePane, public CHintTarget {
    DECLARE_WND_CLASS("GpMemoriesTreeView")
public:
    HWND Create(HWND parent, HWND owner, CColumnGroup* root,
                std::function<void(CTreeEntry*)> onSelect = nullptr);
    void OnEntryHint(int code, CTreeEntry* entry) override;
    void ReleaseEntry(CTreeEntry* entry) override;
    void Fill() override;
    void SelectEntry(CTreeEntry* entry);
    CTreeEntry* GetSelectedEntry() const { return m_selected; }
    // Moves the dragged entry relative to the drop target, as the mouse release does, and
    // tells the frame (hint 30).
    bool DropEntry(CTreeEntry* dragged, CTreeEntry* target, bool ctrl);
    HTREEITEM ItemOf(const CTreeEntry* entry) const;

    BEGIN_MSG_MAP(CMemoriesTreeView)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
    NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDEDA, OnItemExpanded)
    NOTIFY_CODE_HANDLER(TVN_BEGINDRAGA, OnBeginDrag)
    NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
    NOTIFY_CODE_HANDLER(NM_RCLICK, OnRightClick)
    CHAIN_MSG_MAP(CEntryTreePane)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSelChanged(int, NMHDR*, bool&);
    LRESULT OnItemExpanded(int, NMHDR*, bool&);
    LRESULT OnBeginDrag(int, NMHDR*, bool&);
    LRESULT OnCustomDraw(int, NMHDR*, bool&);
    LRESULT OnRightClick(int, NMHDR*, bool&);
    bool OnTreeInput(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Ends a drag: the drag image goes, the drop highlight too, the mouse is let go.
    void EndDrag();

    HTREEITEM InsertEntry(CTreeEntry* entry, HTREEITEM parent);
    // `changed`: the look an item takes after a change of its entry (a folder's other image,
    // a group's count without the unread part).
    void UpdateItem(HTREEITEM item, CTreeEntry& entry, bool changed = false);

    CColumnGroup* m_root = nullptr;
    std::unordered_map<const CTreeEntry*, HTREEITEM> m_byEntry;
    HTREEITEM m_rootItem = nullptr;
    CTreeEntry* m_selected = nullptr;
};
