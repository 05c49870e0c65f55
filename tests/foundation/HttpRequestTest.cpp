// The HTTP client's logic over a scripted transport: redirects and their limit, relative
// locations, credentials, cookies, status codes, size caps, cut bodies and notifications.
// The same behaviour against a real server runs under Wine (win/HttpServerSuite.cpp).
#include "foundation/FileRequest.h"
#include "foundation/MemoryRequest.h"
#include "foundation/UrlOrigin.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace HTTP;

namespace {

struct Reply {
    std::string head; // status line and headers, each ending in CR LF
    std::string body;
    long failAfter = -1;           // the read fails once this many bytes were given
    bool needsCredentials = false; // 401 until site credentials are set
    CHttpTransport::SendResult sendResult = CHttpTransport::SendOk;
};

struct Sent {
    std::string url;
    std::string verb;
    std::string headers;
    std::string body;
    std::string siteUser;
    std::string proxyUser;
    int port = 0;
    bool secure = false;
    bool platformCookies = true;
    unsigned timeoutMs = 0;
    // The server got the request: no certificate failure stopped it on the way.
    bool delivered = false;
};

// What the scripted server answers and what it was sent; shared with the test.
struct Script {
    std::map<std::string, Reply> replies;
    std::vector<Sent> sent;
    std::string userAgent;
    int sessions = 0;
    std::vector<std::string> calls; // GoOnline and Connect, in order
};

class CScriptedTransport : public CHttpTransport {
public:
    explicit CScriptedTransport(std::shared_ptr<Script> script) : m_script(std::move(script)) {}

