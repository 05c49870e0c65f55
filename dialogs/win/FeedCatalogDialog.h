#pragma once
// "Select Feeds" (405): the default feed groups of the catalogue to install, with check boxes,
// and an OPML file to import.
#include "dialogs/FeedCatalog.h"
#include "dialogs/win/CheckListDialog.h"
#include "resources/MoreDialogIds.h"

#include <string>
#include <vector>

class CFeedCatalogDialog : public CCheckListDialog {
public:
    // The catalogue file (FeedCatalogPath of the program's folder).
    explicit CFeedCatalogDialog(std::string catalogPath);

    const std::vector<CFeedCatalogGroup>& GetGroups() const { return m_groups; }
    // Filled on OK, in list order.
    const std::vector<CFeedCatalogGroup>& GetChosenGroups() const { return m_chosen; }
    std::string m_opmlPath;

    BEGIN_MSG_MAP(CFeedCatalogDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDC_FEED_CATALOG_BROWSE, OnBrowse)
    CHAIN_MSG_MAP(CCheckListDialog)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnBrowse(WORD, WORD, HWND, bool&);
    // A row's item data is its group's index.
    std::string RowText(LPARAM data, int column) const override;

    std::string m_catalogPath;
    std::vector<CFeedCatalogGroup> m_groups;
    std::vector<CFeedCatalogGroup> m_chosen;
};
