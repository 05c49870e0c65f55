// Speed and memory of the panes under Wine, with generated data (a benchmark, not a test):
//   - one column of 100,000 items: the item view collects them and the item list fills its
//     rows; then the list sorts by the title column; then the rows with preview lines;
//   - a tree of 1,000 columns in 50 groups holding 100,000 items: the feeds tree fills;
//   - the resident memory of the process holding those items and panes.
//   - the same tree written to "columns.dat", read back and shown (the start-up's part);
//   wine PanesBench.exe [items] [folder for columns.dat]
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/win/FeedTreeView.h"
#include "mainwindow/win/ItemListView.h"
#include "mainwindow/win/NotifyPopup.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Milliseconds since the counter's origin: counter * 1000 / frequency, so 25,000,000 ticks at
// 10,000,000 per second gives 2500.
double Now() {
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Builds count items whose titles and publish times differ by key, so the title and received sorts
// have work to do; every third item (i = 0, 3, 6, ...) is unread.
std::vector<CItemRef> MakeItems(int count, int seed) {
    std::vector<CItemRef> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CItemRef item = MakeItem();
        // With the default 100,000 items and seeds under 1,000, the sum stays below 2^31. Example:
        // i 1 and seed 1 give 7919 + 104729 = 112648, so the title ends in 112648 and the publish
        // time is 1700112648.
        int key = (i * 7919 + seed * 104729) % 1000003;
        item->SetTitle("Item title number " + std::to_string(key) + " | Example Site");
        item->SetLink("http://example.com/items/" + std::to_string(i));
        item->SetSummary("A short summary of the item, as the feed gave it, number " +
                         std::to_string(i));
        item->SetAuthor("author" + std::to_string(i % 50));
        item->SetPublished(1700000000 + key);
        item->SetUnread(i % 3 == 0);
        items.push_back(item);
    }
    return items;
}

// Working set size of this process in bytes.
SIZE_T ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// Called before SaveColumns and LoadColumns in the start-up timing.
void RssColumnKindsRegistered() {
    CRssColumn::RegisterKind();
}

