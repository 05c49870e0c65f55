/*
 * Tests the pattern matcher by parsing a pattern, matching it against a text and comparing the
 * whole match and each capture. Braces capture and parentheses only group, so "(ab)+{c}" reports a
 * single group. The cases cover alternation, greedy and lazy repeats, classes, escapes, anchors,
 * the backslash abbreviations, case folding, the offsets of syntax errors and searches that start
 * inside the text. They also cover the date patterns of the feed readers and the step budget that
 * makes Match return Aborted instead of running on.
 */
#include "foundation/RegExp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Groups puts this marker where a group's start is negative, so a group that took no part in the
// match is told apart from one that captured nothing, as "{}a" does with "".
const char* const kUnset = "<unset>";

// The groups are listed in the order of their opening braces, so "{x{y}z}" gives "xyz" and then
// "y". A false matchCase makes Parse fold case.
struct Case {
    const char* pattern;
    std::string text;
    bool matchCase;
    const char* whole; // nullptr: no match
    std::vector<std::string> groups;
};

// Reads each capture out of the text through Group, or gives kUnset for a group whose start is
// negative.
std::vector<std::string> Groups(const RegExpMatch& m, const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m.groups.size(); ++i)
        out.push_back(m.groups[i].first < 0 ? kUnset : m.Group(text, i));
    return out;
}

// A pattern that fails to parse stops the case and prints its error offset. An expected non-match
// checks only the status. Otherwise the whole match is the text from m.start up to m.end.
void Check(const Case& c) {
    SCOPED_TRACE(std::string("pattern ") + c.pattern + " over \"" + c.text + "\"");
    CRegExp re;
    ASSERT_TRUE(re.Parse(c.pattern, c.matchCase)) << "at " << re.ErrorOffset();
    RegExpMatch m;
    RegExpStatus status = re.Match(c.text, m);
    if (!c.whole) {
        EXPECT_EQ(status, RegExpStatus::NoMatch);
        return;
    }
    ASSERT_EQ(status, RegExpStatus::Matched);
    EXPECT_EQ(c.text.substr(m.start, m.end - m.start), c.whole);
    EXPECT_EQ(Groups(m, c.text), c.groups);
}

