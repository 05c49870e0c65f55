#pragma once
// The main frame's update queue: the columns waiting for an update or running one, in the
// order they were queued. The frame owns the queue, the tree owns the columns. Everything here
// runs on the user-interface thread; the only other writer is an update worker, which sets a
// running column's state word to done as its last step, so the queue reads the state once per
// decision and never assumes it stays put.
//
// A column leaves the queue only by the queue's hand (a tick retires it, a stop cancels it)
// and only idle: a column outside the queue is idle, and one in it is running only while its
// worker runs. Stop All and the watchdog's abort wait for no worker: a column whose worker had
// already begun to end its run stays queued until a tick retires it.
//
// TColumn needs: GetType(), GetUpdateState(), SetUpdateState(int), Update() (makes it running
// and starts its worker), CancelUpdate() (stops the worker and returns once it has stopped, so
// nothing writes the column afterwards), RequestCancelUpdate() (asks the worker to stop and
// waits for nothing; true when the column is idle on return, false when the worker ends the
// run itself), IsReadyToStart() (false while a stopped worker of the column is still ending)
// and IsUpdateDue(UnixTime32).
#include "foundation/UnixTime.h"

#include <algorithm>
#include <vector>

namespace UpdateQueueDetail {
constexpr int kIdle = 0;
constexpr int kQueued = 1;
constexpr int kRunning = 2;
constexpr int kDone = 3;
// The kinds the due check looks at: web and RSS columns.
constexpr int kWebColumn = 2;
constexpr int kRssColumn = 5;
} // namespace UpdateQueueDetail

template <class TColumn> class CUpdateQueue {
public:
    struct TickResult {
        std::vector<TColumn*> retired; // finished (or reset) and taken out, in queue order
        std::vector<TColumn*> started; // Update called this tick
        int running = 0;               // running after the tick
    };

    // Queues an idle column; a column in any other state (already queued, running, or done
    // and not yet retired) is left alone, so nothing is ever queued twice.
    bool Enqueue(TColumn* column) {
        using namespace UpdateQueueDetail;
        if (!column || column->GetUpdateState() != kIdle)
            return false;
        m_queue.push_back(column);
        column->SetUpdateState(kQueued);
        return true;
    }

    // One scheduler tick: retire the finished, then start queued columns in queue order while
    // fewer than `connections` run (0 or less starts nothing).
    TickResult RunScheduler(int connections) {
        using namespace UpdateQueueDetail;
        TickResult result;
        int running = 0;
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            TColumn* column = *it;
            int state = column->GetUpdateState();
            if (state == kRunning) {
                ++running;
            } else if (state == kDone || state == kIdle) {
                column->SetUpdateState(kIdle);
                result.retired.push_back(column);
                it = m_queue.erase(it);
                continue;
            }
            ++it;
        }
        for (TColumn* column : m_queue) {
            if (running >= connections)
                break;
            // A column whose stopped worker is still ending waits for a later tick; the
            // columns behind it go first.
            if (column->GetUpdateState() == kQueued && column->IsReadyToStart()) {
                column->Update();
                result.started.push_back(column);
                ++running;
            }
        }
        result.running = running;
        return result;
    }

    // Every web and RSS column that is idle and due; skipped entirely while offline or while
    // no connection is seen. Returns the columns it queued.
    template <class Columns>
    std::vector<TColumn*> QueueDueColumns(const Columns& columns, UnixTime32 now, bool offline,
                                          bool connected) {
        using namespace UpdateQueueDetail;
        std::vector<TColumn*> queued;
        if (offline || !connected)
            return queued;
        for (TColumn* column : columns) {
            if (!column)
                continue;
            int type = column->GetType();
            if (type != kWebColumn && type != kRssColumn)
                continue;
            if (column->GetUpdateState() == kIdle && column->IsUpdateDue(now) && Enqueue(column))
                queued.push_back(column);
        }
        return queued;
    }

    // Stop All: asks every queued or running update to stop at once and waits for none of
    // them. A column left idle leaves the queue; one whose worker had already begun to end its
    // run (a merge or completion under way) stays until a tick retires it. Returns the columns
    // that were in the queue, for the caller to refresh.
    std::vector<TColumn*> StopAll() {
        using namespace UpdateQueueDetail;
        std::vector<TColumn*> stopped = m_queue;
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            TColumn* column = *it;
            if (column->GetUpdateState() == kIdle || column->RequestCancelUpdate()) {
                column->SetUpdateState(kIdle);
                it = m_queue.erase(it);
                continue;
            }
            ++it;
        }
        return stopped;
    }

    // Cancels every queued or running update, waits for each worker and empties the queue:
    // for the program's close, after which nothing may run on a column.
    std::vector<TColumn*> CancelAll() {
        using namespace UpdateQueueDetail;
        std::vector<TColumn*> stopped;
        stopped.swap(m_queue);
        for (TColumn* column : stopped) {
            if (column->GetUpdateState() != kIdle)
                column->CancelUpdate();
            column->SetUpdateState(kIdle);
        }
        return stopped;
    }

    // The CPU watchdog's abort: running updates are asked to stop and leave the queue (one
    // whose worker was already ending its run stays until it is retired), queued ones stay and
    // start on later ticks. Waits for no worker. Returns every column that was in the queue.
    std::vector<TColumn*> AbortRunning() {
        using namespace UpdateQueueDetail;
        std::vector<TColumn*> seen = m_queue;
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            TColumn* column = *it;
            if (column->GetUpdateState() == kRunning && column->RequestCancelUpdate()) {
                column->SetUpdateState(kIdle);
                it = m_queue.erase(it);
                continue;
            }
            ++it;
        }
        return seen;
    }

    // A column that is leaving the tree: its update is stopped and the queue forgets it, so
    // no later tick touches a deleted column. True when it was queued.
    bool Remove(TColumn* column) {
        using namespace UpdateQueueDetail;
        auto it = std::find(m_queue.begin(), m_queue.end(), column);
        if (it == m_queue.end())
            return false;
        m_queue.erase(it);
        if (column->GetUpdateState() != kIdle)
            column->CancelUpdate();
        column->SetUpdateState(kIdle);
        return true;
    }

    // Running columns, and the rest of the queue.
    void CountStates(int& running, int& waiting) const {
        running = 0;
        for (TColumn* column : m_queue) {
            if (column->GetUpdateState() == UpdateQueueDetail::kRunning)
                ++running;
        }
        waiting = static_cast<int>(m_queue.size()) - running;
    }

    bool Contains(const TColumn* column) const {
        return std::find(m_queue.begin(), m_queue.end(), column) != m_queue.end();
    }
    bool IsEmpty() const { return m_queue.empty(); }
    size_t Size() const { return m_queue.size(); }
    const std::vector<TColumn*>& Columns() const { return m_queue; }

private:
    std::vector<TColumn*> m_queue;
};
