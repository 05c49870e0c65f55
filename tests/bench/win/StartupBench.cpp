// Start-up of the real program under Wine with a user's amount of data (a benchmark, not a
// test). Two profiles, each in its own folder beside a copy of the program: "small", 20
// columns holding 200 items, and "large", 1,000 columns in 50 groups holding the given number
// of items; every item carries a description of about 1 KB. Each run starts the small
// profile, then the large one, and reports for each the time until its frame shows, the time
// until it is idle (it answers at once, its processor time stands still, and so the feeds tree
// is filled), its resident memory then, and the time its close (which saves the file) takes.
// Medians over the runs and the large profile's idle time over the small one's close the
// output; memory is given per 10k items of the whole process and above a start of the same
// columns without items.
//   wine StartupBench.exe [items] [runs] [folder] [program]
// Needs a prefix without a "Glimmerpost" folder under AppData (the data goes beside the
// program then) and no other copy of the program running.
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// About 1 KB of the HTML a blog's item carries, varied by the item.
std::string Description(int key) {
    // Built in one block: growing it step by step would fragment Wine's heap in the bench
    // itself before the program is even started.
    std::string text;
    text.reserve(1100);
    text += "<p>Posted in <a href=\"http://example.com/category/" + std::to_string(key % 37) +
            "\">category " + std::to_string(key % 37) + "</a>.</p><p>";
    static const char* const kWords[] = {"the",     "feed",   "reader", "shows",  "items",
                                         "quickly", "while",  "users",  "scroll", "through",
                                         "their",   "lists,", "news",   "from",   "many"};
    int word = key;
    while (text.size() < 960) {
        text += kWords[word % 15];
        text += ' ';
        word = word * 31 + 7;
        if (word < 0)
            word = -word;
    }
    text += "</p><p><img src=\"http://example.com/i/" + std::to_string(key) + ".png\"></p>";
    return text;
}

CItemRef MakeBenchItem(int i, int seed) {
    CItemRef item = MakeItem();
    const int key = (i * 7919 + seed * 104729) % 1000003;
    item->SetTitle("Item title number " + std::to_string(key) + " | Example Site");
    item->SetLink("http://example.com/" + std::to_string(seed) + "/items/" + std::to_string(i));
    item->SetGuid("http://example.com/?p=" + std::to_string(key));
    item->SetAuthor("author" + std::to_string(i % 50));
    std::string content = Description(key);
    item->SetSummary(std::string(content, 40, 200));
    item->SetDescription(std::move(content));
    item->SetPublished(1700000000 + key);
    item->SetReceived(1700000000 + key);
    item->SetUnread(i % 3 == 0);
    item->SetNew(false);
    return item;
}

// A profile of `columns` columns in groups of 20, holding `items` items between them.
bool WriteProfile(const std::string& dataFolder, int columns, int items) {
    CColumnTree tree;
    int id = 10;
    int made = 0;
    for (int g = 0; g * 20 < columns; ++g) {
        auto* group = new CColumnGroup;
        group->SetId(id++);
        group->SetTitle("Group " + std::to_string(g));
        tree.GetRoot().AddChild(group);
        for (int c = 0; c < 20 && g * 20 + c < columns; ++c) {
            const int index = g * 20 + c;
            const int count = items / columns + (index < items % columns ? 1 : 0);
            auto* feed = new CRssColumn;
            feed->SetId(id++);
            feed->SetTitle("Feed " + std::to_string(index));
            // Nothing listens there: an update that starts fails at once.
            feed->SetUrl("http://127.0.0.1:9/feed" + std::to_string(index) + ".xml");
            std::vector<CItemRef> list;
            list.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                list.push_back(MakeBenchItem(made + i, index));
            made += count;
            feed->SetItems(std::move(list));
            feed->Recount();
            group->AddChild(feed);
        }
    }
    return SaveColumns(tree, dataFolder);
}

