#pragma once
// Base of the columns that turn a downloaded document into items (RSS and plug-in columns):
// the item list, the output template texts, the filter rules, the new-item actions, the
// archive (old-item keeping) settings and the new, total and unread counters.
//
// Hand-over with the update job: the job replaces the item list and the counters only while
// the column is running, under GetItemsLock(); the operations below that walk the list take
// the same lock. The counters are atomic words the tree views may read at any time.
//
// The user's marks (read, deleted, flagged, kept) go through ChangeItem or the Mark/Delete
// operations, never straight to an item: a merge reads the old items' marks and swaps in its
// list under the items lock, so a mark either comes before (and is carried over) or waits and
// lands on the merged list.
#include "columns/Column.h"
#include "columns/ItemRef.h"
#include "columns/OutputToken.h"
#include "columns/RssFilterRule.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CFeedColumn : public CColumn {
public:
    static constexpr std::int32_t kMaxItems = 1000000;

    // Settings for new columns (the program settings set them when they load).
    struct Defaults {
        std::int32_t period = 10800;
        bool archiveEnabled = false;
        std::uint8_t archiveType = 1; // 1 keep a number of records, 0 a number of days
        std::int32_t archiveDepth = 30;
    };
    static void SetDefaults(const Defaults& defaults);
    static Defaults GetDefaults();

    CFeedColumn();

    int GetUnreadCount() const override { return m_unreadCount.load(); }
    int GetItemCount() const override { return m_totalCount.load(); }
    int GetNewCount() const override { return m_newCount.load(); }
    bool HasItem(const CItemBase* item) const override;
    void DeleteAllItems() override;
    void OnHint(int hint) override;
    void MarkAllUnread() override;
    void MarkAllRead() override;

    // A copy of the item list (each reference counted), safe to walk on any thread.
    std::vector<CItemRef> GetItems() const;
    // The item list itself, shared: it never changes while it is handed out (a change makes
    // the column a new list), so it is safe to walk on any thread without copying it.
    using ItemList = std::shared_ptr<const std::vector<CItemRef>>;
    ItemList GetItemList() const;
    bool HasNoItems() const;
    void SetItems(std::vector<CItemRef> items);
    // Replaces the list by what build makes of the current one, under the items lock (the
    // merge: user changes wait for it). build must not call back into the column.
    void
    RebuildItems(const std::function<std::vector<CItemRef>(const std::vector<CItemRef>&)>& build);
    // The user's change of one item's marks: applied to the item and to every item that has
    // taken its place since (a merge that ran meanwhile), then the counters are recounted.
    void ChangeItem(const CItemRef& item, const std::function<void(CFeedItem&)>& change);
    // The same for many items at once: one hold of the items lock and one recount.
    void ChangeItems(const std::vector<CItemRef>& items,
                     const std::function<void(CFeedItem&)>& change);
    void AddItem(CItemRef item);
    std::mutex& GetItemsLock() const { return m_itemsLock; }
    // The items that took this one's place at this column's merges, in order (at most
    // `limit`): the merge links, read under the items lock the merge writes them under. Only
    // for an item of this column. `out` is cleared first.
    void SuccessorsOf(const CFeedItem& item, std::vector<const CFeedItem*>& out,
                      std::size_t limit) const;
    // Whether the list holds an item that took this one's place (an item of this column).
    bool HoldsSuccessorOf(const CFeedItem& item) const;

    // New and unread items whose deleted flag is clear.
    int CountNew() const;
    int CountUnread() const;
    // Items whose deleted flag is clear.
    int CountItems() const;
    void Recount();
    void ClearNewFlags();
    bool HasAnyTitle() const;
    bool HasAnyLink() const;
    bool HasAnyDescription() const;
    bool HasAnyComments() const;

    // The item list's record: the count, then each item's record.
    void SerializeItems(CArchive& ar);

    std::vector<CRssFilterRule>& GetFilters() { return m_filters; }
    const std::vector<CRssFilterRule>& GetFilters() const { return m_filters; }
    void SetFilters(std::vector<CRssFilterRule> rules) { m_filters = std::move(rules); }

    const std::string& GetEpilogue() const { return m_epilogue; }
    const std::string& GetPrologue() const { return m_prologue; }
    const std::string& GetPatternText() const { return m_patternText; }
    // Sets the three texts; the pattern is compiled into the output tokens.
    void SetOutputTexts(const std::string& prologue, const std::string& pattern,
                        const std::string& epilogue);
    // Compiles the text; on success the text and its tokens replace the old ones.
    bool SetOutputPattern(const std::string& text);
    const COutputTokenList& GetOutputTokens() const { return m_tokens; }
    std::int32_t GetMaxOccure() const { return m_maxOccure; }
    void SetMaxOccure(std::int32_t value) { m_maxOccure = value; }

    // New-item actions.
    bool GetAutosave() const { return m_autosave; }
    bool GetCallProgram() const { return m_callProgram; }
    bool GetSendMail() const { return m_sendMail; }
    bool GetIncludeBody() const { return m_includeBody; }
    void SetActions(bool autosave, bool callProgram, bool sendMail, bool includeBody);
    std::string GetAutosaveFile() const { return m_autosaveFile; }
    void SetAutosaveFile(const std::string& path) { m_autosaveFile = path; }
    std::string GetProgramPath() const { return m_program; }
    void SetProgramPath(const std::string& command) { m_program = command; }
    std::string GetMailAddress() const { return m_mailAddress; }
    void SetMailAddress(const std::string& address) { m_mailAddress = address; }

    // Old-item keeping.
    bool GetArchiveEnabled() const { return m_archiveEnabled; }
    std::uint8_t GetArchiveType() const { return m_archiveType; }
    std::int32_t GetArchiveDepth() const { return m_archiveDepth; }
    void SetArchive(bool enabled, std::uint8_t type, std::int32_t depth);