    bool OpenSession(const std::string& userAgent, const CProxySettings::Values&) override {
        m_script->userAgent = userAgent;
        ++m_script->sessions;
        return true;
    }
    void GoOnline() override { m_script->calls.push_back("online"); }
    bool Connect(const std::string& host, int port, bool secure,
                 const CProxySettings::Values&) override {
        m_script->calls.push_back("connect " + host);
        m_origin = (secure ? "https://" : "http://") + host + ":" + std::to_string(port);
        m_port = port;
        m_secure = secure;
        m_siteUser.clear();
        m_proxyUser.clear();
        return host != "unreachable";
    }
    bool OpenRequest(const std::string& verb, const std::string& object,
                     const RequestOptions& options) override {
        m_current = Sent();
        m_current.url = m_origin + object;
        m_current.verb = verb;
        m_current.port = m_port;
        m_current.secure = m_secure;
        m_current.platformCookies = options.usePlatformCookies;
        m_current.timeoutMs = options.timeoutMs;
        return true;
    }
    void SetProxyCredentials(const std::string& userName, const std::string&) override {
        m_proxyUser = userName;
    }
    void SetSiteCredentials(const std::string& userName, const std::string&) override {
        m_siteUser = userName;
    }
    void RequireValidCertificates(bool on) override { m_strict = on; }
    void IgnoreCertificateErrors() override { m_ignoreCertificates = !m_strict; }
    SendResult Send(const std::string& headers, const std::string& body) override {
        m_current.headers = headers;
        m_current.body = body;
        m_current.siteUser = m_siteUser;
        m_current.proxyUser = m_proxyUser;
        auto it = m_script->replies.find(m_current.url);
        m_reply =
            it == m_script->replies.end() ? Reply{"HTTP/1.1 404 Not Found\r\n", ""} : it->second;
        if (m_reply.sendResult == SendCertificateError && m_ignoreCertificates)
            m_reply.sendResult = SendOk;
        // A lenient connection lets a wrong name or date through, as the platform's flags do.
        if ((m_reply.sendResult == SendCertificateNameError ||
             m_reply.sendResult == SendCertificateDateError) &&
            !m_strict)
            m_reply.sendResult = SendOk;
        m_current.delivered = m_reply.sendResult == SendOk;
        m_script->sent.push_back(m_current);
        if (m_reply.needsCredentials && m_siteUser.empty())
            m_reply.head = "HTTP/1.1 401 Unauthorized\r\n";
        m_offset = 0;
        return m_reply.sendResult;
    }
    bool QueryRawHeaders(std::string& raw) override {
        raw = m_reply.head + "\r\n";
        return true;
    }
    long Read(char* buffer, std::size_t size) override {
        if (m_reply.failAfter >= 0 && m_offset >= static_cast<std::size_t>(m_reply.failAfter))
            return -1;
        const std::size_t n = std::min(size, m_reply.body.size() - m_offset);
        m_reply.body.copy(buffer, n, m_offset);
        m_offset += n;
        return static_cast<long>(n);
    }
    void CloseRequest() override {}
    void CloseConnection() override {}
    void CloseSession() override {}

private:
    std::shared_ptr<Script> m_script;
    std::string m_origin;
    int m_port = 0;
    bool m_secure = false;
    bool m_ignoreCertificates = false;
    bool m_strict = false;
    std::string m_siteUser, m_proxyUser;
    Sent m_current;
    Reply m_reply;
    std::size_t m_offset = 0;
};

Reply Ok(const std::string& body, const std::string& extra = "") {
    return {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra,
            body};
}

Reply Redirect(int status, const std::string& location, const std::string& extra = "") {
    return {"HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location + "\r\n" +
                extra,
            ""};
}

template <class Fn> int FailureCode(Fn fn) {
    try {
        fn();
    } catch (const CHttpExeption& e) {
        return e.GetCode();
    }
    return 0;
}

class HttpRequestLogic : public ::testing::Test {
protected:
    void SetUp() override {
        g_ProxySettings.Set({});
        SetUserAgent("Glimmerpost");
    }
    template <class Request = CMemoryRequest> std::unique_ptr<Request> Make() {
        return std::make_unique<Request>(std::make_unique<CScriptedTransport>(script));
    }
    std::shared_ptr<Script> script = std::make_shared<Script>();
};

struct Notes {
    std::vector<int> codes;
    std::vector<std::string> moves;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> reads;
    static void OnStatus(int code, std::uintptr_t first, std::uintptr_t second, void* user) {
        auto* self = static_cast<Notes*>(user);
        self->codes.push_back(code);
        if (code == NotifyMovedPermanently || code == NotifyMovedTemporarily)
            self->moves.push_back(reinterpret_cast<const CUrlParts*>(first)->GetUrl());
        if (code == NotifyAfterRead)
            self->reads.emplace_back(first, second);
    }
};

// A request that carries a password (a feed's login, one in its address, a blog post, proxy
// credentials) goes to no server whose certificate fails, and says which server and why;
// an anonymous download keeps the leniency. Nothing reaches the server in the strict cases.
TEST_F(HttpRequestLogic, APasswordGoesOnlyToAServerWhoseCertificateHolds) {
    enum Secret { None, Login, InAddress, Post, Proxy, DirectProxyLogin };
    const struct Case {
        const char* name;
        Secret secret;
        CHttpTransport::SendResult certificate;
        const char* words; // empty: the request succeeds
    } cases[] = {
        {"anonymous, unknown authority", None, CHttpTransport::SendCertificateError, ""},
        {"anonymous, other name", None, CHttpTransport::SendCertificateNameError, ""},
        {"anonymous, out of date", None, CHttpTransport::SendCertificateDateError, ""},
        {"login, sound certificate", Login, CHttpTransport::SendOk, ""},
        {"login, unknown authority", Login, CHttpTransport::SendCertificateError,
         "Error - the certificate of s.example comes from an unknown authority: nothing was sent"},
        {"login, other name", Login, CHttpTransport::SendCertificateNameError,
         "Error - the certificate of s.example is made out for another name: nothing was sent"},
        {"password in the address", InAddress, CHttpTransport::SendCertificateNameError,
         "Error - the certificate of s.example is made out for another name: nothing was sent"},
        {"blog post", Post, CHttpTransport::SendCertificateNameError,
         "Error - the certificate of s.example is made out for another name: nothing was sent"},
        {"proxy login", Proxy, CHttpTransport::SendCertificateDateError,
         "Error - the certificate of s.example is out of date: nothing was sent"},
        {"revoked", Login, CHttpTransport::SendCertificateInvalid,
         "Error - the certificate of s.example is not valid: nothing was sent"},
        {"proxy login without a proxy", DirectProxyLogin, CHttpTransport::SendCertificateNameError,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script->sent.clear();
        Reply reply = Ok("secret");
        reply.sendResult = c.certificate;
        script->replies["https://s.example:443/feed"] = reply;
        if (c.secret == Proxy)
            g_ProxySettings.Set({CProxySettings::ModeNamed, "proxy.example", 3128, "pu", "pp"});
        else if (c.secret == DirectProxyLogin)
            g_ProxySettings.Set({CProxySettings::ModeDirect, "", 0, "pu", "pp"});
        else
            g_ProxySettings.Set({});
        auto request = Make();
        std::string url = "https://s.example/feed";
        if (c.secret == Login) {
            request->SetUserName("reader");
            request->SetPassword("hunter2");
        } else if (c.secret == InAddress) {
            url = "https://reader:hunter2@s.example/feed";
        } else if (c.secret == Post) {
            request->SetCarriesPassword(true);
            request->SetPostData("<password>hunter2</password>");
        }
        std::string words;
        int code = 0;
        try {
            request->Download(url);
        } catch (const CHttpExeption& e) {
            code = e.GetCode();
            words = e.GetText();
        }
        EXPECT_EQ(words, c.words);
        bool delivered = false;
        for (const Sent& sent : script->sent)
            delivered = delivered || sent.delivered;
        if (*c.words) {
            EXPECT_EQ(code, ErrorCertificate);
            EXPECT_FALSE(delivered) << "the server got the request";
        } else {
            EXPECT_EQ(request->GetBody(), "secret");
            EXPECT_TRUE(delivered);
        }
    }
    g_ProxySettings.Set({});
}

// Credentials belong to the origin they were given for. Each kind of credential, redirected
// to the same origin, another host, another port, and from HTTPS to HTTP: elsewhere the
// second server gets no login, no password of the address, no body that names a password and
// no cookie of the first; where it asks for a login, or the body could not go, the words name
// both servers.
TEST_F(HttpRequestLogic, CredentialsGoOnlyToTheOriginTheyWereGivenFor) {
    enum Kind {
        Login,
        InAddress,
        PasswordBody,
        CookieByHand,
        ForwardedCookie,
        AuthorizationByHand
    };
    const struct Hop {
        const char* name;
        const char* start; // scheme://host[:port], where the credentials were given
        const char* target;
        bool elsewhere;
    } redirects[] = {
        {"same origin", "http://a.example", "http://a.example:80", false},
        {"other host", "http://a.example", "http://b.example:80", true},
        {"other port", "http://a.example", "http://a.example:8080", true},
        {"https to http", "https://a.example", "http://a.example:80", true},
        {"other host over https", "https://a.example", "https://b.example:443", true},
        // The same host moved to https keeps what it was given.
        {"http to https, same host", "http://a.example", "https://a.example:443", false},
    };
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"site login", Login},
                 {"password in the address", InAddress},
                 {"body with a password", PasswordBody},
                 {"cookie by hand", CookieByHand},
                 {"forwarded cookie", ForwardedCookie},
                 {"authorization by hand", AuthorizationByHand}};
    for (const auto& r : redirects) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(r.name) + ", " + k.name);
            script->replies.clear();
            script->sent.clear();
            CUrlParts start;
            ASSERT_TRUE(start.Crack(std::string(r.start) + "/feed"));
            const std::string startKey =
                std::string(r.start) + ":" + std::to_string(start.GetPort()) + "/feed";
            const std::string target = std::string(r.target) + "/moved";
            script->replies[startKey] = Redirect(
                302, target, k.kind == ForwardedCookie ? "Set-Cookie: sid=s3; path=/\r\n" : "");
            Reply there = Ok("moved");
            there.needsCredentials = k.kind == Login || k.kind == InAddress;
            script->replies[target] = there;

            auto request = Make();
            std::string url = std::string(r.start) + "/feed";
            switch (k.kind) {
            case Login:
                request->SetUserName("reader");
                request->SetPassword("hunter2");
                break;
            case InAddress:
                url.insert(url.find("//") + 2, "reader:hunter2@");
                break;
            case PasswordBody:
                request->SetCarriesPassword(true);
                request->SetPostData("<password>hunter2</password>");
                break;
            case CookieByHand:
                request->AddHeader("Cookie", "sid=s3");
                break;
            case ForwardedCookie:
                request->SetForwardCookies(true);
                break;
            case AuthorizationByHand:
                request->AddHeader("Authorization", "Basic cmVhZGVyOmh1bnRlcjI=");
                break;
            }
            std::string words;
            int code = 0;
            try {
                request->Download(url);
            } catch (const CHttpExeption& e) {
                code = e.GetCode();
                words = e.GetText();
            }

            ASSERT_GE(script->sent.size(), 1u);
            const Sent& first = script->sent.front();
            // The server they were given for gets them.
            if (k.kind == Login || k.kind == InAddress) {
                EXPECT_EQ(first.siteUser, "reader");
            } else if (k.kind == PasswordBody) {
                EXPECT_EQ(first.body, "<password>hunter2</password>");
            } else if (k.kind == CookieByHand) {
                EXPECT_NE(first.headers.find("Cookie:sid=s3"), std::string::npos);
            }

            std::vector<Sent> second;
            for (const Sent& sent : script->sent)
                if (sent.url == target)
                    second.push_back(sent);
            const bool secretSeen = [&] {
                for (const Sent& sent : second)
                    if (!sent.siteUser.empty() || sent.body.find("hunter2") != std::string::npos ||
                        sent.headers.find("sid=s3") != std::string::npos ||
                        sent.headers.find("Authorization") != std::string::npos)
                        return true;
                return false;
            }();
            if (!r.elsewhere) {
                EXPECT_EQ(code, 0) << words;
                EXPECT_EQ(request->GetBody(), "moved");
                // The same origin gets them again (a forwarded cookie is the one just set).
                EXPECT_TRUE(secretSeen);
                continue;
            }
            EXPECT_FALSE(secretSeen) << "the other server got a credential";
            if (k.kind == PasswordBody) {
                EXPECT_TRUE(second.empty()) << "the other server got the post";
            }
            if (k.kind == Login || k.kind == InAddress || k.kind == PasswordBody) {
                EXPECT_EQ(code, ErrorLoginElsewhere);
                EXPECT_EQ(request->GetLastErrorCode(), ErrorLoginElsewhere);
                const std::string from = OriginName(start);
                CUrlParts targetParts;
                ASSERT_TRUE(targetParts.Crack(target));
                const std::string to = OriginName(targetParts);
                EXPECT_EQ(words, LoginElsewhereText(from, to, k.kind != PasswordBody));
                EXPECT_NE(words.find(start.GetHost()), std::string::npos) << words;
                EXPECT_NE(words.find(targetParts.GetHost()), std::string::npos) << words;
            } else {
                // Nothing the other server needed: the request goes on without them.
                EXPECT_EQ(code, 0) << words;
                EXPECT_EQ(request->GetBody(), "moved");
            }
        }
    }
}

