/*
 * Checks HTML::StripTags and StripTagsInPlace against tables of input and expected plain text,
 * through a helper that runs both forms and requires them to agree. The cases show tags and
 * comments removed, script and style dropped with their content, break and block tags turned into
 * line breaks, and entities decoded only after tags are gone, so decoded brackets stay as text.
 */
#include "foundation/HtmlStripTags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HTML::StripTags;

// The copying and the in-place forms give the same text.
std::string Stripped(const std::string& input) {
    std::string inPlace = input;
    HTML::StripTagsInPlace(inPlace);
    const std::string copied = StripTags(input);
    EXPECT_EQ(inPlace, copied) << input;
    return copied;
}

TEST(HtmlStripTags, PlainTextTable) {
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        {"<p>Hello <b>world</b></p>", "Hello world"},
        {"one<br>two<BR/>three<hr>four", "one\ntwo\nthree\nfour"},
        {"<div>a</div><div>b</div>", "\na\nb"},
        {"<ul><li>x</li><li>y</li></ul>", "\nx\ny"},
        {"<table><tr><td>1</td></tr></table>", "\n1"},
        {"a<script type=\"text/javascript\">if (a<b) x();</script>b", "ab"},
        {"a<style>p { }</style>b", "ab"},
        {"a<SCRIPT>x</ SCRIPT >b", "ab"},
        // meta has no end tag: text after it stays
        {"<meta charset=utf-8>after", "after"},
        {"a<!-- <b>hidden</b> -->b", "ab"},
        {"&lt;b&gt; &amp;amp; caf&#233;", "<b> &amp; caf\xE9"},
        {"&lt;script&gt;", "<script>"}, // decoded after tags are gone
        {"x < y and y > z", "x < y and y > z"},
        {"I <3 you", "I <3 you"},
        {"<a title=\"a>b\">link</a>", "link"},
        {"<a title='a>b'>link</a>", "link"},
        {"<img alt=x>", ""},
        {"<br>x<brx>y", "\nxy"},
        {"a&#0;b", "ab"},
    };
    // A > inside a quoted attribute value does not end the tag, and a < not followed by a tag name
    // stays as text.
    for (const auto& c : cases)
        EXPECT_EQ(Stripped(c.input), c.output) << c.input;
}

TEST(HtmlStripTags, CutTextsEndAtTheCut) {
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        {"Hello <b", "Hello "},        {"Hello <a href=\"http://x", "Hello "},
        {"Hello <!-- note", "Hello "}, {"Hello <script>alert(", "Hello "},
        {"Hello <", "Hello <"},        {"", ""},
    };
    // A tag, comment or script cut off by the end of input is dropped, but a lone < at the end is
    // kept.
    for (const auto& c : cases)
        EXPECT_EQ(Stripped(c.input), c.output) << c.input;
}

} // namespace
