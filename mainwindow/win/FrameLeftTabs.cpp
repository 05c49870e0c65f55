/*
 * Builds the left pane's tab strip with its two trees and sends each tree's selection to the Host
 * according to which tab is current. m_unreadCurrent is the switch they share. While "Unread" is
 * current, the feeds tree's callbacks are dropped; while "All" is current, the unread tree's
 * selections, hints and rebuilds are dropped. Tab changes arrive through OnLeftTabChanged, which
 * rebuilds or clears the unread tree and hands the selection back. Create must run first, since it
 * sets m_document and makes the windows the other methods use.
 */
#include "mainwindow/win/FrameLeftTabs.h"

#include "columns/ColumnTree.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/win/FeedTreeView.h"
#include "resources/StringIds.h"
#include "resources/ViewIds.h"

void CFrameLeftTabs::Create(HWND frame, HWND parent, CColumnTree& document) {
    m_document = &document;
    RECT none = {0, 0, 0, 0};
    // The strip is made first because both trees are created as its children; its size is left to
    // the layout.
    m_tabs.Create(parent, none, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    // The frame gets the feeds tree's messages; its selections reach the Host only while "All" is
    // current.
    m_feedsTree.Create(m_tabs, frame, &document, [this](CTreeEntry* entry) {
        if (!m_unreadCurrent)
            m_host.ShowSelectedEntry(entry);
    });
    m_feedsTree.SetReselectHandler([this](CTreeEntry* entry) {
        if (!m_unreadCurrent)
            m_host.ShowSelectedEntryAgain(entry);
    });
    m_feedsTree.Fill();
    m_unreadTree.Create(m_tabs, &document,
                        [this](CTreeEntry* entry) { ShowUnreadTreeEntry(entry); });
    m_unreadTree.SetOpenHandler([this](CTreeEntry* entry) { m_host.OpenEntryPage(entry); });
    // Hidden before the tabs go in, so only the first tab's tree is visible at the start.
    m_unreadTree.ShowWindow(SW_HIDE);
    // The first tab becomes the current one (and shows the feeds tree) as it goes in.
    m_tabs.GetStrip().AddTab(m_feedsTree, LoadUiString(IDS_IMPORT_ALL));
    m_tabs.GetStrip().AddTab(m_unreadTree, LoadUiString(IDS_UNREAD_ROOT));
}

void CFrameLeftTabs::ShowUnreadTreeEntry(CTreeEntry* entry) {
    // Skipped when "All" is current, for null, and for the entry that is already the Host's
    // selection.
    if (!m_unreadCurrent || !entry || entry == m_host.SelectedEntry())
        return;
    m_host.ShowSelectedEntry(entry);
}

void CFrameLeftTabs::SelectLeftTab(int tab) {
    if (m_tabs.m_hWnd && tab != m_tabs.GetStrip().GetCurSel())
        m_tabs.GetStrip().SetCurSel(tab);
}

LRESULT CFrameLeftTabs::OnLeftTabChanged(int, NMHDR* header, bool& handled) {
    // The sender is checked first; a change from another strip is left unhandled for the other
    // maps.
    if (!m_tabs.m_hWnd || header->hwndFrom != m_tabs.GetStrip().m_hWnd) {
        handled = false; // another strip's change
        return 0;
    }
    const bool unread = m_tabs.GetStrip().GetCurSel() == LEFT_TAB_UNREAD;
    // A choice of the tab that is already current changes nothing.
    if (unread == m_unreadCurrent)
        return 0;
    m_unreadCurrent = unread;
    if (unread) {
        // The tree selects the document's current entry again, which shows it.
        m_unreadTree.Rebuild();
        return 0;
    }
    // Back on "All": the unread tree, hidden and deaf to hints, lets go of its columns, and the
    // feeds tree's own selection is shown again.
    m_unreadTree.Clear();
    // The first entry of the feeds tree's selection becomes the document's current entry. With
    // nothing selected, the Host is given null and the current id stays as it was.
    const std::vector<CTreeEntry*> selection = m_feedsTree.GetSelectedEntries();
    CTreeEntry* entry = selection.empty() ? nullptr : selection.front();
    if (entry && m_document)
        m_document->SetCurrentEntryId(entry->GetId());
    m_host.ShowSelectedEntry(entry);
    return 0;
}

// Next and previous go to whichever tree the pane shows, so the same key works on both tabs.
void CFrameLeftTabs::SelectUnreadColumnInShownTree(bool forward) {
    if (m_unreadCurrent) {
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

void CFrameLeftTabs::OnEntryHint(int code, CTreeEntry* entry) {
    if (m_unreadCurrent)
        m_unreadTree.OnEntryHint(code, entry);
}

void CFrameLeftTabs::OnEntriesHint(int code, const std::vector<CTreeEntry*>& entries) {
    if (m_unreadCurrent)
        m_unreadTree.OnEntriesHint(code, entries);
}

void CFrameLeftTabs::RebuildShown() {
    if (m_unreadCurrent)
        m_unreadTree.Rebuild();
}