// A chain that leaves and comes back: the origin the login was given for gets it again, the
// server between never does; proxy credentials go to the proxy on every pass.
TEST_F(HttpRequestLogic, ALoginComesBackWithTheRedirectToItsOwnOriginAndTheProxyKeepsItsOwn) {
    g_ProxySettings.Set({CProxySettings::ModeNamed, "proxy", 3128, "puser", "ppass"});
    script->replies["http://a.example:80/feed"] = Redirect(302, "http://b.example/hop");
    script->replies["http://b.example:80/hop"] = Redirect(302, "http://a.example/back");
    Reply back = Ok("back");
    back.needsCredentials = true;
    script->replies["http://a.example:80/back"] = back;
    auto request = Make();
    request->SetUserName("reader");
    request->SetPassword("hunter2");
    request->Download("http://a.example/feed");
    EXPECT_EQ(request->GetBody(), "back");
    for (const Sent& sent : script->sent) {
        EXPECT_EQ(sent.proxyUser, "puser") << sent.url;
        if (sent.url == "http://b.example:80/hop") {
            EXPECT_EQ(sent.siteUser, "") << "the server between got the login";
        }
    }
    EXPECT_EQ(script->sent.back().siteUser, "reader");
    g_ProxySettings.Set({});
}

} // namespace

