// The unread tree over a small document: only RSS and web columns with unread items, sorted by
// title; hints that add, update and remove columns; next and previous wrapping around; the
// selection kept across a rebuild; the colours of its columns, selected and focused.
#include "mainwindow/win/FilterTreeView.h"

#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "mainwindow/FrameMessages.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/win/TreePixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CRssColumn* Column(CColumnGroup& parent, int id, const std::string& title, int unread) {
    auto* column = new CRssColumn;
    column->SetId(id);
    column->SetTitle(title);
    std::vector<CItemRef> items;
    for (int i = 0; i < 3; ++i) {
        CItemRef item = MakeItem();
        item->SetUnread(i < unread);
        items.push_back(item);
    }
    column->SetItems(items);
    column->Recount();
    parent.AddChild(column);
    return column;
}

std::vector<std::string> Titles(const CFilterTreeView& view) {
    std::vector<std::string> titles;
    for (const CTreeEntry* e : view.GetColumns())
        titles.push_back(e->GetTitle());
    return titles;
}

// One hint for a whole group marked unread: every column that now has unread items joins the
// list, sorted, in one rebuild.
TEST(FilterTreeViewTest, OneHintForManyColumnsShowsThemAll) {
    bool sortColumns = g_Settings.sortColumns;
    g_Settings.sortColumns = true;
    CColumnTree document;
    CRssColumn* columns[] = {Column(document.GetRoot(), 2, "Gamma", 0),
                             Column(document.GetRoot(), 3, "Beta", 0),
                             Column(document.GetRoot(), 4, "Alpha", 1)};
    CNotifyRecorder owner;
    ASSERT_TRUE(owner.CreateHidden(300, 300));
    CFilterTreeView view;
    ASSERT_TRUE(view.Create(owner, &document));
    view.Rebuild();
    EXPECT_EQ(Titles(view), std::vector<std::string>{"Alpha"});
    for (CRssColumn* column : columns)
        column->MarkAllUnread();
    view.OnEntriesHint(HINT_ALL_UNREAD, {columns[0], columns[1], columns[2]});
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    for (CRssColumn* column : columns)
        EXPECT_NE(view.ItemOf(column), nullptr) << column->GetTitle();
    owner.DestroyWindow();
    g_Settings.sortColumns = sortColumns;
}

TEST(FilterTreeViewTest, UnreadColumnsHintsAndWrapping) {
    bool sortColumns = g_Settings.sortColumns;
    g_Settings.sortColumns = true;
    CColumnTree document;
    auto* group = new CColumnGroup;
    group->SetId(1);
    document.GetRoot().AddChild(group);
    CRssColumn* zeta = Column(*group, 2, "Zeta", 1);
    CRssColumn* read = Column(*group, 3, "Read", 0);
    CRssColumn* alpha = Column(document.GetRoot(), 4, "Alpha", 2);

    CNotifyRecorder owner;
    ASSERT_TRUE(owner.CreateHidden(300, 300));
    CFilterTreeView view;
    ASSERT_TRUE(view.Create(owner, &document));
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(view.ItemOf(read), nullptr);

    // A column that gets unread items joins the list in its place.
    read->MarkAllUnread();
    view.OnEntryHint(HINT_ALL_UNREAD, read);
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"Alpha", "Read", "Zeta"}));

    // Next and previous wrap around from the document's selected column.
    document.SetCurrentEntryId(zeta->GetId());
    view.SelectNext();
    EXPECT_EQ(document.GetCurrentEntryId(), alpha->GetId());
    view.SelectPrevious();
    EXPECT_EQ(document.GetCurrentEntryId(), zeta->GetId());

    // The selection survives a rebuild; a removed column leaves the list.
    view.Rebuild();
    EXPECT_EQ(document.GetCurrentEntryId(), zeta->GetId());
    view.OnEntryHint(HINT_REMOVING_GROUP, group);
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"Alpha"}));
    view.SelectNext(); // fewer than two: nothing
    EXPECT_EQ(document.GetCurrentEntryId(), zeta->GetId());
    owner.DestroyWindow();
    g_Settings.sortColumns = sortColumns;
}

