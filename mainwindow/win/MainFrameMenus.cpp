// The frame's menus at the cursor and under the toolbar's drop-down buttons, the tool tips of
// the bars, the ids filled in at run time, and the idle pass that keeps the menus' and the
// toolbar's enable and check states.
#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlStripTags.h"
#include "mainwindow/CommandRanges.h"
#include "mainwindow/MenuHelp.h"
#include "resources/ContextMenuIds.h"

#include <commctrl.h>

// Fills the parts of a loaded menu that are known only at run time, found by menu id and fixed
// submenu positions. Other ids are shown as loaded.
void CMainFrame::FillCommandMenu(int menuId, HMENU popup) {
    if (!popup)
        return;
    switch (menuId) {
    case IDR_MENU_GROUP:
        // The services list sits two levels down: the group menu's "New" submenu, then its
        // services submenu.
        m_services.FillServicesMenu(
            ::GetSubMenu(::GetSubMenu(popup, POS_GROUP_NEW), POS_GROUP_NEW_SERVICES));
        break;
    case IDR_MENU_NEW_DROPDOWN:
        m_services.FillServicesMenu(::GetSubMenu(popup, POS_NEW_DROPDOWN_SERVICES));
        break;
    case IDR_MENU_PAGE_SELECTION:
        if (HMENU sub = ::GetSubMenu(popup, POS_SELECTION_MEMORIES))
            m_toMemories.FillMemoriesMenu(sub, ID_SELECTION_TO_MEMORIES_FIRST);
        break;
    case IDR_MENU_ITEM:
        if (HMENU sub = ::GetSubMenu(popup, POS_ITEM_MEMORIES))
            m_toMemories.FillMemoriesMenu(sub, ID_ITEM_TO_MEMORIES_FIRST);
        break;
    case IDR_MENU_STYLES:
        m_styles.FillStylesMenu(popup);
        break;
    case IDR_MENU_DISCOVERED:
        m_browser.FillFoundFeedsMenu(popup);
        break;
    default:
        break;
    }
}

// Loads the resource and shows its first popup, in this order: fill, translate, mark it as shown,
// register it for UI states, refresh the states, then track. Tracking blocks until the menu
// closes.
void CMainFrame::ShowCommandMenu(int menuId, POINT at, UINT flags) {
    CMenuHandle menu(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menuId)));
    if (!menu)
        return;
    HMENU popup = ::GetSubMenu(menu.Get(), 0);
    if (!popup)
        return;
    FillCommandMenu(menuId, popup);
    TranslateMenu(menu.Get(), menuId);
    // m_shownMenu names the open menu only while it is tracked and is reset right after.
    m_shownMenu = menuId;
    // States of this moment (the popup's own WM_INITMENUPOPUP also asks for them).
    UIAddMenu(popup); // dropped from the targets once the menu is destroyed
    OnIdle();
    if (m_cmdBar.IsWindow())
        m_cmdBar.TrackPopupMenu(popup, flags, at.x, at.y);
    else
        ::TrackPopupMenu(popup, flags, at.x, at.y, 0, m_hWnd, nullptr);
    m_shownMenu = 0;
    // A posted message after tracking lets the popup close properly when the next click lands
    // outside it.
    PostMessage(WM_NULL);
}

