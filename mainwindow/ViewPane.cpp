/*
 * Keeps the item view in step with the feeds tree: the selected entry becomes the list of shown
 * columns, and a rebuild collects the items they show. Rebuild registers the collectors with
 * m_lists, fills m_columns and hands the lists to each column. FinishRebuild then sorts the staged
 * m_shown, and SplitShown moves it into m_items and m_webItems, with m_order keeping the
 * interleaved order. ClearShown, ReleaseEntry and the lookups all work on these same containers.
 * One process-wide pointer names the current view.
 */
#include "mainwindow/ViewPane.h"

#include "columns/Column.h"
#include "columns/AggregateColumn.h"
#include "columns/ColumnGroup.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/RssFilterRule.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"

#include <algorithm>
#include <mutex>

namespace {

CItemView* g_currentView = nullptr;

// The kinds whose update can fail: shown alone, each says so in place of its items.
bool ReportsUpdates(const CTreeEntry* entry) {
    return entry && (entry->GetType() == ENTRY_RSS_COLUMN || entry->GetType() == ENTRY_WEB_COLUMN ||
                     entry->GetType() == ENTRY_PLUGIN_COLUMN);
}

const CColumn* AsColumn(const CTreeEntry* entry) {
    return dynamic_cast<const CColumn*>(entry);
}

} // namespace

CItemView* GetCurrentViewPane() {
    return g_currentView;
}
void SetCurrentViewPane(CItemView* view) {
    // The old view is taken before the swap and told only afterwards, so OnLeft already sees the
    // new view as current; setting the same view again calls nothing.
    CItemView* left = g_currentView != view ? g_currentView : nullptr;
    g_currentView = view;
    if (left)
        left->OnLeft();
}

std::string CViewPane::BuiltInText(int id) {
    switch (id) {
    case 451:
        return "Feed is Updating";
    case 452:
        return "No Items";
    case 566:
        return "Probably web page was changed and you should update your search pattern";
    default:
        return std::string();
    }
}

CViewPane::CViewPane() : m_texts(&BuiltInText) {}

bool CViewPane::HasItemsToShow() const {
    // A running or failed single column shows no list, so GetEmptyMessage can state its condition
    // instead; a nonzero last result without an error still shows the items.
    if (ReportsUpdates(m_selected)) {
        const CColumn* column = AsColumn(m_selected);
        if (column && column->GetUpdateState() == CColumn::RUNNING)
            return false;
        if (column && column->GetLastResult() != 0 && column->HasError())
            return false;
    }
    return HasShownItems();
}

std::string CViewPane::GetEmptyMessage() const {
    if (ReportsUpdates(m_selected)) {
        const CColumn* column = AsColumn(m_selected);
        // The error is tested before the running state, so a failed column that runs again keeps
        // showing its last error.
        if (column && column->GetLastResult() != 0 && column->HasError())
            return UpdateErrorPlainText(column->GetLastResult(), column->GetLastResultDetail());
        if (column && column->GetUpdateState() == CColumn::RUNNING)
            return Text(451);
        // A web column whose templates found nothing: the page probably changed.
        const auto* web = dynamic_cast<const CWebColumn*>(m_selected);
        // Only with at least one template: a web column without templates gets the plain no-items
        // text.
        if (web && m_webItems.empty() && !web->GetSearchTemplates().empty())
            return Text(452) + "\n" + Text(566);
    }
    return HasShownItems() ? std::string() : Text(452);
}

bool CViewPane::ConcernsHint(int code, const CTreeEntry* entry) const {
    switch (code) {
    // The walk starts at the selection itself and climbs to the root, so the selection and every
    // group above it match; a null entry matches nothing.
    case 19:
        // Also the selected group, or a group above the selection, whose contents changed
        // (a feed below it deleted).
        for (const CTreeEntry* e = m_selected; entry && e; e = e->GetParent())
            if (e == entry)
                return true;
        return entry && ShowsColumn(entry);
    case 0:
    case 1:
    case 3:
    case 7:
        // A feed that joins the selected group (or a group below it) is shown with it.
        return IsBelowShownGroup(entry);
    case 24:
    case 25:
        // Also a feed below the selected group that the last rebuild did not find yet.
        return entry && (ShowsColumn(entry) || IsBelowShownGroup(entry));
    case 20:
    case 21:
    case 26:
    case 27:
        return entry && ShowsColumn(entry);
    default:
        return false;
    }
}

bool CViewPane::IsBelowShownGroup(const CTreeEntry* entry) const {
    // These are the tests CollectShownColumns applies to a group, so an entry counts as below only
    // when the group really shows its columns; change both together.
    if (!entry || !m_selected || m_selected->GetType() != ENTRY_GROUP ||
        m_selected->GetId() == -1 || g_Settings.groupItems == CSettings::GroupItemsNone)
        return false;
    // The walk starts at the entry's parent, so the selected group is never below itself.
    for (const CTreeEntry* e = entry->GetParent(); e; e = e->GetParent())
        if (e == m_selected)
            return true;
    return false;
}

