// The item views: which columns a selection shows, which items are collected (deleted items,
// filter rules, the group filter, running columns), the unread-first order, the empty texts,
// which hints concern a view, and the memories view over folders.
#include "mainwindow/MemoriesViewPane.h"
#include "mainwindow/ViewPane.h"

#include "columns/AggregateColumn.h"
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Saves the two settings the tests change and writes them back on destruction. Being the fixture's
// first member, it is built before the constructor body overwrites them.
struct SettingsScope {
    int groupItems = g_Settings.groupItems;
    bool unreadFirst = g_Settings.unreadFirst;
    ~SettingsScope() {
        g_Settings.groupItems = groupItems;
        g_Settings.unreadFirst = unreadFirst;
    }
};

// Defaults to an unread, not new, not deleted item received at time 0.
CItemRef Item(const std::string& title, bool unread = true, bool isNew = false,
              UnixTime32 received = 0, bool deleted = false) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetUnread(unread);
    item->SetNew(isNew);
    item->SetReceived(received);
    item->SetDeleted(deleted);
    return item;
}

// Adds a titled column with the given items under parent and returns it so the caller can set its
// id or state.
CRssColumn* Column(CColumnGroup& parent, const std::string& title, std::vector<CItemRef> items) {
    auto* column = new CRssColumn;
    column->SetTitle(title);
    column->SetItems(std::move(items));
    parent.AddChild(column);
    return column;
}

std::vector<std::string> Titles(const CItemView& view) {
    std::vector<std::string> titles;
    for (const CItemRef& item : view.GetItems())
        titles.push_back(item->GetTitle());
    return titles;
}

// Root (id -1) holds group 1, which holds A (id 2: unread a1, read a2, deleted gone) and B (id 3:
// read b1); every group item is shown and unread-first is off.
class ViewPaneTest : public ::testing::Test {
protected:
    ViewPaneTest() {
        g_Settings.groupItems = CSettings::GroupItemsAll;
        g_Settings.unreadFirst = false;
        root.SetId(-1);
        group = new CColumnGroup;
        group->SetId(1);
        root.AddChild(group);
        a = Column(*group, "A",
                   {Item("a1"), Item("a2", false), Item("gone", true, false, 0, true)});
        a->SetId(2);
        b = Column(*group, "B", {Item("b1", false)});
        b->SetId(3);
    }
    SettingsScope scope;
    CColumnGroup root;
    CColumnGroup* group;
    CRssColumn* a;
    CRssColumn* b;
    CViewPane view;
};

// A column shows its items without the deleted one, and the empty text is empty while there are
// items.
TEST_F(ViewPaneTest, SelectionDecidesShownColumnsAndItems) {
    view.SetSelectedEntry(a);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_TRUE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), "");

    // A group shows the items of its columns in column order, so the third item belongs to b.
    view.SetSelectedEntry(group);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_TRUE(view.ShowsColumn(a));
    EXPECT_EQ(view.FindColumnOfItem(view.GetItems()[2].Get()), b);

    // The root shows nothing at all.
    view.SetSelectedEntry(&root);
    view.Rebuild();
    EXPECT_TRUE(view.GetItems().empty());
    EXPECT_TRUE(view.GetShownColumns().empty());
    EXPECT_FALSE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), "No Items");
}

// For a group, All shows every item, Unread only the unread ones (just a1), and None nothing; a
// selected column always shows both of its items.
TEST_F(ViewPaneTest, GroupFilterSetting) {
    struct Case {
        int groupItems;
        std::vector<std::string> group;
        std::vector<std::string> column; // the filter never applies to a single column
    } cases[] = {
        {CSettings::GroupItemsAll, {"a1", "a2", "b1"}, {"a1", "a2"}},
        {CSettings::GroupItemsUnread, {"a1"}, {"a1", "a2"}},
        {CSettings::GroupItemsNone, {}, {"a1", "a2"}},
    };
    for (const Case& c : cases) {
        g_Settings.groupItems = c.groupItems;
        view.SetSelectedEntry(group);
        view.Rebuild();
        EXPECT_EQ(Titles(view), c.group) << c.groupItems;
        view.SetSelectedEntry(a);
        view.Rebuild();
        EXPECT_EQ(Titles(view), c.column) << c.groupItems;
    }
}

