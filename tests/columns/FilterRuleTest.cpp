// Keyword expressions and filter rules: a table of patterns against texts, the three actions,
// the whole-word rules, and the rule's archive and text forms.
#include "columns/FeedItem.h"
#include "columns/FilterList.h"
#include "columns/FilterRule.h"
#include "columns/KeywordExpr.h"
#include "columns/KeywordMatch.h"
#include "columns/RssFilterRule.h"
#include "foundation/MemoryArchiveStream.h"

#include <gtest/gtest.h>

namespace {

// Per-case switches copied into the match context. A case written as {} gets these defaults: case
// folded, substring matches, and HTML tags and line breaks skipped.
struct Options {
    bool matchCase = false, wholeWord = false, skipTags = true, skipBreaks = true;
};

// Compiles the pattern afresh on every call and points the context at the string's own bytes with
// an explicit length. The text must therefore outlive Evaluate, and it need not end at a zero
// byte. An empty text is passed with its length of zero.
bool Eval(const std::string& pattern, const std::string& text, Options o = Options()) {
    CKeywordExpr expr(pattern);
    CKeywordMatchContext ctx;
    ctx.text = text.data();
    ctx.length = text.size();
    ctx.matchCase = o.matchCase;
    ctx.wholeWord = o.wholeWord;
    ctx.skipHtmlTags = o.skipTags;
    ctx.skipLineBreaks = o.skipBreaks;
    return expr.Evaluate(ctx);
}

} // namespace

// Each row is run through Eval with its own options. The three named option sets below each flip
// exactly one switch away from the defaults.
TEST(KeywordExpr, PatternsAgainstTexts) {
    // Whole-word matching: a hit must be bounded by a non-word character, a tag or either end of
    // the text.
    Options whole;
    whole.wholeWord = true;
    // Case-sensitive matching, so "Linux" no longer finds "linux".
    Options exact;
    exact.matchCase = true;
    // Tags are searched as text: "bold" inside a tag's attribute then counts as a hit.
    Options raw;
    raw.skipTags = false;
    struct Case {
        const char* pattern;
        const char* text;
        Options options;
        bool expected;
    } cases[] = {
        {"linux AND kernel", "The Linux kernel grows", {}, true},
        {"linux AND kernel", "The Linux desktop", {}, false},
        {"linux and kernel", "kernel linux", {}, true},
        {"linux & kernel", "linux", {}, false},
        {"linux + kernel", "kernel linux", {}, true},
        {"linux OR kernel | bsd", "only bsd here", {}, true},
        {"linux or kernel", "nothing", {}, false},
        // Same precedence, grouped to the right: a&b|c is a AND (b OR c).
        {"a1&b1|c1", "c1", {}, false},
        {"a1&b1|c1", "a1 c1", {}, true},
        // a|b&c is a OR (b AND c).
        {"a1|b1&c1", "a1", {}, true},
        {"a1|b1&c1", "b1", {}, false},
        {"(a1|b1)&c1", "b1 c1", {}, true},
        {"(a1|b1)&c1", "a1", {}, false},
        {"!spam", "good news", {}, true},
        {"!spam", "buy SPAM now", {}, false},
        {"\"open source\"", "an open source tool", {}, true},
        {"open source", "an open source tool", {}, true},
        {"open source", "source open", {}, false},
        {"\"a|b\"", "x a|b y", {}, true},
        {"ca*", "a cat", {}, true},
        {"ca*", "a car", {}, true},
        {"ca*", "ca", {}, false},
        {"*at", "cat", {}, false},
        {"*at", "a *at", {}, true},
        {"Linux", "linux", exact, false},
        {"Linux", "Linux", exact, true},
        {"bold", "<a title=bold>x</a>", {}, false},
        {"bold", "<a>bold</a>", {}, true},
        {"bold", "<a title=bold>x</a>", raw, true},
        {"kernel", "ker\r\nnel", {}, false},
        // The search passes over most bytes by their first letter alone: a word that begins
        // with what is stepped over, a match right after a tag, a fold at the very end.
        {"<b>", "a <b> tag", raw, true},
        {"<b>", "a <b> tag", {}, false},
        {"x", "ab<i>X", {}, true},
        {"end", "the END", {}, true},
        {"end", "the EN", {}, false},
        {"", "anything", {}, false},
        {"word", "", {}, false},
        // Whole words: the end of the text ends a word too.
        {"net", "the net is", whole, true},
        {"net", "network", whole, false},
        {"net", "the network", whole, false},
        {"net", "the net", whole, true},
        {"net", "net", whole, true},
        {"net", "subnet net.", whole, true},
        {"net", "subnet", whole, false},
        {"net", "<b>net</b>", whole, true},
        {"net", "(net)", whole, true},
    };
    // Every row shares one EXPECT, so the streamed pattern and text are what identify a failing
    // row.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.pattern, c.text, c.options), c.expected)
            << "pattern '" << c.pattern << "' text '" << c.text << "'";
}