void CItemView::ReleaseEntry(CTreeEntry* entry) {
    // Both tests are needed, because a column can be gone from m_columns while web rows still
    // point at it.
    const bool shown = ShowsColumn(entry);
    const bool webRows = std::any_of(m_webItems.begin(), m_webItems.end(),
                                     [&](const CWebItem& web) { return web.column == entry; });
    if (!shown && !webRows)
        return;
    // The whole shown list is dropped, not just this entry's rows, so nothing is shown until the
    // next Rebuild.
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), entry), m_columns.end());
    ClearShown();
}

void CViewPane::ReleaseEntry(CTreeEntry* entry) {
    if (m_selected == entry) {
        m_selected = nullptr;
        m_columns.clear();
    }
    CItemView::ReleaseEntry(entry);
}

void CItemView::ClearShown() {
    // All five containers are emptied together, so no m_order slot can point past m_items or
    // m_webItems.
    m_collectedFrom.Clear();
    m_shown.clear();
    m_items.clear();
    m_webItems.clear();
    m_order.clear();
}

void CItemView::SetShown(std::vector<CShownItem> shown) {
    m_shown = std::move(shown);
    SplitShown();
}

void CItemView::SplitShown() {
    m_items.clear();
    m_webItems.clear();
    m_order.clear();
    m_order.reserve(m_shown.size());
    for (const CShownItem& shown : m_shown) {
        if (shown.IsWeb()) {
            // Each slot records which list holds the row and its index there: shown [feed A, web
            // W, feed B] gives slots (feed,0), (web,0), (feed,1), with m_items [A, B] and
            // m_webItems [W].
            m_order.push_back(COrderSlot{true, m_webItems.size()});
            m_webItems.push_back(shown.Web());
        } else {
            m_order.push_back(COrderSlot{false, m_items.size()});
            m_items.push_back(shown.Item());
        }
    }
    // m_shown only stages a rebuild; after the split the rows live in the two lists.
    m_shown.clear();
}

std::vector<CShownItem> CItemView::GetShownItems() const {
    std::vector<CShownItem> shown;
    shown.reserve(m_order.size());
    for (const COrderSlot& slot : m_order) {
        if (slot.web)
            shown.emplace_back(m_webItems[slot.index]);
        else
            shown.emplace_back(m_items[slot.index]);
    }
    return shown;
}

bool CItemView::ShowsColumn(const CTreeEntry* column) const {
    return std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end();
}

CTreeEntry* CItemView::FindColumnOfItem(const CFeedItem* item, CTreeEntry* owner) const {
    if (!item)
        return nullptr;
    // Every shown column is asked first; the position recorded at collection is only the fallback.
    for (CTreeEntry* column : m_columns)
        if (column->HasItem(item))
            return column;
    // A merge may have replaced the item in its column since it was collected: the copy it
    // put in its place stands in the same column.
    if (!owner)
        owner = CollectedFrom(item);
    auto* feed = dynamic_cast<CFeedColumn*>(owner);
    return feed && ShowsColumn(feed) && feed->HoldsSuccessorOf(*item) ? feed : nullptr;
}

CTreeEntry* CItemView::CollectedFrom(const CFeedItem* item) const {
    const int at = m_collectedFrom.Find(item);
    // The recorded position indexes m_columns; -1, or a position past the list after the columns
    // changed, gives null.
    return at >= 0 && static_cast<std::size_t>(at) < m_columns.size()
               ? m_columns[static_cast<std::size_t>(at)]
               : nullptr;
}

int CItemView::PositionOfColumn(const CTreeEntry* column) const {
    auto at = std::find(m_columns.begin(), m_columns.end(), column);
    return at != m_columns.end() ? static_cast<int>(at - m_columns.begin()) : -1;
}

void CViewPane::CollectShownColumns() {
    ClearShown();
    m_columns.clear();
    if (!m_selected)
        return;
    if (m_selected->GetType() != ENTRY_GROUP) {
        m_columns.push_back(m_selected);
        return;
    }
    // The root group and the setting for no group items leave the list empty, so the selected
    // group then shows nothing.
    if (m_selected->GetId() == -1 || g_Settings.groupItems == CSettings::GroupItemsNone)
        return;
    static_cast<const CColumnGroup*>(m_selected)->CollectColumns(m_columns);
}

bool CViewPane::PassesGroupFilter(bool unread) const {
    if (!m_selected || m_selected->GetType() != ENTRY_GROUP)
        return true;
    // A single column always passes; a group lets everything through unless the setting is
    // GroupItemsUnread, which passes only unread items.
    return g_Settings.groupItems != CSettings::GroupItemsUnread || unread;
}

bool CViewPane::PassesGroupFilter(const CFeedItem& item) const {
    return PassesGroupFilter(item.IsUnread());
}

