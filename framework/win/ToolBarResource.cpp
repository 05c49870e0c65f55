/*
 * Reads a toolbar resource, given as a size and a list of item ids, and builds a flat toolbar from
 * it. The images come from the bitmap resource with the same id. LoadToolBarLayout finds and
 * validates the resource. CreateToolBarFromResource makes the control, gives each non-separator
 * item the next image, and sizes the bar to its buttons. SetToolBarButtonDropDown can add an arrow
 * to one button afterwards.
 */
#include "framework/win/ToolBarResource.h"

#include <commctrl.h>

#include <vector>

namespace {
// Two layouts are in use: words after a version word of 1, and double words with no version
// (the GNU resource compiler's).
bool ReadToolBarResource(const BYTE* data, DWORD size, CToolBarLayout& out) {
    // Values are read as little-endian, byte by byte, so the resource data needs no alignment.
    auto word = [&](DWORD at) { return static_cast<UINT>(data[at] | (data[at + 1] << 8)); };
    auto dword = [&](DWORD at) { return word(at) | (word(at + 2) << 16); };
    // Word layout: version at 0, width at 2, height at 4, count at 6, and items from 8. For
    // example, a count of 3 needs at least 14 bytes.
    if (size >= 8 && word(0) == 1 && size >= 8 + 2 * word(6)) {
        out.width = static_cast<int>(word(2));
        out.height = static_cast<int>(word(4));
        for (UINT i = 0; i < word(6); ++i)
            out.items.push_back(word(8 + 2 * i));
        return true;
    }
    if (size >= 12) {
        UINT count = dword(8);
        // Double-word layout: width at 0, height at 4, count at 8, and items from 12. For example,
        // a 20-byte resource allows at most 2 items, and a larger count is rejected.
        if (count > (size - 12) / 4)
            return false;
        out.width = static_cast<int>(dword(0));
        out.height = static_cast<int>(dword(4));
        for (UINT i = 0; i < count; ++i)
            out.items.push_back(dword(12 + 4 * i));
        return true;
    }
    return false;
}
} // namespace

bool LoadToolBarLayout(HINSTANCE module, UINT resourceId, CToolBarLayout& layout) {
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(241));
    if (!found)
        return false;
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* data = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    // Image sizes outside 1 to 256 in either direction are rejected even when the data itself
    // reads well.
    return data && ReadToolBarResource(data, ::SizeofResource(module, found), layout) &&
           layout.width > 0 && layout.height > 0 && layout.width <= 256 && layout.height <= 256;
}

HWND CreateToolBarFromResource(HWND parent, UINT resourceId, UINT controlId, bool visible) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    CToolBarLayout layout;
    if (!LoadToolBarLayout(instance, resourceId, layout))
        return nullptr;

    HWND toolbar = ::CreateWindowExA(
        0, TOOLBARCLASSNAMEA, nullptr,
        WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
            TBSTYLE_TRANSPARENT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN |
            (visible ? WS_VISIBLE : 0),
        0, 0, 100, 100, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)), instance,
        nullptr);
    if (!toolbar)
        return nullptr;
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    ::SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(layout.width, layout.height));

    int images = 0;
    std::vector<TBBUTTON> buttons;
    for (UINT item : layout.items) {
        TBBUTTON button = {};
        // Separators use no image, so images are numbered over buttons only. For example, the
        // items {100, 0, 101} give images 0 and 1 with a separator between them.
        if (item == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = images++;
            button.idCommand = static_cast<int>(item);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
            button.iString = -1;
        }
        buttons.push_back(button);
    }
    // One image per button is taken, in order, from the bitmap resource that has the toolbar's id.
    TBADDBITMAP bitmap = {instance, resourceId};
    ::SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(images),
                   reinterpret_cast<LPARAM>(&bitmap));
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, buttons.size(),
                   reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    SIZE max = {};
    // With CCS_NORESIZE the control does not size itself, so it is set to the size its buttons
    // need.
    if (::SendMessageA(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&max)))
        ::SetWindowPos(toolbar, nullptr, 0, 0, max.cx, max.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return toolbar;
}

void SetToolBarButtonDropDown(HWND toolbar, UINT commandId) {
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    // A negative result means that no button has this command, and then nothing is changed.
    if (::SendMessageA(toolbar, TB_GETBUTTONINFOA, commandId, reinterpret_cast<LPARAM>(&info)) < 0)
        return;
    info.fsStyle |= BTNS_DROPDOWN;
    ::SendMessageA(toolbar, TB_SETBUTTONINFOA, commandId, reinterpret_cast<LPARAM>(&info));
}
