/*
 * Tests the attribute side of the HTML parser and writer. It covers how an attribute string splits
 * into names and values, which attributes the filtering parse keeps, and the checks on addresses,
 * srcset lists and styles. Written() parses markup into a NodeList and writes it back.
 * FindScript() then rereads that output the way a browser tokenizer would and names the first
 * thing able to run script. The hostile table goes through that round trip entry by entry, while
 * the other tables pin exact output for ordinary markup and the yes or no answers of the address
 * and style checks.
 */
#include "foundation/Html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace HTML;

// Parses and writes back in one step. A failed parse is recorded as a test failure, but the
// written text is still returned, so the caller's own expectation also reports what came out.
std::string Written(const std::string& html) {
    NodeList list;
    EXPECT_TRUE(list.Parse(html));
    return list.ToHtml();
}

std::string Lower(const std::string& text) {
    std::string out;
    // Folds ASCII letters byte by byte. The cast to unsigned char keeps bytes above 0x7F from
    // reaching tolower as negative values, which it does not accept.
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads written HTML the way a browser tokenizer would (the writer's form is regular: "<name",
// then name="value" pairs with quotes and brackets escaped, then ">" or "/>") and reports the
// first thing that could run script, or "".
std::string FindScript(const std::string& html) {
    std::size_t i = 0;
    while (i < html.size()) {
        // Each pass of the outer loop handles one tag. When no '<' is left, the rest of the text
        // holds no tag and the result is "".
        std::size_t lt = html.find('<', i);
        if (lt == std::string::npos)
            return "";
        // A '>' inside a double-quoted value does not end the tag, so the scan flips a flag at
        // each '"'. Only double quotes are tracked, matching the written form. For example, in <a
        // title="a>b" > the scan stops at the last '>', not the one inside the value.
        std::size_t gt = lt + 1;
        bool inQuote = false;
        while (gt < html.size() && (inQuote || html[gt] != '>')) {
            if (html[gt] == '"')
                inQuote = !inQuote;
            ++gt;
        }
        // The tag holds everything between the brackets. For a tag left open at the end of the
        // text, gt stops at html.size(), so that tail is still examined and the loop then ends.
        std::string tag = html.substr(lt + 1, gt - lt - 1);
        // The name ends at the first blank, slash or bracket. For img/src=x the name is "img" and
        // the attributes start at "/src=x".
        std::size_t nameEnd = tag.find_first_of(" \t\r\n\f/>");
        std::string name = Lower(tag.substr(0, nameEnd));
        if (name == "script")
            return "script element";
        // Tab, form feed and quote characters inside the raw name are reported on their own,
        // whatever the name is.
        for (char c : tag.substr(0, nameEnd)) {
            if (c == '\t' || c == '\f' || c == '"' || c == '\'')
                return "odd tag name " + name;
        }
        std::vector<Attribute> attributes;
        // A name with no terminator has no attributes. Otherwise the rest is split with keep-all
        // set to true, so that handlers and script addresses are still present to be seen rather
        // than removed before the check.
        if (nameEnd != std::string::npos)
            ParseAttributeString(tag.substr(nameEnd), attributes, true);
        for (const Attribute& a : attributes) {
            // The "on" prefix test is case-sensitive. It relies on the attribute parse lowering
            // names, as SplitsNamesAndValues shows for HREF.
            if (a.name.compare(0, 2, "on") == 0)
                return "handler " + a.name;
            // The value is lowered and every byte at or below 0x20 is removed, so both
            // java<tab>script and " JavaScript" read as "javascript".
            std::string value;
            for (char c : Lower(a.value)) {
                if (static_cast<unsigned char>(c) > 0x20)
                    value += c;
            }
            // Character references are flagged by their mere presence. That way a reference that a
            // browser would read as a letter of one of these words cannot hide the word from this
            // check.
            for (const char* bad :
                 {"script", "expression", "behavior", "binding", "&#", "&colon"}) {
                if (value.find(bad) != std::string::npos)
                    return a.name + "=" + a.value;
            }
        }
        // Scanning resumes after the tag's closing bracket. Text between tags is never inspected,
        // so an escaped &lt;script&gt; in text passes.
        i = gt + 1;
    }
    return "";
}

// In alt='it''s' the value closes at the second quote, giving "it"; the next quote then starts a
// new attribute named "'s'". An attribute with no value, like checked, gets an empty value, and
// blanks around '=' as in "x = y" are accepted. Names are lowered while values keep their case.
TEST(HtmlAttributes, SplitsNamesAndValues) {
    std::vector<Attribute> list;
    ParseAttributeString(" HREF=\"a b\" alt='it''s' w=10 checked  x = y ", list, true);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].name, "href");
    EXPECT_EQ(list[0].value, "a b");
    EXPECT_EQ(list[1].value, "it");
    EXPECT_EQ(list[2].name, "'s'");
    EXPECT_EQ(list[3].name, "w");
    EXPECT_EQ(list[3].value, "10");
    EXPECT_EQ(list[4].name, "checked");
    EXPECT_EQ(list[4].value, "");
    EXPECT_EQ(list[5].name, "x");
    EXPECT_EQ(list[5].value, "y");

    list.clear();
    ParseAttributeString("a=1 =2 b=3", list, true); // a missing name ends the list
    ASSERT_EQ(list.size(), 1u);
    list.clear();
    // An unclosed quote runs to the end of the string; the attribute is kept, not discarded.
    ParseAttributeString("title=\"unclosed", list, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].value, "unclosed");
}

