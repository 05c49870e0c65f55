#pragma once
// What the update engine asks of the window that owns it (the main frame): the columns of the
// tree, the notices for the views, the status texts, the tree save and the autodiscovery
// question. Everything is called on the user-interface thread.
#include <string>
#include <vector>

class CColumn;

class CUpdateEngineHost {
public:
    struct AutodiscoveryAnswer {
        bool convert = false;   // OK: the column becomes an RSS column on the address
        bool keepAsking = true; // the check box "Continue autodiscovery for this web feed"
    };

    virtual ~CUpdateEngineHost() = default;
    // Every column below the root of the feed tree.
    virtual std::vector<CColumn*> CollectColumns() = 0;
    // Queued: its caption shows it (the feeds tree alone hears of it).
    virtual void OnColumnQueued(CColumn* column) = 0;
    virtual void OnUpdateStarted(CColumn* column) = 0;
    virtual void OnUpdateFinished(CColumn* column) = 0;
    // The queue found empty by a tick (the busy animation ends).
    virtual void OnQueueEmpty() = 0;
    // Columns whose update was stopped or aborted: every view shows them as ended (their
    // captions, and the list or page showing them fills again).
    virtual void RefreshCaptions(const std::vector<CColumn*>& columns) = 0;
    // Running and waiting counts, only when either changed.
    virtual void ShowUpdateCounts(int running, int waiting) = 0;
    // Writes the feed tree; false when the save failed.
    virtual bool SaveTree() = 0;
    // Writes the memories tree; false when the save failed.
    virtual bool SaveMemories() = 0;
    // A finished web column's page links to a feed.
    virtual AutodiscoveryAnswer AskFeedAutodiscovery(CColumn* column,
                                                     const std::string& address) = 0;
    virtual void ReplaceWithRssColumn(CColumn* column, const std::string& address) = 0;
    // A question is on screen (another command's): the offer, which may replace a column the
    // question is about, waits for a later tick.
    virtual bool IsQuestionOpen() const { return false; }
};
