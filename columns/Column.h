#pragma once
// Base of every entry that is updated and holds items. Its update state is the hand-over
// between the update worker and the scheduler on the user-interface thread: the worker writes
// the state, result and times, the scheduler polls them, so each is an atomic word.
#include "columns/TreeEntry.h"
#include "foundation/UnixTime.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CJobLock;

class CColumn : public CTreeEntry {
public:
    enum UpdateState { IDLE = 0, QUEUED = 1, RUNNING = 2, DONE = 3 };

    CColumn() = default;

    void WriteXml(std::string& out, int indent) const override;
    void Serialize(CArchive& ar) override;
    void WriteOpml(std::string&, int) const override {}
    bool IsUpdating() const override { return GetUpdateState() != IDLE; }
    void DeleteAllItems() override {}
    void OnHint(int) override {}
    // The record is written under the job's lock (GetJobLock): a save taken while the column
    // updates stores it as it was before the merge or as it is after it, never half-merged,
    // and waits for no download.
    void Store(CArchive& ar) override;
    // The lock the column's update job changes the column under; none for kinds without a job.
    virtual CJobLock* GetJobLock() { return nullptr; }

    virtual std::string GetCachePath() const { return std::string(); }
    // Every file the column keeps in the cache folder, removed with the column.
    virtual std::vector<std::string> GetCacheFiles() const { return {GetCachePath()}; }
    // The site icon's file name in the "IconCache" folder; empty for kinds without one.
    virtual std::string GetFaviconUrl() const { return std::string(); }
    // Where that icon is kept; empty when the column has none.
    std::string GetIconPath() const;
    // Starts an update; kinds with a job start it here after calling the base.
    virtual void Update() { SetUpdateState(RUNNING); }
    // The job's last step, on the worker.
    virtual void OnUpdateDone(std::int32_t result);
    // Stops the update and returns once its job has stopped, so nothing writes the column
    // afterwards.
    virtual void CancelUpdate() = 0;
    // Asks the update to stop and waits for nothing (Stop All, the CPU watchdog's abort).
    // True when the column is idle on return. False when its job had already begun to end the
    // run (a merge or completion under way): the job then ends it itself a moment later, idle
    // or done. Kinds whose job cannot be left to end on its own cancel and wait.
    virtual bool RequestCancelUpdate() {
        CancelUpdate();
        return true;
    }
    // False while the thread of an update that was asked to stop is still ending: the next
    // update of the column waits for it rather than the interface.
    virtual bool IsReadyToStart() const { return true; }
    // The end of one run is written once: by its job as it begins to merge and complete, or
    // by a cancel that does not wait, whichever comes first. True for the first. The run is
    // opened when its job starts, once the thread of the run before has ended.
    void OpenRun() { m_runEnded.store(false); }
    bool ClaimRunEnd() { return !m_runEnded.exchange(true); }
    virtual bool IsUpdateDue(UnixTime32 now) const;
    virtual bool CanUpdate() const { return true; }
    virtual void MarkAllUnread() {}
    virtual void MarkAllRead() {}
    virtual int GetNewCount() const = 0;

    int GetUpdateState() const { return m_state.load(); }
    void SetUpdateState(int state) { m_state.store(state); }
    std::int32_t GetLastResult() const { return m_lastResult.load(); }
    void SetLastResult(std::int32_t result) { m_lastResult.store(result); }
    // The words of the last update's failure where they say more than its result's message
    // (which server, why); empty when they do not. Set by the job before it marks the column
    // done, read by the views.
    std::string GetLastResultDetail() const;
    void SetLastResultDetail(const std::string& detail);
    bool HasError() const { return m_error.load(); }
    void SetError(bool on) { m_error.store(on); }
    UnixTime32 GetLastUpdateTime() const { return m_lastUpdate.load(); }
    void SetLastUpdateTime(UnixTime32 time) { m_lastUpdate.store(time); }
    UnixTime32 GetLastChangeTime() const { return m_lastChange.load(); }
    void SetLastChangeTime(UnixTime32 time) { m_lastChange.store(time); }
    std::int32_t GetPeriod() const { return m_period.load(); }
    void SetPeriod(std::int32_t seconds) { m_period.store(seconds); }
    bool GetSound() const { return m_sound; }
    void SetSound(bool on) { m_sound = on; }
    bool GetPopup() const { return m_popup; }
    void SetPopup(bool on) { m_popup = on; }
    bool GetUpdateOnStart() const { return m_updateOnStart; }
    void SetUpdateOnStart(bool on) { m_updateOnStart = on; }

    void StampChangeTime();
    void StampMergeTime();
    // The settings the property dialogs edit, from another column of any kind.
    void CopySettingsFrom(const CColumn& other);

private:
    std::atomic<std::int32_t> m_lastResult{0};
    // The worker writes the detail while the views read it.
    mutable std::mutex m_detailLock;
    std::string m_lastResultDetail;
    std::atomic<bool> m_error{false};
    std::atomic<int> m_state{IDLE};
    std::atomic<bool> m_runEnded{true};
    bool m_sound = true;
    bool m_popup = true;
    bool m_updateOnStart = true;
    std::atomic<UnixTime32> m_lastUpdate{0};
    std::atomic<UnixTime32> m_lastChange{0};
    std::atomic<std::int32_t> m_period{0};
};

// The current time in the records' form.
UnixTime32 CurrentTime32();
