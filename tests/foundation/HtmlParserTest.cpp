/*
 * Exercises the HTML parser end to end: each test parses a string into a NodeList, then checks the
 * tree it builds or one of its outputs, such as written-back HTML, plain text, filtered HTML, a
 * search pattern or an indented file dump. RoundTrip and the case tables carry most of the checks,
 * so each expected string fixes exact output details such as double quoting, the blank after
 * attributes and self-closing empty tags. Other tests call Element and Node methods directly on a
 * parsed tree for image collection, address resolution, font colour rewriting and child copying.
 */
#include "foundation/FileHandle.h"
#include "foundation/Html.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace HTML;

// Parses the input and returns its written-back form; the parse result is only an EXPECT, so a
// failure is reported but the calling table keeps running.
std::string RoundTrip(const std::string& html) {
    NodeList list;
    EXPECT_TRUE(list.Parse(html));
    return list.ToHtml();
}

// Returns null when the node at i is not an Element, such as a text node, so callers assert before
// using it.
const Element* ElementAt(const NodeList& list, std::size_t i) {
    return dynamic_cast<const Element*>(list.GetAt(i));
}

TEST(HtmlParser, ParagraphWithBoldWordBuildsTheTree) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<p>Some <b>bold</b> text</p>"));
    ASSERT_EQ(list.GetCount(), 1u);
    const Element* p = ElementAt(list, 0);
    ASSERT_NE(p, nullptr);
    // p has no entry in the tag table, so it reports TagUnknown and is told apart only by its
    // stored name.
    EXPECT_EQ(p->GetTagType(), TagUnknown);
    EXPECT_EQ(p->GetTag().name, "p");
    ASSERT_EQ(p->GetChildren().size(), 3u);
    EXPECT_EQ(p->GetChildren()[0]->GetTagType(), TagText);
    EXPECT_EQ(p->GetChildren()[1]->GetTagType(), TagB);
    EXPECT_EQ(p->GetChildren()[2]->GetTagType(), TagText);
    EXPECT_TRUE(p->IsClosedByEndTag());
    // Counts three text nodes: the two around the b plus the one inside it, so the count descends
    // into children.
    EXPECT_EQ(p->CountTextNodes(), 3);
    EXPECT_EQ(list.ToHtml(), "<p>Some <b>bold</b> text</p>");
}

TEST(HtmlParser, TagTableKindsAndHash) {
    struct Case {
        const char* name;
        TagType type;
        bool isEmpty;
    } cases[] = {{"a", TagA, false},
                 {"br", TagBr, true},
                 {"img", TagImg, true},
                 {"!doctype", TagDoctype, true},
                 {"object", TagObject, true},
                 {"pre", TagPre, false},
                 {"frameset", TagFrameset, false},
                 {"ol", TagOl, false},
                 {"p", TagUnknown, false},
                 {"bx", TagUnknown, false}};
    for (const Case& c : cases) {
        // Seeded with the opposite of the expected value, so the check below proves LookupTagType
        // writes isEmpty rather than leaving it as it was.
        bool isEmpty = !c.isEmpty;
        std::uint32_t hash = 0;
        EXPECT_EQ(LookupTagType(c.name, std::strlen(c.name), isEmpty, hash), c.type) << c.name;
        EXPECT_EQ(isEmpty, c.isEmpty) << c.name;
    }
    // byte XOR (hash << 4), bytes signed
    EXPECT_EQ(HashTagName("br", 2), (std::uint32_t('b') << 4) ^ 'r');
    // The single byte 0xE9 is read as a signed char, which is negative and sign-extends to
    // 0xFFFFFFE9; there is no shift because the hash starts at zero.
    EXPECT_EQ(HashTagName("\xE9", 1), 0xFFFFFFE9u);
}

