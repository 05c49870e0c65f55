#pragma once
// "Actions": what happens after an update brought new items: save the feed as a file, start
// a program, mail the new items. Its check boxes and browse buttons are answered by the map
// of CUpdateActionsPage.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/UpdateActionsPage.h"

class CActionsPage : public CUpdateActionsPage {
public:
    explicit CActionsPage(CFeedColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;

private:
    void EnableEdits() const override;
    std::string GetActionPath(bool save) const override;
    void SetActionPath(bool save, const std::string& path) override;
    CFeedColumnValues& m_values;
};
