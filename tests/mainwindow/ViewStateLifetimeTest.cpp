// The views' state against entries that are freed while shown: delete the shown feed, group or
// memories folder in each layout; replace a shown column by a column file and by a found feed;
// refill the list while a delete waits for its question; then fire every timer and command
// that reads the state. Strict entry checks are on, and the tree runs under the sanitizers,
// so a holder that keeps a freed entry fails here instead of passing by luck.
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/EntryLifetime.h"
#include "columns/FeedItem.h"
#include "columns/HeldEntries.h"
#include "columns/HeldEntry.h"
#include "columns/MemoryFolder.h"
#include "columns/Settings.h"
#include "mainwindow/FilterViewPane.h"
#include "mainwindow/MemoriesViewPane.h"
#include "mainwindow/PendingRows.h"
#include "mainwindow/ShownEntries.h"
#include "mainwindow/UpdateEngine.h"
#include "mainwindow/ViewPane.h"
#include "tests/columns/TreeTestColumns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// "rss Title address" or "web Title address": one column.
bool ReadOneColumn(const char* text, std::size_t length,
                   std::vector<std::unique_ptr<CTreeEntry>>& entries) {
    // The widths 7, 63 and 127 leave room for the terminating byte in each buffer; fewer than
    // three fields returns false and adds nothing, and any kind but "rss" makes a web column.
    char kind[8] = {}, title[64] = {}, url[128] = {};
    const std::string s(text, length);
    if (std::sscanf(s.c_str(), "%7s %63s %127s", kind, title, url) != 3)
        return false;
    entries.emplace_back(CColumnKinds::Make(
        std::string(kind) == "rss" ? ENTRY_RSS_COLUMN : ENTRY_WEB_COLUMN, title, url));
    return true;
}

// Answers every question with yes, so removals that ask first go ahead.
class CYesUi : public CTreeDocumentUi {
public:
    int ShowMessage(const std::string&, const std::string&, unsigned) override { return AnswerYes; }
};

// The engine's window, answered by the tree: what the frame does, without a window.
class CTreeHost : public CUpdateEngineHost {
public:
    // Resolves each collected entry and keeps only columns, dropping groups and entries that
    // resolve to nullptr.
    explicit CTreeHost(CColumnTree& tree) : m_tree(tree) {}
    std::vector<CColumn*> CollectColumns() override {
        std::vector<CTreeEntry*> entries;
        m_tree.GetRoot().CollectColumns(entries);
        std::vector<CColumn*> columns;
        for (CTreeEntry* e : entries)
            if (auto* c = dynamic_cast<CColumn*>(CEntryLifetime::Resolve(e)))
                columns.push_back(c);
        return columns;
    }
    // Every column handed to a callback must still be live; Touch fails the test otherwise.
    void OnColumnQueued(CColumn* c) override { Touch(c); }
    void OnUpdateStarted(CColumn* c) override { Touch(c); }
    void OnUpdateFinished(CColumn* c) override { Touch(c); }
    void OnQueueEmpty() override {}
    void RefreshCaptions(const std::vector<CColumn*>& list) override {
        for (CColumn* c : list)
            Touch(c);
    }
    void ShowUpdateCounts(int, int) override {}
    bool SaveTree() override { return true; }
    bool SaveMemories() override { return true; }
    AutodiscoveryAnswer AskFeedAutodiscovery(CColumn*, const std::string&) override { return {}; }
    // Forwards to the tree, so the replacement frees the old column and tells its holders, as in
    // the frame.
    void ReplaceWithRssColumn(CColumn* column, const std::string& address) override {
        m_tree.ReplaceWithRssColumn(column, address);
    }

private:
    static void Touch(CColumn* c) { ASSERT_NE(CEntryLifetime::Resolve(c), nullptr); }
    CColumnTree& m_tree;
};

// A list row: a feed item, or a web record with its column.
struct Row {
    CItemRef item;
    CTreeEntry* webColumn = nullptr;
    int record = 0;
    bool SameAs(const Row& o) const {
        return item.Get() == o.item.Get() && webColumn == o.webColumn && record == o.record;
    }
};

