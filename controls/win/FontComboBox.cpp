/*
 * Measures and draws the items of an owner-drawn font combo box from the FontRecord each item
 * carries. The two type icons are built at run time from character pictures, and a bold variant of
 * the window's font is made, on subclassing or on WM_CREATE; WM_DESTROY frees the icons. The
 * reflected measure and draw messages find the record, choose a face (the record's own, bold, or
 * the window's) and paint an optional type icon, then the name.
 */
#include "controls/win/FontComboBox.h"

#include "framework/win/Gdi.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 16 × 16, 16-colour icon image (header, palette, colour bits, mask bits: 296 bytes) from a
// picture of 16 rows; '.' is transparent, digits are palette indexes.
std::vector<BYTE> MakeIconImage(const char* const rows[16]) {
    // Header 40 bytes, palette 16 × 4, colour bits 16 rows of 8 bytes (two 4-bit pixels a byte),
    // mask bits 16 rows of 4 bytes (2 bytes of bits padded to a DWORD): 296 bytes, all zero, so
    // every pixel starts opaque at index 0.
    std::vector<BYTE> image(40 + 16 * 4 + 16 * 8 + 16 * 4, 0);
    BITMAPINFOHEADER header = {};
    header.biSize = 40;
    header.biWidth = 16;
    header.biHeight = 32; // colour and mask
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biSizeImage = 16 * 8 + 16 * 4;
    std::memcpy(image.data(), &header, sizeof(header));
    const RGBQUAD palette[16] = {
        {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
        {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
        {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
        {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0}};
    std::memcpy(image.data() + 40, palette, sizeof(palette));
    BYTE* colour = image.data() + 40 + 64;
    BYTE* mask = colour + 128;
    for (int y = 0; y < 16; ++y) {
        const char* row = rows[15 - y]; // bottom-up
        for (int x = 0; x < 16; ++x) {
            const char c = row[x];
            // A '.' gives index 0, 'a' to 'f' give 10 to 15, and digits give their own value.
            const int index = c == '.' ? 0 : (c >= 'a' ? c - 'a' + 10 : c - '0');
            // Even x goes in the high nibble, odd x in the low one; x = 3 on row y lands in the
            // low nibble of byte y*8+1.
            colour[y * 8 + x / 2] |= static_cast<BYTE>(x % 2 ? index : index << 4);
            // A set mask bit lets what is behind the icon show through; x = 9 sets bit 0x40 of
            // byte y*4+1.
            if (c == '.')
                mask[y * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return image;
}

const char* const kTrueTypeRows[16] = {
    "................", "................", "88888888........", "8..88..8........",
    "...88...........", "...88..000000000", "...88..0..00..0.", "...88.....00....",
    "..8888....00....", "..........00....", "..........00....", "..........00....",
    ".........0000...", "................", "................", "................"};
const char* const kSecondTypeRows[16] = {
    "................", "................", "....99999999....", "...9........9...",
    "..9..999999..9..", "..9..9....9..9..", "..9..9....9..9..", "..9..999999..9..",
    "..9..9.........9", "..9..9.........9", "..9..9.........9", "...9........9...",
    "....99999999....", "................", "................", "................"};

HICON IconFrom(const char* const rows[16]) {
    std::vector<BYTE> image = MakeIconImage(rows);
    // Not CreateIconFromResource: it makes a shared icon, which DestroyIcon leaves alone, so
    // each combo box made would keep two icons for the life of the process.
    return ::CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x30000,
                                      0, 0, LR_DEFAULTSIZE);
}

} // namespace

CFontComboBox::~CFontComboBox() = default;

bool CFontComboBox::SubclassWindow(HWND combo) {
    if (!CWindowImpl::SubclassWindow(combo))
        return false;
    // A window that already exists never sees WM_CREATE, so its icons and bold font are built
    // here.
    CreateResources();
    return true;
}

LRESULT CFontComboBox::OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
    CreateResources();
    handled = false;
    return 0;
}

void CFontComboBox::CreateResources() {
    m_trueType.Reset(IconFrom(kTrueTypeRows));
    m_secondType.Reset(IconFrom(kSecondTypeRows));
    LOGFONTA lf = {};
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectA(font, sizeof(lf), &lf);
    // Adds 700 and caps at FW_HEAVY: weight 0 becomes 700, while 400 becomes 1100 and is capped at
    // 900.
    lf.lfWeight += 700;
    if (lf.lfWeight > FW_HEAVY)
        lf.lfWeight = FW_HEAVY;
    m_bold.Reset(::CreateFontIndirectA(&lf));
}

LRESULT CFontComboBox::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    m_trueType.Reset();
    m_secondType.Reset();
    handled = false;
    return 0;
}

const FontRecord* CFontComboBox::Record(UINT item) const {
    LRESULT data = ::SendMessageA(m_hWnd, CB_GETITEMDATA, item, 0);
    // CB_ERR for a bad index and 0 for an item without data both give no record.
    if (data == CB_ERR || data == 0)
        return nullptr;
    return reinterpret_cast<const FontRecord*>(data);
}

LRESULT CFontComboBox::OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool&) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Item ID -1 asks for the height of the selection field, which has no record.
    const FontRecord* record =
        measure->itemID == static_cast<UINT>(-1) ? nullptr : Record(measure->itemID);
    CClientDC dc(m_hWnd);
    TEXTMETRICA metrics = {};
    // With the preview option the height is that of the item's own face, taken from the metrics
    // stored in its record.
    if (record && (m_options & kFontComboPreview)) {
        metrics = record->metrics;
    } else {
        // TMPF_FIXED_PITCH set means a variable-pitch font.
        const bool variable = record && (record->metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
        // Otherwise the item is measured in the bold font when that option is on and the face is
        // variable-pitch, else in the window's font.
        HFONT font = (m_options & kFontComboBold) && variable && m_bold
                         ? m_bold.Get()
                         : reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        CSelectObject select(dc, font ? static_cast<HGDIOBJ>(font)
                                      : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextMetricsA(dc, &metrics);
    }
    // One pixel is added to the text height, so tmHeight 13 gives items 14 pixels high.
    measure->itemHeight = static_cast<UINT>(metrics.tmHeight + 1);
    return TRUE;
}

LRESULT CFontComboBox::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool&) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // With no item to draw (an empty list or no selection), nothing is painted.
    if (draw->itemID == static_cast<UINT>(-1))
        return TRUE;
    HDC dc = draw->hDC;
    // The item shown in the edit part is never highlighted; only list items are.
    const bool selected = (draw->itemState & ODS_SELECTED) && !(draw->itemState & ODS_COMBOBOXEDIT);
    RECT rc = draw->rcItem;
    ::FillRect(dc, &rc, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    rc.left += 3;
    rc.right -= 3;
    const FontRecord* record =
        draw->itemData ? reinterpret_cast<const FontRecord*>(draw->itemData) : Record(draw->itemID);
    if (m_options & kFontComboIcons) {
        HICON icon = nullptr;
        // Bit 7 takes precedence over bit 2 when both are set.
        if (record && (record->type & 0x80))
            icon = m_secondType;
        else if (record && (record->type & 0x04))
            icon = m_trueType;
        if (icon)
            ::DrawIconEx(dc, rc.left, rc.top + 1, icon, 16, 16, 0, nullptr, DI_NORMAL);
        // The 18-pixel column (16 for the icon plus 2 of gap) is kept even without an icon, so the
        // names line up.
        rc.left += 18;
    }
    char text[LF_FACESIZE + 64] = {};
    if (GetStyle() & CBS_HASSTRINGS) {
        LRESULT length = ::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, draw->itemID, 0);
        // Text that would not fit the 96-byte buffer with its terminator is not read, and the item
        // is drawn blank.
        if (length > 0 && length < static_cast<LRESULT>(sizeof(text)))
            ::SendMessageA(m_hWnd, CB_GETLBTEXT, draw->itemID, reinterpret_cast<LPARAM>(text));
    } else if (record) {
        std::memcpy(text, record->font.lfFaceName, LF_FACESIZE);
        // The face name may fill all 32 bytes with no terminator, so the last byte is forced to
        // zero.
        text[LF_FACESIZE - 1] = 0;
    }
    // Declared before the selection below, so the preview font is selected out of the DC before it
    // is freed at the end of the method.
    CFontHandle own;
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (record && (m_options & kFontComboPreview)) {
        own.Reset(::CreateFontIndirectA(&record->font));
        if (own)
            font = own;
    } else if (record && (m_options & kFontComboBold) && !(record->type & 1) && m_bold) {
        font = m_bold;
    }
    CSelectObject select(dc,
                         font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    COLORREF old =
        ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    int mode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetBkMode(dc, mode);
    ::SetTextColor(dc, old);
    return TRUE;
}
