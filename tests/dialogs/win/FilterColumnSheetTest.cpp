// The filter column's sheet: its two pages in order, the General values, the Feeds page's tree
// enabled only for "Selected only", a group's check reaching the columns of its subgroups,
// and the chosen ids without groups after OK. Both pages are photographed.
#include "columns/ColumnGroup.h"
#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/PluginInfo.h"
#include "columns/RssColumn.h"
#include "dialogs/win/FilterColumnPropertySheet.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Creates a T with new, gives it the id and title and hands it to parent through AddChild; the
// pointer is returned so the caller can go on configuring it or, for a group, nest further entries
// under it. The test itself never deletes it.
template <class T> T* Add(CColumnGroup& parent, std::int32_t id, const std::string& title) {
    auto* entry = new T;
    entry->SetId(id);
    entry->SetTitle(title);
    parent.AddChild(entry);
    return entry;
}

// Depth-first search: each item's subtree is searched before its next sibling, and the first item
// whose label equals text exactly is returned, or nullptr if none does. Labels are read into 128
// chars, so a longer label is cut short and cannot match.
HTREEITEM FindItem(HWND tree, HTREEITEM from, const std::string& text) {
    for (HTREEITEM item = from; item; item = TreeView_GetNextSibling(tree, item)) {
        // Zeroed so that a failed TreeView_GetItem leaves an empty string, which never equals a
        // non-empty title.
        char buffer[128] = {};
        TVITEMA tv = {};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buffer;
        tv.cchTextMax = sizeof buffer;
        TreeView_GetItem(tree, &tv);
        if (text == buffer)
            return item;
        // A leaf has no child, so the recursive call starts at nullptr, skips its loop and returns
        // nullptr.
        if (HTREEITEM inner = FindItem(tree, TreeView_GetChild(tree, item), text))
            return inner;
    }
    return nullptr;
}

} // namespace

// The model is Solo(1) and News(2), with News holding Daily(3) and the subgroup Deep(4), which
// holds Weekly(5). So a group check has to go down two levels to reach Weekly.
TEST(FilterColumnSheet, FeedsPageChoosesColumnsByGroup) {
    InitDialogControls();
    CColumnGroup root;
    Add<CRssColumn>(root, 1, "Solo");
    CColumnGroup* news = Add<CColumnGroup>(root, 2, "News");
    news->SetExpanded(true);
    Add<CRssColumn>(*news, 3, "Daily");
    CColumnGroup* deep = Add<CColumnGroup>(*news, 4, "Deep");
    Add<CRssColumn>(*deep, 5, "Weekly");

    CFilterColumnValues values;
    values.title = "Filtered";
    values.expression = "linux AND NOT windows";
    values.matchCase = true;
    // Mode 0 with columnIds {1}: the tree starts disabled, yet Solo's box still reflects id 1.
    values.mode = 0;
    values.columnIds = {1};
    CFilterColumnPropertySheet sheet(values, root, false);
    std::vector<std::string> titles;
    std::string caption;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        caption = d.Caption();
        titles = SheetPageTitles(d.Hwnd());
        // The first page, General, is the one showing when the sheet opens.
        HWND general = VisiblePage(d.Hwnd());
        char text[128] = {};
        ::GetDlgItemTextA(general, IDC_FILTERCOL_TEXT, text, sizeof text);
        EXPECT_STREQ(text, "linux AND NOT windows");
        EXPECT_TRUE(::IsDlgButtonChecked(general, IDC_FILTERCOL_MATCH_CASE));
        ::SetDlgItemTextA(general, IDC_FILTERCOL_TITLE, "Linux news");
        SaveScreenShot(d.Hwnd(), "sheet-filter-column-1");

        // Index 1 is Feeds, the second of the titles checked after DoModal.
        SelectSheetPage(d.Hwnd(), 1);
        HWND page = VisiblePage(d.Hwnd());
        HWND tree = ::GetDlgItem(page, IDC_FILTERCOL_TREE);
        EXPECT_FALSE(::IsWindowEnabled(tree));
        // Choosing "Selected only" enables the tree and is what makes the final mode 1.
        CDialogDriver::Dialog(page, 0).Click(IDC_FILTERCOL_SELECTED);
        EXPECT_TRUE(::IsWindowEnabled(tree));
        HTREEITEM solo = FindItem(tree, TreeView_GetRoot(tree), "Solo");
        ASSERT_NE(solo, nullptr);
        EXPECT_EQ(TreeView_GetCheckState(tree, solo), 1u);
        // The user ticks "News": the box changes, then the page hears of the click.
        HTREEITEM group = FindItem(tree, TreeView_GetRoot(tree), "News");
        ASSERT_NE(group, nullptr);
        TreeView_SetCheckState(tree, group, TRUE);
        ::SendMessageA(page, WM_APP + 21, 0, reinterpret_cast<LPARAM>(group));
        // Weekly sits under Deep under News, so its check shows the group's check reached a
        // sub-subgroup's column.
        HTREEITEM weekly = FindItem(tree, TreeView_GetRoot(tree), "Weekly");
        ASSERT_NE(weekly, nullptr);
        EXPECT_EQ(TreeView_GetCheckState(tree, weekly), 1u);
        // Unticking Solo removes id 1. The checked items are then News(2), Daily(3), Deep(4) and
        // Weekly(5); with the groups dropped, that leaves {3, 5}.
        TreeView_SetCheckState(tree, solo, FALSE);
        ::UpdateWindow(d.Hwnd());
        SaveScreenShot(d.Hwnd(), "sheet-filter-column-2");
        d.Click(IDOK);
    });
    // All checks made inside the callback ran while DoModal was blocking. The captured locals are
    // compared only after it returns.
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_EQ(caption, "Filter Column Properties Dialog");
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Feeds"}));
    EXPECT_EQ(sheet.Values().title, "Linux news");
    EXPECT_EQ(sheet.Values().mode, 1);
    EXPECT_EQ(sheet.Values().columnIds, (std::vector<std::int32_t>{3, 5}));
    // The sheet edits its own copy, so the caller's values keep their title after OK.
    EXPECT_EQ(values.title, "Filtered"); // the caller's copy is untouched
}

