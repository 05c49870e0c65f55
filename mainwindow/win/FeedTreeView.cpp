#include "mainwindow/win/FeedTreeView.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/EntryLifetime.h"
#include "columns/CachePaths.h"
#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/ComPtr.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/TreeCaretMove.h"
#include "mainwindow/TreeItemLook.h"
#include "mainwindow/win/FaviconCache.h"
#include "mainwindow/win/PreviewView.h"
#include "mainwindow/win/TreeItemDraw.h"
#include "mainwindow/win/TreePaneSetup.h"
#include "resources/ViewIds.h"

#include <windowsx.h>
#undef SubclassWindow

#include <algorithm>

namespace {

// The one tool of the tracking tooltip.
TTTOOLINFOA TrackingTool(HWND owner) {
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 1;
    return tool;
}

int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM view) {
    auto* self = reinterpret_cast<CFeedTreeView*>(view);
    (void)self;
    auto* ea = reinterpret_cast<CTreeEntry*>(a);
    auto* eb = reinterpret_cast<CTreeEntry*>(b);
    if (!ea || !eb)
        return 0;
    return CompareTreeEntries(*ea, *eb);
}

} // namespace

CFeedTreeView::~CFeedTreeView() {
    m_dropRegistration.Revoke();
}

HWND CFeedTreeView::Create(HWND parent, HWND owner, CColumnTree* document,
                           std::function<void(CTreeEntry*)> onSelect) {
    m_document = document;
    return CreatePane(parent, owner, std::move(onSelect));
}

LRESULT CFeedTreeView::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    m_tree.onScrolled = [this](UINT msg, WPARAM wParam) { OnTreeScrolled(msg, wParam); };
    // The control shows the item a key moved to whole, scrolling sideways past the expanders.
    m_tree.onKeyDone = [this] { KeepLeftEdge(); };
    // After the strip: the plug-ins' icons, then the site icons of the icon cache.
    const bool created = CreateTree(TVS_INFOTIP, 16, [this](HIMAGELIST images) {
        g_PluginHost.AddIcons(
            [images](void* icon) { return ::ImageList_AddIcon(images, static_cast<HICON>(icon)); });
        m_favicons.clear();
        LoadFaviconCache(m_favicons, images, GetCacheDataFolder());
    });
    if (!created)
        return -1;
    CreateTooltip();
    auto target = MakeComObject<CTextDropTarget>([this](const std::string& text) {
        m_droppedText = text;
        PostMessage(kDroppedText);
    });
    m_dropRegistration.Register(m_hWnd, target.Get());
    return 0;
}

LRESULT CFeedTreeView::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    m_marked.clear();
    if (m_refreshPosted)
        ::KillTimer(m_hWnd, kRefreshTimer);
    m_refreshPosted = false;
    m_dropRegistration.Revoke();
    if (m_tooltip && ::IsWindow(m_tooltip))
        ::DestroyWindow(m_tooltip);
    m_tooltip = nullptr;
    if (m_dragImage) {
        ::ImageList_EndDrag();
        ::ImageList_Destroy(m_dragImage);
        m_dragImage = nullptr;
    }
    handled = false;
    return 0;
}

HTREEITEM CFeedTreeView::ItemOf(const CTreeEntry* entry) const {
    if (!entry)
        return nullptr;
    if (m_document && entry == &m_document->GetRoot())
        return m_root;
    auto it = m_items.find(entry->GetId());
    return it == m_items.end() ? nullptr : it->second;
}

int CFeedTreeView::IconImageOf(const CTreeEntry& entry) const {
    switch (entry.GetType()) {
    case ENTRY_PLUGIN_COLUMN:
        if (const auto* plugin = dynamic_cast<const CPluginColumn*>(&entry))
            return g_PluginHost.GetImageIndex(plugin->GetPluginName());
        return -1;
    case ENTRY_RSS_COLUMN:
    case ENTRY_WEB_COLUMN:
        if (const auto* column = dynamic_cast<const CColumn*>(&entry))
            return FindFaviconImage(column->GetFaviconUrl(), m_favicons);
        return -1;
    default:
        return -1;
    }
}

bool CFeedTreeView::UpdateItem(HTREEITEM item, const CTreeEntry& entry) {
    std::string text = &entry == (m_document ? &m_document->GetRoot() : nullptr)
                           ? LoadUiString(IDS_ALL_FEEDS)
                           : TreeItemText(entry);
    TreeItemImages images = TreeItemImage(entry, IconImageOf(entry));
    const bool bold = TreeItemBold(entry);
    // An item that already looks so is left alone: under Wine each change costs the tree a
    // pass over all its items, and a thousand feeds queued at once (each hint also touching
    // its group and the root) froze the window for minutes. What each item shows is kept here,
    // as asking the control costs a round trip per item and a refresh meets every feed.
    ItemLook look{TreeText(text), images.normal, images.selected, bold};
    auto shown = m_looks.find(item);
    const bool known = shown != m_looks.end();
    if (known && shown->second == look)
        return false;
    // Only what differs is given: a new text makes the control measure it again, and a feed
    // that merely went busy changes its image alone.
    TVITEMW tv = {};
    tv.mask = TVIF_HANDLE;
    tv.hItem = item;
    if (!known || shown->second.text != look.text) {
        tv.mask |= TVIF_TEXT;
        tv.pszText = const_cast<wchar_t*>(look.text.c_str());
    }
    if (!known || shown->second.image != look.image ||
        shown->second.selectedImage != look.selectedImage) {
        tv.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        tv.iImage = look.image;
        tv.iSelectedImage = look.selectedImage;
    }
    if (!known || shown->second.bold != look.bold) {
        tv.mask |= TVIF_STATE;
        tv.stateMask = TVIS_BOLD;
        tv.state = bold ? TVIS_BOLD : 0;
    }
    HoldScrollBars();
    if (::SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv)))
        m_looks[item] = std::move(look);
    else
        m_looks.erase(item);
    return NoteSortTitle(entry);
}

