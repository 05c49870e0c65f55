#pragma once
// "Find" (234) over the page view's source: modeless; "Find" selects the next occurrence after
// the selection (with or without "Match Case") and says "Text not found" when there is none;
// Cancel closes it.
#include "dialogs/win/SimpleDialog.h"
#include "resources/WebEditorIds.h"

class CSourceFindDialog : public CSimpleDialog {
public:
    // `source`: the edit control, or the editing component, searched.
    explicit CSourceFindDialog(HWND source);
    ~CSourceFindDialog() override;
    // Opens the dialog, or brings the open one to the front.
    void Show(HWND owner);

    BEGIN_MSG_MAP(CSourceFindDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnFind)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnFind(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    HWND m_source;
};
