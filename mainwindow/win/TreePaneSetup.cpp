/*
 * Shared helpers for the tree panes: creating the control and its image list, keeping its font in
 * step with the settings, and beginning a drag. Item text is set through TVM_SETITEMW after
 * widening with the settings' encoding, so the trees show text that the ANSI page could not hold.
 * AppendTreeItem inserts with empty text, and SetTreeItemLook sets the text, images and bold state
 * in one call.
 */
#include "mainwindow/win/TreePaneSetup.h"

#include "columns/Settings.h"
#include "mainwindow/FontCharset.h"
#include "mainwindow/win/PreviewView.h"
#include "resources/ViewIds.h"

HWND CreateTreeControl(HWND parent, UINT id, DWORD extraStyle) {
    // The control is created with zero size, and nothing here positions it.
    return ::CreateWindowExA(0, WC_TREEVIEWA, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                 TVS_LINESATROOT | TVS_SHOWSELALWAYS | extraStyle,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                             ::GetModuleHandleA(nullptr), nullptr);
}

HIMAGELIST CreateTreeImages(int grow) {
    // Room for sixteen 16 by 16 images is reserved, growing by `grow`. White pixels of the strip
    // become the mask.
    HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 16, grow);
    HBITMAP strip = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_TREEIMAGES));
    if (images && strip)
        ::ImageList_AddMasked(images, strip, RGB(255, 255, 255));
    // The bitmap is deleted whether or not adding succeeded, since the image list keeps its own
    // copy.
    if (strip)
        ::DeleteObject(strip);
    return images;
}

void ApplyTreeFont(HWND tree, CFontHandle& font) {
    const CSettings::Font& shown = g_Settings.treeFont;
    const auto charset = static_cast<DWORD>(FontCharsetOfEncoding(g_Settings.encoding));
    // A tree given a font lays out every item anew, which a tree of a thousand feeds feels:
    // the font it shows already is kept.
    LOGFONTA held = {};
    // The font is kept only when all of these match: the tree still uses this handle, the height
    // equals the negated setting size, the charset matches, and the face name matches up to
    // LF_FACESIZE - 1 characters.
    if (font.Get() &&
        reinterpret_cast<HFONT>(::SendMessageA(tree, WM_GETFONT, 0, 0)) == font.Get() &&
        ::GetObjectA(font.Get(), sizeof held, &held) == sizeof held &&
        held.lfHeight == -shown.ShownSize() && held.lfCharSet == charset &&
        shown.ShownName().compare(0, LF_FACESIZE - 1, held.lfFaceName) == 0)
        return;
    // A negative height asks for the character height rather than the cell height.
    CFontHandle next(::CreateFontA(-shown.ShownSize(), 0, 0, 0, FW_NORMAL, 0, 0, 0, charset, 0, 0,
                                   0, 0, shown.ShownName().c_str()));
    ::SendMessageA(tree, WM_SETFONT, reinterpret_cast<WPARAM>(next.Get()), TRUE);
    // The handle is assigned after WM_SETFONT, so the tree has switched before the previous handle
    // is replaced.
    font = std::move(next);
}

std::wstring TreeText(const std::string& text) {
    return PageTextToWide(text, g_Settings.encoding);
}

// Copies the ANSI item field by field into TVITEMW, with the text pointing into `wide`, which
// outlives the synchronous send. The mask is taken as given, so the text applies only when
// TVIF_TEXT is in it.
bool SetTreeItem(HWND tree, const TVITEMA& item, const std::string& text) {
    const std::wstring wide = TreeText(text);
    TVITEMW w = {};
    w.mask = item.mask;
    w.hItem = item.hItem;
    w.state = item.state;
    w.stateMask = item.stateMask;
    w.pszText = const_cast<wchar_t*>(wide.c_str());
    w.iImage = item.iImage;
    w.iSelectedImage = item.iSelectedImage;
    w.cChildren = item.cChildren;
    w.lParam = item.lParam;
    return ::SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&w)) != 0;
}

HIMAGELIST BeginTreeDrag(HWND tree, const NMTREEVIEWA& note, HTREEITEM& dragItem) {
    HIMAGELIST image = TreeView_CreateDragImage(tree, note.itemNew.hItem);
    if (!image)
        return nullptr; // a drag without its image does not start
    RECT rc = {};
    POINT hot = {8, 8};
    // The hot spot is the press point relative to the label. For example, a press at (40,12) over
    // a label starting at (30,4) gives (10,8); without a rectangle it stays (8,8).
    if (TreeView_GetItemRect(tree, note.itemNew.hItem, &rc, TRUE))
        hot = {note.ptDrag.x - rc.left, note.ptDrag.y - rc.top};
    ::ImageList_BeginDrag(image, 0, hot.x, hot.y);
    POINT screen = note.ptDrag;
    ::ClientToScreen(tree, &screen);
    ::ImageList_DragEnter(nullptr, screen.x, screen.y);
    dragItem = note.itemNew.hItem;
    ::SetFocus(tree);
    ::SetCapture(tree);
    return image;
}

bool SetTreeItemLook(HWND tree, HTREEITEM item, const std::string& text, int image,
                     int selectedImage, bool bold) {
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_HANDLE;
    tv.hItem = item;
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    // The state mask limits the change to bold, leaving selection and expansion untouched.
    tv.stateMask = TVIS_BOLD;
    tv.state = bold ? TVIS_BOLD : 0;
    return SetTreeItem(tree, tv, text);
}

HTREEITEM AppendTreeItem(HWND tree, HTREEITEM parent, LPARAM param) {
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_PARAM | TVIF_TEXT;
    insert.item.lParam = param;
    // The item starts with empty text. The send returns null when insertion fails.
    insert.item.pszText = const_cast<char*>("");
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}
