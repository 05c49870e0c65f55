#pragma once
// A read-only view of an HTML page in the editing component (Scintilla), window class
// "HtmlViewCtrl", with the markup coloured. The component shows the page in UTF-8, converted
// from the page's code page, so that a page in any code page shows its own letters; the
// positions taken and given here are byte offsets into the page as set.
//
// RegisterEditingComponent registers the component's own window classes once for the
// program (the blog editor's source view uses them too).
#include "controls/Utf8PageText.h"
#include "framework/win/MessageMap.h"
#include "framework/win/WindowImpl.h"

#include <string>

// True when the component's window classes are available. Safe to call more than once.
bool RegisterEditingComponent();

class CHtmlViewCtrl : public CWindowImpl {
public:
    DECLARE_WND_SUPERCLASS("HtmlViewCtrl", "Scintilla")

    // Creates the read-only child; nullptr when the component is not available.
    HWND Create(HWND parent, const RECT& rect, UINT id);

    // Replaces the text: the view is made writable, the page set, and made read-only again.
    // `charset`: the code page the page is in (Automatic: the system's).
    void SetPageText(const std::string& page, CharsetKind charset);
    // The selection as bytes of the page: a character partly selected is taken whole.
    void GetSelection(long& start, long& end) const;
    // Selects bytes of the page.
    void SetSelection(long start, long end);
    bool IsReadOnly() const;

    // Everything is the component's own.
    BEGIN_MSG_MAP(CHtmlViewCtrl)
    END_MSG_MAP()

private:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }

    CUtf8PageText m_page;
};
