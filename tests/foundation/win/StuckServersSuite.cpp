// Hostile servers beside healthy ones, through WinInet: twenty servers on loopback addresses
// trickle every reply, healthy ones answer at once on other hosts and on the hostile hosts'
// addresses at another port (stuck_servers_test_server.py, started by run_with_server.py,
// which passes "P,Q" in GP_STUCK_TEST_PORTS). Every round asks for every feed at once, as
// Update All does, and stops the hostile ones once the healthy ones are in, as Stop All does.
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/LeftBehindCalls.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace HTTP;

namespace {

struct Feed {
    std::string url;
    bool hostile = false;
    std::atomic<int> code{-1}; // -1 while it runs
};

bool ReadPorts(std::string& p, std::string& q) {
    const char* ports = std::getenv("GP_STUCK_TEST_PORTS");
    if (!ports)
        return false;
    const std::string text = ports;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    p = text.substr(0, comma);
    q = text.substr(comma + 1);
    return true;
}

TEST(StuckServers, EveryHealthyFeedUpdatesInEachOfThreeUpdateAllStopAllRounds) {
    std::string p, q;
    ASSERT_TRUE(ReadPorts(p, q)) << "run through the ctest wrapper";
    g_ProxySettings.Set({CProxySettings::ModeDirect, "", 0, "", ""});
    std::vector<std::unique_ptr<Feed>> feeds;
    auto add = [&](const std::string& url, bool hostile) {
        feeds.push_back(std::make_unique<Feed>());
        feeds.back()->url = url;
        feeds.back()->hostile = hostile;
    };
    for (int host = 2; host <= 21; ++host)
        for (int feed = 0; feed < 2; ++feed)
            add("http://127.0.0." + std::to_string(host) + ":" + p + "/hostile" +
                    std::to_string(feed) + ".xml",
                true);
    for (const char* host : {"127.0.0.22", "127.0.0.23"})
        for (int feed = 0; feed < 3; ++feed)
            add(std::string("http://") + host + ":" + p + "/feed" + std::to_string(feed) + ".xml",
                false);
    for (const char* host : {"127.0.0.2", "127.0.0.3"})
        for (int feed = 0; feed < 3; ++feed)
            add(std::string("http://") + host + ":" + q + "/feed" + std::to_string(feed) + ".xml",
                false);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::atomic<bool> stop{false};
        std::vector<std::thread> workers;
        for (auto& feed : feeds) {
            feed->code = -1;
            Feed* f = feed.get();
            workers.emplace_back([f, &stop] {
                int code = 0;
                try {
                    CMemoryRequest request;
                    request.SetStopCheck([&stop] { return stop.load(); });
                    request.Download(f->url);
                } catch (const CHttpExeption& e) {
                    code = e.GetCode();
                }
                f->code = code;
            });
        }
        // The healthy feeds come in within moments; then Stop All.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            bool pending = false;
            for (auto& feed : feeds)
                pending = pending || (!feed->hostile && feed->code == -1);
            if (!pending || std::chrono::steady_clock::now() > until)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
        for (std::thread& t : workers)
            t.join();
        for (auto& feed : feeds) {
            const int code = feed->code;
            if (feed->hostile) {
                EXPECT_TRUE(code == ErrorCancelled || code == ErrorServerBusy)
                    << feed->url << ": " << ErrorCodeToText(code);
            } else {
                EXPECT_EQ(code, 0) << feed->url << ": " << ErrorCodeToText(code);
            }
        }
    }
}

// 127.0.0.179 sends its headers one byte every half second and never ends them: WinInet's
// receive time-out never trips, and under Wine neither a closed handle nor the body's rule
// ends the call. The request gives it up at its time-out, not at its whole deadline, and the
// server gets no new request while the call is held.
TEST(StuckServers, AServerThatNeverFinishesItsHeadersIsGivenUpAtTheTimeOut) {
    std::string p, q;
    ASSERT_TRUE(ReadPorts(p, q)) << "run through the ctest wrapper";
    g_ProxySettings.Set({CProxySettings::ModeDirect, "", 0, "", ""});
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    const std::string url = "http://127.0.0.179:" + p + "/feed.xml";
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    {
        CMemoryRequest request;
        request.SetTimeout(1500);
        request.SetDeadline(0);
        // Should the bound not hold, the test still ends.
        request.SetStopCheck(
            [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(40); });
        try {
            request.Download(url);
        } catch (const CHttpExeption& e) {
            code = e.GetCode();
        }
    }
    EXPECT_EQ(code, ErrorTimeout) << ErrorCodeToText(code);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    if (CGuardedTransport::GetLeftBehindCount() == 1) {
        CMemoryRequest again;
        int busy = 0;
        try {
            again.Download(url);
        } catch (const CHttpExeption& e) {
            busy = e.GetCode();
        }
        EXPECT_EQ(busy, ErrorServerBusy) << ErrorCodeToText(busy);
    }
}

} // namespace
