#pragma once
// The texts a blog entry is sent as: the Blogger-style content, the user-journal event and
// subject, and the conversions of the texts that go into a request.
#include "foundation/Charset.h"

#include <string>

// Every request carries UTF-8, whatever the encoding setting and "Convert to utf-8" say: a
// request in a code page without a declaration of it is not well formed, and a conforming
// service refuses it. Each text is converted once, from the form it is held in:
// The account of the blog settings, typed into the Blog Settings dialog's boxes (the system's
// code page).
std::string AccountText(const std::string& ansi);
// The entry (title, body, category): UTF-8 already, as the editor keeps it; a byte that is no
// part of a UTF-8 sequence becomes U+FFFD.
std::string EntryText(const std::string& utf8);
// A text of the service (UTF-8, as its replies are read) for a message box, which shows the
// system's code page; a character it lacks becomes a blank.
std::string MessageText(const std::string& utf8);

// The body followed by "<title>" title "</title>", the title's markup characters as entities
// and the title part left out when it is empty. The method-call writer escapes the whole
// string, so the body needs no CDATA section around it (one could be ended early by a "]]>"
// inside the body).
std::string BuildBloggerContent(const std::string& title, const std::string& body);
// The title with its markup characters as entities.
std::string BuildJournalSubject(const std::string& title);
