/*
 * Writes a method call's signature and its XML request, with the name escaped and each parameter
 * written by its own ToXml.
 */
#include "foundation/XmlRpcMethodCall.h"

#include "foundation/XmlRpcText.h"

namespace XMLRPC {

std::string MethodCall::ToString(bool withName) const {
    std::string out;
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        if (i)
            out += ',';
        out += m_params[i].GetTypeName();
    }
    // With `withName` false, only the comma-joined signatures are returned.
    return withName ? m_name + "(" + out + ")" : out;
}

std::string MethodCall::ToXml() const {
    std::string out = "<?xml version=\"1.0\"?>\n<methodCall>\n";
    out += " <methodName>" + EscapeText(m_name) + "</methodName>\n";
    out += " <params>\n";
    for (const ValueRef& param : m_params) {
        out += "  <param>\n   ";
        out += param.ToXml();
        out += "\n  </param>\n";
    }
    out += " </params>\n";
    out += "</methodCall>";
    return out;
}

} // namespace XMLRPC
