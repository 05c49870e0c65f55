/*
 * Reads an OCS directory document into an import list. Each rdf:description found under the root
 * is a channel whose about address is its page. Among its nested descriptions, the last one whose
 * ocs:format names the RSS 0.91 DTD supplies the feed address. Channels without a page or without
 * such a format are skipped.
 */
#include "columns/OcsReader.h"

#include "columns/FeedListText.h"

namespace {

// Directories write the address as "about" or as "rdf:about".
std::string_view AboutOf(const XML::Node& node) {
    const std::string_view about = node.GetAttributeView("about");
    return about.empty() ? node.GetAttributeView("rdf:about") : about;
}

} // namespace

bool COcsReader::IsRss091Format(const std::string& text) {
    const std::string address = FeedListText::Address(text);
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return false;
    // A path must follow the host, so an address with only a scheme and host is rejected.
    const std::size_t path = address.find('/', scheme + 3);
    return path != std::string::npos &&
           address.compare(path, std::string::npos, "/publish/formats/rss-0.91.dtd") == 0;
}

void COcsReader::Read(const XML::Document& document, CImportList& list) {
    const XML::Node& root = *document.GetRoot();
    const std::string encoding = document.GetEncoding();
    XML::NodeList channels;
    root.FindChildren("rdf:description", channels);
    for (const XML::Node* channel : channels) {
        const std::string page = FeedListText::Address(std::string(AboutOf(*channel)));
        if (page.empty())
            continue;
        std::string feedUrl;
        XML::NodeList formats;
        channel->FindChildren("rdf:description", formats);
        for (const XML::Node* format : formats) {
            // A later matching format overwrites an earlier one's address.
            if (IsRss091Format(FeedListText::ChildText(*format, "ocs:format")))
                feedUrl = FeedListText::Address(std::string(AboutOf(*format)));
        }
        if (feedUrl.empty())
            continue;
        list.AddFeedDirectoryEntry(
            page, feedUrl,
            FeedListText::ShownText(FeedListText::ChildText(*channel, "dc:description"), encoding),
            FeedListText::ShownText(FeedListText::ChildText(*channel, "dc:title"), encoding));
    }
}
