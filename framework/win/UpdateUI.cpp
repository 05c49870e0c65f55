/*
 * Keeps command enable and check states apart from the menus and toolbars that show them.
 * Commands, menus and toolbars are registered first. Handlers then change states in the table at
 * any time, and UIUpdate pushes the table's pending changes to every live target. Adding a target
 * marks all states as changed, so the next UIUpdate brings the new target fully up to date.
 */
#include "framework/win/UpdateUI.h"

#include <commctrl.h>

#include <algorithm>

void CUpdateUI::UIAddCommands(std::initializer_list<int> ids) {
    for (int id : ids)
        m_table.Add(id);
}

void CUpdateUI::UIAddMenu(HMENU menu) {
    // Null handles and menus that are already registered are ignored.
    if (menu && std::find(m_menus.begin(), m_menus.end(), menu) == m_menus.end()) {
        m_menus.push_back(menu);
        m_table.MarkAllChanged();
    }
}

void CUpdateUI::UIAddToolBar(HWND toolbar) {
    if (toolbar && std::find(m_toolbars.begin(), m_toolbars.end(), toolbar) == m_toolbars.end()) {
        m_toolbars.push_back(toolbar);
        m_table.MarkAllChanged();
    }
}

void CUpdateUI::UIRemoveToolBar(HWND toolbar) {
    // Removing a toolbar needs no re-push, since the remaining targets already hold every state.
    m_toolbars.erase(std::remove(m_toolbars.begin(), m_toolbars.end(), toolbar), m_toolbars.end());
}

void CUpdateUI::UIUpdate() {
    // Menus and toolbars that died since they were added are dropped.
    m_menus.erase(
        std::remove_if(m_menus.begin(), m_menus.end(), [](HMENU m) { return !::IsMenu(m); }),
        m_menus.end());
    m_toolbars.erase(
        std::remove_if(m_toolbars.begin(), m_toolbars.end(), [](HWND w) { return !::IsWindow(w); }),
        m_toolbars.end());
    // Each state that is handed over is applied to every target. EnableMenuItem and CheckMenuItem
    // with MF_BYCOMMAND also search submenus.
    m_table.TakeChanges([this](int id, const CCommandStateTable::State& state) {
        UINT uid = static_cast<UINT>(id);
        for (HMENU menu : m_menus) {
            ::EnableMenuItem(menu, uid, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
            ::CheckMenuItem(menu, uid, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
        }
        for (HWND toolbar : m_toolbars) {
            // A toolbar without this command is skipped.
            if (::SendMessageA(toolbar, TB_COMMANDTOINDEX, uid, 0) < 0)
                continue;
            ::SendMessageA(toolbar, TB_ENABLEBUTTON, uid, MAKELPARAM(state.enabled ? 1 : 0, 0));
            ::SendMessageA(toolbar, TB_CHECKBUTTON, uid, MAKELPARAM(state.checked ? 1 : 0, 0));
        }
    });
}