LRESULT CMainFrame::OnShowContextMenu(UINT, WPARAM wParam, LPARAM, bool&) {
    POINT at = {};
    ::GetCursorPos(&at);
    // wParam carries the menu id; the menu opens at the cursor's position when the message is
    // handled.
    ShowCommandMenu(static_cast<int>(wParam), at, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
    return 0;
}

LRESULT CMainFrame::OnItemRightClick(int, NMHDR* header, bool& handled) {
    if (!m_itemList.IsWindow() || header->hwndFrom != m_itemList.m_hWnd) {
        handled = false;
        return 0;
    }
    // Posted: the list selects the clicked row first, and the menu's commands act on it.
    if (reinterpret_cast<const NMITEMLIST*>(header)->row >= 0)
        PostMessage(UWM_SHOWCONTEXTMENU, IDR_MENU_ITEM);
    return 0; // the click goes on
}

LRESULT CMainFrame::OnToolBarDropDown(int, NMHDR* header, bool& handled) {
    if (header->hwndFrom != m_toolbar) {
        handled = false;
        return 0;
    }
    const auto* info = reinterpret_cast<const NMTOOLBARA*>(header);
    // Buttons without a menu and other toolbars' notifications are passed on unhandled.
    if (!DropToolbarMenu(info->iItem)) {
        handled = false;
        return 0;
    }
    return TBDDRET_DEFAULT;
}

LRESULT CMainFrame::OnDropDownButton(WORD, WORD id, HWND, bool&) {
    DropToolbarMenu(id);
    return 0;
}

bool CMainFrame::DropToolbarMenu(int command) {
    int menuId = 0;
    switch (command) {
    case ID_FILE_NEW:
        menuId = IDR_MENU_NEW_DROPDOWN;
        break;
    case ID_FILE_OPEN:
        menuId = IDR_MENU_OPEN_DROPDOWN;
        break;
    case ID_DISCOVERED_FEEDS:
        menuId = IDR_MENU_DISCOVERED;
        break;
    case ID_STYLE_MENU:
        menuId = IDR_MENU_STYLES;
        break;
    default:
        return false;
    }
    RECT button = {};
    ::SendMessageA(m_toolbar, TB_GETRECT, static_cast<WPARAM>(command),
                   reinterpret_cast<LPARAM>(&button));
    ::MapWindowPoints(m_toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
    // The pressed look lasts exactly as long as the blocking ShowCommandMenu call; a repaint then
    // drops it.
    m_look.SetOpenDropDown(command);
    ShowCommandMenu(menuId, POINT{button.left, button.bottom},
                    TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
    m_look.SetOpenDropDown(0);
    ::InvalidateRect(m_toolbar, nullptr, TRUE);
    return true;
}

LRESULT CMainFrame::OnToolTipText(int, NMHDR* header, bool& handled) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    // Tools identified by a window handle, id 0 or ids beyond 16 bits are not command ids and are
    // left to others.
    if ((info->uFlags & TTF_IDISHWND) || header->idFrom == 0 || header->idFrom > 0xFFFF) {
        handled = false;
        return 0;
    }
    // This is kept in a member because lpszText must point at text that outlives this handler.
    m_toolTipText = CommandToolTip(static_cast<int>(header->idFrom));
    if (m_toolTipText.empty()) {
        handled = false;
        return 0;
    }
    info->lpszText = &m_toolTipText[0];
    info->hinst = nullptr;
    return 0;
}

std::string CMainFrame::CommandToolTip(int command) {
    const std::string text = LoadUiString(CommandTextId(command));
    const size_t newline = text.find('\n');
    // The tooltip is the text after the first newline, so "Open a file\nOpen" gives "Open". A
    // string without a newline gives empty text, and the handler leaves the tip unhandled.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

bool CMainFrame::OnIdle() {
    CBrowserTabView* tab = m_browser.CurrentBrowserTab();
    // With a browser tab current, the style and newspaper buttons are disabled and found feeds are
    // offered only if the page had any.
    if (tab) {
        UIEnable(ID_DISCOVERED_FEEDS, !tab->GetFoundFeeds().empty());
        UIEnable(ID_STYLE_MENU, false);
        UIEnable(ID_TOOLBAR_NEWSPAPER, false);
    } else {
        const bool hasSelection = m_selected != nullptr;
        // Back and forward are enabled whenever a tree entry is selected.
        UIEnable(ID_GO_BACK, hasSelection);
        UIEnable(ID_GO_FORWARD, hasSelection);
        UIEnable(ID_DISCOVERED_FEEDS, false);
        // The styles dress the preview, which only the three panels have.
        UIEnable(ID_STYLE_MENU, m_panes.Layout().IsThreePanel());
        UIEnable(ID_TOOLBAR_NEWSPAPER, true);
        UISetCheck(ID_TOOLBAR_NEWSPAPER, !m_panes.Layout().IsThreePanel());
    }
    // The check follows the item list's focused row; no list, no focus or no item leaves it
    // unchecked.
    bool persistent = false;
    if (m_itemList.IsWindow()) {
        const int focus = m_itemList.GetFocusRow();
        if (const CFeedItem* item = focus >= 0 ? m_itemList.ItemOfRow(focus) : nullptr)
            persistent = item->IsKeep();
    }
    UISetCheck(ID_MARK_ITEM_PERSISTENT, persistent);
    UISetCheck(ID_OFFLINE_MODE, CUpdateEngine::IsOffline());
    UISetCheck(ID_TOOLS_BLOGGER, m_blog.IsEditorShown());
    auto flagged = g_Settings.headers.find("flagged");
    // A flagged column missing from the settings' headers counts as hidden.
    UISetCheck(ID_SHOW_FLAGGED, flagged != g_Settings.headers.end() && flagged->second.visible);
    // The layouts, the split, the view toggles and the styles' checks.
    m_panes.UpdateLayoutUI();
    m_styles.UpdateStylesUI();

    // "Stop all" is enabled only while the update queue has work.
    UIEnable(ID_STOP_ALL, !m_engine.Queue().IsEmpty());
    UISetCheck(ID_VIEW_TOOLBAR, m_toolbar && ::IsWindowVisible(m_toolbar));
    UISetCheck(ID_VIEW_STATUS_BAR, m_status.IsWindow() && m_status.IsWindowVisible());
    UIUpdate();
    // False tells the message loop that no more idle work is pending.
    return false;
}

LRESULT CMainFrame::OnMenuSelect(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    if (!m_status.IsWindow())
        return 0;
    const UINT flags = HIWORD(wParam);
    // The menu closed; the status bar leaves simple mode.
    if (flags == 0xFFFF && lParam == 0) {
        // The menu closed: the panes come back.
        m_status.SendMessage(SB_SIMPLE, FALSE, 0);
        return 0;
    }
    std::string text;
    if (!(flags & (MF_POPUP | MF_SEPARATOR)))
        text = MenuHelpLine(LoadUiString(MenuHelpStringId(LOWORD(wParam))));
    m_status.SendMessage(SB_SIMPLE, TRUE, 0);
    // Part 255 is the simple-mode text, drawn without borders.
    m_status.SendMessage(SB_SETTEXTA, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text.c_str()));
    return 0;
}