bool CFeedTreeView::NoteSortTitle(const CTreeEntry& entry) {
    const std::size_t title = std::hash<std::string>()(entry.GetTitle());
    auto noted = m_sortTitles.try_emplace(entry.GetId(), title);
    if (noted.second || noted.first->second == title)
        return false;
    noted.first->second = title;
    return true;
}

HTREEITEM CFeedTreeView::InsertEntry(CTreeEntry* entry, HTREEITEM parent) {
    HoldScrollBars();
    // The item goes in as it is to look, in one request: under Wine every request costs the
    // tree control a round of its own, and a thousand feeds are inserted at each start.
    std::wstring text = TreeText(TreeItemText(*entry));
    const TreeItemImages images = TreeItemImage(*entry, IconImageOf(*entry));
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent ? parent : m_root;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_PARAM | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.lParam = reinterpret_cast<LPARAM>(entry);
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = images.normal;
    insert.item.iSelectedImage = images.selected;
    insert.item.stateMask = TVIS_BOLD;
    insert.item.state = TreeItemBold(*entry) ? TVIS_BOLD : 0;
    auto item = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!item)
        return nullptr;
    m_items[entry->GetId()] = item;
    m_looks[item] =
        ItemLook{std::move(text), images.normal, images.selected, insert.item.state == TVIS_BOLD};
    m_sortTitles[entry->GetId()] = std::hash<std::string>()(entry->GetTitle());
    if (IsGroup(entry))
        InsertChildren(entry, item);
    return item;
}

void CFeedTreeView::InsertChildren(CTreeEntry* group, HTREEITEM item) {
    for (CTreeEntry* child : static_cast<CColumnGroup*>(group)->GetChildren())
        InsertEntry(child, item);
    SortChildren(item);
}

