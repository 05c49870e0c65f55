// The left pane's tabs in the frame: "All" over the feeds tree and "Unread" over the unread
// tree; a click on a tab switches the tree shown, the unread tree drives the item list while
// its tab is current and hears the hints only then, next-unread steps through the tree shown,
// and an entry chosen from outside brings "All" back. Leaves a screenshot of the frame with
// the unread tab current.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/FontCharset.h"
#include "mainwindow/FrameMessages.h"
#include "resources/CommandIds.h"
#include "tests/controls/win/ScreenShot.h"

#include <string>
#include <vector>

namespace {

class FrameLeftTabsTest : public CFrameFixture {
protected:
    // A column whose first item is unread when `unread` is set; the others are read.
    CRssColumn* Feed(int id, const std::string& title, bool unread) {
        auto* column = Add<CRssColumn>(id);
        column->SetTitle(title);
        std::vector<CItemRef> items;
        for (int i = 0; i < 3; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle(title + " item " + std::to_string(i));
            item->SetSummary("What " + title + " says in item " + std::to_string(i) + ".");
            item->SetUnread(unread && i == 0);
            item->SetNew(false);
            item->SetPublished(1700000000 + i * 3600);
            items.push_back(item);
        }
        column->SetItems(items);
        column->Recount();
        return column;
    }
    void ClickTab(int index) {
        CTabStripCtrl& strip = frame.LeftPane().LeftTabs().GetStrip();
        const auto& tab = strip.GetLayout().tabs[static_cast<std::size_t>(index)];
        const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        strip.SendMessage(WM_LBUTTONUP, 0, at);
    }
    std::vector<std::string> UnreadTitles() {
        std::vector<std::string> titles;
        for (const CTreeEntry* e : frame.LeftPane().UnreadTreeView().GetColumns())
            titles.push_back(e->GetTitle());
        return titles;
    }
    static bool Shown(HWND window) { return ::IsWindowVisible(window) != FALSE; }
};

} // namespace

