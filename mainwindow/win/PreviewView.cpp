/*
 * Holds the shown item as either a feed item reference or a web result, never both, together with
 * the column it came from. ShowItem, ShowWebItem, TakeSuccessor and Clear change what is held and
 * then call Render. Render builds the page from the template and shows it either through an XSL
 * style's file or by writing the page's HTML into the loaded document's body. Until the start page
 * reports completion, the first OnDocumentComplete renders once more, so the HTML reaches a body
 * that exists.
 */
#include "mainwindow/win/PreviewView.h"

#include "columns/EntryLifetime.h"
#include "columns/FeedItem.h"
#include "columns/Settings.h"
#include "columns/TreeEntry.h"
#include "foundation/Environment.h"
#include "foundation/FileHandle.h"
#include "framework/win/Bstr.h"
#include "mainwindow/BrowserRules.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/XslRecord.h"

// Encoding settings 1, 2, 5, 8 and 9 pick fixed Windows code pages, and every other value uses the
// system ANSI page. The first MultiByteToWideChar call only sizes the output and the second fills
// it; a page that cannot convert falls back to AnsiToWide.
std::wstring PageTextToWide(const std::string& text, int encoding) {
    UINT codePage = CP_ACP;
    switch (encoding) {
    case 1:
        codePage = 1252;
        break;
    case 2:
        codePage = 1251;
        break;
    case 5:
        codePage = 1250;
        break;
    case 8:
        codePage = 1257;
        break;
    case 9:
        codePage = 1256;
        break;
    default:
        break;
    }
    // Empty text returns at once, because a zero length makes MultiByteToWideChar give 0, which
    // would otherwise take the fallback.
    if (text.empty())
        return std::wstring();
    const int size = static_cast<int>(text.size());
    const int wide = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (wide <= 0)
        return AnsiToWide(text);
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, &out[0], wide);
    return out;
}

namespace {

// Reads in 8 KB chunks until Read fails or gives nothing. `opened` tells a missing file apart from
// an empty one, since both return an empty string.
std::string ReadWholeFile(const std::string& path, bool& opened) {
    CFileHandle file;
    opened = file.OpenForRead(path);
    std::string text;
    if (!opened)
        return text;
    char buffer[8192];
    std::size_t got = 0;
    while (file.Read(buffer, sizeof buffer, got) && got > 0)
        text.append(buffer, got);
    return text;
}

} // namespace

CPreviewView::CPreviewView(HWND owner)
    : CBrowserHost(owner, CExternalDispatch::PreviewTable(), true), m_folder(GetModuleFolder()) {}

// The feed item wins when it is set. Because the show methods keep only one of the two, this
// returns whichever is held, or null.
const CItemBase* CPreviewView::CurrentItem() const {
    if (m_item)
        return m_item.Get();
    return m_webItem.get();
}

void CPreviewView::ShowItem(const CItemRef& item, CTreeEntry* column) {
    // Only a non-null repeat is skipped; showing null again still resets the column and renders.
    if (item && item == m_item)
        return;
    m_item = item;
    m_webItem.reset();
    m_column = column;
    Render();
}

void CPreviewView::ShowWebItem(const CWebResultRef& item, CTreeEntry* column) {
    if (item && item == m_webItem)
        return;
    m_webItem = item;
    m_item.Reset();
    m_column = column;
    Render();
}

void CPreviewView::TakeSuccessor(const CItemBase* shown, const CItemRef& item,
                                 const CWebResultRef& record, bool changed) {
    // The hand-over is ignored unless the preview still shows that same object and a successor
    // exists. A null item with a record switches the preview to the web record.
    if (!shown || CurrentItem() != shown || (!item && !record))
        return;
    m_item = item;
    // A feed item successor wins over a record, so still only one of the two is held.
    m_webItem = item ? CWebResultRef() : record;
    // Without a change the new reference is held, but the page on screen stays as it was.
    if (changed)
        Render();
}

void CPreviewView::Clear() {
    m_item.Reset();
    m_webItem.reset();
    m_column = nullptr;
    Render();
}

// Only the column the shown item came from clears the preview; other entries being freed leave it
// alone.
void CPreviewView::ReleaseEntry(CTreeEntry* entry) {
    if (entry && m_column == entry)
        Clear();
}

void CPreviewView::OpenStartPage() {
    // This is cleared so that the start page's first OnDocumentComplete renders the current item
    // into it.
    m_loaded = false;
    Navigate(m_folder + "Theme\\twopanel.html");
}

