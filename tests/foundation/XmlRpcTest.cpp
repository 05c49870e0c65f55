// The XML-RPC codec: what the writer puts out, what the reader accepts, and the round trip
// through both with texts that need escaping.
#include "foundation/XmlException.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcExeption.h"
#include "foundation/XmlRpcMethodCall.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcStructValue.h"
#include "foundation/XmlRpcText.h"

#include <clocale>
#include <gtest/gtest.h>

using namespace XMLRPC;

namespace {

// Reply wraps one value element in a complete methodResponse with a single param, so the reader
// can be tried on bare values.
std::string Reply(const std::string& value) {
    return "<?xml version=\"1.0\"?><methodResponse><params><param>" + value +
           "</param></params></methodResponse>";
}

// Read parses the reply and expects success and an ok response. EXPECT failures are recorded
// without returning, so the value is returned even when a check fails.
ValueRef Read(const std::string& value) {
    MethodResponse response;
    ResponseParser parser(response);
    EXPECT_TRUE(parser.ParseString(Reply(value))) << value;
    EXPECT_TRUE(response.IsOk());
    return response.GetValue();
}

} // namespace

TEST(XmlRpcWriter, MethodCallWithTwoStrings) {
    MethodCall call("blogger.getUsersBlogs");
    call.AddParam(ValueRef("a"));
    call.AddParam(ValueRef("b"));
    // The call is written with one more leading space per nesting level, and each value element
    // stays on a single line.
    EXPECT_EQ(call.ToXml(), "<?xml version=\"1.0\"?>\n<methodCall>\n"
                            " <methodName>blogger.getUsersBlogs</methodName>\n"
                            " <params>\n"
                            "  <param>\n   <value><string>a</string></value>\n  </param>\n"
                            "  <param>\n   <value><string>b</string></value>\n  </param>\n"
                            " </params>\n</methodCall>");
    // ToString(true) gives the method name followed by the parameter types in parentheses.
    // ToString(false) gives the comma-separated types alone.
    EXPECT_EQ(call.ToString(true), "blogger.getUsersBlogs(string,string)");
    EXPECT_EQ(call.ToString(false), "string,string");
}

TEST(XmlRpcWriter, EveryKind) {
    const struct {
        ValueRef value;
        const char* xml;
        const char* signature;
    } cases[] = {
        {ValueRef(true), "<value><boolean>1</boolean></value>", "bool"},
        {ValueRef(false), "<value><boolean>0</boolean></value>", "bool"},
        {ValueRef(-17), "<value><i4>-17</i4></value>", "int"},
        {ValueRef(2.5), "<value><double>2.500000</double></value>", "double"},
        {ValueRef("x<&>y"), "<value><string>x&lt;&amp;&gt;y</string></value>", "string"},
        {ValueRef(DateTimeValue("20040307T15:04:05")),
         "<value><dateTime.iso8601>20040307T15:04:05</dateTime.iso8601></value>",
         "dateTime.iso8601"},
        {ValueRef(), "<value><string></string></value>", "string"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToXml(), c.xml);
        EXPECT_EQ(c.value.GetTypeName(), c.signature);
    }
}

TEST(XmlRpcWriter, ArraysAndStructs) {
    ArrayValue array;
    array.Append(ValueRef(1));
    array.Append(ValueRef("s"));
    EXPECT_EQ(ValueRef(array).ToXml(), "<value>\n<array>\n<data>\n<value><i4>1</i4></value>\n"
                                       "<value><string>s</string></value>\n</data>\n</array>\n"
                                       "</value>");
    // An array's type name lists its element types in order, inside "array[...]".
    EXPECT_EQ(array.GetTypeName(), "array[int,string]");

    StructValue one;
    // An empty struct is named "{}" and a one-member struct "{name,type}". With several members,
    // each pair is braced and the whole is wrapped again, in ascending name order, so "a" comes
    // before "b<".
    EXPECT_EQ(one.GetTypeName(), "{}");
    one.Set("b<", ValueRef(1));
    EXPECT_EQ(one.GetTypeName(), "{b<,int}");
    EXPECT_EQ(one.ToXml(), "<value>\n <struct>\n  <member>\n   <name>b&lt;</name>\n"
                           "    <value><i4>1</i4></value>\n  </member>\n </struct>\n</value>");
    one.Set("a", ValueRef("x"));
    // Setting "a" a second time keeps "x", the first value.
    one.Set("a", ValueRef("second"));
    EXPECT_EQ(one.GetTypeName(), "{{a,string}{b<,int}}");
    EXPECT_EQ(one.Get("a").AsString().GetString(), "x");
    // Get on an absent name, and At past the end of a one-element array, both give a string value
    // that is empty.
    EXPECT_EQ(one.Get("missing").GetType(), TypeString);
    EXPECT_EQ(array.At(5).AsString().GetString(), "");
}

