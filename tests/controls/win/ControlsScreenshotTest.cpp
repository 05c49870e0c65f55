// Screenshots of every control for review by eye (build/<tree>/screenshots/): the three tab
// strips, image buttons in their states, the colour picker and its open popup, the font
// combo box and etched lines, a flat toolbar in a flat rebar with hot, pressed, checked and
// disabled buttons, and an open flat popup menu. The assertions only check that the pictures
// were written.
#include "controls/win/ColorPickerButton.h"
#include "controls/win/ColorPickerPopup.h"
#include "controls/win/EtchedLine.h"
#include "controls/win/FlatMenu.h"
#include "controls/win/FlatReBar.h"
#include "controls/win/FontComboBox.h"
#include "controls/win/ImageButton.h"
#include "controls/win/TabbedWindowKinds.h"
#include "controls/win/ToolBarLook.h"
#include "controls/win/TrueColorToolBar.h"
#include "framework/win/Gdi.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Top-level host for every control in the picture. It answers the messages those controls send to
// their parent: toolbar custom draw goes to the flat toolbar look, and owner-drawn menu items are
// measured and drawn by the flat menu functions. Whatever a handler declines moves on to
// REFLECT_NOTIFICATIONS, which hands it back to the control that sent it.
class CShotWindow : public CWindowImpl {
    DECLARE_WND_CLASS("GpControlsShot")
public:
    // Default options, passed to every toolbar custom draw answer this window gives.
    ToolBarLookOptions toolbarLook;
    // Owns the records whose raw addresses are the owner-draw item data of the popup menu. They
    // must stay alive as long as that menu can send WM_MEASUREITEM or WM_DRAWITEM.
    std::vector<std::unique_ptr<FlatMenuItem>> menuItems;

    // Each handler sets handled to false for what it does not serve, so those messages go on down
    // the map.
    BEGIN_MSG_MAP(CShotWindow)
    MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasureItem)
    MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItem)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    // Answers only NM_CUSTOMDRAW from a window of the toolbar class. Other codes, and custom draw
    // from other senders such as the tab strips, are left unhandled.
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Zero-filled, so the comparison below always reads a terminated string, even if the call
        // fails or cuts the class name short.
        char name[32] = {};
        ::GetClassNameA(header->hwndFrom, name, sizeof(name));
        // The cast to NMTBCUSTOMDRAW is valid only because the class check proved that a toolbar
        // sent the notice.
        if (header->code == NM_CUSTOMDRAW && std::strcmp(name, TOOLBARCLASSNAMEA) == 0)
            return OnFlatToolBarCustomDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(lParam), toolbarLook);
        handled = false;
        return 0;
    }
    // Serves only menu items. itemData is the FlatMenuItem pointer given to AppendMenuA together
    // with MF_OWNERDRAW.
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool& handled) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure->CtlType != ODT_MENU) {
            handled = false;
            return 0;
        }
        // A DC of this window is enough to measure the item's text; the measured size becomes the
        // item's width and height.
        CClientDC dc(m_hWnd);
        SIZE size = MeasureFlatMenuItem(dc, *reinterpret_cast<FlatMenuItem*>(measure->itemData));
        measure->itemWidth = static_cast<UINT>(size.cx);
        measure->itemHeight = static_cast<UINT>(size.cy);
        return TRUE;
    }
    // Draws a menu item from its FlatMenuItem record. Items of any other control type go on
    // unhandled.
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (draw->CtlType != ODT_MENU) {
            handled = false;
            return 0;
        }
        DrawFlatMenuItem(*draw, *reinterpret_cast<FlatMenuItem*>(draw->itemData));
        return TRUE;
    }
};

// Repaints the window, its frame and all its children at once, then pumps messages until
// PumpUntil's limit. The condition never holds, so it always waits the full 150, which leaves time
// for hot and focus painting before a screenshot.
void Settle(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpUntil([] { return false; }, 150);
}

// A fresh tab item with only its text set.
std::unique_ptr<CTabItem> Tab(const std::string& text) {
    auto tab = CTabItem::New();
    tab->text = text;
    return tab;
}

