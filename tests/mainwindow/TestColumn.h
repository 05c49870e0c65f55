#pragma once
// A column of the real class tree with a worker of pretend: Update makes it running (the base
// does), Finish is the worker's last step, CancelUpdate counts and leaves it idle. The due rule
// and the state word are the real column's.
#include "columns/Column.h"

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
    bool HasItem(const CFeedItem*) const override { return false; }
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