TEST(XmlRpcValueRef, CopiesAreDeepAndTypedAccessorsCheckTheKind) {
    StructValue inner;
    inner.Set("n", ValueRef(1));
    ArrayValue array;
    array.Append(ValueRef(inner));
    ValueRef a(array);
    // Copies are deep: appending to b leaves a with one element until a = b copies the two-element
    // array across.
    ValueRef b = a;
    b.AsArray().Append(ValueRef(2));
    EXPECT_EQ(a.AsArray().Size(), 1u);
    EXPECT_EQ(b.AsArray().Size(), 2u);
    a = b;
    EXPECT_EQ(a.AsArray().Size(), 2u);

    // Typed accessors throw Exeption when the stored kind differs, and succeed when it matches.
    EXPECT_THROW(a.AsStruct(), Exeption);
    EXPECT_THROW(a.AsString(), Exeption);
    EXPECT_THROW(ValueRef(1).AsArray(), Exeption);
    EXPECT_NO_THROW(ValueRef(1).AsInt());
}

// A boolean may be written as 1/0 or true/false. Bare text inside value is a string. Both i4 and
// int stop at the first non-digit ("-7x" gives -7) and clamp 99999999999 to 2147483647.
TEST(XmlRpcReader, ScalarForms) {
    EXPECT_TRUE(Read("<value><boolean>1</boolean></value>").AsBool());
    EXPECT_TRUE(Read("<value><boolean>true</boolean></value>").AsBool());
    EXPECT_FALSE(Read("<value><boolean>0</boolean></value>").AsBool());
    EXPECT_FALSE(Read("<value><boolean>false</boolean></value>").AsBool());
    EXPECT_EQ(Read("<value>abc</value>").AsString().GetString(), "abc");
    EXPECT_EQ(Read("<value><i4>12</i4></value>").AsInt(), 12);
    EXPECT_EQ(Read("<value><int>-7x</int></value>").AsInt(), -7);
    EXPECT_EQ(Read("<value><int>99999999999</int></value>").AsInt(), 2147483647);
    EXPECT_EQ(Read("<value><double>-1.25</double></value>").AsDouble(), -1.25);
    EXPECT_EQ(
        Read("<value><dateTime.iso8601>20040307T15:04:05</dateTime.iso8601></value>").AsDateTime(),
        "20040307T15:04:05");
    // No child names a type: the null value.
    EXPECT_EQ(Read("<value><nothing>1</nothing></value>").AsString().GetString(), "");
}

// Named and numeric references are decoded, and a decimal reference above 127 becomes a multi-byte
// UTF-8 sequence. An unknown name and &#0; are kept as written. CDATA is not decoded, while member
// names are, so the key is "a&b".
TEST(XmlRpcReader, TextsAreEntityDecoded) {
    EXPECT_EQ(Read("<value><string>a &lt;&amp;&gt; &quot;&apos; &#65;&#x42; &#233; &bogus; &#0;"
                   "</string></value>")
                  .AsString()
                  .GetString(),
              "a <&> \"' AB \xC3\xA9 &bogus; &#0;");
    EXPECT_EQ(Read("<value><string><![CDATA[&amp;]]></string></value>").AsString().GetString(),
              "&amp;");
    const ValueRef s = Read("<value><struct><member><name>a&amp;b</name><value><i4>1</i4>"
                            "</value></member></struct></value>");
    EXPECT_EQ(s.AsStruct().Get("a&b").AsInt(), 1);
}

