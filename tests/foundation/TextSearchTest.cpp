/*
 * Drives the incremental searcher. StartTextSearch fills a TextSearch state with the text, the
 * needle and option flags. Each FindNextTextMatch call then returns the next start offset, or a
 * negative value once none remain.
 */
#include "foundation/TextSearch.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Starts the state once and collects offsets until FindNextTextMatch goes negative.
std::vector<std::ptrdiff_t> AllMatches(const char* text, const char* needle, unsigned options) {
    TextSearch state;
    StartTextSearch(state, text, std::strlen(text), needle, std::strlen(needle), options);
    std::vector<std::ptrdiff_t> found;
    for (std::ptrdiff_t at; (at = FindNextTextMatch(state)) >= 0;)
        found.push_back(at);
    return found;
}

TEST(TextSearch, OptionsDecideWhereMatchesMayStart) {
    struct Case {
        const char* text;
        const char* needle;
        unsigned options;
        std::vector<std::ptrdiff_t> expected;
    };
    // Matches do not overlap: "aaaa" with "aa" yields 0 and 2, not 1. Without TextSearchSkipMarkup
    // the attribute value at 9 counts. TextSearchSkipLineBreaks stops "\nx" matching at 2 and 5,
    // an unclosed tag hides the rest of the text, and an empty needle finds nothing.
    const Case cases[] = {
        {"News and NEWS and news", "news", TextSearchMatchCase, {18}},
        {"News and NEWS and news", "news", 0, {0, 9, 18}},
        {"<b class=news>news</b>", "news", TextSearchSkipMarkup, {14}},
        {"<b class=news>news</b>", "news", 0, {9, 14}},
        {"aaaa", "aa", TextSearchMatchCase, {0, 2}},
        {"\r\n\nx\r\nx", "\nx", 0, {2, 5}},
        {"\r\n\nx\r\nx", "\nx", TextSearchSkipLineBreaks, {}},
        {"a<unclosed news", "news", TextSearchSkipMarkup, {}},
        {"short", "", 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllMatches(c.text, c.needle, c.options), c.expected)
            << c.text << " / " << c.needle << " / " << c.options;
}

TEST(TextSearch, NeedleLongerThanTextIsNotFound) {
    TextSearch state;
    StartTextSearch(state, "ab", 2, "abc", 3, 0);
    EXPECT_FALSE(TextMatchesAt(state, 0));
    EXPECT_EQ(FindNextTextMatch(state), -1);
}

} // namespace
