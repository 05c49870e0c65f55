// Aggregate columns: what they collect and when they collect it again, their counts, their
// record and column-file element, removal of a source, and a stress run with two update
// workers feeding two sources while the user-interface thread reads the aggregate (run it
// under ThreadSanitizer with scripts/tsan.sh).
#include "columns/AggregateColumn.h"
#include "columns/EntryWatcher.h"
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/FeedItem.h"
#include "columns/FeedUpdate.h"
#include "columns/RssColumn.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveExeption.h"
#include "foundation/EventRegistry.h"
#include "foundation/MemoryArchiveStream.h"
#include "tests/columns/WebRecords.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

// Builds a fresh item from a title and a description. The description defaults to empty, so most
// tests match on titles alone.
CItemRef Item(const std::string& title, const std::string& content = std::string()) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetDescription(content);
    return item;
}

// An RSS column whose "update" is a worker that keeps replacing its items with one of two
// lists, announcing each rebuild as the update road does.
class CBusyColumn : public CRssColumn {
public:
    // firstMatches and secondMatches are the numbers of "match" items in the two lists the worker
    // alternates between. The column starts with list 0, so the aggregate has something to collect
    // before Update runs.
    CBusyColumn(const std::string& title, int firstMatches, int secondMatches)
        : m_counts{firstMatches, secondMatches} {
        SetTitle(title);
        SetItems(MakeList(0));
    }
    // Cancelling joins the worker before the members it uses are destroyed, so deleting the column
    // mid-run leaves no thread reading its freed state.
    ~CBusyColumn() override { CancelUpdate(); }

    // Each list holds m_counts[variant] titles containing "match" and three titles that do not.
    // With the "match" pattern only the first part is collected: alpha, built with (3, 5),
    // contributes 3 or 5 items depending on the round.
    std::vector<CItemRef> MakeList(int variant) const {
        std::vector<CItemRef> items;
        for (int i = 0; i < m_counts[variant]; ++i)
            items.push_back(Item(GetOwnTitle() + " match " + std::to_string(i)));
        for (int i = 0; i < 3; ++i)
            items.push_back(Item(GetOwnTitle() + " other " + std::to_string(i)));
        return items;
    }
    void Update() override {
        SetUpdateState(RUNNING);
        // m_stop is cleared before the thread starts, so a column updated again after CancelUpdate
        // gets a worker that loops instead of one that exits at once.
        m_stop = false;
        m_worker = std::thread([this] {
            // Even rounds install list 0 and odd rounds list 1, and every rebuild is announced.
            // The aggregate therefore recollects from this worker thread while the test thread
            // reads it.
            for (int round = 0; !m_stop; ++round) {
                SetItems(MakeList(round % 2));
                AnnounceItemList(*this);
                // The round is counted after the announcement, so Rounds() tells the test how many
                // announcements have completed.
                ++m_rounds;
            }
        });
    }
    void CancelUpdate() override {
        m_stop = true;
        if (m_worker.joinable())
            m_worker.join();
        SetUpdateState(IDLE);
    }
    // Read from the test thread while the worker increments it; both sides go through the atomic.
    int Rounds() const { return m_rounds.load(); }
    const int m_counts[2];

private:
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_rounds{0};
};

// Adds a plain RSS column titled "c" plus its id, holding the given items, to the group and
// returns it. The group keeps the pointer, so tests delete a column only after removing it from
// the tree.
CRssColumn* Rss(CColumnGroup& group, std::int32_t id, std::vector<CItemRef> items) {
    auto* column = new CRssColumn;
    column->SetId(id);
    column->SetTitle("c" + std::to_string(id));
    column->SetItems(std::move(items));
    group.AddChild(column);
    return column;
}