void CFeedTreeView::SortChildren(HTREEITEM parent) {
    if (!g_Settings.sortColumns || !parent)
        return;
    TVSORTCB sort = {};
    sort.hParent = parent;
    sort.lpfnCompare = &CompareItems;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    m_tree.SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void CFeedTreeView::Fill() {
    if (!m_document || !m_tree.m_hWnd)
        return;
    // The items the tooltip knows go now.
    HideTooltip();
    m_settingSelection = true;
    {
        // Scrolling to the selection below needs the scroll bars back.
        CBatch batch(*this);
        HoldScrollBars();
        // Drawing stays off while the items go in: the control then neither lays out nor
        // repaints after each of them, only once at the end.
        m_tree.SendMessage(WM_SETREDRAW, FALSE, 0);
        m_items.clear();
        m_looks.clear();
        m_sortTitles.clear();
        m_selection.clear();
        m_anchor = nullptr;
        TreeView_DeleteAllItems(m_tree);
        TVINSERTSTRUCTA insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_PARAM | TVIF_TEXT;
        insert.item.lParam = reinterpret_cast<LPARAM>(&m_document->GetRoot());
        insert.item.pszText = const_cast<char*>("");
        m_root = reinterpret_cast<HTREEITEM>(
            m_tree.SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        UpdateItem(m_root, m_document->GetRoot());
        for (CTreeEntry* child : m_document->GetRoot().GetChildren())
            InsertEntry(child, m_root);
        TreeView_Expand(m_tree, m_root, TVE_EXPAND);
        ApplyExpansion(m_root);
        SortChildren(m_root);
        m_tree.SendMessage(WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(m_tree, nullptr, TRUE);
    }
    m_settingSelection = false;
    if (CTreeEntry* selected = m_document->GetRoot().FindById(m_document->GetCurrentEntryId()))
        SelectEntry(selected);
    KeepLeftEdge();
}

void CFeedTreeView::UpdateEntry(CTreeEntry* entry) {
    UpdateEntries({entry});
}

void CFeedTreeView::UpdateEntries(const std::vector<CTreeEntry*>& entries) {
    CBatch batch(*this);
    std::unordered_set<CTreeEntry*> updated;
    std::unordered_set<CTreeEntry*> retitled;
    for (CTreeEntry* entry : entries) {
        // The groups above an entry updated before are up to date already.
        for (CTreeEntry* e = entry; e && updated.insert(e).second; e = e->GetParent()) {
            HTREEITEM item = ItemOf(e);
            if (item && UpdateItem(item, *e))
                retitled.insert(e->GetParent());
        }
    }
    if (m_document)
        UpdateItem(m_root, m_document->GetRoot());
    SortGroups(retitled);
}

void CFeedTreeView::SortGroups(const std::unordered_set<CTreeEntry*>& groups) {
    for (CTreeEntry* group : groups)
        if (HTREEITEM item = ItemOf(group))
            SortChildren(item);
}

CFeedTreeView::CBatch::CBatch(CFeedTreeView& view) : m_view(view) {
    ++m_view.m_batchDepth;
}

CFeedTreeView::CBatch::~CBatch() {
    if (--m_view.m_batchDepth > 0 || !m_view.m_scrollBarsHeld)
        return;
    m_view.m_scrollBarsHeld = false;
    if (m_view.m_tree.m_hWnd)
        ::SetWindowLongA(m_view.m_tree, GWL_STYLE,
                         ::GetWindowLongA(m_view.m_tree, GWL_STYLE) & ~TVS_NOSCROLL);
}

void CFeedTreeView::HoldScrollBars() {
    if (m_batchDepth == 0 || m_scrollBarsHeld || !m_tree.m_hWnd)
        return;
    const LONG style = ::GetWindowLongA(m_tree, GWL_STYLE);
    if (style & TVS_NOSCROLL)
        return;
    ::SetWindowLongA(m_tree, GWL_STYLE, style | TVS_NOSCROLL);
    m_scrollBarsHeld = true;
}

void CFeedTreeView::MarkForRefresh(CTreeEntry* entry) {
    m_marked.insert(entry);
    if (m_refreshPosted || !m_hWnd)
        return;
    // During Update All feeds end one after another: each refresh costs the control a pass of
    // its own (its scroll bars, held and given back), so one comes at most every
    // kRefreshGapMs and takes in every feed that ended meanwhile. A lone change shows at once.
    const DWORD since = ::GetTickCount() - m_lastRefresh;
    if (since >= kRefreshGapMs)
        m_refreshPosted = PostMessage(kRefreshMarked) != FALSE;
    else
        m_refreshPosted = ::SetTimer(m_hWnd, kRefreshTimer, kRefreshGapMs - since, nullptr) != 0;
}

LRESULT CFeedTreeView::OnRefreshMarked(UINT, WPARAM, LPARAM, bool&) {
    m_refreshPosted = false;
    RefreshSomeMarked();
    return 0;
}

LRESULT CFeedTreeView::OnTimer(UINT, WPARAM id, LPARAM, bool& handled) {
    if (id != kRefreshTimer) {
        handled = false;
        return 0;
    }
    ::KillTimer(m_hWnd, kRefreshTimer);
    m_refreshPosted = false;
    RefreshSomeMarked();
    return 0;
}

void CFeedTreeView::RefreshSomeMarked() {
    RefreshMarked(kRefreshMost);
    if (m_marked.empty() || m_refreshPosted || !m_hWnd)
        return;
    // The rest follows on a timer, which waits for the user's input and the paints.
    m_refreshPosted = ::SetTimer(m_hWnd, kRefreshTimer, 1, nullptr) != 0;
}

void CFeedTreeView::RefreshMarked() {
    RefreshMarked(m_marked.size());
}

void CFeedTreeView::RefreshMarked(std::size_t most) {
    if (m_marked.empty())
        return;
    m_lastRefresh = ::GetTickCount();
    std::unordered_set<CTreeEntry*> marked;
    if (m_marked.size() <= most) {
        marked.swap(m_marked);
    } else {
        for (auto it = m_marked.begin(); marked.size() < most;) {
            marked.insert(*it);
            it = m_marked.erase(it);
        }
    }
    CBatch batch(*this);
    std::unordered_set<CTreeEntry*> groups;
    std::unordered_set<CTreeEntry*> retitled;
    for (CTreeEntry* kept : marked) {
        // Kept since the hint: a freed entry here is this view's fault.
        CTreeEntry* entry = CEntryLifetime::Resolve(kept);
        if (!entry)
            continue;
        HTREEITEM item = ItemOf(entry);
        if (item && UpdateItem(item, *entry))
            retitled.insert(entry->GetParent());
        // A group already met has had its own groups met too.
        for (CTreeEntry* g = entry->GetParent(); g && groups.insert(g).second; g = g->GetParent()) {
        }
    }
    for (CTreeEntry* group : groups) {
        if (marked.count(group))
            continue;
        HTREEITEM item = ItemOf(group);
        if (item && UpdateItem(item, *group))
            retitled.insert(group->GetParent());
    }
    if (m_document && m_root && !groups.count(&m_document->GetRoot()))
        UpdateItem(m_root, m_document->GetRoot());
    SortGroups(retitled);
}

void CFeedTreeView::DeleteEntry(CTreeEntry* entry) {
    HTREEITEM item = ItemOf(entry);
    if (!item)
        return;
    // The tooltip may be about the item or one below it.
    HideTooltip();
    // The items below a group go with it. Their handles may come back for new items.
    std::vector<CTreeEntry*> below;
    if (IsGroup(entry)) {
        static_cast<CColumnGroup*>(entry)->CollectColumns(below);
        std::vector<CColumnGroup*> groups;
        static_cast<CColumnGroup*>(entry)->CollectGroups(groups);
        below.insert(below.end(), groups.begin(), groups.end());
    }
    for (CTreeEntry* e : below) {
        auto gone = m_items.find(e->GetId());
        if (gone == m_items.end())
            continue;
        m_looks.erase(gone->second);
        m_items.erase(gone);
    }
    m_looks.erase(item);
    m_items.erase(entry->GetId());
    m_sortTitles.erase(entry->GetId());
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), item), m_selection.end());
    if (m_anchor == item)
        m_anchor = nullptr;
    TreeView_DeleteItem(m_tree, item);
}

