/*
 * Puts bytes on an open clipboard as movable global blocks, and offers a helper that places a
 * locale entry before the 8-bit text within one open and close of the clipboard.
 */
#include "controls/win/ClipboardBlocks.h"

#include <cstring>

bool PutClipboardBlock(UINT format, const void* data, std::size_t size) {
    // A size of 0 still asks for one byte, so every format gets a block that can be locked;
    // nothing is copied into it then.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size ? size : 1);
    if (!block)
        return false;
    void* target = ::GlobalLock(block);
    if (!target) {
        ::GlobalFree(block);
        return false;
    }
    if (size)
        std::memcpy(target, data, size);
    ::GlobalUnlock(block);
    // The clipboard owns the block once it took it; not before.
    if (!::SetClipboardData(format, block)) {
        ::GlobalFree(block);
        return false;
    }
    return true;
}

bool PutClipboardLocale(LCID locale) {
    const DWORD id = locale;
    return PutClipboardBlock(CF_LOCALE, &id, sizeof id);
}

bool CopyTextWithLocale(HWND owner, const std::string& text, LCID locale) {
    if (!::OpenClipboard(owner))
        return false;
    ::EmptyClipboard();
    bool ok = true;
    if (locale != 0)
        ok = PutClipboardLocale(locale);
    if (ok)
        ok = PutClipboardBlock(CF_TEXT, text.c_str(), text.size() + 1);
    ::CloseClipboard();
    return ok;
}
