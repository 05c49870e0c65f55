#pragma once
// A column fed by an RSS, RDF or Atom feed from a web address (or a local file), updated by
// its embedded CUpdateJob.
//
// Threads: the user-interface thread edits the column; while it runs (state 2) its job writes
// the address (a permanent redirect, discovery), the validators, the channel and the items.
// The address and what belongs to it sit under the address's lock (CColumnAddress), the
// channel under the channel lock; both are handed out as copies.
#include "columns/ColumnAddress.h"
#include "columns/FeedChannel.h"
#include "columns/FeedColumn.h"
#include "columns/UpdateJob.h"

#include <atomic>
#include <mutex>

class CRssColumn : public CFeedColumn, public CColumnAddress {
public:
    CRssColumn();
    ~CRssColumn() override;

    std::int32_t GetType() const override { return ENTRY_RSS_COLUMN; }
    // The feed's own title when rsstitle is set and the feed gave one; else the user's.
    std::string GetTitle() const override;
    void WriteXml(std::string& out, int indent) const override;
    void Serialize(CArchive& ar) override;
    void WriteOpml(std::string& out, int indent) const override;
    void Accept(CItemEventLists& lists) override;

    std::string GetCachePath() const override;
    std::string GetFaviconUrl() const override;
    void Update() override;
    void OnUpdateDone(std::int32_t result) override;
    void CancelUpdate() override;
    bool RequestCancelUpdate() override;
    bool IsReadyToStart() const override;
    CJobLock* GetJobLock() override { return &m_job.GetLock(); }

    // Reads the cache file (or the local file) and folds it into the column; the result
    // code (0, 4 not a feed, 5 an HTML page that linked to a feed, now the address).
    std::int32_t MergeFeed();
    // The same in two steps. The file's read and parse, the long part, take no lock of the
    // job, so a save's snapshot or a cancel never waits for them; only the fold into the
    // column (and the swap of its list) goes under the job's lock.
    struct CParsedFeed {
        std::int32_t result = 0; // a file that could not be read, or 4 when not a feed
        bool discovered = false; // an HTML page that linked to feedUrl
        std::string fromUrl;
        std::string feedUrl;
        CFeedChannel channel;
    };
    void ParseFeedFile(CParsedFeed& parsed) const;
    std::int32_t MergeFeed(CParsedFeed& parsed);

    // The user's address: normalised as a web address unless the column reads a local file.
    // A new address forgets the validators of the old one.
    void SetUrl(const std::string& url);
    // The update job's change to a feed address found in the page, while the column still
    // has the address the job fetched (from): stored as SetUrl stores it, validators cleared.
    bool SetDiscoveredUrl(const std::string& from, const std::string& to);
    bool GetRssTitle() const { return m_rssTitle; }
    void SetRssTitle(bool on) { m_rssTitle = on; }
    bool IsLocalFile() const { return m_localFile; }
    void SetLocalFile(bool on) { m_localFile = on; }

    bool IsCharsetConverted() const { return m_charsetConverted.load(); }
    void SetCharsetConverted(bool on) { m_charsetConverted.store(on); }
    UnixTime32 GetLastIconCheck() const { return m_lastIconCheck.load(); }
    void SetLastIconCheck(UnixTime32 time) { m_lastIconCheck.store(time); }
    std::atomic<UnixTime32>& LastIconCheck() { return m_lastIconCheck; }

    // The channel's title, link, description and image (its items are the column's items).
    CFeedChannel GetChannel() const;
    void SetChannel(const CFeedChannel& channel);

    CUpdateJob& GetJob() { return m_job; }

    static void RegisterKind();

private:
    // After a merge: the default output pattern (first merge only) and, for a column still
    // named by the new-feed commands, the feed's title.
    void ApplyMergeDefaults(bool firstMerge);

    std::atomic<bool> m_charsetConverted{false};
    std::atomic<bool> m_rssTitle{true};
    mutable std::mutex m_channelLock;
    CFeedChannel m_channel;
    std::atomic<bool> m_localFile{false};
    std::atomic<UnixTime32> m_lastIconCheck{0};
    CUpdateJob m_job;
};
