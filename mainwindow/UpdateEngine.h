#pragma once
// The feed engine on the user-interface thread: the update queue, the due check, the one-second
// scheduler tick, the connection check, the periodic save of the tree and the offline and
// overload flags. The main frame owns it and forwards its timers; what the engine needs of the
// window (the tree's columns, notices for the views, the save) it asks through
// CUpdateEngineHost. Portable: no window, no clock of its own (the caller passes the times).
//
// Update workers touch only a column's state word (done as their last step) and the CPU
// watchdog's thread only the overload flag; both are read on the next tick.
#include "columns/Column.h"
#include "columns/EntryHolder.h"
#include "foundation/UnixTime.h"
#include "mainwindow/PeriodicSave.h"
#include "mainwindow/ServerBusyRetry.h"
#include "mainwindow/UpdateEngineHost.h"
#include "mainwindow/UpdateQueue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CTreeEntry;

class CUpdateEngine : public CEntryHolder {
public:
    // The connectivity look: true when online. The default runs the platform check and keeps
    // its answer in the process-wide connection flag; tests give their own.
    using ConnectionProbe = std::function<bool()>;

    explicit CUpdateEngine(CUpdateEngineHost& host);
    ~CUpdateEngine();
    CUpdateEngine(const CUpdateEngine&) = delete;
    CUpdateEngine& operator=(const CUpdateEngine&) = delete;

    // Queues an idle column (a column is never queued twice). True when it was queued.
    bool EnqueueColumn(CColumn* column);
    // Every idle web and RSS column that is due at `now`; nothing while offline or while no
    // connection is seen.
    void CheckDueColumns(UnixTime32 now);
    // The one-second tick: the overload abort while the watchdog's flag is up, else the
    // scheduler, the status counts and the periodic save. `tickMs` is the wrapping millisecond
    // clock, `connections` the number of updates that may run at once.
    void OnSecondTick(std::uint32_t tickMs, int connections);
    // The parts of the tick.
    void RunScheduler(int connections);
    void UpdateStatusCounts();
    void SaveColumnsPeriodically(std::uint32_t tickMs);
    // The user changed the tree (at `tickMs`): it is saved soon, once changes have stopped.
    void TreeChanged(std::uint32_t tickMs) { m_periodicSave.TreeChanged(tickMs); }
    // The user marked items of the feed tree: saved soon, at most once in a while.
    void MarksChanged(std::uint32_t tickMs) { m_periodicSave.MarksChanged(tickMs); }
    // The user changed the memories: "memories.dat" is saved soon.
    void MemoriesChanged(std::uint32_t tickMs) { m_periodicSave.MemoriesChanged(tickMs); }
    const CPeriodicSave& PeriodicSave() const { return m_periodicSave; }
    void AbortRunningUpdates();
    // Asks every queued or running update to stop and waits for none (Stop All); with
    // `refresh` the captions are redrawn.
    void StopAllUpdates(bool refresh);
    // Cancels every update and waits for each worker: the program is closing.
    void CancelAllUpdates();
    // Every column that can update, after a fresh connectivity look. False (nothing queued)
    // when no connection is seen.
    bool UpdateAllFeeds();
    // Web and RSS columns without a period that ask to be updated at start.
    void UpdateColumnsOnStart();
    // The connectivity look of the connection timer; its answer is kept for the due check.
    void CheckConnection();
    bool IsConnected() const { return m_connected; }
    void SetConnectionProbe(ConnectionProbe probe);

    // Cancels the column's update when it is queued or running and takes it out of the queue.
    // True when it was stopped.
    bool StopColumn(CColumn* column);

    // An entry leaving the tree: its column, or every column below a group, leaves the queue
    // (its update cancelled) and no pending question names it any more.
    void ForgetEntry(CTreeEntry* entry);
    // The entry is about to be freed: out of the queue, the pending questions and the one asked.
    void ReleaseEntry(CTreeEntry* entry) override { ForgetEntry(entry); }

    // Called by the CPU watchdog's thread: only raises the flag the next tick reads.
    void SignalOverload() { m_overload.store(true); }
    bool IsOverloaded() const { return m_overload.load(); }

    // Process-wide: set by the "Offline Mode" command, never saved.
    static bool IsOffline() { return s_offline.load(); }
    static void SetOffline(bool offline) { s_offline.store(offline); }

    const CUpdateQueue<CColumn>& Queue() const { return m_queue; }

private:
    void RemoveFromQueue(CColumn* column);
    // Columns a busy server refused are queued again, a few per tick, once a held call ended.
    void RetryRefused(const std::vector<CColumn*>& retired, std::uint64_t letGoBefore);
    // Web columns that finished with the autodiscovery flag set: their page may link to a feed.
    void OfferAutodiscovery(const std::vector<CColumn*>& retired);

    CUpdateEngineHost& m_host;
    CUpdateQueue<CColumn> m_queue;
    CPeriodicSave m_periodicSave;
    CServerBusyRetry m_busyRetry;
    ConnectionProbe m_probe;
    bool m_connected = true;
    std::atomic<bool> m_overload{false};
    int m_shownRunning = -1;
    int m_shownWaiting = -1;
    // Columns waiting for the autodiscovery question. The question is modal: the timers keep
    // ticking under it, and a tick that retires more columns adds them here for the question
    // already open to take in turn.
    std::vector<CColumn*> m_discoveryPending;
    bool m_asking = false;
    CColumn* m_askingColumn = nullptr;
    bool m_askingColumnGone = false;

    static std::atomic<bool> s_offline;
};
