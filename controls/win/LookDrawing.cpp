/*
 * Draws the flat look's shapes on a caller's device context. Solid fills are an opaque ExtTextOut
 * in the background colour, and gradients are one-pixel solid strips whose colour is interpolated
 * channel by channel. FillSolidRect and DrawMenuItemText put back the colours and mode they
 * change, while pens, brushes and bitmaps are selected through CSelectObject scopes declared after
 * the objects they select. A disabled image is first made into an icon whose mask comes from its
 * alpha, then painted in one colour by DrawState. FillBandBox is two vertical gradients meeting in
 * the light tone, with a solid line under them.
 */
#include "controls/win/LookDrawing.h"

#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"

#include <vector>

namespace {
// Interpolates the 8-bit channel at `shift` (0, 8 or 16 in a COLORREF) as a + (b - a) * i / n,
// truncated toward zero; from 0x00 to 0xFF with i = 1 and n = 4 gives 63. n must not be zero,
// which both gradient callers ensure.
int Channel(COLORREF from, COLORREF to, int shift, int i, int n) {
    int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
    return a + (b - a) * i / n;
}
// Step i of n: i = 0 gives `from` and i = n gives `to` exactly.
COLORREF Step(COLORREF from, COLORREF to, int i, int n) {
    return RGB(Channel(from, to, 0, i, n), Channel(from, to, 8, i, n), Channel(from, to, 16, i, n));
}
} // namespace

// ExtTextOut with ETO_OPAQUE and no characters fills rc with the background colour; restoring the
// old one leaves the caller's text colours as they were.
void FillSolidRect(HDC dc, const RECT& rc, COLORREF color) {
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void FillHorizontalGradient(HDC dc, COLORREF from, COLORREF to, const RECT& rc) {
    const int width = rc.right - rc.left;
    if (width < 2)
        return;
    // Dividing by width means the last column stops one step short of `to`: width 4 from 0 to 255
    // gives 0, 63, 127, 191.
    for (int i = 0; i < width; ++i) {
        RECT column = {rc.left + i, rc.top, rc.left + i + 1, rc.bottom};
        FillSolidRect(dc, column, Step(from, to, i, width));
    }
}

void FillVerticalGradient(HDC dc, COLORREF from, COLORREF to, const RECT& rc) {
    const int height = rc.bottom - rc.top;
    // Rows divide by height - 1 so the last row reaches `to` exactly (height 3 gives 0, 127, 255);
    // a height of 1 would divide by zero, hence this return.
    if (height <= 1)
        return;
    for (int i = 0; i < height; ++i) {
        RECT row = {rc.left, rc.top + i, rc.right, rc.top + i + 1};
        FillSolidRect(dc, row, Step(from, to, i, height - 1));
    }
}

void DrawRectFrame(HDC dc, const RECT& rc) {
    // The fifth point repeats the first so the outline closes on its start.
    POINT points[5] = {{rc.left, rc.top},
                       {rc.right, rc.top},
                       {rc.right, rc.bottom - 1},
                       {rc.left, rc.bottom - 1},
                       {rc.left, rc.top}};
    ::Polyline(dc, points, 5);
}

void DrawRoundCorners(COLORREF color, const RECT& rc, HDC dc) {
    // r and b are the last pixel inside rc, since RECT's right and bottom are exclusive.
    const int l = rc.left, t = rc.top, r = rc.right - 1, b = rc.bottom - 1;
    const POINT corners[4][3] = {{{l, t}, {l + 1, t}, {l, t + 1}},
                                 {{r, t}, {r - 1, t}, {r, t + 1}},
                                 {{l, b}, {l + 1, b}, {l, b - 1}},
                                 {{r, b}, {r - 1, b}, {r, b - 1}}};
    for (const auto& corner : corners)
        for (const POINT& p : corner)
            ::SetPixel(dc, p.x, p.y, color);
}

namespace {
// An image of a list without masks (32-bit images with alpha) as an icon whose mask is the
// image's alpha: drawn as one colour, it keeps the glyph's shape instead of a filled square.
HICON IconFromAlpha(HIMAGELIST images, int image) {
    IMAGEINFO info = {};
    // Only lists without masks, which have a colour bitmap, qualify; the rest fall back to
    // ImageList_GetIcon in DrawDisabledIcon.
    if (!ImageList_GetImageInfo(images, image, &info) || info.hbmMask || !info.hbmImage)
        return nullptr;
    BITMAP bm = {};
    // Only 32-bit pixels carry an alpha byte to build the mask from.
    if (!::GetObjectA(info.hbmImage, sizeof bm, &bm) || bm.bmBitsPixel != 32)
        return nullptr;
    // rcImage is the image's own cell within the list's bitmap, which holds every image.
    const int w = info.rcImage.right - info.rcImage.left;
    const int h = info.rcImage.bottom - info.rcImage.top;
    if (w <= 0 || h <= 0)
        return nullptr;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight; // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    // The whole bitmap is read, and the loop below picks the cell out at rcImage's offset.
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    CScreenDC screen;
    if (!::GetDIBits(screen, info.hbmImage, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                     DIB_RGB_COLORS))
        return nullptr;
    // The AND mask, one bit per pixel, rows padded to 16 bits: 1 where the image is clear.
    const int stride = ((w + 15) / 16) * 2;
    // For example, a 16-pixel row takes 2 bytes and a 17-pixel row takes 4.
    std::vector<BYTE> mask(static_cast<size_t>(stride) * h, 0);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const DWORD px = pixels[static_cast<size_t>(info.rcImage.top + row) * bm.bmWidth +
                                    info.rcImage.left + col];
            // Alpha under 128 counts as clear. Bit 7 is the leftmost pixel of each byte, so column
            // 9 sets 0x40 in byte 1.
            if ((px >> 24) < 128)
                mask[static_cast<size_t>(row) * stride + col / 8] |=
                    static_cast<BYTE>(0x80 >> (col % 8));
        }
    }
    CBitmapHandle maskBitmap(::CreateBitmap(w, h, 1, 1, mask.data()));
    // The colour bitmap is created but never written.
    CBitmapHandle colorBitmap(::CreateCompatibleBitmap(screen, w, h));
    ICONINFO icon = {TRUE, 0, 0, maskBitmap.Get(), colorBitmap.Get()};
    // The system copies both bitmaps into the icon, so the wrappers free them on return. If either
    // creation failed, no icon is made.
    return maskBitmap && colorBitmap ? ::CreateIconIndirect(&icon) : nullptr;
}
} // namespace