// A hidden popup window that parents the list, tree and popup panes.
HWND MakeHost() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "GpBenchHost";
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, "GpBenchHost", "bench", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 1000, 700,
                             nullptr, nullptr, wc.hInstance, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // atoi yields 0 for a non-numeric argument.
    int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::OleInitialize(nullptr);
    // Preview lines are off for the first fill; they are switched on later for their own timing.
    g_Settings.descShow = false;
    g_Settings.unreadFirst = false;
    // Taken after the common controls and OLE are set up, before any items exist.
    SIZE_T before = ResidentBytes();

    // One column of `count` items in the list.
    CColumnTree single;
    auto* column = new CRssColumn;
    column->SetId(1);
    column->SetTitle("Big");
    column->SetItems(MakeItems(count, 1));
    single.GetRoot().AddChild(column);
    HWND host = MakeHost();
    CItemListView list;
    list.Create(host, host);
    ::MoveWindow(list, 0, 0, 1000, 700, FALSE);
    CViewPane view;
    view.SetSelectedEntry(column);
    SetCurrentViewPane(&view);
    double t0 = Now();
    view.Rebuild();
    double t1 = Now();
    list.Refill();
    double t2 = Now();
    list.SortBy(CItemListView::COL_TITLE, true);
    double t3 = Now();
    list.SortBy(CItemListView::COL_RECEIVED, false);
    double t4 = Now();
    std::printf("list of %d items: collect %.1f ms, collect and fill %.1f ms, sort by title "
                "%.1f ms, sort by received %.1f ms (rows %d)\n",
                count, t1 - t0, t2 - t1, t3 - t2, t4 - t3, list.GetRowCount());

    // Preview lines measured for every row.
    g_Settings.descShow = true;
    double t5 = Now();
    list.Refill();
    double t6 = Now();
    std::printf("the same with preview lines: %.1f ms (the old rows deleted, sorted by received)\n",
                t6 - t5);
    // Clears the sort and the rows so the next timing starts from an empty, unsorted list.
    list.SortBy(-1, true);
    list.DeleteAllRows();
    double t5b = Now();
    list.Refill();
    double t6b = Now();
    std::printf("preview lines into an empty, unsorted list: %.1f ms\n", t6b - t5b);

    // 1,000 columns in 50 groups with `count` items in all.
    CColumnTree big;
    // Each group takes one id and then its 20 feeds take the next ones, so the 50 groups use ids
    // 10 through 1059.
    int id = 10;
    for (int g = 0; g < 50; ++g) {
        auto* group = new CColumnGroup;
        group->SetId(id++);
        group->SetTitle("Group " + std::to_string(g));
        big.GetRoot().AddChild(group);
        for (int c = 0; c < 20; ++c) {
            auto* feed = new CRssColumn;
            feed->SetId(id++);
            feed->SetTitle("Feed " + std::to_string(g * 20 + c));
            // count / 1000 items per feed (100 for the default), so the 1,000 feeds hold count
            // items in all when count is a multiple of 1,000; seeds 0 to 999 give each feed
            // different keys.
            feed->SetItems(MakeItems(count / 1000, g * 20 + c));
            feed->Recount();
            group->AddChild(feed);
        }
    }
    CFeedTreeView tree;
    tree.Create(host, host, &big);
    ::MoveWindow(tree, 0, 0, 300, 700, FALSE);
    double t7 = Now();
    tree.Fill();
    double t8 = Now();
    std::printf("feeds tree of 1000 columns in 50 groups: fill %.1f ms\n", t8 - t7);
    {
        // Update All as the tree meets it, shown: every feed queued, marked again unchanged,
        // then finished; one refresh of the marked items each.
        ::ShowWindow(host, SW_SHOWNOACTIVATE);
        ::UpdateWindow(host);
        // The first two steps set the same state and hint, so the second times a refresh in which
        // nothing changed; only RefreshMarked is timed, not the hint loop.
        const struct {
            const char* what;
            int state;
            int hint;
        } steps[] = {{"all queued", CColumn::QUEUED, HINT_QUEUED},
                     {"all marked, none changed", CColumn::QUEUED, HINT_QUEUED},
                     {"all finished", CColumn::IDLE, HINT_UPDATE_FINISHED}};
        for (const auto& step : steps) {
            std::vector<CTreeEntry*> feeds;
            big.GetRoot().CollectColumns(feeds);
            for (CTreeEntry* feed : feeds) {
                static_cast<CColumn*>(feed)->SetUpdateState(step.state);
                tree.OnEntryHint(step.hint, feed);
            }
            const double r0 = Now();
            tree.RefreshMarked();
            const double r1 = Now();
            std::printf("feeds tree, marked refresh of 1000 columns, %s: %.1f ms\n", step.what,
                        r1 - r0);
        }
        ::ShowWindow(host, SW_HIDE);
    }
    {
        // The new-items window as feeds end one after another: each entry shown on its own.
        g_Settings.silenceTitles = true;
        // The popup gets its own delay setting, and titles are silenced, before it is created.
        g_Settings.popupDelay = 30;
        CNotifyPopup popup;
        popup.Create(host);
        std::vector<CTreeEntry*> feeds;
        big.GetRoot().CollectColumns(feeds);
        // A linear search over the 1,000 feeds; each match reports a fixed three new items.
        popup.SetColumnLookup([&feeds](int id, CNotifyPopup::ColumnInfo& info) {
            for (CTreeEntry* feed : feeds) {
                if (feed->GetId() != id)
                    continue;
                info.entry = feed;
                info.title = feed->GetTitle();
                info.newCount = 3;
                return true;
            }
            return false;
        });
        double worst = 0;
        double total = 0;
        const int shown = 40;
        // Each of the first 40 feeds gets its first three items, with "more" set when it has over
        // three.
        for (int i = 0; i < shown; ++i) {
            auto* feed = static_cast<CRssColumn*>(feeds[static_cast<std::size_t>(i)]);
            CNotifyPopup::Entry entry;
            entry.columnId = feed->GetId();
            const std::vector<CItemRef> items = feed->GetItems();
            for (std::size_t k = 0; k < items.size() && k < 3; ++k)
                entry.items.push_back(items[k]);
            entry.more = items.size() > 3;
            popup.AddEntry(entry);
            MSG msg;
            // After each entry, every queued message is dispatched; only the show message sent to
            // the popup window counts toward the worst and mean times.
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                const double m0 = Now();
                ::DispatchMessageA(&msg);
                if (msg.hwnd == popup.m_hWnd && msg.message == CNotifyPopup::kShowMessage) {
                    const double ms = Now() - m0;
                    worst = std::max(worst, ms);
                    total += ms;
                }
            }
        }
        // The mean divides by 40 however many show messages were timed.
        std::printf("new-items window, %d entries shown one by one: worst %.1f ms, mean %.1f ms\n",
                    shown, worst, total / shown);
        popup.DestroyWindow();
    }
    // Taken before the columns.dat part, so the tree loaded there is not in this figure.
    SIZE_T after = ResidentBytes();
    if (argc > 2) {
        // The start-up's share: "columns.dat" read and the tree shown.
        std::string folder = argv[2];
        RssColumnKindsRegistered();
        // The big tree is written out first, then read back into an empty tree, so the read and
        // show times cover a file of 1,000 columns.
        SaveColumns(big, folder);
        CColumnTree loaded;
        CFeedTreeView shown;
        double t9 = Now();
        LoadColumns(loaded, folder);
        double t10 = Now();
        shown.Create(host, host, &loaded);
        shown.Fill();
        double t11 = Now();
        std::printf("columns.dat of 1000 columns: read %.1f ms, tree shown %.1f ms\n", t10 - t9,
                    t11 - t10);
    }
    std::printf("resident memory: %.1f MB at start, %.1f MB with %d + %d items and the panes\n",
                static_cast<double>(before) / 1048576.0, static_cast<double>(after) / 1048576.0,
                count, count);
    // Cleared before the view pane on the stack goes out of scope.
    SetCurrentViewPane(nullptr);
    ::DestroyWindow(host);
    return 0;
}
