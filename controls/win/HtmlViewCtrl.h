#pragma once
// A read-only view of an HTML text in the editing component (Scintilla), window class
// "HtmlViewCtrl", with the markup coloured. Positions are byte offsets into the text as set.
//
// RegisterEditingComponent registers the component's own window classes once for the
// program (the blog editor's source view uses them too).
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

    // Replaces the text: the view is made writable, the text set, and made read-only again.
    void SetPageText(const std::string& text);
    std::string GetText() const;
    void GetSelection(long& start, long& end) const;
    void SetSelection(long start, long end);
    bool IsReadOnly() const;

    // Everything is the component's own.
    BEGIN_MSG_MAP(CHtmlViewCtrl)
    END_MSG_MAP()

private:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }
};