void CViewPane::Rebuild() {
    // ClearAll drops the previous registrations before the collectors are added again.
    m_lists.ClearAll();
    m_lists.Add(CItemEventLists::RSS_COLUMNS, this, &CViewPane::CollectFeedColumn);
    m_lists.Add(CItemEventLists::PLUGIN_COLUMNS, this, &CViewPane::CollectFeedColumn);
    m_lists.Add(CItemEventLists::WEB_COLUMNS, this, &CViewPane::CollectWebColumn);
    m_lists.Add(CItemEventLists::AGGREGATE_COLUMNS, this, &CViewPane::CollectAggregateColumn);
    CollectShownColumns();
    // CollectShownColumns has already emptied m_collectedFrom; clear() keeps a vector's capacity,
    // so this hands over the previous rebuild's item room.
    m_collectedFrom.Clear(m_items.capacity());
    for (CTreeEntry* column : m_columns)
        column->Accept(m_lists);
    FinishRebuild();
}

void CViewPane::FinishRebuild() {
    // One sort over every kind: a group's web records take their places among its items.
    if (g_Settings.unreadFirst)
        SortUnreadFirst(m_shown);
    SplitShown();
}

void CViewPane::CollectFeedColumn(CTreeEntry* entry) {
    auto* column = dynamic_cast<CFeedColumn*>(entry);
    // A running column's list belongs to its update job until the job is done.
    if (!column || column->GetUpdateState() == CColumn::RUNNING)
        return;
    const std::vector<CRssFilterRule>& rules = column->GetFilters();
    std::vector<CItemRef> items = column->GetItems();
    // Stored with each item, so FindColumnOfItem can still place an item its column no longer
    // holds.
    const int position = PositionOfColumn(column);
    // The list grows by doubling, not by each column's items (a block a little larger for
    // every one of hundreds of feeds).
    if (m_shown.size() + items.size() > m_shown.capacity())
        m_shown.reserve(std::max(m_shown.size() + items.size(), 2 * m_shown.capacity()));
    for (CItemRef& item : items) {
        if (item->IsDeleted())
            continue;
        // The rules run on the user-interface thread while the column is not running, so a
        // mark-read rule's change cannot race with a merge.
        if (!rules.empty() && !ApplyFilterRules(rules, *item))
            continue;
        // The rules run before the group filter, so an item a rule marks read is dropped when the
        // group shows only unread items.
        if (!PassesGroupFilter(*item))
            continue;
        m_collectedFrom.Insert(item.Get(), position);
        m_shown.emplace_back(std::move(item));
    }
}

void CViewPane::CollectWebColumn(CTreeEntry* entry) {
    auto* column = dynamic_cast<CWebColumn*>(entry);
    // The templates' records belong to the update job while the column runs.
    if (!column || column->GetUpdateState() == CColumn::RUNNING)
        return;
    const std::vector<CFilterRule>& rules = column->GetFilters();
    // The recursive lock is taken only after the running test and held for the whole walk over
    // every template's results.
    std::lock_guard<std::recursive_mutex> lock(column->GetResultsLock());
    for (const auto& search : column->GetSearchTemplates()) {
        for (const CWebResultRef& record : search->GetResults()) {
            if (!record || record->IsDeleted())
                continue;
            if (!rules.empty()) {
                bool markRead = false;
                if (!ApplyWebFilterRules(rules, record->ValueTexts(), markRead))
                    continue;
                // Marked before the group filter, so a record a rule marks read is dropped when
                // only unread items are shown.
                if (markRead)
                    record->SetUnread(false);
            }
            if (!PassesGroupFilter(record->IsUnread()))
                continue;
            // Web rows record no collected-from position, unlike feed items.
            m_shown.emplace_back(CWebItem{record, column});
        }
    }
}

void CViewPane::CollectAggregateColumn(CTreeEntry* entry) {
    auto* aggregate = dynamic_cast<CAggregateColumn*>(entry);
    // Unlike the other collectors, an aggregate is not skipped while an update runs.
    if (!aggregate)
        return;
    // The aggregate's own rules chose these items already.
    for (CShownItem& item : aggregate->GetShownItems()) {
        if (item.IsDeleted() || !PassesGroupFilter(item.IsUnread()))
            continue;
        m_shown.push_back(std::move(item));
    }
}

void CViewPane::SortUnreadFirst(std::vector<CShownItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const CShownItem& a, const CShownItem& b) {
        if (a.IsNew() != b.IsNew())
            return a.IsNew();
        if (a.IsUnread() != b.IsUnread())
            return a.IsUnread();
        // Ties on both flags go to the later received: of two old, read items received at 500 and
        // 700, the one at 700 comes first.
        return a.GetReceived() > b.GetReceived();
    });
}

void CViewPane::SortUnreadFirst(std::vector<CItemRef>& items) {
    std::stable_sort(items.begin(), items.end(), [](const CItemRef& a, const CItemRef& b) {
        if (a->IsNew() != b->IsNew())
            return a->IsNew();
        if (a->IsUnread() != b->IsUnread())
            return a->IsUnread();
        return a->GetReceived() > b->GetReceived();
    });
}