// The third argument chooses between the whole list (true) and the filtered list (false). Of
// class, target, onclick, a javascript href and id, only id passes the filter.
TEST(HtmlAttributes, KeepAllKeepsWhatTheFilterDrops) {
    std::vector<Attribute> all, filtered;
    const char* text = "class=c target=_blank onclick=x href=\"javascript:y\" id=i";
    ParseAttributeString(text, all, true);
    ParseAttributeString(text, filtered, false);
    EXPECT_EQ(all.size(), 5u);
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered[0].name, "id");
}

// Every one of these carries script in some form; none of it may survive a parse and write.
TEST(HtmlAttributes, HostileMarkupLosesItsScript) {
    // The entries hide schemes through case, blanks, control bytes and references. They put
    // addresses in every attribute that loads one, and place handlers after tab, form feed or
    // slash separators. They also use style expressions, behaviors and bindings, split or nested
    // script elements, and quotes or raw text meant to break out of an attribute or element.
    const char* hostile[] = {
        "<a href=\"javascript:alert(1)\">x</a>",
        "<a href=\"JaVaScRiPt:alert(1)\">x</a>",
        "<a href=\" \t\r\n javascript:alert(1)\">x</a>",
        "<a href=\"\x01\x02javascript:alert(1)\">x</a>",
        "<a href=\"java\tscript:alert(1)\">x</a>",
        "<a href=\"java&#x09;script:alert(1)\">x</a>",
        "<a href=\"java&#9script:alert(1)\">x</a>",
        "<a href=\"&#106;avascript:alert(1)\">x</a>",
        "<a href=\"&#0000106&#0000097vascript:alert(1)\">x</a>",
        "<a href=\"&#x6A;&#x61;vascript:alert(1)\">x</a>",
        "<a href=\"javascript&colon;alert(1)\">x</a>",
        "<a href=\"javascript&#58;alert(1)\">x</a>",
        "<a href=\"&Tab;javascript:alert(1)\">x</a>",
        "<a href=\"vbscript:msgbox(1)\">x</a>",
        "<a href=\"VBScript:msgbox(1)\">x</a>",
        "<a href=javascript:alert(1)>x</a>",
        "<a href='javascript:alert(1)'>x</a>",
        "<a/href=javascript:alert(1)>x</a>",
        "<img src=\"javascript:alert(1)\">",
        "<img lowsrc=\"javascript:alert(1)\">",
        "<img dynsrc=\"javascript:alert(1)\">",
        "<table background=\"javascript:alert(1)\"><tr><td>x</td></tr></table>",
        "<form action=\"javascript:alert(1)\"><b>x</b></form>",
        "<button formaction=\"javascript:alert(1)\">x</button>",
        "<object data=\"javascript:alert(1)\">",
        "<video poster=\"javascript:alert(1)\">x</video>",
        "<blockquote cite=\"javascript:alert(1)\">x</blockquote>",
        "<iframe src=\"vbscript:x\">x</iframe>",
        "<link rel=stylesheet href=\"javascript:alert(1)\">",
        "<svg><a xlink:href=\"javascript:alert(1)\">x</a></svg>",
        "<img src=x onerror=alert(1)>",
        "<img src=x ONERROR=alert(1)>",
        "<body onload=alert(1)>x</body>",
        "<div onmouseover=\"alert(1)\">x</div>",
        "<img\tsrc=x\tonerror=alert(1)>",
        "<img\fsrc=x\fonerror=alert(1)>",
        "<img/src=x/onerror=alert(1)>",
        "<img src=x/onerror=alert(1)>",
        "<div style=\"width:expression(alert(1))\">x</div>",
        "<div style=\"width:exp/**/ression(alert(1))\">x</div>",
        "<div style=\"width:\\65xpression(alert(1))\">x</div>",
        "<div style=\"width:&#101;xpression(alert(1))\">x</div>",
        "<div style=\"background:url(javascript:alert(1))\">x</div>",
        "<div style=\"behavior:url(x.htc)\">x</div>",
        "<div style=\"-moz-binding:url(x.xml#y)\">x</div>",
        "<script>alert(1)</script>",
        "<SCRIPT SRC=http://x/y.js></SCRIPT>",
        "<scr<script>ipt>alert(1)</script>",
        "<pre><script>alert(1)</script></pre>",
        "<textarea><a title=\"</textarea><img src=x onerror=alert(1)>\">x</a></textarea>",
        "<a title='x\" onmouseover=\"alert(1)'>x</a>",
        "<a \"onmouseover=alert(1)\">x</a>",
        "<iframe srcdoc=\"&lt;script&gt;alert(1)&lt;/script&gt;\">x</iframe>",
        // text runs that would join into a tag once the stray end tag between them is gone
        "x<</a>script>alert(1)</script>",
        "x<</a>img src=x onerror=alert(1)>",
        "<b>x<</b>script>alert(1)",
    };
    // the checker itself sees script when it is there
    EXPECT_NE(FindScript("<a href=\"java&#115;cript:x\" >y</a>"), "");
    EXPECT_NE(FindScript("<img src=\"x\" onerror=\"y\" />"), "");
    EXPECT_NE(FindScript("a<script>x</script>"), "");
    // The three checks above show that FindScript does flag a reference inside a scheme, a handler
    // and a script element. So an empty result in this loop means the written form is free of
    // them, not that the checker is blind.
    for (const char* h : hostile) {
        std::string out = Written(h);
        std::string problem = FindScript(out);
        EXPECT_EQ(problem, "") << h << " -> " << out;
    }
}

