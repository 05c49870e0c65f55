/*
 * Measures a dialog resource's window size by copying only its template header, with no items and
 * without WS_VISIBLE, creating a hidden dialog from that copy, reading its window rectangle and
 * destroying it. Any missing, truncated or malformed header field yields a zero size.
 */
#include "framework/win/DialogMeasure.h"

#include <cstring>
#include <vector>

namespace {

// Past a "menu" or "class" field: none (0), an ordinal (0xFFFF, n) or a string.
bool SkipNameOrOrdinal(const WORD* words, size_t count, size_t& at) {
    if (at >= count)
        return false;
    if (words[at] == 0x0000) {
        at += 1;
        return true;
    }
    if (words[at] == 0xFFFF) {
        at += 2;
        // An ordinal takes two words; one that runs past the end fails.
        return at <= count;
    }
    return false; // a string: the caller skips it as one
}

bool SkipString(const WORD* words, size_t count, size_t& at) {
    while (at < count && words[at] != 0)
        ++at;
    if (at >= count)
        return false;
    ++at;
    return true;
}

bool SkipField(const WORD* words, size_t count, size_t& at) {
    return SkipNameOrOrdinal(words, count, at) || SkipString(words, count, at);
}

INT_PTR CALLBACK EmptyDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

} // namespace

SIZE MeasureDialogResource(int dialogId, HWND parent) {
    SIZE size = {0, 0};
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(dialogId), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD bytes = found ? ::SizeofResource(module, found) : 0;
    if (!data || bytes < 18)
        return size;
    const size_t count = bytes / sizeof(WORD);
    const auto* words = static_cast<const WORD*>(data);
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    // The header's fixed part: its item count and, past the rectangle, the menu.
    const size_t styleAt = extended ? 6 : 0; // in words
    const size_t itemsAt = extended ? 8 : 4;
    size_t at = extended ? 13 : 9;
    if (count <= at)
        return size;
    DWORD style = 0;
    std::memcpy(&style, words + styleAt, sizeof(style));
    if (!SkipField(words, count, at) || !SkipField(words, count, at) ||
        !SkipString(words, count, at))
        return size;
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        at += extended ? 3 : 1; // point size, and weight, italic and charset
        if (!SkipString(words, count, at))
            return size;
    }
    // Four-byte aligned, as the system reads templates.
    std::vector<DWORD> copy((at * sizeof(WORD) + 3) / 4, 0);
    std::memcpy(copy.data(), words, at * sizeof(WORD));
    auto* header = reinterpret_cast<WORD*>(copy.data());
    // No items, so creation reads nothing past the header.
    header[itemsAt] = 0;
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(header + styleAt, &style, sizeof(style));
    HWND window = ::CreateDialogIndirectParamA(module, reinterpret_cast<DLGTEMPLATE*>(header),
                                               parent, EmptyDialogProc, 0);
    if (!window)
        return size;
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    ::DestroyWindow(window);
    size.cx = rc.right - rc.left;
    size.cy = rc.bottom - rc.top;
    return size;
}