TEST_F(HttpRequestLogic, PlainGetWithHeadersAndNotifications) {
    script->replies["http://feeds.example:80/rss"] =
        Ok("<rss/>", "Content-Type: text/xml; charset=koi8-r\r\nETag: \"e1\"\r\n");
    SetUserAgent("Glimmerpost/9");
    auto request = Make();
    Notes notes;
    request->SetStatusCallback(&Notes::OnStatus, &notes);
    request->AddHeader("Accept-Encoding", "gzip");
    request->AddHeader("If-None-Match", "\"e0\"");
    request->Download("http://feeds.example/rss");
    EXPECT_EQ(request->GetBody(), "<rss/>");
    EXPECT_EQ(request->GetStatusCode(), 200);
    EXPECT_EQ(request->GetCharsetKind(), CharsetKoi8r);
    EXPECT_EQ(request->GetResponseHeader("ETag"), "\"e1\"");
    EXPECT_EQ(script->userAgent, "Glimmerpost/9");
    ASSERT_EQ(script->sent.size(), 1u);
    EXPECT_EQ(script->sent[0].verb, "GET");
    EXPECT_EQ(script->sent[0].headers, "Accept-Encoding:gzip\r\nIf-None-Match:\"e0\"\r\n");
    EXPECT_EQ(script->sent[0].timeoutMs, 60000u);
    EXPECT_EQ(notes.codes, (std::vector<int>{16, 3, 5, 20, 19, 20, 19}));
    ASSERT_FALSE(notes.reads.empty());
    EXPECT_EQ(notes.reads[0], (std::pair<std::uintptr_t, std::uintptr_t>{6, 6}));
}

