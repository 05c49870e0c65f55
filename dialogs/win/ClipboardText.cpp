/*
 * The clipboard is opened for `owner` and closed again on every path once open; the CF_TEXT block
 * is copied up to its first NUL or its size, whichever comes first.
 */
#include "dialogs/win/ClipboardText.h"

#include <cstring>

std::string ReadClipboardText(HWND owner) {
    std::string text;
    if (!::OpenClipboard(owner))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(::GlobalLock(data))) {
            const SIZE_T size = ::GlobalSize(data);
            text.assign(chars, strnlen(chars, size));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}
