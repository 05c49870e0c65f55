/*
 * Builds the preview page of one item by filling a CPreviewFields with HTML-ready values and
 * expanding the item template with it. BuildPreviewPage picks the rules by the column's type. RSS
 * and plug-in columns go through FeedColumnPage and memories folders build their own header; both
 * then run FeedItemFields. Web columns go through WebItemPage, which reads named fields of the
 * record's search template, and an aggregate column hands the item to the column that owns it.
 * Each path that builds a page stores the unescaped link, title and content in CPreviewPage next
 * to the finished html, and addresses reach attributes only through the PageText helpers.
 */
#include "mainwindow/PreviewPage.h"

#include "columns/AggregateColumn.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/OutputTemplate.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "columns/WebResult.h"
#include "foundation/HtmlAttributes.h"
#include "foundation/HtmlFilter.h"
#include "foundation/HtmlStripTags.h"
#include "foundation/LocalTime.h"
#include "foundation/MarkupEscape.h"
#include "foundation/TextHelpers.h"

#include <cstdio>
#include <ctime>

namespace PageText {

bool IsShownAddress(const std::string& address, bool image) {
    // An empty address is never shown, and IsUnsafeAddress is asked before the stricter checks
    // below.
    if (address.empty() || HTML::IsUnsafeAddress(address, image))
        return false;
    // A script scheme deeper in the text only makes a relative address, but an address that
    // carries one (or a document of its own) is no link a feed needs: it is not offered.
    // Nor is one with characters an address never holds unencoded (markup, quotes, blanks).
    std::string folded;
    for (char c : address) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control characters, space and DEL are tested on the unsigned byte, so bytes of 0x80 and
        // above pass and are only lower-cased as they stand.
        if (u <= 0x20 || u == 0x7F || c == '<' || c == '>' || c == '"' || c == '\'' || c == '`')
            return false;
        // Only ASCII capitals are folded, which makes the scheme search below case-blind:
        // "JavaScript:" becomes "javascript:".
        folded += static_cast<char>(u >= 'A' && u <= 'Z' ? u + 32 : u);
    }
    for (const char* scheme : {"javascript:", "vbscript:", "livescript:"}) {
        if (folded.find(scheme) != std::string::npos)
            return false;
    }
    // A data address is kept only for an image and only when it starts the address: "data:..." as
    // an img source passes, but the same text as a link, or "x/data:..." anywhere, is refused.
    const std::size_t data = folded.find("data:");
    return data == std::string::npos || (image && data == 0);
}

std::string Address(const std::string& address) {
    return IsShownAddress(address, false) ? EscapeHtmlText(address) : std::string();
}

// When the address is refused the text still shows, escaped, without a link.
std::string Anchor(const std::string& address, const std::string& text) {
    const std::string href = Address(address);
    if (href.empty())
        return EscapeHtmlText(text);
    return "<a href=\"" + href + "\">" + EscapeHtmlText(text) + "</a>";
}

// Tags are stripped before white space is collapsed, so the breaks that tags leave between words
// count as single blanks before the cut.
std::string ShortText(const std::string& html, std::size_t maxChars) {
    std::string text = HTML::StripTags(html);
    CollapseWhitespace(text);
    TrimLeftSpaces(text);
    TrimRightSpaces(text);
    TruncateAtWord(text, maxChars, false);
    return text;
}

} // namespace PageText

