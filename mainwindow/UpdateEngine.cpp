/*
 * Drives column updates from the user-interface thread. Columns enter the queue from the due
 * check, user commands and server-busy retries, and each one-second tick retires finished ones,
 * starts queued ones, re-queues refused ones, refreshes the counts and saves, then offers feed
 * autodiscovery for finished web columns. Every change is reported to the window through the host.
 * A column leaving the tree is purged from the queue, the retry list and the pending questions.
 */
#include "mainwindow/UpdateEngine.h"

#include "columns/ColumnGroup.h"
#include "columns/ConnectionCheck.h"
#include "columns/FeedAutodiscovery.h"
#include "columns/TreeEntry.h"
#include "foundation/GuardedTransport.h"
#include "foundation/HttpExeption.h"

#include <algorithm>

std::atomic<bool> CUpdateEngine::s_offline{false};

namespace {
// The platform check signals failure by throwing; the exception is swallowed and the answer comes
// from the flag the check leaves.
bool ProbeConnection() {
    try {
        CheckInternetConnection();
    } catch (const HTTP::CHttpExeption&) {
        // Offline: the flag says so, and the due check waits for the next look.
    }
    return IsInternetConnected();
}
} // namespace

CUpdateEngine::CUpdateEngine(CUpdateEngineHost& host) : m_host(host), m_probe(ProbeConnection) {}

CUpdateEngine::~CUpdateEngine() {
    // Nothing may run on a column once the engine, and with it the tree's owner, is gone.
    m_queue.CancelAll();
}

void CUpdateEngine::SetConnectionProbe(ConnectionProbe probe) {
    // An empty probe restores the default, so CheckConnection always has one to call.
    m_probe = probe ? std::move(probe) : ConnectionProbe(ProbeConnection);
}

bool CUpdateEngine::EnqueueColumn(CColumn* column) {
    // The host hears only of columns the queue took; one already queued or running just returns
    // false.
    if (!m_queue.Enqueue(column))
        return false;
    m_host.OnColumnQueued(column);
    return true;
}

void CUpdateEngine::CheckDueColumns(UnixTime32 now) {
    // m_connected holds the last connectivity look and is true until the first one.
    std::vector<CColumn*> queued =
        m_queue.QueueDueColumns(m_host.CollectColumns(), now, IsOffline(), m_connected);
    for (CColumn* column : queued)
        m_host.OnColumnQueued(column);
}

void CUpdateEngine::OnSecondTick(std::uint32_t tickMs, int connections) {
    // While the watchdog's flag is up the tick only aborts: nothing starts, no counts are shown
    // and no save runs until a tick finds the flag down.
    if (m_overload.load()) {
        AbortRunningUpdates();
        return;
    }
    RunScheduler(connections);
    UpdateStatusCounts();
    SaveColumnsPeriodically(tickMs);
}

void CUpdateEngine::RunScheduler(int connections) {
    // Sampled before the queue's tick and handed to the retry list together with the columns that
    // tick retired.
    const std::uint64_t letGo = HTTP::CGuardedTransport::GetLetGoCount();
    auto tick = m_queue.RunScheduler(connections);
    for (CColumn* column : tick.retired)
        m_host.OnUpdateFinished(column);
    for (CColumn* column : tick.started)
        m_host.OnUpdateStarted(column);
    RetryRefused(tick.retired, letGo);
    // Checked after the retries, so a column re-queued this tick keeps the busy animation going.
    if (m_queue.IsEmpty())
        m_host.OnQueueEmpty();
    OfferAutodiscovery(tick.retired);
}

void CUpdateEngine::RetryRefused(const std::vector<CColumn*>& retired, std::uint64_t letGoBefore) {
    m_busyRetry.Retired(retired, letGoBefore);
    // Offline, they wait as the due ones do.
    if (IsOffline() || !m_connected)
        return;
    for (CColumn* column : m_busyRetry.TakeDue(HTTP::CGuardedTransport::GetLetGoCount()))
        EnqueueColumn(column);
}

