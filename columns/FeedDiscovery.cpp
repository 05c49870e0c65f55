/*
 * Finds a feed address in fetched text without downloading anything. A page is first checked for
 * feed markers, then searched for a link tag of a feed type, then for an anchor to a feed file or
 * a local reader's subscribe link. Both tag searches walk tag starts with CTagStarts, cut each tag
 * at its first '>', and parse that fragment alone as HTML to read its attributes. Subscribe links
 * are turned into feed addresses by trying, in order, the "feed:" scheme, the local reader table
 * and the file-name endings.
 */
#include "columns/FeedDiscovery.h"

#include "foundation/HtmlElement.h"
#include "foundation/HtmlNodeList.h"
#include "foundation/Url.h"
#include "foundation/UrlParts.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Walks the starts of one tag forward: the lower-case form while one is left, then the
// upper-case form. Each form's next place is searched again only once the walk has passed
// it, so a page of nothing but upper-case tags is read once, not once per tag.
class CTagStarts {
public:
    CTagStarts(const std::string& text, const char* lower, const char* upper)
        : m_text(text), m_lower{lower}, m_upper{upper} {}

    // Upper-case starts are looked for only once no lower-case start remains at or after from.
    std::size_t Next(std::size_t from) {
        const std::size_t at = Advance(m_lower, from);
        return at != std::string::npos ? at : Advance(m_upper, from);
    }

private:
    struct Form {
        const char* text;
        std::size_t at = std::string::npos;
        bool searched = false;
    };

    std::size_t Advance(Form& form, std::size_t from) {
        // A form is searched again only when its cached place has fallen behind from. Once a find
        // has failed, npos stays, since nothing lies further on either.
        if (!form.searched || (form.at != std::string::npos && form.at < from)) {
            form.at = m_text.find(form.text, from);
            form.searched = true;
        }
        return form.at;
    }

    const std::string& m_text;
    Form m_lower;
    Form m_upper;
};

// The link types the page search takes a feed from (exact): an Atom-only page is left to the
// anchor search.
bool IsFeedType(const std::string& type) {
    return type == "text/xml" || type == "application/rss+xml";
}

} // namespace

std::string FindFeedLinkTag(const std::string& text, const std::string& pageUrl) {
    CTagStarts links(text, "<link", "<LINK");
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = links.Next(from);
        if (start == std::string::npos)
            return std::string();
        // The tag runs to its first '>' and is parsed alone. From then moves past it, so each tag
        // is read once, and a tag that fails to parse is just skipped.
        const std::size_t end = text.find('>', start);
        if (end == std::string::npos)
            return std::string();
        from = end + 1;
        HTML::NodeList nodes;
        if (!nodes.Parse(text.data() + start, end + 1 - start) || nodes.GetCount() == 0)
            continue;
        const auto* element = dynamic_cast<const HTML::Element*>(nodes.GetAt(0));
        if (!element)
            continue;
        const HTML::Attribute* type = element->GetTag().FindAttribute("type");
        const HTML::Attribute* href = element->GetTag().FindAttribute("href");
        if (!type || !href)
            continue;
        // The first tag with both attributes and a feed type wins. Its href is resolved against
        // the page address through CombineUrl.
        if (IsFeedType(type->value))
            return CombineUrl(pageUrl, href->value);
    }
}

bool SniffFeedOrDiscover(const std::string& text, const std::string& pageUrl,
                         std::string& feedUrl) {
    // Any "<rss" or "<?xml" marks the text as a feed already, so no discovery is tried. RDF counts
    // only when both its root and a channel are present.
    if (text.find("<rss") != std::string::npos || text.find("<?xml") != std::string::npos)
        return false;
    if (text.find("<rdf:RDF") != std::string::npos && text.find("<channel") != std::string::npos)
        return false;
    feedUrl = FindFeedLink(text, pageUrl);
    return !feedUrl.empty();
}

std::string FindFeedLink(const std::string& text, const std::string& pageUrl) {
    std::string url = FindFeedLinkTag(text, pageUrl);
    return url.empty() ? FindFeedAnchor(text, pageUrl) : url;
}

