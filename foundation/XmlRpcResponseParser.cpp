/*
 * Turns a parsed reply document into the MethodResponse given at construction. HandleDocument
 * looks for a fault first and otherwise takes the first param's value. ReadValue walks one value
 * element recursively, and ReadFault collects the fault struct's code and text and passes them to
 * SetFault.
 */
#include "foundation/XmlRpcResponseParser.h"

#include "foundation/XmlNode.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcStructValue.h"
#include "foundation/XmlRpcText.h"

namespace XMLRPC {

namespace {

// Character data as sent: entities decoded unless it came from a CDATA section.
std::string TextOf(const XML::Node& node) {
    // CDATA content is taken literally, since XML does not recognise entities inside it.
    return node.GetCDataFlag() ? node.GetValue() : DecodeText(node.GetValue());
}

bool IsElement(const XML::Node& node) {
    // Nodes named "" or "!" are not elements; skipping them lets the first real element decide the
    // value's kind.
    return !node.GetName().empty() && node.GetName() != "!";
}

} // namespace

ValueRef ResponseParser::ReadValue(const XML::Node& value) {
    const XML::ChildList* children = value.GetChildren();
    // A value with no children at all is read as a string of its own text: "<value>abc</value>"
    // yields "abc".
    if (!children || children->empty())
        return ValueRef(TextOf(value));
    // The first element child with a known name decides the kind and returns at once. An unknown
    // name falls through to the next sibling.
    for (const auto& child : *children) {
        if (!IsElement(*child))
            continue;
        const std::string& name = child->GetName();
        if (name == "boolean") {
            const std::string& text = child->GetValue();
            // Only "1" and "true" are true; "0", "false" or anything else is false.
            return ValueRef(text == "1" || text == "true");
        }
        if (name == "int" || name == "i4")
            return ValueRef(ParseInt(child->GetValue()));
        if (name == "double")
            return ValueRef(ParseDouble(child->GetValue()));
        if (name == "string")
            return ValueRef(TextOf(*child));
        if (name == "datetime.iso8601")
            return ValueRef(DateTimeValue(TextOf(*child)));
        if (name == "struct") {
            auto result = std::make_unique<StructValue>();
            if (const XML::ChildList* members = child->GetChildren()) {
                std::vector<StructMember> read;
                for (const auto& member : *members) {
                    if (member->GetName() != "member")
                        continue;
                    // Members are collected first and handed to Assign, which sorts them once and
                    // keeps the first of equal names.
                    read.push_back({TextOf(*member->FindChild("name")),
                                    ReadValue(*member->FindChild("value"))});
                }
                result->Assign(std::move(read));
            }
            return ValueRef(std::move(result));
        }
        if (name == "array") {
            auto result = std::make_unique<ArrayValue>();
            if (const XML::ChildList* items = child->FindChild("data")->GetChildren()) {
                for (const auto& item : *items) {
                    // Only "value" children of "data" become items, in document order.
                    if (item->GetName() == "value")
                        result->Append(ReadValue(*item));
                }
            }
            return ValueRef(std::move(result));
        }
    }
    return g_NullValue;
}

bool ResponseParser::ReadFault(const XML::Node& fault) {
    XML::NodeList members;
    fault.FindChild("value")->FindChild("struct")->FindChildren("member", members);
    // A fault with no members makes the reply rejected, and the response is left as it was.
    if (members.empty())
        return false;
    int code = 0;
    std::string text;
    for (const XML::Node* member : members) {
        const std::string name = TextOf(*member->FindChild("name"));
        const XML::Node* value = member->FindChild("value");
        // faultCode may be typed "int" or "i4"; without a faultCode member the code stays 0.
        if (name == "faultCode") {
            const XML::Node* number = value->FindChild("int");
            if (number->IsNull())
                number = value->FindChild("i4");
            code = ParseInt(number->GetValue());
        } else if (name == "faultString") {
            const XML::Node* string = value->FindChild("string");
            // faultString is read from a "string" child, or from the value's own text when it has
            // no children; otherwise the text stays empty.
            const XML::ChildList* children = value->GetChildren();
            if (!string->IsNull())
                text = TextOf(*string);
            else if (!children || children->empty())
                text = TextOf(*value);
        }
    }
    m_response.SetFault(code, text);
    return true;
}

bool ResponseParser::HandleDocument(XML::Node* root) {
    // A fault is looked for before params, so a reply carrying both is read as a fault.
    const XML::Node* fault = root->FindChild("fault", true);
    if (!fault->IsNull())
        return ReadFault(*fault);
    const XML::Node* params = root->FindChild("params", true);
    if (params->IsNull())
        return false;
    const XML::Node* value = params->FindChild("param")->FindChild("value");
    // With params but no value, the response keeps its previous state and the reply still counts
    // as read.
    if (!value->IsNull())
        m_response.SetResult(ReadValue(*value));
    return true;
}

} // namespace XMLRPC
