/*
 * Holds a platform VARIANT by value, with constructors for int, bool, text, a dispatch pointer or
 * another VARIANT. Copies go through VariantCopy, and ToString and ToInt convert the value with
 * VariantChangeType. Each constructor initialises the VARIANT first, because VariantCopy clears
 * its destination before copying.
 */
#include "framework/win/Variant.h"

#include "framework/win/Bstr.h"

Variant::Variant(int value) {
    ::VariantInit(&m_v);
    m_v.vt = VT_I4;
    m_v.lVal = value;
}

Variant::Variant(bool value) {
    ::VariantInit(&m_v);
    m_v.vt = VT_BOOL;
    m_v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(const std::string& text) {
    ::VariantInit(&m_v);
    m_v.vt = VT_BSTR;
    // The variant takes ownership of the new string.
    m_v.bstrVal = Bstr(text).Detach();
}

Variant::Variant(IDispatch* dispatch) {
    ::VariantInit(&m_v);
    m_v.vt = VT_DISPATCH;
    m_v.pdispVal = dispatch;
    // The variant holds its own reference to the dispatch object, and a null pointer is stored as
    // it is.
    if (dispatch)
        dispatch->AddRef();
}

Variant::Variant(const VARIANT& value) {
    ::VariantInit(&m_v);
    ::VariantCopy(&m_v, const_cast<VARIANT*>(&value));
}

Variant::Variant(const Variant& other) {
    ::VariantInit(&m_v);
    ::VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v));
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other)
        ::VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v)); // clears the old value first
    return *this;
}

std::string Variant::ToString() const {
    VARIANT text;
    ::VariantInit(&text);
    // A value that cannot be converted gives an empty string, the same result as empty text.
    if (FAILED(::VariantChangeType(&text, const_cast<VARIANT*>(&m_v), 0, VT_BSTR)))
        return std::string();
    Bstr owner;
    // The converted string is attached here so that it is freed when the conversion is done.
    owner.Attach(text.bstrVal);
    return owner.ToString();
}

int Variant::ToInt(int fallback) const {
    VARIANT number;
    ::VariantInit(&number);
    // For example, the text "12" gives 12, while text that is not a number gives the fallback.
    if (FAILED(::VariantChangeType(&number, const_cast<VARIANT*>(&m_v), 0, VT_I4)))
        return fallback;
    return number.lVal;
}
