#pragma once
// One XML-RPC call: the method's name and its parameters, written as the request text.
#include "foundation/XmlRpcValueRef.h"

#include <string>
#include <vector>

namespace XMLRPC {

class MethodCall {
public:
    explicit MethodCall(std::string name) : m_name(std::move(name)) {}
    virtual ~MethodCall() = default;

    void AddParam(const ValueRef& value) { m_params.push_back(value); }
    // "name(sig,sig)" with the name, else only the parameters' signatures joined by ",".
    virtual std::string ToString(bool withName) const;
    // The request text: "<?xml version="1.0"?>", then "<methodCall>" with the name and one
    // "<param>" per parameter; no line end after "</methodCall>".
    virtual std::string ToXml() const;

    const std::string& GetName() const { return m_name; }
    const std::vector<ValueRef>& GetParams() const { return m_params; }

private:
    std::string m_name;
    std::vector<ValueRef> m_params;
};

} // namespace XMLRPC
