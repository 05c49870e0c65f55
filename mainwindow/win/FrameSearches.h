#pragma once
// The main window's searches over every column: the nine view filters and Find Items, shown
// in the item list under "Feeds" through the filter view it owns. Its map is chained into the
// frame's.
#include "columns/TextPredicate.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/FilterViewPane.h"
#include "mainwindow/ViewFilters.h"
#include "resources/CommandIds.h"

#include <string>
#include <vector>

class CColumnGroup;
class CFrameBrowserTabs;
class CFrameMemories;
class CFramePanes;
class CItemListView;
class CTreeEntry;

class CFrameSearches : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        virtual void ShowInfoText(const std::string& text) = 0;

    protected:
        ~Host() = default;
    };
    // What the searches read (every column of the feed tree, and the memories folders) and
    // where they show it.
    struct Views {
        CColumnGroup& root;
        CFrameMemories& memories;
        CFramePanes& panes;
        CItemListView& itemList;
        CFrameBrowserTabs& browsers;
    };

    CFrameSearches(Host& host, const Views& views)
        : m_host(host), m_views(views), m_filterView([this] { return SearchedEntries(); }) {}
    CFrameSearches(const CFrameSearches&) = delete;
    CFrameSearches& operator=(const CFrameSearches&) = delete;

    // 0 to 8: a view filter over every column shown in the item list; other indexes: nothing.
    void ApplyViewFilter(int index);
    // The Find Items dialog, then its matches in the item list.
    void FindItems();
    CFilterViewPane& FilterView() { return m_filterView; }
    // The item list's title while it shows a search ("" otherwise).
    const std::string& GetItemListTitle() const { return m_itemListTitle; }
    void ClearItemListTitle() { m_itemListTitle.clear(); }

    BEGIN_MSG_MAP(CFrameSearches)
    COMMAND_ID_HANDLER(ID_FIND_ITEMS, OnFindItems)
    COMMAND_ID_HANDLER(ID_ACCEL_FIND_ITEMS, OnFindItems)
    COMMAND_RANGE_HANDLER(ID_FILTER_ALL_15_MINUTES, ID_FILTER_LATEST_100_UNREAD, OnViewFilter)
    COMMAND_ID_HANDLER(ID_FILTER_FLAGGED, OnViewFilter)
    COMMAND_RANGE_HANDLER(ID_ACCEL_FILTER_0, ID_ACCEL_FILTER_7, OnViewFilter)
    COMMAND_ID_HANDLER(ID_ACCEL_FILTER_8, OnViewFilter)
    END_MSG_MAP()

private:
    // What the searches and the latest items read: every column, and the memories folders.
    std::vector<CTreeEntry*> SearchedEntries() const;
    void ShowFilterView(const std::string& title);
    LRESULT OnViewFilter(WORD, WORD id, HWND, bool&);
    LRESULT OnFindItems(WORD, WORD, HWND, bool&);

    Host& m_host;
    Views m_views;
    CViewFilters m_viewFilters;
    CFilterViewPane m_filterView;
    CTextPredicate m_findItems;
    std::string m_itemListTitle;
};