// The rule on a2 declines it so it is not shown; the rule on a1 keeps it but marks it read.
TEST_F(ViewPaneTest, FilterRulesDeclineAndMarkRead) {
    a->SetFilters({CRssFilterRule("a2", "yes", "decline", "title"),
                   CRssFilterRule("a1", "yes", "mark_read", "title")});
    view.SetSelectedEntry(a);
    view.Rebuild();
    ASSERT_EQ(Titles(view), (std::vector<std::string>{"a1"}));
    EXPECT_FALSE(view.GetItems()[0]->IsUnread());
}

// A running column is not read at all, so nothing shows and the text says it is updating.
TEST_F(ViewPaneTest, RunningColumnIsNeverRead) {
    a->SetUpdateState(CColumn::RUNNING);
    view.SetSelectedEntry(a);
    view.Rebuild();
    EXPECT_TRUE(view.GetItems().empty());
    EXPECT_FALSE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), "Feed is Updating");

    // In a group the running column is skipped, the others still show.
    view.SetSelectedEntry(group);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"b1"}));

    // A failed update shows its text, even with items left from before.
    a->SetUpdateState(CColumn::IDLE);
    a->SetLastResult(ResultNotFound);
    a->SetError(true);
    view.SetSelectedEntry(a);
    view.Rebuild();
    EXPECT_FALSE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), UpdateErrorPlainText(ResultNotFound));

    // A failure whose words say more (the server, the reason) shows them under its message.
    const std::string why =
        "Error - the certificate of s.example is made out for another name: nothing was sent";
    // Rebuilt without selecting again, the certificate failure gives its fixed two lines, then the
    // detail on a line of its own.
    a->SetLastResult(ResultCertificate);
    a->SetLastResultDetail(why);
    view.Rebuild();
    EXPECT_EQ(view.GetEmptyMessage(),
              "The server's certificate is not valid.\nThe login was not sent to it.\n" + why);
}

// The view holds its own references: after the column swaps in a new list, the shown item is still
// a1 and only the view's list keeps it alive.
TEST_F(ViewPaneTest, CollectedReferencesOutliveTheColumnsList) {
    view.SetSelectedEntry(a);
    view.Rebuild();
    CFeedItem* shown = view.GetItems()[0].Get();
    a->SetItems({Item("fresh")}); // a merge swapped in a new list
    EXPECT_EQ(shown->GetTitle(), "a1");
    EXPECT_EQ(view.GetItems()[0].UseCount(), 1);
}

// Traced order: the new item first, then unread items from the latest received (800, 500, 500,
// 100), equal times in column order (tie-1 before tie-2), and read items last.
TEST_F(ViewPaneTest, UnreadFirstOrder) {
    g_Settings.unreadFirst = true;
    Column(*group, "C",
           {Item("read-late", false, false, 900), Item("unread-old", true, false, 100),
            Item("new", true, true, 50), Item("unread-late", true, false, 800),
            Item("tie-1", true, false, 500), Item("tie-2", true, false, 500)});
    // C is the group's last child, so only its items are shown.
    view.SetSelectedEntry(group->GetChildren().back());
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"new", "unread-late", "tie-1", "tie-2",
                                                      "unread-old", "read-late"}));
}

// Of hints 0 to 40 on the shown feed, only 19, 20, 21 and 24 to 27 concern the view; no hint on
// another feed or on nullptr does.
TEST_F(ViewPaneTest, HintsThatConcernTheView) {
    view.SetSelectedEntry(a);
    view.Rebuild();
    for (int code = 0; code <= 40; ++code) {
        bool expected = code == 19 || code == 20 || code == 21 || (code >= 24 && code <= 27);
        EXPECT_EQ(view.ConcernsHint(code, a), expected) << code;
        EXPECT_FALSE(view.ConcernsHint(code, b)) << code;
        EXPECT_FALSE(view.ConcernsHint(code, nullptr)) << code;
    }
    // The selected group's contents changed (a feed below it left): hint 19 for the group,
    // or a group above it, concerns the view; for a group beside it, not.
    view.SetSelectedEntry(group);
    view.Rebuild();
    // With the group shown, hint 19 on the group or on the root above it concerns the view, hint
    // 21 on the group does not, and hint 19 on a sibling group does not.
    EXPECT_TRUE(view.ConcernsHint(19, group));
    EXPECT_TRUE(view.ConcernsHint(19, &root));
    EXPECT_FALSE(view.ConcernsHint(21, group));
    auto* beside = new CColumnGroup;
    beside->SetId(99);
    root.AddChild(beside);
    EXPECT_FALSE(view.ConcernsHint(19, beside));
}

