// The memories tree read back through the tree control: the root "Memories", folders with
// their item counts and images, hints that add, update and remove entries, and drags that
// move entries but never a group into itself.
#include "mainwindow/win/MemoriesTreeView.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/TreeItemLook.h"
#include "tests/controls/win/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ItemLook {
    std::string text;
    bool bold;
    int image;
};

ItemLook Look(HWND tree, HTREEITEM item) {
    char text[256] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    tv.stateMask = TVIS_BOLD;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return {text, (tv.state & TVIS_BOLD) != 0, tv.iImage};
}

TEST(MemoriesTreeViewTest, FillHintsAndDrags) {
    CColumnGroup root;
    root.SetId(-1);
    auto* group = new CColumnGroup;
    group->SetTitle("Saved");
    root.AddChild(group);
    auto* inner = new CColumnGroup;
    inner->SetTitle("Inner");
    group->AddChild(inner);
    auto* folder = new CMemoryFolder;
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
    EXPECT_EQ(folderLook.text, "Reading (12)");
    EXPECT_EQ(folderLook.image, TREE_IMAGE_MEMORY_FOLDER);
    EXPECT_FALSE(folderLook.bold);
    EXPECT_TRUE(Look(tree, view.ItemOf(group)).bold);

    folder->AddItem(MakeItem());
    view.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
    EXPECT_EQ(Look(tree, view.ItemOf(folder)).text, "Reading (13)");
    EXPECT_EQ(Look(tree, view.ItemOf(group)).text, "Saved (13)");

    auto* added = new CMemoryFolder;
    added->SetTitle("New");
    inner->AddChild(added);
    view.OnEntryHint(HINT_MEMORY_CHANNEL_ADDED, added);
    ASSERT_NE(view.ItemOf(added), nullptr);
    EXPECT_EQ(TreeView_GetParent(tree, view.ItemOf(added)), view.ItemOf(inner));

    // A group is never dropped onto itself or below itself.
    EXPECT_FALSE(view.DropEntry(group, group, false));
    EXPECT_FALSE(view.DropEntry(group, inner, false));
    EXPECT_FALSE(view.DropEntry(group, added, true));
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, owner, UWM_ENTRYCHANGED, UWM_ENTRYCHANGED, PM_REMOVE));
    EXPECT_TRUE(view.DropEntry(folder, nullptr, false)); // empty space: the root's end
    EXPECT_EQ(folder->GetParent(), &root);
    ASSERT_TRUE(::PeekMessageA(&msg, owner, UWM_ENTRYCHANGED, UWM_ENTRYCHANGED, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HINT_MEMORY_MOVED));
    view.OnEntryHint(HINT_MEMORY_MOVED, folder);
    EXPECT_EQ(TreeView_GetParent(tree, view.ItemOf(folder)), TreeView_GetRoot(tree));

    view.OnEntryHint(HINT_REMOVING_MEMORY_GROUP, inner);
    EXPECT_EQ(view.ItemOf(inner), nullptr);
    EXPECT_EQ(view.ItemOf(added), nullptr);
    owner.DestroyWindow();
}

} // namespace
