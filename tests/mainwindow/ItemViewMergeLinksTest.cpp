// The links a merge leaves from an item to its successor, read by the item views while a
// worker merges the column: the reads take the items lock the merge writes them under. Run
// under ThreadSanitizer by scripts/tsan.sh; under the other sanitizers it checks the answers.
#include "mainwindow/ViewPane.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/FeedMerge.h"
#include "columns/RssColumn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kItems = 20;
// Below the bound on a chain of successors the view follows.
constexpr int kRounds = 50;

std::vector<CItemRef> Fresh() {
    std::vector<CItemRef> items;
    for (int i = 0; i < kItems; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle("item " + std::to_string(i));
        item->SetLink("http://example.com/" + std::to_string(i));
        items.push_back(item);
    }
    return items;
}

CRssColumn* Column(CColumnGroup& parent, const std::string& title) {
    auto* column = new CRssColumn;
    column->SetTitle(title);
    column->SetItems(Fresh());
    parent.AddChild(column);
    return column;
}

// The column's update worker: merge after merge, each linking every item to its successor.
std::thread Merges(CRssColumn& column, std::atomic<bool>& done) {
    return std::thread([&column, &done] {
        for (int round = 0; round < kRounds; ++round) {
            std::vector<CItemRef> fresh = Fresh();
            column.RebuildItems([&](const std::vector<CItemRef>& old) {
                return MergeItemLists(old, fresh, CArchiveRule(), 0);
            });
            std::this_thread::yield();
        }
        done = true;
    });
}

TEST(ItemViewMergeLinks, AnItemOfAColumnNotShownIsNotFollowedWithoutItsLock) {
    CColumnGroup root;
    root.SetId(-1);
    CRssColumn* merging = Column(root, "merging");
    CRssColumn* shown = Column(root, "shown");
    CViewPane view;
    view.SetSelectedEntry(shown);
    view.Rebuild();
    std::atomic<bool> done{false};
    std::thread worker = Merges(*merging, done);
    // Items of the merging column, asked for while its next merge links them.
    while (!done) {
        for (const CItemRef& item : merging->GetItems())
            EXPECT_EQ(view.FindColumnOfItem(item.Get()), nullptr);
    }
    worker.join();
}

TEST(ItemViewMergeLinks, ACollectedItemIsFoundThroughItsSuccessorsWhileMergesRun) {
    CColumnGroup root;
    root.SetId(-1);
    CRssColumn* column = Column(root, "merging");
    CViewPane view;
    view.SetSelectedEntry(column);
    view.Rebuild();
    const std::vector<CItemRef> collected = view.GetItems();
    ASSERT_EQ(collected.size(), static_cast<std::size_t>(kItems));
    std::atomic<bool> done{false};
    std::thread worker = Merges(*column, done);
    while (!done) {
        for (const CItemRef& item : collected)
            EXPECT_EQ(view.FindColumnOfItem(item.Get()), column);
    }
    worker.join();
    for (const CItemRef& item : collected)
        EXPECT_EQ(view.FindColumnOfItem(item.Get()), column);
}

} // namespace
