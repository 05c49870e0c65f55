// Atom 0.3 (and the Atom 1.0 feeds that read the same way).
#include "columns/FeedParser.h"
#include "columns/FeedText.h"

#include "foundation/HtmlEntities.h"
#include "foundation/XmlLeafNode.h"
#include "foundation/XmlNode.h"

#include <cstring>
#include <vector>

namespace {

// A link without "rel" is the alternate one: that is what the attribute defaults to.
bool IsAlternate(const XML::Node& link) {
    const XML::AttributeList* attributes = link.GetAttributes();
    if (attributes) {
        for (const XML::Attribute& attribute : *attributes) {
            if (attribute.Name() == "rel")
                return attribute.Value() == "alternate";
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
template <class Links> std::string PickLink(const Links& links, bool entry) {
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
    if (content.GetAttributeView("mode") == "escaped" || content.GetAttributeView("type") == "html")
        return FeedText::Decoded(content);
    return std::string(content.GetValueView());
}

// The exact name, compared by length first: the dispatch below tests each child against a
// dozen names, and most differ in length.
template <std::size_t N> bool Named(const std::string& name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// The children of an entry that it reads, each the first of its name, and its links, found in
// one pass instead of a search through all the children for each name.
struct EntryChildren {
    explicit EntryChildren(const XML::Node& entry) {
        const XML::ChildList* children = entry.GetChildren();
        if (!children)
            return;
        for (const XML::Node* child : *children) {
            const std::string& name = child->GetName();
            if (Named(name, "link"))
                links.push_back(child);
            else if (Named(name, "title"))
                Take(title, child);
            else if (Named(name, "modified"))
                Take(modified, child);
            else if (Named(name, "updated"))
                Take(updated, child);
            else if (Named(name, "published"))
                Take(published, child);
            else if (Named(name, "author"))
                Take(author, child);
            else if (Named(name, "dc:subject"))
                Take(subject, child);
            else if (Named(name, "summary"))
                Take(summary, child);
            else if (Named(name, "content"))
                Take(content, child);
        }
    }

    const XML::Node* title = &XML::g_NullNode;
    const XML::Node* modified = &XML::g_NullNode;
    const XML::Node* updated = &XML::g_NullNode;
    const XML::Node* published = &XML::g_NullNode;
    const XML::Node* author = &XML::g_NullNode;
    const XML::Node* subject = &XML::g_NullNode;
    const XML::Node* summary = &XML::g_NullNode;
    const XML::Node* content = &XML::g_NullNode;
    std::vector<const XML::Node*> links;

private:
    static void Take(const XML::Node*& slot, const XML::Node* child) {
        if (slot->IsNull())
            slot = child;
    }
};

void ReadEntry(const XML::Node& entry, int summaryRows, CFeedChannel& channel) {
    const EntryChildren children(entry);
    const XML::Node* title = children.title;
    if (title->IsNull())
        return;
    CItemRef item = MakeItem();
    std::string titleText = FeedText::PlainTextOfTyped(*title);
    FeedText::TidyTitle(titleText);
    std::string link = FeedText::SafeAddress(PickLink(children.links, true));

    // Atom 0.3 dates an entry by "modified"; Atom 1.0 feeds, far more common today, say
    // "updated" or "published" instead, and without them every entry would get the time of
    // each download.
    for (const XML::Node* date : {children.modified, children.updated, children.published}) {
        if (!date->IsNull()) {
            item->SetPublished(ParseIso8601Date(date->GetValueView()));
            break;
        }
    }

    const XML::Node* name = children.author->FindChild("name");
    if (!name->IsNull())
        item->SetAuthor(FeedText::PlainText(*name));
    item->SetSubject(FeedText::PlainText(*children.subject));

    const XML::Node* summaryElement = children.summary;
    const XML::Node* contentElement = children.content;
    std::string content;
    if (contentElement->IsNull()) {
        content = summaryElement->IsNull() ? HTML::EncodeEntities(titleText)
                                           : ContentHtml(*summaryElement);
    } else {
        if (contentElement->GetAttributeView("type") == "multipart/alternative")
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
    // Letters the code page lacks convert to blanks: an item is never left without a name.
    if (titleText.empty()) {
        // An address is tidied too: the channel's link is only trimmed, and may break lines.
        titleText = link;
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
    // One pass over the feed's children: with thousands of entries each search for a name
    // walked them all.
    const XML::Node* titleElement = &XML::g_NullNode;
    const XML::Node* tagline = &XML::g_NullNode;
    std::vector<const XML::Node*> links;
    std::vector<const XML::Node*> entries;
    if (const XML::ChildList* children = feed.GetChildren()) {
        for (const XML::Node* child : *children) {
            const std::string& name = child->GetName();
            if (Named(name, "entry"))
                entries.push_back(child);
            else if (Named(name, "link"))
                links.push_back(child);
            else if (Named(name, "title") && titleElement->IsNull())
                titleElement = child;
            else if (Named(name, "tagline") && tagline->IsNull())
                tagline = child;
        }
    }
    std::string title = FeedText::PlainTextOfTyped(*titleElement);
    FeedText::TidyTitle(title);
    channel.SetTitle(title);
    channel.SetLink(FeedText::SafeAddress(PickLink(links, false)));
    channel.SetDescription(FeedText::PlainTextOfTyped(*tagline));

    for (const XML::Node* entry : entries)
        ReadEntry(*entry, summaryRows, channel);
    return true;
}
