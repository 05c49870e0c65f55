/*
 * Builds and reads a call's answer, which keeps either a result or a fault struct in one value,
 * with m_ok telling which. SetResult and SetFault overwrite each other. The fault getters read the
 * struct's members back and give 0 or an empty text when a member is absent.
 */
#include "foundation/XmlRpcMethodResponse.h"

#include "foundation/XmlRpcExeption.h"
#include "foundation/XmlRpcStructValue.h"

namespace XMLRPC {

std::string MethodResponse::ToXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<methodResponse>\n";
    // A result goes inside params/param and a fault's struct inside fault, each on its own lines.
    if (m_ok)
        out += "<params>\n<param>\n" + m_value.ToXml() + "\n</param>\n</params>\n";
    else
        out += "<fault>\n" + m_value.ToXml() + "\n</fault>\n";
    return out + "</methodResponse>";
}

void MethodResponse::SetResult(const ValueRef& value) {
    m_ok = 1;
    m_value = value;
}

void MethodResponse::SetFault(int code, const std::string& text) {
    StructValue fault;
    fault.Set("faultCode", ValueRef(code));
    fault.Set("faultString", ValueRef(text));
    m_ok = 0;
    m_value = ValueRef(fault);
}

int MethodResponse::GetFaultCode() const {
    // A result, or a fault that is not a struct, has no code, so the answer is 0.
    if (m_ok || m_value.GetType() != TypeStruct)
        return 0;
    const ValueRef& code = m_value.AsStruct().Get("faultCode");
    return code.GetType() == TypeInt ? code.AsInt() : 0;
}

std::string MethodResponse::GetFaultString() const {
    if (m_ok || m_value.GetType() != TypeStruct)
        return std::string();
    const ValueRef& text = m_value.AsStruct().Get("faultString");
    return text.GetType() == TypeString ? text.AsString().GetString() : std::string();
}

const ValueRef& MethodResponse::GetResult() const {
    if (!m_ok)
        throw Exeption(GetFaultString(), GetFaultCode());
    return m_value;
}

} // namespace XMLRPC