void CFeedTreeView::ReleaseEntry(CTreeEntry* entry) {
    m_marked.erase(entry);
    // Items are found by id, and a replacement takes the old entry's id: only the item that
    // still stands for this very entry goes.
    HTREEITEM item = ItemOf(entry);
    if (item && EntryOf(item) == entry)
        DeleteEntry(entry);
}

void CFeedTreeView::OnEntryHint(int code, CTreeEntry* entry) {
    if (code < 0 || code > HINT_ENTRY_MOVED)
        return;
    if (IsFeedsRemovalHint(code)) {
        if (entry)
            DeleteEntry(entry);
        return;
    }
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
        if (entry && !ItemOf(entry)) {
            HTREEITEM parent = ItemOf(entry->GetParent());
            InsertEntry(entry, parent ? parent : m_root);
            SortChildren(parent ? parent : m_root);
            UpdateEntry(entry->GetParent());
        }
        return;
    case HINT_QUEUED:
    case HINT_UPDATE_FINISHED:
        // A pass of the scheduler queues or retires many feeds in one go.
        if (entry)
            MarkForRefresh(entry);
        return;
    case 4:
    case 5:
    case 12:
    case 13:
    case 24:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
        return;
    case HINT_ENTRY_MOVED:
        Refill();
        return;
    default:
        if (entry)
            UpdateEntry(entry);
        return;
    }
}

void CFeedTreeView::OnEntriesHint(int code, const std::vector<CTreeEntry*>& entries) {
    if (!IsItemMarksHint(code)) {
        for (CTreeEntry* entry : entries)
            OnEntryHint(code, entry);
        return;
    }
    std::vector<CTreeEntry*> changed;
    for (CTreeEntry* entry : entries)
        if (entry)
            changed.push_back(entry);
    UpdateEntries(changed);
}

void CFeedTreeView::SelectEntry(CTreeEntry* entry) {
    HTREEITEM item = ItemOf(entry);
    if (!item)
        return;
    for (HTREEITEM p = TreeView_GetParent(m_tree, item); p; p = TreeView_GetParent(m_tree, p))
        TreeView_Expand(m_tree, p, TVE_EXPAND);
    SelectSingle(item);
}

void CFeedTreeView::SelectNextUnreadColumn() {
    if (m_document)
        SelectEntry(m_document->FindNextUnreadColumn());
}

void CFeedTreeView::SelectPreviousUnreadColumn() {
    if (m_document)
        SelectEntry(m_document->FindPreviousUnreadColumn());
}

std::vector<CTreeEntry*> CFeedTreeView::GetSelectedEntries() const {
    std::vector<CTreeEntry*> entries;
    for (HTREEITEM item : m_selection)
        if (CTreeEntry* entry = EntryOf(item))
            entries.push_back(entry);
    return entries;
}

std::vector<CTreeEntry*> CFeedTreeView::GetSelectedColumns() const {
    std::vector<CTreeEntry*> columns;
    for (CTreeEntry* entry : GetSelectedEntries()) {
        if (IsGroup(entry))
            static_cast<CColumnGroup*>(entry)->CollectColumns(columns);
        else
            columns.push_back(entry);
    }
    return columns;
}

bool CFeedTreeView::IsItemSelected(HTREEITEM item) const {
    return std::find(m_selection.begin(), m_selection.end(), item) != m_selection.end();
}

