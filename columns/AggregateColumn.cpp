/*
 * For a saved search column, keeps one list of matching items per source column. Each item-list
 * rebuild (OnEvent) and each SetSources call hands the sources to m_listener. Its handlers filter
 * the items with the current predicate and store the result through StoreCollection. Every change
 * to the collections recounts all items and unread items under m_lock and publishes both totals as
 * atomics. The handlers hold the lock only to copy the predicate and to store, not while reading a
 * source.
 */
#include "columns/AggregateColumn.h"

#include "columns/EntryFactory.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/IndentedText.h"
#include "columns/WebColumn.h"
#include "foundation/Archive.h"
#include "foundation/EventRegistry.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>

namespace {

// IsSource rejects every other kind, another aggregate included.
bool IsCollectedKind(std::int32_t type) {
    return type == ENTRY_RSS_COLUMN || type == ENTRY_WEB_COLUMN || type == ENTRY_PLUGIN_COLUMN;
}

} // namespace

// Starts with a default predicate, so the handlers always have one to copy.
CAggregateColumn::CAggregateColumn() : m_predicate(std::make_shared<CTextPredicate>()) {
    CEventRegistry::Instance().Subscribe(CEventRegistry::ItemListRebuilt, this);
    RegisterHandlers();
}

CAggregateColumn::~CAggregateColumn() {
    // Waits for an update worker that is calling in, so nothing runs on a half-gone column.
    CEventRegistry::Instance().Unsubscribe(this);
    std::lock_guard<std::mutex> lock(m_lock);
    m_collected.clear();
}

void CAggregateColumn::RegisterKind() {
    CEntryFactory::Register(ENTRY_AGGREGATE_COLUMN,
                            []() -> CTreeEntry* { return new CAggregateColumn; });
}

// Cleared first because SetSources calls this again; without the clear, each call would add
// another handler per list. RSS and plug-in columns share Collect; web columns use CollectWeb.
void CAggregateColumn::RegisterHandlers() {
    m_listener.ClearAll();
    m_listener.Add(CItemEventLists::RSS_COLUMNS, this, &CAggregateColumn::Collect);
    m_listener.Add(CItemEventLists::WEB_COLUMNS, this, &CAggregateColumn::CollectWeb);
    m_listener.Add(CItemEventLists::PLUGIN_COLUMNS, this, &CAggregateColumn::Collect);
}

void CAggregateColumn::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::AGGREGATE_COLUMNS, this);
}

bool CAggregateColumn::GetAllSources() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_allSources;
}

void CAggregateColumn::SetAllSources(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_allSources = on;
}

std::vector<std::int32_t> CAggregateColumn::GetSourceIds() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sourceIds;
}

void CAggregateColumn::SetSourceIds(std::vector<std::int32_t> ids) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sourceIds = std::move(ids);
}

CTextPredicate CAggregateColumn::GetPredicate() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return *m_predicate;
}

void CAggregateColumn::SetPredicate(const CTextPredicate& predicate) {
    auto fresh = std::make_shared<const CTextPredicate>(predicate);
    std::lock_guard<std::mutex> lock(m_lock);
    m_predicate = std::move(fresh);
}

// The kind test runs without the lock. With m_allSources set the id list is ignored; otherwise the
// column's id must be listed. For example, ids {4, 9} accept the column with id 9 and reject the
// one with id 5.
bool CAggregateColumn::IsSource(const CTreeEntry* column) const {
    if (!column || !IsCollectedKind(column->GetType()))
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_allSources)
        return true;
    return std::find(m_sourceIds.begin(), m_sourceIds.end(), column->GetId()) != m_sourceIds.end();
}

// Removes the column's collection by pointer.
void CAggregateColumn::DropCollection(const CTreeEntry* column) {
    m_collected.erase(std::remove_if(m_collected.begin(), m_collected.end(),
                                     [column](const Collection& c) { return c.column == column; }),
                      m_collected.end());
}

