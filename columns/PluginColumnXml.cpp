#include "columns/PluginColumnXml.h"

#include "columns/FeedColumnXml.h"
#include "columns/FilterList.h"
#include "columns/IndentedText.h"
#include "columns/PluginColumn.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

void CPluginColumn::WriteXml(std::string& out, int indent) const {
    // A column element of its own: the schedule lines alone would stand loose inside the
    // enclosing group or set, where a reader takes them for nothing (or for the group's).
    AppendIndentedLine(out, indent, "<column type='plugin'>");
    const int inner = indent + 1;
    AppendIndentedLine(out, inner, "<title>" + XML::UrlEncode(GetOwnTitle()) + "</title>");
    AppendIndentedLine(out, inner, "<plugin>" + XML::UrlEncode(GetPluginName()) + "</plugin>");
    AppendIndentedLine(out, inner,
                       "<settings>" + XML::UrlEncode(GetPluginSettings()) + "</settings>");
    AppendFeedColumnTailXml(*this, out, inner);
    AppendIndentedLine(out, indent, "</column>");
}

std::unique_ptr<CTreeEntry> ReadPluginColumnXml(const XML::Node& element, std::string& error) {
    auto column = std::make_unique<CPluginColumn>();
    CPluginColumn& c = *column;
    const std::vector<OwnXmlText> own = {
        {"plugin", [&c](const std::string& text) { c.SetPluginName(text); }},
        {"settings", [&c](const std::string& text) { c.SetPluginSettings(text); }}};
    if (!ReadFeedColumnElement(element, c, own, error))
        return nullptr;
    return column;
}