TEST_F(HttpRequestLogic, RedirectsFollowAbsoluteAndRelativeLocations) {
    script->replies["http://a.example:80/start"] = Redirect(301, "/moved/here?x=1");
    script->replies["http://a.example:80/moved/here?x=1"] = Redirect(302, "../there");
    script->replies["http://a.example:80/there"] = Redirect(307, "http://b.example:8080/end");
    script->replies["http://b.example:8080/end"] = Ok("done");
    auto request = Make();
    Notes notes;
    request->SetStatusCallback(&Notes::OnStatus, &notes);
    request->Download("http://a.example/start");
    EXPECT_EQ(request->GetBody(), "done");
    EXPECT_EQ(request->GetUrlParts().GetUrl(), "http://b.example:8080/end");
    EXPECT_EQ(notes.moves,
              (std::vector<std::string>{"http://a.example/moved/here?x=1", "http://a.example/there",
                                        "http://b.example:8080/end"}));
    std::vector<int> moves;
    for (int c : notes.codes)
        if (c == NotifyMovedPermanently || c == NotifyMovedTemporarily)
            moves.push_back(c);
    EXPECT_EQ(moves, (std::vector<int>{18, 21, 21}));
}

TEST_F(HttpRequestLogic, RedirectNotFollowedLeavesTheNewAddress) {
    script->replies["http://a.example:80/old"] = Redirect(301, "new");
    auto request = Make();
    request->SetFollowRedirects(false);
    request->Execute("http://a.example/old");
    EXPECT_EQ(request->GetStatusCode(), 301);
    EXPECT_EQ(request->GetUrlParts().GetUrl(), "http://a.example/new");
    EXPECT_EQ(script->sent.size(), 1u);
}

TEST_F(HttpRequestLogic, RedirectLimitAndMissingLocation) {
    for (int i = 0; i < 11; ++i)
        script->replies["http://h:80/" + std::to_string(i)] = Redirect(302, std::to_string(i + 1));
    script->replies["http://h:80/10"] = Ok("ten hops");
    auto ten = Make();
    ten->Download("http://h/0");
    EXPECT_EQ(ten->GetBody(), "ten hops");

    script->replies["http://h:80/10"] = Redirect(302, "11");
    script->sent.clear();
    auto eleven = Make();
    EXPECT_EQ(FailureCode([&] { eleven->Download("http://h/0"); }), ErrorOpenRequest);
    EXPECT_EQ(script->sent.size(), 11u);

    script->replies["http://h:80/loop"] = Redirect(301, "http://h/loop");
    auto loop = Make();
    EXPECT_EQ(FailureCode([&] { loop->Download("http://h/loop"); }), ErrorOpenRequest);

    script->replies["http://h:80/nowhere"] = {"HTTP/1.1 301 Moved\r\n", ""};
    auto missing = Make();
    EXPECT_EQ(FailureCode([&] { missing->Download("http://h/nowhere"); }), ErrorNotFound);

    script->replies["http://h:80/odd"] = Redirect(302, "mailto:x@y");
    auto odd = Make();
    EXPECT_EQ(FailureCode([&] { odd->Download("http://h/odd"); }), ErrorNotFound);
}

TEST_F(HttpRequestLogic, StatusCodesAndErrorCallback) {
    struct Case {
        const char* head;
        int code;
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\n", ErrorNotFound},
        {"HTTP/1.1 410 Gone\r\n", ErrorGone},
        {"HTTP/1.1 500 Oops\r\n", ErrorInternalServer},
        {"HTTP/1.1 503 Busy\r\n", ErrorServer},
        {"HTTP/1.1 407 Proxy\r\n", ErrorProxyAuthorization},
        {"HTTP/1.1 300 Choices\r\n", 0},
        {"HTTP/1.1 304 Not Modified\r\n", 0},
    };
    for (const auto& c : cases) {
        script->replies["http://h:80/s"] = {c.head, ""};
        auto request = Make();
        int seen = 0;
        request->SetErrorCallback([](int code, std::uintptr_t, const char*,
                                     void* user) { *static_cast<int*>(user) = code; },
                                  &seen);
        EXPECT_EQ(FailureCode([&] { request->Download("http://h/s"); }), c.code) << c.head;
        EXPECT_EQ(seen, c.code);
        EXPECT_EQ(request->GetLastErrorCode(), c.code);
    }
    script->replies["http://h:80/s"] = {"HTTP/1.1 300 Choices\r\n", ""};
    auto request = Make();
    request->Execute("http://h/s");
    EXPECT_EQ(request->GetStatusCode(), 200);
}

