// The left pane's tabs: "All" over the feeds tree and "Unread" over the unread tree. Only the
// tree of the current tab drives the item list; the unread tree is refilled whenever its tab
// is chosen and hears the change hints only while it is shown.
#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnTree.h"
#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"
#include "resources/ViewIds.h"

void CMainFrame::CreateLeftPane() {
    RECT none = {0, 0, 0, 0};
    m_leftTabs.Create(m_leftSplitter, none, nullptr,
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_feedsTree.Create(m_leftTabs, m_hWnd, m_tree.get(), [this](CTreeEntry* entry) {
        if (m_unreadTabCurrent)
            return;
        m_selected = entry;
        ShowEntryItems(entry);
    });
    m_feedsTree.Fill();
    m_unreadTree.Create(m_leftTabs, m_tree.get(),
                        [this](CTreeEntry* entry) { ShowUnreadTreeEntry(entry); });
    m_unreadTree.SetOpenHandler([this](CTreeEntry* entry) { OpenEntryPage(entry); });
    m_unreadTree.ShowWindow(SW_HIDE);
    // The first tab becomes the current one (and shows the feeds tree) as it goes in.
    m_leftTabs.GetStrip().AddTab(m_feedsTree, LoadUiString(IDS_IMPORT_ALL));
    m_leftTabs.GetStrip().AddTab(m_unreadTree, LoadUiString(IDS_UNREAD_ROOT));
}

void CMainFrame::ShowUnreadTreeEntry(CTreeEntry* entry) {
    if (!m_unreadTabCurrent || !entry || entry == m_selected)
        return;
    m_selected = entry;
    ShowEntryItems(entry);
}

void CMainFrame::SelectLeftTab(int tab) {
    if (m_leftTabs.m_hWnd && tab != m_leftTabs.GetStrip().GetCurSel())
        m_leftTabs.GetStrip().SetCurSel(tab);
}

LRESULT CMainFrame::OnLeftTabChanged(int, NMHDR* header, bool& handled) {
    if (!m_leftTabs.m_hWnd || header->hwndFrom != m_leftTabs.GetStrip().m_hWnd) {
        handled = false; // another strip's change
        return 0;
    }
    const bool unread = m_leftTabs.GetStrip().GetCurSel() == LEFT_TAB_UNREAD;
    if (unread == m_unreadTabCurrent)
        return 0;
    m_unreadTabCurrent = unread;
    if (unread) {
        // The tree selects the document's current entry again, which shows it.
        m_unreadTree.Rebuild();
        return 0;
    }
    // Back on "All": the unread tree, hidden and deaf to hints, lets go of its columns, and the
    // feeds tree's own selection is shown again.
    m_unreadTree.Clear();
    const std::vector<CTreeEntry*> selection = m_feedsTree.GetSelectedEntries();
    CTreeEntry* entry = selection.empty() ? nullptr : selection.front();
    if (entry && m_tree)
        m_tree->SetCurrentEntryId(entry->GetId());
    m_selected = entry;
    ShowEntryItems(entry);
    return 0;
}

void CMainFrame::SelectUnreadColumnInShownTree(bool forward) {
    if (m_unreadTabCurrent) {
        if (forward)
            m_unreadTree.SelectNext();
        else
            m_unreadTree.SelectPrevious();
    } else if (forward) {
        m_feedsTree.SelectNextUnreadColumn();
    } else {
        m_feedsTree.SelectPreviousUnreadColumn();
    }
}