CItemRef Item(const std::string& title) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetUnread(true);
    return item;
}

enum class Layout { ThreePanel, Newspaper };

class ViewStateLifetimeTest : public ::testing::TestWithParam<Layout> {
protected:
    // Strict checks make resolving a freed entry stop the process. Tree: group G (1) with A (2), B
    // (3) and W (5), and Top (4) straight under the root; memories: root (-1), group 1, folder 2
    // holding "kept". The connection probe always reports online.
    void SetUp() override {
        CEntryLifetime::SetStrict(true);
        CTestRssColumn::Register();
        CTestWebColumn::Register();
        CColumnTree::SetColumnsXmlReader(&ReadOneColumn);
        g_Settings.groupItems = CSettings::GroupItemsAll;
        group = new CColumnGroup;
        group->SetTitle("G");
        group->SetId(1);
        tree.GetRoot().AddChild(group);
        a = Rss(*group, 2, "A", "http://a/");
        b = Rss(*group, 3, "B", "http://b/");
        top = Rss(tree.GetRoot(), 4, "Top", "http://top/");
        web = Web(*group, 5, "W", "http://w/");
        memoriesRoot.SetId(-1);
        memoriesGroup = new CColumnGroup;
        memoriesGroup->SetId(1);
        memoriesRoot.AddChild(memoriesGroup);
        folder = new CMemoryFolder;
        folder->SetId(2);
        folder->AddItem(Item("kept"));
        memoriesGroup->AddChild(folder);
        engine.SetConnectionProbe([] { return true; });
    }
    // Puts back the default reader and lenient checks for tests that follow.
    void TearDown() override {
        CColumnTree::SetColumnsXmlReader(nullptr);
        CEntryLifetime::SetStrict(false);
    }

    // Each feed gets two unread items, its title plus "1" and "2".
    static CTestRssColumn* Rss(CColumnGroup& parent, int id, const char* title, const char* url) {
        auto* column = new CTestRssColumn;
        column->SetId(id);
        column->SetTitle(title);
        column->m_url = url;
        column->SetItems({Item(std::string(title) + "1"), Item(std::string(title) + "2")});
        parent.AddChild(column);
        return column;
    }
    static CTestWebColumn* Web(CColumnGroup& parent, int id, const char* title, const char* url) {
        auto* column = new CTestWebColumn;
        column->SetId(id);
        column->SetTitle(title);
        column->m_url = url;
        parent.AddChild(column);
        return column;
    }

    // What the frame does when the user selects an entry, in either layout.
    void Select(CTreeEntry* entry) {
        feedsView.SetSelectedEntry(entry);
        feedsView.Rebuild();
        preview.Reset(feedsView.GetShownColumns().empty() ? nullptr
                                                          : feedsView.GetShownColumns().front());
        if (GetParam() == Layout::Newspaper) {
            newspaper.Set(feedsView.GetShownColumns(), entry);
            // The page shows the view's items under their columns.
            std::vector<CPageItem> items;
            for (const CItemRef& item : feedsView.GetItems())
                items.push_back(CPageItem{feedsView.FindColumnOfItem(item.Get()), item, nullptr});
            newspaper.SetPageItems(std::move(items));
            newspaper.ArmMarkRead();
        }
        for (CTreeEntry* shown : feedsView.GetShownColumns())
            engine.EnqueueColumn(dynamic_cast<CColumn*>(shown));
    }