void CUpdateEngine::OfferAutodiscovery(const std::vector<CColumn*>& retired) {
    for (CColumn* column : retired) {
        if (column->GetType() != ENTRY_WEB_COLUMN)
            continue;
        auto* discovery = dynamic_cast<CFeedAutodiscovery*>(column);
        if (discovery && discovery->GetAutodiscovery())
            m_discoveryPending.push_back(column);
    }
    // The question runs a message loop in which ticks keep coming; a nested call only adds to the
    // pending list for the open loop to drain.
    if (m_asking)
        return; // the question already open takes these in turn
    if (m_host.IsQuestionOpen())
        return; // another command's question: these wait for a tick after it
    m_asking = true;
    while (!m_discoveryPending.empty()) {
        CColumn* column = m_discoveryPending.front();
        m_discoveryPending.erase(m_discoveryPending.begin());
        auto* discovery = dynamic_cast<CFeedAutodiscovery*>(column);
        // Asked once its update is over; a column queued again meanwhile waits for its next end.
        if (!discovery || !discovery->GetAutodiscovery() ||
            column->GetUpdateState() != CColumn::IDLE)
            continue;
        std::string address = discovery->DiscoverFeedInFile();
        if (address.empty())
            continue;
        // Recording the asked column lets RemoveFromQueue mark it gone if it leaves the tree
        // during the question, so the pointer is not used afterwards.
        m_askingColumn = column;
        m_askingColumnGone = false;
        CUpdateEngineHost::AutodiscoveryAnswer answer =
            m_host.AskFeedAutodiscovery(column, address);
        m_askingColumn = nullptr;
        // The question ran a message loop: the column may have left the tree meanwhile, or been
        // queued again.
        if (m_askingColumnGone)
            continue;
        if (answer.convert) {
            // Purged from the queue, the retry list and the pending list before the host replaces
            // it.
            RemoveFromQueue(column);
            m_host.ReplaceWithRssColumn(column, address);
        } else {
            discovery->SetAutodiscovery(answer.keepAsking);
        }
    }
    m_asking = false;
}

void CUpdateEngine::UpdateStatusCounts() {
    int running = 0;
    int waiting = 0;
    m_queue.CountStates(running, waiting);
    // Both start at -1, so the first tick always shows counts; after that, e.g. 2 running and 5
    // waiting is shown once until either number moves.
    if (running == m_shownRunning && waiting == m_shownWaiting)
        return;
    m_shownRunning = running;
    m_shownWaiting = waiting;
    m_host.ShowUpdateCounts(running, waiting);
}

void CUpdateEngine::SaveColumnsPeriodically(std::uint32_t tickMs) {
    // Running updates do not hold the save back: it stores each column under its job's lock.
    const int files = m_periodicSave.Tick(tickMs);
    if (files & CPeriodicSave::Columns)
        m_host.SaveTree();
    if (files & CPeriodicSave::Memories)
        m_host.SaveMemories();
}

void CUpdateEngine::AbortRunningUpdates() {
    std::vector<CColumn*> seen = m_queue.AbortRunning();
    m_host.RefreshCaptions(seen);
    // Cleared after the abort, so the next tick schedules again unless the watchdog raises the
    // flag anew.
    m_overload.store(false);
}

void CUpdateEngine::StopAllUpdates(bool refresh) {
    // Cleared first so that no refused column is queued again by the next tick.
    m_busyRetry.Clear();
    std::vector<CColumn*> stopped = m_queue.StopAll();
    if (refresh)
        m_host.RefreshCaptions(stopped);
}

void CUpdateEngine::CancelAllUpdates() {
    m_queue.CancelAll();
}

bool CUpdateEngine::UpdateAllFeeds() {
    CheckConnection();
    if (!m_connected)
        return false;
    // A kind that has no update of its own would hold a connection slot for ever.
    for (CColumn* column : m_host.CollectColumns()) {
        if (column->CanUpdate())
            EnqueueColumn(column);
    }
    return true;
}

void CUpdateEngine::UpdateColumnsOnStart() {
    for (CColumn* column : m_host.CollectColumns()) {
        int type = column->GetType();
        if ((type == ENTRY_WEB_COLUMN || type == ENTRY_RSS_COLUMN) && column->GetPeriod() == 0 &&
            column->GetUpdateOnStart())
            EnqueueColumn(column);
    }
}

void CUpdateEngine::CheckConnection() {
    m_connected = m_probe();
}

void CUpdateEngine::RemoveFromQueue(CColumn* column) {
    m_queue.Remove(column);
    m_busyRetry.Forget(column);
    m_discoveryPending.erase(
        std::remove(m_discoveryPending.begin(), m_discoveryPending.end(), column),
        m_discoveryPending.end());
    if (column == m_askingColumn)
        m_askingColumnGone = true;
}

bool CUpdateEngine::StopColumn(CColumn* column) {
    if (!column)
        return false;
    // Forgotten even when idle: a retired column waiting for a busy retry is idle yet still
    // listed.
    m_busyRetry.Forget(column);
    if (column->GetUpdateState() == CColumn::IDLE)
        return false;
    if (!m_queue.Remove(column)) {
        column->CancelUpdate();
        column->SetUpdateState(CColumn::IDLE);
    }
    m_discoveryPending.erase(
        std::remove(m_discoveryPending.begin(), m_discoveryPending.end(), column),
        m_discoveryPending.end());
    return true;
}

void CUpdateEngine::ForgetEntry(CTreeEntry* entry) {
    if (!entry)
        return;
    if (auto* column = dynamic_cast<CColumn*>(entry))
        RemoveFromQueue(column);
    if (auto* group = dynamic_cast<CColumnGroup*>(entry)) {
        std::vector<CTreeEntry*> below;
        // Each column found below the group is purged just as a single column would be.
        group->CollectColumns(below);
        for (CTreeEntry* child : below) {
            if (auto* column = dynamic_cast<CColumn*>(child))
                RemoveFromQueue(column);
        }
    }
}
