/*
 * Builds the newspaper page's HTML: a table with a checked background colour, holding one part per
 * shown column, or one simple block per found item. Each column part writes a header, then either
 * a status box (error, updating, nothing new, last change) or its items passed through the HTML
 * filter. When an items vector is given, every item actually written is appended with its column,
 * so the caller knows what the page shows. Web records are read under their column's results lock,
 * because a running parse swaps them.
 */
#include "mainwindow/NewspaperPage.h"

#include "columns/AggregateColumn.h"
#include "columns/FeedItem.h"
#include "columns/FeedOutput.h"
#include "columns/OutputTemplate.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlFilter.h"
#include "foundation/MarkupEscape.h"
#include "mainwindow/PreviewPage.h"

#include <cctype>
#include <mutex>

namespace {

const char* const kStatusOpen = "<div style=\"border: 1px solid #696969;padding: 6px; margin: "
                                "6px; background-color: #FFF0F0;\">";
const char* const kStatusClose = "</div>";

// Font size in percent: 140 for feed and aggregate headers, 130 for web and script headers.
std::string HeaderOpen(int percent) {
    return "<div style=\"border-bottom:1pz dotted silver; font-weight: bold; font-size: " +
           std::to_string(percent) + "%; text-align: left; color: #686868; margin: 6px 2px;\" >";
}

void Status(std::string& out, const std::string& html) {
    out += kStatusOpen;
    out += html;
    out += kStatusClose;
}

bool InError(const CColumn& column) {
    const std::int32_t result = column.GetLastResult();
    // A failed result counts only when it is neither ResultOk nor ResultNoConnection, so a column
    // without a connection shows its items or its last change instead of an error box.
    return column.HasError() && result != ResultOk && result != ResultNoConnection;
}

std::string ChangedText(const CColumn& column, const CNewspaperTexts& texts) {
    const UnixTime32 changed = column.GetLastChangeTime();
    // A change time of 0 means the column never changed, so the not-updated text is shown.
    if (changed != 0)
        return texts.changed + FormatDateTime(changed, 9);
    return texts.notUpdated;
}

// Every item in `written` as shown under `column`.
void NoteShown(CTreeEntry* column, std::vector<CItemRef>& written, std::vector<CPageItem>* items) {
    if (!items)
        return;
    for (CItemRef& item : written)
        items->push_back(CPageItem{column, std::move(item), nullptr});
}

void NoteShown(CTreeEntry* column, std::vector<CWebResultRef>& written,
               std::vector<CPageItem>* items) {
    if (!items)
        return;
    for (CWebResultRef& record : written)
        items->push_back(CPageItem{column, CItemRef(), std::move(record)});
}

void FeedColumnPart(CFeedColumn& column, const CFeedChannel& channel, bool unreadOnly,
                    const CNewspaperTexts& texts, std::string& out, std::vector<CPageItem>* shown) {
    out += HeaderOpen(140);
    out += PageText::Anchor(channel.GetLink(), column.GetTitle());
    out += "</div>";
    // An error comes before running and before stored items, so a failed column shows only its
    // error.
    if (InError(column)) {
        Status(out, UpdateErrorText(column.GetLastResult(), column.GetLastResultDetail()));
    } else if (column.GetUpdateState() == CColumn::RUNNING) {
        Status(out, texts.updating);
    } else if (!column.GetItems().empty()) {
        // Items stored before the parser filtered content (older files, memories) come
        // through the column's pattern as they are: the whole output goes through the filter.
        std::string items;
        std::vector<CItemRef> written;
        RenderFeedOutput(column, channel, items, unreadOnly, &written);
        out += HTML::FilterHtml(items, std::string());
        // Only the items RenderFeedOutput put in `written` are noted.
        NoteShown(&column, written, shown);
    } else {
        Status(out, ChangedText(column, texts));
    }
}

void WebColumnPart(CWebColumn& column, bool unreadOnly, const CNewspaperTexts& texts,
                   std::string& out, std::vector<CPageItem>* shown) {
    out += HeaderOpen(130);
    // The expanded address serves both as the header link and as the filter's page address for the
    // records.
    const std::string page = ExpandDatePlaceholders(column.GetUrl());
    const std::string address = PageText::Address(page);
    // When PageText::Address gives nothing, the title gets a bare anchor with no link.
    out += address.empty() ? std::string("<a>") : "<a href=\"" + address + "\">";
    out += "&nbsp;" + EscapeHtmlText(column.GetTitle()) + "</a></div>";
    const std::string noNew = texts.noNewRecords + "<br>" + texts.checkPattern;
    // Search templates mean the records come from a parse and may be empty or being replaced.
    const bool hasSearch = !column.GetSearchTemplates().empty();
    // A running column's parse swaps and frees the records: they are read under its lock.
    std::lock_guard<std::recursive_mutex> results(column.GetResultsLock());
    if (InError(column)) {
        Status(out, UpdateErrorText(column.GetLastResult(), column.GetLastResultDetail()));
    } else if (hasSearch && column.GetUpdateState() == CColumn::RUNNING) {
        // Its records are about to be replaced, as a feed's items are.
        Status(out, texts.updating);
    } else if (!column.GetOutputTemplates().empty()) {
        // Without search templates the outputs always render; with them, only when the last parse
        // left records.
        if (!hasSearch || !column.HasNoResults()) {
            // The output templates come with the column (a ".clm" file, a set), the records
            // from the page: both through the filter, as the preview has them.
            const CWebOutputSource source = column.MakeOutputSource();
            std::string records;
            std::vector<CWebResultRef> written;
            for (const auto& output : column.GetOutputTemplates())
                RenderWebOutput(*output, source, records, false, true, unreadOnly, &written);
            out += HTML::FilterHtml(records, page);
            NoteShown(&column, written, shown);
        } else {
            Status(out, noNew);
        }
    } else if (hasSearch) {
        // Search templates but no output templates: nothing can be rendered, so only the updating
        // or no-new text is shown.
        Status(out, column.GetUpdateState() == CColumn::RUNNING ? texts.updating : noNew);
    } else {
        Status(out, ChangedText(column, texts));
    }
}

// A web record the saved search collected, through the first output template of its column
// that renders it; empty when none does. The column's parse may be swapping its records: they
// are read under its lock.
std::string WebRecordHtml(const CWebItem& web) {
    // A record not of a web column, or an empty reference, renders nothing.
    const auto* column = dynamic_cast<const CWebColumn*>(web.column);
    if (!column || !web.record)
        return std::string();
    std::lock_guard<std::recursive_mutex> results(column->GetResultsLock());
    // The search template that produced the record is needed to render it; without one nothing is
    // shown.
    const CSearchTemplate* search = column->FindTemplateOfItem(web.record.get());
    if (!search)
        return std::string();
    // Output templates are tried in order, and the first that gives non-empty text wins.
    for (const auto& output : column->GetOutputTemplates()) {
        std::string text;
        if (RenderRecordPattern(*output, *search, *web.record, text) && !text.empty())
            return HTML::FilterHtml(text, column->GetUrl());
    }
    return std::string();
}

// The saved search shows its items the simple way: a feed item's linked title and content, a
// web record as its column renders it.
// One item of a saved search or a search, the simple way; false when nothing could be shown.
bool ShownItemPart(const CPageItem& shown, std::string& out) {
    // A page item with a record is always shown as a web record, whatever its item holds.
    if (shown.record) {
        const std::string html = WebRecordHtml(CWebItem{shown.record, shown.column});
        if (html.empty())
            return false;
        out += "<div style=\"margin: 6px;\">" + html + "</div>";
        return true;
    }
    if (!shown.item)
        return false;
    out += "<div style=\"margin: 6px;\"><b>";
    out += PageText::Anchor(shown.item->GetLink(), shown.item->GetTitle());
    out += "</b><br>";
    out += HTML::FilterHtml(shown.item->GetContent(), std::string());
    out += "</div>";
    return true;
}

void AggregatePart(CAggregateColumn& column, bool unreadOnly, std::string& out,
                   std::vector<CPageItem>* items) {
    out += HeaderOpen(140);
    out += EscapeHtmlText(column.GetTitle());
    out += "</div>";
    // Deleted items are skipped, and so are read ones when only unread items are shown.
    for (const CShownItem& shown : column.GetShownItems()) {
        if (shown.IsDeleted() || (unreadOnly && !shown.IsUnread()))
            continue;
        // A web record is credited to its own web column, a feed item to the aggregate itself.
        const CPageItem item = shown.IsWeb()
                                   ? CPageItem{shown.Web().column, CItemRef(), shown.Web().record}
                                   : CPageItem{&column, shown.Item(), nullptr};
        // Only items that produced markup are noted.
        if (ShownItemPart(item, out) && items)
            items->push_back(item);
    }
}

// The column's own form (from the program's script files) as it stands; the records it
// found on a web page through the filter.
std::string ScriptBody(const CScriptColumn& script) {
    const std::string page = script.BuildHtml();
    const std::string& form = script.GetHtml();
    // When the built page starts with the form, the form is kept as it stands and only the rest is
    // filtered; otherwise the whole page is filtered.
    if (page.compare(0, form.size(), form) != 0)
        return HTML::FilterHtml(page, script.GetBaseUrl());
    return form + HTML::FilterHtml(page.substr(form.size()), script.GetBaseUrl());
}

bool LeftOut(const CTreeEntry& entry, bool unreadOnly) {
    if (!unreadOnly)
        return false;
    // Only these four kinds are left out, and only when they have no unread items; script columns
    // always show.
    switch (entry.GetType()) {
    case ENTRY_RSS_COLUMN:
    case ENTRY_PLUGIN_COLUMN:
    case ENTRY_WEB_COLUMN:
    case ENTRY_AGGREGATE_COLUMN:
        return entry.GetUnreadCount() == 0;
    default:
        return false;
    }
}

} // namespace

