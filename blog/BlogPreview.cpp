#include "blog/BlogPreview.h"

#include "blog/BlogContent.h"
#include "foundation/Charset.h"

bool CBlogPreview::SetHtml(const std::string& text, int encoding) {
    if (!m_surface)
        return false;
    const CharsetKind codePage = EntryCodePage(encoding, GetSystemCharsetKind());
    return m_surface->SetBodyHtml(CodePageToUtf8(text, codePage));
}
