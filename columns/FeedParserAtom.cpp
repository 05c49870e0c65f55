// Atom 0.3 (and the Atom 1.0 feeds that read the same way).
#include "columns/FeedParser.h"
#include "columns/FeedText.h"

#include "foundation/HtmlEntities.h"
#include "foundation/XmlNode.h"

namespace {

// A link without "rel" is the alternate one: that is what the attribute defaults to.
bool IsAlternate(const XML::Node& link) {
    const XML::AttributeList* attributes = link.GetAttributes();
    if (attributes) {
        for (const XML::Attribute& attribute : *attributes) {
            if (attribute.m_name == "rel")
                return attribute.m_value == "alternate";
        }
    }
    return true;
}

// The address of a link element: its href, or its text when the href is empty.
std::string LinkAddress(const XML::Node& link) {
    std::string href = FeedText::DecodedAttribute(link, "href");
    if (href.empty())
        href = FeedText::DecodedTrimmed(link);
    return href;
}

// One link: that one. Several: the alternate one (for an entry, its href even when empty).
std::string PickLink(const XML::Node& parent, bool entry) {
    XML::NodeList links;
    parent.FindChildren("link", links);
    if (links.size() == 1)
        return LinkAddress(*links[0]);
    for (const XML::Node* link : links) {
        if (IsAlternate(*link))
            return entry ? FeedText::DecodedAttribute(*link, "href") : LinkAddress(*link);
    }
    return std::string();
}

// The HTML a content element carries. Escaped content (mode "escaped", or Atom 1.0's type
// "html") is decoded; markup and CDATA are taken as they stand.
std::string ContentHtml(const XML::Node& content) {
    if (content.GetCDataFlag() || FeedText::HasChildElements(content))
        return FeedText::InnerXml(content);
    if (content.GetAttribute("mode") == "escaped" || content.GetAttribute("type") == "html")
        return FeedText::Decoded(content);
    return std::string(content.GetValueView());
}

void ReadEntry(const XML::Node& entry, int summaryRows, CFeedChannel& channel) {
    const XML::Node* title = entry.FindChild("title");
    if (title->IsNull())
        return;
    CItemRef item = MakeItem();
    std::string titleText = FeedText::PlainTextOfTyped(*title);
    FeedText::TidyTitle(titleText);
    std::string link = FeedText::SafeAddress(PickLink(entry, true));

    // Atom 0.3 dates an entry by "modified"; Atom 1.0 feeds, far more common today, say
    // "updated" or "published" instead, and without them every entry would get the time of
    // each download.
    for (const char* dateName : {"modified", "updated", "published"}) {
        const XML::Node* date = entry.FindChild(dateName);
        if (!date->IsNull()) {
            item->SetPublished(ParseIso8601Date(date->GetValue()));
            break;
        }
    }

    const XML::Node* name = entry.FindChild("author")->FindChild("name");
    if (!name->IsNull())
        item->SetAuthor(FeedText::PlainText(*name));
    item->SetSubject(FeedText::PlainText(*entry.FindChild("dc:subject")));

    const XML::Node* summaryElement = entry.FindChild("summary");
    const XML::Node* contentElement = entry.FindChild("content");
    std::string content;
    if (contentElement->IsNull()) {
        content = summaryElement->IsNull() ? HTML::EncodeEntities(titleText)
                                           : ContentHtml(*summaryElement);
    } else {
        if (contentElement->GetAttribute("type") == "multipart/alternative")
            contentElement = contentElement->FindChild("content");
        content = ContentHtml(*contentElement);
    }

    std::string summary;
    if (!summaryElement->IsNull())
        summary = FeedText::PlainTextOfTyped(*summaryElement);
    else if (!content.empty())
        summary = FeedText::HtmlToText(content);
    else
        summary = titleText;
    FeedText::LimitSummary(summary, summaryRows);

    if (titleText.empty() && !summary.empty()) {
        titleText = FeedText::TitleFromSummary(summary);
        FeedText::TidyTitle(titleText);
    }

    item->SetTitle(std::move(titleText));
    item->SetLink(std::move(link));
    item->SetDescription(std::move(content));
    item->SetSummary(std::move(summary));
    channel.AddItem(std::move(item));
}

} // namespace

bool ParseAtom(const XML::Node& feed, CFeedChannel& channel, int summaryRows) {
    std::string title = FeedText::PlainTextOfTyped(*feed.FindChild("title"));
    FeedText::TidyTitle(title);
    channel.SetTitle(title);
    channel.SetLink(FeedText::SafeAddress(PickLink(feed, false)));
    channel.SetDescription(FeedText::PlainTextOfTyped(*feed.FindChild("tagline")));

    XML::NodeList entries;
    feed.FindChildren("entry", entries);
    for (const XML::Node* entry : entries)
        ReadEntry(*entry, summaryRows, channel);
    return true;
}
