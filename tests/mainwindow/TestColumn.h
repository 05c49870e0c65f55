#pragma once
// A column of the real class tree with a worker of pretend: Update makes it running (the base
// does), Finish is the worker's last step, CancelUpdate counts and leaves it idle. The due rule
// and the state word are the real column's.
#include "columns/Column.h"
#include "columns/EntryWatcher.h"
#include "columns/FeedAutodiscovery.h"

#include <string>
#include <utility>
#include <vector>

class CTestColumn : public CColumn {
public:
    explicit CTestColumn(std::int32_t type = ENTRY_RSS_COLUMN, std::int32_t period = 0,
                         UnixTime32 lastUpdate = 0, bool canUpdate = true)
        : m_type(type), m_canUpdate(canUpdate) {
        SetPeriod(period);
        SetLastUpdateTime(lastUpdate);
    }

    std::int32_t GetType() const override { return m_type; }
    void Accept(CItemEventLists&) override {}
    int GetUnreadCount() const override { return 0; }
    int GetItemCount() const override { return 0; }
    bool HasItem(const CItemBase*) const override { return false; }
    int GetNewCount() const override { return 0; }
    bool CanUpdate() const override { return m_canUpdate; }
    void OnHint(int code) override { hints.push_back(code); }
    void Update() override {
        ++updates;
        CColumn::Update();
    }
    void CancelUpdate() override {
        ++cancels;
        SetUpdateState(IDLE);
    }
    void Finish() { SetUpdateState(DONE); }

    int updates = 0;
    int cancels = 0;
    std::vector<int> hints;

private:
    std::int32_t m_type;
    bool m_canUpdate;
};

// A web column whose last page linked to `found` (empty: to no feed).
class CWebTestColumn : public CTestColumn, public CFeedAutodiscovery {
public:
    explicit CWebTestColumn(std::string found)
        : CTestColumn(ENTRY_WEB_COLUMN), m_found(std::move(found)) {}
    bool GetAutodiscovery() const override { return m_autodiscovery; }
    void SetAutodiscovery(bool enabled) override { m_autodiscovery = enabled; }
    std::string DiscoverFeedInFile() const override { return m_found; }

private:
    std::string m_found;
    bool m_autodiscovery = true;
};

// A filter (aggregate column) that shows the items of the entries it watches.
class CWatchingTestColumn : public CTestColumn, public CEntryWatcher {
public:
    explicit CWatchingTestColumn(std::vector<const CTreeEntry*> watched)
        : CTestColumn(ENTRY_AGGREGATE_COLUMN, 0, 0, false), m_watched(std::move(watched)) {}
    bool IsWatching(const CTreeEntry* entry) const override {
        for (const CTreeEntry* one : m_watched) {
            if (one == entry)
                return true;
        }
        return false;
    }

private:
    std::vector<const CTreeEntry*> m_watched;
};
