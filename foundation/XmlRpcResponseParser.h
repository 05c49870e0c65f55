#pragma once
// Reads a reply text into a MethodResponse: the first param's value, or the fault. Element
// names arrive lower-cased from the XML reader; strings and member names are entity-decoded.
#include "foundation/XmlRpcMethodResponse.h"
#include "foundation/XmlTextHandler.h"

namespace XMLRPC {

class ResponseParser : public CXmlTextHandler {
public:
    explicit ResponseParser(MethodResponse& response) : m_response(response) {}

    // False when the root holds neither "fault" nor "params", or a fault without members.
    bool HandleDocument(XML::Node* root) override;

    // One "value" element; g_NullValue when no child names a type.
    static ValueRef ReadValue(const XML::Node& value);

private:
    bool ReadFault(const XML::Node& fault);

    MethodResponse& m_response;
};

} // namespace XMLRPC
