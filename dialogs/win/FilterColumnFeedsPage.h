#pragma once
// The filter column's "Feeds": all feeds, or the ones checked in a tree of the feed groups and
// columns. A group's check box sets every column inside it.
#include "dialogs/FilterFeedTree.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

#include <commctrl.h>

#include <map>
#include <string>

class CFilterColumnFeedsPage : public CSheetPage {
public:
    CFilterColumnFeedsPage(CFilterColumnValues& values, CFilterFeedTree tree);
    ~CFilterColumnFeedsPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CFilterColumnFeedsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(kGroupToggled, OnGroupToggled)
    COMMAND_ID_HANDLER(IDC_FILTERCOL_ALL, OnRadio)
    COMMAND_ID_HANDLER(IDC_FILTERCOL_SELECTED, OnRadio)
    NOTIFY_HANDLER(IDC_FILTERCOL_TREE, NM_CLICK, OnTreeClick)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    static constexpr UINT kGroupToggled = WM_APP + 21;
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRadio(WORD, WORD, HWND, bool&);
    LRESULT OnTreeClick(int, NMHDR*, bool&);
    LRESULT OnGroupToggled(UINT, WPARAM, LPARAM, bool&);
    void Insert(HTREEITEM parent, std::vector<CFilterFeedTree::Node>& nodes);
    void Expand(HTREEITEM item, const std::vector<CFilterFeedTree::Node>& nodes);
    void SetSubtreeCheck(HTREEITEM item, bool checked);
    void ShowChecks(HTREEITEM item);
    void ReadChecks(HTREEITEM item);

    CFilterColumnValues& m_values;
    CFilterFeedTree m_tree;
    HWND m_treeView = nullptr;
    HTREEITEM m_root = nullptr;
    HIMAGELIST m_images = nullptr;
    std::map<std::string, int> m_pluginImages; // plug-in name to its icon's image
};
