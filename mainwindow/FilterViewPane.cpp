/*
 * Collects the items of one search over every column into a flat item view. Each Show call records
 * the kind of search and rebuilds at once. Rebuild asks the column source for columns, drops the
 * running ones and gathers items by the chosen kind. It then keeps the searched columns in
 * m_columns, which ConcernsHint mirrors when deciding whether a hint calls for another rebuild.
 */
#include "mainwindow/FilterViewPane.h"

#include "columns/Column.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/LatestItemsView.h"
#include "columns/PredicateView.h"
#include "mainwindow/ViewFilters.h"

namespace {

bool IsFeedKind(const CTreeEntry* entry) {
    return entry &&
           (entry->GetType() == ENTRY_RSS_COLUMN || entry->GetType() == ENTRY_PLUGIN_COLUMN);
}

// The kinds whose items a search over every column reads.
bool IsSearchedKind(const CTreeEntry* entry) {
    return IsFeedKind(entry) || (entry && (entry->GetType() == ENTRY_WEB_COLUMN ||
                                           entry->GetType() == ENTRY_MEMORY_FOLDER));
}

} // namespace

void CFilterViewPane::ShowMatching(const CItemPredicate& predicate) {
    m_kind = Kind::Predicate;
    // Only the address is kept, so the predicate must stay alive until Clear or another Show call
    // replaces it.
    m_predicate = &predicate;
    Rebuild();
}

void CFilterViewPane::ShowLatestUnread(std::size_t count) {
    m_kind = Kind::Latest;
    m_latestCount = count;
    Rebuild();
}

void CFilterViewPane::ShowTextMatches(const CTextPredicate& predicate) {
    m_kind = Kind::Text;
    // The text predicate is held by value, unlike the item predicate.
    m_text = predicate;
    Rebuild();
}

void CFilterViewPane::Clear() {
    m_kind = Kind::None;
    m_predicate = nullptr;
    ClearShown();
    m_columns.clear();
}

std::string CFilterViewPane::GetEmptyMessage() const {
    return HasShownItems() ? std::string() : m_emptyText;
}

// Without a column source no column is offered, so every search comes out empty.
std::vector<CTreeEntry*> CFilterViewPane::OfferedColumns() const {
    std::vector<CTreeEntry*> offered;
    if (!m_source)
        return offered;
    for (CTreeEntry* entry : m_source()) {
        // A running column's list belongs to its update job until the job is done.
        const auto* column = dynamic_cast<const CColumn*>(entry);
        if (column && column->GetUpdateState() == CColumn::RUNNING)
            continue;
        offered.push_back(entry);
    }
    return offered;
}

void CFilterViewPane::Rebuild() {
    // Clearing first keeps a repeated rebuild from adding the same items twice. Kind None stops
    // right after, leaving nothing shown and no columns kept.
    ClearShown();
    m_columns.clear();
    const std::vector<CTreeEntry*> columns = OfferedColumns();
    switch (m_kind) {
    case Kind::Predicate:
        CollectMatching(columns);
        SplitShown();
        break;
    case Kind::Latest: {
        CLatestItemsView latest(m_latestCount);
        latest.Build(columns);
        SetShown(latest.GetShownItems());
        break;
    }
    case Kind::Text: {
        CPredicateView search(m_text);
        search.Build(columns);
        SetShown(search.GetShownItems());
        break;
    }
    case Kind::None:
        return;
    }
    // The item predicate reads feed items only; the other searches read every kind.
    for (CTreeEntry* column : columns)
        if (m_kind == Kind::Predicate ? IsFeedKind(column) : IsSearchedKind(column))
            m_columns.push_back(column);
}

void CFilterViewPane::CollectMatching(const std::vector<CTreeEntry*>& columns) {
    if (!m_predicate)
        return;
    // Only RSS and plug-in entries that really are feed columns are read, and each item is tested
    // together with its column.
    for (CTreeEntry* entry : columns) {
        if (!IsFeedKind(entry))
            continue;
        auto* feed = dynamic_cast<CFeedColumn*>(entry);
        if (!feed)
            continue;
        for (CItemRef& item : feed->GetItems())
            if (m_predicate->Matches(*item, *entry))
                m_shown.emplace_back(std::move(item));
    }
}

// An inactive view answers no hint. Otherwise the entry must be of a kind Rebuild keeps in
// m_columns for the current search, and the code must be one of the five listed.
bool CFilterViewPane::ConcernsHint(int code, const CTreeEntry* entry) const {
    if (m_kind == Kind::None ||
        !(m_kind == Kind::Predicate ? IsFeedKind(entry) : IsSearchedKind(entry)))
        return false;
    switch (code) {
    case 21: // items changed
    case 22: // items cleared
    case 25: // update finished
    case 26: // all read
    case 27: // all unread
        return true;
    default:
        return false;
    }
}
