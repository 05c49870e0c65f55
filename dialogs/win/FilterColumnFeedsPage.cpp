/*
 * Shows the filter column's feed choice as a tree view mirrored from CFilterFeedTree: each item's
 * lParam points to its Node, and the "all feeds" root item carries none. On activation the page
 * pushes the column ids into the nodes and the nodes into the check boxes. On leaving, it reads
 * the boxes back into the nodes and the nodes back into ids. A click on a group's box is handled
 * after the tree has toggled it, through a posted message that copies the group's state to every
 * item below it.
 */
#include "dialogs/win/FilterColumnFeedsPage.h"

#include "columns/PluginHost.h"
#include "columns/PluginInfo.h"
#include "columns/TreeEntry.h"
#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

#include <utility>

using Node = CFilterFeedTree::Node;

namespace {
// Returns the Node pointer that Insert stored in the item's lParam; the root item stores 0, so it
// yields null.
Node* NodeOf(HWND tree, HTREEITEM item) {
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    TreeView_GetItem(tree, &tv);
    return reinterpret_cast<Node*>(tv.lParam);
}

// The result is an index into m_images: fixed strip positions for groups, RSS and web columns, and
// for a plug-in column the position recorded in OnInitDialog.
int ImageOf(const Node& node, const std::map<std::string, int>& pluginImages) {
    if (node.group)
        return 0;
    switch (node.kind) {
    case ENTRY_RSS_COLUMN:
        return 5;
    case ENTRY_WEB_COLUMN:
        return 2;
    default: {
        const auto it = pluginImages.find(node.pluginName);
        return it != pluginImages.end() ? it->second : 14; // 14: its library is not loaded
    }
    }
}
} // namespace

CFilterColumnFeedsPage::CFilterColumnFeedsPage(CFilterColumnValues& values, CFilterFeedTree tree)
    : CSheetPage(IDD_FILTER_COLUMN_FEEDS, IDS_PAGE_FEEDS), m_values(values),
      m_tree(std::move(tree)) {}

CFilterColumnFeedsPage::~CFilterColumnFeedsPage() {
    if (m_images)
        ImageList_Destroy(m_images);
}

// Items point at the nodes inside m_tree's vectors, so those vectors must keep their elements in
// place for as long as the tree view shows them. Groups are bold and show image 1 when selected.
void CFilterColumnFeedsPage::Insert(HTREEITEM parent, std::vector<Node>& nodes) {
    for (Node& node : nodes) {
        TVINSERTSTRUCTA insert = {};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        insert.item.pszText = const_cast<char*>(node.title.c_str());
        insert.item.lParam = reinterpret_cast<LPARAM>(&node);
        insert.item.iImage = ImageOf(node, m_pluginImages);
        insert.item.iSelectedImage = node.group ? 1 : insert.item.iImage;
        insert.item.state = node.group ? TVIS_BOLD : 0;
        insert.item.stateMask = TVIS_BOLD;
        HTREEITEM item = TreeView_InsertItem(m_treeView, &insert);
        if (node.group)
            Insert(item, node.children);
    }
}

// Walks the tree items alongside the nodes they were inserted from, in the same order, and stops
// if the items run out; each group's children are set before the group itself is expanded or
// collapsed.
void CFilterColumnFeedsPage::Expand(HTREEITEM item, const std::vector<Node>& nodes) {
    HTREEITEM child = TreeView_GetChild(m_treeView, item);
    for (const Node& node : nodes) {
        if (!child)
            break;
        if (node.group) {
            Expand(child, node.children);
            TreeView_Expand(m_treeView, child, node.expanded ? TVE_EXPAND : TVE_COLLAPSE);
        }
        child = TreeView_GetNextSibling(m_treeView, child);
    }
}

LRESULT CFilterColumnFeedsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_treeView = ::GetDlgItem(m_hWnd, IDC_FILTERCOL_TREE);
    // Check boxes added after creation get their state images at once; from the resource
    // they would come with the first paint, which clears every item's check.
    ::SetWindowLongA(m_treeView, GWL_STYLE,
                     ::GetWindowLongA(m_treeView, GWL_STYLE) | TVS_CHECKBOXES);
    // The images are 16 by 16, with room for 15 at first, growing by 6.
    m_images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 15, 6);
    if (HBITMAP strip =
            ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_FEED_TREE_IMAGES))) {
        // White pixels of the strip become transparent.
        ImageList_AddMasked(m_images, strip, RGB(255, 255, 255));
        ::DeleteObject(strip);
    }
    // After the strip, the icons of the loaded plug-ins, each where its columns find it.
    for (int i = 0; i < g_PluginHost.GetCount(); ++i) {
        const PluginRef plugin = g_PluginHost.GetAt(i);
        if (!plugin || !plugin->GetIcon())
            continue;
        const int index = ImageList_AddIcon(m_images, static_cast<HICON>(plugin->GetIcon()));
        // A failed add is not recorded, so that plug-in's columns fall back to image 14.
        if (index >= 0)
            m_pluginImages.emplace(plugin->GetName(), index);
    }
    TreeView_SetImageList(m_treeView, m_images, TVSIL_NORMAL);
    const std::string all = LoadUiString(IDS_ALL_FEEDS);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(all.c_str());
    insert.item.iImage = insert.item.iSelectedImage = 9;
    insert.item.state = insert.item.stateMask = TVIS_BOLD;
    insert.item.lParam = 0;
    m_root = TreeView_InsertItem(m_treeView, &insert);
    m_tree.CheckIds(m_values.columnIds);
    // Insert must come before Expand, which walks the items Insert creates.
    Insert(m_root, m_tree.Roots());
    Expand(m_root, m_tree.Roots());
    TreeView_Expand(m_treeView, m_root, TVE_EXPAND);
    return TRUE;
}

