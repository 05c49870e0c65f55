// The percent form of stored free text, attribute escaping and the tag helpers.
#include "foundation/XmlTextTools.h"

#include "foundation/FileHandle.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(XmlTextTools, UrlEncode) {
    const Case cases[] = {
        {"plain Text 123", "plain Text 123"},
        {"a_b", "a%5Fb"},
        {"100%", "100%25"},
        {"^`", "%5E%60"},
        {"<a href=\"x\">it's & more</a>", "%3Ca href=%22x%22%3Eit%27s %26 more%3C/a%3E"},
        {"tab\there\r\n", "tab%09here%0D%0A"},
        {"\x7F\x80\xE9\xFF", "%7F%80%E9%FF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
    }
}

TEST(XmlTextTools, UrlDecode) {
    const Case cases[] = {
        {"a%5Fb", "a_b"},
        {"a%5fb%3c%3E", "a_b<>"},
        {"100%", "100%"},
        {"100%2", "100%2"},
        {"%zz%", "%zz%"},
        {"%4%41", "%4A"},
        {"%%41", "%A"},
        // What the earlier writer left in files (quotes and markup raw) still reads back.
        {"it's \"quoted\" &amp; 50%25", "it's \"quoted\" &amp; 50%"},
        {"%E9t%E9", "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlDecode(c.in), c.out) << c.in;
    }
}

TEST(XmlTextTools, UrlRoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    const std::string encoded = UrlEncode(all);
    EXPECT_EQ(encoded.find_first_of("<>&'\"_^`"), std::string::npos);
    EXPECT_EQ(UrlDecode(encoded), all);
    EXPECT_EQ(XML::UrlDecode(XML::UrlEncode("x")), "x");
}

TEST(XmlTextTools, EscapeXmlAttribute) {
    const Case cases[] = {
        {"a \"b\" <c> 'd'", "a &quot;b&quot; &lt;c> 'd'"},
        {"R&D", "R&amp;D"},
        {"x&a", "x&amp;a"},
        {"x&;", "x&amp;;"},
        {"&amp;", "&amp;amp;"},
        {"a=1&b=2", "a=1&amp;b=2"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeXmlAttribute(c.in), c.out) << c.in;
    }
}

TEST(XmlTextTools, TagsAndIndent) {
    EXPECT_EQ(MakeOpenTag("title"), "<title>");
    EXPECT_EQ(MakeCloseTag("title"), "</title>");
    EXPECT_EQ(RepeatChar(3, '\t'), "\t\t\t");
    EXPECT_EQ(RepeatChar(0, '\t'), "");
    EXPECT_EQ(RepeatChar(-2, '\t'), "");
}

TEST(XmlTextTools, WriteIndentedLines) {
    TestSupport::TempDir dir;
    {
        CFileHandle file;
        ASSERT_TRUE(file.OpenForWrite(dir.File("out.xml")));
        EXPECT_TRUE(WriteIndentedTextLine(file, "<settings>", 0, '\t'));
        EXPECT_TRUE(WriteIndentedLine(file, "<name>" + UrlEncode("a\"b") + "</name>", 2, '\t'));
        EXPECT_TRUE(WriteIndentedLine(file, "</settings>", -1, '\t'));
    }
    EXPECT_EQ(TestSupport::ReadFile(dir.File("out.xml")),
              "<settings>\n\t\t<name>a%22b</name>\n</settings>\n");
    CFileHandle closed;
    EXPECT_FALSE(WriteIndentedLine(closed, "x", 0, '\t'));
}

} // namespace
