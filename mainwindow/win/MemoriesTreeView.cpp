/*
 * Mirrors the memories part of the column tree in a tree control, keeping a map from each entry to
 * its tree item so hints about entries can find their rows. Fill rebuilds everything from the
 * root. Hints then insert, release or relabel single items, and a move rebuilds the whole tree. A
 * drag ends here on mouse release and is cancelled when capture is lost; a successful drop changes
 * the model and posts a move hint to the owner instead of touching items directly. Selection
 * changes are remembered, with the root counted as no selection, and passed on to the callback
 * given at creation.
 */
#include "mainwindow/win/MemoriesTreeView.h"

#include "columns/ColumnGroup.h"
#include "columns/EntryLifetime.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/MemoriesMove.h"
#include "mainwindow/TreeItemLook.h"
#include "mainwindow/win/PostedEntryHint.h"
#include "mainwindow/win/TreeItemDraw.h"
#include "mainwindow/win/TreePaneSetup.h"
#include "resources/ViewIds.h"

#include <windowsx.h>
#undef SubclassWindow

HWND CMemoriesTreeView::Create(HWND parent, HWND owner, CColumnGroup* root,
                               std::function<void(CTreeEntry*)> onSelect) {
    m_root = root;
    return CreatePane(parent, owner, std::move(onSelect));
}

LRESULT CMemoriesTreeView::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    // Returning -1 from WM_CREATE makes window creation fail, so Create gets no window when the
    // inner tree control cannot be made.
    return CreateTree(0, 0) ? 0 : -1;
}

HTREEITEM CMemoriesTreeView::ItemOf(const CTreeEntry* entry) const {
    auto it = m_byEntry.find(entry);
    return it == m_byEntry.end() ? nullptr : it->second;
}

void CMemoriesTreeView::UpdateItem(HTREEITEM item, CTreeEntry& entry, bool changed) {
    std::string text = &entry == m_root ? LoadUiString(IDS_MEMORIES) : TreeItemText(entry);
    TreeItemImages images = TreeItemImage(entry);
    if (&entry == m_root) {
        images = {TREE_IMAGE_ROOT, TREE_IMAGE_ROOT};
    } else if (changed) {
        // After a change, a folder titled Reading with 4 items reads "Reading (4)". The root keeps
        // its fixed caption and image whatever changed says, because its branch is tested first.
        text = entry.GetTitle() + " (" + std::to_string(entry.GetItemCount()) + ")";
        if (IsGroup(&entry))
            images = {TREE_IMAGE_GROUP, TREE_IMAGE_GROUP_OPEN};
        else if (entry.GetType() == ENTRY_MEMORY_FOLDER)
            images = {TREE_IMAGE_RSS, TREE_IMAGE_RSS};
    }
    SetTreeItemLook(m_tree, item, text, images.normal, images.selected, IsGroup(&entry));
}

HTREEITEM CMemoriesTreeView::InsertEntry(CTreeEntry* entry, HTREEITEM parent) {
    HTREEITEM item = AppendTreeItem(m_tree, parent, reinterpret_cast<LPARAM>(entry));
    if (!item)
        return nullptr;
    // The entry is mapped before its label and children are set, so the map holds every item the
    // control has. A failed append leaves the entry and its whole subtree out of both.
    m_byEntry[entry] = item;
    UpdateItem(item, *entry);
    if (IsGroup(entry))
        for (CTreeEntry* child : static_cast<CColumnGroup*>(entry)->GetChildren())
            InsertEntry(child, item);
    return item;
}

void CMemoriesTreeView::Fill() {
    if (!m_root || !m_tree.m_hWnd)
        return;
    // Map and control are emptied together, so no stale handle survives a rebuild.
    m_byEntry.clear();
    TreeView_DeleteAllItems(m_tree);
    m_root->SetTitle(LoadUiString(IDS_MEMORIES));
    m_rootItem = InsertEntry(m_root, TVI_ROOT);
    TreeView_Expand(m_tree, m_rootItem, TVE_EXPAND);
    ApplyExpansion(m_rootItem);
    // The earlier selection is kept only if its entry came back in the rebuilt tree; otherwise it
    // is dropped.
    if (HTREEITEM selected = ItemOf(m_selected))
        TreeView_SelectItem(m_tree, selected);
    else
        m_selected = nullptr;
}

void CMemoriesTreeView::SelectEntry(CTreeEntry* entry) {
    if (HTREEITEM item = ItemOf(entry)) {
        TreeView_EnsureVisible(m_tree, item);
        TreeView_SelectItem(m_tree, item);
    }
}