HWND FindFrame(DWORD processId) {
    HWND found = nullptr;
    while ((found = ::FindWindowExA(nullptr, found, "GlimmerpostMainFrame", nullptr))) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(found, &pid);
        if (pid == processId && ::IsWindowVisible(found))
            return found;
    }
    return nullptr;
}

double CpuMs(HANDLE process) {
    FILETIME created, ended, kernel, user;
    if (!::GetProcessTimes(process, &created, &ended, &kernel, &user))
        return 0;
    ULARGE_INTEGER k, u;
    k.LowPart = kernel.dwLowDateTime;
    k.HighPart = kernel.dwHighDateTime;
    u.LowPart = user.dwLowDateTime;
    u.HighPart = user.dwHighDateTime;
    return static_cast<double>(k.QuadPart + u.QuadPart) / 10000.0;
}

struct Run {
    double shown = -1;
    double idle = -1;
    double residentMb = 0;
    double closeMs = -1;
};

Run StartOnce(const std::string& folder) {
    Run run;
    std::string command = "\"" + folder + "\\Glimmerpost.exe\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    const double t0 = Now();
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &si, &pi))
        return run;
    ::CloseHandle(pi.hThread);
    HWND frame = nullptr;
    while (!frame && Now() - t0 < 600000) {
        frame = FindFrame(pi.dwProcessId);
        if (!frame) {
            if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
                break;
            ::Sleep(5);
        }
    }
    if (frame) {
        run.shown = Now() - t0;
        // Idle: the frame answers within 50 ms and the process used under 10 % of one
        // processor over the last 200 ms; the time is where that quiet stretch began.
        double quietSince = -1;
        double cpuAt = CpuMs(pi.hProcess);
        while (Now() - t0 < 600000) {
            const double before = Now();
            DWORD_PTR result = 0;
            const bool answered =
                ::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result) != 0 &&
                Now() - before < 50;
            ::Sleep(50);
            const double cpu = CpuMs(pi.hProcess);
            const bool quiet = answered && cpu - cpuAt < 5.0;
            cpuAt = cpu;
            if (!quiet) {
                quietSince = -1;
                continue;
            }
            if (quietSince < 0)
                quietSince = before;
            if (Now() - quietSince >= 200) {
                run.idle = quietSince - t0;
                break;
            }
        }
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (::GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
            run.residentMb = static_cast<double>(counters.WorkingSetSize) / 1048576.0;
        const double c0 = Now();
        ::PostMessageA(frame, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(pi.hProcess, 600000) == WAIT_OBJECT_0)
            run.closeMs = Now() - c0;
    }
    if (::WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 5000);
    }
    ::CloseHandle(pi.hProcess);
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string TempFolder() {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "GpStartupBench";
}

// One profile's folder: a copy of the program with its data beside it. The tree file is written
// once and copied in before each start, as every close saves it again.
struct Profile {
    Profile(const char* name, int columns, int items, std::string folder)
        : name(name), columns(columns), items(items), folder(std::move(folder)) {}

    const char* name;
    int columns;
    int items;
    std::string folder;
    double emptyMb = 0;
    std::vector<double> shown, idle, resident, close;

    std::string Data() const { return folder + "\\UserData"; }

    bool Prepare(const std::string& program) {
        ::CreateDirectoryA(folder.c_str(), nullptr);
        ::CreateDirectoryA(Data().c_str(), nullptr);
        if (!::CopyFileA(program.c_str(), (folder + "\\Glimmerpost.exe").c_str(), FALSE)) {
            std::printf("cannot copy the program from %s\n", program.c_str());
            return false;
        }
        // The same columns without items first: what the program takes before any item,
        // which also leaves the settings a user has in place for the measured runs.
        ::DeleteFileA((Data() + "\\columns.bak").c_str());
        if (!WriteProfile(Data(), columns, 0))
            return false;
        emptyMb = StartOnce(folder).residentMb;
        if (!WriteProfile(Data(), columns, items) ||
            !::CopyFileA((Data() + "\\columns.dat").c_str(), (Data() + "\\columns.bench").c_str(),
                         FALSE)) {
            std::printf("cannot write %s\\columns.dat\n", Data().c_str());
            return false;
        }
        return true;
    }

