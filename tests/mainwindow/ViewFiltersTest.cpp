// The view filters: the item predicates (ages, read state, flags, deleted items), the nine
// filters with their titles and commands, and the search view that collects their items
// from every column (leaving running columns alone).
#include "mainwindow/FilterViewPane.h"
#include "mainwindow/ViewFilters.h"
#include "mainwindow/ViewPane.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixed "now" that every item's received time is measured back from, and that the age
// predicates read through FixedClock.
constexpr UnixTime32 kNow = 1700000000;

UnixTime32 FixedClock() {
    return kNow;
}

// Installs the fixed clock for as long as the scope lives and puts back nullptr when it ends, so
// age checks outside the scope never see kNow.
struct ClockScope {
    ClockScope() { CAgePredicate::SetClock(&FixedClock); }
    ~ClockScope() { CAgePredicate::SetClock(nullptr); }
};

struct ItemSpec {
    const char* title;
    // Subtracted from kNow to give the received time, so a negative age puts the item in the
    // future.
    UnixTime32 age; // seconds before now
    bool unread;
    bool flagged;
    bool deleted;
};

// Builds one feed item carrying all five fields of the spec.
CItemRef Item(const ItemSpec& spec) {
    CItemRef item = MakeItem();
    item->SetTitle(spec.title);
    item->SetReceived(kNow - spec.age);
    item->SetUnread(spec.unread);
    item->SetFlagged(spec.flagged);
    item->SetDeleted(spec.deleted);
    return item;
}

std::vector<std::string> Titles(const std::vector<CItemRef>& items) {
    std::vector<std::string> titles;
    for (const CItemRef& item : items)
        titles.push_back(item->GetTitle());
    return titles;
}

// Two feeds under one root group: a holds items from 60 to 90000 seconds old, among them a deleted
// flagged one, and b holds items just under an hour, just under a day and exactly a day old.
class ViewFiltersTest : public ::testing::Test {
protected:
    ViewFiltersTest() {
        a = new CRssColumn;
        a->SetItems(
            {Item({"fresh", 60, true, false, false}), Item({"fresh-read", 120, false, true, false}),
             Item({"half-hour", 1800, true, false, false}), Item({"gone", 10, true, true, true}),
             Item({"old-flagged", 90000, false, true, false})});
        root.AddChild(a);
        b = new CRssColumn;
        b->SetItems({Item({"b-hour", 3599, true, false, false}),
                     Item({"b-day", 86399, false, false, false}),
                     Item({"b-exactly-day", 86400, true, false, false})});
        root.AddChild(b);
    }
    // Collected afresh from the root on each call, so the filter view sees state changes such as a
    // column starting to run.
    std::vector<CTreeEntry*> Columns() const {
        std::vector<CTreeEntry*> columns;
        root.CollectColumns(columns);
        return columns;
    }
    // Filters with a predicate show the items it matches; the latest-unread filters have none and
    // show latestCount newest unread items instead. The result is the titles in shown order.
    std::vector<std::string> Filter(int index) {
        ViewFilterSpec spec;
        EXPECT_TRUE(filters.Get(index, spec));
        if (spec.predicate)
            view.ShowMatching(*spec.predicate);
        else
            view.ShowLatestUnread(spec.latestCount);
        return Titles(view.GetItems());
    }

    ClockScope clock;
    CColumnGroup root;
    CRssColumn* a;
    CRssColumn* b;
    CViewFilters filters;
    // The view gets its columns only through this callback, which reads root each time it is
    // called.
    CFilterViewPane view{[this] { return Columns(); }};
};

} // namespace