void CAggregateColumn::RecountLocked() {
    // Totals are rebuilt from all collections each time, not adjusted. For example, collections of
    // 3 and 2 items, one of them deleted and two unread ones still present, give 4 items and 2
    // unread.
    int items = 0;
    int unread = 0;
    // An item deleted since it was collected is no longer shown: it counts no more.
    for (const Collection& collection : m_collected) {
        for (const CShownItem& item : collection.items) {
            if (item.IsDeleted())
                continue;
            ++items;
            unread += item.IsUnread() ? 1 : 0;
        }
    }
    m_itemCount.store(items);
    m_unreadCount.store(unread);
}

void CAggregateColumn::Collect(CTreeEntry* column) {
    auto* feed = dynamic_cast<CFeedColumn*>(column);
    if (!feed)
        return;
    std::shared_ptr<const CTextPredicate> predicate;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The pointer is copied under the lock and used after it is released, so a SetPredicate
        // during a collect swaps in a new object and leaves this one intact.
        predicate = m_predicate;
    }
    Collection fresh{column, {}};
    for (CItemRef& item : feed->GetItems()) {
        if (!item->IsDeleted() && predicate->Matches(*item, *column))
            fresh.items.emplace_back(std::move(item));
    }
    StoreCollection(std::move(fresh));
}

void CAggregateColumn::CollectWeb(CTreeEntry* column) {
    auto* web = dynamic_cast<CWebColumn*>(column);
    if (!web)
        return;
    std::shared_ptr<const CTextPredicate> predicate;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        predicate = m_predicate;
    }
    Collection fresh{column, {}};
    {
        // A running column's parse swaps and frees the records. The lock is let go before the
        // collection is stored: the aggregate's own lock is taken before a column's elsewhere.
        std::lock_guard<std::recursive_mutex> results(web->GetResultsLock());
        for (const auto& search : web->GetSearchTemplates()) {
            for (const CWebResultRef& record : search->GetResults()) {
                // Null records are skipped; each kept record is paired with the column it came
                // from.
                if (record && predicate->Matches(*record, *column))
                    fresh.items.emplace_back(CWebItem{record, column});
            }
        }
    }
    StoreCollection(std::move(fresh));
}

void CAggregateColumn::StoreCollection(Collection fresh) {
    const CTreeEntry* column = fresh.column;
    std::lock_guard<std::mutex> lock(m_lock);
    // The new list replaces the old one, so a source updated twice is not collected twice.
    DropCollection(column);
    // An empty result stores nothing, so IsWatching answers false for a source with no matches.
    if (!fresh.items.empty())
        m_collected.push_back(std::move(fresh));
    RecountLocked();
}

void CAggregateColumn::SetSources(const std::vector<CTreeEntry*>& columns) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_collected.clear();
        RecountLocked();
    }
    RegisterHandlers();
    for (CTreeEntry* column : columns) {
        if (IsSource(column))
            column->Accept(m_listener);
    }
    std::lock_guard<std::mutex> lock(m_lock);
    RecountLocked();
}

void CAggregateColumn::OnEvent(CTreeEntry* source) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Dropped before the IsSource test, so a column that is no longer a source loses its items
        // and gets no new ones.
        DropCollection(source);
        RecountLocked();
    }
    if (IsSource(source))
        source->Accept(m_listener);
}

void CAggregateColumn::OnEntryRemoved(CTreeEntry* entry) {
    std::lock_guard<std::mutex> lock(m_lock);
    DropCollection(entry);
    RecountLocked();
}

bool CAggregateColumn::IsWatching(const CTreeEntry* column) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const Collection& collection : m_collected) {
        if (collection.column == column)
            return true;
    }
    return false;
}

bool CAggregateColumn::HasItem(const CItemBase* item) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const Collection& collection : m_collected) {
        for (const CShownItem& shown : collection.items) {
            if (shown.Get() == item)
                return true;
        }
    }
    return false;
}

CTreeEntry* CAggregateColumn::FindOwnerColumn(const CItemBase* item) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const Collection& collection : m_collected) {
        // Asks each stored source column itself, so a source whose collection was empty, and
        // therefore never stored, is not asked.
        if (collection.column->HasItem(item))
            return collection.column;
    }
    return nullptr;
}

int CAggregateColumn::CountUnread() {
    std::lock_guard<std::mutex> lock(m_lock);
    // Recounts before reading, so items deleted since the last store are no longer counted.
    RecountLocked();
    return m_unreadCount.load();
}