// Each pair is input and exact output. A kept attribute is written as name="value" with a space
// before '>', and img is closed with " />". "javascript" inside a path or a title is not a scheme.
// The last case shows class and target removed while an unquoted href is kept and quoted.
TEST(HtmlAttributes, OrdinaryAttributesSurvive) {
    struct Case {
        const char* input;
        const char* html;
    } cases[] = {
        {"<a href=\"http://x/java script.html\">x</a>",
         "<a href=\"http://x/java script.html\" >x</a>"},
        {"<a href=\"javascript.html\">x</a>", "<a href=\"javascript.html\" >x</a>"},
        {"<a href=\"/notes?on=1\" title=\"JavaScript: the book\">x</a>",
         "<a href=\"/notes?on=1\" title=\"JavaScript: the book\" >x</a>"},
        {"<div style=\"color:red; font-size:10px\">x</div>",
         "<div style=\"color:red; font-size:10px\" >x</div>"},
        {"<img src=\"data:image/png;base64,AAAA\" alt=\"o\">",
         "<img src=\"data:image/png;base64,AAAA\" alt=\"o\" />"},
        {"<a class=c target=_blank href=u>x</a>", "<a href=\"u\" >x</a>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.input), c.html) << c.input;
}

TEST(HtmlAttributes, SchemeAndStyleChecks) {
    EXPECT_TRUE(IsScriptAddress("javascript:x"));
    EXPECT_TRUE(IsScriptAddress("&#x6a;avascript:x"));
    EXPECT_TRUE(IsScriptAddress("\x0e\x1fjavascript:x"));
    EXPECT_TRUE(IsScriptAddress("&#xFF4A;avascript:x")); // fullwidth j
    // A browser reads an out-of-range reference as U+FFFD, which starts a relative address.
    EXPECT_FALSE(IsScriptAddress("&#99999999999999999999;javascript:x"));
    EXPECT_FALSE(IsScriptAddress("http://javascript.example/"));
    EXPECT_TRUE(IsScriptAddress("mhtml:file://C:/x.mht!x.html"));
    EXPECT_TRUE(IsScriptAddress("MS-ITS:x.chm::/a.htm"));
    EXPECT_TRUE(IsScriptAddress("mk:@MSITStore:x.chm::/a.htm"));
    EXPECT_FALSE(IsScriptAddress(""));
    EXPECT_TRUE(IsAddressAttribute("xlink:href"));
    EXPECT_TRUE(IsAddressAttribute("lowsrc"));
    EXPECT_FALSE(IsAddressAttribute("title"));
    EXPECT_TRUE(IsScriptStyle("x:e\\x p\\r\\65 ssion(1)"));
    EXPECT_FALSE(IsScriptStyle("color: blue"));
    EXPECT_TRUE(IsPlainMarkupName("xlink:href"));
    EXPECT_FALSE(IsPlainMarkupName("a\"b"));
    EXPECT_FALSE(IsPlainMarkupName("/href"));
    EXPECT_FALSE(IsPlainMarkupName(""));
}

// Every entry hides the scheme behind a non-ASCII blank, an invisible character, a fullwidth form
// or a soft hyphen. IsScriptAddress and IsUnsafeAddress must both still see each one.
TEST(HtmlAttributes, SchemeTestSeesThroughBlanksOfEveryKind) {
    const char* script[] = {
        "\xC2\xA0javascript:x",                 // no-break space, UTF-8
        "\xA0javascript:x",                     // no-break space, code page
        "\xE3\x80\x80javascript:x",             // ideographic space
        "\xE2\x80\x8B\xE2\x80\x8Cjavascript:x", // zero-width space and non-joiner
        "\xE2\x80\xA9javascript:x",             // paragraph separator
        "\xEF\xBB\xBFjavascript:x",             // byte-order mark
        "\xE1\x9A\x80javascript:x",             // ogham space mark
        "&nbsp;javascript:x",
        "&#xA0;&#x2003;&#x205F;javascript:x",
        "&ZeroWidthSpace;javascript:x",
        "\xEF\xBD\x8A\xEF\xBD\x81vascript:x", // fullwidth "ja"
        "\xEF\xBC\xAA"
        "AVASCRIPT:x",           // fullwidth capital J
        "java\xC2\xADscript:x",  // soft hyphen inside
        "vbscript\xEF\xBC\x9Ax", // fullwidth colon
    };
    for (const char* value : script) {
        EXPECT_TRUE(IsScriptAddress(value)) << value;
        EXPECT_TRUE(IsUnsafeAddress(value, true)) << value;
    }
    // Ordinary addresses pass.
    EXPECT_FALSE(IsScriptAddress("\xC3\xA9javascript.html"));
    // Only what precedes the scheme is skipped: the same blank after an http scheme leaves an http
    // address.
    EXPECT_FALSE(IsScriptAddress("http://example.com/\xE3\x80\x80javascript:x"));
    // Other characters beyond ASCII are passed over too: a charset repair after the filter
    // may turn a code-page letter (here KOI8-R box drawing) into a blank.
    EXPECT_TRUE(IsScriptAddress("\xA1javascript:x"));
    // A lone UTF-8 lead byte with no continuation is skipped in the same way, so the check does
    // not depend on the text being valid UTF-8.
    EXPECT_TRUE(IsScriptAddress("\xC2javascript:x"));
    // IsScriptStyle skips such bytes too, so a keyword split by one is still found.
    EXPECT_TRUE(IsScriptStyle("width:e\xA1xpression(1)"));
}

// The second argument says whether the address belongs to an image. A data address is accepted
// only when it does and the media type is image, in any case and after leading blanks. A data
// address on a link, a bare "data:,", and a data scheme hidden by a reference, an invisible
// character or &colon; are all unsafe. "data" later in a path is no scheme.
TEST(HtmlAttributes, DataAddressesOnlyForImages) {
    struct Case {
        const char* value;
        bool image;
        bool unsafe;
    } cases[] = {
        {"data:image/png;base64,AAAA", true, false},
        {"DATA:IMAGE/GIF;base64,AAAA", true, false},
        {" data:image/svg+xml,<svg/>", true, false},
        {"data:image/png;base64,AAAA", false, true},
        {"data:text/html,<script>x</script>", true, true},
        {"data:,x", true, true},
        {"&#100;ata:text/html,x", true, true},
        {"\xE2\x80\x8B"
         "data:text/html,x",
         true, true},
        {"data&colon;text/html,x", true, true},
        {"data.html", false, false},
        {"http://example.com/data:x", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUnsafeAddress(c.value, c.image), c.unsafe) << c.value << " " << c.image;

    // Each comma-separated candidate is judged as an image address. A data image candidate passes,
    // but a script or non-image data candidate anywhere in the list, even the fifth, makes the
    // whole value unsafe.
    struct SrcsetCase {
        const char* value;
        bool unsafe;
    } srcsets[] = {
        {"a.png", false},
        {"a.png 1x, b.png 2x", false},
        {"a.png 100w,b.png 200w", false},
        {"data:image/png;base64,AA== 1x, b.png 2x", false},
        {"javascript:x", true},
        {"a.png 1x, javascript:x 2x", true},
        {"a.png 1x,javascript:x", true},
        {"a.png,vbscript:x", true},
        {"a.png 1x,\n\tdata:text/html,x 2x", true},
        {"a.png 1x, &#x3000;java&#x200B;script:x 2x", true},
        // a blank inside splits the address for a browser too: "java", then a descriptor
        {"a.png 1x, java&#9;script:x 2x", false},
        {"a.png (x, y) 1x, data:text/html,x", true},
        {"a.png 1x, b.png 2x, c.png 3x, d.png 4x, javascript:x 5x", true},
    };
    for (const SrcsetCase& c : srcsets)
        EXPECT_EQ(IsUnsafeSrcset(c.value), c.unsafe) << c.value;
}

// Resolving relative addresses against a javascript base would turn "x" into a script address. So
// the output must match the unresolved form exactly.
TEST(HtmlAttributes, ResolvingCannotMakeAScriptAddress) {
    NodeList list;
    ASSERT_TRUE(list.Parse("<a href=\"x\">a</a><img src=\"y.gif\">"));
    list.ResolveUrls("javascript:alert(1)//");
    EXPECT_EQ(list.ToHtml(), "<a href=\"x\" >a</a><img src=\"y.gif\" />");
}

} // namespace
