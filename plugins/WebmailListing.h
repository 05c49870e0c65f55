#pragma once
// The web-mail plug-in's portable half: the settings text, the login form body, the ".done"
// address of the page after the login, and the new-message rows of the inbox listing.
#include <string>
#include <vector>

struct WebmailSettings {
    std::string login;
    std::string password;
};

// <mail><login/><password/></mail>, both required.
bool ReadWebmailSettings(const char* text, int length, WebmailSettings& settings);
std::string WriteWebmailSettings(const WebmailSettings& settings);

// One form value as application/x-www-form-urlencoded writes it.
std::string FormEncode(const std::string& value);
// The body POSTed to the login form.
std::string MakeLoginBody(const WebmailSettings& settings);
// The value of the hidden ".done" field; false when the page has none.
bool FindDoneAddress(const std::string& page, std::string& address);

struct WebmailMessage {
    std::string sender;
    std::string subject;
    std::string date;
    int size = 0;

    std::string ToRssItem() const;
};

// The rows of new messages, in listing order; a row cut short ends the scan.
std::vector<WebmailMessage> CutWebmailListing(const std::string& listing);
