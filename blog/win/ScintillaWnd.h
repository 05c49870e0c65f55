#pragma once
// A window of the editing component (Scintilla): its window classes, registered once at
// start-up, and the small wrappers the editor uses. The component holds its document in
// UTF-8; the wrappers' texts are in the code page set with SetTextCodePage and converted on
// the way in and out (UTF-8, the default, passes them through as the component stores them).
#include "controls/win/HtmlViewCtrl.h"
#include "foundation/Charset.h"
#include "framework/win/WindowImpl.h"

#include <string>

class CScintillaWnd : public CWindowImpl {
public:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }

    // The code page of the texts below (Automatic: the system's).
    void SetTextCodePage(CharsetKind kind) { m_codePage = kind; }
    CharsetKind GetTextCodePage() const { return m_codePage; }

    // The number of the document's bytes inserted.
    long InsertText(long position, const std::string& text);
    void SetSelectionStart(long position);
    // The selected text; empty when nothing is selected.
    std::string GetSelectedText() const;
    void ReplaceSel(const std::string& text);
    bool HasSelection() const;
    void GetSelection(long& start, long& end) const;
    std::string GetText() const;
    void SetText(const std::string& text);

protected:
    // A text of the code page in the document's form, and back.
    std::string ToDocument(const std::string& text) const;
    std::string FromDocument(const std::string& text) const;
    // The selection as the document holds it.
    std::string GetSelectedDocumentText() const;
    bool DocumentIsUtf8() const;

private:
    CharsetKind m_codePage = CharsetUtf8;
};