// Root (-1) holds group 1, which holds memory folder 2 with two saved items.
TEST(MemoriesViewPaneTest, FoldersAndGroupsWithoutFilters) {
    SettingsScope scope;
    g_Settings.groupItems = CSettings::GroupItemsUnread; // has no effect on saved items' state
    CColumnGroup root;
    root.SetId(-1);
    auto* sub = new CColumnGroup;
    sub->SetId(1);
    root.AddChild(sub);
    auto* folder = new CMemoryFolder;
    folder->SetId(2);
    sub->AddChild(folder);
    CItemRef read = Item("saved");
    folder->AddItem(read);
    folder->AddItem(Item("other"));
    // Marked read after adding, so the folder's stored item changes; the second stored item is
    // marked deleted.
    read->SetUnread(false);
    folder->GetItems()[1]->SetDeleted(true);

    CMemoriesViewPane view;
    view.SetSelectedEntry(&root);
    view.Rebuild();
    EXPECT_EQ(view.GetEmptyMessage(), "No Items");
    EXPECT_FALSE(view.HasItemsToShow());

    // The folder shows the read "saved" item but not the deleted one.
    view.SetSelectedEntry(folder);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"saved"}));
    EXPECT_TRUE(view.HasItemsToShow());

    g_Settings.groupItems = CSettings::GroupItemsAll;
    view.SetSelectedEntry(sub);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"saved"}));
    // The group shows the folder's item, and the item's column is the folder.
    EXPECT_EQ(view.FindColumnOfItem(read.Get()), folder);
}

} // namespace

namespace {

// The shown item is merged into a new one and the column's list holds only the new one, yet the
// view still gives the column for the old item; an item from no column gives nullptr.
TEST(ItemViewTest, OwnerOfAnItemAMergeReplaced) {
    CColumnGroup root;
    root.SetId(-1);
    CRssColumn* column = Column(root, "A", {Item("old")});
    CViewPane view;
    view.SetSelectedEntry(column);
    view.Rebuild();
    CItemRef old = view.GetItems()[0];
    CItemRef merged = Item("old");
    old->SetMergedInto(merged);
    column->SetItems({merged});
    EXPECT_EQ(view.FindColumnOfItem(old.Get()), column);
    EXPECT_EQ(view.FindColumnOfItem(Item("stranger").Get()), nullptr);
}

} // namespace

namespace {

// A web column with one search template, named "s", whose pattern takes a title, holding the given
// records.
CWebColumn* WebColumn(CColumnGroup& parent, int id, std::vector<CWebResultRef> records) {
    auto* column = new CWebColumn;
    column->SetId(id);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("s");
    search->SetPattern("<li>{title}</li>", CWebColumn::kTemplateVersion);
    search->SetResults(std::move(records));
    column->AddSearchTemplate(std::move(search));
    parent.AddChild(column);
    return column;
}

// A web record with its title as the only value, never new.
CWebResultRef Record(const std::string& title, bool unread, bool deleted = false) {
    auto record = std::make_shared<CWebResult>();
    record->Values().push_back(CWebValue{title});
    record->SetUnread(unread);
    record->SetNew(false);
    record->SetDeleted(deleted);
    return record;
}

} // namespace

