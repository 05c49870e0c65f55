// The column base and the feed column: due rule, update states, counters and marks, the
// common XML part, and the group operations and entry-kind visitor around them.
#include "columns/ColumnGroup.h"
#include "columns/FeedChannel.h"
#include "columns/FeedUpdate.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"
#include "tests/columns/TestColumn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

CItemRef Item(bool unread, bool isNew, bool deleted, bool keep = false) {
    CItemRef item = MakeItem();
    item->SetUnread(unread);
    item->SetNew(isNew);
    item->SetDeleted(deleted);
    item->SetKeep(keep);
    return item;
}

} // namespace

TEST(Column, DueRule) {
    CTestColumn column;
    struct Case {
        std::int32_t period;
        UnixTime32 last;
        UnixTime32 now;
        bool due;
    } cases[] = {
        {0, 0, 1000, false},        {0, 1, 1000000, false},  {60, 0, 1000, true},
        {60, -5, 1000, true},       {60, 1000, 1060, false}, {60, 1000, 1061, true},
        {10800, 1000, 5000, false},
    };
    for (const Case& c : cases) {
        column.SetPeriod(c.period);
        column.SetLastUpdateTime(c.last);
        EXPECT_EQ(column.IsUpdateDue(c.now), c.due) << c.period << " " << c.last << " " << c.now;
    }
}

TEST(Column, UpdateStates) {
    CTestColumn column;
    EXPECT_FALSE(column.IsUpdating());
    column.SetUpdateState(CColumn::QUEUED);
    EXPECT_TRUE(column.IsUpdating());
    column.Update();
    EXPECT_EQ(column.GetUpdateState(), CColumn::RUNNING);
    column.OnUpdateDone(0);
    EXPECT_EQ(column.GetUpdateState(), CColumn::DONE);
    EXPECT_FALSE(column.HasError());
    EXPECT_GT(column.GetLastUpdateTime(), 1600000000);
    column.Update();
    column.OnUpdateDone(4);
    EXPECT_EQ(column.GetLastResult(), 4);
    EXPECT_TRUE(column.HasError());
    column.Update();
    column.OnUpdateDone(0); // a good update leaves the error mark for the user to clear
    EXPECT_TRUE(column.HasError());
    column.CancelUpdate();
    EXPECT_EQ(column.GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column.GetLastResult(), 0);
}

TEST(FeedColumn, ConstructionTakesTheDefaults) {
    CFeedColumn::Defaults saved = CFeedColumn::GetDefaults();
    CFeedColumn::Defaults d;
    d.period = 1234;
    d.archiveEnabled = true;
    d.archiveType = 0;
    d.archiveDepth = 9;
    CFeedColumn::SetDefaults(d);
    CTestColumn column;
    CFeedColumn::SetDefaults(saved);
    EXPECT_EQ(column.GetPeriod(), 1234);
    EXPECT_TRUE(column.GetArchiveEnabled());
    EXPECT_EQ(column.GetArchiveType(), 0);
    EXPECT_EQ(column.GetArchiveDepth(), 9);
    EXPECT_FALSE(column.GetUpdateOnStart());
    EXPECT_TRUE(column.GetSound());
    EXPECT_EQ(column.GetViewMode(), 2);
}

