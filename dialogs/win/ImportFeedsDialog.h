#pragma once
// "Import RSS Feeds" (310): candidate feeds (from an OPML or OCS file or a directory search)
// with check boxes and a text filter; OK copies the checked candidates.
#include "columns/FeedDirectoryEntry.h"
#include "dialogs/ImportFilter.h"
#include "dialogs/win/CheckListView.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/AnchorLayout.h"
#include "framework/win/DialogImpl.h"
#include "resources/MoreDialogIds.h"

#include <string>
#include <vector>

class CImportFeedsDialog : public CDialogImpl {
public:
    // The candidates stay the caller's and must outlive the dialog.
    explicit CImportFeedsDialog(const CFeedDirectoryList& candidates);

    // Filled on OK: copies of the checked candidates, in row order.
    const CFeedDirectoryList& GetChosen() const { return m_chosen; }
    CFeedDirectoryList TakeChosen() { return std::move(m_chosen); }
    // Kept between uses by the caller; read at opening, stored on OK.
    std::string m_filterText;

    int GetMode() const { return m_mode; }
    // How many times the list was filled (for tests).
    int GetFillCount() const { return m_fillCount; }
    const std::vector<const CFeedDirectoryEntry*>& GetShown() const { return m_shown; }

    BEGIN_MSG_MAP(CImportFeedsDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    COMMAND_ID_HANDLER(IDC_IMPORT_FEEDS_SELECT_ALL, OnSelectAll)
    COMMAND_ID_HANDLER(IDC_IMPORT_FEEDS_DESELECT_ALL, OnSelectAll)
    COMMAND_ID_HANDLER(IDC_IMPORT_FEEDS_FILTER, OnFilter)
    COMMAND_HANDLER(IDC_IMPORT_FEEDS_MODE, CBN_SELCHANGE, OnModeChange)
    NOTIFY_HANDLER(IDC_IMPORT_FEEDS_LIST, LVN_GETDISPINFOA, OnGetDispInfo)
    NOTIFY_HANDLER(IDC_IMPORT_FEEDS_LIST, NM_CUSTOMDRAW, OnCustomDraw)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    LRESULT OnSelectAll(WORD, WORD id, HWND, bool&);
    LRESULT OnFilter(WORD, WORD, HWND, bool&);
    LRESULT OnModeChange(WORD, WORD, HWND, bool&);
    LRESULT OnGetDispInfo(int, NMHDR* header, bool&);
    LRESULT OnCustomDraw(int, NMHDR* header, bool&);
    void Fill();
    HWND List() const { return ::GetDlgItem(m_hWnd, IDC_IMPORT_FEEDS_LIST); }

    const CFeedDirectoryList& m_candidates;
    std::vector<const CFeedDirectoryEntry*> m_shown;
    CFeedDirectoryList m_chosen;
    int m_mode = ImportFilterNone;
    int m_fillCount = 0;
    CClassicButtons m_buttons;
    CAnchorLayout m_layout;
    CheckListView::CRowPainter m_painter;
};
