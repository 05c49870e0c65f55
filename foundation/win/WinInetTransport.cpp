// The HTTP transport on WinInet.
#include "foundation/HttpTransport.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>

namespace HTTP {

namespace {

// One WinInet handle. Closing may come from another thread (an abort) while a call on the
// handle is blocked: whichever closes first takes the handle, so it is closed once.
class CInternetHandle {
public:
    CInternetHandle() = default;
    ~CInternetHandle() { Close(); }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;
    void Reset(HINTERNET handle) {
        Close();
        m_handle.store(handle);
    }
    void Close() {
        if (HINTERNET handle = m_handle.exchange(nullptr))
            ::InternetCloseHandle(handle);
    }
    HINTERNET Get() const { return m_handle.load(); }
    explicit operator bool() const { return m_handle.load() != nullptr; }

private:
    std::atomic<HINTERNET> m_handle{nullptr};
};

void SetStringOption(HINTERNET handle, DWORD option, const std::string& value) {
    // The length counts the terminating zero.
    ::InternetSetOptionA(handle, option, const_cast<char*>(value.c_str()),
                         static_cast<DWORD>(value.size() + 1));
}

void SetDwordOption(HINTERNET handle, DWORD option, DWORD value) {
    ::InternetSetOptionA(handle, option, &value, sizeof value);
}

class CWinInetTransport : public CHttpTransport {
public:
    ~CWinInetTransport() override {
        CloseRequest();
        CloseConnection();
        CloseSession();
    }

    bool OpenSession(const std::string& userAgent, const CProxySettings::Values& proxy) override {
        CloseRequest();
        CloseConnection();
        CloseSession();
        HINTERNET session = nullptr;
        if (proxy.mode == CProxySettings::ModeSystem) {
            session = ::InternetOpenA(userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                                      nullptr, 0);
        } else if (proxy.mode == CProxySettings::ModeNamed) {
            const std::string server = proxy.host + ":" + std::to_string(proxy.port);
            session = ::InternetOpenA(userAgent.c_str(), INTERNET_OPEN_TYPE_PROXY, server.c_str(),
                                      nullptr, 0);
        } else {
            session =
                ::InternetOpenA(userAgent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        }
        m_session.Reset(session);
        return static_cast<bool>(m_session);
    }

    void GoOnline() override {
        INTERNET_CONNECTED_INFO info = {INTERNET_STATE_CONNECTED, 0};
        ::InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &info, sizeof info);
    }

    bool Connect(const std::string& host, int port, bool secure,
                 const CProxySettings::Values&) override {
        if (!m_session)
            return false;
        DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION;
        if (secure)
            flags |= SecureFlags(m_strict);
        // No credentials here: these would be the site's, and the proxy's belong to the
        // proxy alone (they are set as proxy options before sending).
        m_connection.Reset(::InternetConnectA(m_session.Get(), host.c_str(),
                                              static_cast<INTERNET_PORT>(port), nullptr, nullptr,
                                              INTERNET_SERVICE_HTTP, flags, 0));
        return static_cast<bool>(m_connection);
    }

    bool OpenRequest(const std::string& verb, const std::string& object,
                     const RequestOptions& options) override {
        if (!m_connection)
            return false;
        DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION |
                      INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_UI;
        if (!options.usePlatformCookies)
            flags |= INTERNET_FLAG_NO_COOKIES;
        m_secure = options.secure;
        if (options.secure)
            flags |= SecureFlags(m_strict);
        if (verb == "GET")
            flags |= INTERNET_FLAG_RELOAD;
        if (options.timeoutMs != 0)
            SetTimeouts(m_connection.Get(), options.timeoutMs);
        m_request.Reset(::HttpOpenRequestA(m_connection.Get(), verb.c_str(), object.c_str(),
                                           "HTTP/1.1", nullptr, nullptr, flags, 0));
        if (m_request && options.timeoutMs != 0)
            SetTimeouts(m_request.Get(), options.timeoutMs);
        return static_cast<bool>(m_request);
    }

    void SetProxyCredentials(const std::string& userName, const std::string& password) override {
        if (!m_connection)
            return;
        if (userName.empty() && password.empty()) {
            ::InternetSetOptionA(m_connection.Get(), INTERNET_OPTION_PROXY_USERNAME, nullptr, 0);
            ::InternetSetOptionA(m_connection.Get(), INTERNET_OPTION_PROXY_PASSWORD, nullptr, 0);
            return;
        }
        SetStringOption(m_connection.Get(), INTERNET_OPTION_PROXY_USERNAME, userName);
        SetStringOption(m_connection.Get(), INTERNET_OPTION_PROXY_PASSWORD, password);
    }

    void SetSiteCredentials(const std::string& userName, const std::string& password) override {
        if (!m_connection)
            return;
        SetStringOption(m_connection.Get(), INTERNET_OPTION_USERNAME, userName);
        SetStringOption(m_connection.Get(), INTERNET_OPTION_PASSWORD, password);
    }

    void RequireValidCertificates(bool on) override { m_strict = on; }