TEST(FeedColumn, CountersAndMarks) {
    CTestColumn column;
    column.SetItems({Item(true, true, false), Item(true, false, true), Item(false, true, false),
                     Item(false, false, false, true)});
    column.OnHint(21);
    EXPECT_EQ(column.GetNewCount(), 2);
    EXPECT_EQ(column.GetUnreadCount(), 1); // a deleted item is never counted, not even unread
    EXPECT_EQ(column.GetNewCount(), 2);
    EXPECT_EQ(column.GetItemCount(), 3);

    column.MarkAllRead();
    EXPECT_EQ(column.GetUnreadCount(), 0);
    EXPECT_EQ(column.CountUnread(), 0);
    // Only items that are not deleted are marked unread, and count.
    column.MarkAllUnread();
    EXPECT_EQ(column.GetUnreadCount(), 3);
    EXPECT_FALSE(column.GetItems()[1]->IsUnread());

    column.ClearNewFlags();
    EXPECT_EQ(column.GetNewCount(), 0);
    EXPECT_EQ(column.CountNew(), 0);

    column.DeleteAllItems(); // the kept item stays visible and counted
    EXPECT_EQ(column.GetItemCount(), 1);
    // Unread never stands above the total afterwards.
    EXPECT_EQ(column.GetUnreadCount(), 1);
    EXPECT_EQ(column.GetNewCount(), 0);
    std::vector<CItemRef> items = column.GetItems();
    EXPECT_FALSE(items[0]->IsUnread());
    EXPECT_TRUE(items[3]->IsKeep());
    EXPECT_FALSE(items[3]->IsDeleted());
    EXPECT_TRUE(items[3]->IsUnread());

    column.GetItems()[3]->SetUnread(false);
    column.OnHint(27);
    EXPECT_EQ(column.GetUnreadCount(), 0);
    EXPECT_TRUE(column.HasItem(items[1].Get()));
    CItemRef other = MakeItem();
    EXPECT_FALSE(column.HasItem(other.Get()));
}