LRESULT CFilterColumnFeedsPage::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // The check boxes' images are the tree's own list, made when the style was set; the tree
    // does not destroy it with itself.
    if (m_treeView) {
        // Setting a null state list returns the list that was in place, which is then destroyed.
        if (HIMAGELIST checks = TreeView_SetImageList(m_treeView, nullptr, TVSIL_STATE))
            ImageList_Destroy(checks);
    }
    // Left unhandled so that the message still reaches the chained base page.
    handled = false;
    return 0;
}

void CFilterColumnFeedsPage::ShowChecks(HTREEITEM item) {
    for (HTREEITEM child = TreeView_GetChild(m_treeView, item); child;
         child = TreeView_GetNextSibling(m_treeView, child)) {
        // Copies each node's checked flag to its box at every depth; items without a node are
        // skipped but still recursed into.
        if (Node* node = NodeOf(m_treeView, child))
            TreeView_SetCheckState(m_treeView, child, node->checked);
        ShowChecks(child);
    }
}

void CFilterColumnFeedsPage::ReadChecks(HTREEITEM item) {
    for (HTREEITEM child = TreeView_GetChild(m_treeView, item); child;
         child = TreeView_GetNextSibling(m_treeView, child)) {
        if (Node* node = NodeOf(m_treeView, child))
            node->checked = TreeView_GetCheckState(m_treeView, child) == 1;
        ReadChecks(child);
    }
}

void CFilterColumnFeedsPage::OnSetActive() {
    CheckItem(IDC_FILTERCOL_ALL, m_values.mode == 0);
    CheckItem(IDC_FILTERCOL_SELECTED, m_values.mode == 1);
    EnableItem(IDC_FILTERCOL_TREE, m_values.mode == 1);
    // The ids are pushed into the nodes again on each activation, so the boxes follow whatever
    // m_values holds now.
    m_tree.CheckIds(m_values.columnIds);
    ShowChecks(m_root);
}

bool CFilterColumnFeedsPage::OnKillActive() {
    // Mode 1 means only the checked columns; the checked ids are still collected in mode 0.
    m_values.mode = IsItemChecked(IDC_FILTERCOL_SELECTED) ? 1 : 0;
    ReadChecks(m_root);
    m_values.columnIds = m_tree.CheckedColumnIds();
    return true;
}

LRESULT CFilterColumnFeedsPage::OnRadio(WORD, WORD, HWND, bool&) {
    m_values.mode = IsItemChecked(IDC_FILTERCOL_SELECTED) ? 1 : 0;
    EnableItem(IDC_FILTERCOL_TREE, m_values.mode == 1);
    return 0;
}

LRESULT CFilterColumnFeedsPage::OnTreeClick(int, NMHDR*, bool&) {
    TVHITTESTINFO hit = {};
    ::GetCursorPos(&hit.pt);
    ::ScreenToClient(m_treeView, &hit.pt);
    // NM_CLICK carries no point, so the cursor's position is hit-tested; only a click on the check
    // box itself posts kGroupToggled.
    HTREEITEM item = TreeView_HitTest(m_treeView, &hit);
    if (item && (hit.flags & TVHT_ONITEMSTATEICON))
        // The box changes after this notification; look at it then.
        ::PostMessageA(m_hWnd, kGroupToggled, 0, reinterpret_cast<LPARAM>(item));
    return 0;
}

// Sets every descendant, not only the direct children.
void CFilterColumnFeedsPage::SetSubtreeCheck(HTREEITEM item, bool checked) {
    for (HTREEITEM child = TreeView_GetChild(m_treeView, item); child;
         child = TreeView_GetNextSibling(m_treeView, child)) {
        TreeView_SetCheckState(m_treeView, child, checked);
        SetSubtreeCheck(child, checked);
    }
}

LRESULT CFilterColumnFeedsPage::OnGroupToggled(UINT, WPARAM, LPARAM lParam, bool&) {
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    Node* node = NodeOf(m_treeView, item);
    // Only a group passes its new state down. A column's own box leaves its group's box as it was,
    // and the root, having no node, does nothing.
    if (node && node->group)
        SetSubtreeCheck(item, TreeView_GetCheckState(m_treeView, item) == 1);
    return 0;
}
