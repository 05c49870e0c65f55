/*
 * Models XML-RPC values as a class tree under Value. Each subclass fixes its ValueType tag in its
 * constructor and supplies Clone, its signature and its XML. The tag lets callers check a value's
 * kind before a static cast. Clone is how a handle copies a value without knowing its class.
 */
#pragma once
// The values of XML-RPC: an abstract value and its five scalar kinds. Arrays and structs are in
// XmlRpcArrayValue.h and XmlRpcStructValue.h; values are held and copied through ValueRef.
#include <memory>
#include <string>

namespace XMLRPC {

// GetType returns one of these; code that casts by tag relies on each class passing its own.
enum ValueType : int {
    TypeInt = 0,
    TypeDouble = 1,
    TypeBoolean = 2,
    TypeString = 3,
    TypeDateTime = 4,
    TypeArray = 5,
    TypeStruct = 6,
};

class Value {
public:
    explicit Value(ValueType type) : m_type(type) {}
    Value(const Value&) = default;
    // Copy construction serves Clone. Assignment is deleted, so a held value is replaced by
    // replacing the owning pointer, not by assigning into it.
    Value& operator=(const Value&) = delete;
    virtual ~Value() = default;

    virtual std::unique_ptr<Value> Clone() const = 0;
    // The signature: "int", "array[int,string]", "{name,string}".
    virtual std::string GetTypeName() const = 0;
    // "<value>...</value>"; texts are escaped for XML character data.
    virtual std::string ToXml() const = 0;
    ValueType GetType() const { return m_type; }

private:
    // Set once in the constructor and never changed, so a value's kind is fixed for its whole
    // life.
    ValueType m_type;
};

class IntValue : public Value {
public:
    explicit IntValue(int value) : Value(TypeInt), m_value(value) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<IntValue>(*this); }
    std::string GetTypeName() const override { return "int"; }
    std::string ToXml() const override;
    int GetInt() const { return m_value; }

private:
    int m_value;
};

class DoubleValue : public Value {
public:
    explicit DoubleValue(double value) : Value(TypeDouble), m_value(value) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<DoubleValue>(*this); }
    std::string GetTypeName() const override { return "double"; }
    std::string ToXml() const override;
    double GetDouble() const { return m_value; }

private:
    double m_value;
};

class BoolValue : public Value {
public:
    explicit BoolValue(bool value) : Value(TypeBoolean), m_value(value ? 1 : 0) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<BoolValue>(*this); }
    // The signature says "bool", while the XML element is "<boolean>".
    std::string GetTypeName() const override { return "bool"; }
    std::string ToXml() const override;
    bool GetBool() const { return m_value != 0; }

private:
    unsigned char m_value;
};

class StringValue : public Value {
public:
    // The default string is empty; ValueRef's default constructor, and so g_NullValue, use it.
    StringValue() : Value(TypeString) {}
    explicit StringValue(std::string text) : Value(TypeString), m_text(std::move(text)) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<StringValue>(*this); }
    std::string GetTypeName() const override { return "string"; }
    std::string ToXml() const override;
    // Returns a copy of the text, unlike DateTimeValue::GetText, which returns a reference.
    std::string GetString() const { return m_text; }

private:
    std::string m_text;
};

// The ISO 8601 text as given or received; nothing is converted.
class DateTimeValue : public Value {
public:
    explicit DateTimeValue(std::string text) : Value(TypeDateTime), m_text(std::move(text)) {}
    std::unique_ptr<Value> Clone() const override { return std::make_unique<DateTimeValue>(*this); }
    std::string GetTypeName() const override { return "dateTime.iso8601"; }
    std::string ToXml() const override;
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace XMLRPC
