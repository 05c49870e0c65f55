#include "controls/win/LookDrawing.h"

#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"

namespace {
int Channel(COLORREF from, COLORREF to, int shift, int i, int n) {
    int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
    return a + (b - a) * i / n;
}
COLORREF Step(COLORREF from, COLORREF to, int i, int n) {
    return RGB(Channel(from, to, 0, i, n), Channel(from, to, 8, i, n), Channel(from, to, 16, i, n));
}
} // namespace

void FillSolidRect(HDC dc, const RECT& rc, COLORREF color) {
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void FillHorizontalGradient(HDC dc, COLORREF from, COLORREF to, const RECT& rc) {
    const int width = rc.right - rc.left;
    if (width < 2)
        return;
    for (int i = 0; i < width; ++i) {
        RECT column = {rc.left + i, rc.top, rc.left + i + 1, rc.bottom};
        FillSolidRect(dc, column, Step(from, to, i, width));
    }
}

void FillVerticalGradient(HDC dc, COLORREF from, COLORREF to, const RECT& rc) {
    const int height = rc.bottom - rc.top;
    if (height <= 1)
        return;
    for (int i = 0; i < height; ++i) {
        RECT row = {rc.left, rc.top + i, rc.right, rc.top + i + 1};
        FillSolidRect(dc, row, Step(from, to, i, height - 1));
    }
}

void DrawRectFrame(HDC dc, const RECT& rc) {
    POINT points[5] = {{rc.left, rc.top},
                       {rc.right, rc.top},
                       {rc.right, rc.bottom - 1},
                       {rc.left, rc.bottom - 1},
                       {rc.left, rc.top}};
    ::Polyline(dc, points, 5);
}

void DrawRoundCorners(COLORREF color, const RECT& rc, HDC dc) {
    const int l = rc.left, t = rc.top, r = rc.right - 1, b = rc.bottom - 1;
    const POINT corners[4][3] = {{{l, t}, {l + 1, t}, {l, t + 1}},
                                 {{r, t}, {r - 1, t}, {r, t + 1}},
                                 {{l, b}, {l + 1, b}, {l, b - 1}},
                                 {{r, b}, {r - 1, b}, {r, b - 1}}};
    for (const auto& corner : corners)
        for (const POINT& p : corner)
            ::SetPixel(dc, p.x, p.y, color);
}

void DrawDisabledIcon(HDC dc, HIMAGELIST images, int x, int y, int image, COLORREF color) {
    CIconHandle icon(ImageList_GetIcon(images, image, ILD_NORMAL));
    if (!icon)
        return;
    CBrushHandle brush(::CreateSolidBrush(color));
    ::DrawStateA(dc, brush, nullptr, reinterpret_cast<LPARAM>(icon.Get()), 0, x + 1, y + 1, 0, 0,
                 DST_ICON | DSS_MONO);
}

void DrawCross(const RECT& rc, HDC dc, HPEN pen) {
    CSelectObject select(dc, pen);
    for (int i = 0; i < 2; ++i) {
        ::MoveToEx(dc, rc.left + i, rc.top, nullptr);
        ::LineTo(dc, rc.right + i, rc.bottom);
        ::MoveToEx(dc, rc.right - 1 + i, rc.top, nullptr);
        ::LineTo(dc, rc.left - 1 + i, rc.bottom);
    }
}

void DrawMenuItemText(const std::string& text, HDC dc, const RECT& rc, COLORREF color) {
    BOOL cues = TRUE;
    ::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cues, 0);
    const UINT hide = cues ? 0 : DT_HIDEPREFIX;
    const size_t tab = text.find('\t');
    COLORREF oldColor = ::SetTextColor(dc, color);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    RECT r = rc;
    std::string left = text.substr(0, tab);
    ::DrawTextA(dc, left.c_str(), static_cast<int>(left.size()), &r,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | hide);
    if (tab != std::string::npos) {
        std::string right = text.substr(tab + 1);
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
        HBITMAP mark = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(32760)); // OBM_CHECK
        if (mark) {
            BITMAP bm = {};
            ::GetObjectA(mark, sizeof(bm), &bm);
            CDcHandle memory(::CreateCompatibleDC(dc));
            CSelectObject select(memory, mark);
            int x = box.left + (box.right - box.left - bm.bmWidth) / 2;
            int y = box.top + (box.bottom - box.top - bm.bmHeight) / 2;
            // The mark is black on white: AND keeps the fill around it.
            ::BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCAND);
            ::DeleteObject(mark);
        }
    }
    CPenHandle pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT)));
    CSelectObject selectPen(dc, pen);
    CSelectObject selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

void FillBandBox(HDC dc, const RECT& rc, const LunaTones& tones) {
    const int middle = rc.top + (rc.bottom - 1 - rc.top) / 2;
    RECT upper = {rc.left, rc.top, rc.right, middle};
    RECT lower = {rc.left, middle, rc.right, rc.bottom - 1};
    FillVerticalGradient(dc, tones.background, tones.light, upper);
    FillVerticalGradient(dc, tones.light, tones.dark, lower);
    RECT line = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    FillSolidRect(dc, line, tones.outline);
}
