#pragma once
// Named members, kept in byte-wise ascending order of their names.
#include "foundation/XmlRpcValueRef.h"

#include <vector>

namespace XMLRPC {

struct StructMember {
    std::string name;
    ValueRef value;
};

class StructValue : public Value {
public:
    StructValue() : Value(TypeStruct) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<StructValue>(*this); }
    // "{}" when empty; else "{" name "," signature "}" per member, the whole enclosed in one
    // more pair of braces when there is more than one member.
    std::string GetTypeName() const override;
    std::string ToXml() const override;

    // A name already present keeps its old value.
    void Set(const std::string& name, const ValueRef& value);
    void Set(const std::string& name, ValueRef&& value);
    // Takes the members all at once, in any order; of equal names the first wins, as with
    // Set. Sorting once keeps a reply of many members from costing an insert each.
    void Assign(std::vector<StructMember> members);
    // The member's value, or g_NullValue.
    const ValueRef& Get(const std::string& name) const;
    bool Has(const std::string& name) const;
    const std::vector<StructMember>& Members() const { return m_members; }

private:
    std::vector<StructMember>::const_iterator LowerBound(const std::string& name) const;

    std::vector<StructMember> m_members;
};

} // namespace XMLRPC
