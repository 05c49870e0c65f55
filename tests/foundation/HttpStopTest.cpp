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
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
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
    int alive = 0; // transports made on this gate and not yet destroyed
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
    CStallingTransport(std::shared_ptr<Gate> gate, Stall stall, std::size_t bodySize = kBodySize)
        : m_gate(std::move(gate)), m_stall(stall), m_bodySize(bodySize) {
        std::lock_guard<std::mutex> guard(m_gate->lock);
        ++m_gate->alive;
    }
    ~CStallingTransport() override {
        {
            std::lock_guard<std::mutex> guard(m_gate->lock);
            --m_gate->alive;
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
        raw = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_bodySize) + "\r\n\r\n";
        return true;
    }
    long Read(char* buffer, std::size_t size) override {
        if (m_stall == Stall::Body && m_read >= 100)
            m_gate->Block();
        if (m_stall == Stall::Trickle) {
            if (m_read >= m_bodySize)
                return 0;
            // One byte at a time, each soon enough for any receive time-out.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            buffer[0] = 't';
            ++m_read;
            return 1;
        }
        const std::size_t n = std::min<std::size_t>({size, 50, m_bodySize - m_read});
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
    std::size_t m_bodySize;
    std::size_t m_read = 0;
};

// Servers by host, as a test sees them: some answer every request with a redirect, some
// never finish their headers (their calls block at the gate), the rest answer a small feed.
struct Routes {
    std::mutex lock;
    std::map<std::string, std::string> redirects; // host -> Location
    std::set<std::string> stalling;
    std::vector<std::string> connects; // every host connected to, in order

    int Connects(const std::string& host) {
        std::lock_guard<std::mutex> guard(lock);
        return static_cast<int>(std::count(connects.begin(), connects.end(), host));
    }
};

class CRoutingTransport : public CHttpTransport {
public:
    CRoutingTransport(std::shared_ptr<Routes> routes, std::shared_ptr<Gate> gate)
        : m_routes(std::move(routes)), m_gate(std::move(gate)) {
        std::lock_guard<std::mutex> guard(m_gate->lock);
        ++m_gate->alive;
    }
    ~CRoutingTransport() override {
        {
            std::lock_guard<std::mutex> guard(m_gate->lock);
            --m_gate->alive;
            m_gate->destroyed = true;
        }
        m_gate->changed.notify_all();
    }
    bool OpenSession(const std::string&, const CProxySettings::Values&) override { return true; }
    bool Connect(const std::string& host, int, bool, const CProxySettings::Values&) override {
        std::lock_guard<std::mutex> guard(m_routes->lock);
        m_routes->connects.push_back(host);
        m_host = host;
        m_sent = false;
        return true;
    }
    bool OpenRequest(const std::string&, const std::string&, const RequestOptions&) override {
        return true;
    }
    void SetProxyCredentials(const std::string&, const std::string&) override {}
    void SetSiteCredentials(const std::string&, const std::string&) override {}
    void IgnoreCertificateErrors() override {}
    SendResult Send(const std::string&, const std::string&) override {
        bool stalls = false;
        {
            std::lock_guard<std::mutex> guard(m_routes->lock);
            stalls = m_routes->stalling.count(m_host) != 0;
        }
        if (stalls)
            m_gate->Block();
        return SendOk;
    }
    bool QueryRawHeaders(std::string& raw) override {
        std::lock_guard<std::mutex> guard(m_routes->lock);
        auto it = m_routes->redirects.find(m_host);
        raw = it == m_routes->redirects.end() ? "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n"
                                              : "HTTP/1.1 302 Found\r\nLocation: " + it->second +
                                                    "\r\nContent-Length: 0\r\n\r\n";
        return true;
    }
    long Read(char* buffer, std::size_t size) override {
        if (m_sent || size < 4)
            return 0;
        std::copy_n("feed", 4, buffer);
        m_sent = true;
        return 4;
    }
    void CloseRequest() override {}
    void CloseConnection() override {}
    void CloseSession() override {}

private:
    std::shared_ptr<Routes> m_routes;
    std::shared_ptr<Gate> m_gate;
    std::string m_host;
    bool m_sent = false;
};