void CFeedTreeView::SetItemSelected(HTREEITEM item, bool on) {
    bool is = IsItemSelected(item);
    if (on && !is)
        m_selection.push_back(item);
    else if (!on && is)
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), item));
    TreeView_SetItemState(m_tree, item, on ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

void CFeedTreeView::ClearSelection(HTREEITEM keep) {
    std::vector<HTREEITEM> old = m_selection;
    for (HTREEITEM item : old)
        if (item != keep)
            SetItemSelected(item, false);
}

void CFeedTreeView::SelectSingle(HTREEITEM item) {
    ClearSelection(item);
    if (!IsItemSelected(item))
        m_selection.push_back(item);
    m_anchor = item;
    TreeView_SelectItem(m_tree, item);
    ScrollIntoView(item);
    KeepLeftEdge();
}

void CFeedTreeView::ScrollIntoView(HTREEITEM item) {
    // The control's own "ensure visible" also scrolls sideways to show a long text whole,
    // cutting off the expanders and the start of every name: only rows are scrolled here.
    RECT row = {};
    if (!item || !TreeView_GetItemRect(m_tree, item, &row, FALSE))
        return; // below a collapsed group
    const RECT client = m_tree.GetClientRect();
    if (row.top >= client.top && row.bottom <= client.bottom)
        return;
    HTREEITEM first = item;
    if (row.top >= client.top) {
        // Below the view: the item becomes the last whole row.
        const int height = std::max(1L, row.bottom - row.top);
        const long rows = std::max(1L, (client.bottom - client.top) / height);
        for (long i = 1; i < rows; ++i) {
            HTREEITEM above = TreeView_GetPrevVisible(m_tree, first);
            if (!above)
                break;
            first = above;
        }
    }
    TreeView_Select(m_tree, first, TVGN_FIRSTVISIBLE);
}

int CFeedTreeView::FurthestScrollX() const {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!(::GetWindowLongA(m_tree, GWL_STYLE) & WS_HSCROLL) ||
        !::GetScrollInfo(m_tree, SB_HORZ, &info))
        return 0;
    return std::max(0, info.nMax - info.nMin + 1 - static_cast<int>(info.nPage));
}

void CFeedTreeView::KeepLeftEdge() {
    if (!m_tree.m_hWnd)
        return;
    // A tree that narrowed (a group folded, the pane widened) took the user's position back as
    // far as it then went: the user's position is there from then on, and the tree does not
    // jump back out when it widens again. Bars held say nothing of the tree's width.
    if (!m_scrollBarsHeld)
        m_userScrollX = std::min(m_userScrollX, FurthestScrollX());
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    const int now = ::GetScrollInfo(m_tree, SB_HORZ, &info) ? info.nPos : 0;
    // At the left end the control is told again even when its bar says so: a bar it hid
    // while scrolled keeps no position of its own.
    if (m_userScrollX != 0 && now == m_userScrollX)
        return;
    m_scrollingBack = true;
    m_tree.SendMessage(WM_HSCROLL,
                       MAKEWPARAM(m_userScrollX ? SB_THUMBPOSITION : SB_LEFT, m_userScrollX), 0);
    m_scrollingBack = false;
}

void CFeedTreeView::OnTreeScrolled(UINT msg, WPARAM) {
    HideTooltip();
    if (msg != WM_HSCROLL || m_scrollingBack)
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    m_userScrollX = ::GetScrollInfo(m_tree, SB_HORZ, &info) ? info.nPos : 0;
}

void CFeedTreeView::SetSelection(const std::vector<HTREEITEM>& items) {
    std::vector<HTREEITEM> old = m_selection;
    for (HTREEITEM item : old)
        if (std::find(items.begin(), items.end(), item) == items.end())
            SetItemSelected(item, false);
    // Also the items already selected: moving the caret may have taken their mark away.
    for (HTREEITEM item : items)
        SetItemSelected(item, true);
}

void CFeedTreeView::MoveCaret(HTREEITEM item) {
    const bool setting = m_settingSelection;
    m_settingSelection = true;
    TreeView_SelectItem(m_tree, item);
    m_settingSelection = setting;
}

void CFeedTreeView::NotifySelChanged(HTREEITEM oldItem, HTREEITEM newItem, UINT action) {
    NMTREEVIEWA note = {};
    note.hdr = {m_tree.m_hWnd, kTreeId, static_cast<UINT>(TVN_SELCHANGEDA)};
    note.action = action;
    note.itemOld.hItem = oldItem;
    note.itemOld.lParam = reinterpret_cast<LPARAM>(EntryOf(oldItem));
    note.itemNew.hItem = newItem;
    note.itemNew.lParam = reinterpret_cast<LPARAM>(EntryOf(newItem));
    SendMessage(WM_NOTIFY, kTreeId, reinterpret_cast<LPARAM>(&note));
}