bool CPreviewView::BuildPage() {
    // The old page is dropped first, so a failed build leaves an empty title, content and link
    // rather than the previous item's.
    m_page = CPreviewPage();
    const CItemBase* item = CurrentItem();
    if (!item || !CEntryLifetime::Resolve(m_column))
        return false;
    // The template is read once per view after a successful open. A file that could not be opened
    // is tried again on the next build.
    if (!m_templateRead) {
        bool opened = false;
        m_template = ReadWholeFile(m_folder + "Theme\\rssitem.templ", opened);
        m_templateRead = opened;
    }
    return BuildPreviewPage(m_template, *m_column, *item, CPreviewTexts(), m_page);
}

void CPreviewView::Render() {
    // The page is known even where no HTML engine shows it (the address box reads its link).
    BuildPage();
    // When EnsureSetup fails, only the page data built above is kept.
    if (!EnsureSetup())
        return;
    // Any style other than "default" tries XSL first. If that returns false, the template HTML
    // below is written instead.
    if (g_Settings.xslStyle != "default" && !g_Settings.xslStyle.empty() &&
        RenderXsl(g_Settings.xslStyle))
        return;
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (!document)
        return; // no HTML document (no HTML engine): nothing to show
    ComPtr<IHTMLElement> body;
    if (FAILED(document->get_body(body.Put())) || !body)
        return;
    // The page is widened with the same encoding setting the tree text uses.
    Bstr html(PageTextToWide(m_page.html, g_Settings.encoding));
    body->put_innerHTML(html.Get());
}

bool CPreviewView::RenderXsl(const std::string& style) {
    const CItemBase* item = CurrentItem();
    // This returns true with nothing to show, so Render does not fall back to the template either.
    if (!item || !CEntryLifetime::Resolve(m_column))
        return true;
    const std::string styleFile = m_folder + "Style\\" + style + ".xsl";
    std::string record;
    // A record that cannot be built is kept as BadRecord and sends Render back to the template.
    if (!BuildXslRecord(*m_column, *item, CPreviewTexts(), record)) {
        m_xslResult = CXslTransform::BadRecord;
        return false;
    }
    std::wstring html;
    // The result code is stored for LastXslResult before it is checked.
    m_xslResult = m_xsl.Transform(styleFile, PageTextToWide(record, g_Settings.encoding), html);
    if (m_xslResult != CXslTransform::Transformed)
        return false; // the template shows the item instead
    CFileHandle file;
    const std::string path = m_folder + "Theme\\__temp.html";
    if (!file.OpenForWrite(path))
        return false;
    // The page is written as ANSI text to one fixed file that each XSL render overwrites. A failed
    // open or a short write returns false, and the template is used.
    const std::string text = WideToAnsi(html.c_str(), html.size());
    std::size_t written = 0;
    if (!file.Write(text.data(), text.size(), written) || written != text.size())
        return false;
    file.Close();
    // This is set before Navigate, so the load's OnDocumentComplete does not call Render again and
    // write the template over the styled page.
    m_loaded = true;
    Navigate(path);
    return true;
}

bool CPreviewView::OnBeforeNavigate(const std::string& address) {
    // Addresses that PreviewOpensOutside rejects load in the preview. For the others SendMessageA
    // waits for the owner, so the pointer to `address` stays valid while UWM_OPENURL is handled.
    if (!PreviewOpensOutside(address, GetLocation()))
        return false;
    if (GetOwner())
        ::SendMessageA(GetOwner(), UWM_OPENURL, reinterpret_cast<WPARAM>(address.c_str()), 0);
    return true;
}

bool CPreviewView::OnNewWindowFor(IDispatch** target) {
    return OpenNewWindowInTab(target);
}

void CPreviewView::OnDocumentComplete(const std::string&) {
    // Only the first completion after OpenStartPage renders; later loads, the XSL file's among
    // them, are ignored.
    if (m_loaded)
        return;
    m_loaded = true;
    Render();
}

void CPreviewView::OnPostComment() {
    // The page may call the bridge with nothing shown, or with a web row (which has no
    // comment-post address); the held reference keeps the item while the dialog runs even when
    // a refresh shows another one meanwhile.
    const CItemRef item = m_item;
    if (!item || !m_column)
        return;
    ShowPostReplyDialog(*item);
}
