// Data an update worker and the user-interface thread both touch, each under its one named
// lock, hammered from two threads: a web column's results swapped by its page parse while the
// newspaper renders them and its timer marks them read; item marks set by the views while a
// worker counts them; item marks set while the save worker writes the items of a recorded
// tree; the Mail page's settings written while a worker reads them. Run under
// ThreadSanitizer by scripts/tsan.sh; under the other sanitizers it checks the results.
#include "columns/ColumnTree.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/SaveWorker.h"
#include "columns/TreeFiles.h"
#include "foundation/ArchiveRecording.h"
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kRounds = 300;
} // namespace

TEST(SharedDataStress, WebResultsParsedWhileTheNewspaperRendersAndMarksThemRead) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("page.html");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>x</li><li>y</li><li>z</li>"));
    CWebColumn column;
    column.SetLocalFile(true);
    column.SetUrl(path);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("t");
    search->SetPattern("<li>{v}</li>", 135);
    column.AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<p>{t.v}</p>");
    column.AddOutputTemplate(std::move(output));

    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kRounds; ++i)
            column.ParsePage();
        done = true;
    });
    int rendered = 0;
    while (!done) {
        column.MarkAllRead();
        rendered += column.BuildHtml().empty() ? 0 : 1;
        column.HasNoResults();
        column.MarkAllUnread();
    }
    worker.join();
    EXPECT_GT(rendered, 0);
    EXPECT_EQ(column.GetItemCount(), 3);
}

TEST(SharedDataStress, ItemMarksSetByTheViewsWhileAWorkerCountsThem) {
    std::vector<CItemRef> items;
    for (int i = 0; i < 50; ++i)
        items.push_back(MakeItem());
    std::atomic<bool> done{false};
    std::thread worker([&] {
        int seen = 0;
        for (int round = 0; round < kRounds; ++round)
            for (const CItemRef& item : items)
                seen += item->IsUnread() + item->IsNew() + item->IsKeep() + item->IsFlagged() +
                        item->IsDeleted();
        EXPECT_GE(seen, 0);
        done = true;
    });
    for (bool on = false; !done; on = !on) {
        for (const CItemRef& item : items) {
            item->SetUnread(on);
            item->SetNew(!on);
            item->SetKeep(on);
            item->SetFlagged(!on);
            item->SetDeleted(false);
        }
    }
    worker.join();
    EXPECT_FALSE(items[0]->IsDeleted());
}

// The periodic save records a column's item list by reference on the interface thread and
// its worker writes the items later, while the user goes on marking them.
TEST(SharedDataStress, ItemMarksSetWhileTheSaveWorkerWritesThem) {
    CRssColumn::RegisterKind();
    TestSupport::TempDir dir;
    const std::string folder = dir.Path();
    CColumnTree tree;
    auto* column = new CRssColumn;
    column->SetId(1);
    column->SetTitle("Marked while saved");
    std::vector<CItemRef> items;
    for (int i = 0; i < 200; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle("item " + std::to_string(i));
        item->SetDescription(std::string(1024, 'x'));
        items.push_back(item);
    }
    column->SetItems(items);
    tree.GetRoot().AddChild(column);
    {
        CSaveWorker worker;
        for (int round = 0; round < 20; ++round) {
            const std::shared_ptr<const CArchiveRecording> snapshot =
                TakeColumnsSnapshot(tree, folder);
            ASSERT_NE(snapshot, nullptr);
            worker.Submit([snapshot, folder] { return WriteColumnsSnapshot(*snapshot, folder); });
            for (int pass = 0; pass < 20; ++pass) {
                for (const CItemRef& item : items) {
                    item->SetUnread(pass % 2 == 0);
                    item->SetFlagged(pass % 3 == 0);
                }
            }
        }
        EXPECT_TRUE(worker.Wait());
    }
    CColumnTree loaded;
    EXPECT_EQ(LoadColumns(loaded, folder).status, CTreeFileLoad::Loaded);
    std::vector<CTreeEntry*> columns;
    loaded.GetRoot().CollectColumns(columns);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(static_cast<CRssColumn*>(columns[0])->GetItems().size(), items.size());
}

TEST(SharedDataStress, MailSettingsWrittenWhileAWorkerReadsThem) {
    CSettings settings;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kRounds * 10; ++i) {
            std::string server;
            std::string address;
            settings.GetMail(server, address);
            // Written together, read together.
            EXPECT_EQ(server.empty(), address.empty());
            if (!server.empty()) {
                EXPECT_EQ(server.back(), address.back());
            }
        }
        done = true;
    });
    for (int i = 0; !done; ++i) {
        const std::string n = std::to_string(i % 10);
        settings.SetMail("smtp" + n, "me@host" + n);
    }
    worker.join();
}
