/*
 * Chooses the code page in which a web column's saved page is read, from the column's charset
 * setting and whether the page is a local file, and falls back to a UTF-8 check of the page bytes.
 */
#include "dialogs/PageCharset.h"

#include "columns/WebColumn.h"

#include <algorithm>

namespace {

bool IsUtf8BeyondAscii(const std::string& page) {
    const bool beyondAscii = std::any_of(
        page.begin(), page.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // A pure-ASCII page gives false and so takes the display code page. IsValidUtf8 runs only when
    // a byte of 0x80 or above is present.
    return beyondAscii && IsValidUtf8(page);
}

} // namespace

CharsetKind ColumnPageCharset(const CWebColumn* column, const std::string& page) {
    // Without a column, the charset is read as 0 and the page is treated as not local.
    const auto charset = static_cast<CharsetKind>(column ? column->GetCharset() : 0);
    const bool local = column && column->IsLocalFile();
    switch (charset) {
    case CharsetCp1252:
    case CharsetCp1251:
    case CharsetCp1250:
    case CharsetCp1257:
    case CharsetCp1256:
        // Left as they are by the download.
        return charset;
    case CharsetKoi8r:
        // A downloaded KOI8-R or ISO-8859-2 page was stored in the matching Windows code page,
        // while a local file keeps its own.
        return local ? CharsetKoi8r : CharsetCp1251;
    case CharsetIso88592:
        return local ? CharsetIso88592 : CharsetCp1250;
    case CharsetIso88591:
        // ISO-8859-1 is read as 1252 whether or not the page is a local file.
        return CharsetCp1252;
    case CharsetUtf8:
        return local ? CharsetUtf8 : GetDisplayCharset();
    default:
        return IsUtf8BeyondAscii(page) ? CharsetUtf8 : GetDisplayCharset();
    }
}