int FailureCode(CMemoryRequest& request, const std::string& url = "http://127.0.0.1/feed") {
    try {
        request.Download(url);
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

// Waits until every transport of `gate` has gone and no call is left behind.
bool WaitAllGone(Gate& gate) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(gate.lock);
            if (gate.alive == 0 && CGuardedTransport::GetLeftBehindCount() == 0)
                return true;
        }
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Hostile servers stall every request: a hundred of them, each given up on, leave at most
// the process's bound of calls (threads and their connections) behind; the rest are refused
// at once, in words that say why. Different hosts, so only the process-wide bound counts.
TEST(HttpStopBound, AHundredStoppedRequestsLeaveAtMostTheBound) {
    auto gate = std::make_shared<Gate>();
    int refused = 0;
    for (int i = 0; i < 100; ++i) {
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::Send));
        request.SetDeadline(50);
        // Refused exactly while the process holds all the calls it allows.
        const bool full =
            CGuardedTransport::GetLeftBehindCount() >= CGuardedTransport::kLeftBehindLimit;
        const int code = FailureCode(request, "http://host" + std::to_string(i) + ".test/feed");
        EXPECT_TRUE(code == ErrorTimeout || code == ErrorTooManyStuck) << code;
        EXPECT_EQ(code == ErrorTooManyStuck, full) << i;
        refused += code == ErrorTooManyStuck;
    }
    {
        std::lock_guard<std::mutex> guard(gate->lock);
        EXPECT_LE(gate->alive, CGuardedTransport::kLeftBehindLimit);
        EXPECT_LE(gate->blocked, CGuardedTransport::kLeftBehindLimit);
    }
    EXPECT_EQ(CGuardedTransport::GetLeftBehindCount(), CGuardedTransport::kLeftBehindLimit);
    // A request whose deadline passed before its first call leaves nothing behind.
    EXPECT_GE(refused, 100 - CGuardedTransport::kLeftBehindLimit - 5);
    // Once the server lets go every call ends, and requests are made again.
    gate->Open();
    ASSERT_TRUE(WaitAllGone(*gate));
    CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None));
    request.SetMaxBodySize(2000000);
    EXPECT_EQ(FailureCode(request, "http://host0.test/feed"), 0);
}

// While a call to a host is stuck, a new request to that host is refused before it connects;
// other hosts are served, and the host is served again once its call has ended.
TEST(HttpStopBound, AHostWithAStuckCallGetsNoNewRequest) {
    auto stuck = std::make_shared<Gate>();
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(stuck, Stall::Send));
        request.SetDeadline(50);
        EXPECT_EQ(FailureCode(request, "http://slow.test/feed"), ErrorTimeout);
    }
    EXPECT_EQ(CGuardedTransport::GetLeftBehindCount(), 1);
    struct Case {
        const char* url;
        int code;
    };
    for (const Case& c :
         {Case{"http://slow.test/other", ErrorServerBusy}, Case{"http://fast.test/feed", 0}}) {
        auto gate = std::make_shared<Gate>();
        {
            CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None));
            request.SetMaxBodySize(2000000);
            EXPECT_EQ(FailureCode(request, c.url), c.code) << c.url;
        }
        EXPECT_TRUE(gate->destroyed) << c.url;
    }
    stuck->Open();
    ASSERT_TRUE(WaitAllGone(*stuck));
    auto gate = std::make_shared<Gate>();
    CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None));
    request.SetMaxBodySize(2000000);
    EXPECT_EQ(FailureCode(request, "http://slow.test/feed"), 0);
}

std::thread FailToStartThread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// When the system cannot make the call thread the request fails at once: its calls are not
// made on the caller's thread, where a stalled server would hold it beyond any stop.
TEST(HttpStopBound, AFailedThreadCreationRefusesTheRequest) {
    auto gate = std::make_shared<Gate>();
    CGuardedTransport::SetThreadStarter(&FailToStartThread);
    std::atomic<bool> stop{false};
    int code = 0;
    std::thread stopper;
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::Send));
        request.SetDeadline(0);
        request.SetStopCheck([&] { return stop.load(); });
        // Today's stop, should the call block after all.
        stopper = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stop = true;
            gate->Open();
        });
        code = FailureCode(request);
    }
    CGuardedTransport::SetThreadStarter(nullptr);
    stopper.join();
    EXPECT_EQ(code, ErrorConnect);
    EXPECT_EQ(gate->usedOn, std::thread::id()) << "no call was made unguarded";
    EXPECT_TRUE(gate->destroyed);
}