// Every aggregate made here gets id 100 and a predicate with at most the unread-only option set.
// It collects nothing until SetSources is called.
CAggregateColumn* Aggregate(CColumnGroup& group, const std::string& pattern, bool unreadOnly) {
    auto* aggregate = new CAggregateColumn;
    aggregate->SetId(100);
    CTextPredicate predicate;
    predicate.SetPattern(pattern);
    predicate.SetOptions(unreadOnly, false, false);
    aggregate->SetPredicate(predicate);
    group.AddChild(aggregate);
    return aggregate;
}

// Returns every column in the tree, including the aggregate itself once it has been added; this is
// the list the tests pass to SetSources.
std::vector<CTreeEntry*> Columns(CColumnTree& tree) {
    std::vector<CTreeEntry*> columns;
    tree.GetRoot().CollectColumns(columns);
    return columns;
}

// Stores one record in memory and returns its bytes. The loading tests read the entry type that
// begins the record before calling Load.
std::string Store(CAggregateColumn& column) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    column.Store(ar);
    return stream.Bytes();
}

} // namespace

TEST(AggregateColumn, CollectsMatchingItemsAndRebuildsOnUpdate) {
    CColumnTree tree;
    // Column a matches twice: "Linux news" by title and the third item by its content. Column b's
    // "LINUX" adds 1. Column 3's only item is deleted. That gives 3 in all.
    CRssColumn* a = Rss(tree.GetRoot(), 1,
                        {Item("Linux news"), Item("other"), Item("x", "<p>about linux</p>")});
    CRssColumn* b = Rss(tree.GetRoot(), 2, {Item("LINUX"), Item("nothing")});
    std::vector<CItemRef> deleted{Item("linux deleted")};
    deleted[0]->SetDeleted(true);
    Rss(tree.GetRoot(), 3, deleted);
    CAggregateColumn* aggregate = Aggregate(tree.GetRoot(), "linux", false);
    aggregate->SetSources(Columns(tree));
    // Titles in any case, the content when the title does not match; never deleted items.
    EXPECT_EQ(aggregate->GetItemCount(), 3);
    EXPECT_EQ(aggregate->GetUnreadCount(), 3);
    EXPECT_TRUE(aggregate->IsWatching(a));
    // Column 3 contributes no live item, and the aggregate is expected not to watch it.
    EXPECT_FALSE(aggregate->IsWatching(tree.GetRoot().FindById(3)));
    const CItemRef second = b->GetItems()[0];
    EXPECT_TRUE(aggregate->HasItem(second.Get()));
    EXPECT_EQ(aggregate->FindOwnerColumn(second.Get()), b);
    EXPECT_EQ(aggregate->FindOwnerColumn(deleted[0].Get()), nullptr);
    // The tree's search for an item's column passes aggregates over.
    EXPECT_EQ(tree.FindColumnOfItem(second.Get()), b);

    // The source's next update replaces its collection.
    a->SetItems({Item("linux again")});
    // After a's list becomes one matching item, the count is 1 from a plus 1 from b, which is 2. A
    // second announcement of the same list must not add duplicates.
    AnnounceItemList(*a);
    EXPECT_EQ(aggregate->GetItemCount(), 2);
    AnnounceItemList(*a);
    EXPECT_EQ(aggregate->GetItemCount(), 2);

    // Only the chosen sources, once the choice is made.
    aggregate->SetAllSources(false);
    // With all-sources off and only id 2 chosen, SetSources is called again for the choice to take
    // effect. After that, a's announcements no longer add to the aggregate, and b's single match
    // remains.
    aggregate->SetSourceIds({2});
    aggregate->SetSources(Columns(tree));
    EXPECT_EQ(aggregate->GetItemCount(), 1);
    AnnounceItemList(*a);
    EXPECT_EQ(aggregate->GetItemCount(), 1);
}