TEST(HtmlParser, WritesBackTable) {
    struct Case {
        const char* input;
        const char* html;
    } cases[] = {
        // attributes are double-quoted, each followed by a blank
        {"<a href='x.html' title=hi>go</a>", "<a href=\"x.html\" title=\"hi\" >go</a>"},
        {"<A HREF=\"x\">go</A>", "<a href=\"x\" >go</a>"},
        {"<img src=a.gif>", "<img src=\"a.gif\" />"},
        {"<br>", "<br/>"},
        {"<br/>", "<br/>"},
        // name without value, and a "/" separating attributes
        {"<td nowrap width=5>x</td>", "<td nowrap=\"\" width=\"5\" >x</td>"},
        {"<a/href=x>go</a>", "<a href=\"x\" >go</a>"},
        // unquoted value ending in "/" is not self-closing
        {"<a href=/dir/>go</a>", "<a href=\"/dir/\" >go</a>"},
        // empty tr and td stay, empty div and b go
        {"<table><tr><td></td></tr></table>", "<table><tr><td></td></tr></table>"},
        {"<div></div>x", "x"},
        {"<b></b>", ""},
        // comments write nothing
        {"a<!-- note <b> -->b", "ab"},
        // unclosed elements are closed when written
        {"<p>one<p>two", "<p>one</p><p>two</p>"},
        {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        // a start tag that merely begins with this element's name does not end it
        {"<b>x<br>y</b>", "<b>x<br/>y</b>"},
        {"<u>x<ul><li>y</li></ul></u>", "<u>x<ul><li>y</li></ul></u>"},
        // stray end tags are skipped, inside and at the top level
        {"<p>a</span>b</p>", "<p>ab</p>"},
        {"</div>x<b>y</b>", "x<b>y</b>"},
        // an end tag of an enclosing element closes the open ones
        {"<div><p>a<b>b</div>c", "<div><p>a<b>b</b></p></div>c"},
        {"<font><b>x</font>y", "<font><b>x</b></font>y"},
        // "<" that opens no tag is text
        {"a < b and 3<4", "a < b and 3<4"},
        {"I <3 it", "I <3 it"},
        // line breaks between tags are skipped inside elements, kept at the top level
        {"<ul>\r\n<li>a</li>\n</ul>\n", "<ul><li>a</li></ul>\n"},
        // raw quotes and brackets in values are written as entities
        {"<a title='say \"hi\" <b>'>x</a>", "<a title=\"say &quot;hi&quot; &lt;b&gt;\" >x</a>"},
        // tag names a browser would not read back as one are not written; content stays
        {"<?xml version=\"1.0\"?><b>x</b>", "<b>x</b>"},
        // nor is a doctype, which has no place in a fragment
        {"<!DOCTYPE html><p>x</p>", "<p>x</p>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.input), c.html) << c.input;
}

TEST(HtmlParser, SkippedElementsNeverEnterTheTree) {
    struct Case {
        const char* input;
        const char* html;
    } cases[] = {
        {"a<script>alert('<b>x</b>')</script>b", "ab"},
        {"a<SCRIPT type=text/javascript>x</ScRiPt >b", "ab"},
        {"a<script>x</ script>b", "ab"},
        {"<p>a<style>p{}</style>b</p>", "<p>ab</p>"},
        {"<meta http-equiv=refresh content=0>x", "x"},
        {"<embed src=x.swf>y", "y"},
        {"<frameset><frame src=a></frameset>z", "z"},
        // an unclosed script hides the rest rather than letting it through
        {"a<script>alert(1)", "a"},
        {"<div><scr<script>ipt>alert(1)</script></div>", "<div>ipt>alert(1)</div>"},
    };
    // Script, style, meta, embed and frameset content is dropped with its tags; in the last case
    // no script element forms from the split name, so only plain text remains inside the div.
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.input), c.html) << c.input;
}

TEST(HtmlParser, TruncatedInputKeepsWhatWasRead) {
    struct Case {
        const char* input;
        const char* html;
    } cases[] = {
        {"<p>Hello <b>wor", "<p>Hello <b>wor</b></p>"},
        {"<p>Hello <b cla", "<p>Hello </p>"},
        {"<p>Hello <a href=\"http://x", "<p>Hello </p>"},
        {"text <!-- cut", "text "},
        {"<div><div><div>", ""},
        {"<p>x</p><", "<p>x</p>&lt;"},
        {"<p>x</p></p", "<p>x</p>"},
        {"<", "&lt;"},
        {"", ""},
    };
    // An element cut inside its start tag is dropped, while one cut in its content keeps the text
    // read and is closed on output; a lone trailing < becomes &lt;, but a partial end tag is
    // dropped.
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.input), c.html) << c.input;
}

TEST(HtmlParser, FailedParseKeepsNothingOldAndParseReplaces) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<b>one</b>"));
    ASSERT_TRUE(list.Parse("<i>two</i>"));
    EXPECT_EQ(list.ToHtml(), "<i>two</i>");
    // A null buffer makes Parse fail, and the check after it shows the tree from the last
    // successful parse is left as it was.
    EXPECT_FALSE(list.Parse(nullptr, 5));
    EXPECT_EQ(list.ToHtml(), "<i>two</i>");
}

TEST(HtmlParser, ElementParseStopsAtAnEndTagAndThrowsInsideAStartTag) {
    {
        Element e;
        std::string text = "</b>";
        Cursor cursor(text.data(), text.size());
        // An end tag gives Element::Parse nothing to build, so it returns false rather than
        // throwing.
        EXPECT_FALSE(e.Parse(cursor));
    }
    {
        Element e;
        std::string text = "<a href=\"x";
        Cursor cursor(text.data(), text.size());
        // Called directly on a start tag cut inside a quoted value, Parse throws instead of
        // returning false.
        EXPECT_THROW(e.Parse(cursor), ParserExeption);
    }
    {
        Element e;
        std::string text = "<a href=\"x\" type=\"application/rss+xml\">";
        Cursor cursor(text.data(), text.size());
        EXPECT_TRUE(e.Parse(cursor));
        ASSERT_NE(e.GetTag().FindAttribute("type"), nullptr);
        // The value keeps its slash and plus sign intact, and FindAttribute returns null for a
        // name the tag does not have.
        EXPECT_EQ(e.GetTag().FindAttribute("type")->value, "application/rss+xml");
        EXPECT_EQ(e.GetTag().FindAttribute("rel"), nullptr);
    }
}