// Each pattern here is huge or malformed, and the test checks only its result, so it passes only
// if Evaluate returns at all. The chain is 200,000 copies of "w&" plus a final "w", about 400,001
// characters of AND terms over a single word. It holds for "w" and fails for "x".
TEST(KeywordExpr, HostilePatternsStayBounded) {
    std::string chain;
    for (int i = 0; i < 200000; ++i)
        chain += "w&";
    chain += "w";
    EXPECT_TRUE(Eval(chain, "w"));
    EXPECT_FALSE(Eval(chain, "x"));
    // 100,000 opening parentheses that are never closed: the word inside is present in the text,
    // yet the expression evaluates false.
    std::string nested(100000, '(');
    nested += "w";
    EXPECT_FALSE(Eval(nested, "w"));
    // Patterns made only of brackets, or ending in a dangling operator, give false.
    EXPECT_FALSE(Eval("(((", "x"));
    EXPECT_FALSE(Eval(")))|", "x"));
}

namespace {

// The content goes into the description, which is the field the "description" rules below search.
CItemRef Item(const std::string& title, const std::string& content, const std::string& link) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetDescription(content);
    item->SetLink(link);
    return item;
}

// The arguments are strings: condition "yes" means the field contains the pattern and "no" means
// it does not; action is "accept", "decline" or "mark_read"; fields names the field to search, or
// "all" or "any".
CRssFilterRule Rule(const char* pattern, const char* condition, const char* action,
                    const char* fields) {
    return CRssFilterRule(pattern, condition, action, fields);
}

} // namespace

// keep is Apply's result and unreadAfter is the item's unread flag afterwards. Accept keeps only
// matching items, decline drops them, and mark_read never drops but clears unread only on a match.
// An unknown field name behaves like "any".
TEST(RssFilterRule, ActionsOnItems) {
    struct Case {
        CRssFilterRule rule;
        const char* title;
        const char* content;
        bool keep;
        bool unreadAfter;
    } cases[] = {
        {Rule("linux", "yes", "accept", "title"), "Linux news", "", true, true},
        {Rule("linux", "yes", "accept", "title"), "BSD news", "", false, true},
        {Rule("linux", "yes", "decline", "title"), "Linux news", "", false, true},
        {Rule("linux", "yes", "decline", "title"), "BSD news", "", true, true},
        {Rule("linux", "yes", "mark_read", "title"), "Linux news", "", true, false},
        {Rule("linux", "yes", "mark_read", "title"), "BSD news", "", true, true},
        {Rule("linux", "no", "accept", "title"), "BSD news", "", true, true},
        {Rule("!spam", "yes", "accept", "description"), "", "good", true, true},
        {Rule("!spam", "yes", "accept", "description"), "", "spam!", false, true},
        // An empty field matches exactly under "does not contain".
        {Rule("x", "yes", "accept", "title"), "", "x", false, true},
        {Rule("x", "yes", "decline", "title"), "", "x", true, true},
        {Rule("x", "no", "decline", "title"), "", "", false, true},
        {Rule("example", "yes", "accept", "link"), "t", "c", true, true},
        {Rule("news", "yes", "accept", "all"), "news", "news", false, true}, // link lacks it
        {Rule("news", "yes", "accept", "any"), "x", "news", true, true},
        {Rule("news", "yes", "accept", "any"), "x", "y", false, true},
        {Rule("news", "yes", "accept", "bogus"), "x", "news", true, true}, // any field
    };
    // Every item gets the same link, so the "link" row finds "example", while the "all" row fails
    // because the link lacks "news".
    for (const Case& c : cases) {
        CItemRef item = Item(c.title, c.content, "http://example.com/");
        EXPECT_EQ(c.rule.Apply(*item), c.keep) << c.rule.ToString() << " on " << c.title;
        EXPECT_EQ(item->IsUnread(), c.unreadAfter) << c.rule.ToString();
    }
}

// ApplyFilterRules runs the rules in order and returns false as soon as one drops the item.
TEST(RssFilterRule, ListStopsAtTheFirstDrop) {
    std::vector<CRssFilterRule> rules = {Rule("spam", "yes", "decline", "title"),
                                         Rule("news", "yes", "mark_read", "title")};
    CItemRef spam = Item("spam news", "", "");
    EXPECT_FALSE(ApplyFilterRules(rules, *spam));
    EXPECT_TRUE(spam->IsUnread()); // the mark-read rule never ran
    CItemRef news = Item("news", "", "");
    // "news" passes the decline rule, so the second rule runs: it keeps the item and marks it
    // read.
    EXPECT_TRUE(ApplyFilterRules(rules, *news));
    EXPECT_FALSE(news->IsUnread());
}

