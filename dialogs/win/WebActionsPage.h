#pragma once
// "Actions" of a web column: the RSS file after an update (only the new records when asked),
// the program (after every update when "Call Always"), the mail. Works on the sheet's copy.
// Its check boxes and browse buttons are answered by the map of CUpdateActionsPage.
#include "dialogs/win/UpdateActionsPage.h"
#include "resources/WebEditorIds.h"

class CWebColumn;

class CWebActionsPage : public CUpdateActionsPage {
public:
    explicit CWebActionsPage(CWebColumn& column);
    void OnSetActive() override;
    bool OnKillActive() override;

private:
    void EnableEdits() const override;
    std::string GetActionPath(bool save) const override;
    void SetActionPath(bool save, const std::string& path) override;
    CWebColumn& m_column;
};
