/*
 * Hosts one tree control whose items carry CTreeEntry pointers in their lParam; CreatePane comes
 * first and CreateTree at WM_CREATE, after which the subclassed control passes its input to the
 * view's OnTreeInput. A drag runs from BeginEntryDrag, which sets m_dragItem, through DragMoved
 * and DragOver, which move the image and the drop highlight, to StopDragging, which clears it all.
 * Expansion lives in the entries: KeepExpansion records what the user opens or closes and
 * ApplyExpansion lays it back onto the items after a fill.
 */
#include "mainwindow/win/EntryTreePane.h"

#include "columns/TreeEntry.h"
#include "mainwindow/win/TreePaneSetup.h"

#undef SubclassWindow

void CEntryTreePane::Refill() {
    ::LockWindowUpdate(m_hWnd);
    Fill();
    ::LockWindowUpdate(nullptr);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

HWND CEntryTreePane::CreatePane(HWND parent, HWND owner,
                                std::function<void(CTreeEntry*)> onSelect) {
    m_owner = owner;
    m_onSelect = std::move(onSelect);
    // An empty rectangle: the parent sizes the pane later, and WM_SIZE then sizes the tree to fill
    // it.
    RECT rc = {0, 0, 0, 0};
    return CWindowImpl::Create(parent, rc, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

bool CEntryTreePane::CreateTree(DWORD extraStyle, int grow,
                                const std::function<void(HIMAGELIST)>& addImages) {
    HWND tree = CreateTreeControl(m_hWnd, kTreeId, extraStyle);
    if (!tree)
        return false;
    m_tree.SubclassWindow(tree);
    m_tree.onMessage = [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return OnTreeInput(msg, wParam, lParam);
    };
    m_images.Reset(CreateTreeImages(grow));
    if (addImages)
        addImages(m_images.Get());
    // Given to the tree only after `addImages`, so the tree gets the full strip.
    TreeView_SetImageList(tree, m_images.Get(), TVSIL_NORMAL);
    ApplyFont();
    return true;
}

LRESULT CEntryTreePane::OnSize(UINT, WPARAM, LPARAM lParam, bool&) {
    ::MoveWindow(m_tree, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
}

LRESULT CEntryTreePane::OnSetFocus(UINT, WPARAM, LPARAM, bool&) {
    m_tree.SetFocus();
    return 0;
}

LRESULT CEntryTreePane::OnFocusChanged(int, NMHDR*, bool& handled) {
    m_tree.Invalidate();
    // Not handled, so the notification goes on to any other handler.
    handled = false;
    return 0;
}

void CEntryTreePane::ApplyFont() {
    ApplyTreeFont(m_tree, m_font);
}

CTreeEntry* CEntryTreePane::EntryOf(HTREEITEM item) const {
    if (!item)
        return nullptr;
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    // Null for an item the control cannot look up.
    if (!TreeView_GetItem(m_tree, &tv))
        return nullptr;
    return reinterpret_cast<CTreeEntry*>(tv.lParam);
}

HTREEITEM CEntryTreePane::ItemUnderCursor() const {
    POINT pt = {};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_tree, &pt);
    TVHITTESTINFO hit = {};
    hit.pt = pt;
    // Null when the cursor is over no item.
    return TreeView_HitTest(m_tree, &hit);
}

void CEntryTreePane::DragOver(POINT pt) {
    POINT screen = pt;
    ::ClientToScreen(m_tree, &screen);
    ::ImageList_DragMove(screen.x, screen.y);
    TVHITTESTINFO hit = {};
    hit.pt = pt;
    HTREEITEM target = TreeView_HitTest(m_tree, &hit);
    ::ImageList_DragShowNolock(FALSE);
    TreeView_SelectDropTarget(m_tree, target);
    ::ImageList_DragShowNolock(TRUE);
    RECT client = m_tree.GetClientRect();
    ::SetCursor(::LoadCursor(nullptr, ::PtInRect(&client, pt) ? IDC_ARROW : IDC_NO));
}

bool CEntryTreePane::DragMoved(POINT pt) {
    if (!m_dragItem)
        return false;
    DragOver(pt);
    return true;
}

HTREEITEM CEntryTreePane::StopDragging() {
    // Cleared first: letting go of the mouse below reports a capture change of its own.
    HTREEITEM dragged = m_dragItem;
    m_dragItem = nullptr;
    ::ImageList_DragLeave(nullptr);
    ::ImageList_EndDrag();
    // The mouse is let go only when the tree holds the capture.
    if (::GetCapture() == m_tree)
        ::ReleaseCapture();
    TreeView_SelectDropTarget(m_tree, nullptr);
    return dragged;
}

bool CEntryTreePane::IsGroup(const CTreeEntry* entry) {
    return entry && entry->GetType() == ENTRY_GROUP;
}

void CEntryTreePane::ApplyExpansion(HTREEITEM item) {
    // Depth first: the groups below a child are set before the child itself opens or closes; items
    // that are not groups are skipped with all below them.
    for (HTREEITEM child = TreeView_GetChild(m_tree, item); child;
         child = TreeView_GetNextSibling(m_tree, child)) {
        CTreeEntry* entry = EntryOf(child);
        if (!IsGroup(entry))
            continue;
        ApplyExpansion(child);
        TreeView_Expand(m_tree, child, entry->IsExpanded() ? TVE_EXPAND : TVE_COLLAPSE);
    }
}

CTreeEntry* CEntryTreePane::KeepExpansion(const NMTREEVIEWA& note, const CTreeEntry* root) {
    CTreeEntry* entry = EntryOf(note.itemNew.hItem);
    // The root's own state is never recorded.
    if (!IsGroup(entry) || entry == root)
        return nullptr;
    entry->SetExpanded(note.action == TVE_EXPAND);
    return entry;
}

HIMAGELIST CEntryTreePane::BeginEntryDrag(const NMTREEVIEWA& note, const CTreeEntry* root) {
    CTreeEntry* entry = EntryOf(note.itemNew.hItem);
    // An item with no entry, or the root, never starts a drag.
    if (!entry || entry == root)
        return nullptr;
    return BeginTreeDrag(m_tree, note, m_dragItem);
}
