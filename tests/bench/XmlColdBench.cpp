// XML::Document against pugixml from a cold heap: the same large RSS 2.0 and Atom 1.0 files,
// each parser alone in a fresh process, the two in turn. The process reads the file into one
// buffer (nothing is allocated and freed before, so the C library's heap is as a fresh
// process has it) and parses it several times: the first parse is the one a reader pays after
// a download, the later ones show a parse loop alone in a process (FeedBench runs every
// parser in one process, where each finds memory the one before gave back).
// A parse is timed from an empty document to its teardown, items counted in between, in CPU
// time of the parsing thread (page faults included, the machine's other load not). The table
// gives medians over the processes; the ratios are pugixml's time over XML::Document's (above
// 1 when XML::Document is the faster).
//   XmlColdBench [--feed_mb=N] [--runs=N] [--parses=N]
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"
#include "tests/bench/SyntheticFeed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long ClockNs(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long ThreadCpuNs() {
    return ClockNs(CLOCK_THREAD_CPUTIME_ID);
}

long long WallNs() {
    return ClockNs(CLOCK_MONOTONIC);
}

// One parse: how long the tree took to build (and its items to be counted), how long its
// teardown, the whole in wall-clock time, and how many items it saw.
struct ParseTime {
    long long parseNs = 0;
    long long freeNs = 0;
    long long wallNs = 0;
    size_t items = 0;
    long long Total() const { return parseNs + freeNs; }
};

ParseTime ParseWithXmlDocument(const std::vector<char>& text) {
    ParseTime time;
    const long long start = ThreadCpuNs();
    long long parsed;
    {
        XML::Document doc;
        XML::Node* root = doc.Parse(text.data(), text.size());
        XML::NodeList items;
        if (root->GetName() == "feed") {
            root->FindChildren("entry", items);
        } else {
            root->FindChild("channel")->FindChildren("item", items);
        }
        time.items = items.size();
        parsed = ThreadCpuNs();
    }
    time.freeNs = ThreadCpuNs() - parsed;
    time.parseNs = parsed - start;
    return time;
}

ParseTime ParseWithPugixml(const std::vector<char>& text) {
    ParseTime time;
    const long long start = ThreadCpuNs();
    long long parsed;
    {
        pugi::xml_document doc;
        if (doc.load_buffer(text.data(), text.size())) {
            if (pugi::xml_node feed = doc.child("feed")) {
                for (pugi::xml_node e = feed.child("entry"); e; e = e.next_sibling("entry")) {
                    ++time.items;
                }
            } else {
                for (pugi::xml_node i = doc.child("rss").child("channel").child("item"); i;
                     i = i.next_sibling("item")) {
                    ++time.items;
                }
            }
        }
        parsed = ThreadCpuNs();
    }
    time.freeNs = ThreadCpuNs() - parsed;
    time.parseNs = parsed - start;
    return time;
}

struct ColdParser {
    const char* name;
    ParseTime (*parse)(const std::vector<char>& text);
};

const ColdParser kColdParsers[] = {
    {"XML::Document", ParseWithXmlDocument},
    {"pugixml", ParseWithPugixml},
};
const size_t kColdParserCount = std::size(kColdParsers);

// The child: reads the file, parses it `parses` times with one parser and writes one line per
// parse to the pipe it was given as standard output.
int RunChild(size_t parser, const char* path, int parses) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr || parser >= kColdParserCount) {
        return 2;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::vector<char> text(size > 0 ? static_cast<size_t>(size) : 0);
    const bool read = !text.empty() && std::fread(text.data(), 1, text.size(), file) == text.size();
    std::fclose(file);
    if (!read) {
        return 2;
    }
    std::vector<ParseTime> times;
    try {
        for (int i = 0; i < parses; ++i) {
            const long long wall = WallNs();
            times.push_back(kColdParsers[parser].parse(text));
            times.back().wallNs = WallNs() - wall;
        }
    } catch (const XML::Exception& e) {
        std::fprintf(stderr, "%s: %s\n", kColdParsers[parser].name, e.what());
        return 3;
    }
    for (const ParseTime& time : times) {
        std::printf("%lld %lld %lld %zu\n", time.parseNs, time.freeNs, time.wallNs, time.items);
    }
    return 0;
}

// What one child process measured.
struct ChildRun {
    std::vector<ParseTime> parses;
    long maxRssKb = 0;
    long minorFaults = 0;
};

std::string SelfPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

bool RunInChild(const std::string& self, size_t parser, const std::string& path, int parses,
                ChildRun& run) {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const std::string parserArg = "--child=" + std::to_string(parser);
    const std::string parsesArg = std::to_string(parses);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(self.c_str(), self.c_str(), parserArg.c_str(), path.c_str(), parsesArg.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0) {
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    run.maxRssKb = usage.ru_maxrss;
    run.minorFaults = usage.ru_minflt;
    const char* line = out.c_str();
    ParseTime time;
    int used = 0;
    while (std::sscanf(line, "%lld %lld %lld %zu\n%n", &time.parseNs, &time.freeNs, &time.wallNs,
                       &time.items, &used) == 4) {
        run.parses.push_back(time);
        line += used;
    }
    return static_cast<int>(run.parses.size()) == parses;
}

template <class T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Options {
    size_t feedBytes = 40 * 1000 * 1000;
    int runs = 11;
    int parses = 4;
};

Options TakeOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--feed_mb=", 10) == 0) {
            options.feedBytes = std::strtoul(argv[i] + 10, nullptr, 10) * 1000 * 1000;
        } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            options.runs = std::max(1, std::atoi(argv[i] + 7));
        } else if (std::strncmp(argv[i], "--parses=", 9) == 0) {
            options.parses = std::max(2, std::atoi(argv[i] + 9));
        }
    }
    return options;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// The medians of one parser's processes on one feed.
