/*
 * Builds the addresses and titles of the ready-made feeds from fixed service bases and a table of
 * search engines. The typed text is percent-encoded into each address but put into titles
 * unchanged. A search command goes through FindSearchEngine, which looks its id up in the table,
 * and then through SearchFeedAddress and SearchFeedTitle.
 */
#include "mainwindow/FeedAddressTemplates.h"

#include "foundation/Url.h"
#include "resources/CommandIds.h"

#include <cstddef>

const char* const kJournalUserFeedBase = "http://www.livejournal.com/users/";
const char* const kMailingListGroupBase = "http://groups.yahoo.com/group/";

const char* const kMailingListHeader =
    "<table><tr><td><b>Subject</b></td><td><b>From</b></td></tr>";
const char* const kMailingListFooter = "</table>";
const char* const kMailingListItem =
    "<tr><td><a href={item.link}>{item.description}</a></td><td><font "
    "size=\"-1\">{item.title}</font></td></tr>";

namespace {
// One row per search command. FindSearchEngine returns a pointer into this static table, so the
// pointer stays valid while the program runs.
const SearchEngineTemplate kEngines[] = {
    {ID_SUBSCRIBE_FEEDSTER, "FeedSter", "http://www.feedster.com",
     "/search.php?q=%s&sort=&ie=UTF-8&hl=&content=full&type=rss&limit=15",
     "Search FeedSter for %s"},
    {ID_SUBSCRIBE_DAYPOP, "DayPop", "http://www.daypop.com", "/search?q=%s&s=1&c=10&t=a&o=rss",
     "Search DayPop for %s"},
    {ID_SUBSCRIBE_BLOGDIGGER, "BlogDigger", "http://www.blogdigger.com",
     "/atom.jsp?q=%s&sortby=date", "Search BlogDigger for %s"},
};

// The pattern with its one "%s" replaced (the text is put in once, never read as a pattern).
std::string Fill(const std::string& pattern, const std::string& text) {
    // Only the first "%s" is replaced, and the inserted text is not scanned again: the pattern
    // "for %s" with the words "a%sb" gives "for a%sb". A pattern without "%s" comes back
    // unchanged.
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos)
        return pattern;
    return pattern.substr(0, at) + text + pattern.substr(at + 2);
}
} // namespace

std::string EncodeAddressComponent(const std::string& text) {
    return PercentEncode(text);
}

std::string JournalUserFeedAddress(const std::string& user) {
    // A user "a b" becomes "a%20b" between the base and "/rss".
    return kJournalUserFeedBase + EncodeAddressComponent(user) + "/rss";
}

std::string MailingListFeedAddress(const std::string& group) {
    return kMailingListGroupBase + EncodeAddressComponent(group) + "/messages?rss=1&viscount=15";
}

const SearchEngineTemplate* FindSearchEngine(int command) {
    for (const SearchEngineTemplate& engine : kEngines) {
        if (engine.command == command)
            return &engine;
    }
    return nullptr;
}

std::string SearchFeedAddress(const SearchEngineTemplate& engine, const std::string& words) {
    return engine.host + Fill(engine.pathAndQuery, EncodeAddressComponent(words));
}

std::string SearchFeedTitle(const SearchEngineTemplate& engine, const std::string& words) {
    return Fill(engine.title, words);
}