TEST(RegExp, CapturesGroupsAndAlternation) {
    // Alternation takes the first branch that succeeds rather than the longest, so "a|ab" on "ab"
    // gives "a". A repeated group keeps its last pass: "({a}b)+" on "abab" gives "a". "a|" matches
    // the empty string at the very start of "b".
    const Case cases[] = {
        {"abc", "xxabcxx", true, "abc", {}},
        {"{a+}{b*}", "caaabbd", true, "aaabb", {"aaa", "bb"}},
        {"(ab)+{c}", "xababc", true, "ababc", {"c"}},
        {"({a}b)+", "abab", true, "abab", {"a"}},
        {"{cat|dog}s", "hotdogs", true, "dogs", {"dog"}},
        {"a|ab", "ab", true, "a", {}},
        {"{a}|{b}", "b", true, "b", {kUnset, "b"}},
        {"{x{y}z}", "wxyz", true, "xyz", {"xyz", "y"}},
        {"{}a", "a", true, "a", {""}},
        {"a|", "b", true, "", {}},
        {"", "abc", true, "", {}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(RegExp, GreedyAndLazyRepeats) {
    const Case cases[] = {
        {"<{.*}>", "<a><b>", true, "<a><b>", {"a><b"}},
        {"<{.*?}>", "<a><b>", true, "<a>", {"a"}},
        {"{a+?}", "aaa", true, "a", {"a"}},
        {"{a*?}b", "aab", true, "aab", {"aa"}},
        {"{a??}{a*}", "aa", true, "aa", {"", "aa"}},
        {"{a?}{a*}", "aa", true, "aa", {"a", "a"}},
        {"{(ab)*?}{(ab)*}", "abab", true, "abab", {"", "abab"}},
        {"{(ab|a)+?}b", "abab", true, "abab", {"aba"}},
        {"x*", "aaa", true, "", {}},
        {"a.*c", "abcabc", true, "abcabc", {}},
        {"a.*?c", "abcabc", true, "abc", {}},
        {"{[0-9]+?}5", "12345", true, "12345", {"1234"}},
        // Loops whose body can match nothing end instead of spinning.
        {"(a|)*b", "aab", true, "aab", {}},
        {"{(a*)*}", "b", true, "", {""}},
        {"{(a*)+}b", "aab", true, "aab", {"aa"}},
        {"{(a?)*?}c", "aac", true, "aac", {"aa"}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(RegExp, ClassesEscapesAndAnchors) {
    // A "]" first in a class is literal, as is a "-" that comes first or is escaped. "." also
    // matches a newline. "$" holds only at the end of the text, so "ab$" finds the second "ab".
    // "^" binds only to the first branch of "^a|b". Ranges also work on bytes above 127.
    const Case cases[] = {
        {"{[a-c]+}", "xxabcabd", true, "abcab", {"abcab"}},
        {"[^0-9]+", "12ab3", true, "ab", {}},
        {"[]a]+", "x]a]", true, "]a]", {}},
        {"[^]]+", "]]ab]", true, "ab", {}},
        {"[a\\-z]+", "b-az", true, "-az", {}},
        {"[-a]+", "b-a", true, "-a", {}},
        {"[\\]]", "a]", true, "]", {}},
        {"\\.\\{\\*\\\\", "x.{*\\", true, ".{*\\", {}},
        {"a.c", "a\nc", true, "a\nc", {}},
        {"^ab", "ab", true, "ab", {}},
        {"^ab", "cab", true, nullptr, {}},
        {"ab$", "abab", true, "ab", {}},
        {"^$", "", true, "", {}},
        {"^a|b", "cb", true, "b", {}},
        {"[\xe0-\xff]+", "ab\xe9\xe8z", true, "\xe9\xe8", {}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(RegExp, Abbreviations) {
    // From these cases: \a is a letter or digit, \b a blank, \c a letter, \d a digit and \h a hex
    // digit. \w is a whole run of letters, \z a run of digits and \q a quoted string. \n takes one
    // line break of CRLF, LF or CR, so two LFs fail.
    const Case cases[] = {
        {"\\a+", "--ab12--", true, "ab12", {}},
        {"x\\by", "x\ty", true, "x\ty", {}},
        {"x\\by", "x y", true, "x y", {}},
        {"\\bfoo", "foo", true, nullptr, {}}, // a blank, not a word boundary
        {"\\c+", "12abC3", true, "abC", {}},
        {"\\d\\d", "a1b23", true, "23", {}},
        {"\\h+", "zz0fA9g", true, "0fA9", {}},
        {"{\\w}", "12abc3", true, "abc", {"abc"}},
        {"{\\w} {\\w}", "hello big world", true, "hello big", {"hello", "big"}},
        {"\\w+", "ab", true, "ab", {}},
        {"{\\z}", "ab-42x", true, "42", {"42"}},
        {"{\\q}", "say \"hi there\" now", true, "\"hi there\"", {"\"hi there\""}},
        {"{\\q}", "it's 'quoted'", true, "'s '", {"'s '"}},
        {"a\\nb", "a\r\nb", true, "a\r\nb", {}},
        {"a\\nb", "a\nb", true, "a\nb", {}},
        {"a\\nb", "a\rb", true, "a\rb", {}},
        {"a\\nb", "a\n\nb", true, nullptr, {}},
        {"\\t", "at", true, "t", {}}, // other escapes are the byte itself
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(RegExp, CaseCanBeIgnored) {
    // With matchCase false, the folding reaches literals, ranges, negated classes and the \c
    // abbreviation. With it true, case must agree in both directions.
    const Case cases[] = {
        {"{ABC}", "xabcx", false, "abc", {"abc"}}, {"[a-c]+", "ABCD", false, "ABC", {}},
        {"[^a]+", "AAbB", false, "bB", {}},        {"ABC", "abc", true, nullptr, {}},
        {"abc", "ABC", true, nullptr, {}},         {"a\\c", "AB", false, "AB", {}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(RegExp, SyntaxErrorsAreReported) {
    // Each pattern is paired with the ErrorOffset it must report. An unclosed opener reports its
    // own position, so "{a", "[a" and "[]" (whose "]" is literal) all give 0. "[z-a]" gives 3, the
    // end of the reversed range, and "(?:x)" gives 1, a "?" with nothing to repeat.
    const std::pair<const char*, std::size_t> bad[] = {
        {"{a", 0}, {"a}", 1},   {"(a", 0},   {"a)", 1},    {"[a", 0}, {"[z-a]", 3},
        {"*a", 0}, {"a**", 2},  {"a+*", 2},  {"\\", 0},    {"{", 0},  {"a|*", 2},
        {"[]", 0}, {"[a\\", 0}, {"a??*", 3}, {"(?:x)", 1},
    };
    for (const auto& b : bad) {
        CRegExp re;
        EXPECT_FALSE(re.Parse(b.first)) << b.first;
        EXPECT_FALSE(re.IsValid());
        EXPECT_EQ(re.ErrorOffset(), b.second) << b.first;
        RegExpMatch m;
        // A pattern that failed to parse matches nothing. Match returns NoMatch for it, not an
        // error status.
        EXPECT_EQ(re.Match(std::string("a"), m), RegExpStatus::NoMatch);
    }
    // Nesting is bounded so that a hostile pattern cannot exhaust the stack.
    EXPECT_TRUE(CRegExp(std::string(100, '(') + std::string(100, ')')).IsValid());
    // 100 levels of parentheses are accepted, while 5000 nested braces make the expression
    // invalid.
    EXPECT_FALSE(CRegExp(std::string(5000, '{') + std::string(5000, '}')).IsValid());
    // Parsing again replaces the previous expression entirely.
    CRegExp re("{a}{b}");
    EXPECT_EQ(re.GroupCount(), 2u);
    ASSERT_TRUE(re.Parse("x"));
    EXPECT_EQ(re.GroupCount(), 0u);
}

TEST(RegExp, SearchesFromAnOffset) {
    CRegExp re("{\\d+}");
    const std::string text = "12 34 5";
    RegExpMatch m;
    // The offset sets only where the search begins: starting at 2, the space, the match "34" still
    // reports start 3, measured from the beginning of the text.
    ASSERT_EQ(re.Match(text, m, 2), RegExpStatus::Matched);
    EXPECT_EQ(m.start, 3u);
    EXPECT_EQ(m.Group(text, 0), "34");
    std::vector<std::string> all;
    // Each search resumes at the previous match's end. Because "\d+" never matches empty, from
    // always advances and the loop ends at the first NoMatch.
    for (std::size_t from = 0; re.Match(text, m, from) == RegExpStatus::Matched; from = m.end)
        all.push_back(m.Group(text, 0));
    EXPECT_EQ(all, (std::vector<std::string>{"12", "34", "5"}));
    // A start past the end of the text gives NoMatch rather than failing.
    EXPECT_EQ(re.Match(text, m, text.size() + 1), RegExpStatus::NoMatch);
    // The start of the text is where ^ matches, wherever the search begins.
    EXPECT_EQ(CRegExp("^\\d").Match(text, m, 1), RegExpStatus::NoMatch);
    // A group index beyond the expression's groups reads as an empty string.
    EXPECT_EQ(m.Group(text, 5), "");
}

// The three date patterns of the feed readers, as they are written there.
const char* const kRfc822 = "(.*?, ){[0-9]+} {.*}? {[0-9]+} {[0-9]+}:{[0-9]+}:{[0-9]+} ";
// The pattern stops at the minutes, so seconds, fractions and zone are left outside the match.
const char* const kIso8601 = "{[0-9]+}-{[0-9]+}-{[0-9]+}T{[0-9]+}:{[0-9]+}";
// The time part is optional as a whole: it needs a blank before it and a closing "]" after it, or
// its groups stay unset.
const char* const kDotted = "\\[?{[0-9]+}\\.{[0-9]+}\\.{[0-9]+}(\\b{[0-9]+}:{[0-9]+}\\])?";

TEST(RegExp, FeedDatePatterns) {
    // The RFC 822 pattern needs a "day, " prefix and a blank after the seconds, so text without a
    // weekday or without a zone fails. Unbracketed "2004.08.07 10:20" matches only the date,
    // because the optional time part needs its "]".
    const Case cases[] = {
        {kRfc822,
         "Sat, 07 Aug 2004 10:20:30 GMT",
         true,
         "Sat, 07 Aug 2004 10:20:30 ",
         {"07", "Aug", "2004", "10", "20", "30"}},
        {kRfc822,
         "Fri, 03 Sep 04 08:00:00 +0000",
         true,
         "Fri, 03 Sep 04 08:00:00 ",
         {"03", "Sep", "04", "08", "00", "00"}},
        {kRfc822,
         "Tuesday, 7 December 2010 23:59:59 EST",
         true,
         "Tuesday, 7 December 2010 23:59:59 ",
         {"7", "December", "2010", "23", "59", "59"}},
        {kRfc822, "07 Aug 2004 10:20:30 GMT", true, nullptr, {}},
        {kRfc822, "Sat, 07 Aug 2004 10:20:30", true, nullptr, {}},
        {kRfc822, "", true, nullptr, {}},
        {kIso8601,
         "2004-08-07T10:20:30Z",
         true,
         "2004-08-07T10:20",
         {"2004", "08", "07", "10", "20"}},
        {kIso8601,
         "2004-08-07T10:20:30.123+02:00",
         true,
         "2004-08-07T10:20",
         {"2004", "08", "07", "10", "20"}},
        {kIso8601, "2004-08-07", true, nullptr, {}},
        {kDotted,
         "[2004.08.07 10:20]",
         true,
         "[2004.08.07 10:20]",
         {"2004", "08", "07", "10", "20"}},
        {kDotted, "2004.08.07", true, "2004.08.07", {"2004", "08", "07", kUnset, kUnset}},
        {kDotted, "[2004.8.7\t9:05]", true, "[2004.8.7\t9:05]", {"2004", "8", "7", "9", "05"}},
        {kDotted, "2004.08.07 10:20", true, "2004.08.07", {"2004", "08", "07", kUnset, kUnset}},
        {kDotted, "2004-08-07", true, nullptr, {}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(RegExp, PathologicalPatternsStopWithinTheirBudget) {
    // Match's fourth argument is a step budget. Whether it is given as 100000 or left at the
    // default, the nested repeats over these 40 x's exhaust it and give Aborted rather than
    // NoMatch.
    const std::string xs(40, 'x');
    RegExpMatch m;
    // Nested repeats that cannot be folded: exponential backtracking before failing.
    CRegExp nested("(x+x+)+y");
    ASSERT_TRUE(nested.IsValid());
    EXPECT_EQ(nested.Match(xs, m, 0, 100000), RegExpStatus::Aborted);
    EXPECT_EQ(nested.Match(xs, m), RegExpStatus::Aborted);
    EXPECT_EQ(CRegExp("(x|xx)*z").Match(xs, m), RegExpStatus::Aborted);
    // With room to finish, the same pattern reports an honest answer on a short text.
    EXPECT_EQ(nested.Match(std::string(8, 'x'), m), RegExpStatus::NoMatch);
    EXPECT_EQ(nested.Match(std::string(8, 'x') + "y", m), RegExpStatus::Matched);
    // Repeats of a run fold into the run, so these stay linear at each start.
    const std::string line(2000, 'x');
    // Over 2000 x's with no y, this ends with a plain NoMatch within the default budget.
    EXPECT_EQ(CRegExp("(x+)+y").Match(line, m), RegExpStatus::NoMatch);
    EXPECT_EQ(CRegExp("\\w*y").Match(line, m), RegExpStatus::NoMatch);
    // At each of the 200000 starts, "x.*y" runs to the end of the page and then backs off, roughly
    // n²/2 steps in all, and the test expects Aborted.
    const std::string page(200000, 'x');
    // A greedy run over a large page needs no backtracking memory.
    CRegExp whole("{.*}$");
    const std::string big(4000000, 'a');
    // Four million bytes match in one greedy run, and m.end lands on the text's size.
    ASSERT_EQ(whole.Match(big, m), RegExpStatus::Matched);
    EXPECT_EQ(m.end, big.size());
    // A quadratic search over a large page gives up rather than holding the worker.
    EXPECT_EQ(CRegExp("x.*y").Match(page, m), RegExpStatus::Aborted);
}

} // namespace
