// A thousand feeds in the real frame under Wine (a benchmark, not a test): an OPML list of
// 1,000 feeds in 50 folders is imported, then "Update All" fetches every feed from a server on
// 127.0.0.1 (each feed 10 items with 1 KB descriptions). A watcher thread keeps asking the
// frame for an answer (WM_NULL) and reports the longest time the interface thread left it
// waiting in each phase; the update phase also reports feeds per second at the "connections"
// limit.
//   wine FeedsBench.exe [feeds] [connections] [profile file]
//
// The second mode keeps a selection on screen through update rounds: the feeds stand in one
// folder, every feed answers each round with new items (the newest first, five new ones a
// round), and the folder (or one feed of it) stays selected in the list or the newspaper
// layout while "Update All" runs the rounds. Beside the longest wait for WM_NULL it reports
// the longest delay from a key posted to the frame to its turn in the message loop, and the
// fetches per minute.
//   wine FeedsBench.exe rounds [feeds] [items] [rounds] [list|newspaper] [group|feed]
//                              [profile file]
//
// The third mode measures the saves a reader causes: a tree of 1,000 feeds of 100 items (1 KB
// texts) in 50 folders is built in the frame, and a reader marks an item read every 300 ms,
// so "columns.dat" is saved as often as marks are saved (at most once per 15 s); then one feed
// updates with its mail action talking to a mail server that answers one byte every 10 s
// (and hangs up after 40 s) while the reader goes on. For each phase: the longest wait for
// the window and the saves that reached the disk.
//   wine FeedsBench.exe saves [feeds] [items] [seconds per phase]
//
// The fourth mode matches a large web page while its column's list is shown: a page of 5,000
// records (about 1 MB), a fifth of them new on every fetch, is updated a few times and each
// update's records fill the list. It reports the longest wait for the window.
//   wine FeedsBench.exe webpage [records] [rounds] [profile file]
//
// The fifth mode times the item list of two groups in the list layout: a small group (300
// feeds of 15 items: 4,500) and a large one (1,000 feeds of 40: 40,000), each selected in
// turn through update rounds of every feed, then Settings -> OK and selecting the small group
// again. It reports the longest wait for WM_NULL in each phase (goal: 150 ms). Run it on a
// display with a window manager (openbox): without one, Wine waits 2 s for the closed settings
// sheet to be taken away, which a user never waits for (a sampler attached cuts that wait
// short).
//   wine FeedsBench.exe list [small feeds] [small items] [large feeds] [large items] [rounds]
//                            [profile file of the Settings OK and selection phases]
//                            [profile file of what the rounds' messages do past 60 ms]
//
// The sixth mode marks a large group: a folder of 150 feeds of 30 items (4,500) beside 150
// feeds in other folders and a filter over every feed. First every row of the group's list is
// selected and marked unread and read from the list (the time until every notice is taken in);
// then the group is shown in the newspaper, and a few times over: Mark All UnRead of the group,
// the newspaper's mark-read step on the page (every shown item read), and Mark All Read. It
// reports how long each took on the interface thread and the longest wait for WM_NULL.
//   wine FeedsBench.exe marks [feeds] [items] [repeats]
// winsock2.h before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/AggregateColumn.h"
#include "columns/CachePaths.h"
#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/FeedMerge.h"
#include "columns/FeedColumn.h"
#include "columns/NewItemActions.h"
#include "columns/RssColumn.h"
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/MainFrame.h"
#include "mainwindow/win/Startup.h"
#include "resources/CommandIds.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// The longest wait for an answer from the frame since the last Take.
class CWatcher {
public:
    explicit CWatcher(HWND frame) : m_frame(frame) {
        m_thread = std::thread([this] { Run(); });
    }
    ~CWatcher() {
        m_stop = true;
        m_thread.join();
    }
    double Take() {
        // A wait still under way counts as far as it got.
        const double since = m_askedAt.load();
        double longest = m_longest.exchange(0);
        if (since > 0)
            longest = std::max(longest, Now() - since);
        return longest;
    }

private:
    void Run() {
        while (!m_stop) {
            const double asked = Now();
            m_askedAt = asked;
            DWORD_PTR result = 0;
            ::SendMessageTimeoutA(m_frame, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
            m_askedAt = 0;
            const double waited = Now() - asked;
            double seen = m_longest.load();
            while (waited > seen && !m_longest.compare_exchange_weak(seen, waited)) {
            }
            ::Sleep(10);
        }
    }

    HWND m_frame;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longest{0};
    std::atomic<double> m_askedAt{0};
    std::thread m_thread;
};

// When the interface thread started on what it is doing now (0: waiting for messages).
std::atomic<double> g_busySince{0};

// With a file name given: every few milliseconds the interface thread is stopped and the code
// addresses found on its stack are counted (a crude inclusive profile without frame pointers;
// "i686-w64-mingw32-addr2line -f -e FeedsBench.exe" names them).
class CStackSampler {
public:
    // `slowerThanMs` above 0: only what the thread does that long into one message is counted.
    CStackSampler(HANDLE thread, const char* path, double slowerThanMs = 0)
        : m_thread(thread), m_path(path), m_slowerThan(slowerThanMs) {
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(::GetModuleHandleA(nullptr));
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
            reinterpret_cast<const char*>(dos) + dos->e_lfanew);
        m_low = reinterpret_cast<DWORD>(dos);
        m_high = m_low + nt->OptionalHeader.SizeOfImage;
        m_worker = std::thread([this] { Run(); });
    }
    ~CStackSampler() {
        m_stop = true;
        m_worker.join();
        std::FILE* out = std::fopen(m_path, "w");
        if (!out)
            return;
        std::fprintf(out, "samples %d\n", m_samples);
        for (const auto& hit : m_hits)
            std::fprintf(out, "%08lx %d\n", static_cast<unsigned long>(hit.first), hit.second);
        std::fclose(out);
    }

private:
    void Run() {
        // Nothing is allocated while the thread is stopped: it may hold the heap's lock.
        std::vector<DWORD> stack(65536);
        std::vector<DWORD> seen;
        seen.reserve(stack.size() + 1);
        while (!m_stop) {
            ::Sleep(5);
            const double since = g_busySince.load();
            if (m_slowerThan > 0 && (since <= 0 || Now() - since < m_slowerThan))
                continue;
            if (::SuspendThread(m_thread) == static_cast<DWORD>(-1))
                continue;
            CONTEXT context = {};
            context.ContextFlags = CONTEXT_CONTROL;
            std::size_t words = 0;
            const bool got = ::GetThreadContext(m_thread, &context) != FALSE;
            if (got) {
                const DWORD* word = reinterpret_cast<const DWORD*>(context.Esp);
                MEMORY_BASIC_INFORMATION info = {};
                ::VirtualQuery(word, &info, sizeof info);
                const DWORD* end = reinterpret_cast<const DWORD*>(
                    reinterpret_cast<const char*>(info.BaseAddress) + info.RegionSize);
                while (word + words < end && words < stack.size()) {
                    stack[words] = word[words];
                    ++words;
                }
            }
            ::ResumeThread(m_thread);
            if (!got)
                continue;
            seen.clear();
            if (context.Eip >= m_low && context.Eip < m_high)
                seen.push_back(context.Eip);
            for (std::size_t i = 0; i < words; ++i) {
                if (stack[i] >= m_low && stack[i] < m_high)
                    seen.push_back(stack[i]);
            }
            std::sort(seen.begin(), seen.end());
            seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
            for (DWORD address : seen)
                ++m_hits[address];
            ++m_samples;
        }
    }

