/*
 * Writes the tail that every feed column kind shares and reads those same elements back into a
 * CFeedColumn. The writers append indented lines to an output string, and free texts are
 * percent-encoded so the readers can decode them by the same rule. ReadFeedColumnElement resets
 * the defaults and then walks the children in order: "title", then the kind's own texts, then
 * ReadFeedColumnChild, which tries the schedule names before the others. A TooMany or
 * PatternTooLong result becomes a user-facing error through IsXmlChildRefused, and the read stops
 * at that child.
 */
#include "columns/FeedColumnXml.h"

#include "columns/FeedColumn.h"
#include "columns/FeedMerge.h"
#include "columns/FilterList.h"
#include "columns/FilterRule.h"
#include "columns/IndentedText.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlEntities.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>
#include <climits>

namespace {

const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}

// A date text of the column files; false for "not define" and for texts that name no time.
bool ReadDate(const std::string& text, UnixTime32& time) {
    // An empty text and the "not define" marker both count as no time; the schedule reader then
    // stores 0.
    if (text.empty() || text == "not define")
        return false;
    // The formats are tried in this order, and the first that parses wins, so reordering them
    // changes how an ambiguous text is read.
    for (int code : {DateFormatMDYTime12, DateFormatMDY2Time24, DateFormatMDY})
        if (ParseDateTime(text, code, time))
            return true;
    return false;
}

} // namespace

void AppendFeedColumnTailXml(const CFeedColumn& column, std::string& out, int indent) {
    // The qualified call writes the base CColumn lines even if WriteXml is overridden, so the
    // shared schedule lines come first.
    column.CColumn::WriteXml(out, indent);
    AppendFeedActionsXml(column, out, indent);
    AppendArchiveXml(column, out, indent);
    WriteFiltersXml(column.GetFilters(), out, indent);
    AppendIndentedLine(out, indent,
                       "<viewmode>" + std::to_string(column.GetViewMode()) + "</viewmode>");
}

void AppendFeedActionsXml(const CFeedColumn& column, std::string& out, int indent) {
    // When none of the three actions is on, the file, path and address are not written either,
    // even if they hold text.
    if (!column.GetAutosave() && !column.GetCallProgram() && !column.GetSendMail())
        return;
    AppendIndentedLine(out, indent,
                       std::string("<actions autosave='") + TrueFalse(column.GetAutosave()) +
                           "' file='" + XML::UrlEncode(column.GetAutosaveFile()) +
                           "' callprogramm='" + TrueFalse(column.GetCallProgram()) + "' path='" +
                           XML::UrlEncode(column.GetProgramPath()) + "' email='" +
                           TrueFalse(column.GetSendMail()) + "' address='" +
                           XML::UrlEncode(column.GetMailAddress()) + "' includebody='" +
                           TrueFalse(column.GetIncludeBody()) + "' />");
}

void AppendArchiveXml(const CFeedColumn& column, std::string& out, int indent) {
    // A disabled archive writes nothing; on reading, ResetFeedColumnXmlDefaults supplies off,
    // days, depth 10.
    if (!column.GetArchiveEnabled())
        return;
    AppendIndentedLine(out, indent,
                       std::string("<archive enable='true' type='") +
                           (column.GetArchiveType() == CArchiveRule::Records ? "records" : "days") +
                           "' depth='" + std::to_string(column.GetArchiveDepth()) + "' />");
}

// Parsing stops at the first non-digit, so "12x" gives 12 and "abc" or "" gives 0.
std::int32_t ParseXmlInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Saturating at INT_MAX + 1 keeps the long long from overflowing on any number of digits.
        // That one extra lets "-2147483648" and "-99999999999" both end as INT_MIN after negation.
        if (value > INT_MAX)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    // Only the positive side can exceed the range here; "2147483648" becomes INT_MAX.
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<std::int32_t>(value);
}

std::string ReadStoredText(const XML::Node& node) {
    return XML::UrlDecode(node.GetValue());
}

std::string ReadStoredTitle(const XML::Node& node) {
    std::string title = ReadStoredText(node);
    // Entities are decoded after percent-decoding, so an entity written in percent-encoded form is
    // still decoded.
    HTML::DecodeEntities(title);
    return title;
}

void ReadFeedActionsXml(const XML::Node& actions, CFeedColumn& column) {
    // The mail action is read back as well as written, so it survives an export.
    column.SetActions(actions.GetAttributeBool("autosave", false),
                      actions.GetAttributeBool("callprogramm", false),
                      actions.GetAttributeBool("email", false),
                      actions.GetAttributeBool("includebody", false));
    column.SetAutosaveFile(XML::UrlDecode(actions.GetAttribute("file")));
    column.SetProgramPath(XML::UrlDecode(actions.GetAttribute("path")));
    column.SetMailAddress(XML::UrlDecode(actions.GetAttribute("address")));
}

void ReadArchiveXml(const XML::Node& archive, CFeedColumn& column) {
    // Any type other than "records", including a missing one, reads as days.
    const std::uint8_t type =
        archive.GetAttribute("type") == "records" ? CArchiveRule::Records : CArchiveRule::Days;
    // A missing "enable" leaves the archive off, and a missing depth gives 10, matching the reset
    // defaults.
    column.SetArchive(archive.GetAttributeBool("enable", false), type,
                      archive.GetAttributeInt("depth", 10));
}

