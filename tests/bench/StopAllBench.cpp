// How long Stop All holds the interface thread while feeds are updating (a benchmark, not a
// test): 1, 4 and 10 RSS columns of the real update road each wait on a server that trickles
// one byte a second, and the queue's Stop All is timed on the thread that calls it, as the
// window's command does. The goal is 100 ms whatever the number running. Beside it, the
// cancel that waits for every worker (the close; what Stop All did before it stopped
// waiting). Each also reports how long the stopped workers took to end on their threads.
//   StopAllBench [rounds]
#include "columns/CachePaths.h"
#include "columns/RssColumn.h"
#include "foundation/GuardedTransport.h"
#include "mainwindow/UpdateQueue.h"
#include "tests/columns/FakeFeedServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::atomic<int> g_trickling{0};

// A reply whose body comes one byte a second, for a minute.
CFakeReply Trickle() {
    CFakeReply reply;
    reply.body = std::string(60, ' ');
    reply.onRead = [] {
        ++g_trickling;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        --g_trickling;
    };
    return reply;
}

template <class Pred> bool WaitFor(Pred pred, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() /
        ("GpStopAllBench" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(folder / "Cache");
    fs::create_directories(folder / "IconCache");
    SetCacheDataFolder(folder.string());
    CUpdateJob::SetTransportFactory([] { return std::make_unique<CFakeTransport>(); });

    std::vector<std::unique_ptr<CRssColumn>> columns;
    for (int i = 0; i < 10; ++i) {
        auto column = std::make_unique<CRssColumn>();
        column->SetId(i + 1);
        // A server each: a call left behind holds back only its own server.
        column->SetUrl("http://trickle" + std::to_string(i) + ".test/feed.xml");
        column->SetPopup(false);
        column->SetSound(false);
        column->SetLastIconCheck(CurrentTime32());
        columns.push_back(std::move(column));
    }
    CFakeFeedServer::Instance().Set("/feed.xml", Trickle());

    // Stop All asks and waits for none; the close's cancel of all waits for every worker, as
    // Stop All did before: both timed on the same road, in one sitting.
    for (int running : {1, 4, 10}) {
        for (bool waits : {false, true}) {
            std::vector<double> holds;
            std::vector<double> ends;
            for (int round = 0; round < rounds; ++round) {
                CUpdateQueue<CColumn> queue;
                for (int i = 0; i < running; ++i)
                    queue.Enqueue(columns[i].get());
                queue.RunScheduler(running);
                // Every worker is inside its read, and has waited there for a while.
                if (!WaitFor([&] { return g_trickling.load() >= running; }, 30)) {
                    std::printf("the workers never reached the server\n");
                    return 1;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                const auto t0 = Clock::now();
                waits ? queue.CancelAll() : queue.StopAll();
                const auto t1 = Clock::now();
                // The stopped workers end on their own, then the calls they left behind.
                WaitFor(
                    [&] {
                        for (int i = 0; i < running; ++i)
                            if (!columns[i]->GetJob().IsFinished())
                                return false;
                        return true;
                    },
                    30);
                const auto t2 = Clock::now();
                WaitFor([] { return HTTP::CGuardedTransport::GetLeftBehindCount() == 0; }, 30);
                holds.push_back(Ms(t1 - t0));
                ends.push_back(Ms(t2 - t0));
            }
            std::sort(holds.begin(), holds.end());
            std::sort(ends.begin(), ends.end());
            std::printf("%s with %d trickling requests: holds the caller %.2f ms (median of %d, "
                        "longest %.2f ms%s); the workers ended %.0f ms after it (median)\n",
                        waits ? "Cancel waiting for each" : "Stop All", running,
                        holds[holds.size() / 2], rounds, holds.back(), waits ? "" : "; goal 100 ms",
                        ends[ends.size() / 2]);
            std::fflush(stdout);
        }
    }
    columns.clear();
    CUpdateJob::SetTransportFactory(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