// An 80 by 23 visible button child; id becomes its control id, so WM_COMMAND notices can name it.
HWND Button(HWND parent, const char* text, int x, int y, int id, DWORD style = BS_PUSHBUTTON) {
    return ::CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, 80, 23, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// The screen rectangle around both windows, grown by 4 pixels on each side, so the picker button
// and its popup fit in one picture.
RECT Around(HWND a, HWND b) {
    RECT ra, rb, all;
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    ::UnionRect(&all, &ra, &rb);
    ::InflateRect(&all, 4, 4);
    return all;
}

// Set by ShootPopup and read after the click returns.
bool g_popupShot = false;
HWND g_pickerButton = nullptr;
// Runs as a timer inside the picker popup's own loop. Ticks before the popup exists just return.
// Once it is open, the timer stops, the popup is painted and shot, and an Escape is posted so the
// popup closes and the click that opened it can return.
void CALLBACK ShootPopup(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = CColorPickerPopup::Current();
    if (!popup)
        return;
    ::KillTimer(nullptr, id);
    ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    g_popupShot = SaveScreenArea(Around(g_pickerButton, popup), "colour-picker-popup");
    ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

// Set by ShootMenu; the test checks it after TrackPopupMenu returns.
bool g_menuShot = false;
HWND g_menuOwner = nullptr;
// Counts ShootMenu ticks so the picture waits until the menu has shown.
int g_menuTicks = 0;
// EnumThreadWindows callback: stops at the first visible window of the system popup-menu class
// "#32768" and writes its handle through out.
BOOL CALLBACK FindVisiblePopup(HWND hwnd, LPARAM out) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    if (std::strcmp(name, "#32768") == 0 && ::IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}
// Runs inside the menu's own loop: the second tick takes the picture, then ends the menu.
void CALLBACK ShootMenu(HWND, UINT, UINT_PTR id, DWORD) {
    // The first two ticks return, so the picture is taken on the third, 150 units apart each.
    if (++g_menuTicks < 3)
        return;
    ::KillTimer(nullptr, id);
    // Stays null if no visible menu window is found; then no picture is taken and g_menuShot stays
    // false.
    HWND popup = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindVisiblePopup,
                        reinterpret_cast<LPARAM>(&popup));
    if (popup) {
        ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        g_menuShot = SaveScreenShot(popup, "flat-menu");
    }
    ::EndMenu();
}

} // namespace

