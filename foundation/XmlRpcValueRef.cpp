/*
 * Implements the owning handle. Every constructor but the move one puts a value on the heap, and
 * copies are made through Value::Clone. The As accessors check the held kind's tag before casting
 * and throw Exeption on a mismatch. Type queries and XML are forwarded to the held value.
 */
#include "foundation/XmlRpcValueRef.h"

#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcExeption.h"
#include "foundation/XmlRpcStructValue.h"

namespace XMLRPC {

// It is default-constructed, so it holds an empty string value.
const ValueRef g_NullValue;

namespace {

[[noreturn]] void WrongKind(const char* wanted, const Value& held) {
    // For example: "XML-RPC value is int, not struct".
    throw Exeption(std::string("XML-RPC value is ") + held.GetTypeName() + ", not " + wanted);
}

template <class T> const T& As(const Value& value, ValueType type, const char* wanted) {
    if (value.GetType() != type)
        WrongKind(wanted, value);
    // The tag check is what makes this downcast land on the right class, since each subclass
    // passes its own tag to Value.
    return static_cast<const T&>(value);
}

} // namespace

ValueRef::ValueRef() : m_value(std::make_unique<StringValue>()) {}
ValueRef::ValueRef(bool value) : m_value(std::make_unique<BoolValue>(value)) {}
ValueRef::ValueRef(int value) : m_value(std::make_unique<IntValue>(value)) {}
ValueRef::ValueRef(double value) : m_value(std::make_unique<DoubleValue>(value)) {}
ValueRef::ValueRef(const std::string& text) : m_value(std::make_unique<StringValue>(text)) {}
ValueRef::ValueRef(const char* text) : m_value(std::make_unique<StringValue>(text ? text : "")) {}
ValueRef::ValueRef(const Value& value) : m_value(value.Clone()) {}
ValueRef::ValueRef(std::unique_ptr<Value> value)
    : m_value(value ? std::move(value) : std::make_unique<StringValue>()) {}
ValueRef::ValueRef(const ValueRef& other) : m_value(other.m_value->Clone()) {}
ValueRef::~ValueRef() = default;

ValueRef& ValueRef::operator=(const ValueRef& other) {
    // Self-assignment skips the clone. Otherwise the new copy replaces the old value, which is
    // then destroyed.
    if (this != &other)
        m_value = other.m_value->Clone();
    return *this;
}

ArrayValue& ValueRef::AsArray() {
    // The cast drops const only from a value that this non-const handle owns.
    return const_cast<ArrayValue&>(As<ArrayValue>(*m_value, TypeArray, "array"));
}

const ArrayValue& ValueRef::AsArray() const {
    return As<ArrayValue>(*m_value, TypeArray, "array");
}

StructValue& ValueRef::AsStruct() {
    return const_cast<StructValue&>(As<StructValue>(*m_value, TypeStruct, "struct"));
}

const StructValue& ValueRef::AsStruct() const {
    return As<StructValue>(*m_value, TypeStruct, "struct");
}

const StringValue& ValueRef::AsString() const {
    return As<StringValue>(*m_value, TypeString, "string");
}

int ValueRef::AsInt() const {
    return As<IntValue>(*m_value, TypeInt, "int").GetInt();
}

double ValueRef::AsDouble() const {
    return As<DoubleValue>(*m_value, TypeDouble, "double").GetDouble();
}

bool ValueRef::AsBool() const {
    return As<BoolValue>(*m_value, TypeBoolean, "bool").GetBool();
}

const std::string& ValueRef::AsDateTime() const {
    return As<DateTimeValue>(*m_value, TypeDateTime, "dateTime.iso8601").GetText();
}

ValueType ValueRef::GetType() const {
    return m_value->GetType();
}

std::string ValueRef::GetTypeName() const {
    return m_value->GetTypeName();
}

std::string ValueRef::ToXml() const {
    return m_value->ToXml();
}

} // namespace XMLRPC
