// Update All and Stop All in the real frame with twenty hostile servers among the feeds
// (stuck_servers_test_server.py, started by run_with_server.py, which passes "P,Q" in
// GP_STUCK_TEST_PORTS): hostile servers on 127.0.0.2 to 127.0.0.21 at port P trickle every
// reply; healthy ones answer at once on other hosts at P and on two hostile hosts at Q. Each
// round every healthy feed updates, however many calls the hostile ones left behind.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/CachePaths.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "mainwindow/UpdateEngine.h"
#include "resources/CommandIds.h"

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

} // namespace
