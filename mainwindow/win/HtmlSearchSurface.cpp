/*
 * Searches the document's body through one text range, which MakeRange rebuilds on every start.
 * Find returns false while there is no range, so a start call must succeed first. The bookmark
 * Find hands back lets the next search start just after that match.
 */
#include "mainwindow/win/HtmlSearchSurface.h"

#include "framework/win/Bstr.h"

bool CHtmlSearchSurface::MakeRange() {
    m_range.Reset();
    if (!m_document)
        return false;
    ComPtr<IHTMLElement> body;
    if (FAILED(m_document->get_body(body.Put())) || !body)
        return false;
    ComPtr<IHTMLBodyElement> bodyElement;
    if (FAILED(body.QueryInterface(IID_IHTMLBodyElement, bodyElement)))
        return false;
    return SUCCEEDED(bodyElement->createTextRange(m_range.Put())) && m_range;
}

bool CHtmlSearchSurface::StartAtTop() {
    return MakeRange();
}

bool CHtmlSearchSurface::StartAfter(const std::wstring& bookmark) {
    if (!MakeRange())
        return false;
    Bstr mark(bookmark);
    VARIANT_BOOL moved = VARIANT_FALSE;
    if (FAILED(m_range->moveToBookmark(mark.Get(), &moved)) || moved != VARIANT_TRUE)
        return false;
    Bstr character(L"Character");
    Bstr textEdit(L"Textedit");
    long count = 0;
    // The start moves one character past the earlier match and the end stretches to the end of the
    // text, so the next findText cannot find the same match again.
    m_range->moveStart(character.Get(), 1, &count);
    m_range->moveEnd(textEdit.Get(), 1, &count);
    return true;
}

bool CHtmlSearchSurface::Find(const std::string& text, long flags, std::wstring& bookmark) {
    if (!m_range)
        return false;
    Bstr what(AnsiToWide(text));
    VARIANT_BOOL found = VARIANT_FALSE;
    // On success findText narrows the range to the match, so the bookmark, selection and scrolling
    // below all apply to the match itself.
    if (FAILED(m_range->findText(what.Get(), 0, flags, &found)) || found != VARIANT_TRUE)
        return false;
    Bstr mark;
    if (SUCCEEDED(m_range->getBookmark(mark.Put())) && mark.Get())
        bookmark.assign(mark.Get(), ::SysStringLen(mark.Get()));
    m_range->select();
    m_range->scrollIntoView(VARIANT_TRUE);
    return true;
}