TEST(AggregateColumn, WebSourcesGiveTheirMatchingRecords) {
    CColumnTree tree;
    CRssColumn* rss = Rss(tree.GetRoot(), 1, {Item("linux feed item")});
    // first matches in its first field value and second only in its second value, so both are
    // found only if every value of a record is read.
    CWebResultRef first = TestWeb::Record({"Linux on page", "1"});
    CWebResultRef second = TestWeb::Record({"price", "linux in the second value"});
    CWebResultRef deleted = TestWeb::Record({"linux gone"});
    deleted->SetDeleted(true);
    // The web column has two templates. The first holds first, a record without a match and the
    // deleted record; the second holds second. Together with the RSS item this makes 3.
    CWebColumn* web = TestWeb::Column(tree.GetRoot(), 2,
                                      {{first, TestWeb::Record({"other"}), deleted}, {second}});
    CAggregateColumn* aggregate = Aggregate(tree.GetRoot(), "linux", false);
    aggregate->SetSources(Columns(tree));
    // Every field value is read, in every template; never a deleted record.
    EXPECT_EQ(aggregate->GetItemCount(), 3);
    EXPECT_EQ(aggregate->GetUnreadCount(), 3);
    EXPECT_TRUE(aggregate->IsWatching(web));
    EXPECT_TRUE(aggregate->HasItem(second.get()));
    EXPECT_FALSE(aggregate->HasItem(deleted.get()));
    // The web source is named as the owner of its records, and only of its own.
    EXPECT_TRUE(web->HasItem(first.get()));
    EXPECT_FALSE(web->HasItem(rss->GetItems()[0].Get()));
    EXPECT_EQ(aggregate->FindOwnerColumn(first.get()), web);
    EXPECT_EQ(aggregate->FindOwnerColumn(rss->GetItems()[0].Get()), rss);
    // Records and items come in collection order, template order within the web column.
    const std::vector<CShownItem> shown = aggregate->GetShownItems();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0].IsWeb());
    EXPECT_EQ(shown[1].Web().record, first);
    EXPECT_EQ(shown[2].Web().record, second);
    EXPECT_EQ(shown[2].Web().column, web);
    EXPECT_EQ(aggregate->GetItems().size(), 1u);

    // The web column's next page replaces its collection; read records count as read.
    first->SetUnread(false);
    aggregate->OnHint(26);
    EXPECT_EQ(aggregate->GetUnreadCount(), 2);
    // Emptying the second template and announcing the rebuild drops second, leaving the feed item
    // and first. A repeated announcement keeps the count at 2.
    web->GetSearchTemplates()[1]->SetResults({});
    // As the web column's page processing announces it.
    CEventRegistry::Instance().Dispatch(web, CEventRegistry::ItemListRebuilt);
    EXPECT_EQ(aggregate->GetItemCount(), 2);
    CEventRegistry::Instance().Dispatch(web, CEventRegistry::ItemListRebuilt);
    EXPECT_EQ(aggregate->GetItemCount(), 2);
}

TEST(AggregateColumn, UnreadOnlyAndTheHints) {
    CColumnTree tree;
    // This aggregate is unread-only, so only the two unread matches are collected and the read
    // third item is left out.
    std::vector<CItemRef> items{Item("match one"), Item("match two"), Item("match three")};
    items[2]->SetUnread(false);
    Rss(tree.GetRoot(), 1, items);
    CAggregateColumn* unread = Aggregate(tree.GetRoot(), "match", true);
    unread->SetSources(Columns(tree));
    EXPECT_EQ(unread->GetItemCount(), 2);
    EXPECT_FALSE(unread->HasItem(items[2].Get()));

    // Reading item 0 leaves the unread count at 2 until the hint. After the hint it is 1, while
    // the item count stays 2, so a read change in an unread-only aggregate recounts without
    // dropping the item.
    items[0]->SetUnread(false);
    EXPECT_EQ(unread->GetUnreadCount(), 2);
    unread->OnHint(26);
    EXPECT_EQ(unread->GetUnreadCount(), 1);
    EXPECT_EQ(unread->GetItemCount(), 2);
    // Another hint still leaves both items collected.
    unread->OnHint(21);
    EXPECT_EQ(unread->GetItemCount(), 2);
}

