#pragma once
// The flat look of a frame window in one object the frame chains into its message map: it
// paints the rebar (CFlatReBar), answers the custom draw of the frame's toolbars, keeps the
// popup-menu border hook installed while it lives, draws the items of the frame's popup menus
// flat (with the images of the first toolbar), and follows settings changes.
#include "controls/win/FlatMenuOwnerDraw.h"
#include "controls/win/FlatReBar.h"
#include "controls/win/ToolBarLook.h"
#include "framework/win/MessageMap.h"

#include <vector>

class CFlatFrameLook : public CMessageMap {
public:
    CFlatFrameLook() = default;
    ~CFlatFrameLook() override;
    CFlatFrameLook(const CFlatFrameLook&) = delete;
    CFlatFrameLook& operator=(const CFlatFrameLook&) = delete;

    // Takes over the frame's rebar and installs the popup-menu hook.
    bool Attach(HWND rebar);
    // A toolbar of the frame whose buttons take the flat look (it is also boxed on the rebar
    // when it sits in it).
    void AddToolBar(HWND toolbar);
    // The toolbar button whose drop-down menu is open (0 for none).
    void SetOpenDropDown(int command) { m_options.openDropDownCommand = command; }
    CFlatReBar& ReBar() { return m_rebar; }
    CFlatMenuOwnerDraw& Menus() { return m_menus; }

    BEGIN_MSG_MAP(CFlatFrameLook)
    NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
    MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSettingChange)
    MESSAGE_HANDLER(WM_SYSCOLORCHANGE, OnSettingChange)
    CHAIN_MSG_MAP_MEMBER(m_menus)
    END_MSG_MAP()

private:
    LRESULT OnCustomDraw(int, NMHDR* header, bool& handled);
    LRESULT OnSettingChange(UINT, WPARAM, LPARAM, bool& handled);

    CFlatReBar m_rebar;
    CFlatMenuOwnerDraw m_menus;
    std::vector<HWND> m_toolbars;
    ToolBarLookOptions m_options;
    bool m_hooked = false;
};
