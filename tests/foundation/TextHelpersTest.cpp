/*
 * Table-driven checks of the in-place string helpers. Each case copies an input into a
 * std::string, runs one helper on it and compares the result. On failure the input is streamed
 * into the message, so the failing row is named. The tables pin down edge behaviour: empty input,
 * runs of mixed line breaks, word-boundary truncation and the integer rounding of byte sizes.
 */
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

struct RewriteCase {
    const char* input;
    const char* expected;
};

TEST(TextHelpers, CollapseWhitespaceAndSpaces) {
    // CollapseWhitespace turns any run of tabs, spaces, CR and LF into one space. A leading or
    // trailing run is kept as a single space rather than trimmed, so "  lead" becomes " lead".
    const RewriteCase whitespace[] = {
        {"one\t  \r\ntwo", "one two"},
        {"  lead", " lead"},
        {"trail\n", "trail "},
        {"", ""},
        {"a\tb", "a b"},
    };
    for (const auto& c : whitespace) {
        std::string text = c.input;
        CollapseWhitespace(text);
        EXPECT_EQ(text, c.expected) << c.input;
    }
    // CollapseSpaces folds spaces, CR and LF into one space but leaves tabs alone, so "a\t \tb"
    // keeps both tabs around its single space.
    const RewriteCase spaces[] = {
        {"one \r\n two", "one two"},
        {"keep\ttab", "keep\ttab"},
        {"a\t \tb", "a\t \tb"},
    };
    for (const auto& c : spaces) {
        std::string text = c.input;
        CollapseSpaces(text);
        EXPECT_EQ(text, c.expected) << c.input;
    }
}

TEST(TextHelpers, LimitLines) {
    struct Case {
        const char* input;
        int maxLines;
        const char* expected;
    };
    // A limit of 0 keeps every non-blank line. Blank lines and leading or trailing breaks are
    // always dropped. Kept lines retain their own break characters, so a limit of 2 gives
    // "one\r\ntwo", and a lone CR counts as a break.
    const Case cases[] = {
        {"one\r\n\r\ntwo\nthree\n", 0, "one\r\ntwo\nthree"},
        {"one\r\n\r\ntwo\nthree\n", 2, "one\r\ntwo"},
        {"\n\nonly\n\n", 5, "only"},
        {"one\rtwo", 1, "one"},
        {"", 3, ""},
        {"\r\n\r\n", 0, ""},
        // A CR before the next LF ends the line; runs after dropped breaks move left whole.
        {"a\rb\nc", 0, "a\rb\nc"},
        {"x\r\r\nthe longer second line\n\n\nz", 0, "x\rthe longer second line\nz"},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        LimitLines(text, c.maxLines);
        EXPECT_EQ(text, c.expected) << c.input << " / " << c.maxLines;
    }
}

TEST(TextHelpers, SplitLines) {
    std::vector<std::string> lines;
    // Empty lines are skipped, including a leading CRLF, and a last line with no break is still
    // returned.
    SplitLines("\r\none\r\n\r\ntwo\nthree", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(TextHelpers, TruncateAtWord) {
    struct Case {
        const char* input;
        std::size_t maxChars;
        bool ellipsis;
        const char* expected;
    };
    // The cut starts at maxChars and moves forward to the end of that word: 7 falls inside
    // "quick", so "The quick" is kept. A period ends a word as a space does, and spaces before the
    // cut are dropped ("abc   def" at 3 gives "abc..."). Text within the limit, or with no break
    // after it, stays whole without an ellipsis.
    const Case cases[] = {
        {"ten chars!", 20, true, "ten chars!"},
        {"The quick brown fox jumps", 7, true, "The quick..."},
        {"The quick brown fox jumps", 7, false, "The quick"},
        {"Ends.Here and more", 3, true, "Ends..."},
        {"nowordbreakatall", 4, true, "nowordbreakatall"},
        {"abc   def", 3, true, "abc..."},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        TruncateAtWord(text, c.maxChars, c.ellipsis);
        EXPECT_EQ(text, c.expected) << c.input;
    }
}

TEST(TextHelpers, StartsAndEndsWith) {
    // A prefix longer than the text is false rather than a partial compare, and an empty suffix
    // matches anything.
    EXPECT_TRUE(StartsWith("http://x", "http"));
    EXPECT_FALSE(StartsWith("ht", "http"));
    EXPECT_TRUE(EndsWith("feed.xml", ".xml"));
    EXPECT_TRUE(EndsWith("x", ""));
    EXPECT_FALSE(EndsWith("ml", ".xml"));
    // The suffix occurs earlier too: only the tail counts.
    EXPECT_TRUE(EndsWith("a.xml.xml", ".xml"));
    EXPECT_FALSE(EndsWith("a.xml.bak", ".xml"));
}

TEST(TextHelpers, FindBytesAndOutsideTags) {
    const std::string text = "<a title=\"news\">news</a> more news";
    // FindBytes returns the byte offset of the first match, here 10 inside the attribute value. It
    // returns -1 when the needle is absent or the text is empty.
    EXPECT_EQ(FindBytes("news", text.data(), text.size(), 4), 10);
    EXPECT_EQ(FindBytes("gone", text.data(), text.size(), 4), -1);
    EXPECT_EQ(FindBytes("x", "", 0, 1), -1);
    // FindOutsideTags takes length and data first, unlike FindBytes. It skips text between '<' and
    // '>', so the attribute copy at 10 is passed over and the element text at 16 is found. "title"
    // occurs only inside a tag and gives -1, but "</a>" is still found at 20 even though it begins
    // a tag.
    EXPECT_EQ(FindOutsideTags(text.size(), text.data(), "news", 4), 16);
    EXPECT_EQ(FindOutsideTags(text.size(), text.data(), "title", 5), -1);
    EXPECT_EQ(FindOutsideTags(text.size(), text.data(), "</a>", 4), 20);
    // An unterminated tag hides the rest of the text.
    EXPECT_EQ(FindOutsideTags(9, "ab<news x", "news", 4), -1);
}

TEST(TextHelpers, TrimAndReverseFind) {
    // Right trimming removes CR and LF as well as spaces, left trimming removes tabs, and an
    // all-space string ends up empty.
    std::string text = " \t value \r\n";
    TrimRightSpaces(text);
    EXPECT_EQ(text, " \t value");
    TrimLeftSpaces(text);
    EXPECT_EQ(text, "value");
    std::string blank = "   ";
    TrimLeftSpaces(blank);
    EXPECT_EQ(blank, "");
    // Returns the index of the last occurrence: the backslashes sit at 1 and 3, so 3.
    EXPECT_EQ(ReverseFindChar("a\\b\\c", '\\'), 3);
    EXPECT_EQ(ReverseFindChar("abc", '/'), -1);
}

TEST(TextHelpers, FormatByteSize) {
    // Up to 1024 the size stays in bytes, and 1048576 is still shown in KB. KB and MB use integer
    // division with a trailing space: 2000000 is 1 MB (1048576) plus 951424 bytes, which is 929 KB
    // with 128 bytes dropped. A zero KB remainder is omitted, as for 1048577, and there is no unit
    // above MB, so 3221225472 is 3072 MB.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},     {500, "500 bytes"},         {1024, "1024 bytes"},
        {1025, "1 KB "},    {1048576, "1024 KB "},      {2000000, "1 MB 929 KB "},
        {1048577, "1 MB "}, {3221225472LL, "3072 MB "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.first), c.second) << c.first;
}

} // namespace