void CMemoriesTreeView::OnEntryHint(int code, CTreeEntry* entry) {
    // Hints about entries outside the memories root are meant for other views and are ignored.
    if (!entry || !m_root || (entry != m_root && !m_root->Contains(entry)))
        return;
    switch (code) {
    case HINT_MEMORY_GROUP_ADDED:
    case HINT_MEMORY_CHANNEL_ADDED:
        // An entry already shown is not inserted twice. One whose parent has no item goes under
        // the root item.
        if (!ItemOf(entry)) {
            HTREEITEM parent = ItemOf(entry->GetParent());
            InsertEntry(entry, parent ? parent : m_rootItem);
            TreeView_Expand(m_tree, m_rootItem, TVE_EXPAND);
        }
        break;
    case HINT_REMOVING_MEMORY_GROUP:
    case HINT_REMOVING_MEMORY_CHANNEL:
        ReleaseEntry(entry);
        break;
    case HINT_ITEMS_CHANGED:
    case HINT_MEMORY_CHANNEL_RETITLED:
    case HINT_MEMORY_GROUP_RETITLED:
    case HINT_MEMORY_ITEM_STORED:
        // Walks up to the root so every enclosing group's label is refreshed along with the
        // entry's own. For example, a stored item relabels its folder and each group above it.
        for (CTreeEntry* e = entry; e; e = e->GetParent())
            if (HTREEITEM item = ItemOf(e))
                UpdateItem(item, *e, true);
        break;
    case HINT_MEMORY_MOVED:
        Refill();
        break;
    default:
        break;
    }
}

void CMemoriesTreeView::ReleaseEntry(CTreeEntry* entry) {
    // Told once for each entry below a group as well, so only the entry's own item goes.
    if (m_selected == entry)
        m_selected = nullptr;
    auto it = m_byEntry.find(entry);
    if (it == m_byEntry.end())
        return;
    HTREEITEM item = it->second;
    std::vector<CTreeEntry*> below = CEntryLifetime::CollectSubtree(entry);
    // Deleting the tree item also removes its children from the control. The map drops their
    // handles here so that ItemOf never hands out a deleted item.
    for (CTreeEntry* e : below) {
        m_byEntry.erase(e);
        if (m_selected == e)
            m_selected = nullptr;
    }
    TreeView_DeleteItem(m_tree, item);
}

bool CMemoriesTreeView::DropEntry(CTreeEntry* dragged, CTreeEntry* target, bool ctrl) {
    if (!m_root || !MoveMemoriesEntry(*m_root, dragged, target, ctrl))
        return false;
    // Only the model is changed here. The items are left to the posted move hint, which this view
    // answers with a full refill.
    PostEntryHint(m_owner, HINT_MEMORY_MOVED, *dragged);
    return true;
}

bool CMemoriesTreeView::OnTreeInput(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_KEYDOWN:
        if (wParam == VK_DELETE && m_owner) {
            ::PostMessageA(m_owner, UWM_DELETEMEMORYENTRY, 0, 0);
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        return DragMoved(pt);
    case WM_LBUTTONUP:
        if (m_dragItem) {
            // The item is read before EndDrag so the drop still knows what was dragged. A negative
            // GetKeyState means Ctrl is held at release.
            HTREEITEM dragged = m_dragItem;
            EndDrag();
            TVHITTESTINFO hit = {};
            hit.pt = pt;
            HTREEITEM target = TreeView_HitTest(m_tree, &hit);
            DropEntry(EntryOf(dragged), EntryOf(target), ::GetKeyState(VK_CONTROL) < 0);
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        // Another window took the mouse in the middle of a drag: the drag ends, and nothing
        // is dropped.
        if (m_dragItem) {
            EndDrag();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CMemoriesTreeView::EndDrag() {
    StopDragging();
    m_tree.Invalidate();
}

LRESULT CMemoriesTreeView::OnBeginDrag(int, NMHDR* header, bool&) {
    if (HIMAGELIST image = BeginEntryDrag(*reinterpret_cast<NMTREEVIEWA*>(header), m_root))
        ::ImageList_Destroy(image); // the drag keeps its own copy
    return 0;
}

LRESULT CMemoriesTreeView::OnSelChanged(int, NMHDR* header, bool&) {
    auto* note = reinterpret_cast<NMTREEVIEWA*>(header);
    CTreeEntry* entry = EntryOf(note->itemNew.hItem);
    // The root counts as no selection here, yet the callback still gets the root entry itself.
    m_selected = entry == m_root ? nullptr : entry;
    if (m_onSelect)
        m_onSelect(entry);
    return 0;
}

LRESULT CMemoriesTreeView::OnItemExpanded(int, NMHDR* header, bool&) {
    KeepExpansion(*reinterpret_cast<NMTREEVIEWA*>(header), m_root);
    return 0;
}

LRESULT CMemoriesTreeView::OnRightClick(int, NMHDR*, bool&) {
    CTreeEntry* entry = EntryOf(ItemUnderCursor());
    // Empty space and the root share one menu; groups and folders each get their own.
    int menu = !entry || entry == m_root ? 390 : (IsGroup(entry) ? 396 : 399);
    if (m_owner)
        ::SendMessageA(m_owner, UWM_SHOWCONTEXTMENU, static_cast<WPARAM>(menu), 0);
    // Nonzero tells the tree control that the right click was handled, so its default processing
    // is skipped.
    return 1;
}

LRESULT CMemoriesTreeView::OnCustomDraw(int, NMHDR* header, bool&) {
    return DrawTreeItem(header, m_tree, TreeLook::Memories);
}
