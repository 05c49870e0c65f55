#include "foundation/SystemEllipsis.h"

#include <windows.h>

std::string SystemEllipsis() {
    const wchar_t ellipsis[] = {0x2026};
    char bytes[8] = {};
    BOOL defaulted = FALSE;
    const int written =
        ::WideCharToMultiByte(CP_ACP, 0, ellipsis, 1, bytes, sizeof bytes, nullptr, &defaulted);
    // A code page without the character would show its default character (a question mark)
    // or a look-alike chosen by best fit.
    wchar_t back[2] = {};
    if (written <= 0 || defaulted ||
        ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, written, back, 2) != 1 ||
        back[0] != ellipsis[0])
        return "...";
    return std::string(bytes, static_cast<std::size_t>(written));
}
