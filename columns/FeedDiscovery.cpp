#include "columns/FeedDiscovery.h"

#include "foundation/HtmlElement.h"
#include "foundation/HtmlNodeList.h"
#include "foundation/Url.h"

namespace {

// Where the next "<link" starts; the upper-case form only when no lower-case one is left.
std::size_t FindLinkTag(const std::string& text, std::size_t from) {
    std::size_t at = text.find("<link", from);
    return at != std::string::npos ? at : text.find("<LINK", from);
}

} // namespace

std::string FindFeedLinkTag(const std::string& text, const std::string& pageUrl) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = FindLinkTag(text, from);
        if (start == std::string::npos)
            return std::string();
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
        if (type->value == "text/xml" || type->value == "application/rss+xml")
            return CombineUrl(pageUrl, href->value);
    }
}

bool SniffFeedOrDiscover(const std::string& text, const std::string& pageUrl,
                         std::string& feedUrl) {
    if (text.find("<rss") != std::string::npos || text.find("<?xml") != std::string::npos)
        return false;
    if (text.find("<rdf:RDF") != std::string::npos && text.find("<channel") != std::string::npos)
        return false;
    feedUrl = FindFeedLinkTag(text, pageUrl);
    return !feedUrl.empty();
}
