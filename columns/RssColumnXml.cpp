/*
 * Builds an RSS column from its element. The attributes are applied first, then the shared
 * feed-column reader fills the rest and hands the address, login and password to the column's own
 * setters.
 */
#include "columns/RssColumnXml.h"

#include "columns/FeedColumnXml.h"
#include "columns/RssColumn.h"
#include "foundation/XmlNode.h"

std::unique_ptr<CTreeEntry> ReadRssColumnXml(const XML::Node& element, std::string& error) {
    auto column = std::make_unique<CRssColumn>();
    CRssColumn& c = *column;
    // A missing rsstitle attribute means true, the column's default.
    c.SetRssTitle(element.GetAttributeBool("rsstitle", true));
    // Before the address: a local file's path is stored as it stands.
    c.SetLocalFile(element.GetAttributeBool("file", false));
    const std::vector<OwnXmlText> own = {
        {"url", [&c](const std::string& text) { c.SetUrl(text); }},
        {"login", [&c](const std::string& text) { c.SetLogin(text); }},
        {"password", [&c](const std::string& text) { c.SetPassword(text); }}};
    // On failure the half-built column is freed and the caller gets none, with error set by the
    // reader.
    if (!ReadFeedColumnElement(element, c, own, error))
        return nullptr;
    return column;
}
