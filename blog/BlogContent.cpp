/*
 * Converts texts between the system code page and UTF-8 for requests and message boxes, and builds
 * an entry's content and subject with the title's markup characters turned into entities.
 */
#include "blog/BlogContent.h"

#include "foundation/HtmlEntities.h"

std::string AccountText(const std::string& ansi) {
    return CodePageToUtf8(ansi, GetSystemCharsetKind());
}

std::string EntryText(const std::string& utf8) {
    return ValidUtf8Text(utf8);
}

std::string MessageText(const std::string& utf8) {
    std::string out = utf8;
    ConvertCharset(out, CharsetUtf8, GetSystemCharsetKind());
    return out;
}

std::string BuildBloggerContent(const std::string& title, const std::string& body) {
    std::string inner = body;
    if (!title.empty())
        inner += "<title>" + HTML::EncodeEntities(title) + "</title>";
    return inner;
}

std::string BuildJournalSubject(const std::string& title) {
    return HTML::EncodeEntities(title);
}