// Builds every control in one topmost window and takes one picture of it. It then shoots the
// colour popup and a flat menu. Each of those is opened by a call that blocks in its own loop
// until a timer callback has taken the picture and closed it.
TEST(ControlsScreenshot, EveryControl) {
    CShotWindow window;
    RECT rc = {0, 0, 640, 520};
    // WS_CLIPCHILDREN keeps the parent's painting off the children, so each control shows as it
    // paints itself.
    ASSERT_TRUE(window.Create(nullptr, rc, "Controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    // The flat rebar with a true-colour toolbar in its four button states.
    HWND rebar = ::CreateWindowExA(0, REBARCLASSNAMEA, nullptr,
                                   WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT | CCS_NODIVIDER |
                                       CCS_NOPARENTALIGN | CCS_NORESIZE,
                                   0, 0, 640, 34, window, nullptr, nullptr, nullptr);
    // The rebar is subclassed before the toolbar and its band are added, so the flat rebar sees
    // them from the start.
    CFlatReBar flatRebar;
    flatRebar.SubclassWindow(rebar);
    // Built from bitmap resource 102, which the flat look test finds to be a true-colour bitmap.
    HWND toolbar = CreateTrueColorToolBar(rebar, 102, false,
                                          WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST |
                                              CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                                          9);
    // Without the toolbar, the band and the button-state calls below have nothing to act on, so
    // the test stops here.
    ASSERT_TRUE(toolbar);
    // Two more buttons: 2004 with a drop-down arrow, which shows because TBSTYLE_EX_DRAWDDARROWS
    // is set right after, and 2005 as a plain button. Together with the state calls that follow,
    // this gives checked (2002), disabled (2003), pressed (2005) and hot (item 0) buttons in one
    // strip.
    TBBUTTON extra[2] = {};
    extra[0].iBitmap = 0;
    extra[0].idCommand = 2004;
    extra[0].fsState = TBSTATE_ENABLED;
    extra[0].fsStyle = BTNS_BUTTON | BTNS_DROPDOWN;
    extra[1].iBitmap = 1;
    extra[1].idCommand = 2005;
    extra[1].fsState = TBSTATE_ENABLED;
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(extra));
    ::SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    ::SendMessageA(toolbar, TB_CHECKBUTTON, 2002, TRUE);
    ::SendMessageA(toolbar, TB_ENABLEBUTTON, 2003, FALSE);
    ::SendMessageA(toolbar, TB_PRESSBUTTON, 2005, TRUE);
    ::SendMessageA(toolbar, TB_SETHOTITEM, 0, 0);
    flatRebar.AddToolBar(toolbar);
    // One band holding the toolbar: at least 200 by 26, drawn 400 wide, with an edge around the
    // child.
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
    band.fStyle = RBBS_CHILDEDGE;
    band.hwndChild = toolbar;
    band.cyMinChild = 26;
    band.cxMinChild = 200;
    band.cx = 400;
    ::SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));

    // The blog editor's tabs at the bottom of a view.
    CEditorTabbedWindow editor;
    // Views are made 1 by 1 and without WS_VISIBLE; the strip is left to place them. SetCurSel(1)
    // selects "Source".
    editor.Create(window, RECT{10, 44, 310, 164}, nullptr, WS_CHILD | WS_VISIBLE);
    const char* editorViews[3] = {"Design", "Source", "Preview"};
    for (int i = 0; i < 3; ++i) {
        HWND view =
            ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", editorViews[i], WS_CHILD | ES_MULTILINE, 0,
                              0, 1, 1, editor, nullptr, nullptr, nullptr);
        editor.GetStrip().AddTab(view, editorViews[i]);
    }
    editor.GetStrip().SetCurSel(1);

    // The view tabs with scroll buttons, a close button and a hot tab.
    CViewTabStrip viewTabs;
    viewTabs.Create(window, RECT{320, 44, 630, 68}, nullptr,
                    WS_CHILD | WS_VISIBLE | kTabScrollButtons | kTabCloseButton | kTabHotTrack |
                        kTabBoldSelected,
                    0, 11);
    // Six captions, enough to need the scroll buttons in a 310-pixel strip.
    const char* pages[6] = {"Feeds", "Example News", "A Weblog", "Search results", "Docs", "More"};
    for (int i = 0; i < 6; ++i)
        viewTabs.InsertItem(Tab(pages[i]), i);
    viewTabs.SetCurSel(1);
    // A fake mouse move 5 pixels inside the third tab, shifted by the scroll offset, at y 10
    // within the 24-pixel-high strip (44 to 68). This makes that tab hot for the picture.
    viewTabs.SendMessage(
        WM_MOUSEMOVE, 0,
        MAKELPARAM(viewTabs.GetLayout().tabs[2].left + 5 + viewTabs.GetScrollOffset(), 10));

    // The item list's filter tabs.
    CFilterTabbedWindow filter;
    // Filter tabs over two hidden list boxes, "All" and "Unread".
    filter.Create(window, RECT{320, 80, 630, 164}, nullptr, WS_CHILD | WS_VISIBLE);
    HWND all = ::CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD, 0, 0, 1, 1, filter,
                                 nullptr, nullptr, nullptr);
    HWND unread = ::CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD, 0, 0, 1, 1, filter,
                                    nullptr, nullptr, nullptr);
    filter.GetStrip().AddTab(all, "All");
    filter.GetStrip().AddTab(unread, "Unread");

    // Image buttons: normal, default-focused, disabled, toggled down, hovered.
    std::vector<std::unique_ptr<CImageButton>> images;
    // Five buttons at x 10, 100, 190, 280, 370 (10 + i * 90), with ids 100 to 104. Only the "Down"
    // one is a check box, so it can be shown toggled.
    const char* labels[5] = {"Normal", "Focused", "Disabled", "Down", "Hot"};
    for (int i = 0; i < 5; ++i) {
        auto button = std::make_unique<CImageButton>();
        HWND hwnd = Button(window, labels[i], 10 + i * 90, 180, 100 + i,
                           i == 3 ? BS_CHECKBOX : BS_PUSHBUTTON);
        button->SubclassWindow(hwnd);
        button->LoadStateImages(270);
        images.push_back(std::move(button));
    }
    ::EnableWindow(*images[2], FALSE);
    images[3]->SetDown(true);
    images[4]->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ::SetFocus(*images[1]);

    // The colour picker.
    CColorPickerButton picker;
    // Control id 200 is the one the BN_CLICKED command below names to open the popup.
    picker.SubclassWindow(Button(window, "", 10, 220, 200));
    picker.SetColor(RGB(0xFF, 0, 0));

    // Etched lines and the font combo box.
    CEtchedLine horizontal, vertical;
    // Two pixels thick: a 620-wide horizontal line and a 230-high vertical one.
    horizontal.Create(window, RECT{10, 260, 630, 262});
    vertical.Create(window, RECT{300, 270, 302, 500});
    // Owner-draw-variable with no CBS_HASSTRINGS, so CB_ADDSTRING stores each record's address as
    // item data, not a copy of text. The records vector must outlive the combo, and it does: both
    // live until the test ends.
    HWND combo = ::CreateWindowExA(
        0, "COMBOBOX", "",
        WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | WS_VSCROLL, 10, 280, 260,
        200, window, reinterpret_cast<HMENU>(300), nullptr, nullptr);
    CFontComboBox fonts;
    fonts.SubclassWindow(combo);
    fonts.SetOptions(kFontComboIcons | kFontComboPreview);
    std::vector<FontRecord> records(4);
    const char* faces[4] = {"Tahoma", "Courier New", "Arial",
                            "A font with a very long name that does not fit at all"};
    for (int i = 0; i < 4; ++i) {
        // Heights -13, -15, -17 and -19 give each preview row a different size.
        records[i].font.lfHeight = -13 - 2 * i;
        records[i].font.lfCharSet = DEFAULT_CHARSET;
        // Copies at most LF_FACESIZE - 1 characters, so the long fourth name is cut short and the
        // array's last byte is left as it was.
        std::strncpy(records[i].font.lfFaceName, faces[i], LF_FACESIZE - 1);
        records[i].type = i == 1 ? 0x80 : 0x04;
        // The metrics come from each record's own font selected into the combo's DC.
        CClientDC dc(combo);
        CFontHandle f(::CreateFontIndirectA(&records[i].font));
        CSelectObject s(dc, f);
        ::GetTextMetricsA(dc, &records[i].metrics);
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&records[i]));
    }
    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);

    // Everything must be painted before the first picture.
    Settle(window);
    EXPECT_TRUE(SaveScreenShot(window, "controls"));

    // The colour picker's popup, open on red.
    g_pickerButton = picker;
    ::SetTimer(nullptr, 0, 30, &ShootPopup);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(200, BN_CLICKED),
                   reinterpret_cast<LPARAM>(picker.m_hWnd));
    // The popup loop ran inside the SendMessage above, so ShootPopup has already run by this
    // point.
    EXPECT_TRUE(g_popupShot);

    // A flat popup menu with owner-drawn items.
    ASSERT_TRUE(InstallFlatMenuHook());
    // The menu has six owner-drawn items with ids 500 to 505. The empty texts become separators,
    // the first item is the default, the fourth is checked and the last is grayed. The pointer
    // from item.get() stays valid after the unique_ptr is moved into menuItems, because only the
    // owner moves, not the record.
    CMenuHandle menu(::CreatePopupMenu());
    const char* texts[6] = {
        "&Update All Feeds\tF5", "", "Mark All as &Read\tCtrl+R", "&Offline", "", "E&xit"};
    for (int i = 0; i < 6; ++i) {
        auto item = std::make_unique<FlatMenuItem>();
        item->text = texts[i];
        // An empty text marks a separator.
        item->separator = texts[i][0] == 0;
        item->isDefault = i == 0;
        UINT flags = MF_OWNERDRAW | (i == 3 ? MF_CHECKED : 0) | (i == 5 ? MF_GRAYED : 0);
        ::AppendMenuA(menu, flags, static_cast<UINT_PTR>(500 + i),
                      reinterpret_cast<LPCSTR>(item.get()));
        window.menuItems.push_back(std::move(item));
    }
    g_menuOwner = window;
    // The opener's bottom-left corner (20, 320) is the point TrackPopupMenu opens the menu at. The
    // Down key is posted before the menu opens, so the menu's own loop reads it.
    RECT opener = {20, 300, 80, 320};
    CFlatMenuLook::Instance().SetOpeningItem(opener);
    ::SetForegroundWindow(window);
    ::SetTimer(nullptr, 0, 150, &ShootMenu);
    ::PostMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, 20, 320, 0, window, nullptr);
    // TrackPopupMenu returns only after ShootMenu's EndMenu, so the flag is final here.
    EXPECT_TRUE(g_menuShot);
    // Pairs with InstallFlatMenuHook above; the hook is not left installed for later tests.
    RemoveFlatMenuHook();
    window.DestroyWindow();
}