TEST_F(HttpRequestLogic, TransportFailuresMapToCodes) {
    auto unreachable = Make();
    EXPECT_EQ(FailureCode([&] { unreachable->Download("http://unreachable/"); }), ErrorConnect);
    auto bad = Make();
    EXPECT_EQ(FailureCode([&] { bad->Download("not a url"); }), ErrorConnect);
    auto ftp = Make();
    EXPECT_EQ(FailureCode([&] { ftp->Download("ftp://h/x"); }), ErrorConnect);

    Reply slow = Ok("x");
    slow.sendResult = CHttpTransport::SendTimeout;
    script->replies["http://h:80/slow"] = slow;
    auto request = Make();
    EXPECT_EQ(FailureCode([&] { request->Download("http://h/slow"); }), ErrorTimeout);

    Reply refused = Ok("x");
    refused.sendResult = CHttpTransport::SendFailed;
    script->replies["http://h:80/refused"] = refused;
    EXPECT_EQ(FailureCode([&] { request->Download("http://h/refused"); }), ErrorSend);

    // The object stays usable after a failure.
    script->replies["http://h:80/fine"] = Ok("fine");
    request->Download("http://h/fine");
    EXPECT_EQ(request->GetBody(), "fine");
}

TEST_F(HttpRequestLogic, CertificateErrorIsRetriedOnceForGet) {
    Reply secure = Ok("secret");
    secure.sendResult = CHttpTransport::SendCertificateError;
    script->replies["https://s.example:443/"] = secure;
    script->replies["https://s.example:8443/"] = secure;
    auto request = Make();
    request->Download("https://s.example/");
    EXPECT_EQ(request->GetBody(), "secret");
    EXPECT_EQ(script->sent.size(), 2u);
    EXPECT_TRUE(script->sent[0].secure);
    // The port the URL names is the port used.
    auto other = Make();
    other->Download("https://s.example:8443/");
    EXPECT_EQ(script->sent.back().port, 8443);

    auto post = Make();
    post->SetPostData("x=1");
    EXPECT_EQ(FailureCode([&] { post->Download("https://s.example/"); }), ErrorSend);
}

TEST_F(HttpRequestLogic, CredentialsOnUnauthorized) {
    Reply guarded = Ok("welcome");
    guarded.needsCredentials = true;
    script->replies["http://h:80/private"] = guarded;

    auto anonymous = Make();
    EXPECT_EQ(FailureCode([&] { anonymous->Download("http://h/private"); }), ErrorAuthorization);

    // Without proxy credentials the site's are set before the first send.
    auto direct = Make();
    direct->SetUserName("reader");
    direct->Download("http://h/private");
    EXPECT_EQ(direct->GetBody(), "welcome");
    EXPECT_EQ(script->sent.back().siteUser, "reader");

    // With proxy credentials they wait for the 401, then the request is sent once more.
    g_ProxySettings.Set({CProxySettings::ModeNamed, "proxy", 3128, "puser", "ppass"});
    script->sent.clear();
    auto proxied = Make();
    proxied->SetUserName("reader");
    proxied->Download("http://h/private");
    EXPECT_EQ(proxied->GetBody(), "welcome");
    ASSERT_EQ(script->sent.size(), 2u);
    EXPECT_EQ(script->sent[0].siteUser, "");
    EXPECT_EQ(script->sent[0].proxyUser, "puser");
    EXPECT_EQ(script->sent[1].siteUser, "reader");

    // Credentials in the URL are used when the request has none.
    g_ProxySettings.Set({});
    auto inUrl = Make();
    inUrl->Download("http://reader:pw@h/private");
    EXPECT_EQ(inUrl->GetUserName(), "reader");
    EXPECT_EQ(inUrl->GetPassword(), "pw");
    EXPECT_EQ(inUrl->GetBody(), "welcome");

    // A POST gets no second try.
    g_ProxySettings.Set({CProxySettings::ModeNamed, "proxy", 3128, "puser", "ppass"});
    auto post = Make();
    post->SetPostData("a=1");
    script->replies["http://h:80/private"].head = "HTTP/1.1 401 No\r\n";
    script->replies["http://h:80/private"].needsCredentials = false;
    post->SetUserName("reader");
    EXPECT_EQ(FailureCode([&] { post->Download("http://h/private"); }), ErrorAuthorization);
}

TEST_F(HttpRequestLogic, CookiesAreStoredAndForwarded) {
    script->replies["http://h:80/login"] =
        Redirect(302, "/home", "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\n");
    script->replies["http://h:80/home"] = Ok("home");
    auto request = Make();
    request->SetForwardCookies(true);
    request->SetUsePlatformCookies(false);
    request->AddHeader("Cookie", "old=0");
    request->Download("http://h/login");
    ASSERT_EQ(script->sent.size(), 2u);
    EXPECT_EQ(script->sent[0].headers, "Cookie:old=0\r\n");
    EXPECT_EQ(script->sent[1].headers, "Cookie:a=1; b=2\r\n");
    EXPECT_FALSE(script->sent[1].platformCookies);
    ASSERT_EQ(request->GetCookieJar().Sets().size(), 2u);

    script->sent.clear();
    auto quiet = Make();
    quiet->Download("http://h/login");
    EXPECT_EQ(script->sent[1].headers, "");
}