    HANDLE m_thread;
    const char* m_path;
    double m_slowerThan = 0;
    DWORD m_low = 0;
    DWORD m_high = 0;
    std::map<DWORD, int> m_hits;
    int m_samples = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

// The key probe's own key is taken out of the loop (below).
bool TakeProbeKey(const MSG& msg);

// Runs the frame's messages until `done` holds or `ms` pass.
template <class Done> bool PumpUntil(Done done, double ms) {
    const double end = Now() + ms;
    MSG msg;
    while (Now() < end) {
        // Messages sent from other threads are handled inside PeekMessage.
        g_busySince = Now();
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TakeProbeKey(msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            g_busySince = Now();
        }
        g_busySince = 0;
        if (done())
            return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return false;
}

std::string FeedBody(int feed, int items = 10, int first = 0) {
    std::string body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed " +
                       std::to_string(feed) + "</title><link>http://example.com/" +
                       std::to_string(feed) + "/</link><description>A feed</description>";
    for (int n = 0; n < items; ++n) {
        // The newest item first.
        const int i = first + items - 1 - n;
        std::string text;
        while (text.size() < 1000)
            text += "Words of item " + std::to_string(i) + " in feed " + std::to_string(feed) +
                    " &amp; more, ";
        body += "<item><title>Item " + std::to_string(i) + " of feed " + std::to_string(feed) +
                "</title><link>http://example.com/" + std::to_string(feed) + "/" +
                std::to_string(i) + "</link><description>&lt;p&gt;" + text +
                "&lt;/p&gt;</description><pubDate>Mon, 0" + std::to_string(1 + i % 9) +
                " Jan 2024 10:00:00 GMT</pubDate></item>";
    }
    return body + "</channel></rss>";
}

bool WriteOpml(const std::string& path, const CLoopbackHttpServer& server, int feeds,
               int perFolder = 20) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<opml version=\"1.0\"><head><title>Feeds</title></head>"
           "<body>\n";
    for (int f = 0; f < feeds; ++f) {
        if (f % perFolder == 0)
            out << "<outline text=\"Folder " << f / perFolder << "\">\n";
        out << "<outline type=\"rss\" text=\"Feed " << f << "\" xmlUrl=\""
            << server.Url("/feed" + std::to_string(f) + ".xml") << "\"/>\n";
        if (f % perFolder == perFolder - 1 || f == feeds - 1)
            out << "</outline>\n";
    }
    out << "</body></opml>\n";
    return static_cast<bool>(out);
}

// Keeps posting a key the program has no use for (F24) to the frame, one at a time, and takes
// the longest time one waited for its turn in the message loop (PumpUntil hands it over).
class CKeyProbe {
public:
    explicit CKeyProbe(HWND frame) : m_frame(frame) {
        m_thread = std::thread([this] { Run(); });
    }
    ~CKeyProbe() {
        m_stop = true;
        m_thread.join();
    }
    // True for the probe's own key, which is then counted and not dispatched.
    bool Take(const MSG& msg) {
        if (msg.message != WM_KEYDOWN || msg.wParam != VK_F24 || msg.hwnd != m_frame)
            return false;
        const double posted = m_postedAt.exchange(0);
        if (posted > 0) {
            const double waited = Now() - posted;
            double seen = m_longest.load();
            while (waited > seen && !m_longest.compare_exchange_weak(seen, waited)) {
            }
        }
        return true;
    }
    double TakeLongest() {
        const double since = m_postedAt.load();
        double longest = m_longest.exchange(0);
        if (since > 0)
            longest = std::max(longest, Now() - since);
        return longest;
    }

private:
    void Run() {
        while (!m_stop) {
            if (m_postedAt.load() == 0) {
                m_postedAt = Now();
                ::PostMessageA(m_frame, WM_KEYDOWN, VK_F24, 1);
            }
            ::Sleep(20);
        }
    }

