#pragma once
// The code page a web column's page is in as the editor reads it (ReadColumnPage): the
// download converts a page to the display code page, or to the Windows code page its charset
// stands for, and writes it so; a local file is read as it lies.
#include "foundation/Charset.h"

#include <string>

class CWebColumn;

// `column` may be null (a page without its column): the page is taken as the download leaves
// an unlabelled one. A column that names no code page has UTF-8 where the page is well-formed
// UTF-8 beyond ASCII (a reply labelled otherwise is not converted), else the display code page.
CharsetKind ColumnPageCharset(const CWebColumn* column, const std::string& page);
