/*
 * Builds the view filters' predicates once and hands each filter out by index, and maps menu and
 * accelerator commands to the same indexes. CViewFilters owns the predicates and Get lends raw
 * pointers to them, so a spec stays usable only while its CViewFilters lives. Every age predicate
 * reads the one file-level clock that SetClock replaces.
 */
#include "mainwindow/ViewFilters.h"

#include "columns/FeedItem.h"
#include "foundation/DateTime.h"
#include "resources/CommandIds.h"

namespace {

UnixTime32 SystemClock() {
    return CurrentUnixTime();
}

CAgePredicate::Clock g_clock = &SystemClock;

constexpr UnixTime32 kAges[3] = {900, 3600, 86400};
constexpr int kAgeTitles[3] = {457, 458, 459};
constexpr int kUnreadAgeTitles[3] = {460, 461, 462};

} // namespace

void CAgePredicate::SetClock(Clock clock) {
    // A null clock brings back the system clock rather than leaving none.
    g_clock = clock ? clock : &SystemClock;
}

bool CAgePredicate::Matches(const CFeedItem& item, const CTreeEntry&) const {
    if (item.IsDeleted())
        return false;
    // Counted in 64 bits: an item received "in the future" (a clock set back) is young.
    const std::int64_t elapsed =
        static_cast<std::int64_t>(g_clock()) - static_cast<std::int64_t>(item.GetReceived());
    // With m_age 900 and the clock at 10000, an item received at 9200 is 800 seconds old and
    // matches; one received at 9000 does not.
    return elapsed < static_cast<std::int64_t>(m_age);
}

bool CUnreadStatePredicate::Matches(const CFeedItem& item, const CTreeEntry&) const {
    if (item.IsDeleted())
        return false;
    return item.IsUnread() == (m_unread != 0);
}

bool CCombinedPredicate::Matches(const CFeedItem& item, const CTreeEntry& column) const {
    if (!m_first || !m_first->Matches(item, column))
        return false;
    return !m_second || m_second->Matches(item, column);
}

bool CFlaggedPredicate::Matches(const CFeedItem& item, const CTreeEntry&) const {
    return item.IsFlagged();
}

CViewFilters::CViewFilters() {
    for (int i = 0; i < 3; ++i) {
        m_predicates[i] = std::make_unique<CAgePredicate>(kAges[i]);
        // Slots 3 to 5 pair each age with the unread test, which runs first.
        m_predicates[3 + i] = std::make_unique<CCombinedPredicate>(
            std::make_unique<CUnreadStatePredicate>(1), std::make_unique<CAgePredicate>(kAges[i]));
    }
    m_predicates[6] = std::make_unique<CFlaggedPredicate>();
}

bool CViewFilters::Get(int index, ViewFilterSpec& spec) const {
    spec = ViewFilterSpec();
    if (index >= 0 && index < 3) {
        spec.titleTextId = kAgeTitles[index];
        spec.predicate = m_predicates[index].get();
    } else if (index >= 3 && index < 6) {
        spec.titleTextId = kUnreadAgeTitles[index - 3];
        spec.predicate = m_predicates[index].get();
    } else if (index == 6 || index == 7) {
        spec.titleTextId = index == 6 ? 466 : 467;
        spec.latestCount = index == 6 ? 10 : 100;
    } else if (index == 8) {
        spec.titleTextId = 579;
        // Index 8 uses slot 6, since indexes 6 and 7 are the latest-items filters and own no
        // predicate.
        spec.predicate = m_predicates[6].get();
    } else {
        return false;
    }
    return true;
}

int ViewFilterIndexOfCommand(unsigned id) {
    // The offset from the first id is the index, so these ids must be consecutive in the order Get
    // uses; the same holds for the accelerator ids.
    if (id >= ID_FILTER_ALL_15_MINUTES && id <= ID_FILTER_LATEST_100_UNREAD)
        return static_cast<int>(id - ID_FILTER_ALL_15_MINUTES);
    if (id == ID_FILTER_FLAGGED)
        return 8;
    if (id >= ID_ACCEL_FILTER_0 && id <= ID_ACCEL_FILTER_7)
        return static_cast<int>(id - ID_ACCEL_FILTER_0);
    if (id == ID_ACCEL_FILTER_8)
        return 8;
    return -1;
}
