// The HTTP client on WinInet against a real server on 127.0.0.1 (started by
// run_with_http_server.py, which passes its port in GP_HTTP_TEST_PORT). The server records
// every request; /log returns them, so the tests see the headers that went out.
#include "foundation/FileRequest.h"
#include "foundation/GZipFile.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/LeftBehindCalls.h"
#include "tests/support/TestSupport.h"

#include <windows.h>

#include <tlhelp32.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace HTTP;

namespace {

std::string Base() {
    const char* port = std::getenv("GP_HTTP_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1");
}

std::string Url(const std::string& path) {
    return Base() + path;
}

std::string Escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The requests the server saw since the last call.
std::string TakeLog() {
    CMemoryRequest request;
    request.Download(Url("/log?clear=1"));
    return request.GetBody();
}

// Runs a request expected to fail; the code it failed with, or 0.
template <class Fn> int FailureCode(Fn fn) {
    try {
        fn();
    } catch (const CHttpExeption& e) {
        return e.GetCode();
    }
    return 0;
}

struct Notes {
    std::vector<int> codes;
    std::vector<std::string> moves;
    static void OnStatus(int code, std::uintptr_t first, std::uintptr_t, void* user) {
        auto* self = static_cast<Notes*>(user);
        self->codes.push_back(code);
        if (code == NotifyMovedPermanently || code == NotifyMovedTemporarily)
            self->moves.push_back(reinterpret_cast<const CUrlParts*>(first)->GetUrl());
    }
    bool Saw(int code) const {
        for (int c : codes)
            if (c == code)
                return true;
        return false;
    }
};

class HttpServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("GP_HTTP_TEST_PORT"), nullptr) << "run through the ctest wrapper";
        g_ProxySettings.Set({CProxySettings::ModeDirect, "", 0, "", ""});
        SetUserAgent("Glimmerpost");
        TakeLog();
    }
    // A stopped request's call holds 127.0.0.1 until the server closes its connection.
    void TearDown() override { EXPECT_TRUE(TestSupport::WaitNoCallLeftBehind()); }
};

// The threads this process has now.
int ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

} // namespace

TEST_F(HttpServer, PlainFeedWithCharsetAndUserAgent) {
    SetUserAgent("Glimmerpost/2.0 (loopback test)");
    CMemoryRequest request;
    request.AddHeader("Accept-Encoding", "gzip");
    request.Download(Url("/feed"));
    EXPECT_EQ(request.GetStatusCode(), 200);
    EXPECT_EQ(request.GetCharsetKind(), CharsetUtf8);
    EXPECT_EQ(request.GetBody().compare(0, 5, "<?xml"), 0);
    EXPECT_EQ(static_cast<std::int64_t>(request.GetBody().size()), request.GetContentLength());
    EXPECT_EQ(request.GetResponseHeader("etag"), "\"v1-loopback\"");
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    const std::string log = TakeLog();
    EXPECT_NE(log.find("GET /feed\n"), std::string::npos) << log;
    EXPECT_NE(log.find("User-Agent: Glimmerpost/2.0 (loopback test)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Accept-Encoding: gzip\n"), std::string::npos) << log;
}

TEST_F(HttpServer, GzipFeedUnpacksThroughTheGzipFile) {
    CMemoryRequest request;
    request.AddHeader("Accept-Encoding", "gzip");
    request.SetReadLimit(10); // a gzip body is read whole all the same
    request.Download(Url("/feed?gzip=1"));
    ASSERT_EQ(request.GetResponseHeader("content-encoding"), "gzip");
    const std::string& packed = request.GetBody();
    ASSERT_GT(packed.size(), 10u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1F);

    TestSupport::TempDir dir;
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("feed.gz"), packed));
    CGZipFile file;
    ASSERT_TRUE(file.Open(dir.File("feed.gz"), CGZipFile::ModeRead));
    std::string text;
    ASSERT_TRUE(file.ReadAllText(text));
    EXPECT_EQ(text.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(text.find("</rss>"), std::string::npos);
}

