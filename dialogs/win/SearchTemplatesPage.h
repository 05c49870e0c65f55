#pragma once
// "Search Templates" of a web column: one row per template (name, pattern, prologue, epilogue,
// limit); Add, Edit (or a double-click), Delete; "Search" runs every template over the cached
// page and writes what each found into "Search Result". Works on the sheet's copy.
#include "dialogs/win/SheetPage.h"
#include "resources/WebEditorIds.h"

#include <commctrl.h>

#include <functional>
#include <string>

class CWebColumn;

class CSearchTemplatesPage : public CSheetPage {
public:
    explicit CSearchTemplatesPage(CWebColumn& column);
    // Called after the templates changed (the output page refills its field names).
    void SetOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    BEGIN_MSG_MAP(CSearchTemplatesPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_SEARCH_ADD, OnAdd)
    COMMAND_ID_HANDLER(IDC_SEARCH_EDIT, OnEdit)
    COMMAND_ID_HANDLER(IDC_SEARCH_DELETE, OnDelete)
    COMMAND_ID_HANDLER(IDC_SEARCH_RUN, OnSearch)
    NOTIFY_HANDLER(IDC_SEARCH_LIST, NM_DBLCLK, OnDoubleClick)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnAdd(WORD, WORD, HWND, bool&);
    LRESULT OnEdit(WORD, WORD, HWND, bool&);
    LRESULT OnDelete(WORD, WORD, HWND, bool&);
    LRESULT OnSearch(WORD, WORD, HWND, bool&);
    LRESULT OnDoubleClick(int, LPNMHDR, bool&);
    void Refill();
    void Changed();
    std::string CachedPage() const;

    CWebColumn& m_column;
    std::function<void()> m_onChanged;
};
