#pragma once
// "Blog Settings" (335): the blogging tool, the account and the API server of the blog
// service. The rules (what each choice enables, the service defaults, the checks of OK) are
// BlogSettingsRules; this dialog moves them between the controls and the stored settings.
#include "blog/BlogSettingsRules.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DialogImpl.h"
#include "resources/BlogIds.h"

class CBlogSettingsDialog : public CDialogImpl {
public:
    // The settings are the caller's; OK writes them.
    explicit CBlogSettingsDialog(CSettings::Blogger& settings)
        : CDialogImpl(IDD_BLOG_SETTINGS), m_settings(settings) {}

    BEGIN_MSG_MAP(CBlogSettingsDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_HANDLER(IDC_BLOG_TOOL, CBN_SELCHANGE, OnToolChange)
    COMMAND_HANDLER(IDC_BLOG_SERVICE, CBN_SELCHANGE, OnServiceChange)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnToolChange(WORD, WORD, HWND, bool&);
    LRESULT OnServiceChange(WORD, WORD, HWND, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    void ReadForm();
    void ShowForm();

    CSettings::Blogger& m_settings;
    BlogSettingsForm m_form;
    CClassicButtons m_buttons;
};
