#pragma once
// One logical HTTP/1.1 request: it follows redirects itself, retries once with the site
// credentials on a 401, keeps and forwards cookies, and throws CHttpExeption on failure.
// The body is read afterwards, chunk by chunk, through ReadChunk.
//
// Credentials belong to the origin of the address Execute is given: the site login (set or
// taken from the address), "Authorization" and "Cookie" headers, and a body that carries a
// password go to no other origin a redirect names (MayCarryCredentials). A pass elsewhere is
// sent without them; a 401 there, or a password-holding body, ends the request with
// ErrorLoginElsewhere naming both servers. Proxy credentials go to the proxy on every pass.
#include "foundation/Charset.h"
#include "foundation/HttpCookies.h"
#include "foundation/HttpExeption.h"
#include "foundation/HttpHeaders.h"
#include "foundation/GuardedTransport.h"
#include "foundation/HttpTransport.h"
#include "foundation/UrlParts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace HTTP {

// Status notifications: (code, first value, second value, user value).
enum NotifyCode : int {
    NotifySent = 3,
    NotifyHeadersRead = 5,
    NotifyOpening = 16,
    NotifyMovedPermanently = 18,
    NotifyAfterRead = 19,
    NotifyBeforeRead = 20,
    NotifyMovedTemporarily = 21,
};
using StatusCallback = void (*)(int code, std::uintptr_t first, std::uintptr_t second, void* user);
// Error notifications: (error code, 0, the URL text, user value).
using ErrorCallback = void (*)(int code, std::uintptr_t zero, const char* url, void* user);

class CHttpRequest {
public:
    static constexpr int kMaxRedirects = 10;
    // However the server paces its reply, a request ends within this time.
    static constexpr unsigned kDefaultDeadlineMs = 5 * 60 * 1000;

    CHttpRequest();
    explicit CHttpRequest(std::unique_ptr<CHttpTransport> transport);
    virtual ~CHttpRequest();
    CHttpRequest(const CHttpRequest&) = delete;
    CHttpRequest& operator=(const CHttpRequest&) = delete;

    // Performs the request; on return the status is below 400 (or a redirect, when
    // following them is off) and the reply's headers are read.
    void Execute(const std::string& url);
    // At most size body bytes; 0 at the end of the body or when the read failed.
    std::size_t ReadChunk(char* buffer, std::size_t size);

    void AddHeader(const std::string& name, const std::string& value);
    HeaderList& GetRequestHeaders() { return m_requestHeaders; }
    // A non-empty body makes the request a POST.
    void SetPostData(const std::string& body) { m_postData = body; }
    const std::string& GetPostData() const { return m_postData; }
    // The body carries a password (a blog account's, a webmail login): like site and proxy
    // credentials, it goes only to a server whose certificate holds.
    void SetCarriesPassword(bool on) { m_carriesPassword = on; }
    // A request with a password sends nothing to a server whose certificate fails; an
    // anonymous one lets a wrong name, date or authority pass.
    bool CarriesPassword() const;
    void SetUserName(const std::string& name) { m_userName = name; }
    void SetPassword(const std::string& password) { m_password = password; }
    const std::string& GetUserName() const { return m_userName; }
    const std::string& GetPassword() const { return m_password; }
    // Milliseconds for connecting, sending and receiving, and for the whole wait for a reply's
    // headers however the server paces them; 0 keeps the platform's defaults.
    void SetTimeout(unsigned ms) { m_timeoutMs = ms; }
    unsigned GetTimeout() const { return m_timeoutMs; }
    // Milliseconds for the whole request, from Execute to the last body byte; past them the
    // request fails with ErrorTimeout. 0 gives no limit.
    void SetDeadline(unsigned ms) { m_deadlineMs = ms; }
    unsigned GetDeadline() const { return m_deadlineMs; }
    // Asked a few times a second on the request's thread while it waits for the network
    // (the owner's stop flag); true ends the request with ErrorCancelled within a moment,
    // whatever the server does.
    void SetStopCheck(std::function<bool()> check) { m_transport->SetStopCheck(std::move(check)); }
    // Who makes the request (a column's key): while a call of its earlier request is left
    // behind, this one is refused with ErrorServerBusy wherever it would go.
    void SetOwner(std::string owner) { m_transport->SetOwner(std::move(owner)); }
    void SetForwardCookies(bool on) { m_forwardCookies = on; }
    void SetFollowRedirects(bool on) { m_followRedirects = on; }
    void SetUsePlatformCookies(bool on) { m_usePlatformCookies = on; }
    void SetStatusCallback(StatusCallback callback, void* user) {
        m_statusCallback = callback;
        m_statusUser = user;
    }
    void SetErrorCallback(ErrorCallback callback, void* user) {
        m_errorCallback = callback;
        m_errorUser = user;
    }

