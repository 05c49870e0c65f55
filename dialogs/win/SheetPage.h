#pragma once
// The base of every property page shown in the program's property sheet: a modeless child
// dialog made from its own resource, with its list title and its help topic. The framework's
// dialog-init hook translates the page by its resource id before the page's own opening
// handler runs. A page's map ends with CHAIN_MSG_MAP(CSheetPage), which sends what the page
// left (a child's command, notification, draw or colour message) back to the control that
// caused it, so owner-drawn controls handle their own.
#include "controls/win/PropertySheetPage.h"
#include "framework/win/DialogImpl.h"

#include <string>

class CSheetPage : public CPropertySheetPage, public CDialogImpl {
public:
    CSheetPage(int dialogId, int titleId, std::string helpTopic = std::string());

    // Copies the program settings into the page (sheets of settings call it on every page).
    virtual void ReadSettings() {}
    void OnHelp() override;
    HWND Create(HWND sheet) override;
    std::string GetTitle() const override { return m_title; }
    HWND GetPageWindow() const override { return m_hWnd; }
    const std::string& GetHelpTopic() const { return m_helpTopic; }

    BEGIN_MSG_MAP(CSheetPage)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

protected:
    void EnableItem(int id, bool enable) const;
    void CheckItem(int id, bool checked) const;
    bool IsItemChecked(int id) const;
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;

private:
    std::string m_title;
    std::string m_helpTopic;
};
