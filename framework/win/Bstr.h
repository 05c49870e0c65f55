#pragma once
// An owning BSTR, made from our 8-bit texts (the ANSI code page) or wide ones.
#include <windows.h>
#include <oleauto.h>

#include <string>

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::string& text);
    explicit Bstr(const std::wstring& text);
    ~Bstr() { Reset(); }
    Bstr(const Bstr& other);
    Bstr& operator=(const Bstr& other);
    Bstr(Bstr&& other) noexcept : m_bstr(other.Detach()) {}
    Bstr& operator=(Bstr&& other) noexcept;

    BSTR Get() const { return m_bstr; }
    // For out parameters: frees what is held and returns the slot to fill.
    BSTR* Put() {
        Reset();
        return &m_bstr;
    }
    BSTR Detach() {
        BSTR b = m_bstr;
        m_bstr = nullptr;
        return b;
    }
    void Attach(BSTR b) {
        Reset();
        m_bstr = b;
    }
    void Reset();
    size_t Length() const { return m_bstr ? ::SysStringLen(m_bstr) : 0; }

    std::string ToString() const;
    std::string ToUtf8() const;
    std::wstring ToWide() const { return std::wstring(m_bstr ? m_bstr : L"", Length()); }

private:
    BSTR m_bstr = nullptr;
};

// Text conversions at the COM boundary (ANSI code page).
std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const wchar_t* text, size_t length);
// UTF-8 and back, for texts the program keeps whole whatever the ANSI code page holds.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const wchar_t* text, size_t length);
// A window's text (an edit box, a combo box) as UTF-8, read as the window holds it (wide),
// so nothing typed is lost to the ANSI code page; and set the same way.
std::string GetWindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& text);