TEST_F(ViewFiltersTest, EachFilterCollectsItsItemsFromEveryColumn) {
    using V = std::vector<std::string>;
    // Fifteen minutes: fresh (60 s) and fresh-read (120 s) pass, half-hour (1800 s) does not, and
    // gone is left out because it is deleted.
    EXPECT_EQ(Filter(0), (V{"fresh", "fresh-read"}));
    // One hour: b-hour at 3599 seconds is still inside, the 86399-second item is not.
    EXPECT_EQ(Filter(1), (V{"fresh", "fresh-read", "half-hour", "b-hour"}));
    // One day: b-day at 86399 seconds passes, while b-exactly-day at 86400 and old-flagged at
    // 90000 do not, so the bound is exclusive.
    EXPECT_EQ(Filter(2), (V{"fresh", "fresh-read", "half-hour", "b-hour", "b-day"}));
    // Unread within fifteen minutes: fresh-read is read and gone is deleted, leaving only fresh.
    EXPECT_EQ(Filter(3), (V{"fresh"}));
    // Unread within an hour adds half-hour and b-hour.
    EXPECT_EQ(Filter(4), (V{"fresh", "half-hour", "b-hour"}));
    // Unread within a day gives the same three, since b-day is read and b-exactly-day sits exactly
    // on the bound.
    EXPECT_EQ(Filter(5), (V{"fresh", "half-hour", "b-hour"}));
    // The latest unread, newest first, never a deleted one.
    EXPECT_EQ(Filter(6), (V{"fresh", "half-hour", "b-hour", "b-exactly-day"}));
    // The flag alone decides, whatever the age and read state (a deleted item too).
    EXPECT_EQ(Filter(8), (V{"fresh-read", "gone", "old-flagged"}));
    // The last filter shown (flagged) leaves the view holding items, its first one, fresh-read,
    // found in column a.
    EXPECT_TRUE(view.HasItemsToShow());
    EXPECT_TRUE(view.ShowsColumn(a));
    EXPECT_EQ(view.FindColumnOfItem(view.GetItems()[0].Get()), a);
}

// Indexes 0 to 5 and 8 carry predicates; 6 and 7 have none and carry latest counts of 10 and 100.
// Get returns false for any index outside 0 to 8.
TEST_F(ViewFiltersTest, FilterTitlesCountsAndIndexes) {
    struct Case {
        int index;
        int title;
        bool predicate;
        std::size_t latest;
    } const cases[] = {
        {0, 457, true, 0},   {1, 458, true, 0},    {2, 459, true, 0},
        {3, 460, true, 0},   {4, 461, true, 0},    {5, 462, true, 0},
        {6, 466, false, 10}, {7, 467, false, 100}, {8, 579, true, 0},
    };
    for (const Case& c : cases) {
        ViewFilterSpec spec;
        ASSERT_TRUE(filters.Get(c.index, spec)) << c.index;
        EXPECT_EQ(spec.titleTextId, c.title);
        EXPECT_EQ(spec.predicate != nullptr, c.predicate);
        EXPECT_EQ(spec.latestCount, c.latest);
    }
    ViewFilterSpec spec;
    EXPECT_FALSE(filters.Get(9, spec));
    EXPECT_FALSE(filters.Get(-1, spec));
}

