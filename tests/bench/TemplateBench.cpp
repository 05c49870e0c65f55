// Speed of a web column's search: CSearchTemplate::Match of a template whose records have ten
// fields over a 1 MB page of table rows, reported in bytes per second of page. The first
// match fills the template; every timed match merges with the previous records, as the
// column's updates do.
//   TemplateBench [benchmark flags]
#include "columns/SearchTemplate.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Appends one table row per index until the page reaches `targetBytes`, so the result overshoots
// by less than one row and is the same on every call; each row holds the ten cells the pattern
// below expects, in the same order.
std::string MakePage(std::size_t targetBytes) {
    std::string page = "<html><head><title>Listing</title></head><body><h1>Listing</h1>\n"
                       "<table class=\"list\">\n";
    for (std::size_t i = 0; page.size() < targetBytes; ++i) {
        const std::string n = std::to_string(i);
        page += "<tr class=\"row\">\n";
        page += " <td class=\"id\">" + n + "</td>\n";
        page += " <td class=\"title\"><a href=\"/item/" + n + ".html\">Item number " + n +
                " with a longer title</a></td>\n";
        // The cell values cycle with the row index; for row 40: author 3, date 2026-12-13, price
        // 50.99, stock 0, category 5.
        page += " <td class=\"author\">Author " + std::to_string(i % 37) + "</td>\n";
        page += " <td class=\"date\">2026-12-" + std::to_string(1 + i % 28) + "</td>\n";
        page += " <td class=\"price\">" + std::to_string(10 + i % 90) + ".99</td>\n";
        page += " <td class=\"stock\">" + std::to_string(i % 5) + "</td>\n";
        page += " <td class=\"cat\">Category <b>" + std::to_string(i % 7) + "</b></td>\n";
        page += " <td class=\"tags\">alpha, beta, gamma</td>\n";
        page += " <td class=\"note\">A short note about this item &amp; its maker.</td>\n";
        page += " <td class=\"img\"><img src=\"/img/" + n + ".png\" alt=\"\"></td>\n";
        page += "</tr>\n";
    }
    page += "</table></body></html>\n";
    return page;
}

// Built once on the first call and kept, so the page costs nothing inside the timed loop.
const std::string& Page() {
    static const std::string page = MakePage(1024 * 1024);
    return page;
}

void BM_TemplateMatch(benchmark::State& state) {
    const std::string& page = Page();
    CSearchTemplate t;
    t.SetName("rows");
    t.SetPrologue("<table{*}>");
    t.SetEpilogue("</table>");
    t.SetPattern("<td class=\"id\">{id}</td>{*}<td class=\"title\">{title}</td>"
                 "{*}<td class=\"author\">{author}</td>{*}<td class=\"date\">{date}</td>"
                 "{*}<td class=\"price\">{price important=false}</td>"
                 "{*}<td class=\"stock\">{stock important=false}</td>"
                 "{*}<td class=\"cat\">{cat}</td>{*}<td class=\"tags\">{tags}</td>"
                 "{*}<td class=\"note\">{note length=20}</td>"
                 "{*}<td class=\"img\">{img}</td>",
                 135);
    CArchiveRule rule;
    // Run before the loop, so the time of filling an empty template stays out of the figures.
    t.Match(page.data(), page.size(), rule, "http://example.com/list.html", 1000);
    for (auto _ : state) {
        t.Match(page.data(), page.size(), rule, "http://example.com/list.html", 2000);
        // Keeps the results alive so the compiler cannot drop the match as unused.
        benchmark::DoNotOptimize(t.GetResults().data());
    }
    // Each iteration reads the whole page, so bytes are iterations times page size, and the
    // reported rate is bytes of page per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.size()));
    // The count after the last timed match, showing how many records the merges kept.
    state.counters["records"] = static_cast<double>(t.GetFoundCount());
}
BENCHMARK(BM_TemplateMatch)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which reads the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