// One stuck call holds back its own server, a host and a port, and no other: the same host
// on another port, or under https, is another server; a host's name is the same server
// whatever its case.
TEST(HttpStopBound, AStuckCallHoldsBackOnlyItsHostAndPort) {
    auto stuck = std::make_shared<Gate>();
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(stuck, Stall::Send));
        request.SetDeadline(50);
        EXPECT_EQ(FailureCode(request, "http://127.0.0.1:18770/feed"), ErrorTimeout);
    }
    ASSERT_EQ(CGuardedTransport::GetLeftBehindCount(), 1);
    struct Case {
        const char* url;
        int code;
    };
    const Case cases[] = {
        {"http://127.0.0.1:18770/other", ErrorServerBusy},
        {"http://127.0.0.1:18771/feed", 0},
        {"http://127.0.0.1/feed", 0},
        {"https://127.0.0.1:18770/feed", ErrorServerBusy},
        {"http://127.0.0.2:18770/feed", 0},
        {"http://SLOW.test:81/feed", 0},
    };
    for (const Case& c : cases) {
        auto gate = std::make_shared<Gate>();
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None));
        request.SetMaxBodySize(2000000);
        const int code = FailureCode(request, c.url);
        EXPECT_EQ(code, c.code) << c.url;
        if (code == ErrorServerBusy) {
            EXPECT_EQ(ErrorCodeToText(code), "Error - server still holds an earlier request");
        }
    }
    EXPECT_EQ(CGuardedTransport::ServerKey("SLOW.Test", 81),
              CGuardedTransport::ServerKey("slow.test", 81));
    EXPECT_NE(CGuardedTransport::ServerKey("slow.test", 81),
              CGuardedTransport::ServerKey("slow.test", 82));
    stuck->Open();
    ASSERT_TRUE(WaitAllGone(*stuck));
}

// Twenty hostile servers among many healthy ones: each hostile server holds a call or two
// after Stop, and is refused while it does; every healthy server is served each round.
TEST(HttpStopBound, TwentyStuckServersLeaveEveryHealthyServerServed) {
    auto stuck = std::make_shared<Gate>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int host = 0; host < 20; ++host) {
            for (int feed = 0; feed < 2; ++feed) {
                CMemoryRequest request(std::make_unique<CStallingTransport>(stuck, Stall::Send));
                request.SetDeadline(20);
                const int code = FailureCode(request, "http://hostile" + std::to_string(host) +
                                                          ".test/" + std::to_string(feed));
                EXPECT_TRUE(code == ErrorTimeout || code == ErrorServerBusy) << code;
            }
        }
        EXPECT_LE(CGuardedTransport::GetLeftBehindCount(), 20);
        int served = 0;
        for (int host = 0; host < 200; ++host) {
            auto gate = std::make_shared<Gate>();
            CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::None, 1000));
            const int code =
                FailureCode(request, "http://healthy" + std::to_string(host) + ".test/feed");
            EXPECT_EQ(code, 0) << host << ": " << ErrorCodeToText(code);
            served += code == 0;
        }
        EXPECT_EQ(served, 200);
    }
    stuck->Open();
    ASSERT_TRUE(WaitAllGone(*stuck));
}

// Stops the request, as Stop All does, once one more call is blocked at the gate: a stop
// that came earlier would leave behind a call that is not stuck.
void StopOnceBlocked(CMemoryRequest& request, Gate& gate) {
    int before = 0;
    {
        std::lock_guard<std::mutex> guard(gate.lock);
        before = gate.blocked;
    }
    request.SetDeadline(20000);
    request.SetStopCheck([&gate, before] {
        std::lock_guard<std::mutex> guard(gate.lock);
        return gate.blocked > before;
    });
}

