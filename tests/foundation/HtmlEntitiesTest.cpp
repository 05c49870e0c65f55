#include "foundation/HtmlEntities.h"

#include "foundation/Charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HTML::DecodeEntities;
using HTML::EncodeEntities;

std::string Decoded(std::string text) {
    DecodeEntities(text);
    return text;
}

TEST(HtmlEntities, DecodesTheTable) {
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        {"&lt;b&gt; &amp; &apos;x&apos; &quot;y&quot;", "<b> & 'x' \"y\""},
        {"a&nbsp;b", "a b"},
        {"&amp;lt;", "&lt;"}, // one pass
        {"&#233;", "\xE9"},
        {"&#xE9;&#XE9;&#xe9;", "\xE9\xE9\xE9"},
        {"&#65;&#x42;", "AB"},
        {"&#8212;", "\x97"}, // the code page's em dash
        {"&#8211; &#8216;&#8217; &#8220;&#8221; &#8230;", "- '' \"\" ..."},
        {"&laquo;&raquo;&bdquo;&ldquo;", "\"\"\"\""},
        {"&euro;5", "\x80"
                    "5"},
        {"wait&hellip;", "wait..."},
        // Latin-1 names give the byte of their numeric form; the typographic quotes fold.
        {"caf&eacute; &copy;&Agrave;&yuml;&szlig;", "caf\xE9 \xA9\xC0\xFF\xDF"},
        {"&lsquo;x&rsquo; &rdquo;&sbquo; a&ndash;b", "'x' \"' a-b"},
        {"&mdash; &unknown; & &; &#; &#x; &#65 &Eacute",
         "\x97 &unknown; & &; &#; &#x; &#65 &Eacute"},
        {"&LT;", "&LT;"},
        {"&", "&"},
        {"x&", "x&"},
        {"&#", "&#"},
        {"no entities", "no entities"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.input), c.output) << c.input;
}

// The runs of text between references are copied in steps of several bytes: every length
// of run, before, between and after references, comes through whole.
TEST(HtmlEntities, RunsOfEveryLengthBetweenReferencesSurvive) {
    for (std::size_t before = 0; before < 80; ++before) {
        for (std::size_t between = 0; between < 80; ++between) {
            const std::string a(before, 'a');
            const std::string b(between, 'b');
            const std::string tail = b.substr(0, between % 13);
            const std::string input =
                a + "&lt;" + b + "&#233;&" + tail + "&quot;" + b + "&gt;" + tail + "&amp;" + a;
            const std::string expected =
                a + "<" + b + "\xE9&" + tail + "\"" + b + ">" + tail + "&" + a;
            ASSERT_EQ(Decoded(input), expected) << before << " " << between;
        }
    }
}

TEST(HtmlEntities, ControlReferencesAreDroppedAndHugeOnesAreSafe) {
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        {"a&#0;b", "ab"}, // would cut the text at the zero byte
        {"a&#x0;b&#1;c&#31;d&#x1F;e", "abcde"},
        {"a&#9;b&#10;c&#13;d", std::string("a\tb\nc\rd")},
        {"&#32;&#127;", " \x7F"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#99999999999999999999999999;", "&#99999999999999999999999999;"},
        {"&#xFFFFFFFFFFFFFFFFFFFFFFFF;", "&#xFFFFFFFFFFFFFFFFFFFFFFFF;"},
        {"&#00000000000000000000065;", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.input), c.output) << c.input;
}

TEST(HtmlEntities, BufferFormReturnsTheNewLength) {
    char text[] = "x&amp;y&#0;z";
    std::size_t n = DecodeEntities(text, sizeof(text) - 1);
    EXPECT_EQ(std::string(text, n), "x&yz");
}

// The reader the entity table, the feed-list titles and XML-RPC text share.
TEST(HtmlEntities, ReadsOneCharacterReference) {
    struct Case {
        std::string text;
        std::size_t used;
        unsigned long codePoint;
    } cases[] = {
        {"&#65;", 5, 65},
        {"&#x411;rest", 7, 0x411},
        {"&#X411;", 7, 0x411},
        {"&#0000000065;", 13, 65},
        {"&#x10FFFF;", 10, 0x10FFFF},
        {"&#;", 0, 0},
        {"&#x;", 0, 0},
        {"&#65", 0, 0},
        {"&#6a;", 0, 0},
        {"&amp;", 0, 0},
        {"&#", 0, 0},
    };
    for (const auto& c : cases) {
        unsigned long cp = 0;
        EXPECT_EQ(HTML::ReadCharacterReference(c.text.data(), c.text.size(), cp), c.used) << c.text;
        if (c.used) {
            EXPECT_EQ(cp, c.codePoint) << c.text;
        }
    }
    // A run of digits far past U+10FFFF ends above it, never wrapped round to a small one.
    const std::string huge = "&#99999999999999999999999;";
    unsigned long cp = 0;
    EXPECT_EQ(HTML::ReadCharacterReference(huge.data(), huge.size(), cp), huge.size());
    EXPECT_GT(cp, 0x10FFFFul);
    const std::string hugeHex = "&#xFFFFFFFFFFFFFFFF41;";
    EXPECT_EQ(HTML::ReadCharacterReference(hugeHex.data(), hugeHex.size(), cp), hugeHex.size());
    EXPECT_GT(cp, 0x10FFFFul);
}

// A reference is its character in the code page texts are shown in, or a blank where that
// code page has none, as for any converted text: a channel title never shows "&alefsym;",
// and the writers never turn it into "&amp;alefsym;".
TEST(HtmlEntities, ReferencesBecomeCharactersOfTheDisplayCodePage) {
    struct Case {
        CharsetKind shown;
        std::string input;
        std::string output;
    } cases[] = {
        {CharsetCp1252, "&alefsym; &hearts; &thetasym;", "     "},
        {CharsetCp1252, "&#x5D0;&#1488;&#x2135;", "   "},
        {CharsetCp1252, "Ma&ntilde;ana &mdash; &OElig;uvre &trade;",
         "Ma\xF1"
         "ana \x97 \x8C"
         "uvre \x99"},
        {CharsetCp1252, "&Alpha;&beta; &#x3B3;", "    "},
        {CharsetCp1251, "&#x41D;&#x43E;&#x432;&#x43E;&#x441;&#x442;&#x438;",
         "\xCD\xEE\xE2\xEE\xF1\xF2\xE8"},
        {CharsetCp1251, "caf&eacute; &euro;&copy; &#233;", "caf  \x88\xA9  "},
        {CharsetCp1250, "&Scaron;koda &#x161;", "\x8Akoda \x9A"},
        // The folds and the markup characters are the same in every code page.
        {CharsetCp1251, "&lt;&amp;&quot; &ndash;&hellip; &#8220;x&#8221;", "<&\" -... \"x\""},
        // Not references: left as written in every code page.
        {CharsetCp1251, "&alefsym &Alefsym; &#xD800; &#x110000;",
         "&alefsym &Alefsym; &#xD800; &#x110000;"},
    };
    for (const auto& c : cases) {
        static CharsetKind shown;
        shown = c.shown;
        const DisplayCharsetSource before = SetDisplayCharsetSource([] { return shown; });
        EXPECT_EQ(Decoded(c.input), c.output) << c.input;
        SetDisplayCharsetSource(before);
    }
}

TEST(HtmlEntities, EncodesFourCharacters) {
    EXPECT_EQ(EncodeEntities("<a href=\"x\">&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&amp;'&lt;/a&gt;");
    EXPECT_EQ(Decoded(EncodeEntities("a<b>&\"c\"")), "a<b>&\"c\"");
}

} // namespace
