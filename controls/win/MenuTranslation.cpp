#include "controls/win/MenuTranslation.h"

void CMenuTranslation::Apply(HMENU menu) const {
    int position = 0;
    for (const auto& entry : m_entries)
        entry->Apply(menu, position++);
}

void CMenuTranslation::Command::Apply(HMENU menu, int position) const {
    ::ModifyMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING,
                  static_cast<UINT_PTR>(static_cast<UINT>(m_id)), m_text.c_str());
}

void CMenuTranslation::Popup::Apply(HMENU menu, int position) const {
    if (!m_nested)
        return;
    HMENU submenu = ::GetSubMenu(menu, position);
    if (!submenu) {
        ::ModifyMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, 0,
                      m_nested->m_text.c_str());
        return;
    }
    // Replacing a popup item with ModifyMenu would destroy its submenu; change the text only.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(m_nested->m_text.c_str());
    ::SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    m_nested->Apply(submenu);
}
