// A blog post to an HTTPS server whose certificate is made out for another name: the post,
// which names the account's password, is not sent, and the user is told which server and
// why. An anonymous download from the same server still goes through. The server
// (tls_blog_test_server.py, started by run_with_server.py with "HTTPS_PORT,PLAIN_PORT" in
// GP_TLS_TEST_PORTS) records what reaches it; the plain port tells.
#include "blog/BlogPosting.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Ports {
    std::string secure, plain;
};

bool ReadPorts(Ports& ports) {
    const char* text = std::getenv("GP_TLS_TEST_PORTS");
    if (!text)
        return false;
    const std::string all = text;
    const std::size_t comma = all.find(',');
    if (comma == std::string::npos)
        return false;
    ports.secure = all.substr(0, comma);
    ports.plain = all.substr(comma + 1);
    return true;
}

// What reached the HTTPS server since the last call, one request a line.
std::string TakeReceived(const Ports& ports) {
    HTTP::CMemoryRequest request;
    request.Download("http://127.0.0.1:" + ports.plain + "/log?clear=1");
    return request.GetBody();
}

TEST(BlogCertificate, APostGoesToNoServerWhoseCertificateIsForAnotherName) {
    Ports ports;
    ASSERT_TRUE(ReadPorts(ports)) << "run through the ctest wrapper";
    HTTP::g_ProxySettings.Set({HTTP::CProxySettings::ModeDirect, "", 0, "", ""});
    const std::string base = "https://127.0.0.1:" + ports.secure;
    TakeReceived(ports);

    // The same server takes an anonymous download: the connection itself works, and the
    // connection it leaves open, made without checking the certificate, is not the one the
    // post then goes out on.
    {
        HTTP::CMemoryRequest request;
        request.Download(base + "/feed.xml");
        EXPECT_NE(request.GetBody().find("<title>Secure</title>"), std::string::npos);
        EXPECT_NE(TakeReceived(ports).find("GET /feed.xml"), std::string::npos);
    }

    CBlogPostContext context;
    context.settings.tool = "built in";
    context.settings.service = "Blogger";
    context.settings.user = "writer";
    context.settings.password = "s3cret-pass";
    context.encoding = 1;
    context.bloggerEndpoint = base + "/api/RPC2";
    context.applicationKey = kBloggerApplicationKey;
    EXPECT_FALSE(PublishBlogPost(context, "title", "body", ""));

    const std::string received = TakeReceived(ports);
    EXPECT_EQ(received, "") << "the server got the post";
    EXPECT_EQ(received.find("s3cret-pass"), std::string::npos);
    ASSERT_EQ(context.messages.size(), 1u);
    const std::string& words = context.messages[0].text;
    EXPECT_EQ(words.find("Error - the certificate of 127.0.0.1 "), 0u) << words;
    EXPECT_NE(words.find("nothing was sent"), std::string::npos) << words;

    // A feed with a site login is held to the same rule.
    HTTP::CMemoryRequest login;
    login.SetUserName("reader");
    login.SetPassword("feed-pass");
    int code = 0;
    try {
        login.Download(base + "/private.xml");
    } catch (const HTTP::CHttpExeption& e) {
        code = e.GetCode();
    }
    EXPECT_EQ(code, HTTP::ErrorCertificate);
    EXPECT_EQ(TakeReceived(ports), "");
}

} // namespace
