/*
 * Renders a feed column's items as HTML by walking the column's output tokens once per item:
 * literals are copied, and fields are replaced by item or channel values written through
 * AppendOutputValue as text, address or HTML. RenderFeedOutput picks the items (optionally sorted,
 * filtered, capped) and drives one ItemWriter. The writer's insideColour flag, kept up by
 * TrackFonts from the literals' font tags, lasts across every item of the call. An unread item's
 * title, or failing that its description and content fields, gets the unread colour only where no
 * colour font is open.
 */
#include "columns/FeedOutput.h"

#include "columns/FeedChannel.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/OutputEscape.h"
#include "columns/OutputFields.h"
#include "columns/Settings.h"
#include "columns/TemplateTexts.h"
#include "foundation/DateTime.h"

#include <algorithm>

namespace {

// Follows the coloured fonts the pattern's literals open and close.
void TrackFonts(const std::string& literal, bool& insideColour) {
    // Each '<' is checked in place, and only all-lower or all-upper tag names count. Example: the
    // default pattern's "<font color=black>" sets the flag and its "</font>" clears it, so the
    // fields between them are not given the unread colour.
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '<')
            continue;
        if (literal.compare(i, 6, "</font") == 0 || literal.compare(i, 6, "</FONT") == 0) {
            insideColour = false;
        } else if (literal.compare(i, 5, "<font") == 0 || literal.compare(i, 5, "<FONT") == 0) {
            const std::size_t end = literal.find('>', i);
            // With no closing '>' the tag runs to the end of the literal; a font tag without
            // "color" leaves the flag as it was.
            const std::string tag = literal.substr(i, end == std::string::npos ? end : end - i);
            if (tag.find("color") != std::string::npos)
                insideColour = true;
        }
    }
}

struct ItemWriter {
    const CFeedChannel& channel;
    const std::string fontOpen;
    // Carried from item to item within one render, so a colour font that a literal leaves open
    // still counts at the next item's fields.
    bool insideColour = false;

    void Wrapped(std::string& out, const std::string& value, OutputValueKind kind, bool wrap) {
        if (wrap)
            out += fontOpen;
        AppendOutputValue(out, value, kind);
        if (wrap)
            out += "</font>";
    }

    void Write(std::string& out, const COutputTokenList& tokens, const CFeedItem& item) {
        // Reset per item: once the title carries the unread colour, that item's description and
        // content fields are left plain.
        bool titleWrapped = false;
        for (const COutputToken& token : tokens) {
            if (token.GetKind() == COutputToken::Literal) {
                out += token.GetText();
                TrackFonts(token.GetText(), insideColour);
                continue;
            }
            if (token.GetKind() != COutputToken::Field)
                continue;
            // Recomputed for every field, because a literal between fields may have opened or
            // closed a colour font.
            const bool unreadPlain = item.IsUnread() && !insideColour;
            switch (token.GetCode()) {
            case FieldItemTitle:
                Wrapped(out, item.GetTitle(), OutputValueKind::Text, unreadPlain);
                titleWrapped = titleWrapped || unreadPlain;
                break;
            case FieldItemLink:
                AppendOutputValue(out, item.GetLink(), OutputValueKind::Address);
                break;
            case FieldItemAuthor:
                AppendOutputValue(out, item.GetAuthor(), OutputValueKind::Text);
                break;
            case FieldItemGuid:
                AppendOutputValue(out, item.GetGuid(), OutputValueKind::Text);
                break;
            case FieldItemSubject:
                AppendOutputValue(out, item.GetSubject(), OutputValueKind::Text);
                break;
            case FieldItemComment:
                // An item without a comments page gets no empty link.
                if (!item.GetComments().empty()) {
                    out += "<a href=";
                    AppendOutputValue(out, item.GetComments(), OutputValueKind::Address);
                    out += ">";
                    AppendOutputValue(out, GetReadCommentsText(), OutputValueKind::Text);
                    out += "</a>";
                }
                break;
            case FieldItemDate:
                AppendOutputValue(out, FormatDateTime(item.GetPublished(), DateFormatMDYTime12),
                                  OutputValueKind::Text);
                break;
            case FieldRssTitle:
                AppendOutputValue(out, channel.GetTitle(), OutputValueKind::Text);
                break;
            case FieldRssLink:
                AppendOutputValue(out, channel.GetLink(), OutputValueKind::Address);
                break;
            case FieldRssDescription:
                Wrapped(out, channel.GetDescription(), OutputValueKind::Text,
                        unreadPlain && !titleWrapped);
                break;
            case FieldRssImage:
                // Written only when both the image address and its title are present.
                if (!channel.GetImageUrl().empty() && !channel.GetImageTitle().empty()) {
                    out += "<img src=";
                    AppendOutputValue(out, channel.GetImageUrl(), OutputValueKind::Address);
                    out += " alt=\"";
                    AppendOutputValue(out, channel.GetImageTitle(), OutputValueKind::Text);
                    out += "\">";
                }
                break;
            // Every field code not named above writes the item's content, as HTML.
            default:
                Wrapped(out, item.GetContent(), OutputValueKind::Html,
                        unreadPlain && !titleWrapped);
                break;
            }
        }
    }
};

} // namespace

void RenderFeedOutput(const CFeedColumn& column, const CFeedChannel& channel, std::string& out,
                      bool unreadOnly, std::vector<CItemRef>* written) {
    if (column.GetUpdateState() == CColumn::RUNNING)
        return;
    std::vector<CItemRef> items = column.GetItems();
    const std::int32_t maxOccure = column.GetMaxOccure();
    // A positive cap smaller than the list wins; 0 or a negative value shows all. Example: cap 10
    // over 25 items gives 10, and cap 0 gives 25.
    const std::size_t limit = maxOccure > 0 && static_cast<std::size_t>(maxOccure) < items.size()
                                  ? static_cast<std::size_t>(maxOccure)
                                  : items.size();
    if (g_Settings.sortedOutput) {
        // Stable: unread items first, then the newest published first; items equal on both keep
        // the column's order. Only this local list is reordered.
        std::stable_sort(items.begin(), items.end(), [](const CItemRef& a, const CItemRef& b) {
            if (a->IsUnread() != b->IsUnread())
                return a->IsUnread();
            return a->GetPublished() > b->GetPublished();
        });
    }
    const COutputTokenList tokens = column.GetOutputTokens();
    ItemWriter writer{channel, "<font color=" + g_Settings.unreadColor + ">"};
    std::size_t shown = 0;
    for (const CItemRef& item : items) {
        // The cap counts written items, so filtered, deleted or read-skipped ones don't use it up:
        // with cap 3 the scan goes on past skipped items until three are written.
        if (shown >= limit)
            break;
        if (!ApplyFilterRules(column.GetFilters(), *item) || item->IsDeleted())
            continue;
        if (unreadOnly && !item->IsUnread())
            continue;
        writer.Write(out, tokens, *item);
        if (written)
            written->push_back(item);
        ++shown;
    }
}
