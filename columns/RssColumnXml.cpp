#include "columns/RssColumnXml.h"

#include "columns/FeedColumnXml.h"
#include "columns/FilterList.h"
#include "columns/RssColumn.h"
#include "foundation/XmlNode.h"

std::unique_ptr<CTreeEntry> ReadRssColumnXml(const XML::Node& element, std::string& error) {
    auto column = std::make_unique<CRssColumn>();
    ResetFeedColumnXmlDefaults(*column);
    column->SetRssTitle(element.GetAttributeBool("rsstitle", true));
    // Before the address: a local file's path is stored as it stands.
    column->SetLocalFile(element.GetAttributeBool("file", false));
    const XML::ChildList* children = element.GetChildren();
    if (!children)
        return column;
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        if (name == "title")
            column->SetTitle(ReadStoredTitle(*child));
        else if (name == "url")
            column->SetUrl(ReadStoredText(*child));
        else if (name == "login")
            column->SetLogin(ReadStoredText(*child));
        else if (name == "password")
            column->SetPassword(ReadStoredText(*child));
        else if (IsXmlChildRefused(ReadFeedColumnChild(*child, *column), error))
            return nullptr;
    }
    return column;
}
