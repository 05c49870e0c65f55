/*
 * Writes each scalar kind as its value element: ints as "i4", booleans as "1" or "0", doubles
 * through FormatDouble, and texts through EscapeText.
 */
#include "foundation/XmlRpcValue.h"

#include "foundation/XmlRpcText.h"

namespace XMLRPC {

std::string IntValue::ToXml() const {
    return "<value><i4>" + std::to_string(m_value) + "</i4></value>";
}

std::string DoubleValue::ToXml() const {
    return "<value><double>" + FormatDouble(m_value) + "</double></value>";
}

std::string BoolValue::ToXml() const {
    return std::string("<value><boolean>") + (m_value ? "1" : "0") + "</boolean></value>";
}

std::string StringValue::ToXml() const {
    return "<value><string>" + EscapeText(m_text) + "</string></value>";
}

std::string DateTimeValue::ToXml() const {
    // The date text is escaped like a string but is otherwise written exactly as stored.
    return "<value><dateTime.iso8601>" + EscapeText(m_text) + "</dateTime.iso8601></value>";
}

} // namespace XMLRPC
