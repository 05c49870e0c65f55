// Parsing speed on one large RSS 2.0 feed and one large Atom 1.0 feed, every parser on the
// same bytes in the same run. Each row parses the whole feed and answers how many items
// (<item> or <entry>) it saw, which is checked against the generator before anything is timed.
// The run ends with ParseFeed's MB/s and its ratio to each peer of the same run.
//   FeedBench [--feed_mb=N] [benchmark flags]
#include "columns/FeedParser.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"
#include "tests/bench/SyntheticFeed.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_feeds[2];
const char* const kFormats[2] = {"RSS", "Atom"};

size_t ParseWithXmlDocument(const std::string& feed) {
    XML::Document doc;
    XML::Node* root = doc.Parse(feed);
    XML::NodeList items;
    if (root->GetName() == "feed") {
        root->FindChildren("entry", items);
    } else {
        root->FindChild("channel")->FindChildren("item", items);
    }
    return items.size();
}

// The whole feed parse: the tree, every field decoded, and each item's description rendered
// to its plain-text summary.
size_t ParseWithFeedParser(const std::string& feed) {
    CFeedChannel channel;
    std::string encoding;
    if (!ParseFeed(channel, encoding, feed, 0)) {
        return 0;
    }
    return channel.GetItems().size();
}

// Expat builds no tree: the handlers only count, which is the least any reader does.
struct ExpatCounts {
    size_t items = 0;
    size_t characters = 0;
};

void XMLCALL ExpatStart(void* data, const XML_Char* name, const XML_Char**) {
    if (std::strcmp(name, "item") == 0 || std::strcmp(name, "entry") == 0) {
        ++static_cast<ExpatCounts*>(data)->items;
    }
}

void XMLCALL ExpatEnd(void*, const XML_Char*) {}

void XMLCALL ExpatText(void* data, const XML_Char*, int length) {
    static_cast<ExpatCounts*>(data)->characters += static_cast<size_t>(length);
}

size_t ParseWithExpat(const std::string& feed) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    ExpatCounts counts;
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
    XML_SetCharacterDataHandler(parser, ExpatText);
    const XML_Status status = XML_Parse(parser, feed.data(), static_cast<int>(feed.size()), 1);
    XML_ParserFree(parser);
    return status == XML_STATUS_OK ? counts.items : 0;
}

size_t ParseWithPugixml(const std::string& feed) {
    pugi::xml_document doc;
    if (!doc.load_buffer(feed.data(), feed.size())) {
        return 0;
    }
    size_t count = 0;
    if (pugi::xml_node feed = doc.child("feed")) {
        for (pugi::xml_node entry = feed.child("entry"); entry;
             entry = entry.next_sibling("entry")) {
            ++count;
        }
        return count;
    }
    for (pugi::xml_node item = doc.child("rss").child("channel").child("item"); item;
         item = item.next_sibling("item")) {
        ++count;
    }
    return count;
}

struct ParserRow {
    const char* name;
    size_t (*parse)(const std::string& feed);
};

// Add a row here to time another reader of the same feed.
const ParserRow kParsers[] = {
    {"XML::Document", ParseWithXmlDocument},
    {"expat", ParseWithExpat},
    {"pugixml", ParseWithPugixml},
    {"ParseFeed", ParseWithFeedParser},
};

void RunParser(benchmark::State& state, const ParserRow* row, const std::string* feed) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(row->parse(*feed));
    }
    const double bytes = static_cast<double>(state.iterations()) * feed->size();
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

// ParseFeed beside its peers, from the figures of this same run: the XML readers measured
// above, and Python's feedparser, whose figures (issue 41, the same feeds) are quoted, not
// measured, since it runs about a hundred times slower than the rows here.
struct QuotedPeer {
    const char* name;
    double megabytesPerSecond[2]; // RSS, Atom
};
const QuotedPeer kQuotedPeers[] = {{"Python feedparser (quoted)", {2.8, 2.7}}};

// Shows the runs as usual and keeps each row's MB/s (the median when repeated).
class PeerRatioReporter : public benchmark::ConsoleReporter {
public:
    // Coloured on a terminal only, as the library's own reporter.
    PeerRatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("MB/s");
            if (counter == run.counters.end() || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                m_samples[name].push_back(counter->second.value);
        }
    }

    // MB/s of "<format>/<row>", or 0 when that row did not run.
    double Median(const std::string& name) const {
        const auto found = m_samples.find(name);
        if (found == m_samples.end() || found->second.empty())
            return 0;
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_samples;
};

void PrintParseFeedRatios(const PeerRatioReporter& reporter) {
    std::printf("\nParseFeed beside its peers (MB/s of this run; ratio = ParseFeed / peer):\n");
    for (int f = 0; f < 2; ++f) {
        const double ours = reporter.Median(std::string(kFormats[f]) + "/ParseFeed");
        if (ours <= 0)
            continue;
        std::printf("  %-5s ParseFeed %7.1f MB/s\n", kFormats[f], ours);
        for (const ParserRow& row : kParsers) {
            const double peer = reporter.Median(std::string(kFormats[f]) + "/" + row.name);
            if (row.parse == ParseWithFeedParser || peer <= 0)
                continue;
            std::printf("        vs %-28s %7.1f MB/s  ratio %6.2f\n", row.name, peer, ours / peer);
        }
        for (const QuotedPeer& peer : kQuotedPeers) {
            std::printf("        vs %-28s %7.1f MB/s  ratio %6.1f\n", peer.name,
                        peer.megabytesPerSecond[f], ours / peer.megabytesPerSecond[f]);
        }
    }
}

size_t TakeFeedSize(int& argc, char** argv) {
    size_t megabytes = 40;
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--feed_mb=", 10) == 0) {
            megabytes = std::strtoul(argv[i] + 10, nullptr, 10);
        } else {
            kept.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(kept.size());
    for (int i = 0; i < argc; ++i) {
        argv[i] = kept[i];
    }
    return megabytes * 1000 * 1000;
}

} // namespace

int main(int argc, char** argv) {
    const size_t size = TakeFeedSize(argc, argv);
    g_feeds[0] = Bench::MakeRssFeed(size);
    g_feeds[1] = Bench::MakeAtomFeed(size);
    bool agree = true;
    for (int f = 0; f < 2; ++f) {
        const size_t expected = Bench::CountItems(g_feeds[f]);
        std::printf("%s feed: %.1f MB, %zu items\n", kFormats[f], g_feeds[f].size() / 1e6,
                    expected);
        for (const ParserRow& row : kParsers) {
            size_t items = 0;
            try {
                items = row.parse(g_feeds[f]);
            } catch (const XML::Exception& e) {
                std::printf("%s: %s\n", row.name, e.what());
            }
            if (items != expected) {
                std::printf("%s saw %zu items in the %s feed, expected %zu\n", row.name, items,
                            kFormats[f], expected);
                agree = false;
            }
        }
    }
    if (!agree) {
        return 1;
    }
    for (int f = 0; f < 2; ++f) {
        for (const ParserRow& row : kParsers) {
            benchmark::RegisterBenchmark((std::string(kFormats[f]) + "/" + row.name).c_str(),
                                         RunParser, &row, &g_feeds[f])
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
        }
    }
    benchmark::Initialize(&argc, argv);
    PeerRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintParseFeedRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
