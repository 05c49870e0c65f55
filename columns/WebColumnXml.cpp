#include "columns/WebColumnXml.h"

#include "columns/FeedColumnXml.h"
#include "columns/FilterList.h"
#include "columns/WebColumn.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

namespace {

std::int32_t EncodingCode(const std::string& name) {
    static const struct {
        const char* name;
        std::int32_t code;
    } kEncodings[] = {{"windows_1252", 1}, {"windows_1251", 2}, {"koi8r", 3},
                      {"windows_1250", 5}, {"windows_1257", 8}, {"windows_1256", 9}};
    for (const auto& e : kEncodings) {
        if (name == e.name)
            return e.code;
    }
    return 0;
}

void ReadWebActions(const XML::Node& actions, CWebColumn& column) {
    // What the writer writes is read back: the mail action and "only new" too.
    column.SetActions(
        actions.GetAttributeBool("autosave", false),
        actions.GetAttributeBool("callprogramm", false), actions.GetAttributeBool("email", false),
        actions.GetAttributeBool("includebody", false), actions.GetAttributeBool("onlynew", false),
        actions.GetAttributeBool("always", false));
    column.SetAutosaveFile(XML::UrlDecode(actions.GetAttribute("file")));
    column.SetProgramPath(XML::UrlDecode(actions.GetAttribute("path")));
    column.SetMailAddress(XML::UrlDecode(actions.GetAttribute("address")));
}

} // namespace

std::unique_ptr<CTreeEntry> ReadWebColumnXml(const XML::Node& element, std::string& error) {
    auto column = std::make_unique<CWebColumn>();
    // What the element leaves out.
    column->SetPeriod(0);
    column->SetViewMode(2);
    CArchiveRule archive;
    archive.enabled = false;
    archive.type = CArchiveRule::Days;
    archive.depth = 10;
    column->SetArchiveRule(archive);
    const int version = element.GetAttribute("version") == "1.35" ? 135 : 100;
    column->SetTemplateVersion(version);
    // Before the address: a local file's path is stored as it stands.
    column->SetLocalFile(element.GetAttributeBool("file", false));
    const XML::ChildList* children = element.GetChildren();
    if (!children)
        return column;
    std::vector<CFilterRule> filters;
    std::size_t searches = 0;
    std::size_t outputs = 0;
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        if (name == "title") {
            column->SetTitle(ReadStoredTitle(*child));
        } else if (name == "url") {
            column->SetUrl(ReadStoredText(*child));
        } else if (name == "login") {
            column->SetLogin(ReadStoredText(*child));
        } else if (name == "password") {
            column->SetPassword(ReadStoredText(*child));
        } else if (name == "encoding") {
            column->SetCharset(EncodingCode(child->GetValue()));
        } else if (name == "search" || name == "output") {
            std::size_t& count = name == "search" ? searches : outputs;
            if (++count > kMaxXmlTemplates) {
                error = "a web column holds more than " + std::to_string(kMaxXmlTemplates) + " " +
                        name + " templates";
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
        } else if (name == "actions") {
            ReadWebActions(*child, *column);
        } else if (name == "bandwidth") {
            column->SetBandwidth(IsTrueValue(child->GetValue()));
        } else if (name == "range") {
            const std::int32_t limit = ParseXmlInt(child->GetValue());
            column->SetRange(limit >= 1, limit >= 1 ? limit : 0);
        } else if (name == "viewmode") {
            column->SetViewMode(ParseXmlInt(child->GetValue()));
        } else if (name == "archive") {
            CArchiveRule rule;
            rule.enabled = child->GetAttributeBool("enable", false);
            rule.type = child->GetAttribute("type") == "records" ? CArchiveRule::Records
                                                                 : CArchiveRule::Days;
            rule.depth = child->GetAttributeInt("depth", 10);
            column->SetArchiveRule(rule);
        } else if (name == "filters") {
            if (!ReadWebFiltersXml(*child, filters)) {
                error = "a column holds more than " + std::to_string(kMaxFilterRules) + " filters";
                return nullptr;
            }
        } else {
            ReadScheduleXml(*child, *column);
        }
    }
    if (!filters.empty())
        column->SetFilters(std::move(filters));
    return column;
}
