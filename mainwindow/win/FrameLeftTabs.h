#pragma once
// The left pane's tabs of the main window: "All" over the feeds tree and "Unread" over the
// unread tree. It owns the strip and the unread tree; only the tree of the current tab drives
// the item list, and the unread tree is refilled whenever its tab is chosen and hears the
// change hints only while it is shown. Its map is chained into the frame's.
#include "controls/win/TabbedWindowKinds.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/win/FilterTreeView.h"

class CColumnTree;
class CFeedTreeView;
class CTreeEntry;

class CFrameLeftTabs : public CMessageMap {
public:
    class Host {
    public:
        virtual CTreeEntry* SelectedEntry() const = 0;
        // The entry the current tree selected becomes the frame's selection and is shown.
        virtual void ShowSelectedEntry(CTreeEntry* entry) = 0;
        // The frame's selection clicked again in the feeds tree: shown again when another
        // view (a search, a filter, a memories folder) took its place.
        virtual void ShowSelectedEntryAgain(CTreeEntry* entry) = 0;
        // A column double-clicked in the unread tree: its page opens.
        virtual void OpenEntryPage(CTreeEntry* entry) = 0;

    protected:
        ~Host() = default;
    };
    enum LeftTab { LEFT_TAB_ALL = 0, LEFT_TAB_UNREAD = 1 };

    CFrameLeftTabs(Host& host, CFeedTreeView& feedsTree) : m_host(host), m_feedsTree(feedsTree) {}
    CFrameLeftTabs(const CFrameLeftTabs&) = delete;
    CFrameLeftTabs& operator=(const CFrameLeftTabs&) = delete;

    // The strip in `parent` with both trees of `document`; `frame` gets the trees' messages.
    void Create(HWND frame, HWND parent, CColumnTree& document);
    CFilterTabbedWindow& LeftTabs() { return m_tabs; }
    CFilterTreeView& UnreadTreeView() { return m_unreadTree; }
    const CFilterTreeView& UnreadTreeView() const { return m_unreadTree; }
    bool IsUnreadTabCurrent() const { return m_unreadCurrent; }
    void SelectLeftTab(int tab);
    // The next (previous) column with unread items in the tree the left pane shows.
    void SelectUnreadColumnInShownTree(bool forward);
    // A change hint for the unread tree, which hears them only while it is shown.
    void OnEntryHint(int code, CTreeEntry* entry);
    void OnEntriesHint(int code, const std::vector<CTreeEntry*>& entries);
    // The unread tree built again (settings or tree changed) while it is shown.
    void RebuildShown();

    BEGIN_MSG_MAP(CFrameLeftTabs)
    NOTIFY_CODE_HANDLER(kTabNotifySelChange, OnLeftTabChanged)
    END_MSG_MAP()

private:
    void ShowUnreadTreeEntry(CTreeEntry* entry);
    LRESULT OnLeftTabChanged(int, NMHDR* header, bool& handled);

    Host& m_host;
    CFeedTreeView& m_feedsTree;
    CColumnTree* m_document = nullptr;
    CFilterTabbedWindow m_tabs{0, true}; // over the feeds tree and the unread tree
    bool m_unreadCurrent = false;
    CFilterTreeView m_unreadTree;
};
