// The XML-RPC codec against a real peer: Python's xmlrpc.server on 127.0.0.1 (started by
// run_with_server.py, which passes its port in GP_XMLRPC_TEST_PORT). Calls go out through the
// HTTP client as the blog and directory clients send them.
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcExeption.h"
#include "foundation/XmlRpcMethodCall.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcStructValue.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace XMLRPC;

namespace {

const char kText[] = "a <&> \"quoted\" 'single' caf\xC3\xA9 \xD0\x96";

std::string Url() {
    const char* port = std::getenv("GP_XMLRPC_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + "/RPC2";
}

MethodResponse Call(const MethodCall& call) {
    HTTP::CMemoryRequest request;
    request.AddHeader("Content-Type", "text/xml");
    request.SetPostData(call.ToXml());
    request.Download(Url());
    MethodResponse response;
    ResponseParser parser(response);
    EXPECT_TRUE(parser.ParseString(request.GetBody())) << request.GetBody();
    return response;
}

StructValue EveryKind() {
    StructValue inner;
    inner.Set("deep", ValueRef(3));
    ArrayValue nested;
    nested.Append(ValueRef("nested <&>"));
    nested.Append(ValueRef(inner));
    ArrayValue list;
    list.Append(ValueRef(1));
    list.Append(ValueRef(nested));
    list.Append(ValueRef(StructValue()));
    StructValue all;
    all.Set("int", ValueRef(-42));
    all.Set("double", ValueRef(2.5));
    all.Set("true", ValueRef(true));
    all.Set("false", ValueRef(false));
    all.Set("text", ValueRef(kText));
    all.Set("when", ValueRef(DateTimeValue("20040307T15:04:05")));
    all.Set("list", ValueRef(list));
    all.Set("name <&> \xC3\xA9", ValueRef(""));
    return all;
}

} // namespace

class XmlRpcServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("GP_XMLRPC_TEST_PORT"), nullptr) << "run through the ctest wrapper";
    }
};

TEST_F(XmlRpcServer, EveryKindTravelsThereAndBack) {
    MethodCall call("echo");
    const StructValue all = EveryKind();
    call.AddParam(ValueRef(all));
    call.AddParam(ValueRef(7));
    call.AddParam(ValueRef(kText));
    const MethodResponse response = Call(call);
    ASSERT_TRUE(response.IsOk());
    const ArrayValue& echoed = response.GetResult().AsArray();
    ASSERT_EQ(echoed.Size(), 3u);
    // The peer's own writer, read back, gives the value that was sent.
    EXPECT_EQ(echoed.At(0).ToXml(), ValueRef(all).ToXml());
    EXPECT_EQ(echoed.At(1).AsInt(), 7);
    EXPECT_EQ(echoed.At(2).AsString().GetString(), kText);
}

TEST_F(XmlRpcServer, ThePeerReadsEveryKind) {
    MethodCall call("kinds");
    call.AddParam(ValueRef(EveryKind()));
    call.AddParam(ValueRef(true));
    call.AddParam(ValueRef(0.125));
    const MethodResponse response = Call(call);
    const ArrayValue& kinds = response.GetResult().AsArray();
    ASSERT_EQ(kinds.Size(), 3u);
    // Python names the kinds the way our signatures do, so the two must agree.
    EXPECT_EQ(kinds.At(0).AsString().GetString(), ValueRef(EveryKind()).GetTypeName());
    EXPECT_EQ(kinds.At(1).AsString().GetString(), "bool");
    EXPECT_EQ(kinds.At(2).AsString().GetString(), "double");
}

