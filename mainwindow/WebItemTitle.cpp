/*
 * Turns a web record's HTML into a short one-line title for the item list. WebItemTitle finds the
 * record's search template, takes the title field or the first output template that renders text,
 * and hands the HTML to ShortPlainTitle to strip and cut.
 */
#include "mainwindow/WebItemTitle.h"

#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "columns/WebResult.h"
#include "foundation/HtmlStripTags.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr char kEmptyTitle[] = "empty";
constexpr char kEllipsis[] = "...";

} // namespace

std::string ShortPlainTitle(const std::string& html, std::size_t limit) {
    std::string text = HTML::StripTags(html);
    CollapseWhitespace(text);
    const std::size_t first = text.find_first_not_of(' ');
    // Text that is blank after stripping gives an empty result, which WebItemTitle turns into
    // "empty".
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
    if (text.size() <= limit)
        return text;
    const std::size_t room = limit > 3 ? limit - 3 : 0;
    std::size_t cut = room;
    // With limit 10, "alpha beta gamma" leaves room 7, the last blank at or before 7 is at 5, and
    // the result is "alpha..."; "abcdefghijkl" has no blank and becomes "abcdefg...".
    const std::size_t blank = text.rfind(' ', room);
    if (blank != std::string::npos && blank > 0)
        cut = blank;
    text.resize(cut);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text + kEllipsis;
}

std::string WebItemTitle(const CWebColumn& column, const CWebResult& record) {
    const CSearchTemplate* search = column.FindTemplateOfItem(&record);
    if (!search)
        return kEmptyTitle;
    std::string html;
    const int field = search->FindFieldIndex("title");
    if (field >= 0) {
        // A title field with no value in this record leaves the HTML empty, so the title becomes
        // "empty".
        if (static_cast<std::size_t>(field) < record.Values().size())
            html = record.Values()[static_cast<std::size_t>(field)].text;
    } else {
        for (const auto& output : column.GetOutputTemplates()) {
            std::string text;
            if (RenderRecordPattern(*output, *search, record, text) && !text.empty()) {
                html = std::move(text);
                break;
            }
        }
    }
    std::string title = ShortPlainTitle(html);
    return title.empty() ? kEmptyTitle : title;
}
