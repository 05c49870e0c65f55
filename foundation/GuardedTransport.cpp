#include "foundation/GuardedTransport.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

namespace HTTP {

namespace {
// How often a waiting request looks at its stop check.
constexpr auto kStopPoll = std::chrono::milliseconds(100);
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
        {
            std::lock_guard<std::mutex> lock(shared->lock);
            shared->busy = false;
        }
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
    if (m_ending == Running)
        m_thread.join();
    else
        m_thread.detach();
}

bool CGuardedTransport::ShouldStop() {
    if (m_stopCheck && m_stopCheck()) {
        m_ending = Stopped;
        return true;
    }
    if (Clock::now() >= m_deadline) {
        m_ending = TimedOut;
        return true;
    }
    return false;
}

bool CGuardedTransport::Run(std::function<void(CHttpTransport&)> call) {
    if (m_ending != Running || ShouldStop())
        return false;
    if (!m_thread.joinable() && !m_threadFailed) {
        try {
            m_thread = std::thread(&CallLoop, m_shared);
        } catch (const std::system_error&) {
            m_threadFailed = true;
        }
    }
    if (m_threadFailed) {
        // Without a thread of its own the call runs here, unguarded but still made.
        call(*m_shared->inner);
        return true;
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
            const auto until = std::min(m_deadline, Clock::now() + kStopPoll);
            m_shared->done.wait_until(lock, until, [&] { return !m_shared->busy; });
            if (!m_shared->busy)
                break;
        }
        if (ShouldStop())
            return false;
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

bool CGuardedTransport::Connect(const std::string& host, int port, bool secure,
                                const CProxySettings::Values& proxy) {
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
