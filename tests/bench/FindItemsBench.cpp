// What Find Items costs on the interface thread for a reader of three hundred feeds of forty
// items with texts of 1.5 KB: every item's title and content searched for a word found in
// none of them (the whole text is read), in one found in every item's content (the search
// stops early, and every item is collected), and in a whole word found nowhere.
//   FindItemsBench [benchmark flags]
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/PredicateView.h"
#include "columns/RssColumn.h"
#include "columns/TextPredicate.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFeeds = 300;
constexpr int kItems = 40;

std::string Content(int seed) {
    std::string text;
    while (text.size() < 1536)
        text += "<p>Paragraph " + std::to_string(seed) +
                " of an Ordinary story,\r\nwith <a href=\"http://example.com/\">words</a>.</p>";
    return text;
}

struct CTree {
    CTree() {
        for (int f = 0; f < kFeeds; ++f) {
            auto* column = new CRssColumn;
            column->SetId(f + 1);
            std::vector<CItemRef> items;
            for (int i = 0; i < kItems; ++i) {
                CItemRef item = MakeItem();
                item->SetTitle("Item title number " + std::to_string(i) + " of feed " +
                               std::to_string(f));
                item->SetDescription(Content(f * 1000 + i));
                items.push_back(item);
            }
            column->SetItems(std::move(items));
            root.AddChild(column);
        }
        root.CollectColumns(columns);
    }
    CColumnGroup root;
    std::vector<CTreeEntry*> columns;
};

void Find(benchmark::State& state, const char* pattern, bool wholeWord) {
    static CTree tree;
    CTextPredicate predicate;
    predicate.SetPattern(pattern);
    predicate.SetOptions(false, false, wholeWord);
    std::size_t found = 0;
    for (auto _ : state) {
        CPredicateView view(predicate);
        view.Build(tree.columns);
        found = view.GetShownItems().size();
    }
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK_CAPTURE(Find, nowhere, "tarnwick", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, everywhere, "ordinary", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, wholeWordNowhere, "tarnwick", true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
