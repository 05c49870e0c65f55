#include "blog/BlogContent.h"

#include "foundation/HtmlEntities.h"

CharsetKind EntryCodePage(int encoding, CharsetKind fallback) {
    switch (encoding) {
    case CharsetAutomatic:
        return GetSystemCharsetKind();
    case CharsetCp1252:
    case CharsetCp1251:
    case CharsetCp1250:
    case CharsetCp1257:
    case CharsetCp1256:
        return static_cast<CharsetKind>(encoding);
    default:
        return fallback;
    }
}

std::string ToPostText(const std::string& text, int encoding) {
    return CodePageToUtf8(text, PostCodePage(encoding));
}

std::string FromPostText(const std::string& text, int encoding) {
    std::string out = text;
    ConvertCharset(out, CharsetUtf8, PostCodePage(encoding));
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
