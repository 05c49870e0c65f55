#include "foundation/Charset.h"

// No ANSI code page here: the native build shows Western text.
CharsetKind GetSystemCharsetKind() {
    return CharsetCp1252;
}