TEST(HtmlParser, DeepNestingIsCapped) {
    std::string deep;
    // Builds 50,000 nested pairs of span and div, far deeper than the cap, with text at the
    // bottom.
    for (int i = 0; i < 100000; ++i)
        deep += (i % 2) ? "<div>" : "<span>";
    deep += "core";
    NodeList list;
    ASSERT_TRUE(list.Parse(deep));
    std::string html = list.ToHtml();
    EXPECT_NE(html.find("core"), std::string::npos);
    EXPECT_NE(list.ToText().find("core"), std::string::npos);
    // Depth of the tree is bounded: count the longest run of opening tags.
    int depth = 0;
    const Node* n = list.GetAt(0);
    // Follows first children only; each level holds its next opening tag as its first child, so
    // this walks the deepest path.
    while (n && n->HasChildren()) {
        ++depth;
        n = static_cast<const Element*>(n)->GetChildren()[0].get();
    }
    // The count includes the top element, so one more than kMaxDepth is accepted.
    EXPECT_LE(depth, Element::kMaxDepth + 1);
}

TEST(HtmlParser, PreKeepsLineBreaksAndItsMarkupIsParsed) {
    NodeList list;
    // Inside pre, line breaks and spaces survive, the script is still dropped and the onclick
    // attribute does not appear in the output.
    ASSERT_TRUE(list.Parse("<pre>a\n  b\n<script>x</script><b onclick=y>c</b></pre>"));
    EXPECT_EQ(list.ToHtml(), "<pre>a\n  b\n<b>c</b></pre>");
    EXPECT_EQ(list.ToText(), "a\n  b\nc");
}

TEST(HtmlParser, PlainTextOfTheTree) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<div>one<br>two</div><ul><li>a</li><li>b &amp; c</li></ul>"));
    // br and the ends of block elements add line breaks to ToText, and entities are left
    // undecoded.
    EXPECT_EQ(list.ToText(), "one\ntwo\na\nb &amp; c\n");
}

TEST(HtmlParser, FilteredHtml) {
    struct Case {
        const char* input;
        bool dropUnwanted;
        bool dropImages;
        const char* html;
    } cases[] = {
        {"<span style=\"color:red\">hi</span>", true, true, "hi"},
        {"<img src=x.gif>", true, true, ""},
        {"<img src=x.gif>", true, false, "<img src=\"x.gif\" />"},
        {"<img src=x.gif>", false, true, ""},
        {"<font color=red><b>x</b></font>", true, false, "<b>x</b>"},
        {"<div align=center><a href=u title=t>x</a></div>", true, false,
         "<div><a href=\"u\" title=\"t\" >x</a></div>"},
        {"<div align=center>x</div>", false, false, "<div align=\"center\" >x</div>"},
        {"<iframe src=u>x</iframe><input name=q><p>y</p>", true, false, "<p>y</p>"},
        {"<table><tr><td><img src=a.png></td></tr></table>", true, true, ""},
        {"<hr size=2>", true, false, "<hr/>"},
    };
    // dropUnwanted removes span and font but keeps their content, strips align and size while
    // keeping href and title, and drops iframe and input; dropImages removes img on its own, and a
    // table left holding nothing goes too.
    for (const Case& c : cases) {
        NodeList list;
        ASSERT_TRUE(list.Parse(c.input));
        EXPECT_EQ(list.ToFilteredHtml(c.dropUnwanted, c.dropImages), c.html) << c.input;
    }
}

TEST(HtmlParser, ResolvesAddressesOfLinksAndImages) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<a href=\"../b.html\"><img src=\"i/x.gif\" alt=\"y\"></a>"
                           "<blockquote cite=\"f.html\">z</blockquote>"));
    // Relative href and src are resolved against the page address, with .. climbing out of dir;
    // the blockquote cite stays relative.
    list.ResolveUrls("http://example.com/dir/page.html");
    EXPECT_EQ(list.ToHtml(), "<a href=\"http://example.com/b.html\" >"
                             "<img src=\"http://example.com/dir/i/x.gif\" alt=\"y\" /></a>"
                             "<blockquote cite=\"f.html\" >z</blockquote>");
}