bool CFeedTreeView::OnCaretKey(WPARAM key, bool shift) {
    if (!shift) {
        // The control moves the caret; a multiple selection collapses to it first, so that
        // only the caret's new item is selected afterwards.
        if (m_selection.size() > 1) {
            HTREEITEM caret = TreeView_GetSelection(m_tree);
            m_settingSelection = true;
            SetSelection(caret ? std::vector<HTREEITEM>{caret} : std::vector<HTREEITEM>{});
            m_settingSelection = false;
        }
        return false;
    }
    std::vector<HTREEITEM> visible;
    for (HTREEITEM i = TreeView_GetRoot(m_tree); i; i = TreeView_GetNextVisible(m_tree, i))
        visible.push_back(i);
    auto indexOf = [&visible](HTREEITEM item) {
        auto it = std::find(visible.begin(), visible.end(), item);
        return item && it != visible.end() ? static_cast<int>(it - visible.begin()) : -1;
    };
    HTREEITEM caret = TreeView_GetSelection(m_tree);
    const TreeCaretKey move = key == VK_UP      ? TreeCaretKey::Up
                              : key == VK_DOWN  ? TreeCaretKey::Down
                              : key == VK_PRIOR ? TreeCaretKey::PageUp
                                                : TreeCaretKey::PageDown;
    const TreeCaretMove to =
        MoveTreeCaret(static_cast<int>(visible.size()), indexOf(caret), indexOf(m_anchor), move,
                      static_cast<int>(TreeView_GetVisibleCount(m_tree)), true);
    if (to.caret < 0)
        return true;
    if (key == VK_UP || key == VK_DOWN) {
        NMTVKEYDOWN note = {};
        note.hdr = {m_tree.m_hWnd, kTreeId, static_cast<UINT>(TVN_KEYDOWN)};
        note.wVKey = static_cast<WORD>(key);
        SendMessage(WM_NOTIFY, kTreeId, reinterpret_cast<LPARAM>(&note));
    }
    if (indexOf(m_anchor) < 0)
        m_anchor = caret ? caret : visible[static_cast<std::size_t>(to.caret)];
    HTREEITEM next = visible[static_cast<std::size_t>(to.caret)];
    std::vector<HTREEITEM> range(visible.begin() + to.first, visible.begin() + to.last + 1);
    m_settingSelection = true;
    MoveCaret(next);
    SetSelection(range);
    m_settingSelection = false;
    ScrollIntoView(next);
    KeepLeftEdge();
    NotifySelChanged(caret, next, TVC_BYKEYBOARD);
    return true;
}

void CFeedTreeView::ClickItem(HTREEITEM item, bool ctrl, bool shift) {
    if (!item)
        return;
    if (shift && m_anchor) {
        // The range in visible order between the anchor and the item.
        std::vector<HTREEITEM> range;
        bool inside = false;
        for (HTREEITEM i = TreeView_GetRoot(m_tree); i; i = TreeView_GetNextVisible(m_tree, i)) {
            bool edge = i == m_anchor || i == item;
            if (edge || inside)
                range.push_back(i);
            if (edge && (inside || m_anchor == item))
                break;
            if (edge)
                inside = true;
        }
        m_settingSelection = true;
        ClearSelection();
        for (HTREEITEM i : range)
            SetItemSelected(i, true);
        m_settingSelection = false;
        return;
    }
    if (ctrl) {
        HTREEITEM caret = TreeView_GetSelection(m_tree);
        NMTREEVIEWA note = {};
        note.hdr = {m_tree.m_hWnd, kTreeId, static_cast<UINT>(TVN_SELCHANGINGA)};
        note.action = TVC_BYMOUSE;
        note.itemOld.hItem = caret;
        note.itemNew.hItem = item;
        SendMessage(WM_NOTIFY, kTreeId, reinterpret_cast<LPARAM>(&note));
        const bool on = !IsItemSelected(item);
        // The focus goes to the clicked item whether it joins or leaves the selection.
        std::vector<HTREEITEM> selection = m_selection;
        if (on)
            selection.push_back(item);
        else
            selection.erase(std::find(selection.begin(), selection.end(), item));
        m_settingSelection = true;
        MoveCaret(item);
        SetSelection(selection);
        m_settingSelection = false;
        m_anchor = item;
        // The parent shows the clicked item, or, when it left the selection, the first one
        // still selected (none when the selection is empty now).
        NotifySelChanged(caret, on ? item : (m_selection.empty() ? nullptr : m_selection.front()),
                         TVC_BYMOUSE);
        return;
    }
    const bool again = m_selection.size() == 1 && m_selection.front() == item &&
                       TreeView_GetSelection(m_tree) == item;
    SelectSingle(item);
    if (again && m_onReselect)
        m_onReselect(EntryOf(item));
}