protected:
    // The new-item actions, the archive rule and the mail action as the kinds' records hold
    // them, in that order; a record older than a group's version loads without that group.
    void SerializeActionFields(CArchive& ar, bool withActions, bool withArchive, bool withMail);

    // Fields the kinds' archive records read and write directly.
    bool& ArchiveEnabledField() { return m_archiveEnabled; }
    std::int32_t& ArchiveDepthField() { return m_archiveDepth; }
    std::string& EpilogueField() { return m_epilogue; }
    std::string& PrologueField() { return m_prologue; }
    std::string& PatternTextField() { return m_patternText; }
    COutputTokenList& OutputTokensField() { return m_tokens; }
    std::int32_t& MaxOccureField() { return m_maxOccure; }

private:
    template <class Pred> int CountIf(Pred pred) const;
    template <class Pred> bool AnyItem(Pred pred) const;

    std::string m_epilogue;
    std::string m_prologue;
    std::string m_patternText;
    COutputTokenList m_tokens;
    std::int32_t m_maxOccure = 0;
    mutable std::mutex m_itemsLock;
    std::shared_ptr<std::vector<CItemRef>> m_items = std::make_shared<std::vector<CItemRef>>();
    // Whether the list was handed out (GetItemList): then it is copied before it is changed.
    mutable bool m_itemsShared = false;
    std::vector<CRssFilterRule> m_filters;
    bool m_autosave = false;
    bool m_callProgram = false;
    bool m_sendMail = false;
    bool m_includeBody = false;
    std::string m_autosaveFile;
    std::string m_program;
    std::string m_mailAddress;
    bool m_archiveEnabled;
    std::uint8_t m_archiveType;
    std::int32_t m_archiveDepth;
    // Held from counting the items to storing the counts (taken before the items lock).
    mutable std::mutex m_countLock;
    std::atomic<int> m_newCount{0};
    std::atomic<int> m_totalCount{0};
    std::atomic<int> m_unreadCount{0};
};