TEST_F(HttpRequestLogic, PostSendsItsBody) {
    script->replies["http://h:80/rpc"] = Ok("<methodResponse/>");
    auto request = Make();
    request->AddHeader("Content-Type", "text/xml");
    request->SetPostData("<methodCall/>");
    request->Download("http://h/rpc");
    ASSERT_EQ(script->sent.size(), 1u);
    EXPECT_EQ(script->sent[0].verb, "POST");
    EXPECT_EQ(script->sent[0].body, "<methodCall/>");
    EXPECT_EQ(request->GetBody(), "<methodResponse/>");
}

TEST_F(HttpRequestLogic, ReadLimitAndGzip) {
    const std::string big(50000, 'b');
    script->replies["http://h:80/big"] = Ok(big);
    script->replies["http://h:80/gz"] = Ok(big, "Content-Encoding: GZIP\r\n");
    auto limited = Make();
    limited->SetReadLimit(10000);
    limited->Download("http://h/big");
    EXPECT_EQ(limited->GetBody().size(), 10240u); // the first read that reaches the limit

    auto gz = Make();
    gz->SetReadLimit(10000);
    gz->Download("http://h/gz");
    EXPECT_EQ(gz->GetBody().size(), big.size());
}

TEST_F(HttpRequestLogic, ReadLimitBelowTheCapTakesTheFirstBytesOfALongerReply) {
    // Announced and unannounced lengths past the cap: a limit below the cap reads the first
    // bytes; a limit at or past the cap, or a gzip body, still fails as too large.
    const std::string big(50000, 'b');
    script->replies["http://h:80/announced"] = Ok(big);
    script->replies["http://h:80/streamed"] = Reply{"HTTP/1.1 200 OK\r\n", big};
    script->replies["http://h:80/gz"] = Ok(big, "Content-Encoding: gzip\r\n");
    struct Case {
        const char* url;
        std::size_t limit;
        std::size_t cap;
        std::size_t expected; // 0: ErrorTooLarge
    } const cases[] = {
        {"http://h/announced", 1000, 4096, 2048},    {"http://h/streamed", 1000, 4096, 2048},
        {"http://h/announced", 4000, 4096, 4096},    {"http://h/streamed", 4000, 4096, 4096},
        {"http://h/announced", 4095, 4096, 4096},    {"http://h/announced", 4096, 4096, 0},
        {"http://h/streamed", 8000, 4096, 0},        {"http://h/gz", 1000, 4096, 0},
        {"http://h/announced", 10000, 60000, 10240},
    };
    for (const Case& c : cases) {
        auto request = Make();
        request->SetReadLimit(c.limit);
        request->SetMaxBodySize(c.cap);
        const int code = FailureCode([&] { request->Download(c.url); });
        if (c.expected == 0) {
            EXPECT_EQ(code, ErrorTooLarge) << c.url << " " << c.limit;
        } else {
            EXPECT_EQ(code, 0) << c.url << " " << c.limit;
            EXPECT_EQ(request->GetBody(), big.substr(0, c.expected)) << c.url << " " << c.limit;
        }
    }
}

TEST_F(HttpRequestLogic, EveryConnectionIsMadeAfterGoingOnline) {
    script->replies["http://a.example:80/start"] = Redirect(302, "http://b.example/end");
    script->replies["http://b.example:80/end"] = Ok("done");
    auto request = Make();
    request->Download("http://a.example/start");
    EXPECT_EQ(script->calls, (std::vector<std::string>{"online", "connect a.example", "online",
                                                       "connect b.example"}));
}

TEST_F(HttpRequestLogic, NotModifiedLeavesTheBodyEmpty) {
    script->replies["http://h:80/feed"] = {"HTTP/1.1 304 Not Modified\r\nContent-Length: 99\r\n",
                                           "ignored"};
    auto request = Make();
    request->Download("http://h/feed");
    EXPECT_EQ(request->GetStatusCode(), 304);
    EXPECT_TRUE(request->GetBody().empty());
}