    Run Start() {
        ::DeleteFileA((Data() + "\\columns.bak").c_str());
        ::CopyFileA((Data() + "\\columns.bench").c_str(), (Data() + "\\columns.dat").c_str(),
                    FALSE);
        Run run = StartOnce(folder);
        shown.push_back(run.shown);
        idle.push_back(run.idle);
        resident.push_back(run.residentMb);
        close.push_back(run.closeMs);
        return run;
    }

    // Resident memory per 10k items: of the whole process, and above the run without items.
    double OverallPer10k(double mb) const { return items > 0 ? mb * 10000.0 / items : 0.0; }
    double ItemsPer10k(double mb) const {
        return items > 0 ? (mb - emptyMb) * 10000.0 / items : 0.0;
    }

    void PrintRun(int r, const Run& run) const {
        std::printf("run %d, %s (%d columns, %d items): frame shown %.0f ms, idle %.0f ms, "
                    "resident %.1f MB (%.1f MB per 10k items overall, %.1f above the run "
                    "without items), close %.0f ms\n",
                    r, name, columns, items, run.shown, run.idle, run.residentMb,
                    OverallPer10k(run.residentMb), ItemsPer10k(run.residentMb), run.closeMs);
        std::fflush(stdout);
    }

    void PrintMedians() const {
        const double mb = Median(resident);
        std::printf("median of %zu, %s: frame shown %.0f ms, idle %.0f ms, resident %.1f MB "
                    "(%.1f MB per 10k items overall, %.1f above %.1f MB without items), close "
                    "%.0f ms\n",
                    idle.size(), name, Median(shown), Median(idle), mb, OverallPer10k(mb),
                    ItemsPer10k(mb), emptyMb, Median(close));
    }
};

} // namespace

// The measured program is a copy of the built one without its debugging information, as the
// package ships it: an image of a hundred megabytes would hide the memory the items take.
int main(int argc, char** argv) {
    const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string folder = argc > 3 ? argv[3] : TempFolder();
    const std::string program = argc > 4 ? argv[4] : GP_PROGRAM_PATH;
    const std::string appData = GetShellFolder("AppData");
    if (!appData.empty() && FolderExists(appData + "\\Glimmerpost")) {
        std::printf("%s\\Glimmerpost exists: the program would not use the bench's data\n",
                    appData.c_str());
        return 2;
    }
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // The small profile is the yardstick: what a start costs with next to no data, measured
    // beside the large one in every run so that the machine's load weighs on both alike.
    Profile small("small", 20, 200, folder + "\\small");
    Profile large("large", 1000, items, folder + "\\large");
    if (!small.Prepare(program) || !large.Prepare(program))
        return 2;
    std::vector<double> ratios;
    for (int r = 1; r <= runs; ++r) {
        const Run a = small.Start();
        small.PrintRun(r, a);
        const Run b = large.Start();
        large.PrintRun(r, b);
        if (a.idle > 0 && b.idle > 0) {
            ratios.push_back(b.idle / a.idle);
            std::printf("run %d: idle large / small %.2f\n", r, b.idle / a.idle);
        }
    }
    small.PrintMedians();
    large.PrintMedians();
    std::printf("idle large / small: %.2f (medians), %.2f (median of the runs' ratios); goal "
                "1.30\n",
                Median(large.idle) / Median(small.idle), Median(ratios));
    std::printf("large profile: idle %.0f ms (goal under 1200 ms), %.1f MB per 10k items "
                "(goal 17)\n",
                Median(large.idle), large.OverallPer10k(Median(large.resident)));
    return 0;
}
