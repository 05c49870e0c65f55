/*
 * Builds the HTML of the link, table and image dialogs, and the start of a post from a feed item,
 * as plain strings. Each user value goes through HTML::EncodeEntities. AddAttribute leaves out any
 * optional attribute whose value is empty, so the output carries only the fields that were filled
 * in.
 */
#include "blog/InsertHtml.h"

#include "foundation/HtmlEntities.h"

#include <cstdlib>

namespace {

const char* const kAlignNames[] = {"Left",   "Right",  "Middle",   "Top",
                                   "Bottom", "Center", "AbsMiddle"};

// name="value" with a leading blank, nothing for an empty value.
void AddAttribute(std::string& out, const char* name, const std::string& value) {
    if (value.empty())
        return;
    out += ' ';
    out += name;
    out += "=\"";
    out += HTML::EncodeEntities(value);
    out += '"';
}

} // namespace

const char* ImageAlignName(int index) {
    // Seven names, so indexes 0 to 6 are valid; -1 and anything else give nullptr, and
    // BuildImageTag then writes no align.
    if (index < 0 || index >= static_cast<int>(sizeof kAlignNames / sizeof kAlignNames[0]))
        return nullptr;
    return kAlignNames[index];
}

std::string BuildLinkTag(const LinkFields& fields) {
    if (fields.url.empty())
        return std::string();
    std::string out = "<a href=\"" + HTML::EncodeEntities(fields.url) + "\"";
    AddAttribute(out, "title", fields.title);
    // Only index 1 adds a target; 0 (current window) and -1 both leave the attribute out.
    if (fields.target == 1)
        out += " target=\"_blank\"";
    return out + ">";
}

std::string BuildTableHtml(const TableFields& fields) {
    if (fields.rows.empty() || fields.columns.empty())
        return std::string();
    // atoi gives 0 for text that is not a number, so "abc" yields a table with no rows rather than
    // the empty string.
    const int rows = std::atoi(fields.rows.c_str());
    const int cells = std::atoi(fields.columns.c_str());
    if (rows < 0 || rows > kMaxTableRows || cells < 0 || cells > kMaxTableCells)
        return std::string();
    std::string out = "<table";
    AddAttribute(out, "width", fields.width);
    AddAttribute(out, "border", fields.border);
    AddAttribute(out, "cellpadding", fields.padding);
    AddAttribute(out, "cellspacing", fields.spacing);
    out += '>';
    for (int r = 0; r < rows; ++r) {
        out += "<tr>";
        for (int c = 0; c < cells; ++c)
            out += "<td>Some text...</td>";
        out += "</tr>";
    }
    return out + "</table>";
}

std::string BuildImageTag(const ImageFields& fields) {
    std::string out = "<img src=\"" + HTML::EncodeEntities(fields.source) + "\"";
    AddAttribute(out, "alt", fields.alt);
    AddAttribute(out, "border", fields.border);
    AddAttribute(out, "hspace", fields.hspace);
    AddAttribute(out, "vspace", fields.vspace);
    if (const char* align = ImageAlignName(fields.align))
        AddAttribute(out, "align", align);
    return out + "/>";
}

std::string BuildItemPostBody(const std::string& title, const std::string& link) {
    const std::string text = HTML::EncodeEntities(title.empty() ? link : title);
    // Target -1 leaves out the target attribute. An empty link gives an empty tag, and the body is
    // then the escaped text alone.
    const std::string open = BuildLinkTag({link, "", -1});
    return open.empty() ? text : open + text + "</a>";
}