TEST_F(HttpRequestLogic, ALentBufferHoldsExactlyEachReplyAndKeepsItsBlock) {
    // One buffer read into reply after reply, as the feed updates do: each body is exactly
    // its reply whatever came before (longer, shorter, none), and once the buffer is large
    // enough no reply moves it to a new block.
    const std::string longer(30000, 'l');
    script->replies["http://h:80/long"] = Ok(longer);
    script->replies["http://h:80/short"] = Ok("<rss/>");
    script->replies["http://h:80/unannounced"] = Reply{"HTTP/1.1 200 OK\r\n", "streamed"};
    script->replies["http://h:80/same"] = {"HTTP/1.1 304 Not Modified\r\n", "ignored"};
    struct Case {
        const char* url;
        std::string expected;
    } const cases[] = {{"http://h/long", longer}, {"http://h/short", "<rss/>"},
                       {"http://h/same", ""},     {"http://h/unannounced", "streamed"},
                       {"http://h/long", longer}, {"http://h/short", "<rss/>"}};
    std::string buffer;
    const char* block = nullptr;
    for (const Case& c : cases) {
        auto request = Make();
        request->Download(c.url, buffer);
        EXPECT_EQ(buffer, c.expected) << c.url;
        EXPECT_TRUE(request->GetBody().empty()) << c.url;
        if (!block)
            block = buffer.data();
        EXPECT_EQ(static_cast<const void*>(buffer.data()), static_cast<const void*>(block))
            << c.url << ": the lent buffer was given up";
        EXPECT_GE(buffer.capacity(), longer.size()) << c.url;
    }
    // A download that fails leaves nothing of its body in the buffer.
    Reply cut = Ok(longer);
    cut.failAfter = 1000;
    script->replies["http://h:80/cut"] = cut;
    auto failing = Make();
    EXPECT_NE(FailureCode([&] { failing->Download("http://h/cut", buffer); }), 0);
    EXPECT_TRUE(buffer.empty());
}

TEST_F(HttpRequestLogic, SizeCapsAndCutBodies) {
    script->replies["http://h:80/huge"] = Ok(std::string(5000, 'h'));
    Reply unannounced{"HTTP/1.1 200 OK\r\n", std::string(5000, 'u')};
    script->replies["http://h:80/stream"] = unannounced;
    auto announced = Make();
    announced->SetMaxBodySize(4096);
    EXPECT_EQ(FailureCode([&] { announced->Download("http://h/huge"); }), ErrorTooLarge);
    auto streamed = Make();
    streamed->SetMaxBodySize(4096);
    EXPECT_EQ(FailureCode([&] { streamed->Download("http://h/stream"); }), ErrorTooLarge);
    EXPECT_TRUE(streamed->GetBody().empty());

    Reply cut = Ok(std::string(5000, 'c'));
    cut.body.resize(3000); // the connection ends early
    script->replies["http://h:80/cut"] = cut;
    auto shortBody = Make();
    EXPECT_EQ(FailureCode([&] { shortBody->Download("http://h/cut"); }), ErrorIncomplete);

    Reply failing = Ok(std::string(5000, 'f'));
    failing.failAfter = 2048;
    script->replies["http://h:80/fail"] = failing;
    auto failed = Make();
    EXPECT_EQ(FailureCode([&] { failed->Download("http://h/fail"); }), ErrorIncomplete);

    // ReadChunk itself reports a failed read as the end of the body.
    auto raw = Make();
    raw->Execute("http://h/fail");
    char buffer[4096];
    EXPECT_EQ(raw->ReadChunk(buffer, 2048), 2048u);
    EXPECT_EQ(raw->ReadChunk(buffer, 2048), 0u);
}

TEST_F(HttpRequestLogic, FileDownload) {
    script->replies["http://h:80/file"] = Ok(std::string(7000, 'f'));
    script->replies["http://h:80/same"] = {"HTTP/1.1 304 Not Modified\r\n", ""};
    TestSupport::TempDir dir;
    {
        CFileHandle file;
        ASSERT_TRUE(file.OpenForWrite(dir.File("out.bin")));
        CFileRequest request(file, std::make_unique<CScriptedTransport>(script));
        request.Download("http://h/file");
        request.Download("http://h/same"); // nothing written for a 304
        EXPECT_TRUE(file.IsOpen());        // the caller's file stays the caller's
    }
    EXPECT_EQ(TestSupport::ReadFile(dir.File("out.bin")), std::string(7000, 'f'));

    CFileHandle file;
    ASSERT_TRUE(file.OpenForWrite(dir.File("capped.bin")));
    CFileRequest capped(file, std::make_unique<CScriptedTransport>(script));
    capped.SetMaxBodySize(1000);
    EXPECT_EQ(FailureCode([&] { capped.Download("http://h/file"); }), ErrorTooLarge);
}

TEST_F(HttpRequestLogic, LongUrlIsRequestedWhole) {
    const std::string query = "?q=" + std::string(2060, 'x');
    script->replies["http://h:80/search" + query] = Ok("found");
    auto request = Make();
    request->Download("http://h/search" + query);
    EXPECT_EQ(request->GetBody(), "found");
}

TEST(HttpRequestNative, WithoutATransportEveryRequestFailsCleanly) {
#ifndef _WIN32
    CMemoryRequest request;
    EXPECT_EQ(FailureCode([&] { request.Download("http://127.0.0.1:9/"); }), ErrorConnect);
#endif
}
