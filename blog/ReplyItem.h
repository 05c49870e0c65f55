#pragma once
// A reply to a feed item: the small RSS item it is sent as, and sending it to the item's
// comment address.
#include <string>

struct ReplyFields {
    std::string name;
    std::string email;
    std::string address;
    std::string comment;
};

// "<item>", "<title>RE: " title "</title>", "<author>" e-mail "</author>", "<dc:creator>"
// name "</dc:creator>", "<link>" address "</link>", "<description>" comment
// "</description>", "</item>": each part only when its value is not empty, every value with
// its markup characters as entities and without the characters XML cannot carry. With a name,
// the item declares the "dc" prefix. The texts are UTF-8.
std::string BuildReplyItem(const std::string& itemTitle, const ReplyFields& fields);

// What tells one item from another for as long as the program runs: its guid, link and title
// (not its comment-post address, which a feed may move). An unsent comment is kept under it.
std::string ReplyItemKey(const std::string& guid, const std::string& link,
                         const std::string& title);

// POSTs the reply text to the address. The empty text when the service took it, else what
// went wrong (a transport failure or a status outside 2xx).
std::string SendReplyRequest(const std::string& address, const std::string& replyText);