// The frame recounts a filter when a source's read state changes only when the filter says it
// watches that source; an item deleted in its source since it was collected is shown no more
// and counts no more.
TEST(AggregateColumn, WatchesItsSourcesAndCountsWhatItShows) {
    CColumnTree tree;
    std::vector<CItemRef> items{Item("match one"), Item("match two"), Item("match three")};
    CRssColumn* source = Rss(tree.GetRoot(), 1, items);
    CRssColumn* other = Rss(tree.GetRoot(), 2, {Item("nothing here")});
    CAggregateColumn* filter = Aggregate(tree.GetRoot(), "match", false);
    filter->SetSources(Columns(tree));
    // The frame reaches the filter as a CEntryWatcher through its CTreeEntry pointer, so this cast
    // must succeed for the frame's recount to happen.
    const auto* watcher = dynamic_cast<const CEntryWatcher*>(static_cast<CTreeEntry*>(filter));
    ASSERT_NE(watcher, nullptr);
    EXPECT_TRUE(watcher->IsWatching(source));
    EXPECT_FALSE(watcher->IsWatching(other));
    EXPECT_EQ(filter->GetUnreadCount(), 3);

    // Item 0 is deleted and read, item 1 only deleted. After the hint both drop out, leaving item
    // 2 as the one collected and unread item.
    source->ChangeItem(items[0], [](CFeedItem& item) {
        item.SetDeleted(true);
        item.SetUnread(false);
    });
    source->ChangeItem(items[1], [](CFeedItem& item) { item.SetDeleted(true); });
    filter->OnHint(21);
    EXPECT_EQ(filter->GetItemCount(), 1);
    EXPECT_EQ(filter->GetUnreadCount(), 1);
    // Marking all items unread also reaches the deleted ones, but after the hint the unread count
    // stays 1 because only shown items count. It must never exceed the item count.
    source->MarkAllUnread();
    filter->OnHint(27);
    EXPECT_EQ(filter->GetUnreadCount(), 1);
    EXPECT_LE(filter->GetUnreadCount(), filter->GetItemCount());
}

TEST(AggregateColumn, RemovingASourceDropsItsItemsAtOnce) {
    CColumnTree tree;
    auto* group = new CColumnGroup;
    group->SetId(5);
    tree.GetRoot().AddChild(group);
    // Column a's two hits sit inside group 5 and one more hit is in the root, so the aggregate
    // holds 3 before the removal.
    CRssColumn* a = Rss(*group, 1, {Item("hit"), Item("hit 2")});
    Rss(tree.GetRoot(), 2, {Item("hit 3")});
    CAggregateColumn* aggregate = Aggregate(tree.GetRoot(), "hit", false);
    aggregate->SetSources(Columns(tree));
    ASSERT_EQ(aggregate->GetItemCount(), 3);
    // Removing the group tells the aggregate at once, before the group is deleted: a is no longer
    // watched and only the root's hit remains. After the delete, the aggregate's list still has
    // exactly that one entry.
    ASSERT_TRUE(tree.RemoveEntry(group));
    EXPECT_FALSE(aggregate->IsWatching(a));
    EXPECT_EQ(aggregate->GetItemCount(), 1);
    delete group;
    EXPECT_EQ(aggregate->GetItems().size(), 1u);
}