namespace {

// Limit for titles made from content text, in both the feed and the web rules.
constexpr std::size_t kShortTitleChars = 50;

void ReplaceAll(std::string& page, const char* token, const std::string& value) {
    const std::string key = token;
    // The search resumes after the inserted value, so a value that contains its own token is not
    // expanded again and the loop ends. Later tokens in ExpandPreviewTemplate still search text
    // inserted by earlier ones.
    for (std::size_t at = page.find(key); at != std::string::npos;
         at = page.find(key, at + value.size())) {
        page.replace(at, key.size(), value);
    }
}

std::string ImageTag(const std::string& address) {
    if (!PageText::IsShownAddress(address, true))
        return std::string();
    return "<img src=\"" + EscapeHtmlText(address) + "\" align=right/>";
}

// Gives an empty string when the time has no local calendar fields, so the date token is replaced
// by nothing.
std::string LocalStamp(UnixTime32 time) {
    std::tm fields{};
    if (!LocalCalendarFields(time, fields))
        return std::string();
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, which gives the bracketed form [year.MM.DD
    // hh:mm] with zero-padded fields.
    std::snprintf(text, sizeof text, "[%d.%02d.%02d %02d:%02d]", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min);
    return text;
}

// One block per enclosure, each after a rule. The shown text is always the escaped URL, but the
// href is empty when Address refuses it.
std::string EnclosureBlocks(const CFeedItem& item) {
    std::string out;
    for (const CEnclosure& e : item.GetEnclosures()) {
        const std::string href = PageText::Address(e.GetUrl());
        out += "<hr><div id=enclosure><a href=\"" + href + "\">" + EscapeHtmlText(e.GetUrl()) +
               "</a>&nbsp" + EscapeHtmlText(FormatByteSize(e.GetLength())) + "</div>";
    }
    return out;
}

// The column side of FeedItemFields: the two feed-column kinds fill it from the channel and the
// last update result, and a memories folder sets only the title and memories.
struct FeedColumnHeader {
    std::string title;
    std::string link;
    std::string image;
    bool memories = false;
    bool failed = false;
    std::int32_t result = 0;
    std::string resultDetail;
};

// The feed-item rules (RSS and plug-in columns, memories folders).
void FeedItemFields(const FeedColumnHeader& column, const CFeedItem& item,
                    const CPreviewTexts& texts, CPreviewFields& fields, CPreviewPage& page) {
    // Memories folders show no channel image and no column link.
    fields.columnImage = column.memories ? std::string() : ImageTag(column.image);
    fields.columnTitle = EscapeHtmlText(column.title);
    fields.columnLink = column.memories ? std::string() : PageText::Address(column.link);
    // A failed update shows the error text in place of the item. The date token stays in the page,
    // the enclosure token becomes empty, and no title, link or reply address is stored.
    if (column.failed) {
        fields.itemContent = UpdateErrorText(column.result, column.resultDetail);
        fields.replaceDate = false;
        fields.replaceEnclosures = true;
        page.content = fields.itemContent;
        return;
    }
    std::string link = item.GetLink();
    // The GUID stands in for a missing link only when it contains "http" anywhere; otherwise the
    // link stays empty and Address makes the item link token empty.
    if (link.empty() && item.GetGuid().find("http") != std::string::npos)
        link = item.GetGuid();
    fields.itemLink = PageText::Address(link);
    page.link = link;

    std::string title = item.GetTitle();
    // A titleless item is named by the first words of its content, for example the first 50 or so
    // characters of its plain text.
    if (title.empty())
        title = PageText::ShortText(item.GetContent(), kShortTitleChars);
    fields.itemTitle = EscapeHtmlText(title);

    std::string content = HTML::FilterHtml(item.GetContent(), std::string());
    // Content that filters to nothing becomes a link to the item carrying its title, or the
    // escaped title alone when the link is refused.
    if (content.empty())
        content = PageText::Anchor(link, title);
    fields.itemContent = content;

    if (!item.GetComments().empty()) {
        fields.itemComments = PageText::Anchor(item.GetComments(), texts.readComments);
        // A reply command is offered only when the item has both a comments address and a reply
        // address, and never in a memories folder. The view reads page.replyAddress unescaped.
        if (!column.memories && !item.GetReply().empty()) {
            fields.itemComments += "<a onClick=window.external.postComment()>"
                                   "&nbsp;&nbsp;<b><font color=blue><span "
                                   "style=\"cursor:hand;\">" +
                                   EscapeHtmlText(texts.postReply) + "</span></font></b></a>";
            page.replyAddress = item.GetReply();
        }
    }
    if (column.memories) {
        // In a memories folder the date and enclosure tokens are left in the page as written.
        fields.replaceDate = false;
        fields.replaceEnclosures = false;
    } else {
        fields.itemDate = LocalStamp(item.GetPublished());
        fields.itemEnclosures = EnclosureBlocks(item);
    }
    page.title = title;
    page.content = content;
}

// A web record's value of a named field; false when its template has no such field.
bool WebValue(const CSearchTemplate& search, const CWebResult& record, const char* name,
              std::string& value) {
    const int index = search.FindFieldIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= record.Values().size())
        return false;
    value = record.Values()[static_cast<std::size_t>(index)].text;
    return true;
}

// Always returns true. A record without usable content still yields the bare template as its page.
bool WebItemPage(const std::string& templ, const CWebColumn& column, const CWebResult& record,
                 CPreviewPage& page) {
    // Without a search template for the record, link stays the column address and content and
    // title stay empty before filtering.
    const CSearchTemplate* search = column.FindTemplateOfItem(&record);
    // The column URL with its date placeholders expanded serves as the column link and as the
    // item's default link.
    const std::string address = ExpandDatePlaceholders(column.GetUrl());
    CPreviewFields fields;
    fields.columnTitle = EscapeHtmlText(column.GetTitle());
    fields.columnLink = PageText::Address(address);

    std::string link = address;
    std::string content;
    std::string title;
    std::string date;
    if (search) {
        if (!WebValue(*search, record, "link", link) || link.empty())
            link = address;
        // "description" is preferred and "content" is read only when it is missing or empty.
        if (!WebValue(*search, record, "description", content) || content.empty())
            WebValue(*search, record, "content", content);
        if (content.empty()) {
            // The first output template that renders this record to non-empty text supplies the
            // content.
            const CWebOutputSource source = column.MakeOutputSource();
            for (const auto& output : column.GetOutputTemplates()) {
                std::string text;
                if (RenderOneRecord(*output, source, *search, record, text) && !text.empty()) {
                    content = text;
                    break;
                }
            }
        }
        // A missing title falls back to the content, which ShortText later strips to plain text of
        // about 50 characters.
        if (!WebValue(*search, record, "title", title) || title.empty())
            title = content;
        WebValue(*search, record, "date", date);
    }
    // The filter receives the column's URL as given, before its date placeholders are expanded.
    content = HTML::FilterHtml(content, column.GetUrl());
    if (content.empty()) {
        // Content that filters to nothing leaves the tokens unreplaced and page.link, title and
        // content empty.
        page.html = templ;
        return true;
    }
    title = PageText::ShortText(title, kShortTitleChars);
    fields.itemLink = PageText::Address(link);
    page.link = link;
    fields.itemTitle = EscapeHtmlText(title);
    fields.itemContent = content;
    // The web date is shown as the record's text, escaped, not through LocalStamp.
    fields.itemDate = EscapeHtmlText(date);
    page.html = ExpandPreviewTemplate(templ, fields);
    page.title = title;
    page.content = content;
    return true;
}

bool FeedColumnPage(const std::string& templ, const CFeedChannel& channel, const CColumn& column,
                    const CFeedItem& item, const CPreviewTexts& texts, CPreviewPage& page) {
    FeedColumnHeader header;
    header.title = column.GetTitle();
    header.link = channel.GetLink();
    header.image = channel.GetImageUrl();
    header.result = column.GetLastResult();
    header.resultDetail = column.GetLastResultDetail();
    // A column counts as failed only when its last result is non-zero and it also reports an
    // error.
    header.failed = header.result != 0 && column.HasError();
    CPreviewFields fields;
    FeedItemFields(header, item, texts, fields, page);
    page.html = ExpandPreviewTemplate(templ, fields);
    return true;
}

} // namespace