    // Every timer and command that reads what the views hold.
    void FireEverything() {
        for (const CPageItem& shown : newspaper.TakeMarkRead())
            if (shown.item)
                shown.item->SetUnread(false);
        for (CTreeEntry* column : newspaper.GetColumns())
            EXPECT_FALSE(CEntryLifetime::Resolve(column)->GetOwnTitle().empty());
        if (CTreeEntry* selected = CEntryLifetime::Resolve(newspaper.GetSelected()))
            selected->GetTitle();
        feedsView.Rebuild();
        for (CTreeEntry* column : feedsView.GetShownColumns())
            CEntryLifetime::Resolve(column)->GetUnreadCount();
        if (CTreeEntry* selected = CEntryLifetime::Resolve(feedsView.GetSelectedEntry()))
            selected->GetTitle();
        for (const CItemRef& item : feedsView.GetItems())
            feedsView.FindColumnOfItem(item.Get());
        if (CTreeEntry* column = CEntryLifetime::Resolve(preview.Get()))
            column->GetTitle();
        memoriesView.Rebuild();
        filterView.Rebuild();
        for (CTreeEntry* column : filterView.GetShownColumns())
            CEntryLifetime::Resolve(column)->GetItemCount();
        engine.CheckConnection();
        engine.CheckDueColumns(1000000);
        engine.OnSecondTick(1000, 2);
        engine.OnSecondTick(2000, 2);
        engine.StopAllUpdates(true);
    }

    std::vector<std::string> Titles(const CItemView& view) const {
        std::vector<std::string> titles;
        for (const CItemRef& item : view.GetItems())
            titles.push_back(item->GetTitle());
        return titles;
    }

    // Declared before tree, which takes its address; tree in turn comes before host and engine,
    // which hold it, so they are destroyed first.
    CYesUi ui;
    CColumnTree tree{&ui};
    CColumnGroup* group = nullptr;
    CTestRssColumn* a = nullptr;
    CTestRssColumn* b = nullptr;
    CTestRssColumn* top = nullptr;
    CTestWebColumn* web = nullptr;
    CColumnGroup memoriesRoot;
    CColumnGroup* memoriesGroup = nullptr;
    CMemoryFolder* folder = nullptr;

    // The holders, as the frame has them.
    CViewPane feedsView;
    CMemoriesViewPane memoriesView;
    // Reads the tree's columns anew on each rebuild, so freed ones are never collected.
    CFilterViewPane filterView{[this] {
        std::vector<CTreeEntry*> columns;
        tree.GetRoot().CollectColumns(columns);
        return columns;
    }};
    CShownEntries newspaper;
    CHeldEntry preview;
    CTreeHost host{tree};
    CUpdateEngine engine{host};
};

} // namespace

// By the time the removal and the delete have run, every holder has let go of a: no selection, no
// shown columns, no preview, no newspaper entry and no armed mark-read.
TEST_P(ViewStateLifetimeTest, DeletingTheShownFeedEmptiesEveryView) {
    filterView.ShowLatestUnread(10);
    Select(a);
    ASSERT_EQ(Titles(feedsView), (std::vector<std::string>{"A1", "A2"}));
    ASSERT_TRUE(tree.RemoveEntry(a));
    delete a;
    EXPECT_EQ(feedsView.GetSelectedEntry(), nullptr);
    EXPECT_TRUE(feedsView.GetShownColumns().empty());
    EXPECT_EQ(preview.Get(), nullptr);
    EXPECT_FALSE(newspaper.Shows(a));
    EXPECT_FALSE(newspaper.IsMarkReadArmed());
    FireEverything();
    EXPECT_TRUE(feedsView.GetItems().empty());
    // The filter view still holds the latest unread of the other feeds, but none of A's.
    for (const CItemRef& item : filterView.GetItems())
        EXPECT_NE(item->GetTitle()[0], 'A');
    EXPECT_FALSE(filterView.GetItems().empty());
}

// The group shows A, B and W; removing it frees four entries, the group and its three columns.
TEST_P(ViewStateLifetimeTest, DeletingTheShownGroupFreesEverythingBelowIt) {
    Select(group);
    ASSERT_EQ(feedsView.GetShownColumns().size(), 3u);
    const std::size_t live = CEntryLifetime::LiveCount();
    ASSERT_TRUE(tree.RemoveEntry(group));
    delete group;
    EXPECT_EQ(CEntryLifetime::LiveCount(), live - 4);
    EXPECT_EQ(feedsView.GetSelectedEntry(), nullptr);
    EXPECT_TRUE(newspaper.GetColumns().empty());
    EXPECT_EQ(newspaper.GetSelected(), nullptr);
    FireEverything();
    EXPECT_TRUE(feedsView.GetItems().empty());
}

