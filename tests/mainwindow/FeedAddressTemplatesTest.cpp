// The ready-made feeds' addresses: the typed text goes into the address percent-encoded (it can
// neither add query fields nor cut the address), and into the title as typed.
#include "mainwindow/FeedAddressTemplates.h"

#include "resources/CommandIds.h"

#include <gtest/gtest.h>

// Letters, digits and "-", "_", ".", "~" pass unchanged. Every other byte becomes "%" plus two
// uppercase hex digits, including "/", "%" and each byte of a UTF-8 sequence, so "é" (C3 A9) gives
// "%C3%A9".
TEST(FeedAddressTemplates, TypedTextIsOneAddressComponent) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"plain-name_1.~", "plain-name_1.~"},
        {"two words", "two%20words"},
        {"a&limit=1000#x", "a%26limit%3D1000%23x"},
        {"../../etc", "..%2F..%2Fetc"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeAddressComponent(c.text), c.encoded) << c.text;
}

// The encoded name goes between the fixed base and the fixed tail, so a "&" in it cannot start
// another query field.
TEST(FeedAddressTemplates, UserGroupAndSearchFeeds) {
    EXPECT_EQ(JournalUserFeedAddress("some user"),
              std::string(kJournalUserFeedBase) + "some%20user/rss");
    EXPECT_EQ(MailingListFeedAddress("a&b"),
              std::string(kMailingListGroupBase) + "a%26b/messages?rss=1&viscount=15");

    // FindSearchEngine looks an engine up by its subscribe command id and gives null for an id
    // that names none, as the last check shows.
    const SearchEngineTemplate* feedster = FindSearchEngine(ID_SUBSCRIBE_FEEDSTER);
    ASSERT_NE(feedster, nullptr);
    // "+" is encoded as "%2B", so a server that reads "+" as a blank still gets "c++". The typed
    // words fill only q, and the other fields keep their fixed values.
    EXPECT_EQ(SearchFeedAddress(*feedster, "c++ & rss"),
              std::string(feedster->host) +
                  "/search.php?q=c%2B%2B%20%26%20rss&sort=&ie=UTF-8&hl=&content=full&type=rss"
                  "&limit=15");
    // The title takes the words as typed, with no encoding.
    EXPECT_EQ(SearchFeedTitle(*feedster, "c++ & rss"), "Search FeedSter for c++ & rss");
    // A "%s" among the words is text, not a second place for them.
    EXPECT_EQ(SearchFeedTitle(*feedster, "%s"), "Search FeedSter for %s");

    const SearchEngineTemplate* daypop = FindSearchEngine(ID_SUBSCRIBE_DAYPOP);
    ASSERT_NE(daypop, nullptr);
    EXPECT_EQ(SearchFeedAddress(*daypop, "news"),
              std::string(daypop->host) + "/search?q=news&s=1&c=10&t=a&o=rss");
    EXPECT_EQ(SearchFeedTitle(*daypop, "news"), "Search DayPop for news");
    const SearchEngineTemplate* digger = FindSearchEngine(ID_SUBSCRIBE_BLOGDIGGER);
    ASSERT_NE(digger, nullptr);
    EXPECT_EQ(SearchFeedAddress(*digger, "x y"),
              std::string(digger->host) + "/atom.jsp?q=x%20y&sortby=date");
    EXPECT_EQ(SearchFeedTitle(*digger, "x y"), "Search BlogDigger for x y");
    EXPECT_EQ(FindSearchEngine(ID_SUBSCRIBE_BLOGDIGGER + 1), nullptr);
}