TEST(AggregateColumn, RecordKeepsThePredicateAndTheSources) {
    // The archive version is global, so it is saved here and put back at the end of the test.
    const int before = GetArchiveVersion();
    CAggregateColumn written;
    written.SetId(7);
    written.SetTitle("Search \xE9");
    CTextPredicate predicate;
    predicate.SetPattern("a & (b | c)");
    predicate.SetOptions(true, true, false);
    written.SetPredicate(predicate);
    written.SetAllSources(false);
    written.SetSourceIds({3, 9});
    // The record is written with the current version; the read below uses 212, which carries the
    // source list.
    const std::string bytes = Store(written);

    SetArchiveVersion(212);
    CMemoryArchiveStream in(bytes);
    CArchive ar(in, CArchive::Loading);
    ASSERT_EQ(ar.ReadInt(), ENTRY_AGGREGATE_COLUMN);
    CAggregateColumn read;
    read.Load(ar);
    EXPECT_EQ(read.GetId(), 7);
    EXPECT_EQ(read.GetOwnTitle(), "Search \xE9");
    EXPECT_EQ(read.GetPredicate().GetPattern(), "a & (b | c)");
    EXPECT_TRUE(read.GetPredicate().GetUnreadOnly());
    EXPECT_TRUE(read.GetPredicate().GetMatchCase());
    EXPECT_FALSE(read.GetAllSources());
    EXPECT_EQ(read.GetSourceIds(), (std::vector<std::int32_t>{3, 9}));
    // Storing the loaded copy must give the same bytes, so no field is lost or changed in the
    // round trip.
    EXPECT_EQ(Store(read), bytes);

    // Before version 210 the record has no source list: every column is a source.
    CMemoryArchiveStream old;
    {
        // Writes a record by hand: id 8, title "Old", one byte, and a nested chunk holding the
        // pattern and three option bytes. The last option byte is the one expected to come back as
        // whole word.
        CArchive out(old, CArchive::Storing);
        out.BeginChunk();
        out.WriteInt(8);
        out.WriteString("Old");
        out.WriteByte(1);
        out.BeginChunk();
        out.WriteString("word");
        out.WriteByte(0);
        out.WriteByte(0);
        out.WriteByte(1);
        out.EndChunk();
        out.EndChunk();
    }
    // 209 is below 210, so Load reads no source list from this record.
    SetArchiveVersion(209);
    CMemoryArchiveStream oldIn(old.Bytes());
    CArchive oldAr(oldIn, CArchive::Loading);
    CAggregateColumn fromOld;
    // All-sources is set beforehand; the check after loading shows the old record leaves it true.
    fromOld.SetAllSources(true);
    fromOld.Load(oldAr);
    EXPECT_EQ(fromOld.GetOwnTitle(), "Old");
    EXPECT_TRUE(fromOld.GetAllSources());
    EXPECT_TRUE(fromOld.GetPredicate().GetWholeWord());

    // A hostile source count is damage, not an allocation.
    std::string hostile = bytes;
    // The four bytes twelve from the end are the ones this test treats as the source count. They
    // are overwritten with a very large value, and Load must throw CArchiveExeption instead of
    // allocating that many ids.
    const std::size_t at = hostile.size() - 12;
    hostile[at] = '\xff';
    hostile[at + 1] = '\xff';
    hostile[at + 2] = '\xff';
    hostile[at + 3] = '\x7f';
    SetArchiveVersion(212);
    CMemoryArchiveStream hostileIn(hostile);
    CArchive hostileAr(hostileIn, CArchive::Loading);
    // Skips the entry type, as the first read did.
    hostileAr.ReadInt();
    CAggregateColumn damaged;
    EXPECT_THROW(damaged.Load(hostileAr), CArchiveExeption);
    // Puts back the version saved at the start.
    SetArchiveVersion(before);
}