TEST_F(FrameLeftTabsTest, UnreadTabShowsTheUnreadTreeAndDrivesTheList) {
    CRssColumn* alpha = Feed(11, "Alpha", true);
    CRssColumn* quiet = Feed(12, "Quiet", false);
    CRssColumn* zeta = Feed(13, "Zeta", true);
    frame.FeedsTreeView().Fill();

    CTabStripCtrl& strip = frame.LeftPane().LeftTabs().GetStrip();
    ASSERT_EQ(strip.GetItemCount(), 2);
    EXPECT_EQ(strip.GetItem(0)->text, "All");
    EXPECT_EQ(strip.GetItem(1)->text, "Unread");
    EXPECT_EQ(frame.LeftPane().LeftTabs().GetTabAreaHeight(), 14);
    EXPECT_FALSE(frame.LeftPane().IsUnreadTabCurrent());
    EXPECT_TRUE(Shown(frame.FeedsTreeView()));
    EXPECT_FALSE(Shown(frame.LeftPane().UnreadTreeView()));

    // The feeds tree's selection shows its items.
    frame.FeedsTreeView().SelectEntry(quiet);
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), quiet);
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 3);

    // "Unread": the tree is filled with the columns that have unread items, and shown.
    ClickTab(1);
    EXPECT_TRUE(frame.LeftPane().IsUnreadTabCurrent());
    EXPECT_TRUE(Shown(frame.LeftPane().UnreadTreeView()));
    EXPECT_FALSE(Shown(frame.FeedsTreeView()));
    EXPECT_EQ(UnreadTitles(), (std::vector<std::string>{"Alpha", "Zeta"}));

    // Its selection drives the item list.
    TreeView_SelectItem(frame.LeftPane().UnreadTreeView().GetTreeCtrl(),
                        frame.LeftPane().UnreadTreeView().ItemOf(zeta));
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), zeta);
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 3);
    EXPECT_EQ(frame.ItemListView().GetCell(0, CItemListView::COL_TITLE).text, "Zeta item 0");
    frame.UpdateWindow();
    FrameFixture::Pump(100);
    SaveScreenShot(frame, "frame-unread-tab");
    // The left pane widened to show both tabs whole (the frame lays it out again after).
    HWND pane = ::GetParent(frame.LeftPane().LeftTabs());
    ::SetWindowPos(pane, HWND_TOP, 0, 0, 240, 200, SWP_SHOWWINDOW);
    ::RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    FrameFixture::Pump(100);
    SaveScreenShot(pane, "left-pane-unread-tab");
    frame.UpdateLayout();

    // Next unread: no further unread row in the list, so the unread tree steps on (wrapping).
    frame.SendMessage(WM_COMMAND, ID_GO_FORWARD, 0);
    EXPECT_EQ(frame.GetTree().GetCurrentEntryId(), alpha->GetId());
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), alpha);

    // Hints reach the unread tree while it is shown: a column that gets unread items joins.
    quiet->MarkAllUnread();
    frame.BroadcastHint(HINT_ALL_UNREAD, quiet);
    EXPECT_EQ(UnreadTitles(), (std::vector<std::string>{"Alpha", "Quiet", "Zeta"}));

    // "All" shows the feeds tree with its own selection again.
    ClickTab(0);
    EXPECT_FALSE(frame.LeftPane().IsUnreadTabCurrent());
    EXPECT_TRUE(Shown(frame.FeedsTreeView()));
    EXPECT_FALSE(Shown(frame.LeftPane().UnreadTreeView()));
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), quiet);

    // Hidden, the unread tree holds no column and hears nothing.
    EXPECT_TRUE(UnreadTitles().empty());
    quiet->MarkAllRead();
    frame.BroadcastHint(HINT_ALL_READ, quiet);
    zeta->MarkAllUnread();
    frame.BroadcastHint(HINT_ALL_UNREAD, zeta);
    EXPECT_TRUE(UnreadTitles().empty());

    // An entry chosen from outside (the new-items window) brings the feeds tree back first.
    frame.LeftPane().SelectLeftTab(CFrameLeftTabs::LEFT_TAB_UNREAD);
    EXPECT_TRUE(frame.LeftPane().IsUnreadTabCurrent());
    EXPECT_EQ(UnreadTitles(), (std::vector<std::string>{"Alpha", "Zeta"})); // refilled
    frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(zeta), 0);
    EXPECT_FALSE(frame.LeftPane().IsUnreadTabCurrent());
    EXPECT_EQ(frame.FeedsTreeView().GetSelectedEntries(), (std::vector<CTreeEntry*>{zeta}));
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), zeta);
}

// OK on the settings sheet gives every tree the settings' tree font and fills the unread tree
// again, so a column that gained unread items meanwhile shows up.
TEST_F(FrameLeftTabsTest, SettingsOkRefreshesTheTreesAndTheirFont) {
    Feed(1, "Alpha", true);
    auto* quiet = Feed(2, "Quiet", false);
    frame.FeedsTreeView().Fill();
    ClickTab(1);
    ASSERT_EQ(UnreadTitles(), (std::vector<std::string>{"Alpha"}));
    quiet->MarkAllUnread(); // no hint: the tree does not know yet

    const CSettings::Font savedFont = g_Settings.treeFont;
    g_Settings.treeFont.name = "Courier New";
    g_Settings.treeFont.size = 21;
    int sheets = 0;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() == 0) {
                ++sheets;
                d.Click(IDOK);
            }
        });
        frame.SendMessage(WM_COMMAND, ID_TOOLS_SETTINGS);
    }
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(UnreadTitles(), (std::vector<std::string>{"Alpha", "Quiet"}));
    for (HWND tree :
         {frame.FeedsTreeView().GetTreeCtrl(), frame.LeftPane().UnreadTreeView().GetTreeCtrl(),
          frame.MemoriesTreeView().GetTreeCtrl()}) {
        LOGFONTA font = {};
        auto handle = reinterpret_cast<HFONT>(::SendMessageA(tree, WM_GETFONT, 0, 0));
        ASSERT_NE(handle, nullptr);
        ::GetObjectA(handle, sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -21);
        EXPECT_STREQ(font.lfFaceName, "Courier New");
    }
    g_Settings.treeFont = savedFont;
}

