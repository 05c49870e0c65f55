#pragma once
// Command enable and check states for menus and toolbars. Handlers set states whenever they
// like (UIEnable, UISetCheck); one idle pass (UIUpdate) pushes what changed to every menu and
// toolbar registered here, so no handler calls EnableMenuItem itself.
#include "framework/CommandStateTable.h"

#include <windows.h>

#include <vector>

class CUpdateUI {
public:
    // Commands the table keeps; states of other ids are ignored.
    void UIAddCommand(int id) { m_table.Add(id); }
    void UIAddCommands(std::initializer_list<int> ids);
    // Menus are searched by command, submenus included; a new target gets every state.
    void UIAddMenu(HMENU menu);
    void UIAddToolBar(HWND toolbar);
    void UIRemoveToolBar(HWND toolbar);

    void UIEnable(int id, bool enabled) { m_table.Enable(id, enabled); }
    void UISetCheck(int id, bool checked) { m_table.SetCheck(id, checked); }
    bool UIIsEnabled(int id) const { return m_table.Get(id).enabled; }
    bool UIIsChecked(int id) const { return m_table.Get(id).checked; }

    // The idle pass: changed states go to every menu and toolbar.
    void UIUpdate();

private:
    CCommandStateTable m_table;
    std::vector<HMENU> m_menus;
    std::vector<HWND> m_toolbars;
};
