// The version check end to end inside the frame: the worker downloads the text from a server
// on 127.0.0.1, the frame offers the new version in a message box, and ticking "Don't tell me
// again" clears the setting.
#include <winsock2.h>

#include "columns/Settings.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/MainFrame.h"

#include <commctrl.h>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Answers every request on a loopback port with one fixed reply, until stopped.
class CTinyServer {
public:
    explicit CTinyServer(std::string reply) : m_reply(std::move(reply)) {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_listen = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        int len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_listen, 4);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CTinyServer() {
        m_stop = true;
        ::closesocket(m_listen);
        m_thread.join();
    }
    int Port() const { return m_port; }
    int Requests() const { return m_requests; }

private:
    void Serve() {
        while (!m_stop) {
            SOCKET s = ::accept(m_listen, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return;
            char buffer[4096];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                int n = ::recv(s, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            ++m_requests;
            ::send(s, m_reply.data(), static_cast<int>(m_reply.size()), 0);
            ::shutdown(s, SD_SEND);
            ::closesocket(s);
        }
    }

    std::string m_reply;
    SOCKET m_listen = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

std::string Reply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    MSG msg;
    while (!done()) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (static_cast<int>(end - ::GetTickCount()) <= 0)
            return false;
        ::Sleep(10);
    }
    return true;
}

class VersionCheckFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        g_Settings.warnNewVersion = true;
        g_Settings.lastVersionCheck = 0;
        frame.SetDataFolder(data.Path());
        RECT rc = {125, 80, 888, 671};
        ASSERT_TRUE(frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW));
    }
    void TearDown() override {
        if (frame.IsWindow())
            frame.DestroyWindow();
    }
    // Nothing a test saves may land in the user's own data folder.
    TestSupport::TempDir data;
    CMessageLoop loop;
    CMainFrame frame;
};

} // namespace

TEST_F(VersionCheckFrameTest, NewVersionIsOfferedAndCanBeSilenced) {
    CTinyServer server(Reply("2.6\r\nbuild 700\r\nFaster feeds\r\n"));
    frame.SetVersionAddress("http://127.0.0.1:" + std::to_string(server.Port()) + "/gpversion.txt");
    std::string shown;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        shown = d.Text(IDMBTEXT);
        d.SetCheck(IDMBCHECK, true);
        d.Click(IDOK);
    });
    frame.StartVersionCheck();
    ASSERT_TRUE(
        PumpUntil([&] { return driver.DialogsSeen() > 0 && !g_Settings.warnNewVersion; }, 20000));
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_NE(shown.find("Version: 2.6 build 700"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Faster feeds"), std::string::npos);
    EXPECT_GT(g_Settings.lastVersionCheck, 0);

    // Silenced: the next check asks nobody.
    frame.StartVersionCheck();
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(VersionCheckFrameTest, SameVersionShowsNothing) {
    CTinyServer server(Reply("2.5.3\r\nbuild 646\r\nnothing\r\n"));
    frame.SetVersionAddress("http://127.0.0.1:" + std::to_string(server.Port()) + "/gpversion.txt");
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDOK); });
    frame.StartVersionCheck();
    ASSERT_TRUE(PumpUntil([&] { return g_Settings.lastVersionCheck > 0; }, 20000));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(driver.DialogsSeen(), 0);
    EXPECT_TRUE(g_Settings.warnNewVersion);
}