// A holder that selects the group whenever a is released, as the tree view does; the group then
// shows only B and W.
TEST_P(ViewStateLifetimeTest, TheParentShownInPlaceOfADeletedFeedNoLongerHoldsIt) {
    // The tree selects the parent while the feed goes: what it shows must not be the feed.
    Select(a);
    struct CSelectParent : CEntryHolder {
        std::function<void(CTreeEntry*)> onRelease;
        void ReleaseEntry(CTreeEntry* entry) override { onRelease(entry); }
    } tree_view;
    tree_view.onRelease = [&](CTreeEntry* entry) {
        if (entry == a)
            Select(group);
    };
    ASSERT_TRUE(tree.RemoveEntry(a));
    delete a;
    EXPECT_FALSE(newspaper.Shows(a));
    EXPECT_EQ(feedsView.GetShownColumns().size(), 2u);
    FireEverything();
}

// The folder is freed directly while the view shows its group, leaving no shown column and, after
// the rebuild, no items.
TEST_P(ViewStateLifetimeTest, DeletingTheShownMemoriesFolder) {
    memoriesView.SetSelectedEntry(memoriesGroup);
    memoriesView.Rebuild();
    ASSERT_EQ(Titles(memoriesView), (std::vector<std::string>{"kept"}));
    memoriesGroup->RemoveChild(folder);
    CEntryLifetime::Free(folder);
    EXPECT_TRUE(memoriesView.GetShownColumns().empty());
    FireEverything();
    EXPECT_TRUE(memoriesView.GetItems().empty());

    // And the whole memories group, with the view showing it.
    memoriesView.SetSelectedEntry(memoriesGroup);
    memoriesRoot.RemoveChild(memoriesGroup);
    CEntryLifetime::Free(memoriesGroup);
    EXPECT_EQ(memoriesView.GetSelectedEntry(), nullptr);
    FireEverything();
}

TEST_P(ViewStateLifetimeTest, AColumnFileReplacingTheShownColumnIsARemovePlusAnAdd) {
    Select(b);
    const std::string path = ::testing::TempDir() + "replace.clm";
    // The stream is closed at the end of the statement, so the file is written before it is
    // loaded.
    std::ofstream(path) << "rss Fresh http://b/";
    CTreeEntry* added = tree.LoadXmlFile(path);
    std::remove(path.c_str());
    ASSERT_NE(added, nullptr);
    // The file's feed has B's address, so it takes B's id and parent and B is freed, which clears
    // every holder of B.
    EXPECT_EQ(added->GetId(), 3);
    EXPECT_EQ(added->GetParent(), group);
    EXPECT_EQ(feedsView.GetSelectedEntry(), nullptr);
    EXPECT_EQ(preview.Get(), nullptr);
    EXPECT_FALSE(newspaper.Shows(b));
    FireEverything();
    Select(added);
    EXPECT_EQ(feedsView.GetShownColumns(), std::vector<CTreeEntry*>{added});
    FireEverything();
}

// The web column becomes a new feed while the group stays selected; after a rebuild the group
// shows A, B and the found feed.
TEST_P(ViewStateLifetimeTest, AFoundFeedReplacingTheShownWebColumn) {
    Select(group);
    host.ReplaceWithRssColumn(web, "http://found/");
    EXPECT_FALSE(newspaper.Shows(web));
    EXPECT_EQ(feedsView.GetSelectedEntry(), group);
    FireEverything();
    EXPECT_EQ(feedsView.GetShownColumns().size(), 3u);
    EXPECT_TRUE(tree.HasRssColumnWithUrl("http://found/"));
}