TEST_F(HttpServer, NotModifiedForETagAndForDate) {
    CMemoryRequest first;
    first.Download(Url("/feed"));
    const std::string lastModified = first.GetResponseHeader("last-modified");
    ASSERT_FALSE(lastModified.empty());
    TakeLog();

    CMemoryRequest byTag;
    byTag.AddHeader("If-None-Match", "\"v1-loopback\"");
    byTag.Download(Url("/feed"));
    EXPECT_EQ(byTag.GetStatusCode(), 304);
    EXPECT_TRUE(byTag.GetBody().empty());

    CMemoryRequest byDate;
    byDate.AddHeader("If-Modified-Since", lastModified);
    byDate.Download(Url("/feed"));
    EXPECT_EQ(byDate.GetStatusCode(), 304);

    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    const std::string log = TakeLog();
    EXPECT_NE(log.find("If-None-Match: \"v1-loopback\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find("If-Modified-Since: " + lastModified + "\n"), std::string::npos) << log;

    CMemoryRequest stale;
    stale.AddHeader("If-None-Match", "\"v0\"");
    stale.Download(Url("/feed"));
    EXPECT_EQ(stale.GetStatusCode(), 200);
}

TEST_F(HttpServer, RedirectsAbsoluteAndRelative) {
    struct Case {
        int code;
        bool absolute;
        int notify;
    };
    const Case cases[] = {
        {301, true, NotifyMovedPermanently}, {301, false, NotifyMovedPermanently},
        {302, true, NotifyMovedTemporarily}, {302, false, NotifyMovedTemporarily},
        {307, true, NotifyMovedTemporarily}, {307, false, NotifyMovedTemporarily}};
    for (const auto& c : cases) {
        const std::string tag = std::to_string(c.code) + (c.absolute ? "abs" : "rel");
        const std::string target = c.absolute ? Url("/echo?tag=" + tag) : "echo?tag=" + tag;
        Notes notes;
        CMemoryRequest request;
        request.SetStatusCallback(&Notes::OnStatus, &notes);
        request.Download(Url("/redirect?code=" + std::to_string(c.code) + "&to=" + Escape(target)));
        EXPECT_EQ(request.GetStatusCode(), 200) << tag;
        EXPECT_EQ(request.GetBody().compare(0, 20, "GET /echo?tag=" + tag), 0) << tag;
        EXPECT_EQ(request.GetUrlParts().GetUrl(), Url("/echo?tag=" + tag)) << tag;
        EXPECT_TRUE(notes.Saw(c.notify)) << tag;
        ASSERT_EQ(notes.moves.size(), 1u) << tag;
        EXPECT_EQ(notes.moves[0], Url("/echo?tag=" + tag)) << tag;
    }
}

TEST_F(HttpServer, RedirectNotFollowedWhenAskedAndWithoutLocation) {
    CMemoryRequest request;
    request.SetFollowRedirects(false);
    request.Execute(Url("/redirect?code=301&to=%2Fecho%3Fmoved%3D1"));
    EXPECT_EQ(request.GetStatusCode(), 301);
    EXPECT_EQ(request.GetUrlParts().GetPath(), "/echo");
    EXPECT_EQ(request.GetUrlParts().GetExtraInfo(), "?moved=1");

    CMemoryRequest missing;
    EXPECT_EQ(FailureCode([&] { missing.Download(Url("/nolocation?code=301")); }), ErrorNotFound);
}

TEST_F(HttpServer, RedirectLoopEndsAfterTenHops) {
    CMemoryRequest request;
    EXPECT_EQ(FailureCode([&] { request.Download(Url("/loop")); }), ErrorOpenRequest);
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    const std::string log = TakeLog();
    std::size_t count = 0;
    for (std::size_t at = log.find("GET /loop"); at != std::string::npos;
         at = log.find("GET /loop", at + 1))
        ++count;
    EXPECT_EQ(count, 11u);

    CMemoryRequest ten;
    ten.Download(Url("/hops/10"));
    EXPECT_EQ(ten.GetBody(), "arrived");
    CMemoryRequest eleven;
    EXPECT_EQ(FailureCode([&] { eleven.Download(Url("/hops/11")); }), ErrorOpenRequest);
}

TEST_F(HttpServer, CredentialsOnUnauthorized) {
    CMemoryRequest anonymous;
    EXPECT_EQ(FailureCode([&] { anonymous.Download(Url("/auth")); }), ErrorAuthorization);
    EXPECT_EQ(anonymous.GetLastErrorCode(), ErrorAuthorization);

    CMemoryRequest reader;
    reader.SetUserName("reader");
    reader.SetPassword("s3cret");
    reader.Download(Url("/auth"));
    EXPECT_EQ(reader.GetBody(), "welcome");

    CMemoryRequest wrong;
    wrong.SetUserName("reader");
    wrong.SetPassword("guess");
    EXPECT_EQ(FailureCode([&] { wrong.Download(Url("/auth")); }), ErrorAuthorization);

    CMemoryRequest inUrl;
    inUrl.Download("http://reader:s3cret@127.0.0.1:" +
                   std::string(std::getenv("GP_HTTP_TEST_PORT")) + "/auth");
    EXPECT_EQ(inUrl.GetBody(), "welcome");
}

TEST_F(HttpServer, ErrorStatusesRaiseTheirCodes) {
    struct Case {
        int status;
        int code;
    };
    const Case cases[] = {{400, ErrorBadRequest},
                          {403, ErrorForbidden},
                          {404, ErrorNotFound},
                          {410, ErrorGone},
                          {500, ErrorInternalServer},
                          {503, ErrorServer},
                          {418, 0},
                          {204, 0}};
    for (const auto& c : cases) {
        struct Seen {
            int code = 0;
            std::string url;
        } seen;
        CMemoryRequest request;
        request.SetErrorCallback(
            [](int code, std::uintptr_t, const char* url, void* user) {
                static_cast<Seen*>(user)->code = code;
                static_cast<Seen*>(user)->url = url;
            },
            &seen);
        const std::string url = Url("/status?code=" + std::to_string(c.status));
        EXPECT_EQ(FailureCode([&] { request.Download(url); }), c.code) << c.status;
        EXPECT_EQ(seen.code, c.code) << c.status;
        if (c.code) {
            EXPECT_EQ(seen.url, url);
        }
    }
    try {
        CMemoryRequest request;
        request.Download(Url("/status?code=404"));
        FAIL();
    } catch (const CHttpExeption& e) {
        EXPECT_EQ(e.GetText(), "Error - url not found ");
    }
}

TEST_F(HttpServer, ConnectionClosedMidBodyIsAnError) {
    CMemoryRequest request;
    EXPECT_EQ(FailureCode([&] { request.Download(Url("/cut")); }), ErrorIncomplete);

    TestSupport::TempDir dir;
    CFileHandle file;
    ASSERT_TRUE(file.OpenForWrite(dir.File("cut.bin")));
    CFileRequest toFile(file);
    EXPECT_EQ(FailureCode([&] { toFile.Download(Url("/cut")); }), ErrorIncomplete);
}

TEST_F(HttpServer, SlowServerHitsTheTimeOut) {
    CMemoryRequest request;
    request.SetTimeout(1000);
    const auto start = std::chrono::steady_clock::now();
    const int code = FailureCode([&] { request.Download(Url("/slow?delay=8")); });
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(code == ErrorTimeout || code == ErrorSend) << code;
    EXPECT_LT(seconds.count(), 6.0);
}

TEST_F(HttpServer, ClosedPortFailsToConnect) {
    CMemoryRequest request;
    request.SetTimeout(3000);
    // Port 9 (discard) has no listener on the test machines.
    const int code = FailureCode([&] { request.Download("http://127.0.0.1:9/"); });
    EXPECT_TRUE(code == ErrorConnect || code == ErrorSend) << code;
}

TEST_F(HttpServer, SetCookieForwardedOnRedirect) {
    CMemoryRequest request;
    request.SetUsePlatformCookies(false); // only what the client forwards itself
    request.SetForwardCookies(true);
    request.AddHeader("Cookie", "stale=1");
    request.Download(Url("/cookies"));
    EXPECT_NE(request.GetBody().find("Cookie: a=1; b=2\n"), std::string::npos) << request.GetBody();
    EXPECT_EQ(request.GetBody().find("stale"), std::string::npos);
    ASSERT_EQ(request.GetCookieJar().Sets().size(), 2u);
    EXPECT_EQ(request.GetCookieJar().Sets()[1][0], (CookiePair{"b", "2"}));

    CMemoryRequest quiet;
    quiet.SetUsePlatformCookies(false);
    quiet.Download(Url("/cookies"));
    EXPECT_EQ(quiet.GetBody().find("Cookie:"), std::string::npos) << quiet.GetBody();
}

TEST_F(HttpServer, ByteRangeAndReadLimit) {
    CMemoryRequest ranged;
    ranged.AddHeader("Range", "bytes=0-10000");
    ranged.SetReadLimit(10000);
    ranged.Download(Url("/range?size=50000"));
    EXPECT_EQ(ranged.GetStatusCode(), 206);
    EXPECT_EQ(ranged.GetBody().size(), 10001u);
    EXPECT_EQ(static_cast<unsigned char>(ranged.GetBody()[300]), 300 % 251);

    CMemoryRequest limited;
    limited.SetReadLimit(10000);
    limited.Download(Url("/range?size=50000"));
    EXPECT_EQ(limited.GetStatusCode(), 200);
    EXPECT_GE(limited.GetBody().size(), 10000u);
    EXPECT_LT(limited.GetBody().size(), 10000u + 2048u);
}

TEST_F(HttpServer, PostBody) {
    CMemoryRequest request;
    request.AddHeader("Content-Type", "text/xml");
    request.SetPostData(
        "<?xml version=\"1.0\"?><methodCall><methodName>x</methodName></methodCall>");
    request.Download(Url("/echo"));
    const std::string& body = request.GetBody();
    EXPECT_EQ(body.compare(0, 10, "POST /echo"), 0) << body;
    EXPECT_NE(body.find("Content-Type: text/xml\n"), std::string::npos) << body;
    EXPECT_NE(body.find("<methodName>x</methodName>"), std::string::npos) << body;

    CMemoryRequest denied;
    denied.SetPostData("a=1");
    denied.SetUserName("reader");
    denied.SetPassword("guess");
    EXPECT_EQ(FailureCode([&] { denied.Download(Url("/auth")); }), ErrorAuthorization);
}

TEST_F(HttpServer, OversizedRepliesStopAtTheCap) {
    CMemoryRequest announced;
    announced.SetMaxBodySize(100000);
    EXPECT_EQ(FailureCode([&] { announced.Download(Url("/big?size=300000")); }), ErrorTooLarge);
    EXPECT_TRUE(announced.GetBody().empty());

    CMemoryRequest streamed;
    streamed.SetMaxBodySize(100000);
    EXPECT_EQ(FailureCode([&] { streamed.Download(Url("/big?size=300000&nolength=1")); }),
              ErrorTooLarge);

    CMemoryRequest fits;
    fits.SetMaxBodySize(100000);
    fits.Download(Url("/big?size=100000"));
    EXPECT_EQ(fits.GetBody().size(), 100000u);

    // A read limit below the cap takes the first bytes of a reply longer than the cap.
    for (const char* url : {"/big?size=300000", "/big?size=300000&nolength=1"}) {
        CMemoryRequest first;
        first.SetMaxBodySize(100000);
        first.SetReadLimit(10000);
        first.Download(Url(url));
        EXPECT_GE(first.GetBody().size(), 10000u) << url;
        EXPECT_LT(first.GetBody().size(), 10000u + 2048u) << url;
        EXPECT_EQ(first.GetBody().find_first_not_of('z'), std::string::npos) << url;
    }

    TestSupport::TempDir dir;
    CFileHandle file;
    ASSERT_TRUE(file.OpenForWrite(dir.File("big.bin")));
    CFileRequest toFile(file);
    toFile.SetMaxBodySize(100000);
    EXPECT_EQ(FailureCode([&] { toFile.Download(Url("/big?size=300000&nolength=1")); }),
              ErrorTooLarge);
}

TEST_F(HttpServer, FileDownloadWithProgress) {
    TestSupport::TempDir dir;
    {
        CFileHandle file;
        ASSERT_TRUE(file.OpenForWrite(dir.File("feed.xml")));
        Notes notes;
        CFileRequest request(file);
        request.SetStatusCallback(&Notes::OnStatus, &notes);
        request.Download(Url("/feed"));
        EXPECT_TRUE(notes.Saw(NotifyOpening));
        EXPECT_TRUE(notes.Saw(NotifySent));
        EXPECT_TRUE(notes.Saw(NotifyHeadersRead));
        EXPECT_TRUE(notes.Saw(NotifyBeforeRead));
        EXPECT_TRUE(notes.Saw(NotifyAfterRead));
    }
    CMemoryRequest same;
    same.Download(Url("/feed"));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("feed.xml")), same.GetBody());
}

