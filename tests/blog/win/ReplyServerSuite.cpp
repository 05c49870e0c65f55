// Replies sent to the loopback HTTP server (http_test_server.py, port in GP_HTTP_TEST_PORT):
// the reply item arrives as the POST body, and a failure comes back as text.
#include "blog/ReplyItem.h"
#include "foundation/MemoryRequest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Url(const std::string& path) {
    const char* port = std::getenv("GP_HTTP_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + path;
}

std::string TakeLog() {
    HTTP::CMemoryRequest request;
    request.Download(Url("/log?clear=1"));
    return request.GetBody();
}

TEST(ReplyServer, ReplyItemIsPosted) {
    TakeLog();
    const std::string reply =
        BuildReplyItem("T & U", ReplyFields{"Ann", "a@x", "http://x/", "1 < 2"});
    EXPECT_EQ("", SendReplyRequest(Url("/status?code=200"), reply));
    const std::string log = TakeLog();
    EXPECT_EQ(0u, log.find("POST /status?code=200\n")) << log;
    EXPECT_NE(std::string::npos, log.find("\n\n" + reply + "\n")) << log;
}

TEST(ReplyServer, FailuresAreReported) {
    const std::string reply = BuildReplyItem("", ReplyFields{"", "", "", "c"});
    for (const char* path : {"/status?code=500", "/status?code=404", "/status?code=403"})
        EXPECT_NE("", SendReplyRequest(Url(path), reply)) << path;
    EXPECT_NE("", SendReplyRequest("http://127.0.0.1:1/", reply));
    EXPECT_EQ("", SendReplyRequest(Url("/status?code=204"), reply));
}

} // namespace