    HWND m_frame;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longest{0};
    std::atomic<double> m_postedAt{0};
    std::thread m_thread;
};

CKeyProbe* g_keyProbe = nullptr;

bool TakeProbeKey(const MSG& msg) {
    return g_keyProbe && g_keyProbe->Take(msg);
}

std::string TempFolder() {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "GpFeedsBench" + std::to_string(::GetTickCount());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // Downloads go through the cache folder, as start-up makes it; without it every update
    // ends in an error and no feed has items.
    ::CreateDirectoryA((folder + "\\Cache").c_str(), nullptr);
    SetCacheDataFolder(folder);
    return folder;
}

// The deepest group holding the most feeds.
CColumnGroup* FullestGroup(CColumnGroup& root, std::size_t& most) {
    CColumnGroup* found = nullptr;
    for (CTreeEntry* child : root.GetChildren()) {
        auto* group = dynamic_cast<CColumnGroup*>(child);
        if (!group)
            continue;
        std::vector<CTreeEntry*> columns;
        group->CollectColumns(columns);
        if (columns.size() < most || columns.empty())
            continue;
        most = columns.size();
        std::size_t inside = most;
        CColumnGroup* inner = FullestGroup(*group, inside);
        found = inner && inside == most ? inner : group;
    }
    return found;
}

// Update rounds with a selection on screen (see the top of the file).
int RunRounds(int argc, char** argv) {
    const int feeds = argc > 2 ? std::atoi(argv[2]) : 300;
    const int items = argc > 3 ? std::atoi(argv[3]) : 15;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
    const bool newspaper = argc > 5 && std::string(argv[5]) == "newspaper";
    const bool oneFeed = argc > 6 && std::string(argv[6]) == "feed";
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterColumnKinds();

    CLoopbackHttpServer server(0);
    auto serveRound = [&](int round) {
        for (int f = 0; f < feeds; ++f)
            server.AddPage("/feed" + std::to_string(f) + ".xml", "application/rss+xml",
                           FeedBody(f, items, round * 5));
    };
    serveRound(0);
    server.Start();
    const std::string folder = TempFolder();
    const std::string opml = folder + "\\feeds.opml";
    if (!WriteOpml(opml, server, feeds, feeds)) {
        std::printf("cannot write %s\n", opml.c_str());
        return 2;
    }

    CMessageLoop loop;
    CMainFrame frame;
    frame.SetDataFolder(folder);
    RECT rc = {125, 80, 888, 671};
    if (!frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return 2;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.Engine().SetConnectionProbe([] { return true; });
    // An entry without a view mode of its own is shown in the layout the settings name.
    g_Settings.twoPaneMode = newspaper ? 0 : 1;
    frame.SendMessage(WM_COMMAND,
                      MAKEWPARAM(newspaper ? ID_VIEW_NEWSPAPER : ID_VIEW_THREE_PANEL, 0), 0);
    PumpUntil([] { return false; }, 300);
    frame.Exchange().ImportFeedListFile(opml, false);
    // The import's own updates fill every feed first.
    PumpUntil([&] { return server.TotalRequests() >= feeds && frame.Engine().Queue().IsEmpty(); },
              600000);
    PumpUntil([] { return false; }, 1500);
    // The import puts the feeds at the top of the tree; they go into one folder, as a user
    // who sorted them would have them.
    {
        auto* folderGroup = new CColumnGroup;
        folderGroup->SetTitle("Imported Feeds");
        folderGroup->SetId(frame.GetTree().GetLastEntryId() + 1);
        std::vector<CTreeEntry*> top = frame.GetRoot().GetChildren();
        for (CTreeEntry* entry : top) {
            if (entry->GetType() == ENTRY_GROUP)
                continue;
            frame.GetRoot().RemoveChild(entry);
            folderGroup->AddChild(entry);
        }
        frame.GetRoot().AddChild(folderGroup);
        frame.BroadcastHint(HINT_REFILL_TREE, nullptr);
    }
    std::size_t most = 0;
    CColumnGroup* group = FullestGroup(frame.GetRoot(), most);
    if (!group) {
        std::printf("no group holds the feeds\n");
        return 2;
    }
    std::vector<CTreeEntry*> columns;
    group->CollectColumns(columns);
    CTreeEntry* selected = oneFeed ? columns.front() : group;
    if (auto* first = dynamic_cast<CColumn*>(columns.front()))
        std::printf("first feed: %d items, result %d%s\n", first->GetItemCount(),
                    static_cast<int>(first->GetLastResult()), first->HasError() ? " (error)" : "");
    frame.FeedsTreeView().SelectEntry(selected);
    PumpUntil([] { return false; }, 1500);
    std::printf("%s layout, %s selected (\"%s\", %d feeds, %d items, %d unread; %d columns "
                "and %d rows shown in the list)\n",
                newspaper ? "newspaper" : "list", oneFeed ? "one feed" : "the group",
                selected->GetTitle().c_str(), static_cast<int>(most), selected->GetItemCount(),
                selected->GetUnreadCount(),
                static_cast<int>(frame.FeedsItemView().GetShownColumns().size()),
                frame.ItemListView().GetRowCount());
    std::fflush(stdout);

    CWatcher watcher(frame);
    CKeyProbe probe(frame);
    g_keyProbe = &probe;
    HANDLE self = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, 0,
                      FALSE, DUPLICATE_SAME_ACCESS);
    std::unique_ptr<CStackSampler> sampler;
    if (argc > 7)
        sampler = std::make_unique<CStackSampler>(self, argv[7]);
    double worstWait = 0, worstKey = 0;
    int totalFetched = 0;
    double totalMs = 0;
    bool allDone = true;
    for (int round = 1; round <= rounds; ++round) {
        serveRound(round);
        // The pages are made here, outside the message loop: the wait and the key they held
        // up are over before the round's count starts.
        PumpUntil([] { return false; }, 100);
        watcher.Take();
        probe.TakeLongest();
        const int before = server.TotalRequests();
        const double u0 = Now();
        frame.PostMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
        const bool finished = PumpUntil(
            [&] {
                return server.TotalRequests() - before >= feeds && frame.Engine().Queue().IsEmpty();
            },
            600000);
        const double u1 = Now();
        // What the views still do with the round's last feeds counts for the round.
        PumpUntil([] { return false; }, 1000);
        const int fetched = server.TotalRequests() - before;
        const double wait = watcher.Take(), key = probe.TakeLongest();
        std::printf("round %d: %s, %d fetched in %.0f ms (%.0f a minute); longest wait for the "
                    "window %.0f ms, for a posted key %.0f ms; %d rows\n",
                    round, finished ? "done" : "NOT DONE", fetched, u1 - u0,
                    fetched * 60000.0 / (u1 - u0), wait, key, frame.ItemListView().GetRowCount());
        std::fflush(stdout);
        worstWait = std::max(worstWait, wait);
        worstKey = std::max(worstKey, key);
        totalFetched += fetched;
        totalMs += u1 - u0;
        allDone = allDone && finished;
    }
    std::printf("%d rounds: %.0f fetches a minute; longest wait for the window %.0f ms, for a "
                "posted key %.0f ms\n",
                rounds, totalFetched * 60000.0 / totalMs, worstWait, worstKey);
    sampler.reset();
    g_keyProbe = nullptr;
    ::CloseHandle(self);
    frame.Engine().StopAllUpdates(false);
    frame.DestroyWindow();
    PumpUntil([] { return false; }, 200);
    server.Stop();
    return allDone ? 0 : 1;
}

// A mail server that answers one byte of its greeting every 10 s and hangs up after
// `closeAfterMs`, whatever the client does.
class CSlowMailServer {
public:
    explicit CSlowMailServer(DWORD closeAfterMs) : m_closeAfter(closeAfterMs) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        int size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CSlowMailServer() {
        m_stop = true;
        ::closesocket(m_listener);
        m_thread.join();
    }
    int Port() const { return m_port; }
    int Connections() const { return m_connections.load(); }

private:
    void Run() {
        const SOCKET client = ::accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        ++m_connections;
        const char greeting[] = "220 slow.example.org ESMTP at its own pace\r\n";
        const DWORD start = ::GetTickCount();
        for (std::size_t i = 0; i + 1 < sizeof greeting && !m_stop; ++i) {
            if (::send(client, greeting + i, 1, 0) != 1)
                break;
            bool over = false;
            for (int slice = 0; slice < 100 && !m_stop; ++slice) {
                if (::GetTickCount() - start > m_closeAfter) {
                    over = true;
                    break;
                }
                ::Sleep(100);
            }
            if (over)
                break;
        }
        ::closesocket(client);
    }

