#pragma once
// A handle owning exactly one value; copying it copies the value (arrays and structs deeply).
#include "foundation/XmlRpcValue.h"

#include <memory>
#include <string>

namespace XMLRPC {

class ArrayValue;
class StructValue;

class ValueRef {
public:
    // An empty string value.
    ValueRef();
    ValueRef(bool value);
    ValueRef(int value);
    ValueRef(double value);
    ValueRef(const std::string& text);
    ValueRef(const char* text);
    ValueRef(const Value& value);
    explicit ValueRef(std::unique_ptr<Value> value);
    ValueRef(const ValueRef& other);
    ValueRef& operator=(const ValueRef& other);
    ValueRef(ValueRef&& other) noexcept = default;
    ValueRef& operator=(ValueRef&& other) noexcept = default;
    ~ValueRef();

    // The held value as its kind; Exeption when it is another kind.
    ArrayValue& AsArray();
    const ArrayValue& AsArray() const;
    StructValue& AsStruct();
    const StructValue& AsStruct() const;
    const StringValue& AsString() const;
    int AsInt() const;
    double AsDouble() const;
    bool AsBool() const;
    const std::string& AsDateTime() const;

    ValueType GetType() const;
    std::string GetTypeName() const;
    std::string ToXml() const;
    const Value& Get() const { return *m_value; }

private:
    std::unique_ptr<Value> m_value;
};

// What failed look-ups return: an empty string value, shared by the whole process.
extern const ValueRef g_NullValue;

} // namespace XMLRPC
