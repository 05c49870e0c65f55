// Update All and Stop All in the real frame with twenty hostile servers among the feeds
// (stuck_servers_test_server.py, started by run_with_server.py, which passes "P,Q" in
// GP_STUCK_TEST_PORTS): hostile servers on 127.0.0.2 to 127.0.0.21 at port P trickle every
// reply; healthy ones answer at once on other hosts at P and on two hostile hosts at Q. Each
// round every healthy feed updates, however many calls the hostile ones left behind. A feed
// that is sent on to ever new servers that never finish their headers costs only its own
// updates; feeds a busy server refused are updated once it lets go.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/CachePaths.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "mainwindow/UpdateEngine.h"
#include "resources/CommandIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/support/LeftBehindCalls.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// No update has ended since the round began.
constexpr std::int32_t kNotYet = -12345;

class FrameStuckServers : public CFrameFixture {
protected:
    void SetUp() override {
        savedConnections = g_Settings.connections;
        // Every feed at once, as a busy Update All of many feeds keeps every connection busy.
        g_Settings.connections = 60;
        CFrameFixture::SetUp();
        // The feeds keep their items where the program keeps them.
        ::CreateDirectoryA(data.File("Cache").c_str(), nullptr);
        SetCacheDataFolder(data.Path());
        frame.Engine().SetConnectionProbe([] { return true; });
    }
    void TearDown() override {
        frame.Engine().StopAllUpdates(false);
        CFrameFixture::TearDown();
        g_Settings.connections = savedConnections;
    }
    int savedConnections = 0;
};

std::string PortP() {
    const char* ports = std::getenv("GP_STUCK_TEST_PORTS");
    const std::string text = ports ? ports : "";
    return text.substr(0, text.find(','));
}

