/*
 * Keeps struct members sorted by name so that LowerBound's binary search serves Set, Get and Has.
 * Set inserts at the found place, and Assign sorts a whole batch; both drop a repeated name.
 */
#include "foundation/XmlRpcStructValue.h"

#include "foundation/XmlRpcText.h"

#include <algorithm>

namespace XMLRPC {

std::string StructValue::GetTypeName() const {
    if (m_members.empty())
        return "{}";
    std::string out;
    for (const StructMember& member : m_members)
        out += "{" + member.name + "," + member.value.GetTypeName() + "}";
    // One member a of int gives "{a,int}"; members a int and b string give "{{a,int}{b,string}}".
    return m_members.size() > 1 ? "{" + out + "}" : out;
}

std::string StructValue::ToXml() const {
    std::string out = "<value>\n <struct>\n";
    for (const StructMember& member : m_members) {
        // Member names are escaped like string values; the member's value brings its own "<value>"
        // wrapper.
        out += "  <member>\n   <name>" + EscapeText(member.name) + "</name>\n    ";
        out += member.value.ToXml();
        out += "\n  </member>\n";
    }
    return out + " </struct>\n</value>";
}

std::vector<StructMember>::const_iterator StructValue::LowerBound(const std::string& name) const {
    // std::string's < compares bytes, so "Z" sorts before "a".
    return std::lower_bound(
        m_members.begin(), m_members.end(), name,
        [](const StructMember& member, const std::string& key) { return member.name < key; });
}

void StructValue::Set(const std::string& name, const ValueRef& value) {
    auto at = LowerBound(name);
    if (at != m_members.end() && at->name == name)
        return;
    m_members.insert(at, StructMember{name, value});
}

void StructValue::Set(const std::string& name, ValueRef&& value) {
    auto at = LowerBound(name);
    if (at != m_members.end() && at->name == name)
        return;
    m_members.insert(at, StructMember{name, std::move(value)});
}

void StructValue::Assign(std::vector<StructMember> members) {
    // stable_sort keeps equal names in their given order, so unique, which keeps the first of each
    // run, keeps the earliest one.
    std::stable_sort(members.begin(), members.end(),
                     [](const StructMember& a, const StructMember& b) { return a.name < b.name; });
    members.erase(
        std::unique(members.begin(), members.end(),
                    [](const StructMember& a, const StructMember& b) { return a.name == b.name; }),
        members.end());
    m_members = std::move(members);
}

const ValueRef& StructValue::Get(const std::string& name) const {
    auto at = LowerBound(name);
    // A missing name yields the shared g_NullValue, never a new value.
    return (at != m_members.end() && at->name == name) ? at->value : g_NullValue;
}

bool StructValue::Has(const std::string& name) const {
    auto at = LowerBound(name);
    return at != m_members.end() && at->name == name;
}

} // namespace XMLRPC
