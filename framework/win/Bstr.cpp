/*
 * Converts text between std::string (in the ANSI code page or UTF-8) and UTF-16 using the two-call
 * Windows pattern: measure first, then fill a buffer of that size. The Bstr wrapper builds on
 * these conversions, and the window-text helpers read and write controls as UTF-8.
 */
#include "framework/win/Bstr.h"

#include <windows.h>

std::wstring AnsiToWide(const std::string& text) {
    if (text.empty())
        return std::wstring();
    // The first call only measures; 0 means the conversion failed, and the result is then empty.
    int length =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                              length);
    return wide;
}

std::string WideToAnsi(const wchar_t* text, size_t length) {
    // A null pointer or a zero length both give an empty string.
    if (!text || !length)
        return std::string();
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0,
                                      nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &result[0], bytes, nullptr,
                              nullptr);
    return result;
}

std::wstring Utf8ToWide(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                              length);
    return wide;
}

std::string WideToUtf8(const wchar_t* text, size_t length) {
    if (!text || !length)
        return std::string();
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                            nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &result[0], bytes,
                              nullptr, nullptr);
    return result;
}

std::string GetWindowTextUtf8(HWND window) {
    if (!window)
        return std::string();
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0)
        return std::string();
    // One extra element for the terminator GetWindowTextW writes; only the characters it reports
    // are converted.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = ::GetWindowTextW(window, &text[0], length + 1);
    return WideToUtf8(text.data(), static_cast<size_t>(got > 0 ? got : 0));
}

void SetWindowTextUtf8(HWND window, const std::string& text) {
    if (window)
        ::SetWindowTextW(window, Utf8ToWide(text).c_str());
}

// Narrow text is read in the ANSI code page, not UTF-8.
Bstr::Bstr(const std::string& text) : Bstr(AnsiToWide(text)) {}

// Allocated with the exact length, so embedded nulls are kept.
Bstr::Bstr(const std::wstring& text)
    : m_bstr(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}

// A null BSTR copies as null; SysStringLen keeps embedded nulls in the copy.
Bstr::Bstr(const Bstr& other)
    : m_bstr(other.m_bstr ? ::SysAllocStringLen(other.m_bstr, ::SysStringLen(other.m_bstr))
                          : nullptr) {}

Bstr& Bstr::operator=(const Bstr& other) {
    if (this != &other) {
        // The copy is made before the current string is given up.
        Bstr copy(other);
        Attach(copy.Detach());
    }
    return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    // Takes the other's string, leaving it without one.
    if (this != &other)
        Attach(other.Detach());
    return *this;
}

void Bstr::Reset() {
    if (m_bstr)
        ::SysFreeString(m_bstr);
    m_bstr = nullptr;
}

std::string Bstr::ToString() const {
    // Characters missing from the ANSI code page do not survive this conversion; ToUtf8 keeps them
    // all.
    return WideToAnsi(m_bstr, Length());
}

std::string Bstr::ToUtf8() const {
    return WideToUtf8(m_bstr, Length());
}