TEST_F(HttpServer, LongUrlIsSentWhole) {
    const std::string query(2000, 'q');
    const std::string url = Url("/echo?long=" + query);
    ASSERT_GE(url.size(), 2000u);
    ASSERT_LE(url.size(), 2084u);
    CMemoryRequest request;
    request.Download(url);
    EXPECT_EQ(request.GetBody().compare(0, 16 + query.size(), "GET /echo?long=" + query + "\n"), 0);
    EXPECT_EQ(request.GetUrlParts().GetExtraInfo(), "?long=" + query);
}

// A server that sends one byte a second never trips the receive time-out; the request's
// whole deadline ends it, in the headers and in the body, and leaves no body behind.
TEST_F(HttpServer, TricklingServerEndsAtTheDeadline) {
    for (const char* part : {"head", "body"}) {
        CMemoryRequest request;
        request.SetDeadline(3000);
        const auto start = std::chrono::steady_clock::now();
        const int code = FailureCode(
            [&] { request.Download(Url(std::string("/trickle?interval=1&for=5&part=") + part)); });
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(code, ErrorTimeout) << part;
        EXPECT_TRUE(request.GetBody().empty()) << part;
        // The server goes on for five seconds.
        EXPECT_LT(seconds.count(), 20.0) << part;
        EXPECT_TRUE(TestSupport::WaitNoCallLeftBehind()) << part;
    }
}