    void IgnoreCertificateErrors() override {
        if (!m_request || m_strict)
            return;
        DWORD flags = 0;
        DWORD size = sizeof flags;
        ::InternetQueryOptionA(m_request.Get(), INTERNET_OPTION_SECURITY_FLAGS, &flags, &size);
        flags |= SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_WRONG_USAGE |
                 SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
        SetDwordOption(m_request.Get(), INTERNET_OPTION_SECURITY_FLAGS, flags);
    }

    SendResult Send(const std::string& headers, const std::string& body) override {
        if (!m_request)
            return SendFailed;
        // WinInet reuses an idle connection to the same server without looking at its
        // certificate again, and an anonymous request may have left one that was let through
        // with errors: a request with a password drops the idle connections first, so its
        // own is checked as it is made.
        if (m_strict && m_secure)
            ::InternetSetOptionA(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
        const BOOL ok =
            ::HttpSendRequestA(m_request.Get(), headers.empty() ? nullptr : headers.c_str(),
                               static_cast<DWORD>(headers.size()),
                               body.empty() ? nullptr : const_cast<char*>(body.data()),
                               static_cast<DWORD>(body.size()));
        if (ok)
            return SendOk;
        switch (::GetLastError()) {
        case ERROR_INTERNET_INVALID_CA:
            return SendCertificateError;
        case ERROR_INTERNET_SEC_CERT_CN_INVALID:
            return SendCertificateNameError;
        case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
            return SendCertificateDateError;
        case ERROR_INTERNET_SEC_CERT_ERRORS:
        case ERROR_INTERNET_SEC_INVALID_CERT:
        case ERROR_INTERNET_SEC_CERT_REVOKED:
        case ERROR_INTERNET_SEC_CERT_REV_FAILED:
        case ERROR_INTERNET_SEC_CERT_NO_REV:
            return SendCertificateInvalid;
        case ERROR_INTERNET_TIMEOUT:
            return SendTimeout;
        case ERROR_INTERNET_CANNOT_CONNECT:
        case ERROR_INTERNET_NAME_NOT_RESOLVED:
            return SendCannotConnect;
        default:
            return SendFailed;
        }
    }

    bool QueryRawHeaders(std::string& raw) override {
        raw.clear();
        if (!m_request)
            return false;
        DWORD size = 0;
        ::HttpQueryInfoA(m_request.Get(), HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
        if (size == 0)
            return false;
        std::string buffer(size + 1, '\0');
        DWORD length = size;
        if (!::HttpQueryInfoA(m_request.Get(), HTTP_QUERY_RAW_HEADERS_CRLF, &buffer[0], &length,
                              nullptr))
            return false;
        buffer.resize(length < size ? length : size);
        raw = buffer.c_str();
        return true;
    }

    long Read(char* buffer, std::size_t size) override {
        if (!m_request)
            return -1;
        // A read asks only for what has arrived: a whole buffer would keep the call until a
        // trickling server had filled it, and Wine does not end the call when its handle is
        // closed. So each call returns with the next bytes, and one given up on ends then.
        DWORD available = 0;
        if (!::InternetQueryDataAvailable(m_request.Get(), &available, 0, 0))
            return -1;
        if (available == 0)
            return 0;
        DWORD read = 0;
        const DWORD want =
            static_cast<DWORD>(size) < available ? static_cast<DWORD>(size) : available;
        if (!::InternetReadFile(m_request.Get(), buffer, want, &read))
            return -1;
        return static_cast<long>(read);
    }

    void CloseRequest() override { m_request.Close(); }
    void CloseConnection() override { m_connection.Close(); }
    void CloseSession() override { m_session.Close(); }
    // Closing a handle ends the calls blocked on it where WinInet supports that. Where it
    // does not (Wine), the shortest time-outs make the call's next wait for the server fail.
    void Abort() override {
        if (HINTERNET request = m_request.Get()) {
            SetDwordOption(request, INTERNET_OPTION_RECEIVE_TIMEOUT, 1);
            SetDwordOption(request, INTERNET_OPTION_SEND_TIMEOUT, 1);
        }
        m_request.Close();
        m_connection.Close();
    }

private:
    // A request with a password lets no certificate error pass.
    static DWORD SecureFlags(bool strict) {
        DWORD flags = INTERNET_FLAG_SECURE | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP |
                      INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
        if (!strict)
            flags |= INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID;
        return flags;
    }
    static void SetTimeouts(HINTERNET handle, unsigned ms) {
        // A server that accepts and then stalls must not hold a worker for ever.
        SetDwordOption(handle, INTERNET_OPTION_CONNECT_TIMEOUT, ms);
        SetDwordOption(handle, INTERNET_OPTION_SEND_TIMEOUT, ms);
        SetDwordOption(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, ms);
    }

    bool m_strict = false;
    bool m_secure = false;
    CInternetHandle m_session;
    CInternetHandle m_connection;
    CInternetHandle m_request;
};

} // namespace

std::unique_ptr<CHttpTransport> CreateHttpTransport() {
    return std::make_unique<CWinInetTransport>();
}

} // namespace HTTP
