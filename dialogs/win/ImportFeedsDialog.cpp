/*
 * Shows the candidate feeds as checkable rows in three columns with a filter. Fill rebuilds the
 * rows from the candidates that pass the current mode and text, keeping each row's candidate
 * pointer both as item data and in m_shown. The mode combo and the "Filter!" button decide when
 * Fill runs, and OK copies the checked rows' candidates into m_chosen.
 */
#include "dialogs/win/ImportFeedsDialog.h"

#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

CImportFeedsDialog::CImportFeedsDialog(const CFeedDirectoryList& candidates)
    : CCheckListDialog(IDD_IMPORT_FEEDS, IDC_IMPORT_FEEDS_LIST, IDC_IMPORT_FEEDS_SELECT_ALL,
                       IDC_IMPORT_FEEDS_DESELECT_ALL),
      m_candidates(candidates) {}

LRESULT CImportFeedsDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    SetupList({IDOK, IDCANCEL, IDC_IMPORT_FEEDS_SELECT_ALL, IDC_IMPORT_FEEDS_DESELECT_ALL,
               IDC_IMPORT_FEEDS_FILTER});
    const struct {
        int text;
        int width;
    } columns[] = {{IDS_IMPORT_TITLE, 220}, {IDS_IMPORT_ITEM_CONTENT, 300}, {IDS_IMPORT_LINK, 230}};
    for (int i = 0; i < 3; ++i)
        AddColumn(i, LoadUiString(columns[i].text), columns[i].width);
    HWND modes = ::GetDlgItem(m_hWnd, IDC_IMPORT_FEEDS_MODE);
    for (int id : {IDS_IMPORT_TITLE, IDS_IMPORT_ITEM_CONTENT, IDS_IMPORT_URL, IDS_IMPORT_ALL,
                   IDS_IMPORT_NO_FILTER})
        ::SendMessageA(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadUiString(id).c_str()));
    ::SendMessageA(modes, CB_SETCURSEL, ImportFilterTitle, 0); // the mode itself: no filter
    // Set to no filter before the first Fill, so every candidate shows at opening whatever
    // m_filterText holds.
    m_mode = ImportFilterNone;
    Fill();

    InitLayout();
    m_layout.Add(IDC_IMPORT_FEEDS_FILTER_TEXT, AnchorLeft | AnchorTop | AnchorRight);
    m_layout.Add(IDC_IMPORT_FEEDS_FILTER, AnchorRight | AnchorTop);
    ::SetDlgItemTextA(m_hWnd, IDC_IMPORT_FEEDS_FILTER_TEXT, m_filterText.c_str());
    return TRUE;
}

void CImportFeedsDialog::Fill() {
    ::SendMessageA(List(), LVM_DELETEALLITEMS, 0, 0);
    m_shown.clear();
    for (const auto& candidate : m_candidates) {
        // Null candidates are skipped; each kept one is appended, so its row index equals its
        // place in m_shown.
        if (!candidate || !PassesImportFilter(*candidate, m_mode, m_filterText))
            continue;
        AddRow(static_cast<int>(m_shown.size()), reinterpret_cast<LPARAM>(candidate.get()));
        m_shown.push_back(candidate.get());
    }
    ++m_fillCount;
}

LRESULT CImportFeedsDialog::OnFilter(WORD, WORD, HWND, bool&) {
    m_filterText = GetDlgItemText(IDC_IMPORT_FEEDS_FILTER_TEXT);
    const int mode =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_IMPORT_FEEDS_MODE, CB_GETCURSEL, 0, 0));
    // A position outside the modes, such as -1 when nothing is selected, leaves the list as it is.
    if (mode < ImportFilterTitle || mode > ImportFilterNone)
        return 0;
    if (mode == ImportFilterNone && m_mode == ImportFilterNone)
        return 0; // already unfiltered
    m_mode = mode;
    Fill();
    return 0;
}

LRESULT CImportFeedsDialog::OnModeChange(WORD, WORD, HWND, bool&) {
    const int mode =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_IMPORT_FEEDS_MODE, CB_GETCURSEL, 0, 0));
    // "No Filter" applies at once; the others wait for "Filter!".
    if (mode == ImportFilterNone && m_mode != ImportFilterNone) {
        // Reached only on a change into "No Filter"; picking it again while already unfiltered
        // leaves the rows alone.
        m_mode = ImportFilterNone;
        Fill();
    }
    return 0;
}

LRESULT CImportFeedsDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_chosen.clear();
    for (LPARAM data : CheckListView::CheckedItemData(List())) {
        const auto* entry = reinterpret_cast<const CFeedDirectoryEntry*>(data);
        // Copies are made, so the chosen entries stay valid after the caller's candidates are
        // gone.
        if (entry != nullptr)
            m_chosen.push_back(std::make_unique<CFeedDirectoryEntry>(*entry));
    }
    // Read again here so text typed but never applied with "Filter!" is still kept.
    m_filterText = GetDlgItemText(IDC_IMPORT_FEEDS_FILTER_TEXT);
    EndDialog(IDOK);
    return 0;
}

std::string CImportFeedsDialog::RowText(LPARAM data, int column) const {
    const auto* entry = reinterpret_cast<const CFeedDirectoryEntry*>(data);
    return entry ? ImportColumnText(*entry, column) : std::string();
}