// A font the settings did not change stays with the trees (giving it again lays out every item
// of a large tree anew); a font they changed reaches all three.
TEST_F(FrameLeftTabsTest, SettingsOkGivesTheTreesAFontOnlyWhenItChanged) {
    Feed(1, "Alpha", true);
    frame.FeedsTreeView().Fill();
    ClickTab(1);
    const HWND trees[] = {frame.FeedsTreeView().GetTreeCtrl(),
                          frame.LeftPane().UnreadTreeView().GetTreeCtrl(),
                          frame.MemoriesTreeView().GetTreeCtrl()};
    auto fontOf = [](HWND tree) {
        return reinterpret_cast<HFONT>(::SendMessageA(tree, WM_GETFONT, 0, 0));
    };
    auto settingsOk = [&] {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() == 0)
                d.Click(IDOK);
        });
        frame.SendMessage(WM_COMMAND, ID_TOOLS_SETTINGS);
    };
    const CSettings::Font savedFont = g_Settings.treeFont;
    g_Settings.treeFont.name = "Courier New";
    g_Settings.treeFont.size = 19;
    settingsOk();
    std::vector<HFONT> before;
    for (HWND tree : trees)
        before.push_back(fontOf(tree));
    settingsOk();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(fontOf(trees[i]), before[i]) << i;

    struct Change {
        const char* name;
        int size;
        int encoding;
    };
    const int encoding = g_Settings.encoding;
    for (const Change& change :
         {Change{"Courier New", 23, encoding}, Change{"Tahoma", 23, encoding},
          Change{"Tahoma", 23, encoding == 2 ? 5 : 2}}) {
        g_Settings.treeFont.name = change.name;
        g_Settings.treeFont.size = change.size;
        g_Settings.encoding = change.encoding;
        settingsOk();
        for (HWND tree : trees) {
            LOGFONTA font = {};
            ASSERT_NE(fontOf(tree), nullptr);
            ::GetObjectA(fontOf(tree), sizeof font, &font);
            EXPECT_EQ(font.lfHeight, -change.size) << change.name;
            EXPECT_STREQ(font.lfFaceName, change.name);
            EXPECT_EQ(int(font.lfCharSet), FontCharsetOfEncoding(change.encoding))
                << change.encoding;
        }
    }
    g_Settings.encoding = encoding;
    g_Settings.treeFont = savedFont;
}