void DrawDisabledIcon(HDC dc, HIMAGELIST images, int x, int y, int image, COLORREF color) {
    CIconHandle icon(IconFromAlpha(images, image));
    if (!icon)
        icon.Reset(ImageList_GetIcon(images, image, ILD_NORMAL));
    if (!icon)
        return;
    // DrawState with DSS_MONO paints the icon's shape with this brush; brush and icon are freed on
    // return.
    CBrushHandle brush(::CreateSolidBrush(color));
    ::DrawStateA(dc, brush, nullptr, reinterpret_cast<LPARAM>(icon.Get()), 0, x + 1, y + 1, 0, 0,
                 DST_ICON | DSS_MONO);
}

void DrawCross(const RECT& rc, HDC dc, HPEN pen) {
    CSelectObject select(dc, pen);
    // The second pass shifts both diagonals one pixel right to make them two pixels wide. LineTo
    // leaves out its end point, so the last row drawn is rc.bottom - 1.
    for (int i = 0; i < 2; ++i) {
        ::MoveToEx(dc, rc.left + i, rc.top, nullptr);
        ::LineTo(dc, rc.right + i, rc.bottom);
        ::MoveToEx(dc, rc.right - 1 + i, rc.top, nullptr);
        ::LineTo(dc, rc.left - 1 + i, rc.bottom);
    }
}

void DrawMenuItemText(const std::string& text, HDC dc, const RECT& rc, COLORREF color) {
    // If the query fails, cues stays TRUE and mnemonic underlines are shown. When cues are off,
    // DT_HIDEPREFIX hides them.
    BOOL cues = TRUE;
    ::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cues, 0);
    const UINT hide = cues ? 0 : DT_HIDEPREFIX;
    // With no tab, substr takes the whole text and no right part is drawn; "&Open\tCtrl+O" splits
    // into "&Open" on the left and "Ctrl+O" on the right.
    const size_t tab = text.find('\t');
    COLORREF oldColor = ::SetTextColor(dc, color);
    // TRANSPARENT keeps the item background that was already painted behind the text.
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    RECT r = rc;
    std::string left = text.substr(0, tab);
    ::DrawTextA(dc, left.c_str(), static_cast<int>(left.size()), &r,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | hide);
    if (tab != std::string::npos) {
        std::string right = text.substr(tab + 1);
        // Each part is laid out on the full item rectangle.
        r = rc;
        ::DrawTextA(dc, right.c_str(), static_cast<int>(right.size()), &r,
                    DT_RIGHT | DT_SINGLELINE | DT_VCENTER | hide);
    }
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
}

void DrawMenuCheck(const RECT& rc, bool checked, bool selected, HDC dc) {
    RECT box = rc;
    ::InflateRect(&box, -4, -4);
    if (checked) {
        FillSolidRect(dc, box, selected ? 0x3E80FE : 0x6FC0FF);
        // Declared before the memory DC, so the mark is selected out before it is deleted
        // (a bitmap still selected into a DC is not deleted, and leaks once per drawn check).
        CBitmapHandle mark(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(32760))); // OBM_CHECK
        if (mark) {
            BITMAP bm = {};
            ::GetObjectA(mark, sizeof(bm), &bm);
            CDcHandle memory(::CreateCompatibleDC(dc));
            CSelectObject select(memory, mark);
            // The mark is centred in the box; a mark larger than the box starts left of or above
            // it.
            int x = box.left + (box.right - box.left - bm.bmWidth) / 2;
            int y = box.top + (box.bottom - box.top - bm.bmHeight) / 2;
            // The mark is black on white: AND keeps the fill around it.
            ::BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCAND);
        }
    }
    // The frame is drawn last, over the fill and mark. The selections are undone in reverse
    // declaration order, before the pen is deleted.
    CPenHandle pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT)));
    CSelectObject selectPen(dc, pen);
    // With NULL_BRUSH, Rectangle draws only the outline and leaves the fill and mark visible.
    CSelectObject selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

void FillBandBox(HDC dc, const RECT& rc, const LunaTones& tones) {
    // The split leaves out the bottom line: top 0 and bottom 21 give middle 10, with upper rows
    // 0–9, lower rows 10–19 and the line on row 20.
    const int middle = rc.top + (rc.bottom - 1 - rc.top) / 2;
    RECT upper = {rc.left, rc.top, rc.right, middle};
    RECT lower = {rc.left, middle, rc.right, rc.bottom - 1};
    FillVerticalGradient(dc, tones.background, tones.light, upper);
    FillVerticalGradient(dc, tones.light, tones.dark, lower);
    RECT line = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    FillSolidRect(dc, line, tones.outline);
}