TEST(AggregateColumn, ColumnFileElementRoundTrips) {
    CColumnGroup group;
    group.SetTitle("g");
    // The pattern and the title carry characters that need escaping in XML, including the sequence
    // that ends a CDATA section, so the round trip checks that escaping.
    CAggregateColumn* written = Aggregate(group, "a < & ' \" % ]]> \xE9", true);
    written->SetTitle("Filter < & ' \" % ]]> \xE9");
    written->SetAllSources(false);
    written->SetSourceIds({4, 5});
    written->SetViewMode(1);
    std::string xml;
    group.WriteXml(xml, 1);
    // The reader expects a whole set, so the written group is wrapped in a set element.
    const std::string set = "<set>\n" + xml + "</set>\n";
    CColumnXmlReader reader;
    ASSERT_TRUE(reader.ReadColumnsXml(set.data(), set.size())) << reader.GetError();
    ASSERT_EQ(reader.GetEntries().size(), 1u);
    const auto& readGroup = static_cast<const CColumnGroup&>(*reader.GetEntries()[0]);
    ASSERT_EQ(readGroup.GetChildren().size(), 1u);
    const auto& read = static_cast<const CAggregateColumn&>(*readGroup.GetChildren()[0]);
    EXPECT_EQ(read.GetType(), ENTRY_AGGREGATE_COLUMN);
    EXPECT_EQ(read.GetOwnTitle(), written->GetOwnTitle());
    EXPECT_EQ(read.GetPredicate().GetPattern(), written->GetPredicate().GetPattern());
    EXPECT_EQ(read.GetSourceIds(), written->GetSourceIds());
    std::string again;
    // Writing the read group again must give exactly the first text.
    readGroup.WriteXml(again, 1);
    EXPECT_EQ(again, xml);
}

TEST(AggregateColumn, TwoWorkersFeedTwoSourcesWhileTheInterfaceReads) {
    CColumnTree tree;
    // alpha gives 3 or 5 matches by round, beta 2 or 4.
    auto* a = new CBusyColumn("alpha", 3, 5);
    a->SetId(1);
    auto* b = new CBusyColumn("beta", 2, 4);
    b->SetId(2);
    tree.GetRoot().AddChild(a);
    tree.GetRoot().AddChild(b);
    CAggregateColumn* aggregate = Aggregate(tree.GetRoot(), "match", false);
    aggregate->SetSources(Columns(tree));
    // While a source's collection is rebuilt it may be missing for a moment.
    const std::set<int> allowed{0, 3, 5, 2, 4, 3 + 2, 3 + 4, 5 + 2, 5 + 4};
    const std::set<int> onlyA{0, 3, 5};

    a->Update();
    b->Update();
    // The deadline bounds both loops on a slow machine. Otherwise the reads go on until each
    // worker has finished 2000 rounds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // One read pass. The count must be an allowed sum, and every collected item must have "match"
    // in its title. Each item's owner must be a, b or none at the moment of the lookup. Counting
    // unread then runs while the workers keep writing.
    auto readOnce = [&](const std::set<int>& counts) {
        const int count = aggregate->GetItemCount();
        EXPECT_TRUE(counts.count(count)) << count;
        for (const CItemRef& item : aggregate->GetItems()) {
            ASSERT_TRUE(item);
            EXPECT_NE(item->GetTitle().find("match"), std::string::npos);
            CTreeEntry* owner = aggregate->FindOwnerColumn(item.Get());
            EXPECT_TRUE(owner == nullptr || owner == a || owner == b);
        }
        aggregate->CountUnread();
    };
    while ((a->Rounds() < 2000 || b->Rounds() < 2000) &&
           std::chrono::steady_clock::now() < deadline)
        readOnce(allowed);
    // However slow the machine, the two workers did overlap with the reads many times.
    EXPECT_GE(a->Rounds(), 200);
    EXPECT_GE(b->Rounds(), 200);

    // Removing a source while its worker runs: the tree stops it and tells the aggregate.
    ASSERT_TRUE(tree.RemoveEntry(b));
    delete b;
    EXPECT_FALSE(aggregate->IsWatching(b));
    const int rounds = a->Rounds();
    // Runs 500 more rounds of a alone, where only a's own counts are possible.
    while (a->Rounds() < rounds + 500 && std::chrono::steady_clock::now() < deadline)
        readOnce(onlyA);
    // The worker is stopped before the final recollection, so the last count comes from a settled
    // list.
    a->CancelUpdate();
    aggregate->SetSources(Columns(tree));
    EXPECT_TRUE(onlyA.count(aggregate->CountItems()));
}