// The trees show their titles converted from the encoding the settings name: OK after only the
// encoding changed shows every title of all three trees in the new conversion, not the old one
// until a hint happens to redraw an item.
TEST_F(FrameLeftTabsTest, SettingsOkWithAnotherEncodingConvertsEveryTreesTitles) {
    const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2"; // in Windows-1251
    const int encoding = g_Settings.encoding;
    g_Settings.encoding = 1; // Windows-1252
    Feed(1, cyrillic, true);
    auto* kept = new CMemoryFolder;
    kept->SetId(70);
    kept->SetTitle(cyrillic);
    frame.GetMemoriesRoot().AddChild(kept);
    frame.FeedsTreeView().Fill();
    frame.MemoriesTreeView().Fill();
    ClickTab(1);
    auto textOf = [](HWND tree, int depth) {
        HTREEITEM item = TreeView_GetRoot(tree);
        for (int i = 0; i < depth && item; ++i) {
            TreeView_Expand(tree, item, TVE_EXPAND);
            item = TreeView_GetChild(tree, item);
        }
        wchar_t buffer[128] = {};
        TVITEMW tv = {};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buffer;
        tv.cchTextMax = 128;
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        return std::wstring(buffer);
    };
    const struct {
        HWND tree;
        int depth;
        const char* name;
    } trees[] = {{frame.FeedsTreeView().GetTreeCtrl(), 1, "feeds"},
                 {frame.LeftPane().UnreadTreeView().GetTreeCtrl(), 1, "unread"},
                 {frame.MemoriesTreeView().GetTreeCtrl(), 1, "memories"}};
    for (const auto& t : trees)
        ASSERT_EQ(textOf(t.tree, t.depth).substr(0, 6), L"\u00CF\u00F0\u00E8\u00E2\u00E5\u00F2")
            << t.name;

    g_Settings.encoding = 2; // Windows-1251
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() == 0)
                d.Click(IDOK);
        });
        frame.SendMessage(WM_COMMAND, ID_TOOLS_SETTINGS);
    }
    for (const auto& t : trees)
        EXPECT_EQ(textOf(t.tree, t.depth).substr(0, 6), L"\u041F\u0440\u0438\u0432\u0435\u0442")
            << t.name;
    g_Settings.encoding = encoding;
}

// Stopping the selection while "Unread" is current puts the column's idle look back in the
// unread tree too, not only in the feeds tree.
TEST_F(FrameLeftTabsTest, StoppingTheSelectionRefreshesTheUnreadTree) {
    auto* alpha = Feed(1, "Alpha", true);
    frame.FeedsTreeView().Fill();
    ClickTab(1);
    HWND tree = frame.LeftPane().UnreadTreeView().GetTreeCtrl();
    TreeView_SelectItem(tree, frame.LeftPane().UnreadTreeView().ItemOf(alpha));
    const auto image = [&] {
        TVITEMA item = {};
        item.mask = TVIF_IMAGE | TVIF_HANDLE;
        item.hItem = frame.LeftPane().UnreadTreeView().ItemOf(alpha);
        TreeView_GetItem(tree, &item);
        return item.iImage;
    };
    EXPECT_EQ(image(), 5);
    alpha->SetUpdateState(CColumn::RUNNING);
    frame.SendMessage(UWM_ENTRYCHANGED, HINT_SETTINGS_FIRST + 1, reinterpret_cast<LPARAM>(alpha));
    EXPECT_EQ(image(), 6);
    frame.SendMessage(WM_COMMAND, ID_STOP_UPDATE_SELECTED);
    EXPECT_EQ(alpha->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(image(), 5);
}

// Ctrl+Space walks the columns with unread items of the tree shown: the unread tree (wrapping
// around its list) while "Unread" is current.
TEST_F(FrameLeftTabsTest, CtrlSpaceWalksTheUnreadTreeWhileItIsShown) {
    auto* alpha = Feed(1, "Alpha", true);
    auto* zeta = Feed(2, "Zeta", true);
    frame.FeedsTreeView().Fill();
    ClickTab(1);
    HWND tree = frame.LeftPane().UnreadTreeView().GetTreeCtrl();
    TreeView_SelectItem(tree, frame.LeftPane().UnreadTreeView().ItemOf(alpha));
    ASSERT_EQ(frame.LeftPane().UnreadTreeView().GetSelectedEntry(), alpha);
    ::SetFocus(tree);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const auto ctrlSpace = [&] {
        MSG msg = {::GetFocus(), WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
        return frame.PreTranslateMessage(&msg);
    };
    EXPECT_TRUE(ctrlSpace());
    EXPECT_EQ(frame.LeftPane().UnreadTreeView().GetSelectedEntry(), zeta);
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), zeta); // the list shows it
    EXPECT_TRUE(ctrlSpace());
    EXPECT_EQ(frame.LeftPane().UnreadTreeView().GetSelectedEntry(), alpha); // around again
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(frame.LeftPane().IsUnreadTabCurrent());
}
