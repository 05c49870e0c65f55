#pragma once
// Runs every call of a transport on a thread of its own while the request's thread waits for
// it, and waits only as long as the request allows: a stop asked for by the request's owner,
// or the request's whole deadline, ends the wait at once. A server that sends one byte every
// few seconds never trips a receive time-out, and closing WinInet handles from another thread
// does not end a blocked call on every platform (Wine's runs on); so the blocked call is told
// to abort (where the platform can) and left to finish on its own thread, which then closes
// the handles it used and ends. It touches only what it shares with this object, never the
// request or its caller. Every later call fails at once.
//
// Calls left behind are bounded twice. While a call to a server (a host and port) is stuck,
// no new request connects to that server: it is refused at once as HostBusy, and every other
// server is served as before. The call counts against its owner too (the column that made
// it), which makes no new request until the call ends: a feed whose every request is sent on
// to a new server that never answers holds one call, not one more per update. Each stuck call
// keeps a thread, so the process holds at most
// kLeftBehindLimit of them; that is far more than a few hostile servers among many feeds
// ever hold, so healthy servers are refused only once dozens of servers are stuck, and then
// as TooManyStuck. A request whose call thread cannot be created is Refused: its calls never
// run unguarded.
//
// The wait for a reply's headers has a bound of its own, the request's time-out: a server
// that sends its headers a byte at a time never trips the platform's receive time-out, and a
// call blocked there is not ended by closing its handles on every platform (Wine's), so the
// request gives it up as TimedOut instead of waiting for its whole deadline.
#include "foundation/HttpTransport.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace HTTP {

class CGuardedTransport : public CHttpTransport {
public:
    using Clock = std::chrono::steady_clock;
    // Asked on the waiting thread a few times a second; true ends the request.
    using StopCheck = std::function<bool()>;
    // Refused: no call thread could be made.
    enum Ending { Running, Stopped, TimedOut, Refused, HostBusy, TooManyStuck };
    // Makes a call thread for `loop`; throws std::system_error when the system cannot.
    using ThreadStarter = std::thread (*)(std::function<void()> loop);

    static constexpr int kLeftBehindLimit = 64;

    explicit CGuardedTransport(std::unique_ptr<CHttpTransport> inner);
    ~CGuardedTransport() override;

    void SetStopCheck(StopCheck check) { m_stopCheck = std::move(check); }
    // Clock::time_point::max() waits without end.
    void SetDeadline(Clock::time_point deadline) { m_deadline = deadline; }
    // The wait for each reply's headers (from a send to the headers read) ends the request as
    // TimedOut past this; zero gives it only the whole deadline.
    void SetHeaderBound(Clock::duration bound) { m_headerBound = bound; }
    // Who makes the request (a column); empty for none. While a call it left behind runs, its
    // next request is refused as HostBusy.
    void SetOwner(std::string owner) { m_owner = std::move(owner); }
    // Why the calls stopped being made, or Running while they are.
    Ending GetEnding() const { return m_ending; }

    bool OpenSession(const std::string& userAgent, const CProxySettings::Values& proxy) override;
    void GoOnline() override;
    void RequireValidCertificates(bool on) override;
    bool Connect(const std::string& host, int port, bool secure,
                 const CProxySettings::Values& proxy) override;
    bool OpenRequest(const std::string& verb, const std::string& object,
                     const RequestOptions& options) override;
    void SetProxyCredentials(const std::string& userName, const std::string& password) override;
    void SetSiteCredentials(const std::string& userName, const std::string& password) override;
    void IgnoreCertificateErrors() override;
    SendResult Send(const std::string& headers, const std::string& body) override;
    bool QueryRawHeaders(std::string& raw) override;
    long Read(char* buffer, std::size_t size) override;
    void CloseRequest() override;
    void CloseConnection() override;
    void CloseSession() override;

    // Calls of the whole process given up on and still running.
    static int GetLeftBehindCount();
    // Calls given up on that have ended since the process started: a request refused as
    // HostBusy may be made again once this has grown.
    static std::uint64_t GetLetGoCount();
    // The key a server's stuck calls are counted under.
    static std::string ServerKey(const std::string& host, int port);
    // Test seam: how call threads are made (nullptr restores std::thread).
    static void SetThreadStarter(ThreadStarter starter);
    // Called on the waiting thread each time a call is left behind, before the request goes
    // on: a library whose code such a call runs keeps itself loaded there.
    static void SetLeftBehindHook(void (*hook)());

    struct Shared;

private:
    // Runs the call on the call thread and waits; false when the wait was ended (the call is
    // then left running). An exception of the call is thrown here.
    bool Run(std::function<void(CHttpTransport&)> call);
    bool ShouldStop();
    // Leaves the running call behind; false when it ended meanwhile.
    bool GiveUp();
    // The keys a stuck call of this request is counted under: its server and its owner.
    std::vector<std::string> StuckKeys() const;
    Clock::time_point WaitLimit() const { return std::min(m_deadline, m_headersDue); }

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    std::string m_server;
    StopCheck m_stopCheck;
    Clock::time_point m_deadline = Clock::time_point::max();
    Clock::duration m_headerBound = Clock::duration::zero();
    // Set from a send until its reply's headers are read.
    Clock::time_point m_headersDue = Clock::time_point::max();
    std::string m_owner;
    Ending m_ending = Running;
};

} // namespace HTTP