    DWORD m_closeAfter;
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The last-write time of a file, 0 when it does not exist.
unsigned long long WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

// Marks an item of another feed read every 300 ms for `ms`, through the hint the item list
// sends, and counts the saves of "columns.dat" that reached the disk.
double ReadFor(CMainFrame& frame, CWatcher& watcher, const std::vector<CRssColumn*>& feeds,
               const std::string& file, double ms, int& saves, std::size_t& next) {
    watcher.Take();
    unsigned long long written = WriteTime(file);
    const double end = Now() + ms;
    while (Now() < end) {
        CRssColumn* column = feeds[next++ % feeds.size()];
        const std::vector<CItemRef> items = column->GetItems();
        if (!items.empty())
            items[next % items.size()]->SetUnread(false);
        frame.BroadcastHint(HINT_ITEMS_CHANGED, column);
        PumpUntil([] { return false; }, 300);
        const unsigned long long now = WriteTime(file);
        if (now != written) {
            written = now;
            ++saves;
        }
    }
    return watcher.Take();
}

int RunSaves(int argc, char** argv) {
    const int feeds = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int items = argc > 3 ? std::atoi(argv[3]) : 100;
    const double phaseMs = (argc > 4 ? std::atof(argv[4]) : 40) * 1000.0;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterColumnKinds();
    CLoopbackHttpServer server(0);
    server.AddPage("/mailfeed.xml", "application/rss+xml", FeedBody(99999, 10));
    server.Start();
    const std::string folder = TempFolder();

    CMessageLoop loop;
    CMainFrame frame;
    frame.SetDataFolder(folder);
    RECT rc = {125, 80, 888, 671};
    if (!frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return 2;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.Engine().SetConnectionProbe([] { return true; });
    PumpUntil([] { return false; }, 300);

    std::string text;
    while (text.size() < 1024)
        text += "<p>Words of an ordinary story, with more words &amp; a link or two.</p>";
    text.resize(1024);
    std::vector<CRssColumn*> columns;
    int id = frame.GetTree().GetLastEntryId();
    CColumnGroup* group = nullptr;
    for (int f = 0; f < feeds; ++f) {
        if (f % 20 == 0) {
            group = new CColumnGroup;
            group->SetTitle("Folder " + std::to_string(f / 20));
            group->SetId(++id);
            frame.GetRoot().AddChild(group);
        }
        auto* column = new CRssColumn;
        column->SetId(++id);
        column->SetTitle("Feed " + std::to_string(f));
        column->SetUrl("http://127.0.0.1:1/feed" + std::to_string(f) + ".xml");
        std::vector<CItemRef> list;
        for (int i = 0; i < items; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle("Item " + std::to_string(i) + " of feed " + std::to_string(f));
            item->SetLink("http://example.com/" + std::to_string(f) + "/" + std::to_string(i));
            item->SetDescription(text);
            list.push_back(item);
        }
        column->SetItems(std::move(list));
        column->Recount();
        group->AddChild(column);
        columns.push_back(column);
    }
    frame.BroadcastHint(HINT_REFILL_TREE, nullptr);
    PumpUntil([] { return false; }, 3000);
    const std::string file = folder + "\\columns.dat";

    CWatcher watcher(frame);
    std::size_t next = 0;
    int saves = 0;
    const double reading = ReadFor(frame, watcher, columns, file, phaseMs, saves, next);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data);
    std::printf("reading with marks saved, %d feeds x %d items (columns.dat %.0f MB): %d saves "
                "in %.0f s; worst reply %.0f ms (goal 100 ms)\n",
                feeds, items, data.nFileSizeLow / (1024.0 * 1024.0), saves, phaseMs / 1000,
                reading);
    std::fflush(stdout);

    // One feed whose mail action meets a slow mail server.
    CSlowMailServer mail(40000);
    g_Settings.smtpServer = "127.0.0.1";
    g_Settings.mail = "reader@example.org";
    SetNewItemMailPort(mail.Port());
    auto* mailFeed = new CRssColumn;
    mailFeed->SetId(++id);
    mailFeed->SetTitle("Mail feed");
    mailFeed->SetUrl(server.Url("/mailfeed.xml"));
    mailFeed->SetActions(false, false, true, true);
    mailFeed->SetMailAddress("reader@example.org");
    mailFeed->SetPopup(false);
    frame.GetRoot().AddChild(mailFeed);
    frame.BroadcastHint(HINT_REFILL_TREE, nullptr);
    frame.Engine().EnqueueColumn(mailFeed);
    PumpUntil([&] { return mail.Connections() > 0; }, 30000);
    saves = 0;
    const double mailing = ReadFor(frame, watcher, columns, file, phaseMs, saves, next);
    std::printf("reading while a mail action waits on a mail server answering a byte every 10 s "
                "(%s): %d saves in %.0f s; worst reply %.0f ms (goal 100 ms)\n",
                mail.Connections() > 0 ? "connected" : "NOT CONNECTED", saves, phaseMs / 1000,
                mailing);
    std::fflush(stdout);
    frame.Engine().StopAllUpdates(false);
    frame.DestroyWindow();
    PumpUntil([] { return false; }, 200);
    server.Stop();
    return 0;
}

// A web page of many records, changed on every fetch, matched while its column's list is shown
// (see the top of the file).
std::string RecordsPage(int records, int round) {
    std::string page = "<html><body><ul>";
    std::string words;
    while (words.size() < 150)
        words += "words of an ordinary record &amp; more, ";
    for (int r = 0; r < records; ++r) {
        // Each round a fifth of the records are new.
        const int n = r < records / 5 ? round * records + r : r;
        page += "<li class=r><a href=\"http://example.com/r/" + std::to_string(n) + "\">Record " +
                std::to_string(n) + "</a><p>" + words + "</p></li>\n";
    }
    return page + "</ul></body></html>";
}

int RunWebPage(int argc, char** argv) {
    const int records = argc > 2 ? std::atoi(argv[2]) : 5000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterColumnKinds();
    CLoopbackHttpServer server(0);
    server.AddPage("/page.html", "text/html", RecordsPage(records, 0));
    server.Start();
    const std::string folder = TempFolder();

    CMessageLoop loop;
    CMainFrame frame;
    frame.SetDataFolder(folder);
    RECT rc = {125, 80, 888, 671};
    if (!frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return 2;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.Engine().SetConnectionProbe([] { return true; });
    g_Settings.twoPaneMode = 1;
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_THREE_PANEL, 0), 0);
    PumpUntil([] { return false; }, 300);

