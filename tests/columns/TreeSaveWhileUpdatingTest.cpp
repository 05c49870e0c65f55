// "columns.dat" written while updates run: each column's record is stored under its job's
// lock, so the file holds a column as it was before a merge or as it is after it, never half
// of it (the save waits for a merge under way; a download holds no lock). A web column's page
// parsed under its job's lock while the tree is saved over and over is run under
// ThreadSanitizer by scripts/tsan.sh.
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/JobLock.h"
#include "columns/OutputTemplate.h"
#include "columns/RssColumn.h"
#include "columns/SaveWorker.h"
#include "columns/SearchTemplate.h"
#include "columns/TreeFiles.h"
#include "columns/WebColumn.h"
#include "foundation/ArchiveRecording.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<CItemRef> Items(const std::string& prefix, int count) {
    std::vector<CItemRef> items;
    for (int i = 0; i < count; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle(prefix + std::to_string(i));
        items.push_back(item);
    }
    return items;
}

CRssColumn* LoadedRss(CColumnTree& tree) {
    std::vector<CTreeEntry*> columns;
    tree.GetRoot().CollectColumns(columns);
    return columns.size() == 1 ? dynamic_cast<CRssColumn*>(columns[0]) : nullptr;
}

} // namespace

// A merge holds the job's lock while it changes the channel and then the items. A save that
// starts in between waits for it and stores the merged column whole: the new channel title
// with the new items, never the new title with the old items.
// Both roads of a save: the whole save at once (the close), and the periodic one, whose bytes
// the interface thread takes and a worker writes.
TEST(TreeSaveWhileUpdating, AColumnIsStoredBeforeOrAfterAMergeNeverHalfOfIt) {
    CRssColumn::RegisterKind();
    struct Case {
        const char* name;
        std::function<bool(CColumnTree&, const std::string&)> save;
    } const cases[] = {
        {"saved at once",
         [](CColumnTree& tree, const std::string& folder) { return SaveColumns(tree, folder); }},
        {"taken here, written by the worker",
         [](CColumnTree& tree, const std::string& folder) {
             const std::shared_ptr<const CArchiveRecording> bytes =
                 TakeColumnsSnapshot(tree, folder);
             if (!bytes)
                 return false;
             CSaveWorker worker;
             worker.Submit([bytes, folder] { return WriteColumnsSnapshot(*bytes, folder); });
             return worker.Wait();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        CColumnTree tree;
        auto* column = new CRssColumn;
        column->SetId(1);
        column->SetTitle("Feed");
        column->SetUrl("http://feed.example/rss");
        CFeedChannel before;
        before.SetTitle("before");
        column->SetChannel(before);
        column->SetItems(Items("old", 3));
        column->Recount();
        tree.GetRoot().AddChild(column);

        std::mutex m;
        std::condition_variable cv;
        bool halfway = false;
        std::thread merge([&] {
            CJobLockGuard lock(*column->GetJobLock());
            CFeedChannel after;
            after.SetTitle("after");
            column->SetChannel(after);
            {
                std::lock_guard<std::mutex> g(m);
                halfway = true;
            }
            cv.notify_one();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            column->SetItems(Items("new", 5));
            column->Recount();
        });
        {
            std::unique_lock<std::mutex> g(m);
            cv.wait(g, [&] { return halfway; });
        }
        const bool saved = c.save(tree, dir.Path());
        merge.join();
        ASSERT_TRUE(saved);

        CColumnTree loaded;
        LoadColumns(loaded, dir.Path());
        CRssColumn* read = LoadedRss(loaded);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetChannel().GetTitle(), "after");
        const std::vector<CItemRef> items = read->GetItems();
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0]->GetTitle(), "new0");
    }
}

// The snapshot the interface thread takes holds each column's item list by one reference to
// the list, not one to each item (a pass over every item of the tree at each save), and what
// it holds stays as it was taken while the column goes on changing: the file has the list of
// the moment the snapshot was taken.
TEST(TreeSaveWhileUpdating, TheSnapshotHoldsEachListWholeAsItWas) {
    CRssColumn::RegisterKind();
    TestSupport::TempDir dir;
    CColumnTree tree;
    auto* column = new CRssColumn;
    column->SetId(1);
    column->SetUrl("http://feed.example/rss");
    const std::vector<CItemRef> items = Items("old", 3);
    column->SetItems(items);
    tree.GetRoot().AddChild(column);
    const long before = items[0].UseCount();

    const std::shared_ptr<const CArchiveRecording> bytes = TakeColumnsSnapshot(tree, dir.Path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(items[0].UseCount(), before) << "the snapshot took a reference to each item";
    column->AddItem(Items("added", 1)[0]);
    column->RebuildItems([](const std::vector<CItemRef>& old) {
        std::vector<CItemRef> rebuilt(old.rbegin(), old.rend());
        return rebuilt;
    });
    ASSERT_TRUE(WriteColumnsSnapshot(*bytes, dir.Path()));

    CColumnTree loaded;
    LoadColumns(loaded, dir.Path());
    CRssColumn* read = LoadedRss(loaded);
    ASSERT_NE(read, nullptr);
    std::string titles;
    for (const CItemRef& item : read->GetItems())
        titles += item->GetTitle() + ",";
    EXPECT_EQ(titles, "old0,old1,old2,");
    EXPECT_EQ(column->GetItems().size(), 4u);
}

// The web column's update parses the page under its job's lock and swaps the templates'
// records; the save reads them under the same lock.
TEST(TreeSaveWhileUpdating, WebRecordsParsedWhileTheTreeIsSaved) {
    CWebColumn::RegisterKind();
    TestSupport::TempDir dir;
    const std::string page = dir.File("page.html");
    ASSERT_TRUE(TestSupport::WriteFile(page, "<li>x1</li><li>x2</li><li>x3</li>"));
    CColumnTree tree;
    auto* web = new CWebColumn;
    web->SetId(1);
    web->SetTitle("Web");
    web->SetLocalFile(true);
    web->SetUrl(page);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("t");
    search->SetPattern("<li>{v}</li>", 135);
    web->AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<p>{t.v}</p>");
    web->AddOutputTemplate(std::move(output));
    tree.GetRoot().AddChild(web);

    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            CJobLockGuard lock(*web->GetJobLock());
            web->ParsePage();
        }
        done = true;
    });
    int saves = 0;
    while (!done)
        saves += SaveColumns(tree, dir.Path()) ? 1 : 0;
    worker.join();
    EXPECT_GT(saves, 0);
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));

    CColumnTree loaded;
    LoadColumns(loaded, dir.Path());
    std::vector<CTreeEntry*> columns;
    loaded.GetRoot().CollectColumns(columns);
    ASSERT_EQ(columns.size(), 1u);
    auto* read = dynamic_cast<CWebColumn*>(columns[0]);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetSearchTemplates().size(), 1u);
    EXPECT_EQ(read->GetSearchTemplates()[0]->GetResults().size(), 3u);
}
