/*
 * The catalogue's groups are read when the dialog opens, one row per group, with the group's index
 * as the row's item data. RowText and OnOK map that data back into m_groups, passing over any
 * index out of range. OK gathers the checked groups and the OPML path.
 */
#include "dialogs/win/FeedCatalogDialog.h"

#include "controls/win/LanguageTable.h"
#include "framework/win/FileDialog.h"
#include "resources/StringIds.h"

#include <utility>

CFeedCatalogDialog::CFeedCatalogDialog(std::string catalogPath)
    : CCheckListDialog(IDD_FEED_CATALOG, IDC_FEED_CATALOG_LIST, IDC_FEED_CATALOG_SELECT_ALL,
                       IDC_FEED_CATALOG_DESELECT_ALL),
      m_catalogPath(std::move(catalogPath)) {}

LRESULT CFeedCatalogDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    SetupList({IDOK, IDCANCEL, IDC_FEED_CATALOG_SELECT_ALL, IDC_FEED_CATALOG_DESELECT_ALL});
    RECT client = {};
    ::GetClientRect(List(), &client);
    // The one column spans the list's client width as it is at the opening, before the layout
    // takes over.
    AddColumn(0, LoadUiString(IDS_IMPORT_TITLE), client.right - client.left);

    m_groups = ReadFeedCatalog(m_catalogPath);
    for (size_t i = 0; i < m_groups.size(); ++i)
        AddRow(static_cast<int>(i), static_cast<LPARAM>(i));

    InitLayout();
    m_layout.Add(IDC_FEED_CATALOG_OPML, AnchorLeft | AnchorRight | AnchorBottom);
    m_layout.Add(IDC_FEED_CATALOG_BROWSE, AnchorRight | AnchorBottom);
    ::SetDlgItemTextA(m_hWnd, IDC_FEED_CATALOG_OPML, m_opmlPath.c_str());
    return TRUE;
}

LRESULT CFeedCatalogDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_chosen.clear();
    for (LPARAM index : CheckListView::CheckedItemData(List())) {
        // Indices outside m_groups are skipped, so m_chosen holds only real groups, in row order.
        if (index >= 0 && static_cast<size_t>(index) < m_groups.size())
            m_chosen.push_back(m_groups[static_cast<size_t>(index)]);
    }
    // The path is read even when no row is checked.
    m_opmlPath = GetDlgItemText(IDC_FEED_CATALOG_OPML);
    EndDialog(IDOK);
    return 0;
}

LRESULT CFeedCatalogDialog::OnBrowse(WORD, WORD, HWND, bool&) {
    CFileDialog dialog(true, "OPML Files (*.opml)|*.opml", "opml",
                       GetDlgItemText(IDC_FEED_CATALOG_OPML),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dialog.DoModal(m_hWnd) == IDOK)
        ::SetDlgItemTextA(m_hWnd, IDC_FEED_CATALOG_OPML, dialog.GetPathName().c_str());
    return 0;
}

std::string CFeedCatalogDialog::RowText(LPARAM data, int) const {
    return data >= 0 && static_cast<size_t>(data) < m_groups.size()
               ? m_groups[static_cast<size_t>(data)].title
               : std::string();
}
