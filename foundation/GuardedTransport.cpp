#include "foundation/GuardedTransport.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace HTTP {

namespace {
// How often a waiting request looks at its stop check.
constexpr auto kStopPoll = std::chrono::milliseconds(100);

// The calls of the whole process given up on and still running, and the servers and owners
// they are counted under.
struct LeftBehind {
    std::mutex lock;
    int count = 0;
    std::uint64_t letGo = 0;
    std::map<std::string, int> keys;

    static LeftBehind& Get() {
        // Never destroyed: a call thread may end after the process's static objects.
        static LeftBehind* const instance = new LeftBehind;
        return *instance;
    }
    void Add(const std::vector<std::string>& stuck) {
        std::lock_guard<std::mutex> guard(lock);
        ++count;
        for (const std::string& key : stuck)
            ++keys[key];
    }
    void Remove(const std::vector<std::string>& stuck) {
        std::lock_guard<std::mutex> guard(lock);
        --count;
        ++letGo;
        for (const std::string& key : stuck) {
            if (--keys[key] <= 0)
                keys.erase(key);
        }
    }
    bool IsFull() {
        std::lock_guard<std::mutex> guard(lock);
        return count >= CGuardedTransport::kLeftBehindLimit;
    }
    bool IsStuck(const std::string& key) {
        std::lock_guard<std::mutex> guard(lock);
        return keys.count(key) != 0;
    }
};

// An owner's key never equals a server's: a host name holds no space.
std::string OwnerKey(const std::string& owner) {
    return "owner " + owner;
}

std::thread StartStdThread(std::function<void()> loop) {
    return std::thread(std::move(loop));
}

std::atomic<CGuardedTransport::ThreadStarter> g_threadStarter{&StartStdThread};
std::atomic<void (*)()> g_leftBehindHook{nullptr};
} // namespace

// Everything the call thread touches: it keeps this alive for as long as it runs, so a
// request that stopped waiting may go away meanwhile.
struct CGuardedTransport::Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    std::function<void()> work;
    bool busy = false;
    bool quit = false;
    // The running call was given up on; the keys it was counted under.
    bool leftBehind = false;
    std::vector<std::string> keys;
    std::unique_ptr<CHttpTransport> inner;
};

namespace {

void CallLoop(std::shared_ptr<CGuardedTransport::Shared> shared) {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(shared->lock);
            shared->wake.wait(lock, [&] { return shared->quit || shared->work; });
            if (!shared->work)
                break;
            work = std::move(shared->work);
            shared->work = nullptr;
        }
        work();
        bool leftBehind = false;
        std::vector<std::string> keys;
        {
            std::lock_guard<std::mutex> lock(shared->lock);
            shared->busy = false;
            leftBehind = shared->leftBehind;
            shared->leftBehind = false;
            keys.swap(shared->keys);
        }
        // A call given up on has returned: its server and its owner are free again.
        if (leftBehind)
            LeftBehind::Get().Remove(keys);
        shared->done.notify_all();
    }
    // The handles are closed on the thread that used them.
    std::unique_ptr<CHttpTransport> inner;
    {
        std::lock_guard<std::mutex> lock(shared->lock);
        inner = std::move(shared->inner);
    }
}

} // namespace

CGuardedTransport::CGuardedTransport(std::unique_ptr<CHttpTransport> inner)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->inner = std::move(inner);
}

CGuardedTransport::~CGuardedTransport() {
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_shared->lock);
        m_shared->quit = true;
    }
    m_shared->wake.notify_all();
    // A thread still inside a call that was given up on ends on its own.
    bool leftBehind = false;
    {
        std::lock_guard<std::mutex> lock(m_shared->lock);
        leftBehind = m_shared->leftBehind;
    }
    if (leftBehind)
        m_thread.detach();
    else
        m_thread.join();
}

int CGuardedTransport::GetLeftBehindCount() {
    LeftBehind& all = LeftBehind::Get();
    std::lock_guard<std::mutex> guard(all.lock);
    return all.count;
}

std::uint64_t CGuardedTransport::GetLetGoCount() {
    LeftBehind& all = LeftBehind::Get();
    std::lock_guard<std::mutex> guard(all.lock);
    return all.letGo;
}

std::string CGuardedTransport::ServerKey(const std::string& host, int port) {
    std::string key;
    key.reserve(host.size() + 6);
    for (char c : host)
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return key + ":" + std::to_string(port);
}

void CGuardedTransport::SetThreadStarter(ThreadStarter starter) {
    g_threadStarter = starter ? starter : &StartStdThread;
}

void CGuardedTransport::SetLeftBehindHook(void (*hook)()) {
    g_leftBehindHook = hook;
}

bool CGuardedTransport::GiveUp() {
    {
        std::lock_guard<std::mutex> lock(m_shared->lock);
        if (!m_shared->busy)
            return false;
        m_shared->leftBehind = true;
        m_shared->keys = StuckKeys();
        LeftBehind::Get().Add(m_shared->keys);
    }
    if (void (*hook)() = g_leftBehindHook.load())
        hook();
    m_shared->inner->Abort();
    return true;
}

std::vector<std::string> CGuardedTransport::StuckKeys() const {
    std::vector<std::string> keys;
    if (!m_server.empty())
        keys.push_back(m_server);
    if (!m_owner.empty())
        keys.push_back(OwnerKey(m_owner));
    return keys;
}

bool CGuardedTransport::ShouldStop() {
    if (m_stopCheck && m_stopCheck()) {
        m_ending = Stopped;
        return true;
    }
    if (Clock::now() >= WaitLimit()) {
        m_ending = TimedOut;
        return true;
    }
    return false;
}

