#pragma once
// A web column: an ordinary web page turned into items. Its update downloads the page into
// the cache (CWebDownloadJob), its search templates cut records out of it and its output
// templates render them. A web column without search templates watches the page for
// changes.
//
// Hand-over with the update job: the job changes the templates' records and the counters
// only while the column is running; the views skip running columns and hold records by
// counted references. The counters are atomic words the tree views read at any time.
#include "columns/Column.h"
#include "columns/ColumnAddress.h"
#include "columns/FeedMerge.h"
#include "columns/FilterRule.h"
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/WebDownloadJob.h"
#include "columns/WebPageMatch.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct CWebOutputSource;

class CWebColumn : public CColumn, public CColumnAddress {
public:
    // The template syntax new patterns are read in; the column files name it (1.35 or 1.0).
    static constexpr int kTemplateVersion = 135;

    CWebColumn();
    ~CWebColumn() override;

    // Entry factory and the feed-tree document's column kinds.
    static void RegisterKind();

    std::int32_t GetType() const override { return ENTRY_WEB_COLUMN; }
    void WriteXml(std::string& out, int indent) const override;
    void Serialize(CArchive& ar) override;
    void Accept(CItemEventLists& lists) override;
    int GetUnreadCount() const override { return m_unreadCount.load(); }
    int GetItemCount() const override { return m_totalCount.load(); }
    int GetNewCount() const override { return m_newCount.load(); }
    // A record of one of its search templates.
    bool HasItem(const CItemBase* item) const override;
    bool HasResult(const CWebResult* result) const;
    void DeleteAllItems() override;
    std::string GetCachePath() const override;
    std::vector<std::string> GetCacheFiles() const override;
    std::string GetFaviconUrl() const override;
    void Update() override;
    void OnUpdateDone(std::int32_t result) override;
    void CancelUpdate() override;
    bool RequestCancelUpdate() override;
    bool IsReadyToStart() const override;
    CJobLock* GetJobLock() override { return &m_job.GetLock(); }
    void MarkAllUnread() override;
    void MarkAllRead() override;
    // Records changed in the views (21, 26 to 29) are counted again, unless the column's
    // update job owns them.
    void OnHint(int hint) override;

    // When the site icon was last asked for (not stored: a new run asks once more).
    std::atomic<UnixTime32>& LastIconCheck() { return m_lastIconCheck; }

    // "<data folder>\Cache\old_<id>.html": the page before the last download.
    std::string GetOldPagePath() const;

    // Trimmed, "http://" added to an address without a scheme (not for a local file). A new
    // address forgets the validators of the old one.
    void SetUrl(const std::string& url);
    bool IsLocalFile() const { return m_localFile; }
    void SetLocalFile(bool on) { m_localFile = on; }
    // 0 automatic, else the page's character set (1252, 1251, KOI8-R, 1250, 1257, 1256).
    std::int32_t GetCharset() const { return m_charset; }
    void SetCharset(std::int32_t code) { m_charset = code; }
    int GetTemplateVersion() const { return m_templateVersion; }
    void SetTemplateVersion(int version) { m_templateVersion = version; }
    bool GetBandwidth() const { return m_bandwidth; }
    void SetBandwidth(bool on) { m_bandwidth = on; }
    // Downloads only the first `limit` bytes of the page while on.
    std::int32_t GetRangeLimit() const { return m_rangeLimit; }
    bool GetRangeOn() const { return m_rangeOn; }
    void SetRange(bool on, std::int32_t limit);
    CArchiveRule GetArchiveRule() const;
    void SetArchiveRule(const CArchiveRule& rule);

    // New-item actions.
    bool GetAutosave() const { return m_autosave; }
    bool GetCallProgram() const { return m_callProgram; }
    bool GetSendMail() const { return m_sendMail; }
    bool GetIncludeBody() const { return m_includeBody; }
    bool GetOnlyNew() const { return m_onlyNew; }
    bool GetAlways() const { return m_always; }
    void SetActions(bool autosave, bool callProgram, bool sendMail, bool includeBody, bool onlyNew,
                    bool always);
    const std::string& GetAutosaveFile() const { return m_autosaveFile; }
    void SetAutosaveFile(const std::string& path) { m_autosaveFile = path; }
    const std::string& GetProgramPath() const { return m_program; }
    void SetProgramPath(const std::string& path) { m_program = path; }
    const std::string& GetMailAddress() const { return m_mailAddress; }
    void SetMailAddress(const std::string& address) { m_mailAddress = address; }

