#include "blog/HtmlEditor.h"

#include "blog/BlogContent.h"

#include <algorithm>
#include <utility>

void CHtmlEditor::SetHtml(const std::string& text, int encoding) {
    m_codePage = EntryCodePage(encoding, GetSystemCharsetKind());
    if (m_surface)
        m_surface->SetBodyHtml(CodePageToUtf8(text, m_codePage));
}

std::string CHtmlEditor::GetHtml() const {
    std::string html;
    return ReadHtml(html) ? html : std::string();
}

bool CHtmlEditor::ReadHtml(std::string& text) const {
    std::string html;
    if (!m_surface || !m_surface->GetBodyHtml(html))
        return false;
    ConvertCharset(html, CharsetUtf8, m_codePage);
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
    m_blockFormats.clear();
    if (!m_surface->GetBlockFormats(m_blockFormats))
        return;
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
    // The document's HTML is UTF-8; what the editor puts around it is in the entry's code page.
    m_surface->PasteHtml(CodePageToUtf8(opening, m_codePage) + selected +
                         CodePageToUtf8(closing, m_codePage));
}