// A file written before deleted items were kept read holds items both deleted and unread: they
// load without being counted, Mark All Unread leaves every deleted item read (those of the old
// file too), and what it writes back holds none of them unread. Every road that counts agrees: the
// stored counters, a recount and the hints.
TEST(FeedColumn, DeletedItemsAreNeverCountedNorMarkedUnread) {
    struct Case {
        const char* name;
        void (*mark)(CTestColumn&);
        int unread;
        bool leavesNoDeletedUnread;
    };
    const Case cases[] = {
        {"loaded as it is", [](CTestColumn&) {}, 1, false},
        {"mark all unread", [](CTestColumn& c) { c.MarkAllUnread(); }, 2, true},
        {"mark all read, then unread",
         [](CTestColumn& c) {
             c.MarkAllRead();
             c.MarkAllUnread();
         },
         2, true},
        {"every shown item changed unread",
         [](CTestColumn& c) {
             c.ChangeItems(c.GetItems(), [](CFeedItem& item) {
                 if (!item.IsDeleted())
                     item.SetUnread(true);
             });
         },
         2, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        CTestColumn written;
        written.SetItems({Item(true, false, true), Item(true, true, true),
                          Item(false, false, false), Item(true, false, false),
                          Item(false, false, true)});
        CMemoryArchiveStream out;
        {
            CArchive ar(out, CArchive::Storing);
            written.Serialize(ar);
        }
        CTestColumn column;
        CMemoryArchiveStream in(out.Bytes());
        {
            CArchive ar(in, CArchive::Loading);
            column.Serialize(ar);
        }
        EXPECT_EQ(column.GetUnreadCount(), 1);
        EXPECT_EQ(column.GetNewCount(), 0);
        EXPECT_EQ(column.GetItemCount(), 2);
        one.mark(column);
        for (int hint : {0, 21, 27}) {
            if (hint)
                column.OnHint(hint);
            EXPECT_LE(column.GetUnreadCount(), column.GetItemCount());
            EXPECT_EQ(column.GetUnreadCount(), column.CountUnread());
        }
        EXPECT_EQ(column.GetUnreadCount(), one.unread);
        if (one.leavesNoDeletedUnread) {
            CMemoryArchiveStream again;
            {
                CArchive ar(again, CArchive::Storing);
                column.Serialize(ar);
            }
            CTestColumn reloaded;
            CMemoryArchiveStream back(again.Bytes());
            CArchive ar(back, CArchive::Loading);
            reloaded.Serialize(ar);
            for (const CItemRef& item : reloaded.GetItems())
                EXPECT_FALSE(item->IsDeleted() && item->IsUnread());
        }
    }
}

// Marking many items at once marks each of them and every copy a merge made of it, under one
// hold of the lock, and the counts follow at once.
TEST(FeedColumn, ChangeItemsMarksEveryItemAndItsCopies) {
    CTestColumn column;
    std::vector<CItemRef> first;
    for (int i = 0; i < 6; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle("item " + std::to_string(i));
        item->SetLink("http://example.org/" + std::to_string(i));
        first.push_back(item);
    }
    column.SetItems(first);
    // A merge replaces every item by a fresh copy; the view still holds the old ones.
    CFeedChannel fresh;
    for (const CItemRef& old : first)
        fresh.Items().push_back(old->Clone());
    FoldChannelItems(column, fresh);
    ASSERT_EQ(column.GetUnreadCount(), 6);
    column.ChangeItems({first[0], first[2], first[4]},
                       [](CFeedItem& item) { item.SetUnread(false); });
    EXPECT_EQ(column.GetUnreadCount(), 3);
    const std::vector<CItemRef> items = column.GetItems();
    ASSERT_EQ(items.size(), 6u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->IsUnread(), i % 2 == 1) << i;
}

// The user marks items (read, flagged, kept, deleted) on the user-interface thread while
// updates merge fresh copies of the same items on a worker: every mark must survive, whether
// it came before a merge (and is carried over), during one (and waits), or after one on a
// reference the view took before it (and follows the item to its new copy).
TEST(FeedColumn, MarksMadeWhileUpdatesMergeAreNeverLost) {
    constexpr int kItems = 64;
    auto title = [](int i) { return "item " + std::to_string(i); };
    for (int round = 0; round < 8; ++round) {
        CTestColumn column;
        // Records deep enough that items missing from a feed stay (as clones).
        column.SetArchive(true, 1, 10 * kItems);
        std::vector<CItemRef> first;
        for (int i = 0; i < kItems; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle(title(i));
            item->SetLink("http://example.org/" + std::to_string(i));
            first.push_back(item);
        }
        column.SetItems(first);

        std::atomic<bool> marking{true};
        std::atomic<int> merges{0};
        std::thread updates([&] {
            for (int n = 0; marking.load() || n < 3; ++n) {
                CFeedChannel fresh;
                for (int i = 0; i < kItems; ++i) {
                    // Every third merge leaves some items out of the feed.
                    if (n % 3 == 2 && i % 5 == 0)
                        continue;
                    CItemRef item = MakeItem();
                    item->SetTitle(title(i));
                    item->SetLink("http://example.org/" + std::to_string(i));
                    fresh.Items().push_back(item);
                }
                FoldChannelItems(column, fresh);
                merges.fetch_add(1);
            }
        });
        while (merges.load() == 0)
            std::this_thread::yield();
        for (int i = 0; i < kItems; ++i) {
            // A reference as a view holds it: possibly from before the last merge.
            const std::vector<CItemRef> shown = column.GetItems();
            CItemRef item;
            for (const CItemRef& one : shown) {
                if (one->GetTitle() == title(i))
                    item = one;
            }
            ASSERT_TRUE(item);
            column.ChangeItem(item, [i](CFeedItem& it) {
                switch (i % 4) {
                case 0:
                    it.SetUnread(false);
                    break;
                case 1:
                    it.SetFlagged(true);
                    break;
                case 2:
                    it.SetKeep(true);
                    break;
                default:
                    it.SetDeleted(true);
                    break;
                }
            });
            if (i % 8 == 0)
                std::this_thread::yield();
        }
        marking.store(false);
        updates.join();

        const std::vector<CItemRef> items = column.GetItems();
        ASSERT_EQ(items.size(), static_cast<std::size_t>(kItems));
        for (const CItemRef& item : items) {
            const int i = std::stoi(item->GetTitle().substr(5));
            SCOPED_TRACE(item->GetTitle());
            EXPECT_EQ(item->IsUnread(), i % 4 != 0);
            EXPECT_EQ(item->IsFlagged(), i % 4 == 1);
            EXPECT_EQ(item->IsKeep(), i % 4 == 2);
            EXPECT_EQ(item->IsDeleted(), i % 4 == 3);
        }
        // The deleted quarter is not counted, though the change left it marked unread.
        EXPECT_EQ(column.GetUnreadCount(), kItems / 2);
    }
}

// A view keeps an old item (the last search's results, a list not yet refreshed) while its
// column goes on updating. Whichever way the item lives on (a fresh copy from the feed, a
// clone the user kept, a clone the archive rule keeps), the copies between the kept one and
// the column's current one are freed: the memory the kept item holds does not grow with the
// updates. The kept item still finds its current copy, and a mark made on it reaches it.
TEST(FeedColumn, AnOldItemAViewKeepsHoldsNoCopiesOfIt) {
    enum class Path { InTheFeed, KeptByTheUser, KeptByTheArchive };
    for (const Path path : {Path::InTheFeed, Path::KeptByTheUser, Path::KeptByTheArchive}) {
        SCOPED_TRACE(static_cast<int>(path));
        constexpr int kUpdates = 12;
        CTestColumn column;
        column.SetArchive(path == Path::KeptByTheArchive, 1, 10);
        auto build = [](const std::string& title) {
            CItemRef item = MakeItem();
            item->SetTitle(title);
            item->SetLink("http://example.org/" + title);
            return item;
        };
        auto current = [&column]() {
            for (const CItemRef& item : column.GetItems())
                if (item->GetTitle() == "watched")
                    return item;
            return CItemRef();
        };
        CItemRef kept = build("watched");
        kept->SetKeep(path == Path::KeptByTheUser);
        column.SetItems({kept, build("other")});

        std::vector<CItemRef> between; // copies the test holds, to see who else holds them
        for (int n = 0; n < kUpdates; ++n) {
            CFeedChannel fresh;
            if (path == Path::InTheFeed)
                fresh.Items().push_back(build("watched"));
            fresh.Items().push_back(build("other"));
            FoldChannelItems(column, fresh);
            if (n % 4 == 1)
                between.push_back(current());
        }
        const CItemRef now = current();
        ASSERT_TRUE(now);
        ASSERT_NE(now, kept);
        for (const CItemRef& copy : between) {
            ASSERT_TRUE(copy);
            if (copy != now) {
                EXPECT_EQ(copy.UseCount(), 1) << "an earlier copy holds a later one alive";
            }
        }
        between.clear();

        std::vector<const CFeedItem*> successors;
        column.SuccessorsOf(*kept, successors, 64);
        ASSERT_EQ(successors.size(), 1u) << "the copies between were kept alive";
        EXPECT_EQ(successors.front(), now.Get());
        EXPECT_TRUE(column.HoldsSuccessorOf(*kept));
        EXPECT_EQ(now.UseCount(), 2) << "only the column's list and this test hold it";

        const int unread = column.GetUnreadCount();
        column.ChangeItem(kept, [](CFeedItem& item) { item.SetUnread(false); });
        EXPECT_FALSE(now->IsUnread());
        EXPECT_EQ(column.GetUnreadCount(), unread - 1);
    }
}

TEST(FeedColumn, AnyFieldQueries) {
    CTestColumn column;
    EXPECT_FALSE(column.HasAnyTitle());
    CItemRef item = MakeItem();
    item->SetComments("http://example.com/c");
    column.AddItem(item);
    EXPECT_TRUE(column.HasAnyComments());
    EXPECT_FALSE(column.HasAnyLink());
    EXPECT_FALSE(column.HasAnyDescription());
}

TEST(Column, CommonXmlAndSettingsCopy) {
    CTestColumn column;
    column.SetPeriod(3 * 3600 + 5 * 60 + 7);
    column.SetSound(true);
    column.SetUpdateOnStart(false);
    column.SetPopup(true);
    std::string xml;
    column.WriteXml(xml, 2);
    EXPECT_EQ(xml, "\t\t<period>03:05:07</period>\n\t\t<sound>true</sound>\n"
                   "\t\t<updateonstart>false</updateonstart>\n\t\t<popup>true</popup>\n");
    column.SetPeriod(0);
    xml.clear();
    column.WriteXml(xml, 0);
    EXPECT_EQ(xml.find("period"), std::string::npos);

    column.SetTitle("t");
    column.SetId(42);
    column.SetViewMode(5);
    column.SetLastChangeTime(77);
    CTestColumn copy;
    copy.CopySettingsFrom(column);
    EXPECT_EQ(copy.GetTitle(), "t");
    EXPECT_EQ(copy.GetId(), 42);
    EXPECT_EQ(copy.GetViewMode(), 5);
    EXPECT_EQ(copy.GetLastChangeTime(), 77);
    EXPECT_FALSE(copy.GetUpdateOnStart());

    // Each keeps its own update state, whichever side is busy.
    column.SetUpdateState(CColumn::RUNNING);
    CTestColumn fresh;
    fresh.CopySettingsFrom(column);
    EXPECT_EQ(fresh.GetUpdateState(), CColumn::IDLE);
    EXPECT_FALSE(fresh.IsUpdating());
    copy.SetUpdateState(CColumn::QUEUED);
    column.SetUpdateState(CColumn::IDLE);
    copy.CopySettingsFrom(column);
    EXPECT_EQ(copy.GetUpdateState(), CColumn::QUEUED);
}

TEST(ColumnGroup, IdsWalksAndMoves) {
    CColumnGroup root;
    auto* g = new CColumnGroup;
    g->SetId(1);
    g->SetTitle("zeta");
    auto* a = new CTestColumn;
    a->SetId(2);
    a->SetTitle("b-col");
    auto* b = new CTestColumn;
    b->SetId(4);
    b->SetTitle("a-col");
    g->AddChild(a);
    root.AddChild(g);
    root.AddChild(b);
    auto* h = new CColumnGroup;
    h->SetId(7);
    h->SetTitle("alpha");
    root.InsertChild(h, g);

    std::uint32_t max = 0;
    root.UpdateMaxId(max);
    EXPECT_EQ(max, 7u);
    EXPECT_EQ(root.FindById(4), b);
    EXPECT_EQ(root.FindById(3), nullptr);
    EXPECT_EQ(root.FindById(-1), &root);
    EXPECT_TRUE(root.Contains(a));
    EXPECT_FALSE(g->Contains(b));
    EXPECT_EQ(a->GetParent(), g);

    std::vector<CTreeEntry*> columns;
    root.CollectColumns(columns);
    EXPECT_EQ(columns, (std::vector<CTreeEntry*>{a, b}));
    std::vector<CColumnGroup*> groups;
    root.CollectGroups(groups);
    EXPECT_EQ(groups, (std::vector<CColumnGroup*>{h, g}));
    std::vector<CTreeEntry*> sorted;
    root.CollectColumnsSorted(sorted);
    EXPECT_EQ(sorted, (std::vector<CTreeEntry*>{a, b})); // groups' columns first
    EXPECT_EQ(root.FindFirstColumn(), a);
    EXPECT_EQ(root.GetNextChild(nullptr), h);
    EXPECT_EQ(root.GetNextChild(g), b);
    EXPECT_EQ(root.GetNextChild(b), nullptr);

    EXPECT_TRUE(root.MoveChild(b, h));
    EXPECT_EQ(root.GetChildren().front(), b);
    EXPECT_FALSE(root.MoveChild(a, h)); // not a child of root
    EXPECT_FALSE(root.InsertChild(nullptr, h));

    auto* replacement = new CTestColumn;
    root.ReplaceChild(b, replacement);
    EXPECT_EQ(replacement->GetId(), 4);
    EXPECT_EQ(root.GetChildren().front(), replacement);
    delete b;
    root.RemoveChild(h);
    delete h;
    EXPECT_EQ(root.GetChildren().size(), 2u);
}

TEST(ItemEventLists, AcceptOffersEachKindToItsList) {
    struct Collector {
        std::vector<CTreeEntry*> seen;
        void Take(CTreeEntry* e) { seen.push_back(e); }
    } groups, columns;
    CColumnGroup root;
    auto* g = new CColumnGroup;
    auto* c = new CTestColumn;
    g->AddChild(c);
    root.AddChild(g);
    CItemEventLists lists;
    lists.Add(CItemEventLists::GROUPS, &groups, &Collector::Take);
    lists.Add(CItemEventLists::RSS_COLUMNS, &columns, &Collector::Take);
    root.Accept(lists);
    EXPECT_EQ(groups.seen, (std::vector<CTreeEntry*>{&root, g}));
    EXPECT_EQ(columns.seen, (std::vector<CTreeEntry*>{c}));
    EXPECT_EQ(lists.Count(CItemEventLists::GROUPS), 1u);
    lists.ClearAll();
    EXPECT_EQ(lists.Count(CItemEventLists::GROUPS), 0u);
    root.Accept(lists);
    EXPECT_EQ(columns.seen.size(), 1u);
}
