// What one save of "columns.dat" costs for a reader of a thousand feeds. Save: the whole tree
// written through the safe writer (temporary file, backup, replace), each column under its
// job's lock, as the final save at exit does. Snapshot: the part a periodic save leaves on the
// user-interface thread: the tree recorded in memory, its settings as bytes (the MB counter)
// and its items by reference (the worker writes them). Marks made
// while reading are saved at most once per CPeriodicSave::kMarksGap, so the Snapshot figure
// over that gap is the share of the interface thread's time they take.
// Feeds of 10, 30 and 100 items with 1 KB texts; the tree is built outside the timing.
//   TreeSaveBench [benchmark flags]
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"
#include "foundation/ArchiveRecording.h"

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

void Fill(CColumnTree& tree, int perFeed) {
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
}

void Save(benchmark::State& state) {
    const int perFeed = static_cast<int>(state.range(0));
    CColumnTree tree;
    Fill(tree, perFeed);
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

void Snapshot(benchmark::State& state) {
    const int perFeed = static_cast<int>(state.range(0));
    CColumnTree tree;
    Fill(tree, perFeed);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("gp-tree-snapshot-bench-" + std::to_string(perFeed));
    std::filesystem::create_directories(folder);
    double bytes = 0;
    for (auto _ : state) {
        const auto snapshot = TakeColumnsSnapshot(tree, folder.string());
        if (!snapshot)
            state.SkipWithError("the snapshot was refused");
        else
            bytes = static_cast<double>(snapshot->RecordedBytes());
    }
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
    std::filesystem::remove_all(folder);
}

BENCHMARK(Save)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Snapshot)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
