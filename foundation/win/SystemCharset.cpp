/*
 * Maps the system's ANSI code page to a charset kind, taking 1252 for any page not listed.
 */
#include "foundation/Charset.h"

#include <windows.h>

CharsetKind GetSystemCharsetKind() {
    switch (::GetACP()) {
    case 1250:
        return CharsetCp1250;
    case 1251:
        return CharsetCp1251;
    case 1256:
        return CharsetCp1256;
    case 1257:
        return CharsetCp1257;
    default:
        return CharsetCp1252;
    }
}