    auto* column = new CWebColumn;
    column->SetId(frame.GetTree().GetLastEntryId() + 1);
    column->SetTitle("Records");
    // Shown in the list layout, whatever the settings say.
    column->SetViewMode(1);
    column->SetUrl(server.Url("/page.html"));
    column->SetPopup(false);
    column->SetPeriod(0);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("r");
    search->SetPattern("<li class=r><a href=\"{link}\">{title}</a><p>{text}</p></li>", 135);
    column->AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<a href=\"{r.link}\">{r.title}</a> {r.text}<br>");
    column->AddOutputTemplate(std::move(output));
    frame.GetRoot().AddChild(column);
    frame.BroadcastHint(HINT_REFILL_TREE, nullptr);
    frame.FeedsTreeView().SelectEntry(column);
    frame.ShowEntryItems(column);
    PumpUntil([] { return false; }, 500);

    CWatcher watcher(frame);
    HANDLE self = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, 0,
                      FALSE, DUPLICATE_SAME_ACCESS);
    std::unique_ptr<CStackSampler> sampler;
    if (argc > 4)
        sampler = std::make_unique<CStackSampler>(self, argv[4]);
    double worst = 0;
    double longest = 0;
    int done = 0;
    for (int round = 0; round < rounds; ++round) {
        server.AddPage("/page.html", "text/html", RecordsPage(records, round + 1));
        const int before = server.TotalRequests();
        watcher.Take();
        const double t0 = Now();
        frame.Engine().EnqueueColumn(column);
        const bool ended = PumpUntil(
            [&] {
                return server.TotalRequests() > before && column->GetUpdateState() == CColumn::IDLE;
            },
            120000);
        longest = std::max(longest, Now() - t0);
        worst = std::max(worst, watcher.Take());
        done += ended ? 1 : 0;
    }
    sampler.reset();
    ::CloseHandle(self);
    std::size_t found = 0;
    for (const auto& t : column->GetSearchTemplates())
        found += t->GetResults().size();
    std::printf("web page of %d records (%.1f MB) matched %d of %d times while its list is "
                "shown (%zu records kept, %d rows; longest update %.0f ms): worst reply %.0f ms "
                "(goal 150 ms)\n",
                records, RecordsPage(records, 0).size() / 1e6, done, rounds, found,
                frame.ItemListView().GetRowCount(), longest, worst);
    std::fflush(stdout);
    frame.Engine().StopAllUpdates(false);
    frame.DestroyWindow();
    PumpUntil([] { return false; }, 200);
    server.Stop();
    return done == rounds ? 0 : 1;
}

