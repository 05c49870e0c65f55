#pragma once
// The visual-styles library, loaded once on first use (it is missing on old systems, so its
// functions are bound by name). Every call answers sensibly when the library or a theme is
// not there: the caller then draws the classic way.
#include <windows.h>
#include <uxtheme.h>

class CVisualStyles {
public:
    static CVisualStyles& Instance();

    bool IsLoaded() const { return m_module != nullptr; }
    // Themes are switched on for the system and this program.
    bool IsActive() const;

    HTHEME OpenThemeData(HWND hwnd, const wchar_t* classList) const;
    void CloseThemeData(HTHEME theme) const;
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rc,
                                const RECT* clip = nullptr) const;
    HRESULT DrawThemeParentBackground(HWND hwnd, HDC dc, const RECT* rc) const;
    HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF& color) const;

    // How many times the library was loaded (once at most); for tests.
    static int LoadCount();

private:
    CVisualStyles();
    ~CVisualStyles() = default;

    HMODULE m_module = nullptr;
    BOOL(WINAPI* m_isThemeActive)() = nullptr;
    BOOL(WINAPI* m_isAppThemed)() = nullptr;
    HTHEME(WINAPI* m_open)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI* m_close)(HTHEME) = nullptr;
    HRESULT(WINAPI* m_drawBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*) = nullptr;
    HRESULT(WINAPI* m_drawParentBackground)(HWND, HDC, const RECT*) = nullptr;
    HRESULT(WINAPI* m_getColor)(HTHEME, int, int, int, COLORREF*) = nullptr;
};