// Of the two url members the first wins. A value holding bare text ("n") reads as a string, and
// arrays may nest inside arrays.
TEST(XmlRpcReader, StructsAndArrays) {
    const ValueRef s = Read("<value><struct>"
                            "<member><name>url</name><value><string>u</string></value></member>"
                            "<member><name>blogName</name><value>n</value></member>"
                            "<member><name>url</name><value><string>second</string></value>"
                            "</member></struct></value>");
    EXPECT_EQ(s.AsStruct().Get("url").AsString().GetString(), "u");
    EXPECT_EQ(s.AsStruct().Get("blogName").AsString().GetString(), "n");
    const ValueRef a = Read("<value><array><data><value><i4>1</i4></value>"
                            "<value><array><data><value>x</value></data></array></value>"
                            "</data></array></value>");
    ASSERT_EQ(a.AsArray().Size(), 2u);
    EXPECT_EQ(a.AsArray().At(1).AsArray().At(0).AsString().GetString(), "x");
}

TEST(XmlRpcReader, ManyMembersInAnyOrderKeepTheFirstOfEachName) {
    // Names falling, with every tenth name sent twice: the struct holds each name once, in
    // ascending order, with the value that came first.
    const int count = 20000;
    std::string members;
    // i counts down, so names arrive in falling order. Adding 100000 keeps every name six digits
    // long, so text order matches number order (k100001 < k100010 < k120000).
    for (int i = count; i > 0; --i) {
        const std::string name = "k" + std::to_string(100000 + i);
        members += "<member><name>" + name + "</name><value><i4>" + std::to_string(i) +
                   "</i4></value></member>";
        if (i % 10 == 0)
            members += "<member><name>" + name + "</name><value>late</value></member>";
    }
    const ValueRef s = Read("<value><struct>" + members + "</struct></value>");
    const auto& list = s.AsStruct().Members();
    // 20000 distinct names are sent and 2000 of them twice, yet the list holds 20000 members, each
    // name once.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 1; i < list.size(); ++i)
        ASSERT_LT(list[i - 1].name, list[i].name) << i;
    // The spot checks cover both ends and the middle. 10, 5000 and 20000 are among the names sent
    // twice, so their value must be the earlier int, not "late".
    for (int i : {1, 10, 5000, 20000}) {
        const ValueRef& value = s.AsStruct().Get("k" + std::to_string(100000 + i));
        ASSERT_EQ(value.GetType(), TypeInt) << i;
        EXPECT_EQ(value.ToXml(), "<value><i4>" + std::to_string(i) + "</i4></value>");
    }
    // Members added one by one afterwards still keep the order and the first value.
    StructValue copy = s.AsStruct();
    // k100010 already exists, so Set leaves its int. "a" sorts before every "k…" name and so
    // becomes the first member.
    copy.Set("k100010", ValueRef("later"));
    copy.Set("a", ValueRef("front"));
    EXPECT_EQ(copy.Members().front().name, "a");
    EXPECT_EQ(copy.Get("k100010").GetType(), TypeInt);
}

TEST(XmlRpcReader, Faults) {
    MethodResponse response;
    ResponseParser parser(response);
    // The fault struct supplies the code and the decoded string. After that, GetResult throws an
    // Exeption carrying both.
    ASSERT_TRUE(parser.ParseString(
        "<methodResponse><fault><value><struct>"
        "<member><name>faultCode</name><value><i4>4</i4></value></member>"
        "<member><name>faultString</name><value>Too &lt;many&gt;</value></member>"
        "</struct></value></fault></methodResponse>"));
    EXPECT_TRUE(response.IsFault());
    EXPECT_EQ(response.GetFaultCode(), 4);
    EXPECT_EQ(response.GetFaultString(), "Too <many>");
    try {
        response.GetResult();
        FAIL() << "a fault must throw";
    } catch (const Exeption& e) {
        EXPECT_EQ(e.GetCode(), 4);
        EXPECT_EQ(e.GetText(), "Too <many>");
    }

    MethodResponse empty;
    ResponseParser emptyParser(empty);
    // ParseString returns false for a fault struct without members and for a methodResponse
    // holding neither params nor fault. Mismatched or cut-off XML throws XML::Exception instead.
    // One parser object serves all of these calls.
    EXPECT_FALSE(emptyParser.ParseString("<methodResponse><fault><value><struct/></value>"
                                         "</fault></methodResponse>"));
    EXPECT_FALSE(emptyParser.ParseString("<methodResponse><other/></methodResponse>"));
    EXPECT_THROW(emptyParser.ParseString("<methodResponse><params></param>"), XML::Exception);
    // A reply cut short is no reply.
    EXPECT_THROW(emptyParser.ParseString("<methodResponse><params><param><value><i4>1</i4>"),
                 XML::Exception);
    // Params without a param: the response stays as constructed.
    EXPECT_TRUE(emptyParser.ParseString("<methodResponse><params/></methodResponse>"));
    // After params with no param, IsOk still reports false, as it did when empty was constructed.
    EXPECT_FALSE(empty.IsOk());
}

