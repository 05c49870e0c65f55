#include "foundation/SystemEllipsis.h"

// No ANSI code page here: texts are Windows-1252, as GetSystemCharsetKind says.
std::string SystemEllipsis() {
    return "\x85";
}