bool CGuardedTransport::Run(std::function<void(CHttpTransport&)> call) {
    if (m_ending != Running || ShouldStop())
        return false;
    if (!m_thread.joinable()) {
        // A new request: refused while the process has all the stuck calls it allows.
        if (LeftBehind::Get().IsFull()) {
            m_ending = TooManyStuck;
            return false;
        }
        try {
            auto shared = m_shared;
            m_thread = g_threadStarter.load()([shared] { CallLoop(shared); });
        } catch (const std::system_error&) {
        }
        if (!m_thread.joinable()) {
            // Without a thread of its own the call would block its caller beyond any stop.
            m_ending = Refused;
            return false;
        }
    }
    auto error = std::make_shared<std::exception_ptr>();
    CHttpTransport* inner = m_shared->inner.get();
    {
        std::lock_guard<std::mutex> lock(m_shared->lock);
        m_shared->work = [call = std::move(call), inner, error] {
            try {
                call(*inner);
            } catch (...) {
                *error = std::current_exception();
            }
        };
        m_shared->busy = true;
    }
    m_shared->wake.notify_one();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_shared->lock);
            const auto until = std::min(WaitLimit(), Clock::now() + kStopPoll);
            m_shared->done.wait_until(lock, until, [&] { return !m_shared->busy; });
            if (!m_shared->busy)
                break;
        }
        if (ShouldStop()) {
            if (GiveUp())
                return false;
            // The call ended as the wait did: its outcome stands, later calls fail.
            break;
        }
    }
    if (*error)
        std::rethrow_exception(*error);
    return true;
}

bool CGuardedTransport::OpenSession(const std::string& userAgent,
                                    const CProxySettings::Values& proxy) {
    auto ok = std::make_shared<bool>(false);
    return Run([=](CHttpTransport& t) { *ok = t.OpenSession(userAgent, proxy); }) && *ok;
}

void CGuardedTransport::GoOnline() {
    Run([](CHttpTransport& t) { t.GoOnline(); });
}

void CGuardedTransport::RequireValidCertificates(bool on) {
    Run([on](CHttpTransport& t) { t.RequireValidCertificates(on); });
}

bool CGuardedTransport::Connect(const std::string& host, int port, bool secure,
                                const CProxySettings::Values& proxy) {
    // A server that holds a call of an earlier request gets no new one until it lets go, on
    // the first pass or on a redirect; the same host on another port is another server. An
    // owner whose earlier call is still held makes no new request wherever it would go.
    const std::string server = ServerKey(host, port);
    if (m_ending == Running &&
        (LeftBehind::Get().IsStuck(server) ||
         (!m_owner.empty() && LeftBehind::Get().IsStuck(OwnerKey(m_owner))))) {
        m_ending = HostBusy;
        return false;
    }
    m_server = server;
    auto ok = std::make_shared<bool>(false);
    return Run([=](CHttpTransport& t) { *ok = t.Connect(host, port, secure, proxy); }) && *ok;
}

bool CGuardedTransport::OpenRequest(const std::string& verb, const std::string& object,
                                    const RequestOptions& options) {
    auto ok = std::make_shared<bool>(false);
    return Run([=](CHttpTransport& t) { *ok = t.OpenRequest(verb, object, options); }) && *ok;
}

void CGuardedTransport::SetProxyCredentials(const std::string& userName,
                                            const std::string& password) {
    Run([=](CHttpTransport& t) { t.SetProxyCredentials(userName, password); });
}

void CGuardedTransport::SetSiteCredentials(const std::string& userName,
                                           const std::string& password) {
    Run([=](CHttpTransport& t) { t.SetSiteCredentials(userName, password); });
}

void CGuardedTransport::IgnoreCertificateErrors() {
    Run([](CHttpTransport& t) { t.IgnoreCertificateErrors(); });
}

CHttpTransport::SendResult CGuardedTransport::Send(const std::string& headers,
                                                   const std::string& body) {
    auto result = std::make_shared<SendResult>(SendFailed);
    if (m_headerBound > Clock::duration::zero())
        m_headersDue = Clock::now() + m_headerBound;
    if (!Run([=](CHttpTransport& t) { *result = t.Send(headers, body); }))
        return SendFailed;
    return *result;
}

bool CGuardedTransport::QueryRawHeaders(std::string& raw) {
    raw.clear();
    auto text = std::make_shared<std::string>();
    auto ok = std::make_shared<bool>(false);
    if (!Run([=](CHttpTransport& t) { *ok = t.QueryRawHeaders(*text); }) || !*ok)
        return false;
    // The body has only the whole deadline: a slow server that keeps sending is no stall.
    m_headersDue = Clock::time_point::max();
    raw = std::move(*text);
    return true;
}

long CGuardedTransport::Read(char* buffer, std::size_t size) {
    // The call thread reads into a buffer of its own: a read given up on must not write
    // into the caller's after the caller has moved on.
    auto data = std::make_shared<std::vector<char>>(size);
    auto read = std::make_shared<long>(-1);
    if (!Run([=](CHttpTransport& t) { *read = t.Read(data->data(), data->size()); }))
        return -1;
    if (*read > 0)
        std::copy(data->begin(), data->begin() + *read, buffer);
    return *read;
}

void CGuardedTransport::CloseRequest() {
    if (!m_thread.joinable())
        m_shared->inner->CloseRequest();
    else
        Run([](CHttpTransport& t) { t.CloseRequest(); });
}

void CGuardedTransport::CloseConnection() {
    if (!m_thread.joinable())
        m_shared->inner->CloseConnection();
    else
        Run([](CHttpTransport& t) { t.CloseConnection(); });
}

void CGuardedTransport::CloseSession() {
    if (!m_thread.joinable())
        m_shared->inner->CloseSession();
    else
        Run([](CHttpTransport& t) { t.CloseSession(); });
}

} // namespace HTTP
