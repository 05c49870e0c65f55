/*
 * Keeps the flat menu hook installed for the object's lifetime and subclasses the frame's rebar.
 * Custom draw from registered toolbars is sent to the flat toolbar drawing, and settings changes
 * refresh the menu look.
 */
#include "controls/win/FlatFrameLook.h"

#include "controls/win/FlatMenu.h"

#include <algorithm>

CFlatFrameLook::~CFlatFrameLook() {
    if (m_hooked)
        RemoveFlatMenuHook();
}

bool CFlatFrameLook::Attach(HWND rebar) {
    // This object installs the hook at most once, so the destructor's single removal balances it.
    if (!m_hooked)
        m_hooked = InstallFlatMenuHook();
    return rebar && m_rebar.SubclassWindow(rebar);
}

void CFlatFrameLook::AddToolBar(HWND toolbar) {
    if (!toolbar)
        return;
    // The first toolbar added supplies the images for the popup menus.
    if (m_toolbars.empty())
        m_menus.SetImageSource(toolbar);
    m_toolbars.push_back(toolbar);
    // Only toolbars that are children of the rebar are boxed on it, and only after Attach has
    // subclassed the rebar.
    if (m_rebar.m_hWnd && ::GetParent(toolbar) == m_rebar.m_hWnd)
        m_rebar.AddToolBar(toolbar);
}

LRESULT CFlatFrameLook::OnCustomDraw(int, NMHDR* header, bool& handled) {
    if (std::find(m_toolbars.begin(), m_toolbars.end(), header->hwndFrom) == m_toolbars.end()) {
        // Custom draw from any other control is left to the frame.
        handled = false;
        return 0;
    }
    return OnFlatToolBarCustomDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(header), m_options);
}

LRESULT CFlatFrameLook::OnSettingChange(UINT, WPARAM, LPARAM, bool& handled) {
    CFlatMenuLook::Instance().Refresh();
    if (m_rebar.m_hWnd)
        m_rebar.Invalidate();
    handled = false; // the frame and its children hear of it too
    return 0;
}
