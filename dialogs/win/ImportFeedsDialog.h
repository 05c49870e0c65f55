#pragma once
// "Import RSS Feeds" (310): candidate feeds (from an OPML or OCS file or a directory search)
// with check boxes and a text filter; OK copies the checked candidates.
#include "columns/FeedDirectoryEntry.h"
#include "dialogs/ImportFilter.h"
#include "dialogs/win/CheckListDialog.h"
#include "resources/MoreDialogIds.h"

#include <string>
#include <vector>

class CImportFeedsDialog : public CCheckListDialog {
public:
    // The candidates stay the caller's and must outlive the dialog.
    explicit CImportFeedsDialog(const CFeedDirectoryList& candidates);

    // Filled on OK: copies of the checked candidates, in row order.
    const CFeedDirectoryList& GetChosen() const { return m_chosen; }
    CFeedDirectoryList TakeChosen() { return std::move(m_chosen); }
    // Shown at opening (the list is not filtered by it until "Filter!"), stored on OK.
    std::string m_filterText;

    int GetMode() const { return m_mode; }
    // How many times the list was filled (for tests).
    int GetFillCount() const { return m_fillCount; }
    const std::vector<const CFeedDirectoryEntry*>& GetShown() const { return m_shown; }

    BEGIN_MSG_MAP(CImportFeedsDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDC_IMPORT_FEEDS_FILTER, OnFilter)
    COMMAND_HANDLER(IDC_IMPORT_FEEDS_MODE, CBN_SELCHANGE, OnModeChange)
    CHAIN_MSG_MAP(CCheckListDialog)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnFilter(WORD, WORD, HWND, bool&);
    LRESULT OnModeChange(WORD, WORD, HWND, bool&);
    // A row's item data is its candidate.
    std::string RowText(LPARAM data, int column) const override;
    void Fill();

    const CFeedDirectoryList& m_candidates;
    std::vector<const CFeedDirectoryEntry*> m_shown;
    CFeedDirectoryList m_chosen;
    int m_mode = ImportFilterNone;
    int m_fillCount = 0;
};
