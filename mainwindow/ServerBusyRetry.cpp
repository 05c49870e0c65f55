/*
 * Keeps columns refused with ResultServerBusy, each with the count of ended calls read before the
 * refusal. Retired records the tick's refusals and TakeDue hands back those that a later call has
 * ended after. Forget and Clear drop entries. Retired must run on each tick so that m_lastLetGo
 * holds the previous tick's count.
 */
#include "mainwindow/ServerBusyRetry.h"

#include "columns/Column.h"
#include "columns/UpdateResult.h"

#include <algorithm>

void CServerBusyRetry::Retired(const std::vector<CColumn*>& retired, std::uint64_t letGoBefore) {
    // Before the first tick no count was read: any call that ends from now on frees them.
    const std::uint64_t since = m_sampled ? m_lastLetGo : letGoBefore;
    for (CColumn* column : retired) {
        // Forgetting first keeps one entry per column, even when it was refused again.
        Forget(column);
        if (column->GetLastResult() == ResultServerBusy)
            m_refused.push_back({column, since});
    }
    m_lastLetGo = letGoBefore;
    m_sampled = true;
}

std::vector<CColumn*> CServerBusyRetry::TakeDue(std::uint64_t letGoNow) {
    std::vector<CColumn*> due;
    for (auto it = m_refused.begin(); it != m_refused.end() && due.size() < kPerTick;) {
        // Strictly less: a column is due only once the count has grown past what was read before
        // its refusal.
        if (it->letGo < letGoNow) {
            due.push_back(it->column);
            it = m_refused.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

// Does nothing when the column is not listed.
void CServerBusyRetry::Forget(const CColumn* column) {
    m_refused.erase(std::remove_if(m_refused.begin(), m_refused.end(),
                                   [column](const Refused& r) { return r.column == column; }),
                    m_refused.end());
}
