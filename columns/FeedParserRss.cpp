// RSS 0.9x, 1.0 (RDF) and 2.0.
#include "columns/FeedParser.h"
#include "columns/FeedText.h"

#include "foundation/HtmlEntities.h"
#include "foundation/XmlLeafNode.h"
#include "foundation/XmlNode.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// "Any case": the name in any case, else the name with the RSS prefix.
const XML::Node* AnyCase(const XML::Node& parent, const std::string& name) {
    return parent.FindChildNs(name, "rss", true);
}

const XML::Node* Exact(const XML::Node& parent, const std::string& name) {
    return parent.FindChild(name);
}

// The item elements: those of the channel (RSS 0.9x and 2.0, gathered in `items` by the
// caller), those beside the channel (RSS 1.0), then the less common places.
void FindItems(const XML::Node& root, const XML::Node& channel, XML::NodeList& items) {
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

// The exact name, compared by length first: the dispatch below tests each child against a
// dozen names, and most differ in length.
template <std::size_t N> bool Named(const std::string& name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// The name in any case, as AnyCase compares it.
template <std::size_t N> bool NoCase(const std::string& name, const char (&lower)[N]) {
    if (name.size() != N - 1)
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) != lower[i])
            return false;
    }
    return true;
}

// What the channel reads of its children, found in one pass: with thousands of items each
// search for a name the channel lacks walked them all, twice with the RSS prefix.
struct ChannelChildren {
    explicit ChannelChildren(const XML::Node& channel) {
        const XML::ChildList* children = channel.GetChildren();
        if (!children)
            return;
        for (const XML::Node* child : *children) {
            const std::string& name = child->GetName();
            if (Named(name, "item"))
                items.push_back(const_cast<XML::Node*>(child));
            else if (NoCase(name, "title"))
                Take(title, child);
            else if (NoCase(name, "rss:title"))
                Take(rssTitle, child);
            else if (NoCase(name, "link"))
                Take(link, child);
            else if (NoCase(name, "rss:link"))
                Take(rssLink, child);
            else if (NoCase(name, "description"))
                Take(description, child);
            else if (NoCase(name, "rss:description"))
                Take(rssDescription, child);
            else if (NoCase(name, "image"))
                Take(image, child);
            else if (NoCase(name, "rss:image"))
                Take(rssImage, child);
        }
    }

    // As AnyCase: the name in any case, else the name with the RSS prefix.
    static const XML::Node* AnyCase(const XML::Node* plain, const XML::Node* prefixed) {
        return plain->IsNull() ? prefixed : plain;
    }

    const XML::Node* title = &XML::g_NullNode;
    const XML::Node* rssTitle = &XML::g_NullNode;
    const XML::Node* link = &XML::g_NullNode;
    const XML::Node* rssLink = &XML::g_NullNode;
    const XML::Node* description = &XML::g_NullNode;
    const XML::Node* rssDescription = &XML::g_NullNode;
    const XML::Node* image = &XML::g_NullNode;
    const XML::Node* rssImage = &XML::g_NullNode;
    // The channel's own "item" children, in document order.
    XML::NodeList items;

private:
    static void Take(const XML::Node*& slot, const XML::Node* child) {
        if (slot->IsNull())
            slot = child;
    }
};

// The children of an item that it reads, each the first of its name, found in one pass: an
// item has a dozen names to look for, and a search for each walked all its children again.
struct ItemChildren {
    enum Slot {
        Title,
        RssTitle,
        Link,
        RssLink,
        Description,
        RssDescription,
        Guid,
        Encoded,
        Body,
        PubDate,
        DcDate,
        Comments,
        WfwComment,
        Creator,
        Subject,
        SlotCount
    };

