#include "dialogs/win/FeedCatalogDialog.h"

#include "controls/win/LanguageTable.h"
#include "framework/win/FileDialog.h"
#include "resources/StringIds.h"

#include <utility>

CFeedCatalogDialog::CFeedCatalogDialog(std::string catalogPath)
    : CDialogImpl(IDD_FEED_CATALOG), m_catalogPath(std::move(catalogPath)) {}

LRESULT CFeedCatalogDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CenterWindow();
    m_buttons.Attach(m_hWnd,
                     {IDOK, IDCANCEL, IDC_FEED_CATALOG_SELECT_ALL, IDC_FEED_CATALOG_DESELECT_ALL});
    HWND list = ::GetDlgItem(m_hWnd, IDC_FEED_CATALOG_LIST);
    CheckListView::Setup(list);
    RECT client = {};
    ::GetClientRect(list, &client);
    std::string title = LoadUiString(IDS_IMPORT_TITLE);
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = client.right - client.left;
    column.pszText = title.data();
    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));

    m_groups = ReadFeedCatalog(m_catalogPath);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.lParam = static_cast<LPARAM>(i);
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }

    m_layout.Init(m_hWnd);
    m_layout.Add(IDC_FEED_CATALOG_LIST, AnchorAll);
    m_layout.Add(IDC_FEED_CATALOG_OPML, AnchorLeft | AnchorRight | AnchorBottom);
    m_layout.Add(IDC_FEED_CATALOG_BROWSE, AnchorRight | AnchorBottom);
    m_layout.Add(IDC_FEED_CATALOG_SELECT_ALL, AnchorLeft | AnchorBottom);
    m_layout.Add(IDC_FEED_CATALOG_DESELECT_ALL, AnchorLeft | AnchorBottom);
    m_layout.Add(IDOK, AnchorRight | AnchorBottom);
    m_layout.Add(IDCANCEL, AnchorRight | AnchorBottom);
    ::SetDlgItemTextA(m_hWnd, IDC_FEED_CATALOG_OPML, m_opmlPath.c_str());
    return TRUE;
}

LRESULT CFeedCatalogDialog::OnSize(UINT, WPARAM, LPARAM, bool&) {
    m_layout.Apply();
    return 0;
}

LRESULT CFeedCatalogDialog::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    m_layout.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

LRESULT CFeedCatalogDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_chosen.clear();
    for (LPARAM index :
         CheckListView::CheckedItemData(::GetDlgItem(m_hWnd, IDC_FEED_CATALOG_LIST))) {
        if (index >= 0 && static_cast<size_t>(index) < m_groups.size())
            m_chosen.push_back(m_groups[static_cast<size_t>(index)]);
    }
    m_opmlPath = GetDlgItemText(IDC_FEED_CATALOG_OPML);
    EndDialog(IDOK);
    return 0;
}

LRESULT CFeedCatalogDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CFeedCatalogDialog::OnSelectAll(WORD, WORD id, HWND, bool&) {
    CheckListView::SetAllChecks(::GetDlgItem(m_hWnd, IDC_FEED_CATALOG_LIST),
                                id == IDC_FEED_CATALOG_SELECT_ALL);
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

LRESULT CFeedCatalogDialog::OnGetDispInfo(int, NMHDR* header, bool&) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.cchTextMax <= 0)
        return 0;
    const LPARAM index = info->item.lParam;
    const std::string text = index >= 0 && static_cast<size_t>(index) < m_groups.size()
                                 ? m_groups[static_cast<size_t>(index)].title
                                 : std::string();
    ::lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
    return 0;
}

LRESULT CFeedCatalogDialog::OnCustomDraw(int, NMHDR* header, bool&) {
    return m_painter.OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
}