TEST_F(FrameStuckServers, EveryHealthyFeedUpdatesInEachOfThreeUpdateAllStopAllRounds) {
    const char* ports = std::getenv("GP_STUCK_TEST_PORTS");
    ASSERT_NE(ports, nullptr) << "run through the ctest wrapper";
    const std::string text = ports;
    const std::string p = text.substr(0, text.find(','));
    const std::string q = text.substr(text.find(',') + 1);
    CRssColumn::RegisterKind();

    std::vector<CRssColumn*> hostile, healthy;
    int id = 1;
    for (int host = 2; host <= 21; ++host) {
        for (int feed = 0; feed < 2; ++feed) {
            CRssColumn* column = Add<CRssColumn>(id++);
            column->SetUrl("http://127.0.0." + std::to_string(host) + ":" + p + "/hostile" +
                           std::to_string(feed) + ".xml");
            hostile.push_back(column);
        }
    }
    for (const std::string& server :
         {"127.0.0.22:" + p, "127.0.0.23:" + p, "127.0.0.2:" + q, "127.0.0.3:" + q}) {
        for (int feed = 0; feed < 3; ++feed) {
            CRssColumn* column = Add<CRssColumn>(id++);
            column->SetUrl("http://" + server + "/feed" + std::to_string(feed) + ".xml");
            healthy.push_back(column);
        }
    }
    frame.FeedsTreeView().Refill();

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (CRssColumn* column : healthy) {
            column->SetLastResult(kNotYet);
        }
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
        auto allUpdated = [&] {
            for (CRssColumn* column : healthy) {
                if (column->GetUpdateState() != CColumn::IDLE || column->GetLastUpdateTime() == 0)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(FrameFixture::PumpUntil(allUpdated, 30000)) << "a healthy feed was not updated";
        for (CRssColumn* column : healthy) {
            EXPECT_EQ(column->GetLastResult(), ResultOk)
                << column->GetUrl() << ": " << UpdateErrorPlainText(column->GetLastResult());
        }
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_STOP_ALL, 0), 0);
        auto allIdle = [&] {
            for (CRssColumn* column : hostile) {
                if (column->GetUpdateState() != CColumn::IDLE)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(FrameFixture::PumpUntil(allIdle, 15000)) << "Stop All left a feed running";
    }
}

// 127.0.0.40 holds the slow feed's request for ten seconds. Stopped, the call stays behind,
// and the feeds of that server are refused on Update All; once it lets go they are updated
// without another command.
TEST_F(FrameStuckServers, FeedsABusyServerRefusedAreUpdatedOnceItLetsGo) {
    ASSERT_NE(std::getenv("GP_STUCK_TEST_PORTS"), nullptr) << "run through the ctest wrapper";
    const std::string server = "http://127.0.0.40:" + PortP();
    CRssColumn::RegisterKind();
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    CRssColumn* slow = Add<CRssColumn>(101);
    slow->SetUrl(server + "/slow.xml");
    std::vector<CRssColumn*> others;
    for (int id = 102; id <= 107; ++id) {
        CRssColumn* column = Add<CRssColumn>(id);
        column->SetUrl(server + "/feed" + std::to_string(id) + ".xml");
        others.push_back(column);
    }
    frame.FeedsTreeView().Refill();

    frame.Engine().EnqueueColumn(slow);
    ASSERT_TRUE(
        FrameFixture::PumpUntil([&] { return slow->GetUpdateState() == CColumn::RUNNING; }));
    FrameFixture::PumpUntil([] { return false; }, 1500); // the request reaches the server
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_STOP_ALL, 0), 0);
    ASSERT_TRUE(FrameFixture::PumpUntil([&] { return slow->GetUpdateState() == CColumn::IDLE; }));
    // Stop All waits for no worker: the column is idle at once, and its worker leaves the call
    // behind at its next look at the stop.
    ASSERT_TRUE(FrameFixture::PumpUntil(
        [] { return HTTP::CGuardedTransport::GetLeftBehindCount() == 1; }, 5000));

    for (CRssColumn* column : others)
        column->SetLastResult(kNotYet);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
    auto allRefused = [&] {
        for (CRssColumn* column : others) {
            if (column->GetLastResult() != ResultServerBusy)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(FrameFixture::PumpUntil(allRefused, 8000)) << "the server was not busy";
    FrameFixture::PumpUntil([] { return false; }, 300);
    SaveScreenShot(frame, "frame-feeds-refused-by-a-busy-server");

    auto allUpdated = [&] {
        for (CRssColumn* column : others) {
            if (column->GetLastResult() != ResultOk || column->GetUpdateState() != CColumn::IDLE)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(FrameFixture::PumpUntil(allUpdated, 40000)) << "a refused feed was not updated";
    for (CRssColumn* column : others) {
        EXPECT_EQ(column->GetLastResult(), ResultOk)
            << column->GetUrl() << ": " << UpdateErrorPlainText(column->GetLastResult());
    }
    FrameFixture::PumpUntil([] { return false; }, 300);
    SaveScreenShot(frame, "frame-feeds-updated-once-the-server-let-go");
}

// 127.0.0.30 sends each request on to the next of eighty servers that never finish their
// headers. Seventy rounds of Update All and Stop All: the two healthy feeds update every time
// (once they did so only until the process's bound of stuck calls was full), and the hostile
// feed holds one call.
TEST_F(FrameStuckServers, AFeedSentOnToEverNewStuckServersCostsOnlyItsOwnUpdates) {
    ASSERT_NE(std::getenv("GP_STUCK_TEST_PORTS"), nullptr) << "run through the ctest wrapper";
    const std::string p = PortP();
    CRssColumn::RegisterKind();
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    CRssColumn* hostile = Add<CRssColumn>(201);
    hostile->SetUrl("http://127.0.0.30:" + p + "/feed.xml");
    std::vector<CRssColumn*> healthy;
    for (const char* host : {"127.0.0.22", "127.0.0.23"}) {
        CRssColumn* column = Add<CRssColumn>(202 + static_cast<int>(healthy.size()));
        column->SetUrl(std::string("http://") + host + ":" + p + "/feed.xml");
        healthy.push_back(column);
    }
    frame.FeedsTreeView().Refill();

    int updated = 0;
    int mostLeftBehind = 0;
    for (int round = 1; round <= 70; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (CRssColumn* column : healthy)
            column->SetLastResult(kNotYet);
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
        auto allEnded = [&] {
            for (CRssColumn* column : healthy) {
                if (column->GetLastResult() == kNotYet || column->GetUpdateState() != CColumn::IDLE)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(FrameFixture::PumpUntil(allEnded, 20000)) << "a healthy feed did not end";
        bool all = true;
        for (CRssColumn* column : healthy) {
            EXPECT_EQ(column->GetLastResult(), ResultOk)
                << column->GetUrl() << ": " << UpdateErrorPlainText(column->GetLastResult());
            all = all && column->GetLastResult() == ResultOk;
        }
        updated += all;
        // The hostile request reaches its stalling server before it is stopped.
        FrameFixture::PumpUntil([] { return false; }, 250);
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_STOP_ALL, 0), 0);
        EXPECT_TRUE(FrameFixture::PumpUntil(
            [&] { return hostile->GetUpdateState() == CColumn::IDLE; }, 15000));
        mostLeftBehind = std::max(mostLeftBehind, HTTP::CGuardedTransport::GetLeftBehindCount());
        if (updated < round - 2)
            break; // the rest would only repeat the failure
    }
    EXPECT_EQ(updated, 70);
    EXPECT_LE(mostLeftBehind, 1);
    EXPECT_EQ(hostile->GetLastResult(), ResultServerBusy)
        << UpdateErrorPlainText(hostile->GetLastResult());
}

} // namespace