// Tokens are replaced in this fixed order, each with ReplaceAll. Date and enclosures are left in
// the page when their flags are cleared.
std::string ExpandPreviewTemplate(const std::string& templ, const CPreviewFields& fields) {
    std::string page = templ;
    ReplaceAll(page, "<<RSSCOLUMN.IMAGE>>", fields.columnImage);
    ReplaceAll(page, "<<RSSCOLUMN.TITLE>>", fields.columnTitle);
    ReplaceAll(page, "<<RSSCOLUMN.LINK>>", fields.columnLink);
    ReplaceAll(page, "<<RSSITEM.LINK>>", fields.itemLink);
    ReplaceAll(page, "<<RSSITEM.TITLE>>", fields.itemTitle);
    ReplaceAll(page, "<<RSSITEM.CONTENT>>", fields.itemContent);
    ReplaceAll(page, "<<RSSITEM.COMMENTS>>", fields.itemComments);
    if (fields.replaceDate)
        ReplaceAll(page, "<<RSSITEM.DATE>>", fields.itemDate);
    if (fields.replaceEnclosures)
        ReplaceAll(page, "<<RSSITEM.ENCLOSURES>>", fields.itemEnclosures);
    return page;
}

bool BuildPreviewPage(const std::string& templ, const CTreeEntry& column, const CItemBase& item,
                      const CPreviewTexts& texts, CPreviewPage& page) {
    // The page is reset first, so every false return leaves it empty.
    page = CPreviewPage();
    if (templ.empty())
        return false;
    // The item's class is tested against what each kind needs: feed kinds need a CFeedItem, web
    // columns a CWebResult.
    const auto* feedItem = dynamic_cast<const CFeedItem*>(&item);
    switch (column.GetType()) {
    case ENTRY_RSS_COLUMN:
        if (!feedItem)
            return false;
        // The static casts rely on GetType naming the column's class.
        return FeedColumnPage(templ, static_cast<const CRssColumn&>(column).GetChannel(),
                              static_cast<const CColumn&>(column), *feedItem, texts, page);
    case ENTRY_PLUGIN_COLUMN:
        if (!feedItem)
            return false;
        return FeedColumnPage(templ, static_cast<const CPluginColumn&>(column).GetChannel(),
                              static_cast<const CColumn&>(column), *feedItem, texts, page);
    case ENTRY_MEMORY_FOLDER: {
        if (!feedItem)
            return false;
        FeedColumnHeader header;
        header.title = column.GetTitle();
        header.memories = true;
        CPreviewFields fields;
        FeedItemFields(header, *feedItem, texts, fields, page);
        page.html = ExpandPreviewTemplate(templ, fields);
        return true;
    }
    case ENTRY_WEB_COLUMN: {
        const auto* record = dynamic_cast<const CWebResult*>(&item);
        if (!record)
            return false;
        return WebItemPage(templ, static_cast<const CWebColumn&>(column), *record, page);
    }
    case ENTRY_AGGREGATE_COLUMN: {
        if (!feedItem)
            return false;
        const CTreeEntry* owner =
            static_cast<const CAggregateColumn&>(column).FindOwnerColumn(feedItem);
        // An owner that is itself an aggregate is refused, so the recursion below goes at most one
        // level deep.
        if (!owner || owner->GetType() == ENTRY_AGGREGATE_COLUMN)
            return false;
        return BuildPreviewPage(templ, *owner, item, texts, page);
    }
    default:
        return false;
    }
}
