#pragma once
// Base of the readers that take a whole XML text: the text is parsed into a document and the
// root element is handed to HandleDocument. A text that is not XML, or is cut before its root
// element closes, throws XML::Exception.
#include <string>

namespace XML {
class Node;
}

class CXmlTextHandler {
public:
    virtual ~CXmlTextHandler() = default;

    // False when the handler rejects the document.
    virtual bool HandleDocument(XML::Node* root) = 0;
    // Reads a file; false when it is empty.
    bool Parse(const std::string& path);
    // False for an empty text.
    bool ParseString(const std::string& text);
};