int CAggregateColumn::CountItems() {
    std::lock_guard<std::mutex> lock(m_lock);
    RecountLocked();
    return m_itemCount.load();
}

std::vector<CItemRef> CAggregateColumn::GetItems() const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<CItemRef> out;
    for (const Collection& collection : m_collected) {
        for (const CShownItem& shown : collection.items) {
            // Web records are left out here; GetShownItems keeps them.
            if (!shown.IsWeb())
                out.push_back(shown.Item());
        }
    }
    return out;
}

std::vector<CShownItem> CAggregateColumn::GetShownItems() const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<CShownItem> out;
    for (const Collection& collection : m_collected)
        out.insert(out.end(), collection.items.begin(), collection.items.end());
    return out;
}

void CAggregateColumn::OnHint(int hint) {
    // Hint 21 calls both counters, and hints 26 to 29 call only CountUnread. Each call recomputes
    // both totals; any other hint does nothing.
    if (hint == 21)
        CountItems();
    if (hint == 21 || (hint >= 26 && hint <= 29))
        CountUnread();
}

void CAggregateColumn::Serialize(CArchive& ar) {
    CTreeEntry::Serialize(ar);
    // The same archive calls write when storing and read when loading. On store these locals carry
    // the predicate's values; on load they receive the archive's values and are applied after the
    // chunk ends.
    const CTextPredicate current = GetPredicate();
    std::string pattern = current.GetPattern();
    bool unreadOnly = current.GetUnreadOnly();
    bool matchCase = current.GetMatchCase();
    bool wholeWord = current.GetWholeWord();
    ar.BeginChunk();
    ar.String(pattern);
    ar.Bool(unreadOnly);
    ar.Bool(matchCase);
    ar.Bool(wholeWord);
    if (ar.IsStoring()) {
        std::lock_guard<std::mutex> lock(m_lock);
        ar.WriteByte(m_allSources ? 1 : 0);
        ar.WriteInt(static_cast<std::int32_t>(m_sourceIds.size()));
        for (std::int32_t id : m_sourceIds)
            ar.WriteInt(id);
    } else if (GetArchiveVersion() >= 210) {
        bool all = true;
        ar.Bool(all);
        // The count is bounded by kMaxSources, the same limit the XML reader applies.
        const std::int32_t count = ar.ReadCount(kMaxSources, 4);
        std::vector<std::int32_t> ids(static_cast<std::size_t>(count));
        for (std::int32_t& id : ids)
            id = ar.ReadInt();
        std::lock_guard<std::mutex> lock(m_lock);
        m_allSources = all;
        m_sourceIds = std::move(ids);
    }
    ar.EndChunk();
    if (ar.IsLoading()) {
        CTextPredicate predicate;
        predicate.SetPattern(pattern);
        predicate.SetOptions(unreadOnly, matchCase, wholeWord);
        SetPredicate(predicate);
    }
}

void CAggregateColumn::WriteXml(std::string& out, int indent) const {
    const CTextPredicate predicate = GetPredicate();
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    AppendIndentedLine(
        out, indent,
        std::string("<column type='aggregate' unreadonly='") + flag(predicate.GetUnreadOnly()) +
            "' matchcase='" + flag(predicate.GetMatchCase()) + "' wholeword='" +
            flag(predicate.GetWholeWord()) + "' allsources='" + flag(GetAllSources()) + "'>");
    const int inner = indent + 1;
    // Title and pattern are percent-encoded, so markup characters in them cannot break the
    // element.
    AppendIndentedLine(out, inner, "<title>" + XML::UrlEncode(GetOwnTitle()) + "</title>");
    AppendIndentedLine(out, inner,
                       "<pattern>" + XML::UrlEncode(predicate.GetPattern()) + "</pattern>");
    for (std::int32_t id : GetSourceIds())
        AppendIndentedLine(out, inner, "<source id='" + std::to_string(id) + "'/>");
    AppendIndentedLine(out, inner, "<viewmode>" + std::to_string(GetViewMode()) + "</viewmode>");
    AppendIndentedLine(out, indent, "</column>");
}