TEST_F(XmlRpcServer, ThePeersValuesReadBack) {
    const MethodResponse response = Call(MethodCall("sample"));
    const StructValue& s = response.GetResult().AsStruct();
    EXPECT_EQ(s.Get("int").AsInt(), -42);
    EXPECT_EQ(s.Get("double").AsDouble(), 2.5);
    EXPECT_TRUE(s.Get("true").AsBool());
    EXPECT_FALSE(s.Get("false").AsBool());
    EXPECT_EQ(s.Get("text").AsString().GetString(), kText);
    EXPECT_EQ(s.Get("when").AsDateTime(), "20040307T15:04:05");
    EXPECT_EQ(s.Get("empty").AsString().GetString(), "");
    const ArrayValue& list = s.Get("list").AsArray();
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.At(1).AsArray().At(0).AsString().GetString(), "nested");
    EXPECT_EQ(list.At(1).AsArray().At(1).AsStruct().Get("deep").AsInt(), 3);
    EXPECT_EQ(list.At(2).GetTypeName(), "{}");
}

TEST_F(XmlRpcServer, AFaultRaisesItsCodeAndText) {
    MethodCall call("fail");
    call.AddParam(ValueRef(17));
    call.AddParam(ValueRef(std::string("no <&> ") + kText));
    const MethodResponse response = Call(call);
    EXPECT_TRUE(response.IsFault());
    try {
        response.GetResult();
        FAIL() << "a fault must throw";
    } catch (const Exeption& e) {
        EXPECT_EQ(e.GetCode(), 17);
        EXPECT_EQ(e.GetText(), std::string("no <&> ") + kText);
    }
    // An unknown method is the peer's own fault.
    EXPECT_THROW(Call(MethodCall("missing")).GetResult(), Exeption);
}

namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

} // namespace

// Every text the writer is given makes a request the peer's parser (Python's xmlrpc.client on
// expat) accepts, and the peer reads the value written: UTF-8 as it is, markup characters and
// line ends as they were (CR too), and what XML cannot carry left out (control characters,
// NUL, U+FFFE, U+FFFF) or replaced (a byte that is not UTF-8 becomes U+FFFD). The same texts
// as struct member names and values, and as the texts of the blog and directory requests.
TEST_F(XmlRpcServer, EveryTextMakesARequestThePeerReadsValueForValue) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct Case {
        std::string written;
        std::string read;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xD0\x96 \xE2\x80\x93 \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xD0\x96 \xE2\x80\x93 \xF0\x9F\x98\x80"},
        {"caf\xE9", "caf" + fffd},
        {"\x80\xFF end", fffd + fffd + " end"},
        {"cut \xC3", "cut " + fffd},
        {"\xED\xA0\x80 surrogate", fffd + fffd + fffd + " surrogate"},
        {"bell\x07 esc\x1B us\x1F", "bell esc us"},
        {std::string("nul\0here", 8), "nulhere"},
        {"no\xEF\xBF\xBEnon\xEF\xBF\xBF"
         "char",
         "nononchar"},
        {"crlf\r\nlf\ncr\rend", "crlf\r\nlf\ncr\rend"},
        {"\r", "\r"},
        {"tab\there", "tab\there"},
        {"<a href=\"x\">&amp; ]]> 'q'</a>", "<a href=\"x\">&amp; ]]> 'q'</a>"},
        {"", ""},
    };
    MethodCall call("utf8");
    StructValue members;
    for (const Case& c : cases) {
        call.AddParam(ValueRef(c.written));
        members.Set("m " + c.written, ValueRef(c.written));
    }
    call.AddParam(ValueRef(members));
    const MethodResponse response = Call(call);
    ASSERT_FALSE(response.IsFault()) << response.GetFaultString();
    const ArrayValue& read = response.GetResult().AsArray();
    const std::size_t n = sizeof cases / sizeof cases[0];
    ASSERT_EQ(n + 2 * n, read.Size());
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(cases[i].read, FromHex(read.At(i).AsString().GetString())) << i;
    // The members in the peer's name order: each value next to its name.
    for (std::size_t i = 0; i < n; ++i) {
        const std::string name = FromHex(read.At(n + 2 * i).AsString().GetString());
        const std::string value = FromHex(read.At(n + 2 * i + 1).AsString().GetString());
        EXPECT_EQ(name, "m " + value) << i;
    }
}