// A filter's menu command and its accelerator give the same index; commands that are not filters
// give -1.
TEST(ViewFilterCommands, MenuAndAcceleratorIdsGiveTheirIndex) {
    struct Case {
        unsigned id;
        int index;
    } const cases[] = {
        {ID_FILTER_ALL_15_MINUTES, 0}, {ID_FILTER_UNREAD_DAY, 5}, {ID_FILTER_LATEST_100_UNREAD, 7},
        {ID_FILTER_FLAGGED, 8},        {ID_ACCEL_FILTER_0, 0},    {ID_ACCEL_FILTER_7, 7},
        {ID_ACCEL_FILTER_8, 8},        {ID_FIND_ITEMS, -1},       {ID_ACCEL_TEXT_LARGER, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewFilterIndexOfCommand(c.id), c.index) << c.id;
}

// With b running, the hour filter drops b-hour and the view stops showing b.
TEST_F(ViewFiltersTest, RunningColumnsAreLeftOutAndHintsRebuild) {
    b->SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(Filter(1), (std::vector<std::string>{"fresh", "fresh-read", "half-hour"}));
    EXPECT_FALSE(view.ShowsColumn(b));
    // A finished update or changed items of any feed concern the view; other hints do not.
    EXPECT_TRUE(view.ConcernsHint(25, b));
    EXPECT_TRUE(view.ConcernsHint(21, a));
    EXPECT_FALSE(view.ConcernsHint(24, a));
    EXPECT_FALSE(view.ConcernsHint(21, &root));
    b->SetUpdateState(CColumn::IDLE);
    // Rebuild reads the columns again, so b comes back once it is idle.
    view.Rebuild();
    EXPECT_TRUE(view.ShowsColumn(b));

    // Clear makes the view inactive and empty, so no hint concerns it and it shows the plain empty
    // text.
    view.Clear();
    EXPECT_FALSE(view.IsActive());
    EXPECT_TRUE(view.GetItems().empty());
    EXPECT_FALSE(view.ConcernsHint(21, a));
    EXPECT_EQ(view.GetEmptyMessage(), "No Items");
}

// By default "hour" is found anywhere in a title, in both columns.
TEST_F(ViewFiltersTest, TextSearchFindsTitlesOfEveryColumn) {
    CTextPredicate text;
    text.SetPattern("hour");
    view.ShowTextMatches(text);
    EXPECT_EQ(Titles(view.GetItems()), (std::vector<std::string>{"half-hour", "b-hour"}));
    // With the first option set, "fresh" no longer matches "fresh-read".
    text.SetOptions(true, false, false);
    text.SetPattern("fresh");
    view.ShowTextMatches(text);
    EXPECT_EQ(Titles(view.GetItems()), (std::vector<std::string>{"fresh"}));
}

// Once the user leaves the search for another view, its results go: a search kept the old
// copies of every item it found alive for as long as the program ran. Shown again (a new
// search, or the same view chosen again) it holds what it found.
TEST_F(ViewFiltersTest, LeavingTheSearchLetsGoOfWhatItFound) {
    // A second pane to switch to, so the search view stops being the current one.
    CViewPane feeds;
    CTextPredicate text;
    text.SetPattern("hour");
    SetCurrentViewPane(&view);
    view.ShowTextMatches(text);
    ASSERT_EQ(view.GetItems().size(), 2u);
    const CItemRef found = view.GetItems().front();
    // The use count while the search holds the item; a drop by exactly one proves the view let go
    // of its reference.
    const long held = found.UseCount();
    SetCurrentViewPane(&view);
    EXPECT_EQ(view.GetItems().size(), 2u) << "the search is still the view shown";
    SetCurrentViewPane(&feeds);
    EXPECT_TRUE(view.GetItems().empty());
    EXPECT_EQ(found.UseCount(), held - 1);
    EXPECT_FALSE(view.IsActive());
    EXPECT_FALSE(view.ConcernsHint(21, a));
    SetCurrentViewPane(&view);
    view.ShowTextMatches(text);
    EXPECT_EQ(view.GetItems().size(), 2u);
    // Setting no current view at all releases the results too.
    SetCurrentViewPane(nullptr);
    EXPECT_TRUE(view.GetItems().empty());
}

// The predicates on their own: the hour bound is exclusive (3600 seconds fails, a future time
// passes), unread 1 and 0 test the read state, a deleted item matches none of them, and a combined
// predicate needs both parts, with a null second part leaving only the first.
TEST(ItemPredicates, AgesReadStateAndCombination) {
    ClockScope clock;
    // The column argument every Matches call takes; here just an empty group.
    CColumnGroup column;
    const CAgePredicate hour(3600);
    const CUnreadStatePredicate unread(1);
    const CUnreadStatePredicate read(0);
    const CCombinedPredicate unreadHour(std::make_unique<CUnreadStatePredicate>(1),
                                        std::make_unique<CAgePredicate>(3600));
    const CCombinedPredicate unreadOnly(std::make_unique<CUnreadStatePredicate>(1), nullptr);
    struct Case {
        ItemSpec item;
        bool hour, unread, read, unreadHour, unreadOnly;
    } const cases[] = {
        {{"new", 0, true, false, false}, true, true, false, true, true},
        {{"edge", 3600, true, false, false}, false, true, false, false, true},
        {{"just-in", 3599, false, false, false}, true, false, true, false, false},
        {{"future", -100, true, false, false}, true, true, false, true, true},
        {{"deleted", 5, true, false, true}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const CItemRef item = Item(c.item);
        EXPECT_EQ(hour.Matches(*item, column), c.hour) << c.item.title;
        EXPECT_EQ(unread.Matches(*item, column), c.unread) << c.item.title;
        EXPECT_EQ(read.Matches(*item, column), c.read) << c.item.title;
        EXPECT_EQ(unreadHour.Matches(*item, column), c.unreadHour) << c.item.title;
        EXPECT_EQ(unreadOnly.Matches(*item, column), c.unreadOnly) << c.item.title;
    }
}
