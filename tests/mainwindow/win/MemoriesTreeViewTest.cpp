// The memories tree read back through the tree control: the root "Memories", folders with
// their item counts and images, hints that add, update and remove entries, and drags that
// move entries but never a group into itself; the focused item's frame, and a drag that ends
// without a drop when another window takes the mouse.
#include "mainwindow/win/MemoriesTreeView.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/TreeItemLook.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/win/TreePixels.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <string>

namespace {

// What one tree item shows, read back from the control and not from the view: its label, whether
// TVIS_BOLD is set, and its normal image index.
struct ItemLook {
    std::string text;
    bool bold;
    int image;
};

// Fetches text, state and image of one item with a single TVM_GETITEMA call. The handle must
// belong to this tree. A label longer than the 256-byte buffer comes back cut short.
ItemLook Look(HWND tree, HTREEITEM item) {
    char text[256] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    // Only the bold bit is asked for, and only that bit of tv.state is read afterwards.
    tv.stateMask = TVIS_BOLD;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return {text, (tv.state & TVIS_BOLD) != 0, tv.iImage};
}

TEST(MemoriesTreeViewTest, FillHintsAndDrags) {
    // Builds root holding Saved, and Saved holding the empty group Inner and the folder Reading
    // with 12 items. The labels checked below come from these items.
    CColumnGroup root;
    root.SetId(-1);
    auto* group = new CColumnGroup;
    group->SetTitle("Saved");
    root.AddChild(group);
    auto* inner = new CColumnGroup;
    inner->SetTitle("Inner");
    group->AddChild(inner);
    auto* folder = new CMemoryFolder;
    folder->SetId(3);
    folder->SetTitle("Reading");
    for (int i = 0; i < 12; ++i)
        folder->AddItem(MakeItem());
    group->AddChild(folder);

    CNotifyRecorder owner;
    ASSERT_TRUE(owner.CreateHidden(300, 300));
    CMemoriesTreeView view;
    ASSERT_TRUE(view.Create(owner, owner, &root));
    view.Fill();
    HWND tree = view.GetTreeCtrl();
    ItemLook rootLook = Look(tree, TreeView_GetRoot(tree));
    EXPECT_EQ(rootLook.text, "Memories");
    EXPECT_EQ(rootLook.image, TREE_IMAGE_ROOT);
    EXPECT_TRUE(rootLook.bold);
    ItemLook folderLook = Look(tree, view.ItemOf(folder));
    // The number in parentheses is the folder's item count, so 12 items give "Reading (12)".
    EXPECT_EQ(folderLook.text, "Reading (12)");
    EXPECT_EQ(folderLook.image, TREE_IMAGE_MEMORY_FOLDER);
    EXPECT_FALSE(folderLook.bold);
    EXPECT_TRUE(Look(tree, view.ItemOf(group)).bold);

    // A 13th item plus the stored hint must relabel both the folder and its group. Saved shows 13
    // because Inner holds no items, so the folder's count is the whole sum.
    folder->AddItem(MakeItem());
    view.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
    EXPECT_EQ(Look(tree, view.ItemOf(folder)).text, "Reading (13)");
    EXPECT_EQ(Look(tree, view.ItemOf(folder)).image, TREE_IMAGE_RSS); // after a change
    EXPECT_EQ(Look(tree, view.ItemOf(group)).text, "Saved (13)");
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP);

    auto* added = new CMemoryFolder;
    added->SetTitle("New");
    inner->AddChild(added);
    // The new folder is a child of Inner, so the added hint must put its tree item under Inner's
    // item and not at the root.
    view.OnEntryHint(HINT_MEMORY_CHANNEL_ADDED, added);
    ASSERT_NE(view.ItemOf(added), nullptr);
    EXPECT_EQ(TreeView_GetParent(tree, view.ItemOf(added)), view.ItemOf(inner));

    // A group is never dropped onto itself or below itself.
    EXPECT_FALSE(view.DropEntry(group, group, false));
    // Inner is a child of group and the new folder a grandchild, so both are below group. None of
    // these drops is accepted, whichever flag is passed.
    EXPECT_FALSE(view.DropEntry(group, inner, false));
    EXPECT_FALSE(view.DropEntry(group, added, true));
    // A refused drop must post nothing to the owner. PM_REMOVE also takes out any message found,
    // so the later check sees only the accepted drop.
    MSG msg;
    EXPECT_FALSE(
        ::PeekMessageA(&msg, owner, UWM_ENTRYCHANGEDBYID, UWM_ENTRYCHANGEDBYID, PM_REMOVE));
    EXPECT_TRUE(view.DropEntry(folder, nullptr, false)); // empty space: the root's end
    // The model changes at once on an accepted drop: the folder is reparented to root before any
    // hint reaches the view.
    EXPECT_EQ(folder->GetParent(), &root);
    // The owner is told by a posted message, with the hint in wParam and the entry's id, 3, in
    // lParam. The tree item moves only when that hint comes back through OnEntryHint.
    ASSERT_TRUE(::PeekMessageA(&msg, owner, UWM_ENTRYCHANGEDBYID, UWM_ENTRYCHANGEDBYID, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HINT_MEMORY_MOVED));
    EXPECT_EQ(msg.lParam, folder->GetId());
    view.OnEntryHint(HINT_MEMORY_MOVED, folder);
    EXPECT_EQ(TreeView_GetParent(tree, view.ItemOf(folder)), TreeView_GetRoot(tree));

