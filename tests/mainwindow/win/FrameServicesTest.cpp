// A plug-in column in the window: a failed update says so, and a stopped one shows its items.
// The frame's dynamic "new" commands: the "Services" menu lists the search scripts beside the
// program and each entry adds its script column where new entries go; the "Plugins" menu's
// entries open the plug-in feed sheet and add the plug-in feed on OK only.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/ScriptColumn.h"
#include "columns/UpdateResult.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/TreeItemLook.h"
#include "foundation/Environment.h"
#include "framework/win/DialogDriver.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <string>

namespace {

class FrameServicesTest : public CFrameFixture {
protected:
    void SetUp() override {
        // The test plug-ins ("Alpha", "Beta", ...) in place of the program's own.
        g_PluginHost.Clear();
        g_PluginHost.LoadAll(GP_TEST_PLUGIN_FOLDER);
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_PluginHost.Clear();
    }
    void Command(int id) { frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

std::string Items(HMENU popup) {
    std::string out;
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        char text[128] = "";
        ::GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
        out += std::to_string(::GetMenuItemID(popup, i)) + " " + text + ";";
    }
    return out;
}

CColumnGroup* AddGroup(CMainFrame& frame, int id, const std::string& title) {
    auto* group = new CColumnGroup;
    group->SetId(id);
    group->SetTitle(title);
    frame.GetRoot().AddChild(group);
    return group;
}

} // namespace

TEST_F(FrameServicesTest, ServicesMenuListsTheScriptsAndEachAddsItsColumn) {
    ASSERT_EQ(frame.Services().Scripts().GetCount(), 3) << GetModuleFolder();
    HMENU bar = frame.FrameMenu();
    ASSERT_NE(bar, nullptr);
    HMENU services = FindPopupWithItem(bar, ID_SERVICE_FIRST);
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(Items(services),
              "40800 News search;40801 Weather forecast;40802 Encyclopedia search;");
    // A menu filled once is not filled again.
    FillServicesMenu(bar, frame.Services().Scripts());
    EXPECT_EQ(::GetMenuItemCount(services), 3);

    CColumnGroup* group = AddGroup(frame, 1, "Searches");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    Command(ID_SERVICE_FIRST + 1);
    ASSERT_EQ(group->GetChildren().size(), 1u);
    CTreeEntry* added = group->GetChildren()[0];
    EXPECT_EQ(added->GetType(), ENTRY_SCRIPT_COLUMN);
    EXPECT_EQ(added->GetTitle(), "Weather forecast");
    EXPECT_NE(added->GetId(), group->GetId());
    // Announced by a posted hint: the feeds tree shows it once the message arrives.
    for (int i = 0; i < 100 && !frame.FeedsTreeView().ItemOf(added); ++i)
        FrameFixture::Pump(10);
    EXPECT_NE(frame.FeedsTreeView().ItemOf(added), nullptr);

    // A script past the list adds nothing.
    Command(ID_SERVICE_FIRST + 150);
    EXPECT_EQ(group->GetChildren().size(), 1u);
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), 1u);
}

TEST_F(FrameServicesTest, PluginCommandsAddAFeedOfThatPluginOnOkOnly) {
    ASSERT_GE(g_PluginHost.GetCount(), 2);
    const size_t before = frame.GetRoot().GetChildren().size();

    // Cancel: nothing is added.
    {
        CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDCANCEL); });
        Command(ID_PLUGIN_FIRST);
        EXPECT_EQ(driver.DialogsSeen(), 1);
    }
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), before);

    // OK with a title: a plug-in feed bound to the second plug-in.
    {
        CDialogDriver driver([](CDialogDriver::Dialog& d) {
            HWND page = VisiblePage(d.Hwnd());
            ASSERT_NE(page, nullptr);
            ::SetDlgItemTextA(page, IDC_FEED_TITLE, "My mailbox");
            d.Click(IDOK);
        });
        Command(ID_PLUGIN_FIRST + 1);
        EXPECT_EQ(driver.DialogsSeen(), 1);
    }
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), before + 1);
    CTreeEntry* added = frame.GetRoot().GetChildren().back();
    ASSERT_EQ(added->GetType(), ENTRY_PLUGIN_COLUMN);
    EXPECT_EQ(static_cast<CPluginColumn*>(added)->GetPluginName(),
              g_PluginHost.GetAt(1)->GetName());
    EXPECT_EQ(added->GetOwnTitle(), "My mailbox");
    EXPECT_NE(frame.FeedsTreeView().ItemOf(added), nullptr);

    // No plug-in at that position: no sheet, nothing added.
    {
        CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDCANCEL); });
        Command(ID_PLUGIN_FIRST + 90);
        EXPECT_EQ(driver.DialogsSeen(), 0);
    }
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), before + 1);
}

