#pragma once
// The layouts of the main window (newspaper, three panels), the split of the item list and the
// preview, and the view toggles (tree while browsing, memories, descriptions, maximised
// preview, the item list's optional columns). It owns the layout state (CFrameLayout decides)
// and applies it to the splitters and views it is given; its map is chained into the frame's.
#include "controls/win/FlatSplitterWindow.h"
#include "framework/win/MessageMap.h"
#include "framework/win/UpdateUI.h"
#include "mainwindow/FrameLayout.h"
#include "resources/CommandIds.h"

class CFeedTreeView;
class CFrameBrowserTabs;
class CItemListView;
class CNewspaperView;
class CTreeEntry;

class CFramePanes : public CMessageMap {
public:
    class Host {
    public:
        // The entry the newspaper names as selected (valid for the call only).
        virtual CTreeEntry* SelectedEntry() const = 0;

    protected:
        ~Host() = default;
    };
    // The windows the layout arranges: the main splitter (left panes beside the view tabs),
    // the left one (the trees over the memories) and the right one (the item list over the
    // preview, the "Feeds" tab's view in the three-panel layout).
    struct Windows {
        CFlatSplitterWindow& main;
        CFlatSplitterWindow& left;
        CFlatSplitterWindow& right;
        CFrameBrowserTabs& viewTabs;
        CNewspaperView& newspaper;
        CItemListView& itemList;
        CFeedTreeView& feedsTree;
    };

    CFramePanes(Host& host, const Windows& windows, CUpdateUI& ui);
    CFramePanes(const CFramePanes&) = delete;
    CFramePanes& operator=(const CFramePanes&) = delete;

    CFrameLayout& Layout() { return m_layout; }
    const CFrameLayout& Layout() const { return m_layout; }

    // The panes as the layout says: which are shown, the split's direction, the "Feeds" view.
    void ApplyLayout();
    // CFrameLayout::NEWSPAPER or THREE_PANEL.
    void SetLayout(int mode);
    // After the layout shown changed (a command, or an entry's own view mode).
    void ShowLayoutChange();
    // The current item view's columns in the newspaper.
    void ShowInNewspaper();
    void SetSplit(bool vertical);
    void ToggleTreeWhileBrowsing();
    void ToggleMemoriesPane();
    void ToggleDescriptions();
    void ToggleMaximizePreview();
    // The splitter positions into the settings, before they are saved.
    void StoreLayoutPositions();
    // The idle pass's layout states (the layouts, the split, the view toggles).
    void UpdateLayoutUI();

    BEGIN_MSG_MAP(CFramePanes)
    COMMAND_ID_HANDLER(ID_VIEW_NEWSPAPER, OnLayoutNewspaper)
    COMMAND_ID_HANDLER(ID_ACCEL_NEWSPAPER, OnLayoutNewspaper)
    COMMAND_ID_HANDLER(ID_VIEW_THREE_PANEL, OnLayoutThreePanel)
    COMMAND_ID_HANDLER(ID_ACCEL_THREE_PANEL, OnLayoutThreePanel)
    COMMAND_ID_HANDLER(ID_TOOLBAR_NEWSPAPER, OnLayoutSwitch)
    COMMAND_ID_HANDLER(ID_VIEW_SPLIT_HORIZONTAL, OnSplitHorizontal)
    COMMAND_ID_HANDLER(ID_VIEW_SPLIT_VERTICAL, OnSplitVertical)
    COMMAND_ID_HANDLER(ID_HIDE_TREE_WHILE_BROWSING, OnToggleTreeWhileBrowsing)
    COMMAND_ID_HANDLER(ID_VIEW_MEMORIES, OnToggleMemories)
    COMMAND_ID_HANDLER(ID_ACCEL_MEMORIES, OnToggleMemories)
    COMMAND_ID_HANDLER(ID_VIEW_DESCRIPTIONS, OnToggleDescriptions)
    COMMAND_ID_HANDLER(ID_ACCEL_DESCRIPTIONS, OnToggleDescriptions)
    COMMAND_ID_HANDLER(ID_MAXIMIZE_PREVIEW, OnToggleMaximizePreview)
    COMMAND_ID_HANDLER(ID_ACCEL_MAXIMIZE_PREVIEW, OnToggleMaximizePreview)
    COMMAND_RANGE_HANDLER(ID_SHOW_TITLE, ID_SHOW_AUTHOR, OnShowListColumn)
    COMMAND_ID_HANDLER(ID_SHOW_FLAGGED, OnShowListColumn)
    END_MSG_MAP()

private:
    LRESULT OnLayoutNewspaper(WORD, WORD, HWND, bool&);
    LRESULT OnLayoutThreePanel(WORD, WORD, HWND, bool&);
    LRESULT OnLayoutSwitch(WORD, WORD, HWND, bool&);
    LRESULT OnSplitHorizontal(WORD, WORD, HWND, bool&);
    LRESULT OnSplitVertical(WORD, WORD, HWND, bool&);
    LRESULT OnToggleTreeWhileBrowsing(WORD, WORD, HWND, bool&);
    LRESULT OnToggleMemories(WORD, WORD, HWND, bool&);
    LRESULT OnToggleDescriptions(WORD, WORD, HWND, bool&);
    LRESULT OnToggleMaximizePreview(WORD, WORD, HWND, bool&);
    // "Show Title", "Show Received Date", "Show Subject", "Show Author" and "Show Flagged":
    // the item list's optional columns on and off, remembered in the settings.
    LRESULT OnShowListColumn(WORD, WORD id, HWND, bool&);

    Host& m_host;
    Windows m_windows;
    CUpdateUI& m_ui;
    // The shown layout, the split and the view toggles: the one truth the panes follow.
    CFrameLayout m_layout;
};
