/*
 * Array value of the XML-RPC codec: builds its signature and its XML from each element's own, and
 * answers out-of-range reads with the shared null value.
 */
#include "foundation/XmlRpcArrayValue.h"

namespace XMLRPC {

// Example: elements whose own signatures are s and t give "array[s,t]".
std::string ArrayValue::GetTypeName() const {
    std::string out = "array[";
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i)
            out += ',';
        out += m_items[i].GetTypeName();
    }
    return out + "]";
}

std::string ArrayValue::ToXml() const {
    std::string out = "<value>\n<array>\n<data>\n";
    for (const ValueRef& item : m_items) {
        out += item.ToXml();
        out += '\n';
    }
    return out + "</data>\n</array>\n</value>";
}

const ValueRef& ArrayValue::At(std::size_t index) const {
    return index < m_items.size() ? m_items[index] : g_NullValue;
}

} // namespace XMLRPC
