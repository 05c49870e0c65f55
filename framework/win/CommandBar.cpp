/*
 * Turns a menu into toolbar buttons and shows each popup modally under its button. OpenMenu runs a
 * loop: it tracks one popup with a thread message hook installed, and the hook (reaching the bar
 * through t_tracking, as the hook procedure is static) sets m_nextIndex and ends the menu when the
 * mouse moves to another button or Left or Right asks for a neighbour, so the loop opens that one
 * next. Keyboard selection of the bar is decided by m_keys in TrackMessage and carried out by
 * RunKey, with m_selectedIndex as the highlighted button.
 */
#include "framework/win/CommandBar.h"

#include <commctrl.h>

#include <vector>

namespace {
// The bar whose popup is open on this thread, for the menu hook.
thread_local CCommandBar* t_tracking = nullptr;

// A button's command id is this base plus its menu position; OpenMenu computes the id the same way
// for TB_PRESSBUTTON.
constexpr UINT kFirstButtonId = 0xF000;

// Counts visible windows of the searched class on this thread, each search resuming after the last
// window found; OnMenuMessage reads more than one as a submenu open beside the top popup.
int VisiblePopupCount() {
    int count = 0;
    HWND popup = nullptr;
    DWORD thread = ::GetCurrentThreadId();
    while ((popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr)) != nullptr) {
        if (::IsWindowVisible(popup) && ::GetWindowThreadProcessId(popup, nullptr) == thread)
            ++count;
    }
    return count;
}

// True when the highlighted item of the top popup opens a submenu.
bool HighlightedHasSubmenu(HMENU menu) {
    if (!menu)
        return false;
    // Only the first highlighted item decides; with none highlighted the answer is false, so Right
    // moves on to the next bar menu.
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE)
            return ::GetSubMenu(menu, i) != nullptr;
    }
    return false;
}

// Lower case in the code page (a translated menu's mnemonic may be a Cyrillic letter).
char LowerCase(char c) {
    // CharLowerBuffA works on a buffer, so the character is lowered in a small copy, by the code
    // page's rules rather than just A to Z.
    char text[2] = {c, 0};
    ::CharLowerBuffA(text, 1);
    return text[0];
}

// Gives the lowered character after the first single '&', skipping '&&' pairs (a literal
// ampersand): 'Save && &Quit' gives 'q'; a trailing '&' or none gives 0.
char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return LowerCase(text[i + 1]);
        }
    }
    return 0;
}

// The character a key gives in the keyboard layout, without Alt and Ctrl; 0 when none.
char LayoutCharOf(const MSG& msg) {
    BYTE state[256] = {};
    if (!::GetKeyboardState(state))
        return 0;
    // Alt and Ctrl are cleared in the copy so ToAscii yields the plain character the key types,
    // not a control code.
    state[VK_MENU] = state[VK_LMENU] = state[VK_RMENU] = 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_RCONTROL] = 0;
    WORD out = 0;
    // The scan code is bits 16 to 23 of a key message's lParam.
    const UINT scan = (static_cast<UINT>(msg.lParam) >> 16) & 0xFF;
    // Only a result of exactly one character is used; any other count gives 0, and the caller
    // keeps its own letter.
    if (::ToAscii(static_cast<UINT>(msg.wParam), scan, state, &out, 0) != 1)
        return 0;
    return LowerCase(static_cast<char>(out & 0xFF));
}
} // namespace

HWND CCommandBar::Create(HWND parent, HWND owner) {
    m_owner = owner;
    RECT rc = {0, 0, 100, 22};
    // Created at a provisional size; AttachMenu resizes it to fit the buttons.
    HWND hwnd = CWindowImpl::Create(parent, rc, nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                        TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TRANSPARENT |
                                        CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                    0, 0xE801);
    if (!hwnd)
        return nullptr;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    // A zero bitmap size leaves the buttons text only, matching I_IMAGENONE on each.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    // Notifications of the bar's own buttons come back to the bar.
    SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(hwnd));
    return hwnd;
}

int CCommandBar::ButtonCount() const {
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

void CCommandBar::RemoveButtons() {
    // Deletes from the last button down so the positions still to delete stay valid.
    for (int i = ButtonCount(); i-- > 0;)
        SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(i));
}

