// What one save of "columns.dat" costs the user-interface thread for a reader of a thousand
// feeds: the whole tree written through the safe writer (temporary file, backup, replace),
// each column under its job's lock. Marks made while reading are saved at most once per
// CPeriodicSave::kMarksGap, so this figure over that gap is the share of time they take.
// Feeds of 10, 30 and 100 items with 1 KB texts; the tree is built outside the timing.
//   TreeSaveBench [benchmark flags]
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFeeds = 1000;

std::string Text(int seed) {
    std::string text;
    while (text.size() < 1024)
        text += "<p>Paragraph " + std::to_string(seed) + " of an ordinary story, with words.</p>";
    text.resize(1024);
    return text;
}

void Save(benchmark::State& state) {
    const int perFeed = static_cast<int>(state.range(0));
    CColumnTree tree;
    for (int f = 0; f < kFeeds; ++f) {
        auto* column = new CRssColumn;
        column->SetId(f + 1);
        column->SetTitle("Feed " + std::to_string(f));
        column->SetUrl("http://example.com/" + std::to_string(f) + "/rss");
        std::vector<CItemRef> items;
        for (int i = 0; i < perFeed; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle("Item title number " + std::to_string(i) + " of feed " +
                           std::to_string(f));
            item->SetLink("http://example.com/" + std::to_string(f) + "/items/" +
                          std::to_string(i));
            item->SetDescription(Text(f * 1000 + i));
            item->SetSummary(Text(i).substr(0, 200));
            items.push_back(item);
        }
        column->SetItems(std::move(items));
        tree.GetRoot().AddChild(column);
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gp-tree-save-bench-" + std::to_string(perFeed));
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        if (!SaveColumns(tree, folder.string()))
            state.SkipWithError("the save failed");
    }
    state.counters["MB"] =
        static_cast<double>(std::filesystem::file_size(folder / "columns.dat")) / (1024.0 * 1024.0);
    std::filesystem::remove_all(folder);
}

BENCHMARK(Save)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
