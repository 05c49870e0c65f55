/*
 * Tests the element, attribute and style filtering done by every HTML writer. The shared hostile
 * and covering tables from HostileHtml go through each writer: ToHtml, both settings of
 * ToFilteredHtml's first flag, and FilterHtml with and without a base address. FindScript and
 * FindCovering then reread each output. Other tables pin the exact output for ordinary feed
 * markup, the policy for each element name, whether each attribute is written, and what
 * FilterStyle keeps. Several checks also require that filtering its own output changes nothing.
 */
#include "foundation/Html.h"
#include "foundation/HtmlStyleFilter.h"
#include "tests/support/HostileHtml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace HTML;
using TestSupport::FindScript;

// Passes an empty base address, so this is the form of FilterHtml that the tests use without
// resolving.
std::string Filtered(const std::string& html) {
    return FilterHtml(html, std::string());
}

// Shows the checker flags frames, link and base elements, svg, a srcset data candidate, a data
// address on a link, a style escape and an unterminated tag. The final check shows that an image
// data address and escaped text are not flagged. The tests below rely on an empty result from this
// checker.
TEST(HtmlFilter, TheCheckerSeesScriptWhenItIsThere) {
    for (const char* html :
         {"<img src=\"x\" onerror=\"y\" />", "a<script>x</script>", "<iframe src=\"x\" ></iframe>",
          "<a href=\"&#x3000;java&#x09;script:x\" >y</a>",
          "<a href=\"\xEF\xBD\x8A"
          "avascript:x\" >y</a>",
          "<img src=\"data:text/html,x\" />", "<img srcset=\"a 1x, data:text/html,x 2x\" />",
          "<a href=\"data:image/png,x\" >y</a>", "<div style=\"w:e\\78pression(1)\" >x</div>",
          "<link href=\"x\" />", "<base href=\"x\" />", "<svg><a>x</a></svg>", "<p>x<img src=x"}) {
        EXPECT_NE(FindScript(html), "") << html;
    }
    EXPECT_EQ(FindScript("<p>a &lt; b <img src=\"data:image/png;base64,AA\" alt=\"x\" /></p>"), "");
}

// The table of hostile markup, through every writer and with or without resolving: nothing
// that runs script or loads another document comes out.
TEST(HtmlFilter, HostileVectorsLoseTheirScriptInEveryWriter) {
    for (const auto& v : TestSupport::HostileVectors()) {
        const std::string markup = v.markup;
        // Each vector is tried alone, inside a paragraph with text around it, and followed by a
        // sibling. This also exercises a vector that leaves an element open or would swallow the
        // markup after it.
        for (const std::string& input :
             {markup, "<p>a " + markup + " b</p>", markup + "<p>tail</p>"}) {
            NodeList list;
            ASSERT_TRUE(list.Parse(input));
            EXPECT_EQ(FindScript(list.ToHtml()), "") << v.kind << ": " << input;
            // Both settings of ToFilteredHtml's first flag are covered, with the second left
            // false.
            EXPECT_EQ(FindScript(list.ToFilteredHtml(true, false)), "") << input;
            EXPECT_EQ(FindScript(list.ToFilteredHtml(false, false)), "") << input;
            EXPECT_EQ(FindScript(Filtered(input)), "") << input;
            // A base address makes relative addresses resolve, so resolved output is checked as
            // well. It is then fed back through the non-resolving filter for the fixed-point check
            // below.
            const std::string resolved = FilterHtml(input, "http://example.com/dir/page.html");
            EXPECT_EQ(FindScript(resolved), "") << input << " -> " << resolved;
            // Written once, the result reads back to itself.
            EXPECT_EQ(Filtered(resolved), resolved) << input;
        }
    }
}

