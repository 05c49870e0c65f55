/*
 * Makes the items of each popup menu the owner opens owner-drawn, backed by FlatMenuItem records
 * keyed by menu and position. It then answers measure, draw and menu-character messages for those
 * records through the flat menu drawing. Records are refreshed at each WM_INITMENUPOPUP. Records
 * for positions past a menu's count, or for destroyed menus, are dropped then. Images come from
 * the toolbar button with the item's command id.
 */
#include "controls/win/FlatMenuOwnerDraw.h"

#include "framework/win/Gdi.h"

#include <commctrl.h>

#include <cctype>
#include <iterator>

namespace {
// Returns the lowercased character after the first single '&', skipping "&&" pairs. "Save &&As
// &Copy" gives 'c', and a trailing '&' or no '&' gives 0.
char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}
} // namespace

int CFlatMenuOwnerDraw::ImageOf(UINT command) const {
    if (!m_toolbar || command == 0)
        return -1;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_IMAGE;
    // TB_GETBUTTONINFO returns -1 when no button has this command, which means no image.
    if (::SendMessageA(m_toolbar, TB_GETBUTTONINFOA, command, reinterpret_cast<LPARAM>(&info)) < 0)
        return -1;
    return info.iImage;
}

bool CFlatMenuOwnerDraw::IsOurs(ULONG_PTR itemData) const {
    // Item data counts only if it points to one of this object's records, so other owner-drawn
    // items are passed on. The search is linear over all records.
    for (const auto& entry : m_items)
        if (reinterpret_cast<ULONG_PTR>(entry.second.get()) == itemData)
            return true;
    return false;
}

void CFlatMenuOwnerDraw::DropStaleRecords(HMENU converting, int count) {
    for (auto it = m_items.begin(); it != m_items.end();) {
        const HMENU menu = it->first.first;
        // For the menu being converted, positions at or past its new count are dropped. Records of
        // other menus go once their menu no longer exists.
        const bool gone =
            menu == converting ? it->first.second >= static_cast<UINT>(count) : !::IsMenu(menu);
        it = gone ? m_items.erase(it) : std::next(it);
    }
}

void CFlatMenuOwnerDraw::Convert(HMENU popup) {
    const int count = ::GetMenuItemCount(popup);
    DropStaleRecords(popup, count);
    // The toolbar's image list becomes the shared look's list on every conversion.
    if (m_toolbar)
        CFlatMenuLook::Instance().images =
            reinterpret_cast<HIMAGELIST>(::SendMessageA(m_toolbar, TB_GETIMAGELIST, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_DATA | MIIM_SUBMENU;
        info.dwTypeData = text;
        // cch is one less than the buffer size, so the zeroed buffer always keeps a terminator.
        info.cch = sizeof(text) - 1;
        if (!::GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info))
            continue;
        auto key = std::make_pair(popup, static_cast<UINT>(i));
        // operator[] creates an empty slot for a new position. An existing record is reused, so
        // its address stays valid as the item's data.
        auto& record = m_items[key];
        if (!record)
            record = std::make_unique<FlatMenuItem>();
        record->separator = (info.fType & MFT_SEPARATOR) != 0;
        record->text = text;
        // Items with a submenu never show an image.
        record->image = info.hSubMenu ? -1 : ImageOf(info.wID);
        record->isDefault = false;
        // An item already owner-drawn with this record as its data needs no change.
        if ((info.fType & MFT_OWNERDRAW) &&
            info.dwItemData == reinterpret_cast<ULONG_PTR>(record.get()))
            continue;
        MENUITEMINFOA change = {};
        change.cbSize = sizeof(change);
        change.fMask = MIIM_FTYPE | MIIM_DATA;
        // The item's other type flags are kept and MFT_OWNERDRAW is added; the item data is
        // pointed at the record.
        change.fType = info.fType | MFT_OWNERDRAW;
        change.dwItemData = reinterpret_cast<ULONG_PTR>(record.get());
        ::SetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &change);
    }
    // GetMenuDefaultItem returns a position here, or -1 when the menu has no default item.
    const UINT defaultItem = ::GetMenuDefaultItem(popup, TRUE, 0);
    if (defaultItem != static_cast<UINT>(-1)) {
        auto it = m_items.find(std::make_pair(popup, defaultItem));
        if (it != m_items.end())
            it->second->isDefault = true;
    }
}

LRESULT CFlatMenuOwnerDraw::OnInitMenuPopup(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    // A nonzero high word of lParam marks the system menu, which is left unconverted.
    if (!HIWORD(lParam)) // not the system menu
        Convert(reinterpret_cast<HMENU>(wParam));
    handled = false; // the owner updates its command states too
    return 0;
}

LRESULT CFlatMenuOwnerDraw::OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool& handled) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure->CtlType != ODT_MENU || !IsOurs(measure->itemData)) {
        handled = false;
        return 0;
    }
    // A screen DC is enough for measuring text with the menu fonts.
    CClientDC dc(nullptr);
    SIZE size = MeasureFlatMenuItem(dc, *reinterpret_cast<FlatMenuItem*>(measure->itemData));
    measure->itemWidth = static_cast<UINT>(size.cx);
    measure->itemHeight = static_cast<UINT>(size.cy);
    return TRUE;
}

LRESULT CFlatMenuOwnerDraw::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (draw->CtlType != ODT_MENU || !IsOurs(draw->itemData)) {
        handled = false;
        return 0;
    }
    DrawFlatMenuItem(*draw, *reinterpret_cast<FlatMenuItem*>(draw->itemData));
    return TRUE;
}

LRESULT CFlatMenuOwnerDraw::OnMenuChar(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Owner-drawn items leave their mnemonics to the owner.
    HMENU menu = reinterpret_cast<HMENU>(lParam);
    // The low word of wParam holds the typed character; it is lowercased to match MnemonicOf.
    const char wanted = static_cast<char>(std::tolower(LOWORD(wParam) & 0xFF));
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        auto it = m_items.find(std::make_pair(menu, static_cast<UINT>(i)));
        if (it != m_items.end() && !it->second->separator && MnemonicOf(it->second->text) == wanted)
            return MAKELRESULT(i, MNC_EXECUTE);
    }
    // With no match, the message goes on to the owner's other handlers.
    handled = false;
    return 0;
}