bool CCommandBar::AttachMenu(HMENU menu) {
    // Needs Create first; without a window or a menu nothing changes.
    if (!m_hWnd || !menu)
        return false;
    RemoveButtons();
    m_menu.Reset(menu);
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text) - 1, MF_BYPOSITION);
        // The string pool wants a double-zero-terminated list.
        std::vector<char> pool(text, text + lstrlenA(text) + 1);
        pool.push_back('\0');
        // The returned position in the toolbar's string pool becomes the button's iString.
        INT_PTR stringIndex = SendMessage(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(pool.data()));
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = static_cast<int>(kFirstButtonId + i);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        button.iString = stringIndex;
        SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    // TB_AUTOSIZE lays the buttons out; the window is resized to their total only when
    // TB_GETMAXSIZE succeeds.
    SendMessage(TB_AUTOSIZE);
    SIZE size = {};
    if (SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size)))
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CCommandBar::OpenMenu(int index, bool byKeyboard) {
    // Tracking is modal, so while a popup is open (m_openIndex >= 0) a second call, such as a
    // click arriving meanwhile, starts no second loop.
    if (!m_menu || m_openIndex >= 0)
        return;
    // Opening a popup ends keyboard selection of the bar.
    LeaveBar();
    m_nextIndex = index;
    // One popup after the other while the user moves along the bar.
    while (m_nextIndex >= 0 && m_nextIndex < ButtonCount()) {
        int current = m_nextIndex;
        // Cleared before tracking so the loop ends unless the hook asks for another menu during
        // this one.
        m_nextIndex = -1;
        HMENU popup = ::GetSubMenu(m_menu, current);
        if (!popup)
            break;
        RECT rc = {};
        SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&rc));
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        UINT id = kFirstButtonId + static_cast<UINT>(current);
        SendMessage(TB_PRESSBUTTON, id, MAKELPARAM(TRUE, 0));
        m_openIndex = current;
        // Set just before tracking and cleared right after it returns, so the hook only acts on
        // this bar's popup.
        t_tracking = this;
        ::GetCursorPos(&m_lastMouse);
        m_hook.Reset(::SetWindowsHookExA(WH_MSGFILTER, MenuHook, nullptr, ::GetCurrentThreadId()));
        OnMenuOpening(current, rc);
        // The menu loop takes the Down key from the queue and highlights the first item, as
        // a menu opened from the keyboard shows.
        if (byKeyboard)
            ::PostMessageA(m_owner ? m_owner : m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
        TPMPARAMS params = {};
        params.cbSize = sizeof(params);
        // rcExclude keeps the popup off the button; with TPM_VERTICAL it opens below it, or above
        // when there is no room.
        params.rcExclude = rc;
        ::TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON,
                           rc.left, rc.bottom, m_owner ? m_owner : m_hWnd, &params);
        // TrackPopupMenuEx returns only once the popup closes; the hook is removed first so no
        // further menu messages reach the bar.
        m_hook.Reset();
        t_tracking = nullptr;
        m_openIndex = -1;
        // Uses this pass's id, still right when m_nextIndex already names another menu.
        SendMessage(TB_PRESSBUTTON, id, MAKELPARAM(FALSE, 0));
    }
    // Drops a request left by a break or an out-of-range index so it cannot carry into the next
    // call.
    m_nextIndex = -1;
}

// Returns only after the whole menu session, since OpenMenu tracks modally.
bool CCommandBar::OpenMenuByMnemonic(char key, bool byKeyboard) {
    if (!m_menu)
        return false;
    if (key == 0) {
        if (ButtonCount() == 0)
            return false;
        OpenMenu(0, byKeyboard);
        return true;
    }
    // Both sides are lowered the same way, so Alt+F matches '&File'; the first matching entry
    // wins.
    const char wanted = LowerCase(key);
    int count = ::GetMenuItemCount(m_menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ::GetMenuStringA(m_menu, static_cast<UINT>(i), text, sizeof(text) - 1, MF_BYPOSITION);
        if (MnemonicOf(text) == wanted) {
            OpenMenu(i, byKeyboard);
            return true;
        }
    }
    return false;
}

MenuBarKey CCommandBar::TrackMessage(const MSG& msg) {
    // GetKeyState gives the modifiers as of the message being read, which suits deciding about a
    // queued message.
    const auto down = [](int key) { return ::GetKeyState(key) < 0; };
    const unsigned key = static_cast<unsigned>(msg.wParam);
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        MenuBarKey answer = m_keys.KeyDown(key, down(VK_MENU), down(VK_SHIFT), down(VK_CONTROL));
        // The mnemonic is the letter the layout gives that key (on a Russian layout the "F"
        // key is a Cyrillic letter).
        if (answer.action == MenuBarKeyAction::OpenMnemonic)
            if (const char letter = LayoutCharOf(msg))
                answer.letter = letter;
        return answer;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return m_keys.KeyUp(key);
    // While the bar is selected, the character messages that follow a key are eaten so the letter
    // never reaches the focused control.
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR: {
        MenuBarKey answer;
        answer.selected = m_keys.IsSelected();
        if (answer.selected)
            answer.action = MenuBarKeyAction::Eat;
        return answer;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        if (m_keys.IsSelected())
            LeaveBar(); // the click itself goes on
        break;
    default:
        break;
    }
    // Any other message answers None, which RunKey leaves alone.
    return MenuBarKey();
}

