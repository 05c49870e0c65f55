/*
 * Builds a CWebColumn from one column element of the column files. It sets defaults first, then
 * overwrites them from each recognised child element in document order, and ignores unknown
 * children. Text values are URL-decoded where they are stored that way, and search templates are
 * read with the element's template version. The result is the whole column or nothing: going past
 * the template or filter-rule limit discards everything read so far and puts the reason in the
 * error string.
 */
#include "columns/WebColumnXml.h"

#include "columns/FeedColumnXml.h"
#include "columns/FilterList.h"
#include "columns/WebColumn.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlEntities.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kMaxTemplates = 10000;

// Encoding names as they appear in the element, each paired with the charset code handed to
// SetCharset. A name not in the table leaves the charset as it was.
const struct {
    const char* name;
    std::int32_t code;
} kEncodings[] = {{"automatic", 0},    {"windows_1252", 1}, {"windows_1251", 2}, {"koi8r", 3},
                  {"windows_1250", 5}, {"windows_1257", 8}, {"windows_1256", 9}};

// Only the exact text "true" counts; "True", "1" or "yes" read as false.
bool IsTrue(const std::string& text) {
    return text == "true";
}

std::int32_t ToInt(const std::string& text) {
    // Text that is not a number reads as 0. Values beyond the 32-bit range are clamped, so
    // "99999999999" gives INT32_MAX rather than a wrapped value.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value > INT32_MAX   ? INT32_MAX
           : value < INT32_MIN ? INT32_MIN
                               : static_cast<std::int32_t>(value);
}

// The child's value, URL-decoded, for fields whose text is kept encoded in the file.
std::string Stored(const XML::Node& node) {
    return XML::UrlDecode(node.GetValue());
}

} // namespace

std::unique_ptr<CTreeEntry> ReadWebColumnXml(const XML::Node& element, std::string& error) {
    auto column = std::make_unique<CWebColumn>();
    // What the element leaves out reads as the writers' defaults.
    column->SetPeriod(0);
    column->SetViewMode(2);
    column->SetBandwidth(false);
    CArchiveRule archive;
    archive.enabled = false;
    archive.type = CArchiveRule::Days;
    archive.depth = 10;
    column->SetArchiveRule(archive);

    // Only the exact attribute "1.35" selects 135. A missing or any other version reads as 100,
    // and this number goes to every search template's reader below.
    const int version = element.GetAttribute("version") == "1.35" ? 135 : 100;
    column->SetTemplateVersion(version);
    column->SetLocalFile(element.GetAttributeBool("file", false));

    std::vector<CFilterRule> rules;
    const XML::ChildList* children = element.GetChildren();
    if (children) {
        for (const auto& child : *children) {
            const std::string& name = child->GetName();
            const std::string& value = child->GetValue();
            if (name == "title") {
                // The title is decoded twice, first URL then entities, so "%26amp%3B" becomes
                // "&amp;" and then "&".
                std::string title = Stored(*child);
                HTML::DecodeEntities(title);
                column->SetTitle(title);
            } else if (name == "url") {
                column->SetUrl(Stored(*child));
            } else if (name == "login") {
                column->SetLogin(Stored(*child));
            } else if (name == "password") {
                column->SetPassword(Stored(*child));
            } else if (name == "encoding") {
                // The loop goes on after a match, but the table names are distinct, so at most one
                // code is set.
                for (const auto& e : kEncodings) {
                    if (value == e.name)
                        column->SetCharset(e.code);
                }
            } else if (name == "search" || name == "output") {
                // Search and output templates share one count, checked before each one is added,
                // so the element can hold kMaxTemplates of them together. The template that would
                // go past it fails the whole read.
                if (column->GetSearchTemplates().size() + column->GetOutputTemplates().size() >=
                    kMaxTemplates) {
                    error = "too many templates";
                    return nullptr;
                }
                if (name == "search") {
                    auto search = std::make_unique<CSearchTemplate>();
                    search->ReadXml(*child, version, true);
                    column->AddSearchTemplate(std::move(search));
                } else {
                    auto output = std::make_unique<COutputTemplate>();
                    output->ReadXml(*child, true);
                    column->AddOutputTemplate(std::move(output));
                }
            } else if (name == "period") {
                column->SetPeriod(ParseDuration(value));
            } else if (name == "sound") {
                column->SetSound(IsTrue(value));
            } else if (name == "updateonstart") {
                column->SetUpdateOnStart(IsTrue(value));
            } else if (name == "popup") {
                column->SetPopup(IsTrue(value));
            } else if (name == "lastupdate" || name == "lastchange") {
                // Read as every column form reads them ("not define" is none).
                ReadScheduleXml(*child, *column);
            } else if (name == "actions") {
                // The mail action is read back as well, so it survives an export.
                column->SetActions(child->GetAttributeBool("autosave", false),
                                   child->GetAttributeBool("callprogramm", false),
                                   child->GetAttributeBool("email", false),
                                   child->GetAttributeBool("includebody", false),
                                   child->GetAttributeBool("onlynew", false),
                                   child->GetAttributeBool("always", false));
                column->SetAutosaveFile(XML::UrlDecode(child->GetAttribute("file")));
                column->SetProgramPath(XML::UrlDecode(child->GetAttribute("path")));
                column->SetMailAddress(XML::UrlDecode(child->GetAttribute("address")));
            } else if (name == "bandwidth") {
                column->SetBandwidth(IsTrue(value));
            } else if (name == "range") {
                // Any range child turns the limit on. A value below 1, or non-numeric text, stores
                // 0; for example "-5" gives SetRange(true, 0).
                const std::int32_t limit = ToInt(value);
                column->SetRange(true, limit < 1 ? 0 : limit);
            } else if (name == "viewmode") {
                column->SetViewMode(ToInt(value));
            } else if (name == "archive") {
                // Each omitted attribute falls back: enable to false, any type other than
                // "records" to days, depth to 10. A later archive child overrides an earlier one.
                archive.enabled = child->GetAttributeBool("enable", false);
                archive.type = child->GetAttribute("type") == "records" ? CArchiveRule::Records
                                                                        : CArchiveRule::Days;
                archive.depth = child->GetAttributeInt("depth", 10);
                column->SetArchiveRule(archive);
            } else if (name == "filters") {
                const XML::ChildList* filters = child->GetChildren();
                if (!filters)
                    continue;
                for (const auto& filter : *filters) {
                    if (filter->GetName() != "filter")
                        continue;
                    // rules gathers filters from every "filters" child together, so the limit
                    // counts across all of them. Children not named "filter" are skipped without
                    // counting.
                    if (rules.size() >= static_cast<std::size_t>(kMaxFilterRules)) {
                        error = "too many filter rules";
                        return nullptr;
                    }
                    rules.emplace_back(XML::UrlDecode(filter->GetAttribute("pattern")),
                                       filter->GetAttribute("condition"),
                                       filter->GetAttribute("action"),
                                       filter->GetAttribute("fields"));
                }
            }
        }
    }
    // The filters are set once, at the end, so a column with no filters element gets an empty rule
    // list.
    column->SetFilters(std::move(rules));
    return column;
}