// The value goes unquoted into the table's bgcolor attribute, so only "#" with 3 or 6 hex digits,
// or letters alone, up to 32 characters, pass. E.g. "#abc" and "navy" are kept, while "#abcd" and
// "red;x" give #ffffff.
std::string SafeBackgroundColor(const std::string& value) {
    const std::string fallback = "#ffffff";
    if (value.empty() || value.size() > 32)
        return fallback;
    if (value[0] == '#') {
        if (value.size() != 4 && value.size() != 7)
            return fallback;
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(value[i])))
                return fallback;
        }
        return value;
    }
    for (char c : value) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return fallback;
    }
    return value;
}

std::string BuildFoundItemsPage(const std::vector<CPageItem>& found,
                                const CNewspaperOptions& options, const std::string& emptyText,
                                std::vector<CPageItem>* items) {
    std::string out = "<table width=100% height=100% cellspacing=2";
    out += " bgcolor=" + SafeBackgroundColor(options.background);
    out += " ><tr><td valign=top>";
    bool any = false;
    for (const CPageItem& shown : found) {
        // Found items that were deleted since are skipped.
        if ((shown.item && shown.item->IsDeleted()) || (shown.record && shown.record->IsDeleted()))
            continue;
        // An item that renders nothing is neither counted nor noted.
        if (!ShownItemPart(shown, out))
            continue;
        any = true;
        if (items)
            items->push_back(shown);
    }
    // When nothing was written, the escaped empty text stands in a status box.
    if (!any)
        Status(out, EscapeHtmlText(emptyText));
    out += "</td></tr></table>";
    return out;
}

