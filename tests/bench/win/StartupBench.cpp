// Start-up of the real program under Wine with a user's amount of data (a benchmark, not a
// test). Two profiles, each in its own folder beside a copy of the program: "small", 20
// columns holding 200 items, and "large", 1,000 columns in 50 groups holding the given number
// of items; every item carries a description of about 1 KB. Each run starts the small
// profile, then the large one, and reports for each the time until its frame shows, the time
// until it is idle (it answers at once, its processor time stands still, and so the feeds tree
// is filled), its resident memory then, and the time its close (which saves the file) takes.
// Medians over the runs and the large profile's idle time over the small one's close the
// output; memory is given per 10k items of the whole process and above a start of the same
// columns without items. A probe beside the idle watch sends the frame a message every 20 ms
// from its first showing until a few seconds after it is idle, and reports the longest the
// frame took to answer one: what a user who clicks as soon as the window shows feels (goal
// 250 ms). A third profile, "user", is a reader's own: 75 feeds of 13 items served by a server
// on this machine with items the profile lacks, so the start updates every feed and finds new
// items (the window of new items, the sound), site icons in the icon cache, and the parts of
// the package found beside the program (plug-ins, theme, styles, language files).
//   wine StartupBench.exe [items] [runs] [folder] [program] [user]
// Needs a prefix without a "Glimmerpost" folder under AppData (the data goes beside the
// program then) and no other copy of the program running.
#include "columns/ColumnGroup.h"
#include "columns/CachePaths.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"
#include "foundation/Environment.h"
#include "tests/mainwindow/win/LoopbackHttpServer.h"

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

// The served copy of a feed: 13 items of about 1 KB the stored copy does not hold, so every
// update on start finds new items (a window of new items, a sound) as a user's first start of
// the day does.
std::string ServedFeed(int index) {
    std::string body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed " +
                       std::to_string(index) + "</title><link>http://example.com/</link>";
    for (int i = 0; i < 13; ++i) {
        const int key = index * 100 + i;
        body += "<item><title>Served item " + std::to_string(key) +
                "</title><link>http://example.com/served/" + std::to_string(key) +
                "</link><guid>http://example.com/served/" + std::to_string(key) +
                "</guid><description><![CDATA[" + Description(key) + "]]></description></item>";
    }
    return body + "</channel></rss>";
}