// Feeds that gain their first unread items in an update round join the list together, in one
// rebuild a moment after the first of them finishes, not in a rebuild per feed.
TEST(FilterTreeViewTest, FeedsFinishingAnUpdateTogetherJoinInOneRebuild) {
    bool sortColumns = g_Settings.sortColumns;
    g_Settings.sortColumns = true;
    CColumnTree document;
    std::vector<CRssColumn*> updated;
    for (int i = 0; i < 3; ++i)
        updated.push_back(Column(document.GetRoot(), 10 + i, "Feed " + std::to_string(i), 0));
    Column(document.GetRoot(), 20, "Alpha", 1);

    CNotifyRecorder owner;
    ASSERT_TRUE(owner.CreateHidden(300, 300));
    CFilterTreeView view;
    ASSERT_TRUE(view.Create(owner, &document));
    view.Rebuild();
    ASSERT_EQ(Titles(view), (std::vector<std::string>{"Alpha"}));
    for (CRssColumn* column : updated) {
        column->MarkAllUnread();
        view.OnEntryHint(HINT_UPDATE_FINISHED, column);
    }
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"Alpha"}));
    EXPECT_TRUE(view.IsRebuildPending());
    const DWORD end = ::GetTickCount() + 3000;
    MSG msg;
    while (view.IsRebuildPending() && static_cast<int>(end - ::GetTickCount()) > 0) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(10);
    }
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"Alpha", "Feed 0", "Feed 1", "Feed 2"}));
    owner.DestroyWindow();
    g_Settings.sortColumns = sortColumns;
}

TEST(FilterTreeViewTest, ColumnsAreDrawnAsInTheFeedsTree) {
    CColumnTree document;
    CRssColumn* alpha = Column(document.GetRoot(), 1, "Alpha", 2);
    CRssColumn* busy = Column(document.GetRoot(), 2, "Busy", 1);
    CRssColumn* zeta = Column(document.GetRoot(), 3, "Zeta", 1);
    busy->SetUpdateState(CColumn::RUNNING);
    CNotifyRecorder owner;
    ASSERT_TRUE(owner.CreateHidden(240, 160));
    CFilterTreeView view;
    ASSERT_TRUE(view.Create(owner, &document));
    ::MoveWindow(view, 0, 0, 240, 160, FALSE);
    owner.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(owner);
    document.SetCurrentEntryId(alpha->GetId());
    view.Rebuild();
    HWND tree = view.GetTreeCtrl();
    ASSERT_EQ(TreeView_GetSelection(tree), view.ItemOf(alpha));

    const COLORREF selectedBack = RGB(0xCA, 0xDA, 0xF5); // 0xF5DACA
    const COLORREF focusBack = RGB(0xB6, 0xBD, 0xD2);    // 0xD2BDB6
    const COLORREF frame = RGB(0, 0, 0x80);              // 0x800000
    ::SetFocus(owner);
    CTreePixels unfocused(tree);
    ASSERT_TRUE(unfocused.Ok());
    EXPECT_GT(unfocused.Count(view.ItemOf(alpha), selectedBack), 0);
    EXPECT_GT(unfocused.Count(view.ItemOf(alpha), RGB(0, 0, 0)), 0); // black text on it
    EXPECT_FALSE(unfocused.Framed(view.ItemOf(alpha), frame));
    EXPECT_GT(unfocused.Count(view.ItemOf(zeta), RGB(0x80, 0, 0)), 0); // unread: dark red
    EXPECT_GT(unfocused.Count(view.ItemOf(busy), RGB(0, 0x80, 0)), 0); // updating: green

    ::SetFocus(tree);
    ASSERT_EQ(::GetFocus(), tree);
    CTreePixels focused(tree);
    EXPECT_TRUE(focused.Framed(view.ItemOf(alpha), frame));
    EXPECT_GT(focused.Count(view.ItemOf(alpha), focusBack), 0);
    EXPECT_EQ(focused.Count(view.ItemOf(alpha), selectedBack), 0);
    SaveScreenShot(owner, "unread-tree-colours");

    // The root stands for no column and keeps the control's own look.
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    CTreePixels root(tree);
    EXPECT_FALSE(root.Framed(TreeView_GetRoot(tree), frame));
    EXPECT_EQ(root.Count(TreeView_GetRoot(tree), focusBack), 0);
    owner.DestroyWindow();
}

} // namespace