// Stop (the owner's flag) ends a request blocked in WinInet at once, and the request object
// goes away without waiting for the server.
TEST_F(HttpServer, StopEndsARequestBlockedOnATricklingServer) {
    for (const char* part : {"head", "body"}) {
        std::atomic<bool> stop{false};
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> stopped{};
        {
            CMemoryRequest request;
            request.SetStopCheck([&] { return stop.load(); });
            std::thread stopper([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                stop = true;
            });
            const int code = FailureCode([&] {
                request.Download(Url(std::string("/trickle?interval=5&for=5&part=") + part));
            });
            stopper.join();
            EXPECT_EQ(code, ErrorCancelled) << part;
        }
        stopped = std::chrono::steady_clock::now() - start;
        EXPECT_LT(stopped.count(), 10.0) << part;
        EXPECT_TRUE(TestSupport::WaitNoCallLeftBehind()) << part;
    }
}

// A hundred requests to a trickling server, each stopped: a call given up on stays behind
// until the server's next byte, and the server takes no new request meanwhile, so nearly all
// the others are refused at once and leave no thread or connection behind; every connection
// the server saw belongs to a request that was let through.
TEST_F(HttpServer, AHundredStoppedRequestsLeaveAtMostTheBound) {
    const int before = ThreadCount();
    int refused = 0;
    for (int i = 0; i < 100; ++i) {
        CMemoryRequest request;
        request.SetDeadline(300);
        const int code =
            FailureCode([&] { request.Download(Url("/trickle?interval=1&part=body&for=8")); });
        EXPECT_TRUE(code == ErrorTimeout || code == ErrorServerBusy) << code;
        refused += code == ErrorServerBusy;
    }
    const int after = ThreadCount();
    EXPECT_LE(CGuardedTransport::GetLeftBehindCount(), 1);
    EXPECT_GE(refused, 95);
    // WinInet keeps a worker or two of its own.
    EXPECT_LE(after - before, CGuardedTransport::kLeftBehindLimit) << before << " -> " << after;
    ASSERT_TRUE(TestSupport::WaitNoCallLeftBehind());
    const std::string log = TakeLog();
    std::size_t sent = 0;
    for (std::size_t at = log.find("/trickle"); at != std::string::npos;
         at = log.find("/trickle", at + 1))
        ++sent;
    EXPECT_EQ(sent, static_cast<std::size_t>(100 - refused)) << "connections the server saw";
}

// A call given up on ends soon after, though the server goes on trickling for a long time:
// reads ask only for what has arrived, so the call returns with the server's next byte.
TEST_F(HttpServer, AStoppedCallEndsWhileTheServerStillTrickles) {
    std::atomic<bool> stop{false};
    {
        CMemoryRequest request;
        request.SetStopCheck([&] { return stop.load(); });
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            stop = true;
        });
        const int code =
            FailureCode([&] { request.Download(Url("/trickle?interval=1&for=30&part=body")); });
        stopper.join();
        EXPECT_EQ(code, ErrorCancelled);
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(TestSupport::WaitNoCallLeftBehind(25));
    const std::chrono::duration<double> held = std::chrono::steady_clock::now() - start;
    EXPECT_LT(held.count(), 5.0) << "the call was held while the server trickled";
}