// The item list of a small and a large group through update rounds, Settings -> OK and a
// group selection (see the top of the file).
int RunListRefresh(int argc, char** argv) {
    const int smallFeeds = argc > 2 ? std::atoi(argv[2]) : 300;
    const int smallItems = argc > 3 ? std::atoi(argv[3]) : 15;
    const int largeFeeds = argc > 4 ? std::atoi(argv[4]) : 1000;
    const int largeItems = argc > 5 ? std::atoi(argv[5]) : 40;
    const int rounds = argc > 6 ? std::atoi(argv[6]) : 2;
    const int feeds = smallFeeds + largeFeeds;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterColumnKinds();

    CLoopbackHttpServer server(0);
    auto serveRound = [&](int round) {
        for (int f = 0; f < feeds; ++f)
            server.AddPage("/feed" + std::to_string(f) + ".xml", "application/rss+xml",
                           FeedBody(f, f < smallFeeds ? smallItems : largeItems, round * 5));
    };
    serveRound(0);
    server.Start();
    const std::string folder = TempFolder();
    const std::string opml = folder + "\\feeds.opml";
    if (!WriteOpml(opml, server, feeds, feeds)) {
        std::printf("cannot write %s\n", opml.c_str());
        return 2;
    }

    CMessageLoop loop;
    CMainFrame frame;
    frame.SetDataFolder(folder);
    RECT rc = {125, 80, 888, 671};
    if (!frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return 2;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.Engine().SetConnectionProbe([] { return true; });
    g_Settings.twoPaneMode = 1;
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_THREE_PANEL, 0), 0);
    PumpUntil([] { return false; }, 300);
    frame.Exchange().ImportFeedListFile(opml, false);
    PumpUntil([&] { return server.TotalRequests() >= feeds && frame.Engine().Queue().IsEmpty(); },
              900000);
    PumpUntil([] { return false; }, 1500);
    // The feeds go into two folders by their number, as a user who sorted them would have them.
    CColumnGroup* groups[2] = {new CColumnGroup, new CColumnGroup};
    groups[0]->SetTitle("Small");
    groups[1]->SetTitle("Large");
    for (int g = 0; g < 2; ++g)
        groups[g]->SetId(frame.GetTree().GetLastEntryId() + 1 + g);
    {
        std::vector<CTreeEntry*> top = frame.GetRoot().GetChildren();
        for (CTreeEntry* entry : top) {
            if (entry->GetType() == ENTRY_GROUP)
                continue;
            const int number = std::atoi(entry->GetTitle().c_str() + 5); // "Feed N"
            frame.GetRoot().RemoveChild(entry);
            groups[number < smallFeeds ? 0 : 1]->AddChild(entry);
        }
        for (CColumnGroup* group : groups)
            frame.GetRoot().AddChild(group);
        frame.BroadcastHint(HINT_REFILL_TREE, nullptr);
    }
    PumpUntil([] { return false; }, 1000);

    CWatcher watcher(frame);
    CItemListView& list = frame.ItemListView();
    // The list's own share of a round, apart from the fetches, saves and tree updates around
    // it: every feed of the group merged anew here (each item handing its row on to a fresh
    // copy, as a finished update leaves them), then the one refresh of the rows, timed.
    auto timedRefresh = [&](CColumnGroup& group) {
        std::vector<CTreeEntry*> columns;
        group.CollectColumns(columns);
        for (CTreeEntry* entry : columns) {
            auto* feed = dynamic_cast<CFeedColumn*>(entry);
            if (!feed)
                continue;
            std::vector<CItemRef> fresh;
            for (const CItemRef& item : feed->GetItems())
                fresh.push_back(item->Clone());
            feed->RebuildItems([&](const std::vector<CItemRef>& old) {
                return MergeItemLists(old, fresh, CArchiveRule(), 0);
            });
        }
        const double t0 = Now();
        list.RefreshChangedRows();
        return Now() - t0;
    };
    double refreshMs[2] = {};
    double worst[6] = {};
    int round = 0;
    HANDLE roundsThread = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                      &roundsThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    std::unique_ptr<CStackSampler> roundsSampler;
    if (argc > 8)
        roundsSampler = std::make_unique<CStackSampler>(roundsThread, argv[8], 60.0);
    for (int g = 0; g < 2; ++g) {
        CColumnGroup* group = groups[g];
        frame.FeedsTreeView().SelectEntry(group);
        PumpUntil([] { return false; }, 1500);
        std::printf("%s group: %d feeds, %d items, %d rows in the list\n",
                    group->GetTitle().c_str(), static_cast<int>(group->GetChildren().size()),
                    group->GetItemCount(), list.GetRowCount());
        std::fflush(stdout);
        for (int r = 0; r < rounds; ++r) {
            serveRound(++round);
            // The pages are made here, outside the message loop: the wait they held up is
            // over before the round's count starts.
            PumpUntil([] { return false; }, 100);
            const int before = server.TotalRequests();
            watcher.Take();
            const double u0 = Now();
            frame.PostMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
            const bool finished = PumpUntil(
                [&] {
                    return server.TotalRequests() - before >= feeds &&
                           frame.Engine().Queue().IsEmpty();
                },
                900000);
            const double u1 = Now();
            PumpUntil([] { return false; }, 1500);
            const double wait = watcher.Take();
            worst[g] = std::max(worst[g], wait);
            std::printf("  round %d: %s in %.0f ms; longest wait for the window %.0f ms; %d rows\n",
                        round, finished ? "done" : "NOT DONE", u1 - u0, wait, list.GetRowCount());
            std::fflush(stdout);
        }
        for (int i = 0; i < 3; ++i) {
            const double ms = timedRefresh(*group);
            refreshMs[g] = std::max(refreshMs[g], ms);
            std::printf("  the rows refreshed after every item was replaced: %.0f ms (%d rows)\n",
                        ms, list.GetRowCount());
            std::fflush(stdout);
            PumpUntil([] { return false; }, 300);
        }
    }

    roundsSampler.reset();
    ::CloseHandle(roundsThread);
    // Settings -> OK with nothing changed, the small group selected.
    frame.FeedsTreeView().SelectEntry(groups[0]);
    PumpUntil([] { return false; }, 1500);
    HANDLE self = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, 0,
                      FALSE, DUPLICATE_SAME_ACCESS);
    std::unique_ptr<CStackSampler> sampler;
    if (argc > 7)
        sampler = std::make_unique<CStackSampler>(self, argv[7]);
    double okAt = 0;
    double closing = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.HasItem(IDOK)) {
            okAt = Now();
            d.Click(IDOK);
            closing = Now() - okAt;
        }
    });
    for (int i = 0; i < 3; ++i) {
        PumpUntil([] { return false; }, 500);
        watcher.Take();
        okAt = 0;
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_SETTINGS, 0), 0);
        const double done = Now();
        PumpUntil([] { return false; }, 500);
        const double wait = watcher.Take();
        worst[2] = std::max(worst[2], okAt > 0 ? done - okAt : -1.0);
        worst[3] = std::max(worst[3], wait);
        std::printf("Settings OK: %.0f ms from OK to shown (the sheet's OK and its hiding %.0f "
                    "ms); longest wait for the window %.0f ms\n",
                    okAt > 0 ? done - okAt : -1.0, closing, wait);
        // Wine's X11 driver waits up to 2 s for a window manager to take a hidden window
        // away; on a display without one every closed dialog costs that, which no user with
        // a desktop waits for.
        if (closing > 1500)
            std::printf("  the display has no window manager: run the bench with one (openbox) "
                        "for what a user waits for\n");
        std::fflush(stdout);
    }
    // Selecting the small group, from one of its feeds.
    for (int i = 0; i < 3; ++i) {
        frame.FeedsTreeView().SelectEntry(groups[0]->GetChildren().front());
        PumpUntil([] { return false; }, 800);
        watcher.Take();
        const double s0 = Now();
        frame.FeedsTreeView().SelectEntry(groups[0]);
        const double s1 = Now();
        PumpUntil([] { return false; }, 800);
        const double wait = watcher.Take();
        worst[4] = std::max(worst[4], s1 - s0);
        worst[5] = std::max(worst[5], wait);
        std::printf("selecting the small group: %.0f ms (%d rows); longest wait for the window "
                    "%.0f ms\n",
                    s1 - s0, list.GetRowCount(), wait);
        std::fflush(stdout);
    }
    std::printf("worst replies (goal 150 ms): small group refreshing %.0f ms, large group "
                "refreshing %.0f ms (update rounds: fetches, saves and trees included), Settings "
                "OK %.0f ms (from OK %.0f ms), selecting the small group %.0f ms (the selection "
                "itself %.0f ms); one refresh of the rows alone: small group %.0f ms, large group "
                "%.0f ms\n",
                worst[0], worst[1], worst[3], worst[2], worst[5], worst[4], refreshMs[0],
                refreshMs[1]);
    std::fflush(stdout);
    sampler.reset();
    ::CloseHandle(self);
    frame.Engine().StopAllUpdates(false);
    frame.DestroyWindow();
    PumpUntil([] { return false; }, 200);
    server.Stop();
    return 0;
}

