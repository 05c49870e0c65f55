#include "mainwindow/win/FilterTreeView.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/TreeItemLook.h"
#include "mainwindow/win/TreeItemDraw.h"
#include "mainwindow/win/TreePaneSetup.h"
#include "resources/ViewIds.h"

#include <algorithm>
#include <cstring>

HWND CFilterTreeView::Create(HWND parent, CColumnTree* document,
                             std::function<void(CTreeEntry*)> onSelect) {
    m_document = document;
    m_onSelect = std::move(onSelect);
    RECT rc = {0, 0, 0, 0};
    return CWindowImpl::Create(parent, rc, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

LRESULT CFilterTreeView::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    m_tree = CreateTreeControl(m_hWnd, kTreeId);
    if (!m_tree)
        return -1;
    m_images.Reset(CreateTreeImages(0));
    TreeView_SetImageList(m_tree, m_images.Get(), TVSIL_NORMAL);
    ApplyFont();
    return 0;
}

void CFilterTreeView::ApplyFont() {
    ApplyTreeFont(m_tree, m_font);
}

LRESULT CFilterTreeView::OnSize(UINT, WPARAM, LPARAM lParam, bool&) {
    ::MoveWindow(m_tree, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
}

LRESULT CFilterTreeView::OnSetFocus(UINT, WPARAM, LPARAM, bool&) {
    ::SetFocus(m_tree);
    return 0;
}

bool CFilterTreeView::Shows(const CTreeEntry* entry) {
    return entry && (entry->GetType() == ENTRY_RSS_COLUMN || entry->GetType() == ENTRY_WEB_COLUMN);
}

HTREEITEM CFilterTreeView::ItemOf(const CTreeEntry* entry) const {
    auto it = m_items.find(entry);
    return it == m_items.end() ? nullptr : it->second;
}

CTreeEntry* CFilterTreeView::GetSelectedEntry() const {
    for (CTreeEntry* column : m_columns)
        if (column->GetId() == m_selectedId)
            return column;
    return nullptr;
}

void CFilterTreeView::Update(CTreeEntry* column) {
    HTREEITEM item = ItemOf(column);
    if (!item)
        return;
    std::string text = TreeItemText(*column);
    TreeItemImages images = TreeItemImage(*column); // no site icons here
    SetTreeItemLook(m_tree, item, text, images.normal, images.selected, TreeItemBold(*column));
}

void CFilterTreeView::Insert(CTreeEntry* column) {
    HTREEITEM item = AppendTreeItem(m_tree, m_root, reinterpret_cast<LPARAM>(column));
    if (!item)
        return;
    m_items[column] = item;
    Update(column);
}

void CFilterTreeView::SortList() {
    if (!g_Settings.sortColumns)
        return;
    std::stable_sort(m_columns.begin(), m_columns.end(), [](CTreeEntry* a, CTreeEntry* b) {
        std::string ta = a->GetTitle(), tb = b->GetTitle();
        return std::strcmp(ta.c_str(), tb.c_str()) < 0;
    });
}

void CFilterTreeView::ScheduleRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = m_hWnd && ::SetTimer(m_hWnd, kRebuildTimer, kRebuildDelayMs, nullptr);
    if (!m_rebuildPending)
        Rebuild();
}

void CFilterTreeView::StopRebuildTimer() {
    if (m_rebuildPending && m_hWnd)
        ::KillTimer(m_hWnd, kRebuildTimer);
    m_rebuildPending = false;
}

LRESULT CFilterTreeView::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam != kRebuildTimer) {
        handled = false;
        return 0;
    }
    Rebuild();
    return 0;
}

void CFilterTreeView::Rebuild() {
    StopRebuildTimer();
    if (!m_document || !m_tree)
        return;
    ::LockWindowUpdate(m_hWnd);
    m_rebuilding = true;
    int keep = m_selectedId;
    m_items.clear();
    m_columns.clear();
    TreeView_DeleteAllItems(m_tree);
    std::string rootText = LoadUiString(IDS_UNREAD_ROOT);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.pszText = const_cast<char*>(rootText.c_str());
    insert.item.iImage = insert.item.iSelectedImage = TREE_IMAGE_ROOT;
    insert.item.state = insert.item.stateMask = TVIS_BOLD;
    m_root = reinterpret_cast<HTREEITEM>(
        ::SendMessageA(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    std::vector<CTreeEntry*> all;
    m_document->GetRoot().CollectColumns(all);
    for (CTreeEntry* column : all)
        if (Shows(column) && column->GetUnreadCount() > 0)
            m_columns.push_back(column);
    SortList();
    for (CTreeEntry* column : m_columns)
        Insert(column);
    TreeView_Expand(m_tree, m_root, TVE_EXPAND);
    m_rebuilding = false;
    m_selectedId = keep;
    CTreeEntry* selected = nullptr;
    for (CTreeEntry* column : m_columns)
        if (column->GetId() == (keep != -1 ? keep : m_document->GetCurrentEntryId()))
            selected = column;
    if (selected)
        Select(selected);
    ::LockWindowUpdate(nullptr);
}

void CFilterTreeView::Clear() {
    StopRebuildTimer();
    m_rebuilding = true;
    m_items.clear();
    m_columns.clear();
    if (m_tree)
        TreeView_DeleteAllItems(m_tree);
    m_root = nullptr;
    m_rebuilding = false;
}

void CFilterTreeView::Remove(CTreeEntry* entry) {
    std::vector<CTreeEntry*> gone = {entry};
    if (entry->GetType() == ENTRY_GROUP)
        static_cast<CColumnGroup*>(entry)->CollectColumns(gone);
    for (CTreeEntry* e : gone) {
        if (HTREEITEM item = ItemOf(e))
            TreeView_DeleteItem(m_tree, item);
        m_items.erase(e);
        m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), e), m_columns.end());
        if (e->GetId() == m_selectedId)
            m_selectedId = -1;
    }
}