// A hostile feed's server sends every request on to a new server that never finishes its
// headers, and each update is stopped. The feed's column holds one call and makes no new
// request while it runs, wherever it would go; the healthy feeds are served each time, far
// beyond the process's bound of stuck calls.
TEST(HttpStopBound, AFeedThatRedirectsToEverNewStuckServersHoldsOneCall) {
    auto routes = std::make_shared<Routes>();
    auto stuck = std::make_shared<Gate>();
    const int rounds = CGuardedTransport::kLeftBehindLimit + 6;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string target = "target" + std::to_string(round) + ".test";
        {
            std::lock_guard<std::mutex> guard(routes->lock);
            routes->redirects["rotating.test"] = "http://" + target + "/feed";
            routes->stalling.insert(target);
        }
        CMemoryRequest hostile(std::make_unique<CRoutingTransport>(routes, stuck));
        hostile.SetOwner("column 1");
        StopOnceBlocked(hostile, *stuck);
        const int code = FailureCode(hostile, "http://rotating.test/feed");
        EXPECT_EQ(code, round == 0 ? ErrorCancelled : ErrorServerBusy) << ErrorCodeToText(code);
        EXPECT_EQ(CGuardedTransport::GetLeftBehindCount(), 1);
        for (const char* host : {"healthy1.test", "healthy2.test"}) {
            auto gate = std::make_shared<Gate>();
            CMemoryRequest healthy(std::make_unique<CRoutingTransport>(routes, gate));
            healthy.SetOwner(std::string("column ") + host);
            const int healthyCode = FailureCode(healthy, std::string("http://") + host + "/f");
            EXPECT_EQ(healthyCode, 0) << host << ": " << ErrorCodeToText(healthyCode);
        }
    }
    // The column was refused before it connected anywhere.
    EXPECT_EQ(routes->Connects("rotating.test"), 1);
    EXPECT_EQ(routes->Connects("target1.test"), 0);
    stuck->Open();
    ASSERT_TRUE(WaitAllGone(*stuck));
    // Once the call has ended the column is served again.
    CMemoryRequest again(std::make_unique<CRoutingTransport>(routes, stuck));
    again.SetOwner("column 1");
    {
        std::lock_guard<std::mutex> guard(routes->lock);
        routes->redirects.erase("rotating.test");
    }
    EXPECT_EQ(FailureCode(again, "http://rotating.test/feed"), 0);
}

// While a call is held at stuck.test by column 1: what other requests meet. A redirect to the
// stuck server is refused before it connects there.
TEST(HttpStopBound, AStuckCallHoldsBackItsColumnAndItsServerOnEveryPass) {
    auto routes = std::make_shared<Routes>();
    auto stuck = std::make_shared<Gate>();
    {
        std::lock_guard<std::mutex> guard(routes->lock);
        routes->stalling.insert("stuck.test");
        routes->redirects["forward.test"] = "http://stuck.test/feed";
        routes->redirects["elsewhere.test"] = "http://fine.test/feed";
    }
    {
        CMemoryRequest request(std::make_unique<CRoutingTransport>(routes, stuck));
        request.SetOwner("column 1");
        StopOnceBlocked(request, *stuck);
        EXPECT_EQ(FailureCode(request, "http://stuck.test/feed"), ErrorCancelled);
    }
    struct Case {
        const char* owner;
        const char* url;
        int code;
    };
    const Case cases[] = {
        {"column 1", "http://fine.test/feed", ErrorServerBusy},
        {"column 1", "http://elsewhere.test/feed", ErrorServerBusy},
        {"column 2", "http://fine.test/feed", 0},
        {"", "http://fine.test/feed", 0},
        {"column 2", "http://stuck.test/other", ErrorServerBusy},
        {"column 2", "http://forward.test/feed", ErrorServerBusy},
        {"column 2", "http://elsewhere.test/feed", 0},
    };
    for (const Case& c : cases) {
        auto gate = std::make_shared<Gate>();
        CMemoryRequest request(std::make_unique<CRoutingTransport>(routes, gate));
        request.SetOwner(c.owner);
        EXPECT_EQ(FailureCode(request, c.url), c.code) << c.owner << " " << c.url;
    }
    EXPECT_EQ(routes->Connects("stuck.test"), 1) << "a refused request connected";
    EXPECT_EQ(routes->Connects("forward.test"), 1);
    stuck->Open();
    ASSERT_TRUE(WaitAllGone(*stuck));
}

// The wait for a reply's headers ends at the request's time-out however the server paces
// them (here it never finishes), long before the whole deadline; a body that keeps coming
// is not cut by that bound.
TEST(HttpStopBound, TheWaitForHeadersEndsAtTheTimeOut) {
    auto gate = std::make_shared<Gate>();
    std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    {
        CMemoryRequest request(std::make_unique<CStallingTransport>(gate, Stall::Send));
        request.SetTimeout(200);
        request.SetDeadline(0);
        // Should the bound not hold, the test still ends.
        request.SetStopCheck(
            [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(10); });
        code = FailureCode(request, "http://headers.test/feed");
    }
    EXPECT_EQ(code, ErrorTimeout) << ErrorCodeToText(code);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    gate->Open();
    ASSERT_TRUE(WaitAllGone(*gate));

    // 100 bytes at 20 ms each outlast the 500 ms bound.
    auto slow = std::make_shared<Gate>();
    CMemoryRequest request(std::make_unique<CStallingTransport>(slow, Stall::Trickle, 100));
    request.SetTimeout(500);
    EXPECT_EQ(FailureCode(request, "http://slowbody.test/feed"), 0);
    EXPECT_EQ(request.GetBody().size(), 100u);
}

} // namespace