bool CFeedTreeView::OnTreeInput(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_LBUTTONDOWN: {
        TVHITTESTINFO hit = {};
        hit.pt = pt;
        HTREEITEM item = TreeView_HitTest(m_tree, &hit);
        if (!item || !(hit.flags & TVHT_ONITEM))
            return false; // buttons and empty space: the control's own handling
        bool ctrl = (wParam & MK_CONTROL) != 0, shift = (wParam & MK_SHIFT) != 0;
        m_tree.SetFocus();
        if (!ctrl && !shift && IsItemSelected(item) && m_selection.size() > 1) {
            // A drag may start from the multiple selection: then the control takes the press
            // and begins it. A plain click leaves that one item alone selected.
            POINT screen = pt;
            ::ClientToScreen(m_tree, &screen);
            if (::DragDetect(m_tree, screen))
                return false;
            ClickItem(item, false, false);
            return true;
        }
        ClickItem(item, ctrl, shift);
        return ctrl || shift;
    }
    case WM_MOUSELEAVE:
        m_tracking = false;
        HideTooltip();
        return true;
    case WM_MOUSEWHEEL:
        // The rows move under the mouse: the tooltip's item is no longer there.
        HideTooltip();
        return false;
    case WM_TIMER:
        if (wParam == kTooltipCheckTimer) {
            if (!m_tipItem || ItemStillUnderMouse() != m_tipItem)
                HideTooltip();
            return true;
        }
        if (wParam != kTooltipTimer)
            return false;
        ::KillTimer(m_tree, kTooltipTimer);
        m_tipPending = false;
        // Shown only while the item asked for is still where the mouse rests (rows refilled
        // or sorted meanwhile may have put another there).
        if (m_tipItem) {
            TVHITTESTINFO hit = {};
            hit.pt = m_tipPoint;
            HTREEITEM there = TreeView_HitTest(m_tree, &hit);
            if (there != m_tipItem || !(hit.flags & TVHT_ONITEM)) {
                m_tipItem = nullptr;
                return true;
            }
        }
        if (m_tipItem && m_tooltip) {
            TTTOOLINFOA tool = TrackingTool(m_hWnd);
            POINT screen = m_tipPoint;
            ::ClientToScreen(m_tree, &screen);
            ::SendMessageA(m_tooltip, TTM_TRACKPOSITION, 0,
                           MAKELPARAM(screen.x + 15, screen.y + 15));
            ::SendMessageA(m_tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
            m_tipShown = true;
            ::SetTimer(m_tree, kTooltipCheckTimer, kTooltipCheckMs, nullptr);
        }
        return true;
    case WM_MOUSEMOVE:
        if (!m_dragItem)
            TrackTooltip(pt);
        return DragMoved(pt);
    case WM_LBUTTONUP:
        if (m_dragItem) {
            EndDrag(true, pt);
            return true;
        }
        return false;
    case WM_KEYDOWN:
        HideTooltip();
        if (wParam == VK_DELETE && m_owner) {
            ::PostMessageA(m_owner, UWM_DELETESELECTED, 0, 0);
            return true;
        }
        if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT)
            return OnCaretKey(wParam, ::GetKeyState(VK_SHIFT) < 0);
        return false;
    case WM_CAPTURECHANGED:
        // Another window took the mouse in the middle of a drag: the drag ends, and nothing
        // is dropped.
        if (m_dragItem) {
            EndDrag(false, pt);
            return true;
        }
        return false;
    default:
        return false;
    }
}

LRESULT CFeedTreeView::OnSelChanged(int, NMHDR* header, bool&) {
    if (m_settingSelection)
        return 1;
    auto* note = reinterpret_cast<NMTREEVIEWA*>(header);
    HTREEITEM item = note->itemNew.hItem;
    if (item && !IsItemSelected(item)) {
        ClearSelection();
        m_selection.push_back(item);
        m_anchor = item;
    }
    CTreeEntry* entry = EntryOf(item);
    if (m_document && entry)
        m_document->SetCurrentEntryId(entry == &m_document->GetRoot() ? -1 : entry->GetId());
    if (m_onSelect)
        m_onSelect(entry);
    return 0;
}

LRESULT CFeedTreeView::OnItemExpanded(int, NMHDR* header, bool&) {
    auto* note = reinterpret_cast<NMTREEVIEWA*>(header);
    const CTreeEntry* root = m_document ? &m_document->GetRoot() : nullptr;
    if (KeepExpansion(*note, root) && note->action != TVE_EXPAND) {
        // Items hidden under a collapsed group leave the selection.
        std::vector<HTREEITEM> old = m_selection;
        for (HTREEITEM i : old)
            for (HTREEITEM p = TreeView_GetParent(m_tree, i); p; p = TreeView_GetParent(m_tree, p))
                if (p == note->itemNew.hItem) {
                    SetItemSelected(i, false);
                    break;
                }
    }
    return 0;
}

LRESULT CFeedTreeView::OnBeginDrag(int, NMHDR* header, bool&) {
    m_dragImage = BeginEntryDrag(*reinterpret_cast<NMTREEVIEWA*>(header),
                                 m_document ? &m_document->GetRoot() : nullptr);
    return 0;
}

void CFeedTreeView::EndDrag(bool drop, POINT pt) {
    HTREEITEM dragged = StopDragging();
    if (m_dragImage) {
        ::ImageList_Destroy(m_dragImage);
        m_dragImage = nullptr;
    }
    TVHITTESTINFO hit = {};
    hit.pt = pt;
    HTREEITEM target = drop ? TreeView_HitTest(m_tree, &hit) : nullptr;
    if (drop)
        DropEntries(EntryOf(dragged), EntryOf(target), ::GetKeyState(VK_CONTROL) < 0);
    m_tree.Invalidate();
}

void CFeedTreeView::DropEntries(CTreeEntry* dragged, CTreeEntry* target, bool ctrl) {
    if (!m_document || !dragged)
        return;
    std::vector<CTreeEntry*> moving = {dragged};
    for (CTreeEntry* entry : GetSelectedEntries())
        if (entry != dragged && entry != target && entry != &m_document->GetRoot())
            moving.push_back(entry);
    // The document refuses a group dropped onto itself or below itself.
    for (CTreeEntry* entry : moving)
        m_document->MoveEntry(target, entry, ctrl);
}