// Web records go to GetWebItems rather than GetItems, without the deleted one, each entry naming
// its column.
TEST_F(ViewPaneTest, WebRecordsAndAggregateItemsAreCollected) {
    CWebColumn* web =
        WebColumn(*group, 7, {Record("w1", true), Record("w2", false), Record("gone", true, true)});
    CViewPane view;
    view.SetSelectedEntry(web);
    view.Rebuild();
    ASSERT_EQ(view.GetWebItems().size(), 2u); // never a deleted record
    EXPECT_EQ(view.GetWebItems()[0].record->Values()[0].text, "w1");
    EXPECT_EQ(view.GetWebItems()[0].column, web);
    EXPECT_TRUE(view.GetItems().empty());
    EXPECT_TRUE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), "");

    // A running web column is not read.
    web->SetUpdateState(CColumn::RUNNING);
    view.Rebuild();
    EXPECT_TRUE(view.GetWebItems().empty());
    EXPECT_FALSE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), "Feed is Updating");
    web->SetUpdateState(CColumn::IDLE);

    // Templates that found nothing: the page has probably changed.
    CWebColumn* empty = WebColumn(*group, 8, {});
    view.SetSelectedEntry(empty);
    view.Rebuild();
    EXPECT_FALSE(view.HasItemsToShow());
    EXPECT_EQ(view.GetEmptyMessage(), "No Items\nProbably web page was changed and you should "
                                      "update your search pattern");

    // A group with "unread" shows the unread records and items of every kind below it.
    g_Settings.groupItems = CSettings::GroupItemsUnread;
    view.SetSelectedEntry(group);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"a1"}));
    ASSERT_EQ(view.GetWebItems().size(), 1u);
    EXPECT_EQ(view.GetWebItems()[0].record->Values()[0].text, "w1");

    // An aggregate shows what it collected, without its deleted items.
    g_Settings.groupItems = CSettings::GroupItemsAll;
    // The aggregate collects items containing "1" from a and b; the view gives the aggregate as
    // their column, while the aggregate itself gives b as the owner of b1.
    auto* aggregate = new CAggregateColumn;
    aggregate->SetId(9);
    CTextPredicate predicate;
    predicate.SetPattern("1");
    aggregate->SetPredicate(predicate);
    root.AddChild(aggregate);
    aggregate->SetSources({a, b});
    view.SetSelectedEntry(aggregate);
    view.Rebuild();
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(view.FindColumnOfItem(view.GetItems()[0].Get()), aggregate);
    EXPECT_EQ(aggregate->FindOwnerColumn(view.GetItems()[1].Get()), b);
    // Removed before the columns go, so it stops watching them first.
    root.RemoveChild(aggregate);
    delete aggregate;
}

namespace {

// The view's entries in display order: a feed item's title, a record's first value.
std::vector<std::string> Shown(const CItemView& view) {
    // Reads the combined list, which mixes both kinds in display order.
    std::vector<std::string> shown;
    for (const CShownItem& item : view.GetShownItems())
        shown.push_back(item.IsWeb() ? item.Web().record->Values()[0].text
                                     : item.Item()->GetTitle());
    return shown;
}

} // namespace

TEST_F(ViewPaneTest, AGroupThatMixesKindsKeepsColumnOrderAndSortsAcrossThem) {
    // The web column stands between the two RSS columns.
    group->RemoveChild(b);
    CWebResultRef w1 = Record("w1", true);
    w1->SetReceived(700);
    CWebResultRef w2 = Record("w2", false);
    w2->SetNew(false);
    WebColumn(*group, 7, {w1, w2});
    group->AddChild(b);
    view.SetSelectedEntry(group);
    view.Rebuild();
    EXPECT_EQ(Shown(view), (std::vector<std::string>{"a1", "a2", "w1", "w2", "b1"}));
    // The per-kind lists keep the same order.
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"a1", "a2", "b1"}));
    ASSERT_EQ(view.GetWebItems().size(), 2u);
    EXPECT_EQ(view.GetWebItems()[0].record, w1);

    // Unread first is one sort over every kind: new, then unread, then the later received.
    g_Settings.unreadFirst = true;
    a->GetItems()[0]->SetReceived(100);
    w2->SetNew(true);
    view.Rebuild();
    EXPECT_EQ(Shown(view), (std::vector<std::string>{"w2", "w1", "a1", "a2", "b1"}));
    // The first shown entry names the group's second child, the web column, as its column.
    EXPECT_EQ(view.GetShownItems()[0].Web().column, group->GetChildren()[1]);
}
