/*
 * Builds a toolbar window from a TOOLBAR resource's layout. The button list is made first: an
 * optional leading separator, then one button per non-zero id, with images numbered in order, and
 * a separator for each zero id. The bitmap then goes in one of two ways. A 32-bit bitmap is loaded
 * as a DIB-section image list that the toolbar's subclass destroys with the window. Any other
 * bitmap is added with TB_ADDBITMAP. Image and button sizes come last and follow the larger of the
 * font height and the layout height.
 */
#include "controls/win/TrueColorToolBar.h"

#include "framework/win/Gdi.h"
#include "framework/win/ToolBarResource.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

// Destroys the toolbar's own image list with the toolbar (a toolbar never owns a list it is
// given).
LRESULT CALLBACK OwnImageListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR list) {
    // WM_NCDESTROY is the last message a window gets, so the subclass is removed and the list
    // freed there. The message is still passed on to DefSubclassProc.
    if (msg == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, &OwnImageListProc, id);
        ImageList_Destroy(reinterpret_cast<HIMAGELIST>(list));
    }
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

HINSTANCE Module(HINSTANCE instance) {
    return instance ? instance : ::GetModuleHandleA(nullptr);
}

} // namespace

bool IsTrueColorBitmap(LPCSTR resourceName, HINSTANCE instance) {
    HRSRC found = ::FindResourceA(Module(instance), resourceName, MAKEINTRESOURCEA(2)); // RT_BITMAP
    if (!found)
        return false;
    HGLOBAL loaded = ::LoadResource(Module(instance), found);
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(loaded ? ::LockResource(loaded) : nullptr);
    // A resource smaller than a BITMAPINFOHEADER is treated as not true colour rather than read
    // past its end.
    if (!header || ::SizeofResource(Module(instance), found) < sizeof(BITMAPINFOHEADER))
        return false;
    return header->biBitCount == 32;
}

HWND CreateTrueColorToolBar(HWND parent, UINT resourceId, bool leadingSeparator, DWORD style,
                            UINT controlId, HINSTANCE instance) {
    HINSTANCE module = Module(instance);
    LPCSTR name = MAKEINTRESOURCEA(resourceId);
    CToolBarLayout data;
    if (!LoadToolBarLayout(module, resourceId, data))
        return nullptr;

    std::vector<TBBUTTON> buttons;
    auto separator = [] {
        TBBUTTON b = {};
        // For a separator iBitmap is its width in pixels, here 8.
        b.iBitmap = 8;
        b.fsStyle = BTNS_SEP;
        return b;
    };
    if (leadingSeparator)
        buttons.push_back(separator());
    // Counts only real buttons, so separators take no image. Items {100, 0, 101} give images 0 and
    // 1 with a separator between.
    int image = 0;
    for (UINT id : data.items) {
        if (id == 0) {
            buttons.push_back(separator());
            continue;
        }
        TBBUTTON b = {};
        b.iBitmap = image++;
        b.idCommand = static_cast<int>(id);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = BTNS_BUTTON;
        buttons.push_back(b);
    }

    HWND toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 100, 100, parent,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)),
                                     module, nullptr);
    if (!toolbar)
        return nullptr;
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(toolbar, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA lf = {};
    ::GetObjectA(font, sizeof(lf), &lf);
    // lfHeight may be negative (character height) or positive (cell height). The absolute value is
    // used either way, so -11 becomes 11.
    const int fontHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    const int height = std::max<int>(fontHeight, data.height);

    if (IsTrueColorBitmap(name, module)) {
        // Each image is data.width pixels wide. CLR_NONE means no mask is made, which leaves the
        // alpha channel to give transparency.
        HIMAGELIST images = ImageList_LoadImageA(module, name, data.width, 1, CLR_NONE,
                                                 IMAGE_BITMAP, LR_CREATEDIBSECTION);
        if (images) {
            ::SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
            ::SetWindowSubclass(toolbar, &OwnImageListProc, 1, reinterpret_cast<DWORD_PTR>(images));
        }
    } else {
        // The image count passed here equals the number of real buttons numbered above.
        TBADDBITMAP add = {module, static_cast<UINT_PTR>(resourceId)};
        ::SendMessageA(toolbar, TB_ADDBITMAP, image, reinterpret_cast<LPARAM>(&add));
    }
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, buttons.size(),
                   reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(data.width, height));
    ::SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(data.width + 7, height + 7));
    return toolbar;
}