struct Summary {
    double firstParseMs, firstFreeMs, firstMs, againMs, firstWallMs, rssMb;
    long faults;
};

Summary Summarise(const std::vector<ChildRun>& runs) {
    std::vector<long long> parse, free, first, again, wall;
    std::vector<long> rss, faults;
    for (const ChildRun& run : runs) {
        parse.push_back(run.parses[0].parseNs);
        free.push_back(run.parses[0].freeNs);
        first.push_back(run.parses[0].Total());
        wall.push_back(run.parses[0].wallNs);
        for (size_t i = 1; i < run.parses.size(); ++i) {
            again.push_back(run.parses[i].Total());
        }
        rss.push_back(run.maxRssKb);
        faults.push_back(run.minorFaults);
    }
    return {Median(parse) / 1e6, Median(free) / 1e6,   Median(first) / 1e6, Median(again) / 1e6,
            Median(wall) / 1e6,  Median(rss) / 1024.0, Median(faults)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strncmp(argv[1], "--child=", 8) == 0) {
        return RunChild(std::strtoul(argv[1] + 8, nullptr, 10), argv[2], std::atoi(argv[3]));
    }
    const Options options = TakeOptions(argc, argv);
    const std::string self = SelfPath();
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/XmlColdBench.XXXXXX";
    if (self.empty() || mkdtemp(&dir[0]) == nullptr) {
        std::fprintf(stderr, "cannot start the child processes\n");
        return 1;
    }
    const char* const formats[2] = {"RSS", "Atom"};
    std::string paths[2];
    size_t expected[2] = {0, 0};
    size_t sizes[2] = {0, 0};
    bool ok = true;
    for (int f = 0; f < 2 && ok; ++f) {
        const std::string feed =
            f == 0 ? Bench::MakeRssFeed(options.feedBytes) : Bench::MakeAtomFeed(options.feedBytes);
        expected[f] = Bench::CountItems(feed);
        sizes[f] = feed.size();
        paths[f] = dir + "/" + formats[f] + ".xml";
        ok = WriteFile(paths[f], feed);
        std::printf("%s feed: %.1f MB, %zu items\n", formats[f], sizes[f] / 1e6, expected[f]);
    }
    std::printf("%d processes per parser and feed, %d parses each; medians, CPU ms:\n",
                options.runs, options.parses);
    std::printf("%-5s %-14s %8s %8s %8s %8s %8s %10s %8s\n", "feed", "parser", "1st parse",
                "1st free", "1st", "MB/s", "again", "max RSS MB", "faults");
    double firstRatio[2] = {0, 0};
    double againRatio[2] = {0, 0};
    double wallRatio[2] = {0, 0};
    for (int f = 0; f < 2 && ok; ++f) {
        std::vector<ChildRun> runs[kColdParserCount];
        for (int r = 0; r < options.runs && ok; ++r) {
            // Alternating which parser goes first spreads the machine's drift over both.
            for (size_t k = 0; k < kColdParserCount && ok; ++k) {
                const size_t p = (r % 2 == 0) ? k : kColdParserCount - 1 - k;
                ChildRun run;
                ok = RunInChild(self, p, paths[f], options.parses, run);
                for (const ParseTime& time : run.parses) {
                    ok = ok && time.items == expected[f];
                }
                if (!ok) {
                    std::fprintf(stderr, "%s failed on the %s feed\n", kColdParsers[p].name,
                                 formats[f]);
                }
                runs[p].push_back(run);
            }
        }
        if (!ok) {
            break;
        }
        Summary summaries[kColdParserCount];
        for (size_t p = 0; p < kColdParserCount; ++p) {
            const Summary& s = summaries[p] = Summarise(runs[p]);
            std::printf("%-5s %-14s %8.1f %8.1f %8.1f %8.0f %8.1f %10.1f %8ld\n", formats[f],
                        kColdParsers[p].name, s.firstParseMs, s.firstFreeMs, s.firstMs,
                        sizes[f] / 1e3 / s.firstMs, s.againMs, s.rssMb, s.faults);
        }
        firstRatio[f] = summaries[1].firstMs / summaries[0].firstMs;
        againRatio[f] = summaries[1].againMs / summaries[0].againMs;
        wallRatio[f] = summaries[1].firstWallMs / summaries[0].firstWallMs;
    }
    for (int f = 0; f < 2; ++f) {
        std::remove(paths[f].c_str());
    }
    rmdir(dir.c_str());
    if (!ok) {
        return 1;
    }
    std::printf("XML::Document speed / pugixml's, first parse in a fresh process: RSS %.2f, "
                "Atom %.2f\n",
                firstRatio[0], firstRatio[1]);
    std::printf("XML::Document speed / pugixml's, later parses in that process: RSS %.2f, "
                "Atom %.2f\n",
                againRatio[0], againRatio[1]);
    std::printf("The same, first parse, in wall-clock time (the machine's load included): RSS "
                "%.2f, Atom %.2f\n",
                wallRatio[0], wallRatio[1]);
    return 0;
}