    // Removing a group takes its whole subtree out of the tree, so Inner and the folder added
    // under it both lose their items.
    view.OnEntryHint(HINT_REMOVING_MEMORY_GROUP, inner);
    EXPECT_EQ(view.ItemOf(inner), nullptr);
    EXPECT_EQ(view.ItemOf(added), nullptr);
    owner.DestroyWindow();
}

// The fixture puts the empty group Saved beside the one-item folder Reading in a shown 240x160
// owner. The owner is brought to the foreground so that focus and mouse capture act as with real
// input.
class MemoriesTreeViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.SetId(-1);
        group = new CColumnGroup;
        group->SetTitle("Saved");
        root.AddChild(group);
        folder = new CMemoryFolder;
        folder->SetId(3);
        folder->SetTitle("Reading");
        folder->AddItem(MakeItem());
        root.AddChild(folder);
        ASSERT_TRUE(owner.CreateHidden(240, 160));
        ASSERT_TRUE(view.Create(owner, owner, &root));
        ::MoveWindow(view, 0, 0, 240, 160, FALSE);
        view.Fill();
        tree = view.GetTreeCtrl();
        owner.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(owner);
    }
    void TearDown() override { owner.DestroyWindow(); }
    // Gives the centre of the entry's label in tree client coordinates. TRUE asks for the text
    // rectangle only, so the point lands on the label.
    POINT PointOf(CTreeEntry* entry) {
        RECT rc = {};
        TreeView_GetItemRect(tree, view.ItemOf(entry), &rc, TRUE);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    CColumnGroup root;
    CColumnGroup* group = nullptr;
    CMemoryFolder* folder = nullptr;
    CNotifyRecorder owner;
    CMemoriesTreeView view;
    HWND tree = nullptr;
};

TEST_F(MemoriesTreeViewWindowTest, FocusedItemIsFramed) {
    const COLORREF frame = RGB(0, 0, 0x80); // 0x800000
    view.SelectEntry(folder);
    ::SetFocus(tree);
    ASSERT_EQ(::GetFocus(), tree);
    CTreePixels focused(tree);
    ASSERT_TRUE(focused.Ok());
    EXPECT_TRUE(focused.Framed(view.ItemOf(folder), frame));
    EXPECT_GT(focused.Count(view.ItemOf(folder), RGB(0xB6, 0xBD, 0xD2)), 0); // 0xD2BDB6
    EXPECT_FALSE(focused.Framed(view.ItemOf(group), frame));
    SaveScreenShot(owner, "memories-tree-focus-frame");
    ::SetFocus(owner);
    CTreePixels unfocused(tree);
    EXPECT_FALSE(unfocused.Framed(view.ItemOf(folder), frame));
    EXPECT_GT(unfocused.Count(view.ItemOf(folder), RGB(0xE0, 0xE0, 0xE0)), 0);
}

TEST_F(MemoriesTreeViewWindowTest, LostCaptureEndsTheDragWithoutADrop) {
    // Fakes the control's begin-drag notification for the folder at its label centre, sent to the
    // view the way the tree would send it.
    NMTREEVIEWA begin = {};
    begin.hdr = {tree, CMemoriesTreeView::kTreeId, static_cast<UINT>(TVN_BEGINDRAGA)};
    begin.itemNew.hItem = view.ItemOf(folder);
    begin.ptDrag = PointOf(folder);
    view.SendMessage(WM_NOTIFY, CMemoriesTreeView::kTreeId, reinterpret_cast<LPARAM>(&begin));
    ASSERT_TRUE(view.IsDragging());
    // The tree holds the capture, so the mouse messages below go to it directly.
    EXPECT_EQ(::GetCapture(), tree);
    const POINT over = PointOf(group);
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(TreeView_GetDropHilight(tree), view.ItemOf(group));

    ::SetCapture(owner); // another window takes the mouse
    // Losing capture alone must end the drag and clear the drop highlight. No button-up is needed.
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(TreeView_GetDropHilight(tree), nullptr);
    ::ReleaseCapture();
    ::SendMessageA(tree, WM_LBUTTONUP, 0, MAKELPARAM(over.x, over.y));
    // The button-up over Saved drops nothing, because the drag had already ended.
    EXPECT_EQ(folder->GetParent(), &root); // nothing was dropped
    MSG msg;
    EXPECT_FALSE(
        ::PeekMessageA(&msg, owner, UWM_ENTRYCHANGEDBYID, UWM_ENTRYCHANGEDBYID, PM_REMOVE));

    // A later drag works as before.
    view.SendMessage(WM_NOTIFY, CMemoriesTreeView::kTreeId, reinterpret_cast<LPARAM>(&begin));
    // The same notification starts a new drag, showing that the lost capture left no state behind.
    // This time the button-up over Saved moves Reading into it.
    ASSERT_TRUE(view.IsDragging());
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    ::SendMessageA(tree, WM_LBUTTONUP, 0, MAKELPARAM(over.x, over.y));
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(folder->GetParent(), group);
}

} // namespace
