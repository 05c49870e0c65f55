/*
 * Locates and reads the default feed-group catalogue, turning each `group` element into a title
 * and file pair.
 */
#include "dialogs/FeedCatalog.h"

#include "foundation/Charset.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlRpcText.h"

std::string FeedCatalogPath(const std::string& programFolder) {
    return programFolder + "base\\base.xml";
}

std::vector<CFeedCatalogGroup> ReadFeedCatalog(const std::string& path) {
    std::vector<CFeedCatalogGroup> groups;
    XML::Document document;
    XML::Node* root = nullptr;
    try {
        // A load that throws is treated like a missing file: the result is an empty list, not an
        // error.
        root = document.LoadFile(path);
    } catch (const XML::Exception&) {
        return groups;
    }
    if (root == nullptr || root->IsNull())
        return groups;
    XML::NodeList found;
    root->FindChildren("group", found);
    for (const XML::Node* group : found) {
        // The reader leaves entities as written.
        std::string title = XMLRPC::DecodeText(group->GetAttribute("title"));
        // Only the title is converted from UTF-8; the file name keeps its decoded bytes.
        ConvertCharset(title, CharsetUtf8, CharsetAutomatic);
        groups.push_back({title, XMLRPC::DecodeText(group->GetAttribute("file"))});
    }
    return groups;
}
