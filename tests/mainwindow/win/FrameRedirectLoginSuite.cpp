// Update All in the real frame with a feed whose login is for 127.0.0.1, which moves the feed
// for good to 127.0.0.2, where a login is asked for (redirect_login_test_server.py, started by
// run_with_server.py with "FIRST,SECOND" in GP_REDIRECT_TEST_PORTS). The second server gets
// no login, the feed keeps its address, and the feed's view tells the user both servers.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/CachePaths.h"
#include "columns/RssColumn.h"
#include "foundation/MemoryRequest.h"
#include "mainwindow/UpdateEngine.h"
#include "resources/CommandIds.h"
#include "tests/controls/win/ScreenShot.h"

#include <cstdlib>
#include <string>

namespace {

std::string First(const std::string& path) {
    const char* ports = std::getenv("GP_REDIRECT_TEST_PORTS");
    const std::string all = ports ? ports : "1,1";
    return "http://127.0.0.1:" + all.substr(0, all.find(',')) + path;
}

class FrameRedirectLogin : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        ::CreateDirectoryA(data.File("Cache").c_str(), nullptr);
        SetCacheDataFolder(data.Path());
        frame.Engine().SetConnectionProbe([] { return true; });
        HTTP::g_ProxySettings.Set({HTTP::CProxySettings::ModeDirect, "", 0, "", ""});
    }
};

TEST_F(FrameRedirectLogin, UpdateAllSendsTheLoginToNoOtherHostAndTheViewSaysWhy) {
    ASSERT_NE(std::getenv("GP_REDIRECT_TEST_PORTS"), nullptr) << "run through ctest";
    HTTP::CMemoryRequest clear;
    clear.Download(First("/log?clear=1"));

    CRssColumn::RegisterKind();
    const std::string address = First("/permanent/private.xml");
    CRssColumn* column = Add<CRssColumn>(1);
    column->SetTitle("Private feed");
    column->SetUrl(address);
    column->SetLogin("reader");
    column->SetPassword("hunter2");
    frame.FeedsTreeView().Refill();

    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_ALL, 0), 0);
    ASSERT_TRUE(FrameFixture::PumpUntil(
        [&] {
            return column->GetUpdateState() == CColumn::IDLE && column->GetLastUpdateTime() != 0;
        },
        30000));

    HTTP::CMemoryRequest log;
    log.Download(First("/log?clear=1"));
    const std::string received = log.GetBody();
    EXPECT_NE(received.find("GET /private.xml"), std::string::npos) << received;
    EXPECT_EQ(received.find("Authorization"), std::string::npos) << received;
    EXPECT_EQ(column->GetUrl(), address) << "the feed moved to the other host";

    frame.FeedsTreeView().SelectEntry(column);
    ASSERT_TRUE(FrameFixture::PumpUntil(
        [&] { return frame.FeedsItemView().GetSelectedEntry() == column; }, 5000));
    FrameFixture::Pump(300);
    const std::string words = frame.FeedsItemView().GetEmptyMessage();
    EXPECT_NE(words.find("The login was not sent there."), std::string::npos) << words;
    EXPECT_NE(words.find("127.0.0.1"), std::string::npos) << words;
    EXPECT_NE(words.find("127.0.0.2"), std::string::npos) << words;
    EXPECT_TRUE(SaveScreenShot(frame, "frame-redirect-login"));
}

} // namespace
