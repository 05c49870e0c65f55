#pragma once
// The texts a blog entry is sent as: the Blogger-style content, the user-journal event and
// subject, and the code page the entry's text is in for each encoding setting.
#include "foundation/Charset.h"

#include <string>

// The 8-bit code page an entry typed under the encoding setting is in: 1 Windows-1252,
// 2 Windows-1251, 5 Windows-1250, 8 Windows-1257, 9 Windows-1256; "Automatic" (0) is the
// system's ANSI code page; any other setting gives the fallback.
CharsetKind EntryCodePage(int encoding, CharsetKind fallback);
// For the UTF-8 conversion of what is posted and of the category names read back.
inline CharsetKind PostCodePage(int encoding) {
    return EntryCodePage(encoding, CharsetCp1250);
}

// A text of the program (the entry, the account, a category) in UTF-8 from its code page, as
// every XML-RPC request carries it, whether "Convert to utf-8" is on or off: a request in the
// code page without a declaration of it is not well formed, and a conforming service refuses it.
std::string ToPostText(const std::string& text, int encoding);
// A text of the service (UTF-8, as its replies are read) back in the entry's code page.
std::string FromPostText(const std::string& text, int encoding);

// The body followed by "<title>" title "</title>", the title's markup characters as entities
// and the title part left out when it is empty. The method-call writer escapes the whole
// string, so the body needs no CDATA section around it (one could be ended early by a "]]>"
// inside the body).
std::string BuildBloggerContent(const std::string& title, const std::string& body);
// The title with its markup characters as entities.
std::string BuildJournalSubject(const std::string& title);