// The item row replaces the web column before it finishes and is deleted; the web row then fails
// Finish, since its column is gone. Refilling the list in another order never changes which rows
// are pending.
TEST_P(ViewStateLifetimeTest, ARefillWhileADeleteWaitsCannotChangeWhatIsDeleted) {
    Select(group);
    // Two rows selected: an item of A and a record of the web column.
    CPendingRows<Row> pending({Row{a->GetItems()[1], nullptr, 0}, Row{CItemRef(), web, 7}});
    std::vector<Row> list = {Row{a->GetItems()[0]}, Row{a->GetItems()[1]}, Row{CItemRef(), web, 7}};
    std::vector<Row> deleted;
    while (!pending.Empty()) {
        const Row row = pending.Front();
        // The question is open: an update refills the list in another order, and the web
        // column is replaced by a found feed.
        list = {Row{CItemRef(), web, 7}, Row{b->GetItems()[0]}, Row{a->GetItems()[1]}};
        if (row.webColumn == nullptr)
            host.ReplaceWithRssColumn(web, "http://found/");
        if (!pending.Finish(row))
            continue;
        deleted.push_back(row);
    }
    EXPECT_EQ(list.size(), 3u);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].item.Get(), a->GetItems()[1].Get());
    FireEverything();
}

// The group and a, which is below it, are both freed, so only top is left in the held selection.
TEST_P(ViewStateLifetimeTest, AMultipleSelectionHeldAcrossItsQuestion) {
    CHeldEntries selection({group, a, top});
    // The question is open when the group is deleted from elsewhere.
    ASSERT_TRUE(tree.RemoveEntry(group));
    delete group;
    EXPECT_EQ(selection.Get(), std::vector<CTreeEntry*>{top});
    FireEverything();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ViewStateLifetimeTest,
                         ::testing::Values(Layout::ThreePanel, Layout::Newspaper));

// A live entry resolves to itself; once freed, lenient checks give nullptr and strict checks stop
// the process with the message. The death test runs in a child process, so strict mode set there
// leaves the rest alone.
TEST(EntryLifetimeTest, AFreedEntryIsCaughtWhenAHolderResolvesIt) {
    auto* column = new CTestRssColumn;
    EXPECT_TRUE(CEntryLifetime::IsLive(column));
    EXPECT_EQ(CEntryLifetime::Resolve(column), column);
    CTreeEntry* stale = column;
    CEntryLifetime::Free(column);
    EXPECT_FALSE(CEntryLifetime::IsLive(stale));
    // Lenient: none. Strict (the tests' setting elsewhere): the process stops.
    EXPECT_EQ(CEntryLifetime::Resolve(stale), nullptr);
    EXPECT_DEATH(
        {
            CEntryLifetime::SetStrict(true);
            CEntryLifetime::Resolve(stale);
        },
        "freed tree entry");
}

// Freeing the root tells the log of root, inner and leaf, parent first; the closer destroys its
// held entry for leaf while being told, and that entry is not called afterwards.
TEST(EntryLifetimeTest, HoldersAreToldForEveryEntryBelowAndOnlyWhileTheyExist) {
    auto* root = new CColumnGroup;
    auto* inner = new CColumnGroup;
    auto* leaf = new CTestRssColumn;
    inner->AddChild(leaf);
    root->AddChild(inner);
    struct CLog : CEntryHolder {
        std::vector<CTreeEntry*> told;
        void ReleaseEntry(CTreeEntry* entry) override { told.push_back(entry); }
    } log;
    std::vector<CTreeEntry*> expected = {root, inner, leaf};
    {
        // A holder that closes another while it lets go: the closed one is not called.
        struct CCloser : CEntryHolder {
            std::unique_ptr<CHeldEntry> other;
            void ReleaseEntry(CTreeEntry*) override { other.reset(); }
        } closer;
        closer.other = std::make_unique<CHeldEntry>(leaf);
        CEntryLifetime::Free(root);
    }
    EXPECT_EQ(log.told, expected);
}