std::string BuildNewspaperPage(const std::vector<CTreeEntry*>& shown,
                               const CNewspaperOptions& options, const CNewspaperTexts& texts,
                               bool* several, std::vector<CPageItem>* items) {
    std::string out;
    out.reserve(65000);
    out += "<table width=100% height=100% cellspacing=2";
    out += " bgcolor=" + SafeBackgroundColor(options.background);
    out += " ><tr><td valign=top>";
    // `several` tells the caller whether more than one column is shown.
    const bool many = shown.size() > 1;
    if (several)
        *several = many;
    // groupItems 1 with several columns shows only unread items, and only columns that have some.
    const bool unreadOnly = many && options.groupItems == 1;
    // groupItems 2 with several columns writes no column parts, leaving the empty table.
    if (shown.size() == 1 || options.groupItems != 2) {
        for (CTreeEntry* entry : shown) {
            // Null entries are skipped.
            if (!entry || LeftOut(*entry, unreadOnly))
                continue;
            switch (entry->GetType()) {
            case ENTRY_RSS_COLUMN: {
                // The static casts rely on GetType naming the entry's class.
                auto& rss = static_cast<CRssColumn&>(*entry);
                FeedColumnPart(rss, rss.GetChannel(), unreadOnly, texts, out, items);
                break;
            }
            case ENTRY_PLUGIN_COLUMN: {
                auto& plugin = static_cast<CPluginColumn&>(*entry);
                FeedColumnPart(plugin, plugin.GetChannel(), unreadOnly, texts, out, items);
                break;
            }
            case ENTRY_WEB_COLUMN:
                WebColumnPart(static_cast<CWebColumn&>(*entry), unreadOnly, texts, out, items);
                break;
            case ENTRY_SCRIPT_COLUMN: {
                const auto& script = static_cast<const CScriptColumn&>(*entry);
                out += HeaderOpen(130);
                out += PageText::Anchor(script.GetBaseUrl(), script.GetTitle());
                out += "</div>";
                // The script's form and found records sit in a status box.
                Status(out, ScriptBody(script));
                break;
            }
            case ENTRY_AGGREGATE_COLUMN:
                AggregatePart(static_cast<CAggregateColumn&>(*entry), unreadOnly, out, items);
                break;
            // Any other entry type writes nothing.
            default:
                break;
            }
        }
    }
    out += "</td></tr></table>";
    return out;
}