    explicit ItemChildren(const XML::Node& element) {
        for (const XML::Node*& found : m_found)
            found = &XML::g_NullNode;
        const XML::ChildList* children = element.GetChildren();
        if (!children)
            return;
        for (const XML::Node* child : *children) {
            const std::string& name = child->GetName();
            if (NoCase(name, "title"))
                Take(Title, child);
            else if (NoCase(name, "rss:title"))
                Take(RssTitle, child);
            else if (NoCase(name, "link"))
                Take(Link, child);
            else if (NoCase(name, "rss:link"))
                Take(RssLink, child);
            else if (NoCase(name, "description"))
                Take(Description, child);
            else if (NoCase(name, "rss:description"))
                Take(RssDescription, child);
            else if (NoCase(name, "pubdate"))
                Take(PubDate, child);
            else if (Named(name, "guid"))
                Take(Guid, child);
            else if (Named(name, "content:encoded"))
                Take(Encoded, child);
            else if (Named(name, "body"))
                Take(Body, child);
            else if (Named(name, "dc:date"))
                Take(DcDate, child);
            else if (Named(name, "comments"))
                Take(Comments, child);
            else if (Named(name, "wfw:comment"))
                Take(WfwComment, child);
            else if (Named(name, "dc:creator"))
                Take(Creator, child);
            else if (Named(name, "dc:subject"))
                Take(Subject, child);
            else if (Named(name, "enclosure"))
                enclosures.push_back(child);
        }
    }

    // As AnyCase: the name in any case, else the name with the RSS prefix.
    const XML::Node* AnyCase(Slot plain) const {
        return m_found[plain]->IsNull() ? m_found[plain + 1] : m_found[plain];
    }
    const XML::Node* operator[](Slot slot) const { return m_found[slot]; }

    std::vector<const XML::Node*> enclosures;

private:
    void Take(Slot slot, const XML::Node* child) {
        if (m_found[slot]->IsNull())
            m_found[slot] = child;
    }

    const XML::Node* m_found[SlotCount];
};

void ReadItem(const XML::Node& element, const std::string& channelLink, int summaryRows,
              CFeedChannel& channel) {
    const ItemChildren children(element);
    const XML::Node* title = children.AnyCase(ItemChildren::Title);
    const XML::Node* link = children.AnyCase(ItemChildren::Link);
    const XML::Node* guid = children[ItemChildren::Guid];
    const XML::Node* description = children.AnyCase(ItemChildren::Description);
    const XML::Node* encoded = children[ItemChildren::Encoded];
    const XML::Node* body = children[ItemChildren::Body];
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

    const XML::Node* pubDate = children[ItemChildren::PubDate];
    if (!pubDate->IsNull()) {
        item->SetPublished(ParseRfc822Date(pubDate->GetValueView()));
    } else {
        const XML::Node* dcDate = children[ItemChildren::DcDate];
        if (!dcDate->IsNull())
            item->SetPublished(ParseIso8601Date(dcDate->GetValueView()));
    }
    item->SetComments(
        FeedText::SafeAddress(FeedText::DecodedTrimmed(*children[ItemChildren::Comments])));
    item->SetReply(
        FeedText::SafeAddress(FeedText::DecodedTrimmed(*children[ItemChildren::WfwComment])));
    item->SetAuthor(FeedText::PlainText(*children[ItemChildren::Creator]));
    item->SetSubject(FeedText::PlainText(*children[ItemChildren::Subject]));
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
    // Letters the code page lacks convert to blanks: an item is never left without a name.
    if (titleText.empty()) {
        // An address is tidied too: the channel's link is only trimmed, and may break lines.
        titleText = linkText;
        FeedText::TidyTitle(titleText);
    }

    for (const XML::Node* enclosure : children.enclosures) {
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
    ChannelChildren children(*element);
    std::string title =
        FeedText::PlainText(*ChannelChildren::AnyCase(children.title, children.rssTitle));
    FeedText::TidyTitle(title);
    channel.SetTitle(title);
    // Items without a link of their own take this one.
    channel.SetLink(FeedText::SafeAddress(
        FeedText::DecodedTrimmed(*ChannelChildren::AnyCase(children.link, children.rssLink))));
    channel.SetDescription(FeedText::PlainText(
        *ChannelChildren::AnyCase(children.description, children.rssDescription)));

    const XML::Node* image = ChannelChildren::AnyCase(children.image, children.rssImage);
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

    XML::NodeList items = std::move(children.items);
    FindItems(root, *element, items);
    for (const XML::Node* item : items)
        ReadItem(*item, channel.GetLink(), summaryRows, channel);
    return true;
}
