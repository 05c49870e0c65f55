/*
 * Forwards the editor's operations to an editing surface that may be absent: each one checks
 * m_surface first and does nothing, or reports false, without it. Commands run only after the
 * surface reports them supported and enabled, and HTML going in passes through ValidUtf8Text.
 */
#include "blog/HtmlEditor.h"

#include "foundation/Charset.h"

#include <algorithm>
#include <utility>

void CHtmlEditor::SetHtml(const std::string& html) {
    if (m_surface)
        m_surface->SetBodyHtml(ValidUtf8Text(html));
}

std::string CHtmlEditor::GetHtml() const {
    std::string html;
    return ReadHtml(html) ? html : std::string();
}

bool CHtmlEditor::ReadHtml(std::string& text) const {
    // Read into a local so that `text` keeps its old value when the read fails.
    std::string html;
    if (!m_surface || !m_surface->GetBodyHtml(html))
        return false;
    text = std::move(html);
    return true;
}

bool CHtmlEditor::ExecCommand(const std::string& name) {
    bool supported = false;
    bool enabled = false;
    if (!m_surface || !m_surface->QueryCommand(name, supported, enabled) || !supported || !enabled)
        return false;
    return m_surface->ExecCommand(name, nullptr);
}

void CHtmlEditor::SetForeColor(const std::string& color) {
    bool supported = false;
    bool enabled = false;
    if (!m_surface || !m_surface->QueryCommand("ForeColor", supported, enabled) || !supported ||
        !enabled)
        return;
    m_surface->ExecCommand("ForeColor", &color);
}

void CHtmlEditor::Heading(int level) {
    if (!m_surface)
        return;
    // Cleared first, so after a failed read GetBlockFormats shows an empty list rather than an
    // earlier one.
    m_blockFormats.clear();
    if (!m_surface->GetBlockFormats(m_blockFormats))
        return;
    // Level 2 gives "Heading 2"; the name must equal one the document lists.
    const std::string name = "Heading " + std::to_string(level);
    if (std::find(m_blockFormats.begin(), m_blockFormats.end(), name) == m_blockFormats.end())
        return;
    bool supported = false;
    bool enabled = false;
    if (!m_surface->QueryBlockFormat(supported, enabled) || !supported || !enabled)
        return;
    m_surface->SetBlockFormat(name);
}

void CHtmlEditor::PasteHtml(const std::string& opening, const std::string& closing) {
    std::string selected;
    if (!m_surface || !m_surface->GetSelectionHtml(selected))
        return;
    // The document's HTML is UTF-8, and so is what the editor puts around it.
    m_surface->PasteHtml(ValidUtf8Text(opening) + selected + ValidUtf8Text(closing));
}