bool CCommandBar::RunKey(const MenuBarKey& key) {
    const int count = ButtonCount();
    switch (key.action) {
    case MenuBarKeyAction::None:
        return false;
    case MenuBarKeyAction::Eat:
        return true;
    case MenuBarKeyAction::Select:
        SelectBar();
        return true;
    case MenuBarKeyAction::Leave:
        LeaveBar();
        return true;
    case MenuBarKeyAction::Previous:
    case MenuBarKeyAction::Next:
        if (count > 0) {
            // Previous steps by count-1, one back modulo count: with 5 buttons, Previous from 0
            // gives (0+4)%5 = 4 and Next from 4 gives 0. No selection counts as button 0.
            const int step = key.action == MenuBarKeyAction::Next ? 1 : count - 1;
            m_selectedIndex = ((m_selectedIndex < 0 ? 0 : m_selectedIndex) + step) % count;
            SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(m_selectedIndex));
        }
        return true;
    case MenuBarKeyAction::OpenSelected: {
        // Read before LeaveBar, which resets m_selectedIndex to -1.
        const int index = m_selectedIndex < 0 ? 0 : m_selectedIndex;
        LeaveBar();
        if (index < count)
            OpenMenu(index, true);
        return true;
    }
    case MenuBarKeyAction::OpenMnemonic:
        LeaveBar();
        // A letter no menu has goes nowhere, as in a menu bar: the system's own handling of
        // Alt and a letter would look for a menu the frame does not have.
        OpenMenuByMnemonic(key.letter, true);
        return true;
    }
    return false;
}

void CCommandBar::SelectBar() {
    if (!m_hWnd || ButtonCount() == 0)
        return;
    m_keys.SetSelected(true);
    m_selectedIndex = 0;
    SendMessage(TB_SETHOTITEM, 0);
}

void CCommandBar::LeaveBar() {
    m_keys.SetSelected(false);
    // The hot item is cleared only when one was shown and the window exists, so LeaveBar works
    // with nothing selected or during teardown.
    if (m_selectedIndex >= 0 && m_hWnd)
        SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(-1));
    m_selectedIndex = -1;
}

BOOL CCommandBar::TrackPopupMenu(HMENU menu, UINT flags, int x, int y) {
    // The owner, when set, receives the chosen command, as with the bar's own popups.
    return ::TrackPopupMenuEx(menu, flags, x, y, m_owner ? m_owner : m_hWnd, nullptr);
}

LRESULT CCommandBar::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool& handled) {
    // The client coordinates are signed 16-bit halves of lParam; the short cast keeps negative
    // values.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    // Off the buttons TB_HITTEST gives a negative index; handled false then lets the toolbar's
    // default handling run. Double-clicks come here too.
    if (index < 0 || index >= ButtonCount()) {
        handled = false;
        return 0;
    }
    OpenMenu(index);
    return 0;
}

LRESULT CCommandBar::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // EndMenu closes an open popup so OpenMenu's tracking returns; handled stays false so
    // destruction goes on as usual.
    if (m_openIndex >= 0)
        ::EndMenu();
    handled = false;
    return 0;
}

LRESULT CCommandBar::OnCustomDrawNotify(int, NMHDR* header, bool& handled) {
    // TB_SETPARENT in Create routes the bar's own notifications here; others are left unhandled.
    if (header->hwndFrom != m_hWnd) {
        handled = false;
        return 0;
    }
    return OnCustomDraw(*reinterpret_cast<NMTBCUSTOMDRAW*>(header));
}

LRESULT CCommandBar::OnCustomDraw(NMTBCUSTOMDRAW&) {
    return CDRF_DODEFAULT;
}

void CCommandBar::OnMenuOpening(int, const RECT&) {}

// Only menu-loop messages (MSGF_MENU) while a bar is tracking go to OnMenuMessage; returning 1
// swallows a message the bar used, all others go down the hook chain.
LRESULT CALLBACK CCommandBar::MenuHook(int code, WPARAM wParam, LPARAM lParam) {
    CCommandBar* bar = t_tracking;
    if (code == MSGF_MENU && bar && lParam && bar->OnMenuMessage(reinterpret_cast<MSG*>(lParam)))
        return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CCommandBar::OnMenuMessage(MSG* msg) {
    int count = ButtonCount();
    if (msg->message == WM_MOUSEMOVE) {
        POINT pt;
        ::GetCursorPos(&pt);
        // A mouse-move without real movement changes nothing.
        if (pt.x == m_lastMouse.x && pt.y == m_lastMouse.y)
            return false;
        m_lastMouse = pt;
        ::ScreenToClient(m_hWnd, &pt);
        int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        // Moving onto another button queues it in m_nextIndex and closes this popup; OpenMenu's
        // loop then opens it.
        if (index >= 0 && index < count && index != m_openIndex) {
            m_nextIndex = index;
            ::EndMenu();
            return true;
        }
        return false;
    }
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT)) {
        if (count < 2 || VisiblePopupCount() > 1)
            return false; // a submenu is open: the menu moves within it
        if (msg->wParam == VK_RIGHT) {
            HMENU shown = ::GetSubMenu(m_menu, m_openIndex);
            // Right on an item that opens a submenu is left to the menu so the submenu opens.
            if (HighlightedHasSubmenu(shown))
                return false;
            // Wraps around the bar: with 4 menus, Right from 3 gives 0 and Left from 0 gives
            // (0+3)%4 = 3.
            m_nextIndex = (m_openIndex + 1) % count;
        } else {
            m_nextIndex = (m_openIndex + count - 1) % count;
        }
        ::EndMenu();
        return true;
    }
    return false;
}
