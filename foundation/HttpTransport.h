#pragma once
// The seam between the HTTP client's logic (redirects, credentials, status checks, cookies,
// limits) and the platform's HTTP layer. One transport serves one request object; the
// calls come in the order a request makes them: open the session, connect, open a request,
// send (maybe several times), read the headers and the body.
#include "foundation/ProxySettings.h"

#include <cstddef>
#include <memory>
#include <string>

namespace HTTP {

class CHttpTransport {
public:
    // SendCertificateError is an unknown authority, the one error a lenient request retries.
    enum SendResult {
        SendOk,
        SendCertificateError,
        SendTimeout,
        SendCannotConnect,
        SendFailed,
        SendCertificateNameError,
        SendCertificateDateError,
        SendCertificateInvalid,
    };

    struct RequestOptions {
        bool secure = false;
        bool usePlatformCookies = true;
        // 0 leaves the platform's time-outs alone.
        unsigned timeoutMs = 0;
    };

    virtual ~CHttpTransport() = default;

    // Opens the session with the user agent and the proxy configuration; closes any
    // session, connection and request already open.
    virtual bool OpenSession(const std::string& userAgent, const CProxySettings::Values& proxy) = 0;
    // Takes the process out of the platform's offline mode before each connection, so a
    // user's "work offline" elsewhere does not fail every update; nothing where there is none.
    virtual void GoOnline() {}
    // Called before Connect: on, a certificate that fails in any way fails the send (the
    // request carries a password); off, a wrong name or date is let through.
    virtual void RequireValidCertificates(bool /*on*/) {}
    virtual bool Connect(const std::string& host, int port, bool secure,
                         const CProxySettings::Values& proxy) = 0;
    virtual bool OpenRequest(const std::string& verb, const std::string& object,
                             const RequestOptions& options) = 0;
    virtual void SetProxyCredentials(const std::string& userName, const std::string& password) = 0;
    virtual void SetSiteCredentials(const std::string& userName, const std::string& password) = 0;
    // After a certificate error: accept an unknown authority, a wrong usage, a wrong name
    // and an expired date for this request.
    virtual void IgnoreCertificateErrors() = 0;
    virtual SendResult Send(const std::string& headers, const std::string& body) = 0;
    // The reply's header text, lines ending in CR LF.
    virtual bool QueryRawHeaders(std::string& raw) = 0;
    // Body bytes read; 0 at the end; -1 when the read failed.
    virtual long Read(char* buffer, std::size_t size) = 0;
    virtual void CloseRequest() = 0;
    virtual void CloseConnection() = 0;
    virtual void CloseSession() = 0;
    // Called from another thread while a call is blocked, once that call has been given up
    // on: ends it where the platform can (closing its handles), else does nothing.
    virtual void Abort() {}
};

// The platform's transport: WinInet on Win32; the native build has none and fails to
// connect.
std::unique_ptr<CHttpTransport> CreateHttpTransport();

} // namespace HTTP
