#pragma once
// The main window's commands that make feed-tree entries from their dialogs (a group, an RSS
// or web feed, the ready-made journal, mailing-list and search feeds) and the batch settings
// of the selected columns (update interval, archiving). Its map is chained into the frame's;
// where new entries go and their announcement come from Host.
#include "framework/win/MessageMap.h"
#include "resources/CommandIds.h"

#include <string>
#include <vector>

class CColumnGroup;
class CColumnTree;
class CRssColumn;
class CTreeEntry;

class CFrameNewFeeds : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        // Where new entries go: the selected group, else the root.
        virtual CColumnGroup& InsertionParent() = 0;
        virtual void BroadcastHint(int code, CTreeEntry* entry) = 0;
        // The columns the selection names (a group's own), valid for the call only.
        virtual std::vector<CTreeEntry*> SelectedColumns() const = 0;

    protected:
        ~Host() = default;
    };

    CFrameNewFeeds(Host& host, CColumnTree& tree) : m_host(host), m_tree(tree) {}
    CFrameNewFeeds(const CFrameNewFeeds&) = delete;
    CFrameNewFeeds& operator=(const CFrameNewFeeds&) = delete;

    // Each runs its dialog, adds the entry where new entries go and announces it.
    void NewGroup();
    void NewRssFeed();
    void NewWebFeed();
    void NewLiveJournalFeed();
    void NewYahooGroupFeed();
    // 50080 to 50082: a search-engine subscription for words asked for.
    void NewSearchFeed(int command);
    // The sheets' values applied to every RSS and web column of the selection.
    void SetUpdateInterval();
    void SetArchiving();

    BEGIN_MSG_MAP(CFrameNewFeeds)
    COMMAND_ID_HANDLER(ID_NEW_GROUP, OnNewGroup)
    COMMAND_ID_HANDLER(ID_NEW_RSS_FEED, OnNewRssFeed)
    COMMAND_ID_HANDLER(ID_FILE_NEW, OnNewRssFeed)
    COMMAND_ID_HANDLER(ID_ACCEL_NEW_FEED, OnNewRssFeed)
    COMMAND_ID_HANDLER(ID_NEW_WEB_FEED, OnNewWebFeed)
    COMMAND_ID_HANDLER(ID_NEW_LJ_USER_FEED, OnNewLiveJournalFeed)
    COMMAND_ID_HANDLER(ID_NEW_YAHOO_GROUP_FEED, OnNewYahooGroupFeed)
    COMMAND_RANGE_HANDLER(ID_SUBSCRIBE_FEEDSTER, ID_SUBSCRIBE_BLOGDIGGER, OnNewSearchFeed)
    COMMAND_ID_HANDLER(ID_SET_UPDATE_INTERVAL, OnSetUpdateInterval)
    COMMAND_ID_HANDLER(ID_SET_ARCHIVING, OnSetArchiving)
    END_MSG_MAP()

private:
    // A new RSS-type column: a fresh id, appended where new entries go, queued by its hint.
    void AddFeedToTree(CTreeEntry* column);
    // A ready-made RSS feed: the column with the address and title, its property sheet when
    // asked for, then into the tree and the queue.
    CRssColumn* NewReadyMadeFeed(const std::string& title, const std::string& address,
                                 bool configure);
    LRESULT OnNewGroup(WORD, WORD, HWND, bool&);
    LRESULT OnNewRssFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewWebFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewLiveJournalFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewYahooGroupFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewSearchFeed(WORD, WORD id, HWND, bool&);
    LRESULT OnSetUpdateInterval(WORD, WORD, HWND, bool&);
    LRESULT OnSetArchiving(WORD, WORD, HWND, bool&);

    Host& m_host;
    CColumnTree& m_tree;
};
