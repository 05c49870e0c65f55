// A request waits for the network only as long as its owner allows: a stop or the whole
// deadline ends it at once, even while the platform call under it is blocked (a server that
// trickles its reply, or never answers). The blocked call is left to finish on its own
// thread and closes the transport there, after the request is gone.
#include "foundation/FileRequest.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace HTTP;

namespace {

// What the test sees of a transport it gave away.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false; // blocked calls return
    int blocked = 0;   // calls waiting at the gate
    bool destroyed = false;
    std::thread::id destroyedOn;
    std::thread::id usedOn;

    void Open() {
        {
            std::lock_guard<std::mutex> guard(lock);
            open = true;
        }
        changed.notify_all();
    }
    void Block() {
        std::unique_lock<std::mutex> guard(lock);
        ++blocked;
        changed.notify_all();
        changed.wait(guard, [&] { return open; });
        --blocked;
    }
    bool WaitDestroyed() {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return destroyed; });
    }
};

constexpr std::size_t kBodySize = 1000000;

enum class Stall { None, Send, Body, Trickle };

// Answers 200 with a long body; stalls where the test asks, as a hostile server would.
class CStallingTransport : public CHttpTransport {
public:
    CStallingTransport(std::shared_ptr<Gate> gate, Stall stall)
        : m_gate(std::move(gate)), m_stall(stall) {}
    ~CStallingTransport() override {
        {
            std::lock_guard<std::mutex> guard(m_gate->lock);
            m_gate->destroyed = true;
            m_gate->destroyedOn = std::this_thread::get_id();
        }
        m_gate->changed.notify_all();
    }
    bool OpenSession(const std::string&, const CProxySettings::Values&) override {
        std::lock_guard<std::mutex> guard(m_gate->lock);
        m_gate->usedOn = std::this_thread::get_id();
        return true;
    }
    bool Connect(const std::string&, int, bool, const CProxySettings::Values&) override {
        return true;
    }
    bool OpenRequest(const std::string&, const std::string&, const RequestOptions&) override {
        return true;
    }
    void SetProxyCredentials(const std::string&, const std::string&) override {}
    void SetSiteCredentials(const std::string&, const std::string&) override {}
    void IgnoreCertificateErrors() override {}
    SendResult Send(const std::string&, const std::string&) override {
        if (m_stall == Stall::Send)
            m_gate->Block();
        return SendOk;
    }
    bool QueryRawHeaders(std::string& raw) override {
        raw = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
        return true;
    }
    long Read(char* buffer, std::size_t size) override {
        if (m_stall == Stall::Body && m_read >= 100)
            m_gate->Block();
        if (m_stall == Stall::Trickle) {
            // One byte at a time, each soon enough for any receive time-out.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            buffer[0] = 't';
            ++m_read;
            return 1;
        }
        const std::size_t n = std::min<std::size_t>({size, 50, kBodySize - m_read});
        std::fill(buffer, buffer + n, 'x');
        m_read += n;
        return static_cast<long>(n);
    }
    void CloseRequest() override {}
    void CloseConnection() override {}
    void CloseSession() override {}

private:
    std::shared_ptr<Gate> m_gate;
    Stall m_stall;
    std::size_t m_read = 0;
};

int FailureCode(CMemoryRequest& request) {
    try {
        request.Download("http://127.0.0.1/feed");
    } catch (const CHttpExeption& e) {
        return e.GetCode();
    }
    return 0;
}

struct StopCase {
    const char* name;
    Stall stall;
    bool stopAsked; // else the deadline ends it
    int code;
};

class HttpStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(HttpStop, EndsTheRequestWhileTheServerStalls) {
    const StopCase& c = GetParam();
    auto gate = std::make_shared<Gate>();
    std::atomic<bool> stop{false};
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, c.stall));
        if (c.stopAsked) {
            request.SetDeadline(0);
            request.SetStopCheck([&] { return stop.load(); });
        } else {
            request.SetDeadline(300);
        }
        std::thread stopper;
        if (c.stopAsked) {
            stopper = std::thread([&] {
                if (c.stall == Stall::Trickle) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                } else {
                    // Stop only once the call is really blocked.
                    std::unique_lock<std::mutex> guard(gate->lock);
                    gate->changed.wait(guard, [&] { return gate->blocked > 0; });
                }
                stop = true;
            });
        }
        EXPECT_EQ(FailureCode(request), c.code);
        EXPECT_TRUE(request.GetBody().empty());
        if (stopper.joinable())
            stopper.join();
        // Every later call of the same request fails at once.
        EXPECT_NE(FailureCode(request), 0);
    }
    // The request is gone while its blocked call still runs; once the server lets go, the
    // call's thread ends and closes the transport there.
    gate->Open();
    ASSERT_TRUE(gate->WaitDestroyed());
    EXPECT_NE(gate->destroyedOn, std::this_thread::get_id());
    EXPECT_EQ(gate->destroyedOn, gate->usedOn);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, HttpStop,
    ::testing::Values(StopCase{"StopDuringHeaders", Stall::Send, true, ErrorCancelled},
                      StopCase{"StopDuringBody", Stall::Body, true, ErrorCancelled},
                      StopCase{"StopWhileTrickling", Stall::Trickle, true, ErrorCancelled},
                      StopCase{"DeadlineDuringHeaders", Stall::Send, false, ErrorTimeout},
                      StopCase{"DeadlineDuringBody", Stall::Body, false, ErrorTimeout},
                      StopCase{"DeadlineWhileTrickling", Stall::Trickle, false, ErrorTimeout}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(HttpStopFile, FileDownloadStopsToo) {
    auto gate = std::make_shared<Gate>();
    std::atomic<bool> stop{false};
    TestSupport::TempDir dir;
    CFileHandle file;
    ASSERT_TRUE(file.OpenForWrite(dir.File("download.bin")));
    {
        CFileRequest request(file, std::make_unique<CStallingTransport>(gate, Stall::Body));
        request.SetStopCheck([&] { return stop.load(); });
        std::thread stopper([&] {
            std::unique_lock<std::mutex> guard(gate->lock);
            gate->changed.wait(guard, [&] { return gate->blocked > 0; });
            stop = true;
        });
        int code = 0;
        try {
            request.Download("http://127.0.0.1/file");
        } catch (const CHttpExeption& e) {
            code = e.GetCode();
        }
        stopper.join();
        EXPECT_EQ(code, ErrorCancelled);
    }
    gate->Open();
    EXPECT_TRUE(gate->WaitDestroyed());
}

TEST(HttpStopFile, AStopAskedBeforeTheRequestMakesNoCall) {
    auto gate = std::make_shared<Gate>();
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None));
        request.SetStopCheck([] { return true; });
        EXPECT_EQ(FailureCode(request), ErrorCancelled);
    }
    EXPECT_TRUE(gate->destroyed);
    EXPECT_EQ(gate->usedOn, std::thread::id());
}

TEST(HttpStopFile, AnUnhurriedRequestEndsNormally) {
    auto gate = std::make_shared<Gate>();
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None));
        request.SetMaxBodySize(2000000);
        request.SetStopCheck([] { return false; });
        EXPECT_EQ(FailureCode(request), 0);
        EXPECT_EQ(request.GetBody().size(), 1000000u);
    }
    EXPECT_TRUE(gate->destroyed);
}

} // namespace
