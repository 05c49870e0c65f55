/*
 * Drives one HTTP GET or POST through a guarded transport, following redirects. Execute resets the
 * state, opens a session and runs Pass once per hop, up to kMaxRedirects. Each pass connects,
 * sends, reads the reply headers and turns the status into an error. Every failure leaves through
 * Fail, FailTransport, FailSend or FailElsewhere, which record the code, call the error callback
 * and throw CHttpExeption. The site login and the cookies are pinned to the first URL, and
 * PassHeaders strips them wherever MayCarryCredentials disallows the current URL. ReadChunk reads
 * the body, and CheckBodyComplete judges it against the announced length.
 */
#include "foundation/HttpRequest.h"

#include "foundation/UrlOrigin.h"

#include <algorithm>
#include <cctype>

namespace HTTP {

namespace {
// Only these five statuses are followed. A 300 never gets here, since ReadResponseHeaders turns it
// into 200.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
bool IsPermanentRedirect(int status) {
    return status == 301 || status == 308;
}
int SendFailureCode(CHttpTransport::SendResult result) {
    switch (result) {
    case CHttpTransport::SendTimeout:
        return ErrorTimeout;
    case CHttpTransport::SendCannotConnect:
        return ErrorConnect;
    default:
        return ErrorSend;
    }
}
// These pack pointers and byte counts into the uintptr_t slots of the status callback.
std::uintptr_t Value(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}
std::uintptr_t Value(std::int64_t n) {
    return static_cast<std::uintptr_t>(n);
}
} // namespace

CHttpRequest::CHttpRequest() : CHttpRequest(CreateHttpTransport()) {}

// The guard's ending state (GetEnding) decides which code the failure paths report.
CHttpRequest::CHttpRequest(std::unique_ptr<CHttpTransport> transport)
    : m_transport(std::make_unique<CGuardedTransport>(std::move(transport))) {}

// Closes from the innermost handle outwards: request, then connection, then session.
CHttpRequest::~CHttpRequest() {
    m_transport->CloseRequest();
    m_transport->CloseConnection();
    m_transport->CloseSession();
}

void CHttpRequest::AddHeader(const std::string& name, const std::string& value) {
    m_requestHeaders.push_back({name, value});
}

// Fail always throws, and its callers rely on that: nothing after a Fail call runs.
void CHttpRequest::Fail(int code) {
    m_lastError = code;
    if (m_errorCallback)
        m_errorCallback(code, 0, m_url.GetUrl().c_str(), m_errorUser);
    throw CHttpExeption(code);
}

// The guard's ending outranks the given code, so a stopped request reports ErrorCancelled even if
// the call failed to connect. Each Fail throws, so no case falls into the next.
void CHttpRequest::FailTransport(int code) {
    switch (m_transport->GetEnding()) {
    case CGuardedTransport::Stopped:
        Fail(ErrorCancelled);
    case CGuardedTransport::TimedOut:
        Fail(ErrorTimeout);
    case CGuardedTransport::HostBusy:
        Fail(ErrorServerBusy);
    case CGuardedTransport::TooManyStuck:
        Fail(ErrorTooManyStuck);
    default:
        Fail(code);
    }
}

// Only the four certificate results get past the switch; any other result leaves through
// FailTransport.
void CHttpRequest::FailSend(CHttpTransport::SendResult result) {
    CertificateProblem problem = CertificateInvalid;
    switch (result) {
    case CHttpTransport::SendCertificateError:
        problem = CertificateUnknownAuthority;
        break;
    case CHttpTransport::SendCertificateNameError:
        problem = CertificateOtherName;
        break;
    case CHttpTransport::SendCertificateDateError:
        problem = CertificateOutOfDate;
        break;
    case CHttpTransport::SendCertificateInvalid:
        break;
    default:
        FailTransport(SendFailureCode(result));
    }
    // An anonymous request failing on a certificate it could not let pass fails to send.
    if (m_transport->GetEnding() != CGuardedTransport::Running || !CarriesPassword())
        FailTransport(ErrorSend);
    // Reached only while the guard is still running and the request carries a password. The
    // exception's own text names the host and the reason.
    m_lastError = ErrorCertificate;
    if (m_errorCallback)
        m_errorCallback(ErrorCertificate, 0, m_url.GetUrl().c_str(), m_errorUser);
    throw CHttpExeption(ErrorCertificate, CertificateErrorText(m_url.GetHost(), problem));
}

// Proxy credentials count only when a proxy is used (system or named mode), so they do not force
// certificate checks on direct connections.
bool CHttpRequest::CarriesPassword() const {
    const bool viaProxy =
        m_proxy.mode == CProxySettings::ModeSystem || m_proxy.mode == CProxySettings::ModeNamed;
    return m_carriesPassword || !m_userName.empty() || !m_password.empty() ||
           (viaProxy && (!m_proxy.userName.empty() || !m_proxy.password.empty()));
}

void CHttpRequest::Notify(int code, std::uintptr_t first, std::uintptr_t second) {
    if (m_statusCallback)
        m_statusCallback(code, first, second, m_statusUser);
}

// The credential and cookie origins are pinned here to the first URL, before any redirect can move
// m_url.
void CHttpRequest::Execute(const std::string& url) {
    m_status = 0;
    m_contentLength = 0;
    m_bytesRead = 0;
    m_readFailed = false;
    m_charsetKind = CharsetAutomatic;
    m_responseHeaders.clear();
    m_url.Crack(url);
    m_credentialsFor = m_url;
    m_cookiesFor = m_url;
    // A deadline of 0 means no overall limit. The header bound applies separately, with the
    // timeout.
    m_transport->SetDeadline(m_deadlineMs == 0 ? CGuardedTransport::Clock::time_point::max()
                                               : CGuardedTransport::Clock::now() +
                                                     std::chrono::milliseconds(m_deadlineMs));
    m_transport->SetHeaderBound(std::chrono::milliseconds(m_timeoutMs));
    // The user name and password in the URL only fill empty fields, so credentials set on the
    // request take precedence.
    if (m_userName.empty())
        m_userName = m_url.GetUserName();
    if (m_password.empty())
        m_password = m_url.GetPassword();

    Notify(NotifyOpening, 0, Value(&m_url));
    // The proxy is read before the session opens, because OpenSession, Connect and CarriesPassword
    // all use m_proxy.
    m_proxy = g_ProxySettings.Get();
    if (!m_transport->OpenSession(GetUserAgent(), m_proxy))
        FailTransport(ErrorConnect);

    int redirects = 0;
    for (;;) {
        Pass();
        // Cookies from every reply are stored, including those of a redirect reply, before
        // deciding whether to follow it.
        StoreCookies();
        if (!IsRedirect(m_status))
            return;
        const std::string location = GetResponseHeader("location");
        if (location.empty())
            Fail(ErrorNotFound);
        CUrlParts next;
        // A relative location is resolved against the current URL. If it cannot be cracked, the
        // request fails as not found.
        if (!next.Crack(CUrlParts::Resolve(m_url.GetUrl(), location)))
            Fail(ErrorNotFound);
        // Keeps the hop just left, so ForwardCookies can tie the forwarded cookies to it.
        const CUrlParts from = m_url;
        m_url = next;
        Notify(IsPermanentRedirect(m_status) ? NotifyMovedPermanently : NotifyMovedTemporarily,
               Value(&m_url), 0);
        // Without following, Execute returns with m_url already moved to the target and the
        // redirect status kept in m_status.
        if (!m_followRedirects)
            return;
        // A loop, or a chain no feed needs, ends here instead of running forever.
        if (++redirects > kMaxRedirects)
            Fail(ErrorOpenRequest);
        if (m_forwardCookies)
            ForwardCookies(from);
        // A body that names a password is no use without it: nothing goes elsewhere.
        if (!m_postData.empty() && m_carriesPassword && !AtCredentialsOrigin())
            FailElsewhere(false);
    }
}

bool CHttpRequest::AtCredentialsOrigin() const {
    return MayCarryCredentials(m_credentialsFor, m_url);
}

void CHttpRequest::FailElsewhere(bool asksLogin) {
    m_lastError = ErrorLoginElsewhere;
    if (m_errorCallback)
        m_errorCallback(ErrorLoginElsewhere, 0, m_url.GetUrl().c_str(), m_errorUser);
    throw CHttpExeption(ErrorLoginElsewhere, LoginElsewhereText(OriginName(m_credentialsFor),
                                                                OriginName(m_url), asksLogin));
}

// Headers are copied only when something must go. RemoveHeader ignores case, so "authorization"
// added by a caller is stripped as well.
std::string CHttpRequest::PassHeaders() const {
    const bool login = !AtCredentialsOrigin();
    const bool cookies = !MayCarryCredentials(m_cookiesFor, m_url);
    if (!login && !cookies)
        return FormatHeaders(m_requestHeaders);
    HeaderList headers = m_requestHeaders;
    if (login)
        RemoveHeader(headers, "Authorization");
    if (cookies)
        RemoveHeader(headers, "Cookie");
    return FormatHeaders(headers);
}

// The previous hop's request and connection are closed first, so each redirect starts on a fresh
// connection. Any scheme other than http or https fails as ErrorConnect.
void CHttpRequest::Pass() {
    m_transport->CloseRequest();
    m_transport->CloseConnection();
    m_responseHeaders.clear();
    m_status = 0;
    m_contentLength = 0;

    const bool http = m_url.GetScheme() == CUrlParts::SchemeHttp;
    const bool secure = m_url.GetScheme() == CUrlParts::SchemeHttps;
    if (!http && !secure)
        Fail(ErrorConnect);
    m_transport->GoOnline();
    // Set on every pass, so whether certificate errors may be let through is decided again on each
    // hop.
    m_transport->RequireValidCertificates(CarriesPassword());
    if (!m_transport->Connect(m_url.GetHost(), m_url.GetPort(), secure, m_proxy))
        FailTransport(ErrorConnect);

    CHttpTransport::RequestOptions options;
    options.secure = secure;
    options.usePlatformCookies = m_usePlatformCookies;
    options.timeoutMs = m_timeoutMs;
    const bool post = !m_postData.empty();
    if (!m_transport->OpenRequest(post ? "POST" : "GET", m_url.GetPath() + m_url.GetExtraInfo(),
                                  options))
        FailTransport(ErrorOpenRequest);
    if (post)
        SendPost();
    else
        SendGet();
}

// At home, without proxy credentials, the site login goes out with the first send; with proxy
// credentials it waits for a 401. The headers are built once, so a retry resends the same header
// text.
void CHttpRequest::SendGet() {
    const bool home = AtCredentialsOrigin();
    ApplyProxyCredentials();
    // Elsewhere the site login is never applied, not even after a 401.
    bool credentialsApplied = !home;
    if (home && m_proxy.userName.empty() && m_proxy.password.empty()) {
        ApplySiteCredentials();
        credentialsApplied = true;
    }
    const std::string headers = PassHeaders();
    bool certificateRetried = false;
    for (;;) {
        const auto result = m_transport->Send(headers, std::string());
        if (result == CHttpTransport::SendOk) {
            Notify(NotifySent, 0, 0);
            ReadResponseHeaders();
            // A 401 gets exactly one retry with the site login, and only where credentialsApplied
            // is still false.
            if (m_status == 401 && !credentialsApplied && HasSiteCredentials()) {
                ApplySiteCredentials();
                credentialsApplied = true;
                continue;
            }
            break;
        }
        // An unknown authority is let through once for an anonymous download; a request with
        // a password goes to no server whose certificate fails.
        if (result == CHttpTransport::SendCertificateError && !certificateRetried &&
            !CarriesPassword()) {
            m_transport->IgnoreCertificateErrors();
            certificateRetried = true;
            continue;
        }
        FailSend(result);
    }
    // A 401 from another server while the request holds a site login ends here, and the login is
    // never sent there.
    if (m_status == 401 && !home && HasSiteCredentials())
        FailElsewhere(true);
    CheckStatus();
}

// A POST is sent once: no retry after a 401 and no pass for certificate errors, so the body never
// goes twice.
void CHttpRequest::SendPost() {
    const bool home = AtCredentialsOrigin();
    ApplyProxyCredentials();
    if (home)
        ApplySiteCredentials();
    const auto result = m_transport->Send(PassHeaders(), m_postData);
    if (result != CHttpTransport::SendOk)
        FailSend(result);
    Notify(NotifySent, 0, 0);
    ReadResponseHeaders();
    if (m_status == 401 && !home && HasSiteCredentials())
        FailElsewhere(true);
    CheckStatus();
}

// A 300 is treated as 200, so its body is kept and no redirect is tried.
void CHttpRequest::ReadResponseHeaders() {
    std::string raw;
    if (!m_transport->QueryRawHeaders(raw))
        FailTransport(ErrorSend);
    m_status = ParseResponseHeaders(raw, m_responseHeaders);
    if (m_status == 300)
        m_status = 200;
    m_contentLength = ContentLengthOf(m_responseHeaders);
    Notify(NotifyHeadersRead, Value(this), 0);
    m_charsetKind = CharsetKindOfContentType(GetResponseHeader("content-type"));
}

void CHttpRequest::CheckStatus() {
    if (const int code = StatusToErrorCode(m_status))
        Fail(code);
}

void CHttpRequest::ApplyProxyCredentials() {
    m_transport->SetProxyCredentials(m_proxy.userName, m_proxy.password);
}

// With neither a user name nor a password, the transport is left untouched.
void CHttpRequest::ApplySiteCredentials() {
    if (m_userName.empty() && m_password.empty())
        return;
    m_transport->SetSiteCredentials(m_userName, m_password);
}

// Each "set-cookie" header becomes its own set and is appended without replacing stored ones.
void CHttpRequest::StoreCookies() {
    for (const std::string& value : GetHeaderValues(m_responseHeaders, "set-cookie")) {
        const CookieSet set = ParseCookie(value);
        if (!set.empty())
            m_cookieJar.Add(set);
    }
}

// The old Cookie header goes even when this reply sets none. Pinning m_cookiesFor to the hop just
// left lets PassHeaders send the new header only where that origin may carry it.
void CHttpRequest::ForwardCookies(const CUrlParts& from) {
    RemoveHeader(m_requestHeaders, "Cookie");
    const std::string cookies = BuildForwardedCookies(m_responseHeaders);
    if (!cookies.empty())
        AddHeader("Cookie", cookies);
    m_cookiesFor = from;
}

// A guard that has stopped, timed out or given up turns the read into a failure. A negative read
// is counted as 0 and flagged, so it looks like the end and CheckBodyComplete reports it.
std::size_t CHttpRequest::ReadChunk(char* buffer, std::size_t size) {
    Notify(NotifyBeforeRead, Value(m_bytesRead), Value(m_contentLength));
    long read = m_transport->Read(buffer, size);
    // A read given up on is no end of the body, however little arrived.
    if (m_transport->GetEnding() != CGuardedTransport::Running)
        FailTransport(ErrorIncomplete);
    if (read < 0) {
        m_readFailed = true;
        read = 0;
    }
    m_bytesRead += read;
    Notify(NotifyAfterRead, Value(m_bytesRead), Value(m_contentLength));
    return static_cast<std::size_t>(read);
}

// With no length announced (0), only a failed read fails. Example: a length of 1000 with 600 bytes
// read gives ErrorIncomplete.
void CHttpRequest::CheckBodyComplete() {
    // These replies carry no body whatever their length header says.
    if (m_status == 204 || m_status == 304 || m_status < 200)
        return;
    if (m_readFailed || (m_contentLength > 0 && m_bytesRead < m_contentLength))
        Fail(ErrorIncomplete);
}

// After trimming and lowering, only exactly "gzip" counts; "gzip, deflate" does not. An empty
// value stays empty, since npos + 1 wraps to 0.
bool CHttpRequest::IsGzipEncoded() const {
    std::string encoding = GetResponseHeader("content-encoding");
    encoding.erase(0, encoding.find_first_not_of(" \t"));
    encoding.erase(encoding.find_last_not_of(" \t") + 1);
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return encoding == "gzip";
}

} // namespace HTTP
