#pragma once
// Settings "Blog Settings": the blogging tool, the service with its account, the API server's
// host and page (with each service's defaults), and the conversion to UTF-8.
#include "columns/Settings.h"
#include "dialogs/win/SettingsPage.h"
#include "resources/DialogIds.h"

class CBlogSettingsPage : public CSettingsPage {
public:
    explicit CBlogSettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CBlogSettingsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_HANDLER(IDC_BLOG_TOOL, CBN_SELCHANGE, OnListChange)
    COMMAND_HANDLER(IDC_BLOG_SERVICE, CBN_SELCHANGE, OnListChange)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnListChange(WORD, WORD, HWND, bool&);
    // Stores the page, applies the enabling rule and the service's defaults, loads again.
    void ApplyRules();
    void Load();

    CSettings::Blogger m_blog;
};