    const std::vector<CFilterRule>& GetFilters() const { return m_filters; }
    void SetFilters(std::vector<CFilterRule> rules) { m_filters = std::move(rules); }

    // Templates (owned by the column).
    const std::vector<std::unique_ptr<CSearchTemplate>>& GetSearchTemplates() const {
        return m_searchTemplates;
    }
    const std::vector<std::unique_ptr<COutputTemplate>>& GetOutputTemplates() const {
        return m_outputTemplates;
    }
    void AddSearchTemplate(std::unique_ptr<CSearchTemplate> search);
    void RemoveSearchTemplate(std::size_t index);
    void AddOutputTemplate(std::unique_ptr<COutputTemplate> output);
    void RemoveOutputTemplate(std::size_t index);
    // "{template.field}" of every field of every search template.
    std::vector<std::string> ListOutputFields() const;
    // The box with one field reference in it.
    static std::string DefaultOutputPattern(const std::string& fieldReference);
    // The search template whose records hold the record; none when no template does.
    CSearchTemplate* FindTemplateOfItem(const CWebResult* result) const;
    bool HasNoResults() const;
    void CopyFrom(const CWebColumn& other);
    std::unique_ptr<CWebColumn> Clone() const;
    // The search and output templates of an edited copy of this column. A search template
    // that stands for one of this column's (the same lineage) takes the copy's settings and
    // keeps its own records, whatever an update did to them since the copy was taken; a
    // template new in the copy comes with the copy's records; one the copy dropped goes.
    void TakeTemplatesFrom(const CWebColumn& edited);

    // The page just downloaded: the templates' match, or (without templates) the page watch.
    // `stop` is asked between records; a stopped match leaves the records as they were.
    void ParsePage(const std::function<bool()>& stop = {});
    // ParsePage in its steps (columns/WebPageMatch.h): the update job prepares and merges
    // under its lock and runs the match between them without it. PrepareMatch throws
    // CUpdateFailure for a page larger than a download may be.
    CWebPageMatch PrepareMatch();
    void MergeMatch(CWebPageMatch& match);
    // What the output templates read of the column.
    CWebOutputSource MakeOutputSource() const;
    // The page shown for the column: one table row per rendered output template.
    std::string BuildHtml(bool unreadOnly = false) const;
    void Recount();

    // Guards the search templates' result lists (and so the records' set): the update worker
    // swaps them in ParsePage while the views, the newspaper and its mark-read timer walk
    // them. Taken again by the column's own members, hence recursive.
    std::recursive_mutex& GetResultsLock() const { return m_resultsLock; }

private:
    // The page watch: stamps the change time when the old and the new page differ.
    void ComparePages();
    void SerializeTemplates(CArchive& ar);

    mutable std::recursive_mutex m_resultsLock;
    // Which template holds each record, under the results lock: a list of a large column asks
    // for every record's template, and a walk of every record each time made its fill
    // quadratic. Built on demand from the templates and their records' stamps; rebuilt when
    // either changed.
    mutable std::vector<std::pair<const CSearchTemplate*, std::uint64_t>> m_ownersBuiltFrom;
    mutable std::unordered_map<const CWebResult*, CSearchTemplate*> m_owners;
    std::string m_fourth;
    std::int32_t m_charset = 0;
    int m_templateVersion = kTemplateVersion;
    std::vector<std::unique_ptr<CSearchTemplate>> m_searchTemplates;
    std::vector<std::unique_ptr<COutputTemplate>> m_outputTemplates;
    std::uint8_t m_reservedByte = 0;
    std::vector<CFilterRule> m_filters;
    bool m_autosave = false;
    bool m_callProgram = false;
    bool m_sendMail = false;
    bool m_includeBody = false;
    bool m_onlyNew = false;
    bool m_always = false;
    std::string m_autosaveFile;
    std::string m_program;
    std::string m_mailAddress;
    bool m_localFile = false;
    bool m_bandwidth = true;
    std::int32_t m_rangeLimit = 0;
    bool m_rangeOn = false;
    // Kept as read and written back (their use is not known).
    std::string m_keptTextA;
    std::string m_keptTextB;
    std::uint8_t m_keptByte = 0;
    std::int32_t m_keptInt = 0;
    bool m_archiveEnabled;
    bool m_archiveByRecords;
    std::int32_t m_archiveDepth;
    std::atomic<int> m_newCount{0};
    std::atomic<int> m_totalCount{0};
    std::atomic<int> m_unreadCount{0};
    std::atomic<UnixTime32> m_lastIconCheck{0};
    CWebDownloadJob m_job;
};
