#pragma once
// An owning VARIANT, cleared when it goes.
#include <windows.h>
#include <oleauto.h>

#include <string>

class Variant {
public:
    Variant() { ::VariantInit(&m_v); }
    explicit Variant(int value);
    explicit Variant(bool value);
    explicit Variant(const std::string& text);
    explicit Variant(IDispatch* dispatch);
    // A copy of a value held elsewhere (an argument of a call, say).
    explicit Variant(const VARIANT& value);
    ~Variant() { ::VariantClear(&m_v); }
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);

    VARIANT* Get() { return &m_v; }
    const VARIANT* Get() const { return &m_v; }
    // For out parameters: clears what is held and returns the variant to fill.
    VARIANT* Put() {
        ::VariantClear(&m_v);
        return &m_v;
    }
    VARTYPE Type() const { return m_v.vt; }

    // The value as text (converted by the platform); empty when it does not convert.
    std::string ToString() const;
    // The value as an integer; `fallback` when it does not convert.
    int ToInt(int fallback = 0) const;

private:
    VARIANT m_v;
};
