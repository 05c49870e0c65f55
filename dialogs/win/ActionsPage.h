#pragma once
// "Actions": what happens after an update brought new items: save the feed as a file, start
// a program, mail the new items.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/UpdateActionsPage.h"

class CActionsPage : public CUpdateActionsPage {
public:
    explicit CActionsPage(CFeedColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CActionsPage)
    CHAIN_MSG_MAP(CUpdateActionsPage)
    END_MSG_MAP()

private:
    void EnableEdits() const override;
    std::string GetActionPath(bool save) const override;
    void SetActionPath(bool save, const std::string& path) override;
    CFeedColumnValues& m_values;
};
