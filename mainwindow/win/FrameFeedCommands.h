#pragma once
// The main window's commands on the feed tree's existing entries: properties, deleting (one
// entry, or the selection, after the question and with the updates begun meanwhile stopped),
// update and stop of the selection, filters made and refilled, the new-items window's "select
// this entry" and the unread navigation of the item list. Its map is chained into the frame's;
// the removal road, the broadcast and the selection come from Host, which it holds no entry
// of beyond a call (the sheets and questions hold theirs with CHeldEntry).
#include "framework/win/MessageMap.h"
#include "mainwindow/FrameMessages.h"
#include "resources/CommandIds.h"

#include <vector>

class CAggregateColumn;
class CColumn;
class CColumnGroup;
class CColumnTree;
class CFeedTreeView;
class CFrameLayout;
class CFrameLeftTabs;
class CItemListView;
class CTreeEntry;
class CUpdateEngine;

class CFrameFeedCommands : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        // Where new entries go: the selected group, else the root.
        virtual CColumnGroup& InsertionParent() = 0;
        virtual void BroadcastHint(int code, CTreeEntry* entry) = 0;
        // After entries were freed: the views show what is current again.
        virtual void ShowAfterRelease() = 0;
        // The frame's selection (valid for the call only).
        virtual CTreeEntry* SelectedEntry() const = 0;
        // True when the pointer names an entry of the trees (compared, never dereferenced).
        virtual bool IsEntryInTree(const CTreeEntry* entry) const = 0;
        // A pointer argument that arrived by PostMessage, checked against the tree.
        virtual CTreeEntry* CheckedEntry(LPARAM value) const = 0;
        // The feeds tree shows the columns' captions again (an update stopped).
        virtual void RefreshCaptions(const std::vector<CColumn*>& columns) = 0;

    protected:
        ~Host() = default;
    };
    // What the commands work on.
    struct Parts {
        CColumnTree& tree;
        CUpdateEngine& engine;
        CFeedTreeView& feedsTree;
        CFrameLeftTabs& leftPane;
        CItemListView& itemList;
        const CFrameLayout& layout;
    };

    CFrameFeedCommands(Host& host, const Parts& parts) : m_host(host), m_parts(parts) {}
    CFrameFeedCommands(const CFrameFeedCommands&) = delete;
    CFrameFeedCommands& operator=(const CFrameFeedCommands&) = delete;

    // A filter from its sheet; the selected filter's items collected again from every column.
    void NewFilter();
    void Refilter();
    // The selected entry's properties sheet or name.
    void EditSelected();
    // Asks, then deletes the entry unless it (or a column below it) is updating.
    void DeleteEntry(CTreeEntry* entry);
    void DeleteSelected();
    // Stops the updates of the entry's columns (queued or begun while a question was open).
    void StopUpdatesBelow(CTreeEntry* entry);
    void UpdateSelected();
    void StopSelected();
    // The delete question with this text; true for Yes.
    bool AskDelete(int textId);
    // The columns the left pane's selection names (a group's own).
    std::vector<CTreeEntry*> SelectedColumns() const;

    BEGIN_MSG_MAP(CFrameFeedCommands)
    MESSAGE_HANDLER(UWM_DELETESELECTED, OnDeleteSelectedMessage)
    MESSAGE_HANDLER(UWM_SELECTENTRY, OnSelectEntry)
    COMMAND_ID_HANDLER(ID_NEW_FEEDS_FILTER, OnNewFilter)
    COMMAND_ID_HANDLER(ID_REFILTER, OnRefilter)
    COMMAND_ID_HANDLER(ID_GROUP_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_WEB_FEED_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_RSS_FEED_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_FILTER_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_PLUGIN_FEED_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_DELETE_GROUP, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_WEB_FEED, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_RSS_FEED, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_SCRIPT_COLUMN, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_FILTER, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_PLUGIN_FEED, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_SELECTED, OnDeleteSelected)
    COMMAND_ID_HANDLER(ID_ACCEL_DELETE_SELECTED, OnDeleteSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_GROUP, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_SELECTED_FEEDS, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_RSS_FEED, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_WEB_FEED, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_PLUGIN_FEED, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_ACCEL_UPDATE, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_OR_REFRESH, OnUpdateSelected) // "Feeds" current: OnTabRefresh
    COMMAND_ID_HANDLER(ID_STOP_UPDATE_SELECTED, OnStopSelected)
    COMMAND_ID_HANDLER(ID_STOP_UPDATE_FEED, OnStopSelected)
    COMMAND_ID_HANDLER(ID_STOP_UPDATE, OnStopSelected)
    COMMAND_ID_HANDLER(ID_ACCEL_STOP_UPDATE, OnStopSelected)
    COMMAND_ID_HANDLER(ID_STOP_OR_STOP_LOADING, OnStopSelected) // "Feeds" current: OnTabStop
    COMMAND_ID_HANDLER(ID_GO_BACK, OnPreviousUnread)
    COMMAND_ID_HANDLER(ID_GO_FORWARD, OnNextUnread)
    END_MSG_MAP()

private:
    bool StopColumnUpdate(CTreeEntry* entry);
    void RemoveFromTree(CTreeEntry* entry);
    void ConnectFilter(CAggregateColumn& filter);
    LRESULT OnNewFilter(WORD, WORD, HWND, bool&);
    LRESULT OnRefilter(WORD, WORD, HWND, bool&);
    LRESULT OnEditSelected(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteEntry(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteSelected(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteSelectedMessage(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnUpdateSelected(WORD, WORD, HWND, bool&);
    LRESULT OnStopSelected(WORD, WORD, HWND, bool&);
    LRESULT OnSelectEntry(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnNextUnread(WORD, WORD, HWND, bool&);
    LRESULT OnPreviousUnread(WORD, WORD, HWND, bool&);

    Host& m_host;
    Parts m_parts;
};
