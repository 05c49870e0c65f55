// The blog editor's pure rules: the insertion dialogs' HTML, the Blog Settings dialog's
// defaults and checks, the posted content and its code page, and the reply item.
#include "blog/BlogContent.h"
#include "blog/BlogSettingsRules.h"
#include "blog/InsertHtml.h"
#include "blog/ReplyItem.h"

#include <gtest/gtest.h>

namespace {

// Only the URL decides whether a tag is built: an empty URL gives no tag even with a title. The
// title attribute appears only when the title is non-empty. The third field adds target="_blank"
// at 1 and leaves it out at both 0 and -1. Quotes, angle brackets and ampersands become entities,
// so typed text cannot close its attribute.
TEST(InsertHtml, LinkTag) {
    struct Case {
        LinkFields fields;
        const char* html;
    } cases[] = {
        {{"", "t", 1}, ""},
        {{"http://a/", "", -1}, "<a href=\"http://a/\">"},
        {{"http://a/", "", 0}, "<a href=\"http://a/\">"},
        {{"http://a/", "Home", 1}, "<a href=\"http://a/\" title=\"Home\" target=\"_blank\">"},
        // A quote typed into a field stays inside its attribute.
        {{"http://a/?q=\"x\" onclick=\"y", "a<b>&\"c", -1},
         "<a href=\"http://a/?q=&quot;x&quot; onclick=&quot;y\" "
         "title=\"a&lt;b&gt;&amp;&quot;c\">"},
    };
    // The URL streamed into a failure names the case; the first case's empty URL prints as
    // nothing.
    for (const Case& c : cases)
        EXPECT_EQ(c.html, BuildLinkTag(c.fields)) << c.fields.url;
}

// The title is escaped as element content inside an anchor to the URL. With an empty title, the
// URL doubles as the link text and is escaped in both places. With an empty URL, no anchor is
// built and only the escaped title remains.
TEST(InsertHtml, ItemPostBodyLinksTheTitle) {
    EXPECT_EQ("<a href=\"http://a/1\">News &amp; views</a>",
              BuildItemPostBody("News & views", "http://a/1"));
    EXPECT_EQ("<a href=\"http://a/?x=&quot;\">http://a/?x=&quot;</a>",
              BuildItemPostBody("", "http://a/?x=\""));
    EXPECT_EQ("&lt;b&gt;Plain", BuildItemPostBody("<b>Plain", ""));
}

TEST(InsertHtml, TableTakesRowsFromRowsAndCellsFromColumns) {
    TableFields f;
    f.rows = "2";
    f.columns = "3";
    // With 2 rows and 3 columns, the result holds 2 tr elements of 3 cells each, and every cell
    // carries the same placeholder text.
    EXPECT_EQ("<table><tr><td>Some text...</td><td>Some text...</td><td>Some text...</td></tr>"
              "<tr><td>Some text...</td><td>Some text...</td><td>Some text...</td></tr></table>",
              BuildTableHtml(f));
    // The fields are assigned as border, width, padding, spacing, yet the tag lists width before
    // border, so the attribute order comes from the builder. The quote in spacing is escaped.
    f.rows = "1";
    f.columns = "1";
    f.border = "1";
    f.width = "100%";
    f.padding = "2";
    f.spacing = "\"3";
    EXPECT_EQ("<table width=\"100%\" border=\"1\" cellpadding=\"2\" cellspacing=\"&quot;3\">"
              "<tr><td>Some text...</td></tr></table>",
              BuildTableHtml(f));
}

// An empty result means the builder refused. Rows up to 1000 and columns up to 100 are accepted,
// and one more of either is refused. Negative or empty counts are refused too. 0 by 0 still
// returns non-empty text.
TEST(InsertHtml, TableLimits) {
    struct Case {
        const char* rows;
        const char* columns;
        bool built;
    } cases[] = {
        {"1000", "1", true}, {"1001", "1", false}, {"1", "100", true}, {"1", "101", false},
        {"-1", "1", false},  {"", "1", false},     {"1", "", false},   {"0", "0", true},
    };
    for (const Case& c : cases) {
        // A fresh TableFields per case leaves width, border and the rest unset, so only the two
        // counts decide.
        TableFields f;
        f.rows = c.rows;
        f.columns = c.columns;
        EXPECT_EQ(c.built, !BuildTableHtml(f).empty()) << c.rows << " x " << c.columns;
    }
}

// Attributes come out in a fixed order: src, alt, border, hspace, vspace, align. With only a
// source set, none of the others appear. The align value is an index: 6 gives AbsMiddle and 0
// gives Left, while 7 leaves the attribute out and -1 gets a null name.
TEST(InsertHtml, ImageTag) {
    ImageFields f;
    f.source = "pic.png";
    EXPECT_EQ("<img src=\"pic.png\"/>", BuildImageTag(f));
    f.alt = "A \"cat\"";
    f.border = "0";
    f.hspace = "4";
    f.vspace = "5";
    f.align = 6;
    EXPECT_EQ("<img src=\"pic.png\" alt=\"A &quot;cat&quot;\" border=\"0\" hspace=\"4\" "
              "vspace=\"5\" align=\"AbsMiddle\"/>",
              BuildImageTag(f));
    f.align = 7;
    EXPECT_EQ(std::string::npos, BuildImageTag(f).find("align"));
    EXPECT_STREQ("Left", ImageAlignName(0));
    EXPECT_EQ(nullptr, ImageAlignName(-1));
}

// For Blogger and Movable Type, ApplyBlogServiceDefaults replaces an empty host or page, or one
// still holding the other service's values, and enables both fields. For Blogger, a page of
// "/yourpath" is replaced as well, while "my.host" and "/mine" stay as typed. For any other
// service shown, the values stay as typed and both fields are disabled.
TEST(BlogSettingsRules, ServiceDefaults) {
    struct Case {
        const char* service;
        const char* host;
        const char* page;
        const char* wantHost;
        const char* wantPage;
        bool enabled;
    } cases[] = {
        {"Blogger", "", "", kBloggerDefaultHost, "/api/RPC2", true},
        {"Blogger", kMovableTypeExampleHost, kMovableTypeExamplePage, kBloggerDefaultHost,
         "/api/RPC2", true},
        {"Blogger", "my.host", "/yourpath", "my.host", "/api/RPC2", true},
        {"Blogger", "my.host", "/mine", "my.host", "/mine", true},
        {"Movable Type", "", "", kMovableTypeExampleHost, kMovableTypeExamplePage, true},
        {"Movable Type", kBloggerDefaultHost, "/api/RPC2", kMovableTypeExampleHost,
         kMovableTypeExamplePage, true},
        {"Movable Type", "mt.host", "/mt.cgi", "mt.host", "/mt.cgi", true},
        {"LiveJournal", "", "/x", "", "/x", false},
    };
    for (const Case& c : cases) {
        // A fresh form per case means only service, host and page differ from the defaults.
        BlogSettingsForm form;
        form.service = c.service;
        form.host = c.host;
        form.page = c.page;
        ApplyBlogServiceDefaults(form);
        EXPECT_EQ(c.wantHost, form.host) << c.service << " " << c.host;
        EXPECT_EQ(c.wantPage, form.page) << c.service << " " << c.page;
        EXPECT_EQ(c.enabled, form.hostEnabled);
        EXPECT_EQ(c.enabled, form.pageEnabled);
    }
}

// An unrecognised tool string loads as index 1 and an unrecognised service as an empty selection,
// with the account and host fields disabled. An empty tool loads as index 0. Movable Type enables
// the account fields and shows its example host.
TEST(BlogSettingsRules, OpeningShowsToolAndService) {
    CSettings::Blogger stored;
    stored.tool = "Something";
    stored.service = "Unknown";
    BlogSettingsForm form = LoadBlogSettingsForm(stored);
    EXPECT_EQ(1, form.tool);
    EXPECT_EQ("", form.service);
    EXPECT_FALSE(form.accountEnabled);
    EXPECT_FALSE(form.hostEnabled);
    stored.tool = "";
    stored.service = "Movable Type";
    form = LoadBlogSettingsForm(stored);
    EXPECT_EQ(0, form.tool);
    EXPECT_TRUE(form.accountEnabled);
    EXPECT_EQ(kMovableTypeExampleHost, form.host);
}

// The form carries over from step to step, so each step adds one field to those set before.
// SaveBlogSettingsForm reports through failed the number of the first check that fails, or 0, and
// returns true only for 0. Setting the example host or page leaves the same number, so those count
// as not filled in.
TEST(BlogSettingsRules, OkChecksInOrder) {
    BlogSettingsForm form;
    struct Step {
        void (*change)(BlogSettingsForm&);
        int failed;
    } steps[] = {
        {[](BlogSettingsForm&) {}, 394},
        {[](BlogSettingsForm& f) { f.service = "Movable Type"; }, 395},
        {[](BlogSettingsForm& f) { f.user = "me"; }, 396},
        {[](BlogSettingsForm& f) { f.password = "pw"; }, 397},
        {[](BlogSettingsForm& f) { f.host = kMovableTypeExampleHost; }, 397},
        {[](BlogSettingsForm& f) { f.host = "mt.host"; }, 398},
        {[](BlogSettingsForm& f) { f.page = kMovableTypeExamplePage; }, 398},
        {[](BlogSettingsForm& f) { f.page = "/mt.cgi"; }, 0},
    };
    // One stored record receives every attempt. Its tool already reads "built in" after saves that
    // fail a check.
    CSettings::Blogger stored;
    for (const Step& s : steps) {
        s.change(form);
        // Presetting -1 makes a save that never writes failed miss every expectation, including
        // the final 0.
        int failed = -1;
        EXPECT_EQ(s.failed == 0, SaveBlogSettingsForm(form, stored, failed));
        EXPECT_EQ(s.failed, failed);
        EXPECT_EQ("built in", stored.tool);
    }
    // After the last, successful save, the record holds the form's service and host, counts as
    // complete, and lets categories apply.
    EXPECT_EQ("Movable Type", stored.service);
    EXPECT_EQ("mt.host", stored.host);
    EXPECT_TRUE(BlogSettingsComplete(stored));
    EXPECT_TRUE(BlogCategoriesApply(stored));
}

// Form tool 1 is stored as "w.Bloggar". The stored user and password survive although the form's
// user was changed. The record counts as complete with no service set, yet categories do not apply
// to it.
TEST(BlogSettingsRules, BloggarKeepsTheAccount) {
    CSettings::Blogger stored;
    stored.tool = "built in";
    stored.user = "kept";
    stored.password = "secret";
    BlogSettingsForm form = LoadBlogSettingsForm(stored);
    form.tool = 1;
    form.user = "changed";
    int failed = -1;
    EXPECT_TRUE(SaveBlogSettingsForm(form, stored, failed));
    EXPECT_EQ("w.Bloggar", stored.tool);
    EXPECT_EQ("kept", stored.user);
    EXPECT_EQ("secret", stored.password);
    EXPECT_TRUE(BlogSettingsComplete(stored));
    EXPECT_FALSE(BlogCategoriesApply(stored));
}

// Blogger and LiveJournal need user and password only, while Movable Type also needs host and
// page. An empty service is incomplete here even with every other field filled.
TEST(BlogSettingsRules, Completeness) {
    struct Case {
        const char* service;
        const char* host;
        const char* page;
        const char* user;
        const char* password;
        bool complete;
    } cases[] = {
        {"Blogger", "", "", "u", "p", true},         {"Blogger", "h", "/p", "", "p", false},
        {"LiveJournal", "", "", "u", "p", true},     {"LiveJournal", "", "", "u", "", false},
        {"Movable Type", "h", "/p", "u", "p", true}, {"Movable Type", "", "/p", "u", "p", false},
        {"Movable Type", "h", "", "u", "p", false},  {"", "h", "/p", "u", "p", false},
    };
    for (const Case& c : cases) {
        CSettings::Blogger s;
        // The built-in tool matters: with "w.Bloggar" an empty service still counted as complete
        // above.
        s.tool = "built in";
        s.service = c.service;
        s.host = c.host;
        s.page = c.page;
        s.user = c.user;
        s.password = c.password;
        EXPECT_EQ(c.complete, BlogSettingsComplete(s)) << c.service << c.host << c.user;
    }
}

// With an empty title, the content is the body alone. With a title, an escaped title element
// follows the body, and the body itself, "]]>" included, passes through unchanged. The journal
// subject is only escaped, and empty stays empty.
TEST(BlogContent, BloggerContentAndSubject) {
    EXPECT_EQ("<p>body</p>", BuildBloggerContent("", "<p>body</p>"));
    EXPECT_EQ("<p>b]]>x</p><title>a &lt;b&gt; &amp; &quot;c&quot;</title>",
              BuildBloggerContent("a <b> & \"c\"", "<p>b]]>x</p>"));
    EXPECT_EQ("", BuildJournalSubject(""));
    EXPECT_EQ("1 &lt; 2", BuildJournalSubject("1 < 2"));
}

// Each text is converted once from the form it is held in, whatever the encoding setting:
// the account from the system's code page (Windows-1252 here), the entry kept as UTF-8, the
// service's texts to the system's code page for a message box.
TEST(BlogContent, EachTextFromWhereItIsHeld) {
    // AccountText reads its bytes as the system code page, so each high byte becomes a longer
    // UTF-8 sequence. EntryText returns valid UTF-8 byte for byte.
    EXPECT_EQ("Zo\xC3\xA9 \xE2\x82\xAC", AccountText("Zo\xE9 \x80"));
    EXPECT_EQ("\xD0\x96\xD1\x83\xD0\xBA \xC3\xA9", EntryText("\xD0\x96\xD1\x83\xD0\xBA \xC3\xA9"));
    // A byte that is no UTF-8 is a replacement character, never another letter.
    EXPECT_EQ("Zo\xEF\xBF\xBD", EntryText("Zo\xE9"));
    // MessageText converts UTF-8 back to the code page. A character the code page lacks becomes
    // one substitute character rather than its raw bytes.
    EXPECT_EQ("Caf\xE9 \x80", MessageText("Caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ("x x", MessageText("x\xD0\x96x"));
}

TEST(ReplyItem, PartsAndEscaping) {
    // The empty item carries no namespace declaration, while the full one declares dc on the item
    // itself. The title gains "RE: ". The fields map in order to creator, author, link and
    // description, each escaped.
    EXPECT_EQ("<item></item>", BuildReplyItem("", ReplyFields{}));
    ReplyFields f{"Ann <admin>", "a&b@x", "http://x/?a=1&b=2", "1 < 2 & \"q\""};
    EXPECT_EQ("<item xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><title>RE: T &amp; U</title>"
              "<author>a&amp;b@x</author><dc:creator>Ann "
              "&lt;admin&gt;</dc:creator><link>http://x/?a=1&amp;b=2</link>"
              "<description>1 &lt; 2 &amp; &quot;q&quot;</description></item>",
              BuildReplyItem("T & U", f));
}

} // namespace

#include "blog/ClipboardLocale.h"
#include "blog/HtmlKeywords.h"

#include <set>
#include <sstream>

namespace {

// The cases give a nonzero result, always the same value, when either the system or the user
// language is among those listed. A user language of 0 leaves the system language to decide.
TEST(ClipboardLocale, CyrillicSystemOrUserLanguage) {
    struct Case {
        unsigned system;
        unsigned user;
        std::uint32_t locale;
    } cases[] = {
        {0x409, 0x409, 0}, {0x419, 0x409, 0x419}, {0x409, 0x422, 0x419}, {0x402, 0, 0x419},
        {0x423, 0, 0x419}, {0xC1A, 0x409, 0x419}, {0x81A, 0x409, 0}, // Serbian, Latin
        {0x407, 0x40C, 0},
    };
    // std::hex prints the failing system language the way the cases write it.
    for (const Case& c : cases)
        EXPECT_EQ(c.locale, ClipboardLocaleFor(c.system, c.user)) << std::hex << c.system;
}

// The keyword list is one space-separated string that begins with these tag names in this order.
// Each word must be lowercase and appear once. Attribute and other names such as href and !doctype
// share the same list.
TEST(HtmlKeywords, LowerCaseUniqueNames) {
    const std::string all = kHtmlKeywords;
    EXPECT_EQ(0u, all.find("a abbr acronym address applet area b base basefont bdo big "
                           "blockquote body br button caption center cite code col colgroup dd "
                           "del dfn dir div dl"));
    std::istringstream words(all);
    std::set<std::string> seen;
    std::string word;
    // Extraction with >> splits on any whitespace, so doubled spaces never yield an empty word.
    while (words >> word) {
        // insert's second member is false for a word already seen, and the failure names that
        // duplicate.
        EXPECT_TRUE(seen.insert(word).second) << word;
        for (char ch : word)
            EXPECT_FALSE(ch >= 'A' && ch <= 'Z') << word;
    }
    for (const char* name : {"href", "cellspacing", "checkbox", "!doctype", "xml", "public"})
        EXPECT_EQ(1u, seen.count(name)) << name;
}

} // namespace