// A default rule already holds a compiled expression. SetPattern recompiles it, and GetText shows
// the normalised form with OR written as "|". Copying a rule gives the copy its own expression
// object with the same text, not a shared pointer.
TEST(RssFilterRule, CompiledWhenThePatternIsSet) {
    CRssFilterRule rule;
    EXPECT_NE(rule.GetExpr(), nullptr);
    rule.SetPattern("a OR b");
    ASSERT_NE(rule.GetExpr(), nullptr);
    EXPECT_EQ(rule.GetExpr()->GetText(), "a|b");
    CRssFilterRule copy(rule);
    ASSERT_NE(copy.GetExpr(), nullptr);
    EXPECT_NE(copy.GetExpr(), rule.GetExpr());
    EXPECT_EQ(copy.GetExpr()->GetText(), "a|b");
}

// SetOptions takes match case, whole word, skip HTML tags and skip line breaks, in that order.
// Skip line breaks never appears in the text form, and with every option off the parenthesised
// suffix is dropped. Condition 1 is "does not contain"; action 2 is mark read and action 1 is
// decline; field 4 reads as "any field".
TEST(RssFilterRule, TextForm) {
    CRssFilterRule rule = Rule("linux", "yes", "accept", "title");
    rule.SetOptions(false, false, true, true);
    EXPECT_EQ(rule.ToString(), "If title contains \"linux\" then accept item(skip html tags)");
    rule.SetOptions(true, true, false, true);
    rule.SetCondition(1);
    rule.SetAction(2);
    EXPECT_EQ(rule.ToString(),
              "If title dosn't contains \"linux\" then mark item as read(match case, match "
              "whole word)");
    rule.SetOptions(false, false, false, false);
    rule.SetFields(4);
    rule.SetAction(1);
    EXPECT_EQ(rule.ToString(), "If any field dosn't contains \"linux\" then decline item");
    std::vector<std::string> names;
    rule.GetFieldNames(names);
    EXPECT_EQ(names.size(), 5u);
    // A web rule built from strings starts with skip HTML tags on, just as the first feed rule's
    // text shows.
    CFilterRule web("a", "yes", "accept", "all");
    EXPECT_EQ(web.ToString(), "If all field contains \"a\" then accept item(skip html tags)");
}

// Two rules are stored in one chunk and loaded into an empty vector. SameValues must hold for
// each, and the loaded first rule must still evaluate, so its expression exists again after
// loading.
TEST(RssFilterRule, ArchiveRoundTripAndOlderLayout) {
    std::vector<CRssFilterRule> rules = {Rule("linux AND kernel", "yes", "accept", "title"),
                                         Rule("spam", "no", "mark_read", "any")};
    rules[1].SetOptions(true, true, false, false);
    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        ar.BeginChunk();
        SerializeFilters(ar, rules);
        ar.EndChunk();
    }
    CMemoryArchiveStream in(out.Bytes());
    CArchive ar(in, CArchive::Loading);
    std::vector<CRssFilterRule> back;
    ar.BeginChunk();
    SerializeFilters(ar, back);
    ar.EndChunk();
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(back[i].SameValues(rules[i]));
    CItemRef item = Item("Linux kernel", "", "");
    EXPECT_TRUE(back[0].Apply(*item));

    // Up to version 202 a rule has no option bytes: they keep 0, 0, 1, 1.
    int before = GetArchiveVersion();
    SetArchiveVersion(202);
    CMemoryArchiveStream old(out.Bytes());
    CArchive oldAr(old, CArchive::Loading);
    std::vector<CRssFilterRule> older;
    oldAr.BeginChunk();
    SerializeFilters(oldAr, older);
    SetArchiveVersion(before);
    ASSERT_EQ(older.size(), 2u);
    EXPECT_FALSE(older[1].GetMatchCase());
    EXPECT_FALSE(older[1].GetWholeWord());
    EXPECT_TRUE(older[1].GetSkipHtmlTags());
    EXPECT_TRUE(older[1].GetSkipLineBreaks());
}

// A web rule is applied to a list of field strings, and markRead is written by Apply. Under "all"
// with "contains", an empty field fails; under "does not contain", an empty field is passed over.
TEST(FilterRule, WebRecordFields) {
    bool markRead = false;
    CFilterRule all("news", "yes", "accept", "all");
    EXPECT_TRUE(all.Apply({"news", "more news"}, markRead));
    EXPECT_FALSE(all.Apply({"news", ""}, markRead)); // empty field under "contains"
    CFilterRule allNot("spam", "no", "accept", "all");
    EXPECT_TRUE(allNot.Apply({"news", ""}, markRead)); // empty field passed over
    CFilterRule any("news", "yes", "mark_read", "any");
    EXPECT_TRUE(any.Apply({"", "news"}, markRead));
    EXPECT_TRUE(markRead);
    std::vector<CFilterRule> rules = {CFilterRule("spam", "yes", "decline", "any"), any};
    // markRead was left true by the previous Apply. When the first rule declines, the list call
    // itself sets it back to false.
    EXPECT_FALSE(ApplyWebFilterRules(rules, {"spam news"}, markRead));
    EXPECT_FALSE(markRead);
    EXPECT_TRUE(ApplyWebFilterRules(rules, {"news"}, markRead));
    EXPECT_TRUE(markRead);
}
