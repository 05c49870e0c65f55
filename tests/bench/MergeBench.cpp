// The merge of a fresh download into a column's old items, at 1k, 10k and 100k items per
// side. "Fresh" rows merge items none of which the column has yet (a feed that moved on);
// "Again" rows merge a download of the very same items (each takes its old twin's state).
// Items carry blog-sized titles and links; the lists are rebuilt outside the timing.
//   MergeBench [benchmark flags]
#include "columns/FeedMerge.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::vector<CItemRef> MakeItems(int count, int seed) {
    std::vector<CItemRef> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CItemRef item = MakeItem();
        const int key = i * 7919 % 1000003;
        item->SetTitle("Item title number " + std::to_string(key) + " of feed " +
                       std::to_string(seed) + " | Example Site");
        item->SetLink("http://example.com/" + std::to_string(seed) + "/items/" + std::to_string(i));
        item->SetPublished(1700000000 + key);
        items.push_back(item);
    }
    return items;
}

void Merge(benchmark::State& state, bool sameItems) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CItemRef> old = MakeItems(count, 1);
        std::vector<CItemRef> fresh = MakeItems(count, sameItems ? 1 : 2);
        state.ResumeTiming();
        std::vector<CItemRef> merged = MergeItemLists(old, fresh, CArchiveRule(), 1700000000);
        benchmark::DoNotOptimize(merged.data());
        state.PauseTiming();
        merged.clear();
        old.clear();
        fresh.clear();
        state.ResumeTiming();
    }
    // Seconds per item, shown by the library scaled (u for microseconds).
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void Fresh(benchmark::State& state) {
    Merge(state, false);
}

void Again(benchmark::State& state) {
    Merge(state, true);
}

BENCHMARK(Fresh)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Again)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