// Dropped elements must end where their markup ends: at a self-closing slash, at their end tag,
// or, with neither, holding nothing. Text and bold markup after them then survive. Without this, a
// stray frame would take the rest of an item with it.
TEST(HtmlFilter, FramesAndObjectsDoNotSwallowTheMarkupAfterThem) {
    struct Case {
        const char* input;
        const char* html;
    } cases[] = {
        {"<iframe src=http://x/>after <b>bold</b>", "after <b>bold</b>"},
        {"<iframe src=\"http://x/\"/>after <b>bold</b>", "after <b>bold</b>"},
        {"<iframe src=\"http://x/\" / >after", "after"},
        {"<iframe src=x/>a<iframe src=y></iframe>b", "ab"},
        // without an end tag there is no fallback to read past
        {"<iframe src=x>after <b>bold</b>", "after <b>bold</b>"},
        {"<IFRAME src=x>fallback</IFRAME >after", "after"},
        {"<object data=x.swf><param name=a value=b><p>fallback</p></object>after", "after"},
        {"<object data=x.swf>after", "after"},
        {"<applet code=X><b>fallback</b></applet><i>after</i>", "<i>after</i>"},
        {"<video src=x><p>fallback</p></video>after", "after"},
        {"<svg><circle r=1/></svg>after", "after"},
        {"<noembed>fallback</noembed><noframes>fallback</noframes>after", "after"},
        // void elements outside the tag table hold nothing
        {"<base href=http://x/>after <b>bold</b>", "after <b>bold</b>"},
        {"<p>a<param name=x>b</p>", "<p>ab</p>"},
        {"<table><colgroup><col width=10><col></colgroup><tr><td>x</td></tr></table>",
         "<table><colgroup><col width=\"10\" /><col/></colgroup><tr><td>x</td></tr></table>"},
        {"<link rel=stylesheet href=s.css><meta charset=utf-8>after", "after"},
        // forms and their controls: the text stays, the controls go
        {"<form action=x>Name <input name=q><button>go</button></form>", "Name go"},
        {"<select><option>a<option>b</select>after", "after"},
        {"<custom-box><o:p>text</o:p></custom-box>", "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(c.input), c.html) << c.input;
}

// Every entry is already in written form, with a space before '>' after attributes and " />" or
// "/>" for void elements. It must come through byte for byte, which shows both that the markup is
// kept and that this form is a fixed point of the writer.
TEST(HtmlFilter, WhatFeedsUseForTextLinksImagesAndTablesSurvives) {
    const char* kept[] = {
        "<p>Some <b>bold</b>, <i>italic</i>, <em>em</em> and <strong>strong</strong> text</p>",
        "<h2 id=\"s1\" >Heading</h2><blockquote cite=\"http://example.com/q\" >quote</blockquote>",
        "<a href=\"http://example.com/a?b=1&amp;c=2\" title=\"t\" name=\"n\" >link</a>",
        "<img src=\"http://example.com/i.png\" alt=\"pic\" width=\"10\" height=\"20\" "
        "srcset=\"http://example.com/i2.png 2x\" />",
        "<img src=\"data:image/png;base64,iVBORw0KGgo=\" alt=\"inline\" />",
        "<table border=\"1\" cellpadding=\"2\" ><thead><tr><th colspan=\"2\" >h</th></tr>"
        "</thead><tbody><tr><td align=\"right\" >1</td><td>2</td></tr></tbody></table>",
        "<ul><li>a</li><li>b</li></ul><ol start=\"3\" ><li>c</li></ol>",
        "<dl><dt>term</dt><dd>definition</dd></dl>",
        "<pre><code>int x = 1 &lt; 2;</code></pre>",
        "<figure><img src=\"http://example.com/f.jpg\" /><figcaption>cap</figcaption></figure>",
        "<p>x<sup>2</sup> H<sub>2</sub>O <del>old</del> <ins>new</ins> <small>s</small></p>",
        "<div style=\"color:red; font-size:10px\" >styled</div>",
        "<p>a<br/>b</p><hr/><center>c</center>",
    };
    for (const char* html : kept)
        EXPECT_EQ(Filtered(html), html);
    // font and span stay in the full writer; unknown elements lose only their tags
    EXPECT_EQ(Filtered("<font color=red face=Arial>x</font><span lang=en>y</span>"),
              "<font color=\"red\" face=\"Arial\" >x</font><span lang=\"en\" >y</span>");
    // html and body are unwrapped while article is written, so the document wrapper disappears but
    // the content keeps its structure.
    EXPECT_EQ(Filtered("<html><body><article><p>x</p></article></body></html>"),
              "<article><p>x</p></article>");
}

// PolicyOf maps a tag name to one of three policies: Write, Drop (element and content), or Unwrap
// (content only). Names on no list, such as zzz, aa, x-custom and o:p, unwrap, as does a "?xml"
// declaration, while "!doctype" and "xml" are dropped. Form and noscript unwrap, so their text
// stays.
TEST(HtmlFilter, ElementAndAttributeLists) {
    struct ElementCase {
        const char* name;
        ElementPolicy policy;
    } elements[] = {
        {"p", ElementPolicy::Write},         {"a", ElementPolicy::Write},
        {"img", ElementPolicy::Write},       {"table", ElementPolicy::Write},
        {"th", ElementPolicy::Write},        {"blockquote", ElementPolicy::Write},
        {"wbr", ElementPolicy::Write},       {"abbr", ElementPolicy::Write},
        {"iframe", ElementPolicy::Drop},     {"frame", ElementPolicy::Drop},
        {"object", ElementPolicy::Drop},     {"applet", ElementPolicy::Drop},
        {"embed", ElementPolicy::Drop},      {"base", ElementPolicy::Drop},
        {"link", ElementPolicy::Drop},       {"meta", ElementPolicy::Drop},
        {"script", ElementPolicy::Drop},     {"style", ElementPolicy::Drop},
        {"svg", ElementPolicy::Drop},        {"math", ElementPolicy::Drop},
        {"input", ElementPolicy::Drop},      {"textarea", ElementPolicy::Drop},
        {"!doctype", ElementPolicy::Drop},   {"xml", ElementPolicy::Drop},
        {"form", ElementPolicy::Unwrap},     {"noscript", ElementPolicy::Unwrap},
        {"html", ElementPolicy::Unwrap},     {"o:p", ElementPolicy::Unwrap},
        {"x-custom", ElementPolicy::Unwrap}, {"?xml", ElementPolicy::Unwrap},
        {"zzz", ElementPolicy::Unwrap},      {"aa", ElementPolicy::Unwrap},
    };
    for (const ElementCase& c : elements) {
        Tag tag;
        tag.SetName(c.name);
        EXPECT_EQ(PolicyOf(tag), c.policy) << c.name;
    }

    // IsWrittenAttribute depends on element, name and value together. href is written only on a,
    // src only on img, and cite only on blockquote. A data address passes only on img, and a
    // srcset passes only when every candidate does. class, target, data-x, usemap, background,
    // xmlns and handlers are refused. A title may mention "javascript:" because it is not an
    // address.
    struct AttributeCase {
        const char* element;
        const char* name;
        const char* value;
        bool written;
    } attributes[] = {
        {"a", "href", "http://x/", true},
        {"a", "href", "javascript:x", false},
        {"a", "href", "data:image/png,x", false},
        {"img", "src", "data:image/png,x", true},
        {"img", "src", "data:text/html,x", false},
        {"img", "href", "http://x/", false},
        {"p", "href", "http://x/", false},
        {"div", "src", "http://x/", false},
        {"img", "srcset", "a.png 1x, b.png 2x", true},
        {"img", "srcset", "a.png 1x, javascript:x 2x", false},
        {"blockquote", "cite", "http://x/", true},
        {"div", "cite", "http://x/", false},
        {"td", "colspan", "2", true},
        {"p", "title", "javascript: the book", true},
        {"p", "style", "color:red", true},
        {"p", "style", "width:expression(1)", false},
        {"p", "onclick", "x", false},
        {"a", "target", "_blank", false},
        {"p", "class", "c", false},
        {"p", "data-x", "1", false},
        {"img", "usemap", "#m", false},
        {"td", "background", "http://x/i.gif", false},
        {"p", "xmlns", "http://www.w3.org/1999/xhtml", false},
    };
    for (const AttributeCase& c : attributes) {
        Tag tag;
        tag.SetName(c.element);
        Attribute attribute{c.name, c.value};
        EXPECT_EQ(IsWrittenAttribute(tag, attribute), c.written) << c.element << " " << c.name;
    }
}

// A feed's link with position, stacking, a page-sized box and a remote background covered the
// whole preview. Every writer keeps only the declarations that shape text.
TEST(HtmlFilter, StylesThatCoverHideOrLoadImagesAreDropped) {
    // Each covering vector is parsed once and written four ways. Besides the checks of
    // FindCovering and FindScript, no output may contain "url" at all, so no kept style can load
    // anything.
    for (const auto& v : TestSupport::CoveringVectors()) {
        const std::string markup = v.markup;
        NodeList list;
        ASSERT_TRUE(list.Parse(markup));
        for (const std::string& html :
             {list.ToHtml(), list.ToFilteredHtml(true, false), Filtered(markup),
              FilterHtml(markup, "http://example.com/dir/page.html")}) {
            EXPECT_EQ(TestSupport::FindCovering(html), "")
                << v.kind << ": " << markup << " -> " << html;
            EXPECT_EQ(FindScript(html), "") << markup;
            EXPECT_EQ(html.find("url"), std::string::npos) << html;
        }
    }
    // The checker does see what the raw vectors do.
    for (const auto& v : TestSupport::CoveringVectors())
        EXPECT_NE(TestSupport::FindCovering(v.markup), "") << v.markup;
}

// FilterStyle lowers property names, writes each kept declaration as name:value joined by "; ",
// and drops !important. A declaration goes whole when its property positions or sizes the box,
// when a length is out of bounds (margin:-20px, font-size:1000px, 10%, 10vw), or when its value
// holds a url, an escape, a reference, a comment or markup. A quote left open, or holding a
// semicolon, leaves nothing.
TEST(HtmlFilter, StylesKeepWhatShapesText) {
    struct Case {
        const char* style;
        const char* kept;
    } cases[] = {
        {"color:red; font-size:10px", "color:red; font-size:10px"},
        {"COLOR: #ff0000 ;Font-Weight:bold", "color:#ff0000; font-weight:bold"},
        {"font-family: 'Times New Roman', serif; font-style: italic",
         "font-family:'Times New Roman', serif; font-style:italic"},
        {"font: bold 12px/1.5 Georgia", "font:bold 12px/1.5 Georgia"},
        {"text-align:center;margin:0 0 1em 2px;padding:4px", "text-align:center; "
                                                             "margin:0 0 1em 2px; padding:4px"},
        {"background-color:rgb(240, 240, 240); border:1px solid #ccc",
         "background-color:rgb(240, 240, 240); border:1px solid #ccc"},
        {"line-height:1.4; text-decoration:underline; vertical-align:super",
         "line-height:1.4; text-decoration:underline; vertical-align:super"},
        {"font-size:120%; color:red !important", "font-size:120%; color:red"},
        {"list-style-type:square; white-space:pre-wrap", "list-style-type:square; "
                                                         "white-space:pre-wrap"},
        // what is not text shaping goes, the rest stays
        {"position:absolute; color:blue; z-index:5", "color:blue"},
        {"width:100%; height:100%; font-weight:700", "font-weight:700"},
        {"color:blue; background:url(http://x/i.png)", "color:blue"},
        {"margin:-20px; padding:300px; font-size:1000px; color:green", "color:green"},
        {"margin:10%; text-indent:2em", "text-indent:2em"},
        {"font-size:10vw; letter-spacing:1px", "letter-spacing:1px"},
        {"color:re\\64; color:&#114;ed; color:/**/red; color:<b>", ""},
        {"font-family:\"x;y\"", ""},
        {"font-family:\"x", ""},
        {";;;:;color", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterStyle(c.style), c.kept) << c.style;
        // Filtered once, a style stays as it is.
        EXPECT_EQ(FilterStyle(FilterStyle(c.style)), FilterStyle(c.style)) << c.style;
    }
    // An element whose style keeps nothing is written without the attribute.
    EXPECT_EQ(Filtered("<p style=\"position:fixed\">x</p>"), "<p>x</p>");
}

// Nothing of an item reaches beyond its own box: a line never holds a font larger than its
// height, padding and borders stay thin, and on an element within a line (where they are
// painted over the lines around it) they are kept on the left and right only.
TEST(HtmlFilter, StylesKeepEveryElementInItsOwnBox) {
    // On the inline span, padding:0 8px goes because it also sets top and bottom, while
    // border-left stays. On a div, 8px padding and a 4px border stay but 9px and 5px go. Unitless
    // lengths meet the same limits. A font-size of 3em stays but 3.1em goes, and 300% stays. Of
    // the line heights, 1, 2em and 150% are dropped while 1.5 stays, and a font shorthand with 1px
    // or 0 as its line height is dropped entirely.
    struct Case {
        const char* markup;
        const char* written;
    } cases[] = {
        // the link that covered the preview: huge font, huge padding, black background
        {"<a href=\"http://x/\" style=\"font-size:12em; padding:12em; background:black\">x</a>",
         "<a href=\"http://x/\" style=\"background:black\" >x</a>"},
        {"<span style=\"font-size:3em; padding:0 8px; border-left:4px solid red\">x</span>",
         "<span style=\"font-size:3em; border-left:4px solid red\" >x</span>"},
        {"<span style=\"padding-top:2px; border-bottom:1px solid; border-top-width:1px\">x</span>",
         "<span>x</span>"},
        {"<b style=\"padding-left:4px; padding-right:4px; border-right:thin dotted\">x</b>",
         "<b style=\"padding-left:4px; padding-right:4px; border-right:thin dotted\" >x</b>"},
        // blocks move what follows them: thin padding and borders on every side
        {"<div style=\"padding:8px; border:4px solid #ccc\">x</div>",
         "<div style=\"padding:8px; border:4px solid #ccc\" >x</div>"},
        {"<div style=\"padding:9px; border:5px solid #ccc; border-top-width:1em\">x</div>",
         "<div>x</div>"},
        // a page without a doctype reads unitless lengths as pixels: the same limits
        {"<div style=\"padding:12; border:12 solid; border-width:5; padding-top:9\">x</div>",
         "<div>x</div>"},
        {"<div style=\"padding:8; border:4 solid #ccc; border-left-width:0; margin:12\">x</div>",
         "<div style=\"padding:8; border:4 solid #ccc; border-left-width:0; margin:12\" >x</div>"},
        {"<b style=\"padding-left:9; padding-right:8.5; border-right-width:4.5\">x</b>",
         "<b>x</b>"},
        {"<span style=\"padding-left:8; border-right:4 dotted; font-size:12\">x</span>",
         "<span style=\"padding-left:8; border-right:4 dotted; font-size:12\" >x</span>"},
        {"<p style=\"font-size:48px; font-size:36pt; font-size:300%; font-size:3.1em\">x</p>",
         "<p style=\"font-size:48px; font-size:36pt; font-size:300%\" >x</p>"},
        // line heights: factors that hold the letters, never lengths or less than the font
        {"<div style=\"line-height:1px\"><span style=\"font-size:3em\">x</span></div>",
         "<div><span style=\"font-size:3em\" >x</span></div>"},
        {"<p style=\"line-height:1; line-height:2em; line-height:150%; line-height:1.5\">x</p>",
         "<p style=\"line-height:1.5\" >x</p>"},
        {"<p style=\"font:12px/1px serif; font:bold 3em/0 serif; font:12px/normal serif\">x</p>",
         "<p style=\"font:12px/normal serif\" >x</p>"},
        {"<p style=\"font:italic 4em serif; font: 2em Georgia\">x</p>",
         "<p style=\"font:2em Georgia\" >x</p>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(c.markup), c.written) << c.markup;
}

} // namespace