// Marks a large group read and unread in the newspaper layout (see the top of the file).
int RunMarks(int argc, char** argv) {
    const int feeds = argc > 2 ? std::atoi(argv[2]) : 150;
    const int items = argc > 3 ? std::atoi(argv[3]) : 30;
    const int repeats = argc > 4 ? std::atoi(argv[4]) : 3;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterColumnKinds();
    const std::string folder = TempFolder();
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 3600; // the bench runs the timer's step itself

    CMessageLoop loop;
    CMainFrame frame;
    frame.SetDataFolder(folder);
    RECT rc = {125, 80, 888, 671};
    if (!frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return 2;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.Engine().SetConnectionProbe([] { return true; });
    PumpUntil([] { return false; }, 300);

    int id = frame.GetTree().GetLastEntryId();
    CColumnGroup* big = nullptr;
    CColumnGroup* group = nullptr;
    for (int f = 0; f < 2 * feeds; ++f) {
        if (f == 0 || (f >= feeds && (f - feeds) % 30 == 0)) {
            group = new CColumnGroup;
            group->SetTitle(f == 0 ? "Big" : "Other " + std::to_string(f));
            group->SetId(++id);
            frame.GetRoot().AddChild(group);
            if (f == 0)
                big = group;
        }
        auto* column = new CRssColumn;
        column->SetId(++id);
        column->SetTitle("Feed " + std::to_string(f));
        column->SetUrl("http://127.0.0.1:1/feed" + std::to_string(f) + ".xml");
        column->SetPeriod(0);
        std::vector<CItemRef> list;
        for (int i = 0; i < items; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle("Item " + std::to_string(i) + " of feed " + std::to_string(f) +
                           (i % 10 == 0 ? " saffron" : ""));
            item->SetLink("http://example.com/" + std::to_string(f) + "/" + std::to_string(i));
            item->SetDescription("<p>Words of an ordinary story.</p>");
            list.push_back(item);
        }
        column->SetItems(std::move(list));
        column->Recount();
        group->AddChild(column);
    }
    auto* filter = new CAggregateColumn;
    filter->SetId(++id);
    filter->SetTitle("Saffron watch");
    CTextPredicate predicate = filter->GetPredicate();
    predicate.SetPattern("saffron");
    filter->SetPredicate(predicate);
    frame.GetRoot().AddChild(filter);
    {
        std::vector<CTreeEntry*> columns;
        frame.GetRoot().CollectColumns(columns);
        filter->SetSources(columns);
    }
    frame.BroadcastHint(HINT_REFILL_TREE, nullptr);
    // First the list of the group with every row selected, marked unread and read from it:
    // the time until the frame has taken in every notice (posted ones included).
    frame.FeedsTreeView().SelectEntry(big);
    frame.ShowEntryItems(big);
    PumpUntil([] { return false; }, 3000);
    CItemListView& list = frame.ItemListView();
    for (int row = 0; row < list.GetRowCount(); ++row)
        list.SetRowSelected(row, true);
    auto drained = [] {
        MSG msg;
        return !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    };
    {
        CWatcher listWatcher(frame);
        double selectedWorst[2] = {};
        double selectedLongest = 0;
        for (int r = 0; r < repeats; ++r) {
            for (int m = 0; m < 2; ++m) {
                PumpUntil([] { return false; }, 300);
                listWatcher.Take();
                const double t0 = Now();
                frame.SendMessage(
                    WM_COMMAND, MAKEWPARAM(m == 0 ? ID_MARK_ITEM_UNREAD : ID_MARK_ITEM_READ, 0), 0);
                PumpUntil(drained, 30000);
                selectedWorst[m] = std::max(selectedWorst[m], Now() - t0);
                selectedLongest = std::max(selectedLongest, listWatcher.Take());
            }
        }
        std::printf(
            "marks of the %d selected rows of the group's list, worst until every notice is "
            "taken in: unread %.0f ms, read %.0f ms; longest wait for the window %.0f ms\n",
            static_cast<int>(list.GetSelectedRows().size()), selectedWorst[0], selectedWorst[1],
            selectedLongest);
        std::fflush(stdout);
    }
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_NEWSPAPER, 0), 0);
    PumpUntil([] { return false; }, 1000);
    frame.FeedsTreeView().SelectEntry(big);
    PumpUntil([] { return false; }, 3000);

    CWatcher watcher(frame);
    double worst[3] = {};
    double longest = 0;
    auto timed = [&](auto step) {
        PumpUntil([] { return false; }, 500);
        watcher.Take();
        const double t0 = Now();
        step();
        const double ms = Now() - t0;
        PumpUntil([] { return false; }, 500);
        longest = std::max(longest, watcher.Take());
        return ms;
    };
    for (int r = 0; r < repeats; ++r) {
        const double unread =
            timed([&] { frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MARK_ALL_UNREAD, 0), 0); });
        const int unreadBefore = big->GetUnreadCount();
        // The page is shown again with every item unread, and armed (outside the timing).
        frame.ShowEntryItems(big);
        PumpUntil([] { return false; }, 1500);
        const double newspaper = timed([&] { frame.NewspaperPane().OnMarkReadTimer(); });
        const int unreadAfter = big->GetUnreadCount();
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MARK_ALL_UNREAD, 0), 0);
        const double read =
            timed([&] { frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MARK_ALL_READ, 0), 0); });
        worst[0] = std::max(worst[0], unread);
        worst[1] = std::max(worst[1], newspaper);
        worst[2] = std::max(worst[2], read);
        std::printf("round %d: Mark All UnRead %.0f ms; the newspaper marking %d unread items "
                    "read %.0f ms (%d left unread); Mark All Read %.0f ms\n",
                    r + 1, unread, unreadBefore, newspaper, unreadAfter, read);
        std::fflush(stdout);
    }
    std::printf("marks of a group of %d feeds x %d items in the newspaper layout, worst: Mark "
                "All UnRead %.0f ms, the newspaper's mark-read %.0f ms, Mark All Read %.0f ms; "
                "longest wait for the window %.0f ms\n",
                feeds, items, worst[0], worst[1], worst[2], longest);
    std::fflush(stdout);

    frame.DestroyWindow();
    PumpUntil([] { return false; }, 200);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "webpage")
        return RunWebPage(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "rounds")
        return RunRounds(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "saves")
        return RunSaves(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "list")
        return RunListRefresh(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "marks")
        return RunMarks(argc, argv);
    const int feeds = argc > 1 ? std::atoi(argv[1]) : 1000;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterColumnKinds();

    CLoopbackHttpServer server(0);
    for (int f = 0; f < feeds; ++f)
        server.AddPage("/feed" + std::to_string(f) + ".xml", "application/rss+xml", FeedBody(f));
    server.Start();
    const std::string folder = TempFolder();
    const std::string opml = folder + "\\feeds.opml";
    if (!WriteOpml(opml, server, feeds)) {
        std::printf("cannot write %s\n", opml.c_str());
        return 2;
    }

    CMessageLoop loop;
    CMainFrame frame;
    frame.SetDataFolder(folder);
    RECT rc = {125, 80, 888, 671};
    if (!frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return 2;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.Engine().SetConnectionProbe([] { return true; });
    if (argc > 2 && std::atoi(argv[2]) > 0)
        g_Settings.connections = std::atoi(argv[2]);
    PumpUntil([] { return false; }, 300);
    CWatcher watcher(frame);
    watcher.Take();
    HANDLE self = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, 0,
                      FALSE, DUPLICATE_SAME_ACCESS);
    std::unique_ptr<CStackSampler> sampler;
    if (argc > 3)
        sampler = std::make_unique<CStackSampler>(self, argv[3]);

    // The import, and what the frame does with the new feeds in the seconds after it (the
    // due pass queues them, the scheduler starts them).
    const double i0 = Now();
    const int added = frame.Exchange().ImportFeedListFile(opml, false);
    const double i1 = Now();
    PumpUntil([] { return false; }, 4000);
    std::printf("import of %d feeds (%d added): %.0f ms; longest wait for the window %.0f ms "
                "(import and the 4 s after it)\n",
                feeds, added, i1 - i0, watcher.Take());
    std::fflush(stdout);
    // What the import's own updates fetch is not counted below.
    PumpUntil([&] { return frame.Engine().Queue().IsEmpty(); }, 600000);
    PumpUntil([] { return false; }, 1500);
    watcher.Take();

    const int before = server.TotalRequests();
    std::vector<int> requestsBefore(feeds);
    for (int f = 0; f < feeds; ++f)
        requestsBefore[f] = server.Requests("/feed" + std::to_string(f) + ".xml");
    const double u0 = Now();
    frame.PostMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
    double first = -1;
    // An Update All that has stopped (nothing queued, no request for 30 s) is reported, not
    // waited for until the end.
    int seenRequests = before;
    double lastRequest = Now();
    const bool finished =
        PumpUntil(
            [&] {
                if (first < 0 && server.TotalRequests() > before)
                    first = Now() - u0;
                if (server.TotalRequests() != seenRequests) {
                    seenRequests = server.TotalRequests();
                    lastRequest = Now();
                }
                return (server.TotalRequests() - before >= feeds || Now() - lastRequest > 30000) &&
                       frame.Engine().Queue().IsEmpty();
            },
            600000) &&
        server.TotalRequests() - before >= feeds;
    const double u1 = Now();
    const int fetched = server.TotalRequests() - before;
    if (!finished) {
        int never = 0;
        for (int f = 0; f < feeds; ++f)
            never += server.Requests("/feed" + std::to_string(f) + ".xml") == requestsBefore[f];
        int running = 0;
        int waiting = 0;
        frame.Engine().Queue().CountStates(running, waiting);
        std::printf("Update All stopped: %d feeds never requested; the queue holds %d running "
                    "and %d waiting\n",
                    never, running, waiting);
    }
    std::printf("Update All of %d feeds at %d connections: %s, %d fetched in %.0f ms (first "
                "request after %.0f ms): %.1f feeds/s (goal 85); longest wait for the window "
                "%.0f ms (goal 250 ms); at most %d requests at once\n",
                feeds, g_Settings.connections, finished ? "done" : "NOT DONE", fetched, u1 - u0,
                first, fetched * 1000.0 / (u1 - u0), watcher.Take(), server.MaxConcurrent());
    sampler.reset();
    ::CloseHandle(self);
    frame.Engine().StopAllUpdates(false);
    frame.DestroyWindow();
    PumpUntil([] { return false; }, 200);
    server.Stop();
    return finished ? 0 : 1;
}
