// The unread tree over a small document: only RSS and web columns with unread items, sorted by
// title; hints that add, update and remove columns; next and previous wrapping around; the
// selection kept across a rebuild.
#include "mainwindow/win/FilterTreeView.h"

#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "mainwindow/FrameMessages.h"
#include "tests/controls/win/NotifyRecorder.h"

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

} // namespace
