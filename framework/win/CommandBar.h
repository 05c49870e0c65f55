#pragma once
// The menu bar as a flat toolbar: one text button per top-level menu, each dropping its
// popup under the button. The bar lives in the frame's rebar; commands go to the owner (the
// frame). While a popup is open, moving the mouse to another button or pressing Left or Right
// on the top popup opens the neighbouring menu, as a real menu bar does.
//
// A look of its own draws the buttons through OnCustomDraw (the bar's own NM_CUSTOMDRAW) and
// hears of each popup about to open through OnMenuOpening, with the button's rectangle, so the
// popup's border can join the button.
#include "framework/MenuBarKeys.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

#include <commctrl.h>

#include <string>

class CCommandBar : public CWindowImpl {
    DECLARE_WND_SUPERCLASS("GpCommandBar", "ToolbarWindow32")
public:
    // `parent` is the rebar, `owner` the frame that gets the commands.
    HWND Create(HWND parent, HWND owner);
    // Makes a button of every top-level entry; the bar keeps the menu and destroys it.
    bool AttachMenu(HMENU menu);
    HMENU GetMenu() const { return m_menu.Get(); }
    // Opens top-level menu `index` under its button; opened from the keyboard, its first
    // item is highlighted.
    void OpenMenu(int index, bool byKeyboard = false);
    // Alt+letter: the menu whose text has that mnemonic; 0 opens the first menu. False when
    // no entry matches.
    bool OpenMenuByMnemonic(char key, bool byKeyboard = false);
    // The owner's message loop hands the bar every key and click of its windows before the
    // accelerators (see CMenuBarKeys): the answer says what the key is to the bar, and whether
    // the bar was selected (then no accelerator runs). RunKey carries it out; true when the
    // message was the bar's and goes no further.
    MenuBarKey TrackMessage(const MSG& msg);
    bool RunKey(const MenuBarKey& key);
    // Alt released alone or F10: the first menu is highlighted, no popup opens.
    void SelectBar();
    void LeaveBar();
    bool IsBarSelected() const { return m_keys.IsSelected(); }
    int GetSelectedIndex() const { return m_selectedIndex; }
    // A context menu tracked for the owner (through the bar, so it shares the bar's look).
    BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y);
    bool IsMenuOpen() const { return m_openIndex >= 0; }
    // The top-level menu whose popup is open, or -1.
    int GetOpenMenuIndex() const { return m_openIndex; }

    BEGIN_MSG_MAP(CCommandBar)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDown)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDrawNotify)
    END_MSG_MAP()

protected:
    // The bar's custom draw; the answer goes back to the toolbar. The default draws nothing
    // itself (CDRF_DODEFAULT).
    virtual LRESULT OnCustomDraw(NMTBCUSTOMDRAW& draw);
    // Called just before the popup of menu `index` opens under its button (`button` in screen
    // coordinates).
    virtual void OnMenuOpening(int index, const RECT& button);

private:
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool& handled);
    LRESULT OnCustomDrawNotify(int, NMHDR* header, bool& handled);

    void RemoveButtons();
    int ButtonCount() const;
    static LRESULT CALLBACK MenuHook(int code, WPARAM wParam, LPARAM lParam);
    bool OnMenuMessage(MSG* msg);

    HWND m_owner = nullptr;
    CMenuHandle m_menu;
    int m_openIndex = -1;
    int m_nextIndex = -1; // the menu to open once the current one closes
    CHookHandle m_hook;
    POINT m_lastMouse = {-1, -1};
    CMenuBarKeys m_keys;
    int m_selectedIndex = -1; // the highlighted menu while the bar is selected
};