// A plug-in column shown alone in the list. A Stop while it updates shows its items again at
// once; an update the plug-in fails (its source refused the sign-in: the plug-in says no more
// than that) shows in the tree's tooltip and image and in the list as a feed's failure does,
// and the column keeps its items.
TEST_F(FrameServicesTest, PluginColumnShowsItsItemsAfterStopAndItsFailureInTheTreeAndList) {
    using FrameFixture::PumpUntil;
    auto* column = Add<CPluginColumn>(40);
    column->SetPluginName("Alpha");
    column->SetTitle("Mail");
    column->SetPluginSettings("items=3;pad=0");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(column);
    CItemListView& list = frame.ItemListView();
    ASSERT_TRUE(frame.EnqueueColumn(column));
    ASSERT_TRUE(PumpUntil(
        [&] { return column->GetUpdateState() == CColumn::IDLE && list.GetRowCount() == 3; },
        10000));

    // Stopped while it runs.
    column->SetUpdateState(CColumn::RUNNING);
    frame.BroadcastHint(HINT_UPDATE_STARTED, column);
    EXPECT_EQ(list.GetRowCount(), 0);
    Command(ID_STOP_UPDATE_SELECTED);
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(list.GetRowCount(), 3) << list.GetEmptyText();

    // The sign-in refused.
    column->SetPluginSettings("fail");
    ASSERT_TRUE(frame.EnqueueColumn(column));
    ASSERT_TRUE(PumpUntil(
        [&] {
            return column->GetUpdateState() == CColumn::IDLE && column->GetLastResult() != 0 &&
                   list.GetEmptyText() != "";
        },
        10000))
        << list.GetEmptyText();
    const std::string failure = UpdateErrorPlainText(ResultError);
    EXPECT_EQ(column->GetLastResult(), ResultError);
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetEmptyText(), failure);
    EXPECT_EQ(column->GetItemCount(), 3) << "the last good items stay";
    HWND tree = frame.FeedsTreeView().GetTreeCtrl();
    ASSERT_NE(frame.FeedsTreeView().ItemOf(column), nullptr);
    RECT rc = {};
    TreeView_GetItemRect(tree, frame.FeedsTreeView().ItemOf(column), &rc, TRUE);
    // On the start of the name: the frame's narrow pane shows the rest of it cut off.
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2));
    EXPECT_NE(frame.FeedsTreeView().GetTooltipText().find("Mail\nLast Update: "), std::string::npos)
        << frame.FeedsTreeView().GetTooltipText();
    EXPECT_NE(frame.FeedsTreeView().GetTooltipText().find("\n" + failure), std::string::npos)
        << frame.FeedsTreeView().GetTooltipText();
    auto image = [&] {
        TVITEMA tv = {};
        tv.mask = TVIF_IMAGE | TVIF_HANDLE;
        tv.hItem = frame.FeedsTreeView().ItemOf(column);
        ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        return tv.iImage;
    };
    // Feeds that end together are redrawn in the tree together, a short while after.
    EXPECT_TRUE(PumpUntil([&] { return image() == TREE_IMAGE_RSS_FAILED; }, 5000)) << image();

    // A good update again: the items, and no failure left.
    column->SetPluginSettings("items=4;pad=0");
    ASSERT_TRUE(frame.EnqueueColumn(column));
    ASSERT_TRUE(PumpUntil(
        [&] { return column->GetUpdateState() == CColumn::IDLE && list.GetRowCount() == 4; },
        10000));
    EXPECT_TRUE(PumpUntil([&] { return image() != TREE_IMAGE_RSS_FAILED; }, 5000));
}
