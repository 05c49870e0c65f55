/*
 * Shows the entry's HTML in the bound surface after any invalid UTF-8 bytes are replaced.
 */
#include "blog/BlogPreview.h"

#include "foundation/Charset.h"

bool CBlogPreview::SetHtml(const std::string& html) {
    if (!m_surface)
        return false;
    return m_surface->SetBodyHtml(ValidUtf8Text(html));
}