    int GetStatusCode() const { return m_status; }
    std::int64_t GetContentLength() const { return m_contentLength; }
    CharsetKind GetCharsetKind() const { return m_charsetKind; }
    const HeaderList& GetResponseHeaders() const { return m_responseHeaders; }
    std::string GetResponseHeader(const std::string& name) const {
        return FindHeaderInList(m_responseHeaders, name);
    }
    // After redirects they describe the final URL.
    const CUrlParts& GetUrlParts() const { return m_url; }
    int GetLastErrorCode() const { return m_lastError; }
    const CookieJar& GetCookieJar() const { return m_cookieJar; }
    // Body bytes read since the last Execute.
    std::int64_t GetBytesRead() const { return m_bytesRead; }

protected:
    [[noreturn]] void Fail(int code);
    // Fails with the reason the calls were given up on (stopped, deadline), else with code.
    [[noreturn]] void FailTransport(int code);
    // Fails for a send result: a certificate, a time-out, a connection, else code.
    [[noreturn]] void FailSend(CHttpTransport::SendResult result);
    void Notify(int code, std::uintptr_t first, std::uintptr_t second);
    bool ReadFailed() const { return m_readFailed; }
    // Throws ErrorIncomplete when the body ended before the announced length.
    void CheckBodyComplete();
    bool IsGzipEncoded() const;

private:
    void Pass();
    void SendGet();
    void SendPost();
    // The request's headers as this pass may send them.
    std::string PassHeaders() const;
    // The pass goes to the origin the credentials were given for.
    bool AtCredentialsOrigin() const;
    bool HasSiteCredentials() const { return !m_userName.empty() || !m_password.empty(); }
    [[noreturn]] void FailElsewhere(bool asksLogin);
    void ReadResponseHeaders();
    void CheckStatus();
    void ApplyProxyCredentials();
    void ApplySiteCredentials();
    void StoreCookies();
    // Forwards the cookies the reply of `from` set; they belong to `from`.
    void ForwardCookies(const CUrlParts& from);

    std::unique_ptr<CGuardedTransport> m_transport;
    CProxySettings::Values m_proxy;
    HeaderList m_requestHeaders;
    HeaderList m_responseHeaders;
    int m_status = 0;
    std::int64_t m_contentLength = 0;
    StatusCallback m_statusCallback = nullptr;
    void* m_statusUser = nullptr;
    ErrorCallback m_errorCallback = nullptr;
    void* m_errorUser = nullptr;
    int m_lastError = 0;
    std::string m_postData;
    CUrlParts m_url;
    // The address Execute was given, whose origin the credentials belong to.
    CUrlParts m_credentialsFor;
    // The origin the request's "Cookie" header belongs to.
    CUrlParts m_cookiesFor;
    unsigned m_timeoutMs = 60000;
    unsigned m_deadlineMs = kDefaultDeadlineMs;
    CharsetKind m_charsetKind = CharsetAutomatic;
    std::string m_userName;
    std::string m_password;
    bool m_forwardCookies = false;
    bool m_followRedirects = true;
    bool m_usePlatformCookies = true;
    bool m_carriesPassword = false;
    CookieJar m_cookieJar;
    std::int64_t m_bytesRead = 0;
    bool m_readFailed = false;
};

} // namespace HTTP
