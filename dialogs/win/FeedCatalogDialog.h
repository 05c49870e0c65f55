#pragma once
// "Select Feeds" (405): the default feed groups of the catalogue to install, with check boxes,
// and an OPML file to import.
#include "dialogs/FeedCatalog.h"
#include "dialogs/win/CheckListView.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/AnchorLayout.h"
#include "framework/win/DialogImpl.h"
#include "resources/MoreDialogIds.h"

#include <string>
#include <vector>

class CFeedCatalogDialog : public CDialogImpl {
public:
    // The catalogue file (FeedCatalogPath of the program's folder).
    explicit CFeedCatalogDialog(std::string catalogPath);

    const std::vector<CFeedCatalogGroup>& GetGroups() const { return m_groups; }
    // Filled on OK, in list order.
    const std::vector<CFeedCatalogGroup>& GetChosenGroups() const { return m_chosen; }
    std::string m_opmlPath;

    BEGIN_MSG_MAP(CFeedCatalogDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    COMMAND_ID_HANDLER(IDC_FEED_CATALOG_SELECT_ALL, OnSelectAll)
    COMMAND_ID_HANDLER(IDC_FEED_CATALOG_DESELECT_ALL, OnSelectAll)
    COMMAND_ID_HANDLER(IDC_FEED_CATALOG_BROWSE, OnBrowse)
    NOTIFY_HANDLER(IDC_FEED_CATALOG_LIST, LVN_GETDISPINFOA, OnGetDispInfo)
    NOTIFY_HANDLER(IDC_FEED_CATALOG_LIST, NM_CUSTOMDRAW, OnCustomDraw)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    LRESULT OnSelectAll(WORD, WORD id, HWND, bool&);
    LRESULT OnBrowse(WORD, WORD, HWND, bool&);
    LRESULT OnGetDispInfo(int, NMHDR* header, bool&);
    LRESULT OnCustomDraw(int, NMHDR* header, bool&);

    std::string m_catalogPath;
    std::vector<CFeedCatalogGroup> m_groups;
    std::vector<CFeedCatalogGroup> m_chosen;
    CClassicButtons m_buttons;
    CAnchorLayout m_layout;
    CheckListView::CRowPainter m_painter;
};
