#pragma once
// The ready-made feeds of the "New" menu: a journal user's feed, a mailing-list group's
// message feed and the search-engine subscriptions. Each address is one of the outside
// services' bases with the typed text put in as an address component (percent-encoded, so a
// space, "&" or "#" cannot change the address's meaning); titles keep the text as typed.
#include <string>

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") becomes "%XX" with
// upper-case hexadecimal digits.
std::string EncodeAddressComponent(const std::string& text);

// The services' bases.
extern const char* const kJournalUserFeedBase;
extern const char* const kMailingListGroupBase;

std::string JournalUserFeedAddress(const std::string& user);
std::string MailingListFeedAddress(const std::string& group);

// The mailing-list feed's output template: the item's description as the link text, its
// title (the sender) in small type.
extern const char* const kMailingListHeader;
extern const char* const kMailingListFooter;
extern const char* const kMailingListItem;

struct SearchEngineTemplate {
    int command;
    const char* menuText;
    const char* host;
    const char* pathAndQuery; // "%s" stands for the search words
    const char* title;        // "%s" stands for the search words
};

// The engine of the command id, or null.
const SearchEngineTemplate* FindSearchEngine(int command);
std::string SearchFeedAddress(const SearchEngineTemplate& engine, const std::string& words);
std::string SearchFeedTitle(const SearchEngineTemplate& engine, const std::string& words);