void CFilterTreeView::ReleaseEntry(CTreeEntry* entry) {
    if (ItemOf(entry) || std::find(m_columns.begin(), m_columns.end(), entry) != m_columns.end())
        Remove(entry);
}

void CFilterTreeView::OnEntryHint(int code, CTreeEntry* entry) {
    if (!entry)
        return;
    if (IsFeedsRemovalHint(code)) {
        Remove(entry);
        return;
    }
    switch (code) {
    case 0:
    case 1:
    case 3:
    case 6:
        if (Shows(entry) && entry->GetUnreadCount() > 0 && !ItemOf(entry)) {
            m_columns.push_back(entry);
            Insert(entry);
        }
        return;
    default:
        break;
    }
    bool changes = (code >= 16 && code <= 23) || (code >= 25 && code <= 29);
    if (!changes)
        return;
    if (!ItemOf(entry) && Shows(entry) && entry->GetUnreadCount() > 0) {
        // Joins the list in its sorted place: at once after the user's own change, with the
        // other feeds of an update round that finish by then after an update.
        if (code == HINT_UPDATE_FINISHED)
            ScheduleRebuild();
        else
            Rebuild();
    } else
        Update(entry);
}

void CFilterTreeView::OnEntriesHint(int code, const std::vector<CTreeEntry*>& entries) {
    if (!IsItemMarksHint(code) || entries.size() < 2) {
        for (CTreeEntry* entry : entries)
            OnEntryHint(code, entry);
        return;
    }
    // A column that joins the list takes a rebuild, which shows every other one as it is now.
    const bool joins = std::any_of(entries.begin(), entries.end(), [this](CTreeEntry* entry) {
        return entry && !ItemOf(entry) && Shows(entry) && entry->GetUnreadCount() > 0;
    });
    if (joins) {
        Rebuild();
        return;
    }
    for (CTreeEntry* entry : entries)
        if (entry)
            Update(entry);
}

void CFilterTreeView::Select(CTreeEntry* entry) {
    if (HTREEITEM item = ItemOf(entry)) {
        TreeView_EnsureVisible(m_tree, item);
        TreeView_SelectItem(m_tree, item);
        m_selectedId = entry->GetId();
    }
}

void CFilterTreeView::Step(bool forward) {
    std::size_t n = m_columns.size();
    if (n < 2 || !m_document)
        return;
    int current = m_document->GetCurrentEntryId();
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i)
        if (m_columns[i]->GetId() == current)
            at = i;
    std::size_t next;
    if (at == n)
        next = forward ? 0 : n - 1;
    else
        next = forward ? (at + 1) % n : (at + n - 1) % n;
    Select(m_columns[next]);
}

LRESULT CFilterTreeView::OnDoubleClick(int, NMHDR*, bool& handled) {
    handled = false;
    // The first click of the two has selected the column under the cursor.
    if (CTreeEntry* entry = GetSelectedEntry(); entry && m_onOpen)
        m_onOpen(entry);
    return 0;
}

LRESULT CFilterTreeView::OnSelChanged(int, NMHDR* header, bool&) {
    if (m_rebuilding)
        return 0;
    auto* note = reinterpret_cast<NMTREEVIEWA*>(header);
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = note->itemNew.hItem;
    TreeView_GetItem(m_tree, &tv);
    auto* entry = reinterpret_cast<CTreeEntry*>(tv.lParam);
    m_selectedId = entry ? entry->GetId() : -1;
    if (entry && m_document)
        m_document->SetCurrentEntryId(entry->GetId());
    if (m_onSelect)
        m_onSelect(entry);
    return 0;
}

LRESULT CFilterTreeView::OnCustomDraw(int, NMHDR* header, bool&) {
    return DrawTreeItem(header, m_tree, TreeLook::Unread);
}

LRESULT CFilterTreeView::OnFocusChanged(int, NMHDR*, bool& handled) {
    ::InvalidateRect(m_tree, nullptr, TRUE);
    handled = false;
    return 0;
}
