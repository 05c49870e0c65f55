#include "controls/Utf8PageText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct ShownCase {
    const char* name;
    CharsetKind charset;
    std::string page;
    std::string shown;
    // Places at character starts (and the ends): page byte, view byte.
    std::vector<std::pair<std::size_t, std::size_t>> places;
};

const ShownCase kShown[] = {
    // "café <b>"
    {"cp1252", CharsetCp1252, "caf\xE9 <b>", "caf\xC3\xA9 <b>", {{0, 0}, {3, 3}, {4, 5}, {8, 9}}},
    // "<p>Привет</p>": six two-byte letters, markup on both sides.
    {"cp1251",
     CharsetCp1251,
     "<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>",
     "<p>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</p>",
     {{0, 0}, {3, 3}, {4, 5}, {6, 9}, {9, 15}, {13, 19}}},
    // "<i>При</i>" in KOI8-R, whose letters stand elsewhere than in Windows-1251.
    {"koi8-r",
     CharsetKoi8r,
     "<i>\xF0\xD2\xC9</i>",
     "<i>\xD0\x9F\xD1\x80\xD0\xB8</i>",
     {{3, 3}, {4, 5}, {5, 7}, {6, 9}, {10, 13}}},
    // "a€b ё": a three-byte and a two-byte letter stay as they are.
    {"utf-8",
     CharsetUtf8,
     "a\xE2\x82\xAC"
     "b \xD1\x91",
     "a\xE2\x82\xAC"
     "b \xD1\x91",
     {{1, 1}, {4, 4}, {6, 6}, {8, 8}}},
    // A stray byte and a cut sequence of a page that says UTF-8 show as U+FFFD, one each.
    {"utf-8 broken",
     CharsetUtf8,
     "x\xFFy\xD1",
     "x\xEF\xBF\xBDy\xEF\xBF\xBD",
     {{1, 1}, {2, 4}, {3, 5}, {4, 8}}},
    // 0x81 is no character of Windows-1252 and 0x98 none of Windows-1251: a gap, not a letter.
    {"cp1252 undefined", CharsetCp1252, "a\x81z", "a\xEF\xBF\xBDz", {{1, 1}, {2, 4}, {3, 5}}},
    {"cp1251 undefined", CharsetCp1251, "\x98!", "\xEF\xBF\xBD!", {{1, 3}, {2, 4}}},
    // "Łódź" in Windows-1250 and in ISO-8859-2, which differ for "ź".
    {"cp1250",
     CharsetCp1250,
     "\xA3\xF3"
     "d\x9F",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     {{2, 4}, {4, 7}}},
    {"iso-8859-2",
     CharsetIso88592,
     "\xA3\xF3"
     "d\xBC",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     {{2, 4}}},
    {"empty", CharsetCp1251, "", "", {{0, 0}}},
};

TEST(Utf8PageText, ShowsEveryCodePageAsUtf8AndKeepsPlacesBothWays) {
    for (const ShownCase& c : kShown) {
        SCOPED_TRACE(c.name);
        const CUtf8PageText text(c.page, c.charset);
        EXPECT_EQ(text.Text(), c.shown);
        for (const auto& [page, shown] : c.places) {
            EXPECT_EQ(text.ToShown(page), shown) << "page " << page;
            EXPECT_EQ(text.ToShown(page, true), shown) << "page " << page;
            EXPECT_EQ(text.ToPage(shown), page) << "shown " << shown;
            EXPECT_EQ(text.ToPage(shown, true), page) << "shown " << shown;
        }
        // Every character start of the page comes back to itself through the view.
        for (std::size_t page = 0; page <= c.page.size(); ++page) {
            const std::size_t there = text.ToPage(text.ToShown(page));
            EXPECT_LE(there, page);
            if (c.charset != CharsetUtf8) {
                EXPECT_EQ(there, page);
            }
        }
    }
}

// A place inside a character: the start of a range takes the character's start, its end the
// character's end; places past the end stand at the end.
TEST(Utf8PageText, PlacesInsideACharacterRoundToItsEdges) {
    const CUtf8PageText cyrillic("<b>\xCF\xF0</b>", CharsetCp1251); // "<b>Пр</b>"
    const CUtf8PageText utf8("a\xE2\x82\xAC"
                             "b",
                             CharsetUtf8); // "a€b"
    const struct {
        const char* name;
        const CUtf8PageText& text;
        bool toPage;
        std::size_t at;
        std::size_t down;
        std::size_t up;
    } cases[] = {
        {"view inside П", cyrillic, true, 4, 3, 4},
        {"view inside р", cyrillic, true, 6, 4, 5},
        {"view after р", cyrillic, true, 7, 5, 5},
        {"view past the end", cyrillic, true, 100, 9, 9},
        {"page past the end", cyrillic, false, 100, 11, 11},
        {"page inside €", utf8, false, 2, 1, 4},
        {"page on €'s last byte", utf8, false, 3, 1, 4},
        {"view inside €", utf8, true, 3, 1, 4},
        {"view on b", utf8, true, 4, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.toPage) {
            EXPECT_EQ(c.text.ToPage(c.at), c.down);
            EXPECT_EQ(c.text.ToPage(c.at, true), c.up);
        } else {
            EXPECT_EQ(c.text.ToShown(c.at), c.down);
            EXPECT_EQ(c.text.ToShown(c.at, true), c.up);
        }
    }
}

// A selection in the view of a long Cyrillic page is the same bytes of the page, wherever it
// stands (the places are found by search, not by counting).
TEST(Utf8PageText, ASelectedWordIsTheSameWordOfThePage) {
    std::string page;
    std::string shown;
    for (int i = 0; i < 2000; ++i) {
        page += "<li>\xD1\xEB\xEE\xE2\xEE " + std::to_string(i) + "</li>\n"; // "Слово i"
        shown += "<li>\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE " + std::to_string(i) + "</li>\n";
    }
    const CUtf8PageText text(page, CharsetCp1251);
    ASSERT_EQ(text.Text(), shown);
    for (const std::string& word :
         {std::string("0</li>"), std::string("1234</li>"), std::string("1999</li>")}) {
        const std::size_t inView = shown.find("\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE " + word);
        const std::size_t inPage = page.find("\xD1\xEB\xEE\xE2\xEE " + word);
        ASSERT_NE(inView, std::string::npos);
        EXPECT_EQ(text.ToPage(inView), inPage) << word;
        EXPECT_EQ(text.ToShown(inPage), inView) << word;
        EXPECT_EQ(text.ToPage(inView + 10, true), inPage + 5) << word; // past the word
    }
}

} // namespace
