/*
 * Loads the visual-styles library once, through a singleton that is never freed, and binds each
 * theme function by name. Every wrapper checks its pointer, and the theme handle where it takes
 * one, before calling. A missing library, a missing export or an inactive theme therefore yields
 * null or E_NOTIMPL instead of a call through null.
 */
#include "framework/win/VisualStyles.h"

#include <atomic>

namespace {
std::atomic<int> g_loadCount{0};

template <class F> void Bind(HMODULE module, const char* name, F& function) {
    // GetProcAddress gives null for an export the library lacks, which leaves that pointer null
    // for the checks below; the cast goes through void* to reach the typed pointer.
    function = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}
} // namespace

CVisualStyles& CVisualStyles::Instance() {
    // Made on first use; a function-local static is made exactly once even across threads.
    static CVisualStyles* instance = new CVisualStyles();
    return *instance;
}

int CVisualStyles::LoadCount() {
    return g_loadCount.load();
}

CVisualStyles::CVisualStyles() {
    m_module = ::LoadLibraryA("uxtheme.dll");
    // Without the library every pointer stays null and the count is not raised.
    if (!m_module)
        return;
    ++g_loadCount;
    Bind(m_module, "IsThemeActive", m_isThemeActive);
    Bind(m_module, "IsAppThemed", m_isAppThemed);
    Bind(m_module, "OpenThemeData", m_open);
    Bind(m_module, "CloseThemeData", m_close);
    Bind(m_module, "DrawThemeBackground", m_drawBackground);
    Bind(m_module, "DrawThemeParentBackground", m_drawParentBackground);
    Bind(m_module, "GetThemeColor", m_getColor);
}

bool CVisualStyles::IsActive() const {
    // Both pointers are checked before either is called, since either export may be absent.
    return m_isThemeActive && m_isAppThemed && m_isThemeActive() && m_isAppThemed();
}

HTHEME CVisualStyles::OpenThemeData(HWND hwnd, const wchar_t* classList) const {
    return m_open && IsActive() ? m_open(hwnd, classList) : nullptr;
}

void CVisualStyles::CloseThemeData(HTHEME theme) const {
    if (theme && m_close)
        m_close(theme);
}

HRESULT CVisualStyles::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
                                           const RECT& rc, const RECT* clip) const {
    if (!theme || !m_drawBackground)
        return E_NOTIMPL;
    return m_drawBackground(theme, dc, part, state, &rc, clip);
}

HRESULT CVisualStyles::DrawThemeParentBackground(HWND hwnd, HDC dc, const RECT* rc) const {
    return m_drawParentBackground ? m_drawParentBackground(hwnd, dc, rc) : E_NOTIMPL;
}

HRESULT CVisualStyles::GetThemeColor(HTHEME theme, int part, int state, int property,
                                     COLORREF& color) const {
    if (!theme || !m_getColor)
        return E_NOTIMPL;
    return m_getColor(theme, part, state, property, &color);
}
