#pragma once
// The answer to a call: a result value, or a fault (a struct with "faultCode" and
// "faultString").
#include "foundation/XmlRpcValueRef.h"

#include <string>

namespace XMLRPC {

class MethodResponse {
public:
    MethodResponse() = default;
    MethodResponse(bool ok, const ValueRef& value) : m_ok(ok ? 1 : 0), m_value(value) {}
    virtual ~MethodResponse() = default;

    // The held value's signature.
    virtual std::string ToString() const { return m_value.GetTypeName(); }
    virtual std::string ToXml() const;

    bool IsOk() const { return m_ok != 0; }
    bool IsFault() const { return m_ok == 0; }
    const ValueRef& GetValue() const { return m_value; }
    void SetResult(const ValueRef& value);
    void SetFault(int code, const std::string& text);
    // The result; a fault throws Exeption with the fault's code and text.
    const ValueRef& GetResult() const;
    int GetFaultCode() const;
    std::string GetFaultString() const;

private:
    int m_ok = 0;
    ValueRef m_value;
};

} // namespace XMLRPC