TEST(XmlRpcRoundTrip, WriterOutputReadsBack) {
    StructValue s;
    // The struct's name and string carry markup, quotes, "]]>" and non-ASCII bytes. Comparing each
    // side's written XML shows everything reads back unchanged, and the type string lists members
    // in name order: pi, text…, when.
    s.Set("text <&>'\"%]]>", ValueRef("caf\xC3\xA9 <&> ]]> ' \""));
    s.Set("when", ValueRef(DateTimeValue("20251231T23:59:59")));
    s.Set("pi", ValueRef(3.141592));
    ArrayValue nested;
    nested.Append(ValueRef(s));
    nested.Append(ValueRef(false));
    MethodResponse written(true, ValueRef(nested));
    MethodResponse read;
    ResponseParser parser(read);
    ASSERT_TRUE(parser.ParseString(written.ToXml()));
    EXPECT_EQ(read.GetValue().ToXml(), written.GetValue().ToXml());
    EXPECT_EQ(read.ToString(),
              "array[{{pi,double}{text <&>'\"%]]>,string}{when,dateTime.iso8601}},bool]");

    MethodResponse fault;
    // A negative fault code and an ampersand in the fault string survive the write and the read.
    fault.SetFault(-3, "bad & worse");
    MethodResponse readFault;
    ResponseParser faultParser(readFault);
    ASSERT_TRUE(faultParser.ParseString(fault.ToXml()));
    EXPECT_EQ(readFault.GetFaultCode(), -3);
    EXPECT_EQ(readFault.GetFaultString(), "bad & worse");
}

TEST(XmlRpcText, NumbersIgnoreTheProcessLocale) {
    // A locale with a decimal comma, where one is installed.
    const char* chosen = nullptr;
    // The first locale that setlocale accepts is kept. The checks run even when none is installed,
    // and "C" is restored before the property is recorded.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    EXPECT_EQ(FormatDouble(1234.5), "1234.500000");
    EXPECT_EQ(ParseDouble("1234.5"), 1234.5);
    EXPECT_EQ(ValueRef(0.25).ToXml(), "<value><double>0.250000</double></value>");
    std::setlocale(LC_ALL, "C");
    RecordProperty("locale", chosen ? chosen : "C (no locale with a decimal comma installed)");
}

// What a string is written as: UTF-8 kept, markup escaped, CR as a reference (XML would read a
// raw one as LF), and nothing XML cannot carry written raw.
TEST(XmlRpcText, EscapeTextWritesOnlyWhatXmlCarries) {
    // fffd holds the three-byte sequence that takes the place of ill-formed input in the cases
    // below.
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a<b>&c", "a&lt;b&gt;&amp;c"},
        {"l1\r\nl2\rl3\tt", "l1&#13;\nl2&#13;l3\tt"},
        {std::string("n\0u\x01l\x1F", 6), "nul"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
        {"caf\xE9", "caf" + fffd},
        {"\xC3", fffd},
        {"\xED\xA0\x80", fffd + fffd + fffd},
    };
    // Control bytes other than tab, LF and CR are dropped, as are the two three-byte sequences
    // between x, y and z. A lone or cut-short lead byte becomes one fffd, and the three-byte
    // "\xED\xA0\x80" becomes three.
    for (const auto& c : cases)
        EXPECT_EQ(c.written, EscapeText(c.text)) << c.text;
    // Read back, each text is what XML lets through.
    EXPECT_EQ("l1\r\nl2\rl3",
              Read("<value><string>l1&#13;\nl2&#13;l3</string></value>").AsString().GetString());
}
