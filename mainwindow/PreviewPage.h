#pragma once
// The preview's page for one item: the item template ("Theme\rssitem.templ") with its
// <<SECTION.FIELD>> tokens replaced. Every value is escaped for where it lands: titles as
// text, addresses as quoted attribute values (script addresses dropped), an item's content
// as HTML that has been through the HTML filter.
#include <string>

class CItemBase;
class CTreeEntry;

// Interface texts the page uses (the views pass the translated ones).
struct CPreviewTexts {
    std::string readComments = "(Read Comments)"; // 517
    std::string postReply = "(post reply)";       // 548
};

// What each token becomes, already in its HTML form. A field that is not replaced leaves its
// token in the page.
struct CPreviewFields {
    std::string columnImage;
    std::string columnTitle;
    std::string columnLink;
    std::string itemLink;
    std::string itemTitle;
    std::string itemContent;
    std::string itemComments;
    std::string itemDate;
    std::string itemEnclosures;
    bool replaceDate = true;
    bool replaceEnclosures = true;
};

// What a built page leaves with the view: the title and content shown (plain title, content
// HTML) and the comment-post address the reply command reads.
struct CPreviewPage {
    std::string html;
    std::string link; // the item's address as found, before escaping
    std::string title;
    std::string content;
    std::string replyAddress;
};

// Replaces every token of the template.
std::string ExpandPreviewTemplate(const std::string& templ, const CPreviewFields& fields);

// The page of the item in its column (an RSS, plug-in or web column, a memories folder, or an
// aggregate column, which shows the item by the rules of the column that owns it). False when
// nothing is built (no item, an empty template, a kind without rules); the body is then empty.
bool BuildPreviewPage(const std::string& templ, const CTreeEntry& column, const CItemBase& item,
                      const CPreviewTexts& texts, CPreviewPage& page);

// Helpers shared with the newspaper page and the XSL record.
namespace PageText {
// False for an address that runs script or carries a script scheme anywhere in it (images may
// be data:image/ addresses).
bool IsShownAddress(const std::string& address, bool image);
// An address for an attribute value: empty when it is not shown, else escaped.
std::string Address(const std::string& address);
// "<a href=\"...\">text</a>", the text escaped; only the text when the address is unsafe.
std::string Anchor(const std::string& address, const std::string& text);
// The plain text of HTML, white space collapsed, cut at a word to at most about maxChars.
std::string ShortText(const std::string& html, std::size_t maxChars);
} // namespace PageText
