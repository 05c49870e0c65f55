// Speed of the HTML work the feed parser does for every item: plain text of the description
// (tags stripped, entities decoded) and, when a page is built, the parse and write-back.
// The input is a synthetic set of descriptions shaped like those of real feeds: paragraphs,
// links, images, inline markup, entities, the odd script and comment.
//   HtmlBench [benchmark flags]
#include "foundation/Html.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::string MakeDescriptions(std::size_t targetBytes) {
    static const char* const kPieces[] = {
        "<p>The council met on Tuesday to discuss the new &quot;green&quot; budget, "
        "which was approved 7&ndash;2 after a long debate.</p>\n",
        "<p>Read <a href=\"http://example.com/news/2026/12/item.html\" title=\"More\">the "
        "full story</a> or see <a href='/archive/'>older items</a>.</p>\n",
        "<div class=\"img\"><img src=\"http://cdn.example.com/i/photo-1234.jpg\" width=\"400\" "
        "height=\"300\" alt=\"A photo\" /></div>\n",
        "<ul><li>First point &amp; more</li><li>Second point</li><li>Caf&#233; "
        "&#8220;quoted&#8221;</li></ul>\n",
        "<p>Some <b>bold</b>, <i>italic</i> and <span style=\"color:#333\">styled</span> text "
        "with a line<br/>break and&nbsp;a non-breaking space &hellip;</p>\n",
        "<!-- tracking --><script type=\"text/javascript\">var x = 1 < 2;</script>\n",
        "<table><tr><td>Cell one</td><td>Cell two</td></tr></table>\n",
        "Plain text without any markup at all, as some feeds send their descriptions, "
        "running on for a while to make a typical paragraph of prose.\n",
    };
    std::string out;
    out.reserve(targetBytes + 512);
    for (std::size_t i = 0; out.size() < targetBytes; ++i)
        out += kPieces[(i * 5 + i / 8) % (sizeof(kPieces) / sizeof(kPieces[0]))];
    return out;
}

const std::string& Input() {
    static const std::string input = MakeDescriptions(8 * 1024 * 1024);
    return input;
}

// The same bytes cut into item-sized descriptions of about 2 KB, as the feed parser sees them.
const std::vector<std::string>& Descriptions() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> out;
        const std::string& all = Input();
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start + 2048);
            end = end == std::string::npos ? all.size() : end + 1;
            out.push_back(all.substr(start, end - start));
            start = end;
        }
        return out;
    }();
    return items;
}

void SetRate(benchmark::State& state) {
    double bytes = static_cast<double>(Input().size()) * static_cast<double>(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

void StripTags(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(HTML::StripTags(Input()));
    SetRate(state);
}
BENCHMARK(StripTags)->Unit(benchmark::kMillisecond);

void DecodeEntities(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = Input();
        state.ResumeTiming();
        HTML::DecodeEntities(text);
        benchmark::DoNotOptimize(text);
    }
    SetRate(state);
}
BENCHMARK(DecodeEntities)->Unit(benchmark::kMillisecond);

void ParseAndText(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& description : Descriptions()) {
            HTML::NodeList list;
            list.Parse(description);
            benchmark::DoNotOptimize(list.ToText());
        }
    }
    SetRate(state);
}
BENCHMARK(ParseAndText)->Unit(benchmark::kMillisecond);

// What the merge does to every new item: parse, resolve addresses, write back.
void ParseResolveAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& description : Descriptions()) {
            HTML::NodeList list;
            list.Parse(description);
            list.ResolveUrls("http://example.com/feed/");
            benchmark::DoNotOptimize(list.ToHtml());
        }
    }
    SetRate(state);
}
BENCHMARK(ParseResolveAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
