// RSS 0.9x, 1.0 (RDF) and 2.0.
#include "columns/FeedParser.h"
#include "columns/FeedText.h"

#include "foundation/HtmlEntities.h"
#include "foundation/XmlNode.h"

namespace {

// "Any case": the name in any case, else the name with the RSS prefix.
const XML::Node* AnyCase(const XML::Node& parent, const std::string& name) {
    return parent.FindChildNs(name, "rss", true);
}

const XML::Node* Exact(const XML::Node& parent, const std::string& name) {
    return parent.FindChild(name);
}

// The item elements: those of the channel (RSS 0.9x and 2.0), those beside the channel (RSS
// 1.0), then the less common places.
void FindItems(const XML::Node& root, const XML::Node& channel, XML::NodeList& items) {
    channel.FindChildren("item", items);
    if (!items.empty())
        return;
    root.FindChildren("item", items);
    if (!items.empty())
        return;
    channel.FindChildren("rss:item", items);
    if (!items.empty())
        return;
    // RSS 1.0 written with an "rss" prefix has its prefixed items beside the channel too.
    root.FindChildren("rss:item", items);
    if (!items.empty())
        return;
    const XML::Node* list = Exact(channel, "items");
    list->FindChildren("item", items);
    if (!items.empty())
        return;
    list->FindChildNs("seq", "rdf", true)->FindChildren("item", items);
}

// HTML carried by an element: written escaped (decoded here), or as markup or CDATA (taken as
// it stands).
std::string Markup(const XML::Node& element) {
    if (element.GetCDataFlag() || FeedText::HasChildElements(element))
        return FeedText::InnerXml(element);
    return FeedText::Decoded(element);
}

// The content, first that has anything: content:encoded, an XHTML body, the description.
// Escaped HTML is decoded; HTML that stands in the document as markup or CDATA is taken as it
// is.
std::string ItemContent(const XML::Node& encoded, const XML::Node& body,
                        const XML::Node& description) {
    std::string content;
    if (!encoded.IsNull()) {
        content = Markup(encoded);
        if (!content.empty())
            return content;
    }
    if (!body.IsNull()) {
        content = body.GetInnerXml();
        if (!content.empty())
            return content;
    }
    if (!description.IsNull())
        content = Markup(description);
    return content;
}

void ReadItem(const XML::Node& element, const std::string& channelLink, int summaryRows,
              CFeedChannel& channel) {
    const XML::Node* title = AnyCase(element, "title");
    const XML::Node* link = AnyCase(element, "link");
    const XML::Node* guid = Exact(element, "guid");
    const XML::Node* description = AnyCase(element, "description");
    const XML::Node* encoded = Exact(element, "content:encoded");
    const XML::Node* body = Exact(element, "body");
    if (title->IsNull() && link->IsNull() && guid->IsNull() && description->IsNull() &&
        encoded->IsNull())
        return;
    std::string titleText = FeedText::PlainText(*title);
    FeedText::TidyTitle(titleText);
    // A placeholder some services add to every feed they serve.
    if (title->GetValueView() == "Customize this feed" || titleText == "Customize this feed")
        return;

    CItemRef item = MakeItem();
    std::string linkText = FeedText::SafeAddress(FeedText::DecodedTrimmed(*link));
    if (linkText.empty())
        linkText = channelLink;

    const XML::Node* pubDate = element.FindChild("pubdate", true);
    if (!pubDate->IsNull()) {
        item->SetPublished(ParseRfc822Date(pubDate->GetValue()));
    } else {
        const XML::Node* dcDate = Exact(element, "dc:date");
        if (!dcDate->IsNull())
            item->SetPublished(ParseIso8601Date(dcDate->GetValue()));
    }
    item->SetComments(FeedText::SafeAddress(FeedText::DecodedTrimmed(*Exact(element, "comments"))));
    item->SetReply(FeedText::SafeAddress(FeedText::DecodedTrimmed(*Exact(element, "wfw:comment"))));
    item->SetAuthor(FeedText::PlainText(*Exact(element, "dc:creator")));
    item->SetSubject(FeedText::PlainText(*Exact(element, "dc:subject")));
    // The views follow a guid that looks like an address when the link is empty.
    item->SetGuid(FeedText::SafeAddress(FeedText::DecodedTrimmed(*guid)));

    std::string content = ItemContent(*encoded, *body, *description);
    if (content.empty())
        content = HTML::EncodeEntities(titleText);
    std::string summary;
    if (!content.empty()) {
        summary = FeedText::HtmlToText(content);
        FeedText::LimitSummary(summary, summaryRows);
    }
    if (titleText.empty() && !summary.empty()) {
        titleText = FeedText::TitleFromSummary(summary);
        FeedText::TidyTitle(titleText);
    }

    XML::NodeList enclosures;
    element.FindChildren("enclosure", enclosures);
    for (const XML::Node* enclosure : enclosures) {
        // A negative length is no length at all.
        const int length = enclosure->GetAttributeInt("length", 0);
        const std::string url = FeedText::DecodedAttribute(*enclosure, "url");
        if (url != FeedText::SafeAddress(url))
            continue;
        item->AddEnclosure(CEnclosure(url, length > 0 ? length : 0,
                                      FeedText::DecodedAttribute(*enclosure, "type")));
    }
    item->SetTitle(std::move(titleText));
    item->SetLink(std::move(linkText));
    item->SetDescription(std::move(content));
    item->SetSummary(std::move(summary));
    channel.AddItem(std::move(item));
}

} // namespace

bool ParseRss(const XML::Node& root, CFeedChannel& channel, int summaryRows) {
    const XML::Node* element = AnyCase(root, "channel");
    if (element->IsNull())
        return false;
    std::string title = FeedText::PlainText(*AnyCase(*element, "title"));
    FeedText::TidyTitle(title);
    channel.SetTitle(title);
    // Items without a link of their own take this one.
    channel.SetLink(FeedText::SafeAddress(FeedText::DecodedTrimmed(*AnyCase(*element, "link"))));
    channel.SetDescription(FeedText::PlainText(*AnyCase(*element, "description")));

    const XML::Node* image = AnyCase(*element, "image");
    if (!image->IsNull()) {
        std::string resource = FeedText::DecodedAttribute(*image, "rdf:resource");
        if (!resource.empty()) {
            channel.SetImageUrl(FeedText::SafeAddress(resource, true));
        } else {
            const XML::Node* url = Exact(*image, "url");
            if (!url->IsNull())
                channel.SetImageUrl(FeedText::SafeAddress(FeedText::DecodedTrimmed(*url), true));
            const XML::Node* imageTitle = Exact(*image, "title");
            if (!imageTitle->IsNull())
                channel.SetImageTitle(FeedText::PlainText(*imageTitle));
        }
    }

    XML::NodeList items;
    FindItems(root, *element, items);
    for (const XML::Node* item : items)
        ReadItem(*item, channel.GetLink(), summaryRows, channel);
    return true;
}
