/*
 * Builds the XML record that an XSL preview style transforms, and picks the record's shape from
 * the column's kind. Feed columns and memory folders go through FeedRecord, which writes a feed
 * block and then has a cleaned clone of the item write its own XML. Web columns first build a
 * preview page, then write one item block from it by hand. Every text goes through Element for
 * escaping. Every address a style may write as a link goes through SafeAddress, which empties the
 * address but keeps its element.
 */
#include "mainwindow/XslRecord.h"

#include "columns/FeedItem.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/WebResult.h"
#include "columns/WebColumn.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlAttributes.h"
#include "foundation/HtmlFilter.h"
#include "foundation/XmlTextTools.h"
#include "mainwindow/PreviewPage.h"

namespace {

// Only the value is escaped and the tag name is written as given, so callers pass fixed literal
// names only.
void Element(std::string& out, const char* name, const std::string& value) {
    out += '<';
    out += name;
    out += '>';
    out += XML::EscapeXmlAttribute(value);
    out += "</";
    out += name;
    out += '>';
}

// `image` is passed to the check, so an image address and a link address can be judged
// differently. A rejected address becomes an empty string, so the element still appears, with no
// text.
std::string SafeAddress(const std::string& address, bool image) {
    // The style's processor escapes what it writes; only the scheme matters here.
    return HTML::IsUnsafeAddress(address, image) ? std::string() : address;
}

void FeedRecord(const std::string& link, const std::string& title, const std::string& image,
                const CFeedItem& item, const CPreviewTexts& texts, std::string& out) {
    out += "<?xml version=\"1.0\"?><record><feed>";
    Element(out, "link", link);
    Element(out, "title", title);
    if (!image.empty())
        Element(out, "image", image);
    out += "</feed>";
    // The style writes the content as markup: only filtered markup and safe addresses go in.
    CItemRef shown = item.Clone();
    shown->SetDescription(HTML::FilterHtml(item.GetContent(), std::string()));
    shown->SetLink(SafeAddress(item.GetLink(), false));
    shown->SetComments(SafeAddress(item.GetComments(), false));
    shown->SetReply(SafeAddress(item.GetReply(), false));
    // The enclosures are copied out, each URL is checked in place, and the whole list is moved
    // back onto the clone.
    std::vector<CEnclosure> enclosures = item.GetEnclosures();
    for (CEnclosure& e : enclosures)
        e.SetUrl(SafeAddress(e.GetUrl(), false));
    shown->SetEnclosures(std::move(enclosures));
    shown->WriteXml(out, texts.readComments, texts.postReply);
    out += "</record>";
}

} // namespace

bool BuildXslRecord(const CTreeEntry& column, const CItemBase& item, const CPreviewTexts& texts,
                    std::string& record) {
    record.clear();
    record.reserve(25000);
    // Null for any item that is not a feed item. The feed cases then give no record, while the web
    // case does not need it.
    const auto* feedItem = dynamic_cast<const CFeedItem*>(&item);
    switch (column.GetType()) {
    case ENTRY_RSS_COLUMN:
    case ENTRY_PLUGIN_COLUMN: {
        if (!feedItem)
            return false;
        // The channel is copied out of whichever column class matches the type. Each static_cast
        // relies on GetType agreeing with the object's real class.
        const CFeedChannel channel = column.GetType() == ENTRY_RSS_COLUMN
                                         ? static_cast<const CRssColumn&>(column).GetChannel()
                                         : static_cast<const CPluginColumn&>(column).GetChannel();
        FeedRecord(SafeAddress(channel.GetLink(), false), column.GetTitle(),
                   SafeAddress(channel.GetImageUrl(), true), *feedItem, texts, record);
        return true;
    }
    case ENTRY_MEMORY_FOLDER:
        if (!feedItem)
            return false;
        // A memory folder has no channel, so its link is the literal "empty" and no image element
        // is written.
        FeedRecord("empty", column.GetTitle(), std::string(), *feedItem, texts, record);
        return true;
    case ENTRY_WEB_COLUMN: {
        const auto& web = static_cast<const CWebColumn&>(column);
        CPreviewPage page;
        // A failed page, or a page with empty content, gives no record, and nothing has been
        // appended to `record` yet.
        if (!BuildPreviewPage("<<RSSITEM.LINK>>", web, item, texts, page) || page.content.empty())
            return false;
        const auto* result = dynamic_cast<const CWebResult*>(&item);
        record += "<?xml version=\"1.0\"?><record><feed>";
        // The title stands in for the feed's link, and a style writes that link as an href.
        Element(record, "link", SafeAddress(web.GetTitle(), false));
        Element(record, "title", web.GetTitle());
        record += "</feed><item>";
        Element(record, "title", page.title);
        Element(record, "link", SafeAddress(page.link, false));
        // Only a CWebResult carries a received time; any other item gets time 0, formatted in the
        // same style 9.
        Element(record, "published",
                FormatDateTime(result ? result->GetReceived() : UnixTime32(0), 9));
        Element(record, "content", page.content);
        record += "</item></record>";
        return true;
    }
    default:
        return false;
    }
}