namespace {

std::vector<std::string> CollectAnchorHrefs(const std::string& text) {
    std::vector<std::string> hrefs;
    CTagStarts anchors(text, "<a", "<A");
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = anchors.Next(from);
        if (start == std::string::npos)
            break;
        const std::size_t end = text.find('>', start);
        if (end == std::string::npos)
            break;
        from = end + 1;
        HTML::NodeList nodes;
        // The parse result is not checked; a fragment that yields no element drops out through the
        // count and the cast below.
        nodes.Parse(text.data() + start, end + 1 - start);
        const auto* element =
            nodes.GetCount() ? dynamic_cast<const HTML::Element*>(nodes.GetAt(0)) : nullptr;
        if (!element)
            continue;
        const HTML::Attribute* href = element->GetTag().FindAttribute("href");
        if (href)
            hrefs.push_back(href->value);
    }
    return hrefs;
}

const char kLocalReaderLink[] = "127.0.0.1:5335/system/pages/subscriptions?url=";

} // namespace

std::string FindFeedAnchor(const std::string& text, const std::string& pageUrl) {
    for (std::string href : CollectAnchorHrefs(text)) {
        // A shorter href cannot hold a name in front of a four-character suffix.
        if (href.size() < 5)
            continue;
        if (href.find(kLocalReaderLink) != std::string::npos)
            return XML::UrlDecode(href.substr(href.find("url=") + 4));
        std::size_t suffix = std::string::npos;
        // The earliest of the three suffixes wins. For example, "/news.rss?x=1" is cut to
        // "/news.rss" by the erase below.
        for (const char* s : {".rss", ".rdf", ".xml"})
            suffix = std::min(suffix, href.find(s));
        if (suffix == std::string::npos)
            continue;
        href.erase(suffix + 4);
        // An href that already starts with the page address is returned without being resolved.
        if (!pageUrl.empty() && href.compare(0, pageUrl.size(), pageUrl) == 0)
            return href;
        if (href.compare(0, 7, "http://") == 0)
            continue;
        return CombineUrl(pageUrl, href);
    }
    return std::string();
}

std::string StripFeedScheme(const std::string& link) {
    if (link.compare(0, 5, "feed:") != 0)
        return std::string();
    std::string rest = link.substr(5);
    // Leading backslashes after the scheme are dropped; a rest made only of backslashes becomes
    // empty.
    rest.erase(0, rest.find_first_not_of('\\'));
    if (rest.compare(0, 2, "//") == 0)
        return "http:" + rest;
    return rest;
}

std::string ExtractLocalSubscribeUrl(const std::string& link) {
    CUrlParts parts;
    if (!parts.Crack(link) || parts.GetHost() != "127.0.0.1")
        return std::string();
    static const struct {
        int port;
        const char* prefix;
        char after;
    } kReaders[] = {
        {8888, "?add_url=", '='}, {5335, "?url=", '='}, {8666, "?rss=", '='},
        {8900, "?url=", '='},     {2400, "?url=", '='}, {7810, "?action=", '&'},
    };
    const std::string& query = parts.GetExtraInfo();
    for (const auto& reader : kReaders) {
        if (parts.GetPort() != reader.port ||
            query.compare(0, std::strlen(reader.prefix), reader.prefix) != 0)
            continue;
        const std::size_t at = query.find(reader.after);
        return at == std::string::npos ? std::string() : query.substr(at + 1);
    }
    return std::string();
}

std::string LooksLikeFeedUrl(const std::string& link) {
    auto endsWith = [](const std::string& text, const char* end) {
        const std::size_t n = std::strlen(end);
        return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
    };
    // These three endings are matched case-sensitively and the next three only after lower-casing.
    // So "RSS.ASPX" passes but "A.RSS" does not; the link itself is returned unchanged.
    if (endsWith(link, ".rss") || endsWith(link, ".rdf") || endsWith(link, "index.xml"))
        return link;
    std::string lower = link;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endsWith(lower, "rss.aspx") || endsWith(lower, "getrss?") || endsWith(lower, "rss.xml"))
        return link;
    return std::string();
}

std::string SubscribeLinkToFeedUrl(const std::string& link) {
    // Any link containing "check.cgi" is rejected first. The three readings are then tried in
    // order, and the first non-empty one is kept.
    if (link.find("check.cgi") != std::string::npos)
        return std::string();
    std::string url = StripFeedScheme(link);
    if (url.empty())
        url = ExtractLocalSubscribeUrl(link);
    if (url.empty())
        url = LooksLikeFeedUrl(link);
    return url;
}
