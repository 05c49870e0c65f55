/*
 * Parses a file or a string into a document and hands its root to the subclass's HandleDocument,
 * but only after checking that the root element was closed.
 */
#include "foundation/XmlTextHandler.h"

#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"

namespace {

// A text cut inside its root would be handled as if it were whole.
void RequireComplete(const XML::Document& document) {
    if (!document.IsComplete())
        throw XML::Exception(1, 1, "the text ends before its root element is closed");
}

} // namespace

bool CXmlTextHandler::Parse(const std::string& path) {
    XML::Document document;
    XML::Node* root = document.LoadFile(path);
    // An empty input gives a null root and false, and HandleDocument is not called.
    if (root->IsNull())
        return false;
    RequireComplete(document);
    return HandleDocument(root);
}

bool CXmlTextHandler::ParseString(const std::string& text) {
    XML::Document document;
    XML::Node* root = document.Parse(text);
    if (root->IsNull())
        return false;
    RequireComplete(document);
    return HandleDocument(root);
}