// A plug-in column shows its plug-in's icon in the Feeds page's tree (after the strip's
// images); a plug-in that is not loaded shows image 14.
TEST(FilterColumnSheet, PluginColumnsShowTheirPluginsIcon) {
    InitDialogControls();
    // Clearing first means plug-ins from earlier tests do not count. The second Clear, after the
    // sheet closes, leaves the host empty for later tests.
    g_PluginHost.Clear();
    g_PluginHost.LoadAll(GP_PLUGIN_PROGRAM_FOLDER); // the program folder's "Plugins"
    // These preconditions make the image checks meaningful: one loaded plug-in has an icon to
    // show.
    ASSERT_NE(g_PluginHost.FindByName("Heronslip"), nullptr);
    ASSERT_NE(g_PluginHost.FindByName("Heronslip")->GetIcon(), nullptr);
    CColumnGroup root;
    Add<CPluginColumn>(root, 1, "With icon")->SetPluginName("Heronslip");
    Add<CPluginColumn>(root, 2, "Also loaded")->SetPluginName("Wrenfold");
    Add<CPluginColumn>(root, 3, "Not loaded")->SetPluginName("Gone");
    CFilterColumnValues values;
    std::vector<int> images;
    int count = 0;
    CFilterColumnPropertySheet sheet(values, root, false);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectSheetPage(d.Hwnd(), 1);
        HWND tree = ::GetDlgItem(VisiblePage(d.Hwnd()), IDC_FILTERCOL_TREE);
        // Size of the tree's normal image list, the upper bound for any valid image index below.
        count = ImageList_GetImageCount(TreeView_GetImageList(tree, TVSIL_NORMAL));
        for (const char* title : {"With icon", "Also loaded", "Not loaded"}) {
            TVITEMA tv = {};
            tv.mask = TVIF_IMAGE;
            tv.hItem = FindItem(tree, TreeView_GetRoot(tree), title);
            TreeView_GetItem(tree, &tv);
            // -1 marks a title the tree did not contain, so a missing first item fails the check
            // that its index is at least 0.
            images.push_back(tv.hItem ? tv.iImage : -1);
        }
        // Cancel: only the tree's images are inspected, nothing is saved.
        d.Click(IDCANCEL);
    });
    sheet.DoModal(nullptr);
    g_PluginHost.Clear();
    ASSERT_EQ(images.size(), 3u);
    // Each its own plug-in's icon, added after the strip (which this test does not link).
    EXPECT_NE(images[0], 14);
    EXPECT_NE(images[1], 14);
    EXPECT_GE(images[0], 0);
    // The two loaded plug-ins get distinct images. Both lie inside the list, because the larger of
    // the two is below count.
    EXPECT_NE(images[0], images[1]);
    EXPECT_LT(std::max(images[0], images[1]), count);
    EXPECT_EQ(images[2], 14);
}
