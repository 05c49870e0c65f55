#pragma once
// The web-mail plug-in's update: sign in through the service's login form, follow its pages
// to the inbox with the cookies collected, and list the new messages as an RSS text.
#include "foundation/HttpTransport.h"

#include <memory>
#include <string>

// The service's login host.
extern const char* const kWebmailLoginHost;

// Signs in at loginHost ("host[:port]"). False when the settings are unreadable, a request
// fails or the login page has no ".done" field.
bool ReadWebmailFeed(const char* settings, int length, std::string& rss,
                     std::unique_ptr<HTTP::CHttpTransport> transport, const std::string& loginHost);