// A site icon file: a 16 x 16 icon of 32 bits, coloured by `seed`.
std::string IconFile(int seed) {
    std::string file;
    auto put16 = [&file](unsigned v) {
        file += static_cast<char>(v & 0xff);
        file += static_cast<char>((v >> 8) & 0xff);
    };
    auto put32 = [&](unsigned v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    const unsigned pixels = 16 * 16 * 4, mask = 16 * 4;
    put16(0), put16(1), put16(1);
    file += static_cast<char>(16), file += static_cast<char>(16), file += '\0', file += '\0';
    put16(1), put16(32), put32(40 + pixels + mask), put32(22);
    put32(40), put32(16), put32(32), put16(1), put16(32), put32(0), put32(pixels + mask);
    put32(0), put32(0), put32(0), put32(0);
    for (int i = 0; i < 256; ++i)
        put32(0xff000000u | static_cast<unsigned>(seed * 2654435761u + i) % 0xffffffu);
    file.append(mask, '\0');
    return file;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    ::CloseHandle(file);
    return ok;
}

// A profile of `columns` columns in groups of 20, holding `items` items between them. With a
// server its feeds are that server's, and the icon cache holds a site icon per feed as a
// reader's does (the feeds, all on this machine, show the one of 127.0.0.1).
bool WriteProfile(const std::string& dataFolder, int columns, int items,
                  CLoopbackHttpServer* server = nullptr) {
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
            const std::string path = "/feed" + std::to_string(index) + ".xml";
            if (server) {
                server->AddPage(path, "text/xml", ServedFeed(index));
                feed->SetUrl(server->Url(path));
                ::CreateDirectoryA((dataFolder + "\\IconCache").c_str(), nullptr);
                WriteFile(dataFolder + "\\IconCache\\site" + std::to_string(index) + ".example.ico",
                          IconFile(index));
            } else {
                // Nothing listens there: an update that starts fails at once.
                feed->SetUrl("http://127.0.0.1:9" + path);
            }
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
    if (server)
        WriteFile(dataFolder + "\\IconCache\\" + MakeIconFileName("127.0.0.1"), IconFile(0));
    return SaveColumns(tree, dataFolder);
}

// The program's folder's plug-ins and theme (its sound among them), when it has them as the
// package does.
void CopyPackageParts(const std::string& program, const std::string& folder) {
    const std::string from = program.substr(0, program.find_last_of("\\/") + 1);
    for (const char* part :
         {"Plugins", "Theme", "Style", "Columns", "Scripts", "base", "localization"}) {
        ::CreateDirectoryA((folder + "\\" + part).c_str(), nullptr);
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA((from + part + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::CopyFileA((from + part + "\\" + found.cFileName).c_str(),
                            (folder + "\\" + part + "\\" + found.cFileName).c_str(), FALSE);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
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

// Sends the frame WM_NULL every 20 ms on its own thread and keeps the longest reply.
class CReplyProbe {
public:
    explicit CReplyProbe(HWND frame, double t0) : m_frame(frame), m_t0(t0) {
        m_thread = ::CreateThread(nullptr, 0, &CReplyProbe::Entry, this, 0, nullptr);
    }
    ~CReplyProbe() { Stop(); }

    void Stop() {
        if (!m_thread)
            return;
        ::InterlockedExchange(&m_stop, 1);
        ::WaitForSingleObject(m_thread, INFINITE);
        ::CloseHandle(m_thread);
        m_thread = nullptr;
    }

    double Longest() const { return m_longest; }
    double LongestAt() const { return m_longestAt; }

private:
    static DWORD WINAPI Entry(void* self) {
        static_cast<CReplyProbe*>(self)->Run();
        return 0;
    }

    void Run() {
        while (!::InterlockedCompareExchange(&m_stop, 0, 0)) {
            const double before = Now();
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutA(m_frame, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result))
                break; // the window is gone
            const double took = Now() - before;
            if (took > m_longest) {
                m_longest = took;
                m_longestAt = before - m_t0;
            }
            ::Sleep(20);
        }
    }

    HWND m_frame;
    double m_t0;
    HANDLE m_thread = nullptr;
    volatile LONG m_stop = 0;
    double m_longest = 0;
    double m_longestAt = 0;
};

// How long the probe goes on after the frame is idle: the first timers' work comes then.
constexpr DWORD kProbeAfterIdleMs = 4000;

struct Run {
    double shown = -1;
    double longestWait = -1;
    double longestWaitAt = -1;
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
        CReplyProbe probe(frame, t0);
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
        ::Sleep(kProbeAfterIdleMs);
        probe.Stop();
        run.longestWait = probe.Longest();
        run.longestWaitAt = probe.LongestAt();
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
    Profile(const char* name, int columns, int items, std::string folder,
            CLoopbackHttpServer* server = nullptr)
        : name(name), columns(columns), items(items), folder(std::move(folder)), server(server) {}

    const char* name;
    int columns;
    int items;
    std::string folder;
    CLoopbackHttpServer* server;
    double emptyMb = 0;
    std::vector<double> shown, idle, resident, close, longestWait;

    std::string Data() const { return folder + "\\UserData"; }

    bool Prepare(const std::string& program) {
        ::CreateDirectoryA(folder.c_str(), nullptr);
        ::CreateDirectoryA(Data().c_str(), nullptr);
        if (!::CopyFileA(program.c_str(), (folder + "\\Glimmerpost.exe").c_str(), FALSE)) {
            std::printf("cannot copy the program from %s\n", program.c_str());
            return false;
        }
        if (server)
            CopyPackageParts(program, folder);
        // The same columns without items first: what the program takes before any item,
        // which also leaves the settings a user has in place for the measured runs.
        ::DeleteFileA((Data() + "\\columns.bak").c_str());
        if (!WriteProfile(Data(), columns, 0, server))
            return false;
        emptyMb = StartOnce(folder).residentMb;
        if (!WriteProfile(Data(), columns, items, server) ||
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
        longestWait.push_back(run.longestWait);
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
                    "without items), close %.0f ms, longest wait once shown %.0f ms (at %.0f ms)\n",
                    r, name, columns, items, run.shown, run.idle, run.residentMb,
                    OverallPer10k(run.residentMb), ItemsPer10k(run.residentMb), run.closeMs,
                    run.longestWait, run.longestWaitAt);
        std::fflush(stdout);
    }

    void PrintMedians() const {
        const double mb = Median(resident);
        std::printf("median of %zu, %s: frame shown %.0f ms, idle %.0f ms, resident %.1f MB "
                    "(%.1f MB per 10k items overall, %.1f above %.1f MB without items), close "
                    "%.0f ms, longest wait once shown %.0f ms (worst of the runs %.0f ms)\n",
                    idle.size(), name, Median(shown), Median(idle), mb, OverallPer10k(mb),
                    ItemsPer10k(mb), emptyMb, Median(close), Median(longestWait),
                    *std::max_element(longestWait.begin(), longestWait.end()));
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
    // A reader's own profile: 75 feeds of 13 items from a server on this machine, so that the
    // start updates them all and finds new items, with site icons and the package's plug-ins.
    CLoopbackHttpServer server(0);
    server.Start();
    Profile user("user", 75, 975, folder + "\\user", &server);
    // "user" as the fifth argument measures the reader's profile alone.
    if (argc > 5 && std::string(argv[5]) == "user") {
        if (!user.Prepare(program))
            return 2;
        for (int r = 1; r <= runs; ++r)
            user.PrintRun(r, user.Start());
        user.PrintMedians();
        return 0;
    }
    if (!small.Prepare(program) || !large.Prepare(program) || !user.Prepare(program))
        return 2;
    std::vector<double> ratios;
    for (int r = 1; r <= runs; ++r) {
        const Run a = small.Start();
        small.PrintRun(r, a);
        const Run b = large.Start();
        large.PrintRun(r, b);
        user.PrintRun(r, user.Start());
        if (a.idle > 0 && b.idle > 0) {
            ratios.push_back(b.idle / a.idle);
            std::printf("run %d: idle large / small %.2f\n", r, b.idle / a.idle);
        }
    }
    small.PrintMedians();
    large.PrintMedians();
    user.PrintMedians();
    std::printf("idle large / small: %.2f (medians), %.2f (median of the runs' ratios); goal "
                "1.30\n",
                Median(large.idle) / Median(small.idle), Median(ratios));
    std::printf("large profile: idle %.0f ms (goal under 1200 ms), %.1f MB per 10k items "
                "(goal 17)\n",
                Median(large.idle), large.OverallPer10k(Median(large.resident)));
    std::printf("longest wait once shown: small %.0f ms, large %.0f ms, user %.0f ms (medians; "
                "goal 250 ms)\n",
                Median(small.longestWait), Median(large.longestWait), Median(user.longestWait));
    return 0;
}