TEST(HtmlParser, CollectsAndRelocatesImages) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<p><img src=\"http://h/a/pic.jpg\"><img src=\"x.gif\">"
                           "<img src=\"http://h/noimage\"></p>"));
    std::vector<std::string> images;
    // Sources are collected in document order, relative ones as written.
    list.GetAt(0)->CollectImages(images);
    EXPECT_EQ(images,
              (std::vector<std::string>{"http://h/a/pic.jpg", "x.gif", "http://h/noimage"}));
    // Only the absolute address with a file extension is moved: its file name gets the suffix
    // before the extension and goes under the prefix, while the relative and extensionless ones
    // stay.
    list.GetAt(0)->RelocateImages("file:///cache/", "_1");
    EXPECT_EQ(list.ToHtml(), "<p><img src=\"file:///cache/pic_1.jpg\" /><img src=\"x.gif\" />"
                             "<img src=\"http://h/noimage\" /></p>");
}

TEST(HtmlParser, ReplacesFontColour) {
    NodeList list;
    ASSERT_TRUE(list.Parse("a<font size=2>b</font><font color=red>c</font><b>d</b>"));
    // Text not already under a font with a colour is wrapped in a new font tag with the colour
    // unquoted; a font with only a size gains the colour as an attribute, and one with its own
    // colour keeps it while its text is wrapped.
    list.ReplaceFontColor("#112233");
    EXPECT_EQ(list.ToHtml(), "<font color=#112233>a</font>"
                             "<font size=\"2\" color=\"#112233\" >b</font>"
                             "<font color=\"red\" ><font color=#112233>c</font></font>"
                             "<b><font color=#112233>d</font></b>");
    NodeList other;
    ASSERT_TRUE(other.Parse("x"));
    // With false, a bare text node is left unwrapped.
    other.GetAt(0)->ReplaceFontColor("<font color=1>", "</font>", false);
    EXPECT_EQ(other.ToHtml(), "x");
}

TEST(HtmlParser, CopiesChildren) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<div>a<b>b</b></div>"));
    NodeList copy;
    copy.Append(std::make_unique<Text>("old"));
    // CopyChildren replaces the target's contents, so the old text is gone.
    list.GetAt(0)->CopyChildren(copy);
    EXPECT_EQ(copy.ToHtml(), "a<b>b</b>");
    const Element* b = static_cast<const Element*>(copy.GetAt(1));
    // Copies are detached from the source tree and have no parent.
    EXPECT_EQ(b->GetParent(), nullptr);
    // A text node has no children, so copying from it empties the target.
    Text("t").CopyChildren(copy);
    EXPECT_EQ(copy.GetCount(), 0u);
}

TEST(HtmlParser, WritesTheTreeToAFileAsIndentedLines) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<div id=\"m\">a<br><b>b</b><!-- c --></div>"));
    TestSupport::TempDir dir;
    const std::string path = dir.File("tree.txt");
    {
        CFileHandle file;
        ASSERT_TRUE(file.OpenForWrite(path));
        // Indent level 1 starts at one space and each nesting level adds one; every node and end
        // tag takes its own line, and the comment writes nothing.
        ASSERT_TRUE(list.GetAt(0)->WriteToFile(file, 1));
    }
    EXPECT_EQ(TestSupport::ReadFile(path), " <div id=\"m\" >\n"
                                           "  a\n"
                                           "  <br/>\n"
                                           "  <b>\n"
                                           "   b\n"
                                           "  </b>\n"
                                           " </div>\n");
}

TEST(HtmlParser, BuildsASearchPatternFromASample) {
    struct Case {
        const char* sample;
        const char* pattern;
    } cases[] = {
        {"<a href=x>title</a>", "{% param0}{</a>}"},
        {"<tr><td><a href=x>t</a></td><td>date</td></tr>",
         "{<tr}{>}{<td}{>}{% param0}{</a>}{</td>}{<td}{>}{% param1}{</td>}{</tr>}"},
        {"<div>a<br>b</div>", "{<div}{>}{% param0}{<br}{>}{% param1}{</div>}"},
        {"<b>x</b>", "{% param0}"},
        {"<div>&nbsp;<i>x</i></div>", "{<div}{>}{<i>}{% param0}{</i>}{</div>}"},
        {"<p>x</p>", ""},
        {"<span>a<b>b</b></span>", "{<span}{>}{% param0}{</span>}"},
        {"<td>x", "{<td}{>}{% param0}"},
    };
    for (const Case& c : cases) {
        NodeList list;
        ASSERT_TRUE(list.Parse(c.sample));
        PatternState state;
        // One PatternState is shared across all top-level nodes, so parameter numbers keep
        // counting through the whole sample.
        for (const auto& node : list.GetNodes())
            node->BuildPattern(state);
        EXPECT_EQ(state.pattern, c.pattern) << c.sample;
    }
}

} // namespace