void CFeedTreeView::TakeDroppedText(const std::string& text) {
    std::string address = DroppedText(text.data(), text.size());
    if (address.empty() || !m_document)
        return;
    if (IsFeedFileAddress(address))
        m_document->AddDroppedRssColumn(address);
    else
        m_document->AddWebColumn(address);
    Fill();
}

LRESULT CFeedTreeView::OnDroppedText(UINT, WPARAM, LPARAM, bool&) {
    std::string text;
    text.swap(m_droppedText);
    TakeDroppedText(text);
    return 0;
}

void CFeedTreeView::CreateTooltip() {
    m_tooltip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    if (!m_tooltip)
        return;
    TTTOOLINFOA tool = TrackingTool(m_hWnd);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // Line feeds in the text break lines.
    ::SendMessageA(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
}

void CFeedTreeView::HideTooltip() {
    if (m_tipPending)
        ::KillTimer(m_tree, kTooltipTimer);
    m_tipPending = false;
    if (m_tipShown && m_tree.m_hWnd)
        ::KillTimer(m_tree, kTooltipCheckTimer);
    if (m_tipShown && m_tooltip) {
        TTTOOLINFOA tool = TrackingTool(m_hWnd);
        ::SendMessageA(m_tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    m_tipShown = false;
    m_tipItem = nullptr;
}

HTREEITEM CFeedTreeView::ItemStillUnderMouse() const {
    POINT pt = {};
    if (!m_tree.m_hWnd || !::GetCursorPos(&pt) || ::WindowFromPoint(pt) != m_tree.m_hWnd)
        return nullptr;
    ::ScreenToClient(m_tree, &pt);
    TVHITTESTINFO hit = {};
    hit.pt = pt;
    HTREEITEM item = TreeView_HitTest(m_tree, &hit);
    return (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

void CFeedTreeView::TrackTooltip(POINT pt) {
    // Asked again on every move: a click or a drag in the control (which takes the mouse)
    // ends the leave tracking without a notification.
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_tree, 0};
    m_tracking = ::TrackMouseEvent(&track) != FALSE;
    TVHITTESTINFO hit = {};
    hit.pt = pt;
    HTREEITEM item = TreeView_HitTest(m_tree, &hit);
    if (!(hit.flags & TVHT_ONITEM))
        item = nullptr;
    if (item && item == m_tipItem) {
        m_tipPoint = pt;
        if (m_tipShown && m_tooltip) {
            POINT screen = pt;
            ::ClientToScreen(m_tree, &screen);
            ::SendMessageA(m_tooltip, TTM_TRACKPOSITION, 0,
                           MAKELPARAM(screen.x + 15, screen.y + 15));
        }
        return;
    }
    HideTooltip();
    if (!item)
        return;
    m_tipItem = item;
    m_tipPoint = pt;
    CTreeEntry* entry = EntryOf(item);
    m_tipText = entry ? TreeItemTooltip(*entry) : std::string();
    if (m_tipText.empty()) {
        m_tipItem = nullptr;
        return;
    }
    UINT delay =
        m_tooltip ? static_cast<UINT>(::SendMessageA(m_tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0))
                  : 500;
    m_tipPending = ::SetTimer(m_tree, kTooltipTimer, 2 * delay, nullptr) != 0;
}

LRESULT CFeedTreeView::OnTooltipText(int, NMHDR* header, bool& handled) {
    if (header->hwndFrom != m_tooltip) {
        handled = false;
        return 0;
    }
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    info->lpszText = const_cast<char*>(m_tipText.c_str());
    return 0;
}

LRESULT CFeedTreeView::OnTooltipTextWide(int, NMHDR* header, bool& handled) {
    if (header->hwndFrom != m_tooltip) {
        handled = false;
        return 0;
    }
    // The titles are the feeds' own text, in the code page the settings' encoding names.
    m_tipWide = PageTextToWide(m_tipText, g_Settings.encoding);
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    info->lpszText = const_cast<wchar_t*>(m_tipWide.c_str());
    return 0;
}

LRESULT CFeedTreeView::OnRightClick(int, NMHDR*, bool&) {
    HTREEITEM item = ItemUnderCursor();
    if (item && m_selection.size() < 2)
        SelectSingle(item);
    CTreeEntry* entry = EntryOf(item);
    if (m_document && entry == &m_document->GetRoot())
        entry = nullptr;
    if (m_owner)
        ::SendMessageA(m_owner, UWM_SHOWCONTEXTMENU, EntryMenuId(entry, m_selection.size() > 1), 0);
    return 1;
}

LRESULT CFeedTreeView::OnCustomDraw(int, NMHDR* header, bool&) {
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    return DrawTreeItem(*draw, m_tree, TreeLook::Feeds,
                        draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && IsItemSelected(item));
}

LRESULT CFeedTreeView::OnDoubleClick(int id, NMHDR* header, bool& handled) {
    if (m_owner)
        ::SendMessageA(m_owner, WM_NOTIFY, static_cast<WPARAM>(id),
                       reinterpret_cast<LPARAM>(header));
    handled = false;
    return 0;
}
