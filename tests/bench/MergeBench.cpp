// The merge of a fresh download into a column's old items, at 1k, 10k and 100k items per
// side. "Fresh" rows merge items none of which the column has yet (a feed that moved on);
// "Again" rows merge a download of the very same items (each takes its old twin's state).
// Items have a real feed's shape (a headline, a long permalink, a guid, a plain-text summary
// and a 1 KB HTML description); the lists are rebuilt outside the timing, the old list first,
// so that it lies where a column's items lie: behind everything made since.
// After the table, the median time per item of each row at each size and the ratio of the
// largest size to the smallest, all from this run: the per-item cost should not grow with
// the list.
//   MergeBench [benchmark flags]
#include "columns/FeedMerge.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kRepetitions = 5;

// About 1 KB of the HTML a blog puts in its descriptions.
std::string Description(int key) {
    std::string text = "<p>Story " + std::to_string(key) +
                       " begins here. <a href=\"http://example.com/tags/news\">News</a> "
                       "and <b>more</b> of what readers came for.</p>";
    const std::string paragraph =
        "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
        "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.</p>";
    while (text.size() < 1000)
        text += paragraph;
    return text;
}

std::vector<CItemRef> MakeItems(int count, int seed) {
    std::vector<CItemRef> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CItemRef item = MakeItem();
        const int key = i * 7919 % 1000003;
        const std::string id = std::to_string(seed) + "-" + std::to_string(key);
        item->SetTitle("Council approves plan number " + std::to_string(key) + " for feed " +
                       std::to_string(seed) + " | Example Site");
        item->SetLink("http://www.example.com/news/2026/12/13/council-approves-plan-" + id +
                      "/index.html?utm_source=rss");
        item->SetGuid("http://www.example.com/?p=" + id);
        item->SetAuthor("Jane Reporter");
        item->SetSummary("Story " + std::to_string(key) +
                         " begins here. News and more of what readers came for. Lorem ipsum "
                         "dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.");
        item->SetDescription(Description(key));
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

// The console table as usual, and each row's median time per item kept for the summary.
class CPerItemReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal, so that a saved run stays readable.
    CPerItemReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const auto counter = run.counters.find("per_item");
            if (counter != run.counters.end())
                m_perItem[{run.run_name.function_name, run.run_name.args}] = counter->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        for (const char* row : {"Fresh", "Again"}) {
            const double first = Find(row, kSizes[0]);
            const double last = Find(row, kSizes[std::size(kSizes) - 1]);
            if (first <= 0 || last <= 0)
                continue;
            std::printf("%s: time per item (median)", row);
            for (const int size : kSizes)
                std::printf("  %dk %.3f us", size / 1000, Find(row, size) * 1e6);
            std::printf("  ratio %dk/%dk %.2f\n", kSizes[std::size(kSizes) - 1] / 1000,
                        kSizes[0] / 1000, last / first);
        }
    }

private:
    double Find(const char* row, int size) const {
        const auto found = m_perItem.find({row, std::to_string(size)});
        return found == m_perItem.end() ? 0 : found->second;
    }

    std::map<std::pair<std::string, std::string>, double> m_perItem;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const auto& row : {std::make_pair("Fresh", &Fresh), std::make_pair("Again", &Again)}) {
        benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(row.first, row.second);
        for (const int size : kSizes)
            bench->Arg(size);
        bench->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly();
    }
    CPerItemReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