bool ReadFeedOutputXml(const XML::Node& output, CFeedColumn& column) {
    // The texts are percent-encoded inside their CDATA sections, so no "]]>" can end one
    // early; they are decoded by the same rule that wrote them.
    const std::string pattern = ReadStoredText(*output.FindChildNoCase("pattern"));
    column.SetOutputTexts(ReadStoredText(*output.FindChildNoCase("prologue")), pattern,
                          ReadStoredText(*output.FindChildNoCase("epilogue")));
    // An empty pattern is always accepted. A non-empty pattern that left the column with no tokens
    // is taken as one that held too many.
    return pattern.empty() || !column.GetOutputTokens().empty();
}

bool ReadScheduleXml(const XML::Node& child, CColumn& column) {
    const std::string& name = child.GetName();
    const std::string& value = child.GetValue();
    // Starting at 0 means an unreadable date stores 0 rather than a leftover value.
    UnixTime32 time = 0;
    if (name == "period")
        column.SetPeriod(ParseDuration(value));
    else if (name == "sound")
        column.SetSound(IsTrueValue(value));
    else if (name == "updateonstart")
        column.SetUpdateOnStart(IsTrueValue(value));
    else if (name == "popup")
        column.SetPopup(IsTrueValue(value));
    else if (name == "lastupdate")
        column.SetLastUpdateTime(ReadDate(value, time) ? time : 0);
    else if (name == "lastchange")
        column.SetLastChangeTime(ReadDate(value, time) ? time : 0);
    else
        return false;
    return true;
}

namespace {

template <class Rule> bool ReadFiltersXml(const XML::Node& filters, std::vector<Rule>& rules) {
    const XML::ChildList* children = filters.GetChildren();
    if (!children)
        return true;
    for (const auto& child : *children) {
        // Children with other names are skipped without error.
        if (child->GetName() != "filter")
            continue;
        // The limit counts rules already in the vector as well as the new ones. Rules appended
        // before the refused one stay in place.
        if (rules.size() >= static_cast<std::size_t>(kMaxFilterRules))
            return false;
        rules.emplace_back(XML::UrlDecode(child->GetAttribute("pattern")),
                           child->GetAttribute("condition"), child->GetAttribute("action"),
                           child->GetAttribute("fields"));
    }
    return true;
}

} // namespace

bool ReadRssFiltersXml(const XML::Node& filters, CFeedColumn& column) {
    return ReadFiltersXml(filters, column.GetFilters());
}

bool ReadWebFiltersXml(const XML::Node& filters, std::vector<CFilterRule>& rules) {
    return ReadFiltersXml(filters, rules);
}

void ResetFeedColumnXmlDefaults(CFeedColumn& column) {
    column.SetPeriod(0);
    column.SetArchive(false, CArchiveRule::Days, 10);
    column.SetViewMode(2);
    column.SetMaxOccure(0);
}

XmlChildResult ReadFeedColumnChild(const XML::Node& child, CFeedColumn& column) {
    const std::string& name = child.GetName();
    // Schedule names are tried first, so a kind can't handle "period" or the other schedule names
    // below.
    if (ReadScheduleXml(child, column))
        return XmlChildResult::Handled;
    if (name == "actions")
        ReadFeedActionsXml(child, column);
    else if (name == "archive")
        ReadArchiveXml(child, column);
    else if (name == "filters")
        return ReadRssFiltersXml(child, column) ? XmlChildResult::Handled : XmlChildResult::TooMany;
    else if (name == "output")
        return ReadFeedOutputXml(child, column) ? XmlChildResult::Handled
                                                : XmlChildResult::PatternTooLong;
    else if (name == "maxoccure")
        column.SetMaxOccure(ParseXmlInt(child.GetValue()));
    else if (name == "viewmode")
        column.SetViewMode(ParseXmlInt(child.GetValue()));
    else
        return XmlChildResult::NotMine;
    return XmlChildResult::Handled;
}

bool IsXmlChildRefused(XmlChildResult result, std::string& error) {
    // `error` is written only for the two refusing results; for Handled and NotMine it is left as
    // it was.
    if (result == XmlChildResult::TooMany)
        error = "a column holds more than " + std::to_string(kMaxFilterRules) + " filters";
    else if (result == XmlChildResult::PatternTooLong)
        error = "a column's output pattern holds more than " + std::to_string(kMaxOutputTokens) +
                " tokens";
    else
        return false;
    return true;
}

bool ReadFeedColumnElement(const XML::Node& element, CFeedColumn& column,
                           const std::vector<OwnXmlText>& own, std::string& error) {
    // Only period, archive, view mode and maxoccure are reset here; the actions and texts keep
    // whatever the column held before.
    ResetFeedColumnXmlDefaults(column);
    const XML::ChildList* children = element.GetChildren();
    // An element with no children keeps the defaults and still succeeds.
    if (!children)
        return true;
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        // Own texts are matched by exact name, and with duplicate names the first entry in `own`
        // wins.
        const auto text = std::find_if(own.begin(), own.end(),
                                       [&name](const OwnXmlText& t) { return name == t.name; });
        // "title" is checked before the own texts, so no kind's own entry can take it.
        if (name == "title")
            column.SetTitle(ReadStoredTitle(*child));
        else if (text != own.end())
            text->set(ReadStoredText(*child));
        else if (IsXmlChildRefused(ReadFeedColumnChild(*child, column), error))
            return false;
    }
    return true;
}
