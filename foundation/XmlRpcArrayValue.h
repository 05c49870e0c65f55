#pragma once
// An ordered list of values.
#include "foundation/XmlRpcValueRef.h"

#include <vector>

namespace XMLRPC {

class ArrayValue : public Value {
public:
    ArrayValue() : Value(TypeArray) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<ArrayValue>(*this); }
    // "array[" the elements' signatures joined by "," "]".
    std::string GetTypeName() const override;
    std::string ToXml() const override;

    void Append(const ValueRef& value) { m_items.push_back(value); }
    void Append(ValueRef&& value) { m_items.push_back(std::move(value)); }
    // The element, or g_NullValue outside the list.
    const ValueRef& At(std::size_t index) const;
    std::size_t Size() const { return m_items.size(); }

private:
    std::vector<ValueRef> m_items;
};

} // namespace XMLRPC
